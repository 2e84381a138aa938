/*
 * Lets the clerk record the supplies spent on the units of one invoice still waiting in the queue.
 * cargar stores the invoice and fills List1 from unidades_, and the rows of List1 match the
 * entries of unidades_ one for one. Choosing a unit fills Grid2 with its exam's supplies, and only
 * the quantity column can be edited. Command2 reads the quantities, rejects one that cannot be
 * read, and calls rutapendiente::decrementar. On success it clears the choice and reloads the
 * pending units. factura_, unidades_, elegida_ and editando_ carry the state between these
 * handlers.
 */
#include "workqueue/form18.h"

#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/cantidades.h"
#include "workqueue/reglas/rutapendiente.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using tav::dialogs::msgbox;

namespace {

// This message is shown when decrementar reports too few supplies, and in that case nothing is
// cleared.
const QString kInsuficiente =
    QStringLiteral("                      No hay suficientes Insumos para realizar dicha transaccion\r"
                   "Por favor verifique si la cantidad ingresada es correcta puesto que no coincide con la "
                   "existencia de su insumo");

// CANTIDAD is grid column 3 and is the only column the user may type into.
constexpr int kColCantidad = 3;

} // namespace

Form18::Form18() {
    setWindowTitle(QStringLiteral("Manejo de Trabajos "));
    resizeTwips(9000, 7000);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label2 = make<QLabel>(QStringLiteral("Label2"));
    Label3 = make<QLabel>(QStringLiteral("Label3"));
    Label9 = make<QLabel>(QStringLiteral("Label9"));
    Label9->setText(QStringLiteral("Factura:"));
    Label10 = make<QLabel>(QStringLiteral("Label10"));
    Label10->setText(QStringLiteral("000000"));
    Label14 = make<QLabel>(QStringLiteral("Label14"));
    Label14->setText(QStringLiteral("Paciente:"));
    Label11 = make<QLabel>(QStringLiteral("Label11"));
    Label11->setText(QStringLiteral("Nombres y Apellidos del Paciente"));
    Label12 = make<QLabel>(QStringLiteral("Label12"));
    Label12->setText(QStringLiteral("Fecha:"));
    Label13 = make<QLabel>(QStringLiteral("Label13"));
    Label13->setText(QStringLiteral("00/00/0000"));
    Label4 = make<QLabel>(QStringLiteral("Label4"));
    Label4->setText(QStringLiteral("Examenes a Realizar"));
    List1 = make<QListWidget>(QStringLiteral("List1"));
    Label7 = make<QLabel>(QStringLiteral("Label7"));
    Label7->setText(QStringLiteral("Examen Selecionado"));
    Label8 = make<QLabel>(QStringLiteral("Label8"));
    Label8->setText(QStringLiteral("Aqui aparecera el nombre del examen"));
    Label5 = make<QLabel>(QStringLiteral("Label5"));
    Label5->setText(QStringLiteral("Insumos Necesarios"));
    Grid2 = make<tav::widgets::FlexGrid>(QStringLiteral("Grid2"));
    Grid2->setCellsTyped(true);
    Grid2->setMinimumHeight(tav::forms::toPixels(2500));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Text1->setText(QStringLiteral("Text1"));
    // It shows the chosen unit; nothing typed there names another.
    Text1->setReadOnly(true);
    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("   Acciones"));
    auto* acciones = new QHBoxLayout(Frame1);
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Guardar Registros"), Frame1, acciones);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Salir"), Frame1, acciones);

    auto* datos = new QGridLayout;
    datos->addWidget(Label9, 0, 0);
    datos->addWidget(Label10, 0, 1);
    datos->addWidget(Label14, 1, 0);
    datos->addWidget(Label11, 1, 1);
    datos->addWidget(Label12, 2, 0);
    datos->addWidget(Label13, 2, 1);
    datos->setColumnStretch(1, 1);
    auto* examen = new QHBoxLayout;
    examen->addWidget(Label7);
    examen->addWidget(Label8, 1);
    examen->addWidget(Text1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    todo->addLayout(datos);
    todo->addWidget(Label4);
    todo->addWidget(List1);
    todo->addLayout(examen);
    todo->addWidget(Label5);
    todo->addWidget(Grid2, 1);
    todo->addWidget(Frame1);
    todo->addWidget(Label2);
    todo->addWidget(Label3);

    on(List1, &QListWidget::itemClicked, &Form18::List1_Click);
    on(Grid2, &tav::widgets::FlexGrid::click, &Form18::Grid2_Click);
    on(Grid2, &tav::widgets::FlexGrid::keyPress, &Form18::Grid2_KeyPress);
    on(Command2, &QPushButton::clicked, &Form18::Command2_Click);
    on(Command3, &QPushButton::clicked, &Form18::Command3_Click);
}

// The window is filled before it is shown, so the pending list is already present when it opens.
void Form18::abrir(qint64 factura, const QString& paciente, const QString& fecha) {
    Form18& f = tav::forms::get<Form18>();
    f.cargar(factura, paciente, fecha);
    f.showModal();
}

void Form18::cargar(qint64 factura, const QString& paciente, const QString& fecha) {
    factura_ = factura;
    Label10->setText(QString::number(factura));
    Label11->setText(paciente);
    Label13->setText(fecha);
    llenarpendientes();
}

void Form18::Form_Load() {
    // Saving stays off until a unit is chosen in List1_Click.
    Command2->setEnabled(false);
}

void Form18::llenarpendientes() {
    List1->clear();
    // The list is rebuilt from unidades_ so that List1's row i is always unidades_[i], which
    // List1_Click relies on.
    unidades_ = funciones::llenarpendientes(factura_);
    for (const funciones::UnidadCola& u : unidades_)
        List1->addItem(u.entrada());
}

void Form18::List1_Click() {
    const int i = List1->currentRow();
    // A click that leaves no current row, or one past the loaded units, changes nothing.
    if (i < 0 || i >= unidades_.size())
        return;
    elegida_ = unidades_.at(i);
    Command2->setEnabled(true);
    Label8->setText(elegida_->entrada());
    const QList<rutapendiente::Insumo> insumos = rutapendiente::insumosde(elegida_->examen);
    Grid2->clear();
    // The columns are a blank 0, the code, the name, the quantity and the unit. Each row's data
    // keeps the code, which Command2 reads back.
    Grid2->setCols(5);
    // An exam without supplies shows the heading row alone.
    Grid2->setRows(1 + int(insumos.size()));
    const QString encabezados[] = {QString(), QStringLiteral("CODIGO"), QStringLiteral("NOMBRE_INSUMO"),
                                   QStringLiteral("CANTIDAD"), QStringLiteral("UNIDAD")};
    for (int c = 0; c < 5; ++c)
        Grid2->setTextMatrix(0, c, encabezados[c]);
    for (int r = 0; r < insumos.size(); ++r) {
        const rutapendiente::Insumo& i = insumos.at(r);
        Grid2->setTextMatrix(r + 1, 1, QString::number(i.codigo));
        Grid2->setRowData(r + 1, i.codigo);
        Grid2->setTextMatrix(r + 1, 2, i.nombre);
        // The 'g' format with precision 15 shows the proposed quantity without trailing zeros, so
        // 2.5 appears as "2.5".
        Grid2->setTextMatrix(r + 1, 3, QString::number(i.cantidad, 'g', 15));
        Grid2->setTextMatrix(r + 1, 4, i.unidad);
    }
    Grid2->setColWidth(2, 2000);
    Grid2->setColWidth(3, 1200);
    // Editing is switched off until the quantity cell is clicked, so keys typed right after
    // choosing a unit are ignored.
    editando_ = false;
    Command3->setEnabled(true);
    Text1->setText(QString::number(elegida_->correlativo));
    // An exam with no supplies has nothing to decrement, so saving stays off.
    if (insumos.isEmpty())
        Command2->setEnabled(false);
}

void Form18::Grid2_Click() {
    // Editing is allowed only on a body row of the quantity column. A click anywhere else ends it.
    editando_ = Grid2->col() == kColCantidad && Grid2->row() >= 1;
    if (editando_)
        Grid2->setCellBackColor(QColor(Qt::yellow));
}

void Form18::Grid2_KeyPress(int& keyAscii) {
    if (!editando_)
        return;
    // The first digit typed after the cell became current replaces the proposed quantity.
    QString texto = Grid2->takeTypingBase(Grid2->text(), keyAscii);
    // Key 8 is backspace, and it removes one character unless the text is blank. For example, "12"
    // becomes "1".
    if (keyAscii == 8) {
        if (!texto.trimmed().isEmpty())
            texto.chop(1);
    } else if (keyAscii > 0 && keyAscii < 128 && cantidades::tomatecla(texto, QChar(keyAscii))) {
        texto += QChar(keyAscii);
    } else {
        return;
    }
    Grid2->setText(texto);
}

void Form18::Command2_Click() {
    if (!elegida_)
        return;
    QList<rutapendiente::LineaDecremento> lineas;
    // Row 0 is the heading. Rows with neither a code nor a quantity are skipped.
    for (int r = 1; r < Grid2->rows(); ++r) {
        const QVariant codigo = Grid2->rowData(r);
        const QString cantidad = Grid2->textMatrix(r, kColCantidad).trimmed();
        if (!codigo.isValid() && cantidad.isEmpty())
            continue;
        rutapendiente::LineaDecremento l;
        if (codigo.isValid())
            l.codigo = codigo.toLongLong();
        // An emptied cell counts as 0 and is logged without a quantity.
        if (!cantidad.isEmpty()) {
            // If the quantity cannot be read, the cell is made current and highlighted, the user
            // is told the allowed range, and no line is sent.
            l.cantidad = cantidades::leer(cantidad, cantidades::Cero::Admitido);
            if (!l.cantidad) {
                Grid2->setRow(r);
                Grid2->setCol(kColCantidad);
                Grid2_Click();
                tav::dialogs::rechazar(Grid2, cantidades::textorango(cantidades::Cero::Admitido));
                return;
            }
        }
        lineas.append(l);
    }
    const rutapendiente::Decremento hecho =
        rutapendiente::decrementar(factura_, elegida_->correlativo, lineas, tav::text::today());
    if (hecho == rutapendiente::Decremento::Insuficiente) {
        msgbox(kInsuficiente);
        return;
    }
    msgbox(QStringLiteral(" Registros Guardados Satistactoriamente"));
    // After a save the choice is cleared and the pending list is read again. Grid2 is left with
    // its heading and one blank row.
    Command2->setEnabled(false);
    elegida_.reset();
    llenarpendientes();
    Grid2->clear();
    Grid2->setRows(2);
}

void Form18::Command3_Click() {
    unload();
}
