#include "results/mparametros.h"

#include "platform/data/recordset.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/number.h"
#include "platform/widgets/datagrid.h"
#include "results/parametros.h"
#include "shared/titulo.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using parametros::Resultado;
using tav::dialogs::Buttons;
using tav::dialogs::Icon;
using tav::dialogs::msgbox;

namespace {

const QString listaParametros = QStringLiteral("SELECT * FROM parametros ORDER BY Parametro");

} // namespace

mparametros::mparametros() {
    setWindowTitle(QStringLiteral("Parametros"));

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    ponertitulo(Label1, QStringLiteral("Parametros de resultados"), Label1->font().pointSize() + 4);

    auto etiqueta = [this](const char* nombre, const QString& texto, QWidget* padre = nullptr) {
        auto* l = make<QLabel>(QString::fromLatin1(nombre), padre);
        l->setText(texto);
        return l;
    };
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Text2 = make<QLineEdit>(QStringLiteral("Text2"));
    Text3 = make<QLineEdit>(QStringLiteral("Text3"));
    Text1->setEnabled(false);
    auto* cajas = new QFormLayout;
    cajas->addRow(etiqueta("Label3", QStringLiteral("Codigo:")), Text1);
    cajas->addRow(etiqueta("Label4", QStringLiteral("Parametro:")), Text2);
    cajas->addRow(etiqueta("Label2", QStringLiteral("Unidad:")), Text3);

    Frame2 = make<QGroupBox>(QStringLiteral("Frame2"));
    Frame2->setTitle(QStringLiteral("VALORES NORMALES"));
    Text5 = make<QLineEdit>(QStringLiteral("Text5"), Frame2);
    Text6 = make<QLineEdit>(QStringLiteral("Text6"), Frame2);
    Text7 = make<QLineEdit>(QStringLiteral("Text7"), Frame2);
    Text4 = make<QLineEdit>(QStringLiteral("Text4"), Frame2);
    auto* valores = new QGridLayout(Frame2);
    valores->addWidget(etiqueta("Label7", QStringLiteral("Hombre:"), Frame2), 0, 0);
    valores->addWidget(Text5, 0, 1);
    valores->addWidget(etiqueta("Label8", QStringLiteral("Mujer:"), Frame2), 0, 2);
    valores->addWidget(Text6, 0, 3);
    valores->addWidget(etiqueta("Label9", QStringLiteral("Niño:"), Frame2), 1, 0);
    valores->addWidget(Text7, 1, 1);
    valores->addWidget(etiqueta("Label6", QStringLiteral("Unico:"), Frame2), 1, 2);
    valores->addWidget(Text4, 1, 3);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Panel de Control"));
    new QHBoxLayout(Frame1);
    auto boton = [this](const QString& name, const QString& caption, const QString& tip) {
        auto* b = make<QPushButton>(name, Frame1);
        b->setText(caption);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        Frame1->layout()->addWidget(b);
        return b;
    };
    agregar =
        boton(QStringLiteral("agregar"), QStringLiteral("Agregar"), QStringLiteral("Agregar un Parametro"));
    modificar = boton(QStringLiteral("modificar"), QStringLiteral("Modificar"), QString());
    eliminar =
        boton(QStringLiteral("eliminar"), QStringLiteral("Eliminar"), QStringLiteral("Elimina el parametro"));
    guardar = boton(QStringLiteral("guardar"), QStringLiteral("Guardar"),
                    QStringLiteral("Almacena el parametro en la base"));
    cancelar = boton(QStringLiteral("cancelar"), QStringLiteral("Cancelar"),
                     QStringLiteral("Limpia todas las casillas para comenzar de nuevo"));
    salir =
        boton(QStringLiteral("salir"), QStringLiteral("Salir"), QStringLiteral("Volver al menu principal"));

    tav::data::Command lista;
    lista.name = QStringLiteral("Adodc1");
    lista.lock = tav::data::LockType::ReadOnly;
    Adodc1 = new tav::data::Recordset(lista, this);
    DataGrid1 = make<tav::widgets::DataGrid>(QStringLiteral("DataGrid1"));
    DataGrid1->setColumns({{QStringLiteral("Cod_parametro"), QStringLiteral("CODIGO"), 1000},
                           {QStringLiteral("Parametro"), QStringLiteral("PARAMETRO"), 4200},
                           {QStringLiteral("unidad"), QStringLiteral("UNIDAD"), 1500}});
    DataGrid1->setDataSource(Adodc1);
    DataGrid1->setMinimumSize(480, 220);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Label1, 0, Qt::AlignHCenter);
    raiz->addLayout(cajas);
    raiz->addWidget(Frame2);
    raiz->addWidget(Frame1);
    raiz->addWidget(DataGrid1, 1);

    // The window keeps the size it has when it loads.
    setFixedSize(sizeHint());

    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Text5);
    setTabOrder(Text5, Text6);
    setTabOrder(Text6, Text7);
    setTabOrder(Text7, Text4);

    on(agregar, &QPushButton::clicked, &mparametros::agregar_Click);
    on(modificar, &QPushButton::clicked, &mparametros::modificar_Click);
    on(eliminar, &QPushButton::clicked, &mparametros::eliminar_Click);
    on(guardar, &QPushButton::clicked, &mparametros::guardar_Click);
    on(cancelar, &QPushButton::clicked, &mparametros::cancelar_Click);
    on(salir, &QPushButton::clicked, &mparametros::salir_Click);
    on(DataGrid1, &tav::widgets::DataGrid::selChange, &mparametros::DataGrid1_SelChange);
    onKeyPress(Text2, &mparametros::Text2_KeyPress);
    for (QPushButton* b : {agregar, modificar, eliminar, cancelar, salir}) {
        onEvent(b, QEvent::FocusIn, [b] { colorfoco(b, true); });
        onEvent(b, QEvent::FocusOut, [b] { colorfoco(b, false); });
    }
}

void mparametros::Form_Load() {
    ponermodo(Modo::Inicio);
    Adodc1->open(listaParametros);
    if (Adodc1->recordCount() == 0) {
        msgbox(QStringLiteral("No existe ningun parametro ingresado hasta el momento "));
        return;
    }
    Adodc1->moveFirst();
    mostrarparametro();
}

void mparametros::ponermodo(Modo modo) {
    modo_ = modo;
    const bool editando = modo == Modo::Agregando || modo == Modo::Modificando;
    // Modificar waits for the first reset after the window opens.
    const bool hayfilas = Adodc1->isOpen() && Adodc1->recordCount() > 0;
    agregar->setEnabled(!editando);
    modificar->setEnabled(modo == Modo::Consulta && hayfilas);
    eliminar->setEnabled(modo == Modo::Inicio || (modo == Modo::Consulta && hayfilas));
    guardar->setEnabled(editando);
    cancelar->setEnabled(editando);
    DataGrid1->setEnabled(!editando);
    for (QLineEdit* caja : {Text2, Text3, Text5, Text6, Text7, Text4})
        caja->setEnabled(editando);
}

QLineEdit* mparametros::cajavalor(int indice) const {
    const std::array<QLineEdit*, parametros::kCategorias> cajas{Text5, Text6, Text7, Text4};
    return cajas[indice];
}

void mparametros::mostrarparametro() {
    const qint64 codigo = tav::text::valInt(DataGrid1->columnText(0));
    Text1->setText(QString::number(codigo));
    Text2->setText(DataGrid1->columnText(1));
    Text3->setText(DataGrid1->columnText(2));
    const parametros::Parametro p = parametros::leer(codigo);
    for (int c = 0; c < parametros::kCategorias; ++c)
        cajavalor(c)->setText(p.valores[c]);
}

void mparametros::limpiarcajas() {
    for (QLineEdit* caja : {Text1, Text2, Text3, Text5, Text6, Text7, Text4})
        caja->clear();
}

void mparametros::CANCELA() {
    Adodc1->open(listaParametros);
    ponermodo(Modo::Consulta);
    if (Adodc1->recordCount() == 0) {
        limpiarcajas();
        return;
    }
    Adodc1->moveFirst();
    mostrarparametro();
}

void mparametros::DataGrid1_SelChange() {
    mostrarparametro();
}

void mparametros::agregar_Click() {
    ponermodo(Modo::Agregando);
    for (QLineEdit* caja : {Text2, Text3, Text5, Text6, Text7, Text4})
        caja->clear();
    Text2->setFocus();
    // A proposal: the code is taken again when the parameter is saved.
    Text1->setText(QString::number(parametros::codigopropuesto()));
}

void mparametros::modificar_Click() {
    ponermodo(Modo::Modificando);
}

void mparametros::guardar_Click() {
    parametros::Parametro p;
    p.codigo = tav::text::valInt(Text1->text());
    p.nombre = Text2->text();
    p.unidad = Text3->text();
    for (int c = 0; c < parametros::kCategorias; ++c)
        p.valores[c] = cajavalor(c)->text();

    const bool nuevo = modo_ == Modo::Agregando;
    const Resultado r = nuevo ? parametros::agregar(p) : parametros::modificar(p);
    switch (r) {
    case Resultado::NombreVacio:
        msgbox(QStringLiteral("Debe Ingresar el Nombre."), Buttons::Ok, Icon::Warning,
               QStringLiteral("Tavirelmon"));
        Text2->setFocus();
        return;
    case Resultado::NombreRepetido:
        msgbox(QStringLiteral("El nombre de ese Parametro ya existe, verifique el nombre"));
        Text2->clear();
        Text2->setFocus();
        return;
    case Resultado::NoExiste:
    case Resultado::EnUso:
        // Another desk deleted the parameter while it was being changed.
        msgbox(tav::forms::failureText(), Buttons::Ok, Icon::Critical);
        limpiarcajas();
        CANCELA();
        return;
    case Resultado::Guardado:
        break;
    }
    // The code box shows the stored code, which may differ from the proposal.
    Text1->setText(QString::number(p.codigo));
    msgbox(nuevo ? QStringLiteral("El nuevo parametro ha sido ingresado a sus datos")
                 : QStringLiteral("El parametro ha sido modificado exitosamente"));
    limpiarcajas();
    CANCELA();
}

void mparametros::cancelar_Click() {
    CANCELA();
}

void mparametros::eliminar_Click() {
    const QString enuso = QStringLiteral("No puede eliminar el parametro porque tiene formato aplicado");
    if (Text1->text().isEmpty()) {
        tav::dialogs::msgboxSinTitulo(QStringLiteral("Debe seleccionar el dato a eliminar."), Buttons::Ok,
                                      Icon::Warning);
        return;
    }
    const qint64 codigo = tav::text::valInt(Text1->text());
    if (parametros::enuso(codigo)) {
        msgbox(enuso);
        return;
    }
    if (msgbox(QStringLiteral("Esta seguro que desea eliminar el parametro"), Buttons::YesNo) !=
        tav::dialogs::Answer::Yes)
        return;
    switch (parametros::eliminar(codigo)) {
    case Resultado::EnUso:
        // A template took the parameter while the question was open.
        msgbox(enuso);
        return;
    case Resultado::NoExiste:
        msgbox(tav::forms::failureText(), Buttons::Ok, Icon::Critical);
        break;
    default:
        msgbox(QStringLiteral("El Parametro a sido eliminado ha sido Eliminado"));
        break;
    }
    limpiarcajas();
    CANCELA();
}

void mparametros::salir_Click() {
    Adodc1->close();
    unload();
}

void mparametros::Text2_KeyPress(int& KeyAscii) {
    if (!parametros::letraaceptada(KeyAscii))
        KeyAscii = 0;
}
