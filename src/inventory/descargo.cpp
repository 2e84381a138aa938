/*
 * Writes off a quantity of a supply from stock. The grid lists each supply from
 * existencias::lista() and keeps its Existencia as row data. Selecting a row copies the code and
 * name into the read-only boxes and sets elegido_. Descargar checks the reason, the choice and the
 * quantity, then calls existencias::descargar(). The list is rebuilt after every attempt that
 * reaches the database, so the stock shown follows what was stored.
 */
#include "inventory/descargo.h"

#include "inventory/reglas/existencias.h"
#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/cantidades.h"
#include "shared/reglas/stock.h"
#include "shared/titulo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using tav::dialogs::msgbox;
using tav::widgets::FlexGrid;

namespace {

// The captions of the code and name columns; the boxes show them while the header row is current.
QString encabezadocodigo() {
    return QStringLiteral("COD");
}
QString encabezadoinsumo() {
    // The name caption is padded with 37 spaces; the same text goes into the grid format and into
    // the name box.
    return QStringLiteral("INSUMO") + QString(37, QLatin1Char(' '));
}

} // namespace

descargo::descargo() {
    setWindowTitle(QStringLiteral("Descargo de insumos..."));

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    // The heading is four points larger than the label's default font.
    ponertitulo(Label1, QStringLiteral("Descargo de Insumos"), Label1->font().pointSize() + 4);
    Grid1 = make<FlexGrid>(QStringLiteral("Grid1"));
    Grid1->setMinimumSize(tav::forms::toPixels(7000), 280);
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("Codigo:"));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Label3 = makeLabel(QStringLiteral("Label3"), QStringLiteral("Nombre:"));
    Text2 = make<QLineEdit>(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    Label4 = makeLabel(QStringLiteral("Label4"), QStringLiteral("Descargo:"));
    Text3 = make<QLineEdit>(QStringLiteral("Text3"));
    Label5 = makeLabel(QStringLiteral("Label5"), QStringLiteral("Motivo:"));
    Text4 = make<QLineEdit>(QStringLiteral("Text4"));

    auto* campos = new QFormLayout;
    campos->addRow(Label2, Text1);
    campos->addRow(Label3, Text2);
    campos->addRow(Label4, Text3);
    campos->addRow(Label5, Text4);
    auto* botones = new QHBoxLayout;
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Descargar"), this, botones);
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Cancelar"), this, botones);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Salir"), this, botones);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Label1, 0, Qt::AlignHCenter);
    raiz->addWidget(Grid1, 1);
    raiz->addLayout(campos);
    raiz->addLayout(botones);

    on(Grid1, &FlexGrid::selChange, &descargo::Grid1_SelChange);
    onKeyPress(Text3, &descargo::Text3_KeyPress);
    on(Command1, &QPushButton::clicked, &descargo::Command1_Click);
    on(Command2, &QPushButton::clicked, &descargo::Command2_Click);
    on(Command3, &QPushButton::clicked, &descargo::Command3_Click);
    setCancelButton(Command3);
}

void descargo::Form_Load() {
    // The list is loaded first, so mostrarelegido() reads the header row the load leaves current.
    llenarstockinsumos();
    mostrarelegido();
}

void descargo::llenarstockinsumos() {
    // Each call rebuilds the whole list. The grid gets two rows before one is made fixed, then is
    // cut back to the header alone and cleared, so a reload drops the earlier supplies.
    Grid1->setRows(2);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    Grid1->setCols(3);
    Grid1->setRows(1);
    Grid1->clear();
    Grid1->setFormatString(encabezadocodigo() + QLatin1Char('|') + encabezadoinsumo() +
                           QStringLiteral("|STOCK") + QString(13, QLatin1Char(' ')));
    for (const existencias::Existencia& e : existencias::lista()) {
        Grid1->addItem(QString::number(e.codigo) + QLatin1Char('\t') + e.nombre + QLatin1Char('\t') +
                       stock::texto(e.stock));
        Grid1->setRowData(Grid1->rows() - 1, QVariant::fromValue(e));
    }
    // The header row is made current, so nothing is chosen until a supply row is selected.
    Grid1->setRow(0);
}

void descargo::mostrarelegido() {
    const int fila = Grid1->row();
    // A fixed row, or a row without data, chooses nothing. Example: row 0 is fixed, so the boxes
    // show COD and the padded INSUMO caption, and elegido_ is reset.
    const QVariant dato = fila >= Grid1->fixedRows() ? Grid1->rowData(fila) : QVariant();
    if (!dato.isValid()) {
        // The header row shows its captions and chooses nothing.
        Text1->setText(encabezadocodigo());
        Text2->setText(encabezadoinsumo());
        elegido_.reset();
        return;
    }
    const existencias::Existencia e = dato.value<existencias::Existencia>();
    Text1->setText(QString::number(e.codigo));
    Text2->setText(e.nombre);
    elegido_ = e.codigo;
}

void descargo::Grid1_SelChange() {
    mostrarelegido();
}

void descargo::Text3_KeyPress(int& KeyAscii) {
    // Enter runs the write-off as the Descargar button does. Otherwise only backspace (8) and the
    // ASCII codes 46 to 57, which cover the period, the slash and the digits, reach the box.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        Command1_Click();
        return;
    }
    if (KeyAscii != 8 && (KeyAscii < 46 || KeyAscii > 57))
        KeyAscii = 0;
}

void descargo::Command1_Click() {
    // Blanks alone are no reason.
    if (Text4->text().trimmed().isEmpty()) {
        tav::dialogs::rechazar(Text4, QStringLiteral("Debe ingresar el motivo"));
        return;
    }
    // With no supply chosen, the click does nothing and shows no message.
    if (!elegido_)
        return;
    // A quantity of zero is refused, and the range message is built from the same rule.
    const std::optional<double> cantidad = cantidades::leer(Text3->text(), cantidades::Cero::Rechazado);
    if (!cantidad) {
        tav::dialogs::rechazar(Text3, cantidades::textorango(cantidades::Cero::Rechazado));
        return;
    }
    existencias::Resultado resultado{};
    try {
        resultado = existencias::descargar({*elegido_, *cantidad, Text4->text(), tav::text::today()});
    } catch (const tav::data::DbError&) {
        // The supply may be gone at another desk: the list shows what the database holds.
        llenarstockinsumos();
        // The error is rethrown after the reload, so it still reaches the caller's handling.
        throw;
    }
    if (resultado == existencias::Resultado::MayorQueExistencia) {
        // The stock read was another desk's, lowered since the list was read: shown as it stands.
        llenarstockinsumos();
        tav::dialogs::rechazar(Text3, QStringLiteral("El descargo no puede ser mayor que la existencia"));
        return;
    }
    msgbox(QStringLiteral("descargo exitoso"));
    Text4->clear();
    Text3->clear();
    // The code and name boxes keep the supply: another write-off of it needs no new choice.
    llenarstockinsumos();
}

void descargo::Command2_Click() {
    // Cancelar clears only the quantity and the reason; the chosen supply stays.
    Text3->clear();
    Text4->clear();
}

void descargo::Command3_Click() {
    unload();
}
