#include "masterdata/form6.h"

#include "masterdata/form3.h"
#include "masterdata/reglas/examenes.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/money.h"
#include "platform/widgets/amountbox.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/sesion.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using tav::dialogs::msgbox;

namespace {

// Which controls each mode enables. "+", "Salir" and the search stay enabled in every mode.
struct Habilitados {
    bool acciones; // agregar, modificar, eliminar
    bool guardar;  // guardar, cancelar
    bool lista;    // Grid1
    bool campos;   // the boxes and both combo boxes
};

Habilitados habilitados(Form6::Modo modo) {
    switch (modo) {
    case Form6::Consulta:
        return {.acciones = true, .guardar = false, .lista = true, .campos = false};
    case Form6::Agregando:
    case Form6::Modificando:
        return {.acciones = false, .guardar = true, .lista = false, .campos = true};
    }
    return {};
}

} // namespace

Form6::Form6() : VentanaEdicion(QStringLiteral("Pantalla Edicion de Examenes"), 2) {
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // The type is only chosen from the list, yet the box shows the type looked up for an exam.
    Combo1->lineEdit()->setReadOnly(true);
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("+"));
    Command1->setAutoDefault(false);
    Combo2 = make<QComboBox>(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->addItems({QStringLiteral("Si"), QStringLiteral("No")});
    Combo2->setCurrentIndex(0);
    Text2 = make<QLineEdit>(QStringLiteral("Text2"));
    Text3 = make<QLineEdit>(QStringLiteral("Text3"));
    Text5 = make<QLineEdit>(QStringLiteral("Text5"));
    Text4 = make<QLineEdit>(QStringLiteral("Text4"));
    campo("Label1", QStringLiteral("Tipo de Examen:"), Combo1, 0, 0);
    campos->addWidget(Command1, 0, 2);
    campo("Label7", QStringLiteral("Llena Resultado"), Combo2, 0, 3);
    campo("Label3", QStringLiteral("Nombre del Examen:"), Text2, 1, 0, 4);
    campo("Label4", QStringLiteral("Precio Normal:"), Text3, 2, 0);
    campo("Label8", QStringLiteral("Precio Otros:"), Text5, 2, 3);
    campo("Label5", QStringLiteral("Tiempo de Entrega:"), Text4, 3, 0);

    Frame2 = make<QGroupBox>(QStringLiteral("Frame2"));
    Frame2->setTitle(QStringLiteral("Busqueda"));
    auto* busqueda = new QHBoxLayout(Frame2);
    Label6 = etiqueta("Label6", QStringLiteral("Nombre del Examen:"), Frame2);
    Text1 = make<QLineEdit>(QStringLiteral("Text1"), Frame2);
    busqueda->addWidget(Label6);
    busqueda->addWidget(Text1);
    campos->addWidget(Frame2, 4, 0, 1, 5);

    agregar = boton("agregar", QStringLiteral("Agregar"), QStringLiteral("Agregar un tipo de examen"));
    modificar =
        boton("modificar", QStringLiteral("Modificar"), QStringLiteral("Modifica los examenes Almacenados"));
    eliminar = boton("eliminar", QStringLiteral("Eliminar"), QStringLiteral("Elimina el Examen"));
    guardar = boton("guardar", QStringLiteral("Guardar"), QStringLiteral("Almacena el Examen"));
    cancelar = boton("cancelar", QStringLiteral("Cancelar"),
                     QStringLiteral("Limpia todas las casillas para comenzar de nuevo"));
    salir = boton("salir", QStringLiteral("Salir"), QStringLiteral("Volver al menu principal"));

    crearGrilla(7);

    on(Text1, &QLineEdit::textChanged, &Form6::Text1_Change);
    on(Grid1, &tav::widgets::FlexGrid::click, &Form6::Grid1_Click);
    on(agregar, &QPushButton::clicked, &Form6::agregar_Click);
    on(modificar, &QPushButton::clicked, &Form6::modificar_Click);
    on(guardar, &QPushButton::clicked, &Form6::guardar_Click);
    on(eliminar, &QPushButton::clicked, &Form6::eliminar_Click);
    on(cancelar, &QPushButton::clicked, &Form6::cancelar_Click);
    on(Command1, &QPushButton::clicked, &Form6::Command1_Click);
    on(salir, &QPushButton::clicked, &Form6::salir_Click);
    onKeyPress(Combo1, &Form6::Combo1_KeyPress);
    onKeyPress(Text3, &Form6::Text3_KeyPress);
    onKeyPress(Text5, &Form6::Text5_KeyPress);
    tav::widgets::makeAmountBox(Text3);
    tav::widgets::makeAmountBox(Text5);
}

void Form6::CANCELA() {
    ponermodo(Consulta);
    Text1->clear();
}

void Form6::ponermodo(Modo m) {
    modo = m;
    const Habilitados h = habilitados(m);
    for (QWidget* w : std::initializer_list<QWidget*>{agregar, modificar, eliminar})
        w->setEnabled(h.acciones);
    guardar->setEnabled(h.guardar);
    cancelar->setEnabled(h.guardar);
    Grid1->setEnabled(h.lista);
    for (QWidget* w : std::initializer_list<QWidget*>{Text4, Text2, Text3, Text5, Combo1, Combo2})
        w->setEnabled(h.campos);
}

void Form6::configurar_grilla() {
    static const char* const encabezados[] = {"TIPO EXAMEN", "COD.EXAMEN",   "EXAMEN", "PRECIO",
                                              "ENTREGA",     "PRECIO OTROS", "LLENA"};
    static const int anchos[] = {1000, 1000, 5000, 1000, 1000, 1800, 0};
    Grid1->setRows(2);
    Grid1->setCols(7);
    for (int c = 0; c < 7; ++c) {
        Grid1->setCellFontBold(0, c, true);
        Grid1->setTextMatrix(0, c, QString::fromLatin1(encabezados[c]));
        // A shown column is never narrower than its bold header.
        Grid1->setColWidth(c, anchos[c] > 0 ? std::max(anchos[c], Grid1->headerWidth(c)) : anchos[c]);
    }
}

void Form6::escribirfila(int fila, const examenes::Listado& e) {
    const Qt::Alignment izquierda = tav::widgets::alignmentFromCode(2);
    const QString codigos[] = {e.tipo ? QString::number(*e.tipo) : QString(), QString::number(e.codigo),
                               e.nombre};
    for (int c = 0; c <= 2; ++c) {
        Grid1->setTextMatrix(fila, c, codigos[c]);
        Grid1->setCellAlignment(fila, c, izquierda);
    }
    Grid1->setTextMatrix(fila, 3, tav::text::amountText(e.precio));
    Grid1->setTextMatrix(fila, 4, e.entrega);
    Grid1->setTextMatrix(fila, 5, tav::text::amountText(e.precioo));
    Grid1->setTextMatrix(fila, 6, e.llena ? QStringLiteral("True") : QStringLiteral("False"));
    // The row keeps the exam as listed, its codes the type's and the exam's, as its data.
    Grid1->setRowData(fila, QVariant::fromValue(e));
}

// The first 100 exams by name, each into the grid's last row, after which the grid gets one more
// row: the list ends with an empty row. Returns the number of exams.
int Form6::llenarlista() {
    const QList<examenes::Listado> lista = examenes::listados();
    const int n = llenarfilas(int(lista.size()), [&](int fila, int i) { escribirfila(fila, lista[i]); });
    // The last exam listed (the header row when none is) is the current row: cancelling an edit
    // picks up the current row.
    Grid1->setRow(n);
    Grid1->setCol(2);
    return n;
}

// Picks up the exam listed in row `fila` into the codes and boxes; a row without one (the header,
// the empty last row) empties them.
void Form6::recogerfila(int fila) {
    const QVariant dato = fila > 0 ? Grid1->rowData(fila) : QVariant();
    const examenes::Listado listado = dato.value<examenes::Listado>();
    tipo = listado.tipo.value_or(0);
    examen = listado.codigo;
    const bool hay = dato.isValid();
    Text2->setText(listado.nombre);
    Text3->setText(hay ? tav::text::amountText(listado.precio) : QString());
    Text4->setText(listado.entrega);
    Text5->setText(hay ? tav::text::amountText(listado.precioo) : QString());
}

// Shows the type of the exam picked up, chosen in the list so that a save stores its code. A type
// added from another desk since the list was read is listed first.
void Form6::buscartipo() {
    const std::optional<QString> entrada = examenes::tipo(tipo);
    if (!entrada)
        return;
    if (Combo1->findData(tipo) < 0)
        llenartipos();
    Combo1->setCurrentIndex(Combo1->findData(tipo));
    Combo1->setEditText(*entrada);
}

// "Llena Resultado" shows the stored flag of the exam the boxes show, and nothing when they show
// no exam.
void Form6::mostrarllenado() {
    const std::optional<bool> llena = examenes::llenaresultado(examen);
    if (!llena)
        Combo2->setEditText(QString());
    else
        Combo2->setEditText(*llena ? QStringLiteral("Si") : QStringLiteral("No"));
}

void Form6::Form_Load() {
    pantallaactual = paneles::Examenes;
    configurar_grilla();
    ponermodo(Consulta);
    llenartipos();
    if (llenarlista() == 0)
        msgbox(QStringLiteral("no existe ningun examen creado hasta el momento"));
    mostrarprimera();
    // With no exam to show, "Llena Resultado" keeps its initial "Si".
    if (examen == 0)
        Combo2->setEditText(QStringLiteral("Si"));
}

// The type list, ordered by code, each entry carrying its code; the box keeps the type it shows
// and the text it shows.
void Form6::llenartipos() {
    const QString mostrado = Combo1->currentText();
    const QVariant elegido = Combo1->currentData();
    Combo1->clear();
    for (const examenes::EntradaTipo& e : examenes::tipos())
        Combo1->addItem(e.texto, e.codigo);
    Combo1->setCurrentIndex(elegido.isValid() ? Combo1->findData(elegido) : -1);
    Combo1->setEditText(mostrado);
}

// The first listed exam in the boxes and as the grid's current row, so that the row the user sees
// selected is the one "Modificar" and "Eliminar" act on.
void Form6::mostrarprimera() {
    Grid1->setRow(1);
    recogerfila(1);
    buscartipo();
    mostrarllenado();
}

void Form6::Text1_Change() {
    configurar_grilla();
    Grid1->setRows(1);
    const QList<examenes::Listado> lista = examenes::listados(Text1->text());
    agregarfilas(int(lista.size()), [&](int fila, int i) { escribirfila(fila, lista[i]); });
    // As after the full list, the last exam found is the current row.
    Grid1->setRow(Grid1->rows() - 1);
    Grid1->setCol(2);
}

void Form6::Grid1_Click() {
    const int fila = Grid1->row();
    if (fila == 0)
        return;
    recogerfila(fila);
    buscartipo();
    mostrarllenado();
}

void Form6::agregar_Click() {
    ponermodo(Agregando);
    for (QLineEdit* t : {Text2, Text3, Text5, Text4})
        t->clear();
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    // A new exam fills results unless the user says otherwise: the flag of the exam shown before
    // is not the new one's.
    Combo2->setEditText(QStringLiteral("Si"));
    Combo1->setFocus();
}

void Form6::modificar_Click() {
    // With no exam picked up there is nothing to modify.
    if (examen == 0)
        return;
    ponermodo(Modificando);
}

std::optional<VentanaEdicion::Rechazo> Form6::rechazo(examenes::Falta falta) {
    switch (falta) {
    case examenes::Falta::Nada:
        break;
    case examenes::Falta::Tipo:
        return Rechazo{QStringLiteral("Debe especificar el tipo de Examen"), Combo1};
    case examenes::Falta::Nombre:
        return Rechazo{QStringLiteral("Debe especificar un Nombre de Examen"), Text2};
    case examenes::Falta::Precio:
        return Rechazo{tav::text::typedAmountRangeText(), Text3};
    case examenes::Falta::PrecioOtros:
        return Rechazo{tav::text::typedAmountRangeText(), Text5};
    }
    return std::nullopt;
}

void Form6::guardar_Click() {
    // Each box is read once; those values serve the checks and the write.
    const examenes::Revision revision = examenes::revisar(
        {tipoelegido(), Text2->text(), Text3->text(), Text5->text(), Text4->text(), Combo2->currentText()});
    if (const std::optional<Rechazo> r = rechazo(revision.falta)) {
        tav::dialogs::rechazar(r->foco, r->texto, tav::dialogs::Icon::Critical);
        return;
    }
    if (modo == Agregando)
        examenes::agregar(revision.examen);
    else if (modo == Modificando)
        examenes::modificar(examen, revision.examen);
    else
        return;
    recargar();
    msgbox(QStringLiteral("Proceso exitoso"));
}

// The list from the start after a save or a delete, the first exam in the boxes. The search box is
// emptied before the list is filled, so the grid holds the list alone.
void Form6::recargar() {
    CANCELA();
    Grid1->clear();
    configurar_grilla();
    llenarlista();
    mostrarprimera();
}

void Form6::eliminar_Click() {
    if (examen == 0)
        return;
    if (examenes::tienefacturas(examen)) {
        msgbox(QStringLiteral("No se puede eliminar el Examen, tiene facturas creadas a su nombre"));
        return;
    }
    if (msgbox(QStringLiteral("Esta seguro de eliminar el examen"), tav::dialogs::Buttons::YesNo,
               tav::dialogs::Icon::None, QStringLiteral("Confirme"),
               tav::dialogs::Answer::No) != tav::dialogs::Answer::Yes)
        return;
    examenes::eliminar(examen);
    recargar();
}

void Form6::cancelar_Click() {
    CANCELA();
    recogerfila(Grid1->row());
    buscartipo();
    mostrarllenado();
}

std::optional<qint64> Form6::tipoelegido() const {
    const QVariant codigo = Combo1->currentData();
    if (!codigo.isValid())
        return std::nullopt;
    return codigo.toLongLong();
}

void Form6::Command1_Click() {
    tav::forms::get<Form3>().showModal();
    // Types added there can be chosen at once.
    llenartipos();
    cancelar_Click();
}

void Form6::Combo1_KeyPress(int& keyAscii) {
    keyAscii = 0;
}

namespace {
// Price boxes take Enter, Backspace, "." , "/" and the digits.
void filtroprecio(int& keyAscii) {
    if (keyAscii != 13 && keyAscii != 8 && (keyAscii < 46 || keyAscii > 57))
        keyAscii = 0;
}
} // namespace

void Form6::Text3_KeyPress(int& keyAscii) {
    filtroprecio(keyAscii);
}

void Form6::Text5_KeyPress(int& keyAscii) {
    filtroprecio(keyAscii);
}
