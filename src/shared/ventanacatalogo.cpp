/*
 * Shared catalogue window. A derived window calls the constructor, creates its buttons with
 * boton(), then calls terminar(), which builds the list, lays out and connects the shared buttons.
 * ponermodo() enables controls from the table in habilitados(). Form_Load() and CANCELA() show the
 * current row through the derived mostrarfila(). codigo_ holds the shown or proposed code and
 * appears in Text1 only with a code box.
 */
#include "shared/ventanacatalogo.h"

#include "platform/data/recordset.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/letters.h"
#include "shared/titulo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One flag per control or group of controls, in the column order of the table in habilitados().
struct Habilitados {
    bool agregar, modificar, eliminar, guardar, cancelar, lista, cajas;
};

// For example, Consulta on an empty list turns off modificar and eliminar, while Inicio turns on
// eliminar whatever the rows. listaalmodificar counts only in Modificando.
Habilitados habilitados(VentanaCatalogo::Modo modo, bool hayfilas, bool listaalmodificar) {
    using M = VentanaCatalogo::Modo;
    switch (modo) {
    //                      agregar modificar eliminar guardar cancelar lista  cajas
    case M::Inicio:
        return {true, false, true, false, false, true, false};
    case M::Consulta:
        return {true, hayfilas, hayfilas, false, false, true, false};
    case M::Agregando:
        return {false, false, false, true, true, false, true};
    case M::Modificando:
        return {false, false, false, true, true, listaalmodificar, true};
    }
    // Reached only for a value outside the enum, and then everything is disabled.
    return {};
}

} // namespace

VentanaCatalogo::VentanaCatalogo(const Textos& textos) : textos_(textos) {
    setWindowTitle(textos.caption);

    Label1 = make<QLabel>(textos.nombretitulo);
    ponertitulo(Label1, textos.titulo, Label1->font().pointSize() + 4);

    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    if (textos.cajacodigo)
        Text1->setEnabled(false);
    Text2 = make<QLineEdit>(QStringLiteral("Text2"));

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Panel de Control"));
    // The layout belongs to Frame1, and boton() appends each button to it through
    // Frame1->layout().
    new QHBoxLayout(Frame1);

    tav::data::Command lista;
    lista.name = QStringLiteral("Adodc1");
    lista.lock = tav::data::LockType::ReadOnly;
    // The recordset stays closed until Form_Load() or leerlista() opens it with textos.lista.
    Adodc1 = new tav::data::Recordset(lista, this);
}

QLabel* VentanaCatalogo::etiqueta(const char* nombre, const QString& texto, QWidget* padre) {
    return makeLabel(QString::fromLatin1(nombre), texto, padre);
}

QPushButton* VentanaCatalogo::boton(const char* nombre, const QString& texto, const QString& ayuda) {
    // Buttons line up left to right in the order the derived window creates them.
    QPushButton* b = makeButton(QString::fromLatin1(nombre), texto, Frame1, Frame1->layout());
    b->setToolTip(ayuda);
    return b;
}

void VentanaCatalogo::terminar(QLayout* campos, QWidget* debajo, const QList<QLineEdit*>& cajas,
                               const QList<tav::widgets::DataGrid::Column>& columnas, int anchominimo) {
    // Kept for ponermodo(), limpiarcajas() and agregar_Click().
    cajas_ = cajas;
    // Created after the buttons, so the list follows them in the tab order.
    DataGrid1 = make<tav::widgets::DataGrid>(QStringLiteral("DataGrid1"));
    DataGrid1->setColumns(columnas);
    DataGrid1->setDataSource(Adodc1);
    DataGrid1->setMinimumSize(anchominimo, 220);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Label1, 0, Qt::AlignHCenter);
    raiz->addLayout(campos);
    if (debajo)
        raiz->addWidget(debajo);
    raiz->addWidget(Frame1);
    raiz->addWidget(DataGrid1, 1);

    // The window keeps the size it has when it loads.
    setFixedSize(sizeHint());

    // Chains each box to the next, e.g. {Text2, Text3} makes Text3 follow Text2. With zero or one
    // box there is no chain.
    for (qsizetype i = 1; i < cajas_.size(); ++i)
        setTabOrder(cajas_[i - 1], cajas_[i]);

    // Only agregar, cancelar, salir and the list are connected here, so ponermodo() still needs
    // modificar, eliminar and guardar created beforehand.
    on(agregar, &QPushButton::clicked, &VentanaCatalogo::agregar_Click);
    on(cancelar, &QPushButton::clicked, &VentanaCatalogo::cancelar_Click);
    on(salir, &QPushButton::clicked, &VentanaCatalogo::salir_Click);
    on(DataGrid1, &tav::widgets::DataGrid::selChange, &VentanaCatalogo::DataGrid1_SelChange);
    if (textos_.cajacodigo)
        onKeyPress(Text2, &VentanaCatalogo::Text2_KeyPress);
    for (QPushButton* b : {agregar, modificar, eliminar, cancelar, salir}) {
        onEvent(b, QEvent::FocusIn, [b] { colorfoco(b, true); });
        onEvent(b, QEvent::FocusOut, [b] { colorfoco(b, false); });
    }
}

// The mode is set while Adodc1 is still closed, which is harmless because Inicio ignores whether
// there are rows. On an empty table the window stays in Inicio after the message.
void VentanaCatalogo::Form_Load() {
    ponermodo(Modo::Inicio);
    Adodc1->open(textos_.lista);
    if (Adodc1->recordCount() == 0) {
        tav::dialogs::msgbox(textos_.vacia);
        return;
    }
    Adodc1->moveFirst();
    mostrarfila();
}

void VentanaCatalogo::ponermodo(Modo modo) {
    modo_ = modo;
    const Habilitados h =
        habilitados(modo, Adodc1->isOpen() && Adodc1->recordCount() > 0, textos_.listaalmodificar);
    agregar->setEnabled(h.agregar);
    modificar->setEnabled(h.modificar);
    eliminar->setEnabled(h.eliminar);
    guardar->setEnabled(h.guardar);
    cancelar->setEnabled(h.cancelar);
    DataGrid1->setEnabled(h.lista);
    for (QLineEdit* caja : cajas_)
        caja->setEnabled(h.cajas);
}

// Opens the list only when it is closed. A list that is already open keeps its rows and current
// position.
void VentanaCatalogo::CANCELA() {
    if (!Adodc1->isOpen())
        leerlista();
    ponermodo(Modo::Consulta);
    if (Adodc1->recordCount() == 0) {
        if (textos_.limpiarsinfilas)
            limpiarcajas();
        return;
    }
    // The row chosen in the list stays.
    if (Adodc1->bof() || Adodc1->eof())
        Adodc1->moveFirst();
    mostrarfila();
}

void VentanaCatalogo::mostrarcampos(std::initializer_list<std::pair<QLineEdit*, const char*>> campos) {
    for (const auto& [caja, campo] : campos)
        caja->setText(DataGrid1->fieldText(QString::fromLatin1(campo)));
}

void VentanaCatalogo::leerlista() {
    Adodc1->open(textos_.lista);
    if (Adodc1->recordCount() > 0)
        Adodc1->moveFirst();
}

// leerlista() leaves the list open, so CANCELA() does not read it a second time.
void VentanaCatalogo::reiniciar() {
    leerlista();
    CANCELA();
}

// quitarcodigo() also sets codigo_ back to 0.
void VentanaCatalogo::limpiarcajas() {
    if (textos_.cajacodigo)
        quitarcodigo();
    for (QLineEdit* caja : cajas_)
        caja->clear();
}

// Judges the selection by Text1's text, which with a code box is the shown code.
bool VentanaCatalogo::hayseleccion() {
    if (!Text1->text().isEmpty())
        return true;
    tav::dialogs::msgboxSinTitulo(QStringLiteral("Debe seleccionar el dato a eliminar."),
                                  tav::dialogs::Buttons::Ok, tav::dialogs::Icon::Warning);
    return false;
}

void VentanaCatalogo::DataGrid1_SelChange() {
    mostrarfila();
}

// Without a code box, Text1 is among cajas_, is cleared like the rest and takes the focus if it
// comes first.
void VentanaCatalogo::agregar_Click() {
    ponermodo(Modo::Agregando);
    for (QLineEdit* caja : cajas_)
        caja->clear();
    if (!textos_.cajacodigo) {
        if (!cajas_.isEmpty())
            cajas_.first()->setFocus();
        return;
    }
    Text2->setFocus();
    // A proposal: the code is taken again when the row is saved.
    ponercodigo(codigopropuesto());
}

void VentanaCatalogo::ponercodigo(qint64 codigo) {
    codigo_ = codigo;
    if (textos_.cajacodigo)
        Text1->setText(QString::number(codigo));
}

void VentanaCatalogo::quitarcodigo() {
    codigo_ = 0;
    if (textos_.cajacodigo)
        Text1->clear();
}

void VentanaCatalogo::cancelar_Click() {
    reiniciar();
}

// The list is closed before the window unloads.
void VentanaCatalogo::salir_Click() {
    Adodc1->close();
    unload();
}

void VentanaCatalogo::Text2_KeyPress(int& KeyAscii) {
    KeyAscii = tav::text::nameKey(KeyAscii);
}
