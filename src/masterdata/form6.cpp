#include "masterdata/form6.h"

#include "masterdata/form3.h"
#include "platform/data/db.h"
#include "platform/data/search.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/money.h"
#include "platform/text/number.h"
#include "platform/widgets/amountbox.h"
#include "platform/widgets/flexgrid.h"
#include "shared/sesion.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <algorithm>

using tav::data::DbError;
using tav::dialogs::msgbox;

namespace {

const QString kSelect = QStringLiteral("SELECT cod_tipo_examen, cod_descripcionexamen, examen, precio, "
                                       "tiempo_entrega, precioo, llenaresultado FROM Examenes");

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
    agregar->setEnabled(true);
    modificar->setEnabled(true);
    eliminar->setEnabled(true);
    guardar->setEnabled(false);
    cancelar->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Text4, Text2, Text3, Text5, Combo1, Combo2})
        w->setEnabled(false);
    Text1->clear();
    Grid1->setEnabled(true);
}

void Form6::configurar_grilla() {
    static const char* const encabezados[] = {"TIPO EXAMEN", "COD.EXAMEN",   "EXAMEN", "PRECIO",
                                              "ENTREGA",     "PRECIO OTROS", "LLENA"};
    static const int anchos[] = {1000, 1000, 5000, 1000, 1000, 1800, 0};
    Grid1->setRows(2);
    Grid1->setCols(7);
    Grid1->setRow(0);
    for (int c = 0; c < 7; ++c) {
        Grid1->setCol(c);
        Grid1->setCellFontBold(true);
        Grid1->setText(QString::fromLatin1(encabezados[c]));
        // A shown column is never narrower than its bold header.
        Grid1->setColWidth(c, anchos[c] > 0 ? std::max(anchos[c], Grid1->headerWidth(c)) : anchos[c]);
    }
}

void Form6::escribirfila(int fila, const QSqlQuery& q) {
    const Qt::Alignment izquierda = tav::widgets::alignmentFromCode(2);
    Grid1->setRow(fila);
    for (int c = 0; c <= 2; ++c) {
        Grid1->setCol(c);
        Grid1->setText(q.value(c).toString());
        Grid1->setCellAlignment(izquierda);
    }
    Grid1->setTextMatrix(fila, 3, tav::text::amountText(q.value(3).toDouble()));
    Grid1->setTextMatrix(fila, 4, q.value(4).toString());
    Grid1->setTextMatrix(fila, 5, tav::text::amountText(q.value(5).toDouble()));
    Grid1->setTextMatrix(fila, 6, q.value(6).toInt() != 0 ? QStringLiteral("True") : QStringLiteral("False"));
}

// The first 100 exams by name, each into the grid's last row, after which the grid gets one more
// row: the list ends with an empty row. Returns the number of exams.
int Form6::llenarlista() {
    QSqlQuery q =
        tav::data::exec(kSelect + QStringLiteral(" ORDER BY examen, cod_descripcionexamen LIMIT 100"));
    return llenarfilas(q);
}

// Picks up list row `fila` into the codes and boxes; the header row reads as an empty row.
void Form6::recogerfila(int fila) {
    auto celda = [&](int c) { return fila > 0 ? Grid1->textMatrix(fila, c) : QString(); };
    tipo = tav::text::valInt(celda(0));
    examen = tav::text::valInt(celda(1));
    Text2->setText(celda(2));
    Text3->setText(celda(3));
    Text4->setText(celda(4));
    Text5->setText(celda(5));
}

void Form6::buscartipo() {
    QSqlQuery q = tav::data::exec(
        QStringLiteral("SELECT cod_tipo_examen, tipo_examen FROM TipoExamen WHERE cod_tipo_examen = ?"),
        {tipo});
    if (q.next())
        Combo1->setEditText(q.value(0).toString() + QLatin1Char('_') + q.value(1).toString());
}

// "Llena Resultado" shows the stored flag of the exam the boxes show, and nothing when they show
// no exam.
void Form6::mostrarllenado() {
    const QVariant llena = tav::data::scalar(
        QStringLiteral("SELECT llenaresultado FROM Examenes WHERE cod_descripcionexamen = ?"), {examen});
    if (!llena.isValid())
        Combo2->setEditText(QString());
    else
        Combo2->setEditText(llena.toInt() != 0 ? QStringLiteral("Si") : QStringLiteral("No"));
}

void Form6::Form_Load() {
    pantallaactual = paneles::Examenes;
    configurar_grilla();
    for (QWidget* w :
         std::initializer_list<QWidget*>{guardar, cancelar, Text4, Text2, Text3, Text5, Combo1, Combo2})
        w->setEnabled(false);
    QSqlQuery tipos = tav::data::exec(
        QStringLiteral("SELECT cod_tipo_examen, tipo_examen FROM TipoExamen ORDER BY cod_tipo_examen"));
    while (tipos.next())
        Combo1->addItem(tipos.value(0).toString() + QLatin1Char('_') + tipos.value(1).toString());
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    if (llenarlista() == 0)
        msgbox(QStringLiteral("no existe ningun examen creado hasta el momento"));
    recogerfila(1);
    buscartipo();
    mostrarllenado();
}

void Form6::Text1_Change() {
    configurar_grilla();
    Grid1->setRows(1);
    const tav::data::SqlCondition condicion =
        tav::data::likeAnyCase(QStringLiteral("examen"), Text1->text(), tav::data::LikeMatch::Contains);
    QSqlQuery q = tav::data::exec(
        kSelect + QStringLiteral(" WHERE ") + condicion.sql + QStringLiteral(" LIMIT 100"), condicion.values);
    agregarfilas(q);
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
    Grid1->setEnabled(false);
    modo = 1;
    agregar->setEnabled(false);
    for (QLineEdit* t : {Text2, Text3, Text5, Text4})
        t->clear();
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    modificar->setEnabled(false);
    eliminar->setEnabled(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Text4, Text2, Text3, Text5, Combo1, Combo2, guardar, cancelar})
        w->setEnabled(true);
    Combo1->setFocus();
}

void Form6::modificar_Click() {
    // With no exam picked up there is nothing to modify.
    if (examen == 0)
        return;
    modo = 2;
    for (QWidget* w : std::initializer_list<QWidget*>{Text4, Text2, Text3, Text5, Combo1, Combo2})
        w->setEnabled(true);
    agregar->setEnabled(false);
    eliminar->setEnabled(false);
    guardar->setEnabled(true);
    cancelar->setEnabled(true);
    Grid1->setEnabled(false);
    modificar->setEnabled(false);
}

void Form6::guardar_Click() {
    if (Combo1->currentText().isEmpty()) {
        msgbox(QStringLiteral("Debe especificar el tipo de Examen"), tav::dialogs::Buttons::Ok,
               tav::dialogs::Icon::Critical);
        Combo1->setFocus();
        return;
    }
    if (Text2->text().isEmpty()) {
        msgbox(QStringLiteral("Debe especificar un Nombre de Examen"), tav::dialogs::Buttons::Ok,
               tav::dialogs::Icon::Critical);
        Text2->setFocus();
        return;
    }
    // Each box is read once; prices are rounded to the cent before they are stored.
    std::optional<tav::text::Money> precios[2];
    for (int i = 0; i < 2; ++i) {
        QLineEdit* caja = i == 0 ? Text3 : Text5;
        precios[i] = tav::text::typedAmount(caja->text());
        if (!precios[i]) {
            msgbox(tav::text::typedAmountRangeText(), tav::dialogs::Buttons::Ok,
                   tav::dialogs::Icon::Critical);
            caja->setFocus();
            return;
        }
    }
    const QVariantList valores{tav::text::valInt(Combo1->currentText()),
                               Text2->text(),
                               precios[0]->toDouble(),
                               precios[1]->toDouble(),
                               Text4->text(),
                               Combo2->currentText() == QLatin1String("Si") ? 1 : 0};
    if (modo == 1) {
        tav::data::exec(QStringLiteral("INSERT INTO Examenes (cod_tipo_examen, examen, precio, precioo, "
                                       "tiempo_entrega, llenaresultado) VALUES (?, ?, ?, ?, ?, ?)"),
                        valores);
    } else if (modo == 2) {
        QVariantList conCodigo = valores;
        conCodigo << examen;
        QSqlQuery q =
            tav::data::exec(QStringLiteral("UPDATE Examenes SET cod_tipo_examen = ?, examen = ?, precio = ?, "
                                           "precioo = ?, tiempo_entrega = ?, llenaresultado = ? "
                                           "WHERE cod_descripcionexamen = ?"),
                            conCodigo);
        if (q.numRowsAffected() != 1)
            throw DbError(QStringLiteral("the exam no longer exists"));
    } else {
        return;
    }
    modo = 0;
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
    recogerfila(1);
    buscartipo();
    mostrarllenado();
}

void Form6::eliminar_Click() {
    if (examen == 0)
        return;
    if (tav::data::scalar(
            QStringLiteral("SELECT 1 FROM FacturaDetalle WHERE cod_descripcionexamen = ? LIMIT 1"), {examen})
            .isValid()) {
        msgbox(QStringLiteral("No se puede eliminar el Examen, tiene facturas creadas a su nombre"));
        return;
    }
    if (msgbox(QStringLiteral("Esta seguro de eliminar el examen"), tav::dialogs::Buttons::YesNo,
               tav::dialogs::Icon::None, QStringLiteral("Confirme")) != tav::dialogs::Answer::Yes)
        return;
    // An invoice line written from another desk since the question keeps the exam.
    QSqlQuery q =
        tav::data::exec(QStringLiteral("DELETE FROM Examenes WHERE cod_descripcionexamen = ? AND NOT EXISTS "
                                       "(SELECT 1 FROM FacturaDetalle WHERE "
                                       "FacturaDetalle.cod_descripcionexamen = ?)"),
                        {examen, examen});
    if (q.numRowsAffected() != 1)
        throw DbError(QStringLiteral("the exam was not deleted"));
    recargar();
}

void Form6::cancelar_Click() {
    modo = 0;
    CANCELA();
    recogerfila(Grid1->row());
    buscartipo();
    mostrarllenado();
}

void Form6::Command1_Click() {
    tav::forms::get<Form3>().showModal();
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
