/*
 * Runs the window that takes instalments on credit invoices. The pending credit invoices fill
 * Grid1 through listapagos; a click on a row records the invoice in factura_ and, when the row
 * holds a total, shows its state and instalments. "Abonar" checks the amount in Text4 and the date
 * in DT1, posts them with pagos::abonar and reacts to each result. "Imprimir" then prints the
 * receipt, or the void bar, of mostrada_, the invoice last shown. The amount box stays disabled
 * until a row with a name is clicked, and the print button until a payment succeeds or meets a
 * voided invoice.
 */
#include "billing/mabonos.h"

#include "billing/form31.h"
#include "billing/listapagos.h"
#include "billing/reglas/consultafactura.h"
#include "billing/reglas/pagos.h"
#include "platform/data/db.h"
#include "platform/data/recordset.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/preview.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"
#include "platform/text/money.h"
#include "platform/widgets/celltext.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reportes/datareport20.h"
#include "shared/titulo.h"

#include "platform/widgets/datebox.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using tav::dialogs::msgbox;
using tav::dialogs::rechazar;
using tav::text::Money;
using tav::widgets::FlexGrid;

namespace {

// Shown both for an empty amount and for a zero one.
const QString kCantidad = QStringLiteral("debe igresar la cantidad a abonar");

// Read-only, right-aligned output box; returning the box lets it wrap make.
QLineEdit* caja(QLineEdit* box) {
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

Mabonos::Mabonos() {
    setWindowTitle(QStringLiteral("Abono Facturas al Credito"));

    auto* titulo = new QLabel(this);
    ponertitulo(titulo, QStringLiteral("Abonos / Facturas al credito"), titulo->font().pointSize() + 4);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Facturas Pendientes"));
    Grid1 = make<FlexGrid>(QStringLiteral("Grid1"), Frame1);
    Grid1->setMinimumSize(560, 300);
    (new QVBoxLayout(Frame1))->addWidget(Grid1);

    Frame2 = make<QGroupBox>(QStringLiteral("Frame2"));
    Frame2->setTitle(QStringLiteral("Estado de la factura"));
    Label10 = make<QLabel>(QStringLiteral("Label10"), Frame2);
    Label11 = make<QLabel>(QStringLiteral("Label11"), Frame2);
    Label7 = make<QLabel>(QStringLiteral("Label7"), Frame2);
    Text1 = caja(make<QLineEdit>(QStringLiteral("Text1"), Frame2));
    Text2 = caja(make<QLineEdit>(QStringLiteral("Text2"), Frame2));
    Text3 = caja(make<QLineEdit>(QStringLiteral("Text3"), Frame2));
    Grid2 = make<FlexGrid>(QStringLiteral("Grid2"), Frame2);
    Grid2->setMinimumSize(320, 160);
    DT1 = make<tav::widgets::DateBox>(QStringLiteral("DT1"), Frame2);
    Text4 = make<QLineEdit>(QStringLiteral("Text4"), Frame2);
    auto* estado = new QFormLayout;
    estado->addRow(QStringLiteral("Factura No."), Label10);
    estado->addRow(QStringLiteral("Paciente:"), Label11);
    estado->addRow(QStringLiteral("Cuotas pagadas:"), Label7);
    estado->addRow(QStringLiteral("Valor Factura:"), Text1);
    estado->addRow(QStringLiteral("Abono:"), Text2);
    estado->addRow(QStringLiteral("Saldo pendiente:"), Text3);
    estado->addRow(QStringLiteral("Fecha de Pago:"), DT1);
    estado->addRow(QStringLiteral("Abono:"), Text4);
    auto* marco = new QHBoxLayout(Frame2);
    marco->addLayout(estado);
    marco->addWidget(Grid2, 1);

    auto* botones = new QHBoxLayout;
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Abonar"), nullptr, botones);
    Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("Imprimir"), nullptr, botones);
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Cancelar"), nullptr, botones);
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Salir"), nullptr, botones);
    tav::widgets::marcarDescarte({Command2, Command1});

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(titulo, 0, Qt::AlignHCenter);
    raiz->addWidget(Frame1, 1);
    raiz->addWidget(Frame2);
    raiz->addLayout(botones);

    // Placeholders that Command2 puts back.
    Label10->setText(QStringLiteral("000"));
    Label11->setText(QStringLiteral("Nombre"));
    Label7->setText(QStringLiteral("Cuota"));

    on(Grid1, &FlexGrid::click, &Mabonos::Grid1_Click);
    onKeyPress(Text4, &Mabonos::Text4_KeyPress);
    on(Command3, &QPushButton::clicked, &Mabonos::Command3_Click);
    on(Command4, &QPushButton::clicked, &Mabonos::Command4_Click);
    on(Command2, &QPushButton::clicked, &Mabonos::Command2_Click);
    on(Command1, &QPushButton::clicked, &Mabonos::Command1_Click);
    setCancelButton(Command1);
}

// The date starts at today; printing waits for a payment, and the amount box waits for a clicked
// row.
void Mabonos::Form_Load() {
    DT1->setDate(tav::text::today());
    Command4->setEnabled(false);
    Text4->setEnabled(false);
    vaciarcuotas();
    llenarpendientes();
}

void Mabonos::llenarpendientes() {
    Grid1->clear();
    // The header row and the first column stay fixed while the list scrolls.
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setCols(4);
    const QString titulos[] = {QStringLiteral("FACTURA"), QStringLiteral("PACIENTE"), QStringLiteral("FECHA"),
                               QStringLiteral("TOTAL")};
    const int anchos[] = {1500, 4000, 1200, 1200};
    for (int c = 0; c < 4; ++c) {
        Grid1->setTextMatrix(0, c, titulos[c]);
        Grid1->setColWidth(c, anchos[c]);
    }
    // listar reads a page at a time and leaves row 0 current, so nothing is chosen after a refill.
    listapagos::listar(*Grid1, pagos::creditospendientes(), pagos::kCreditoFactura);
}

void Mabonos::vaciarcuotas() {
    // Only the header row remains, ready for the rows addItem appends.
    Grid2->clear();
    Grid2->setRows(1);
    Grid2->setFixedRows(1);
    Grid2->setFixedCols(0);
    Grid2->setCols(3);
    Grid2->setTextMatrix(0, 0, QStringLiteral("FECHA"));
    Grid2->setTextMatrix(0, 1, QStringLiteral("ABONO"));
    Grid2->setTextMatrix(0, 2, QStringLiteral("CUOTA"));
    Grid2->setColWidth(0, 1200);
}

void Mabonos::mostrarestado(const pagos::Estado& estado) {
    Text1->setText(estado.total.toText());
    Text2->setText(estado.abonado.toText());
    Text3->setText(estado.saldo().toText());
    Label7->setText(QString::number(estado.cuotas));
    // mostrada_ follows factura_ here; it is the invoice Command4 prints.
    mostrada_ = factura_;
    Label10->setText(QString::number(mostrada_));
    Label11->setText(nombre_);
    vaciarcuotas();
    // Each instalment row is tab-separated: date, amount paid, instalment number.
    for (const pagos::Cuota& c : pagos::cuotas(factura_))
        Grid2->addItem(tav::text::dateText(c.fecha) + QLatin1Char('\t') + c.abono.toText() +
                       QLatin1Char('\t') + QString::number(c.numero));
}

void Mabonos::Grid1_Click() {
    const int fila = Grid1->row();
    // Header clicks and rows without an invoice key are ignored.
    if (fila < 1)
        return;
    const std::optional<qint64> factura = Grid1->rowKey(fila);
    if (!factura)
        return;
    factura_ = *factura;
    const QString nombre = tav::widgets::cellText(Grid1->rowValue(fila, pagos::kCreditoNombre));
    // A row without a name keeps the earlier name and leaves the amount box as it was.
    if (!nombre.isEmpty()) {
        nombre_ = nombre;
        Text4->setEnabled(true);
    }
    // The state is read only when the row's total cell has text.
    if (!tav::widgets::cellText(Grid1->rowValue(fila, pagos::kCreditoTotal)).isEmpty())
        mostrarestado(pagos::estado(factura_));
}

void Mabonos::Text4_KeyPress(int& KeyAscii) {
    // ASCII 46 through 57 (period, slash and the digits), backspace and Enter pass; any other key
    // is handed back as 0.
    if ((KeyAscii >= 46 && KeyAscii <= 57) || KeyAscii == 8 || KeyAscii == 13)
        return;
    KeyAscii = 0;
}

void Mabonos::Command3_Click() {
    const QString texto = Text4->text().trimmed();
    // Each refusal of the amount gives the keys to its box, whatever was typed in last (the date).
    if (texto.isEmpty()) {
        rechazar(Text4, kCantidad);
        return;
    }
    // Read once: this one value is checked and written.
    const std::optional<Money> monto = tav::text::wholeTypedAmount(texto);
    if (!monto) {
        rechazar(Text4, tav::text::typedAmountRangeText());
        return;
    }
    // A zero amount such as "0.00" gets the same refusal as an empty box.
    if (monto->isZero()) {
        rechazar(Text4, kCantidad);
        return;
    }
    const std::optional<QDate> fecha = DT1->fecha();
    // An unreadable date stops here without a message from this method.
    if (!fecha)
        return;
    const pagos::Abono a = pagos::abonar(factura_, *fecha, *monto);
    switch (a.resultado) {
    case pagos::Abono::Resultado::NoPendiente:
        // The invoice is no longer pending: a critical failure notice, and nothing else changes.
        tav::dialogs::avisar(tav::forms::failureText(), tav::dialogs::Icon::Critical);
        return;
    case pagos::Abono::Resultado::Anulada:
        tav::dialogs::avisar(pagos::anuladaText());
        // Its receipt is the void bar.
        Command4->setEnabled(true);
        return;
    case pagos::Abono::Resultado::MayorQueSaldo:
        // The returned state is shown before the refusal, so the box keeps the amount for
        // correction against the current balance.
        mostrarestado(a.estado);
        rechazar(Text4, QStringLiteral("la cuota no puede ser mayor que el saldo"));
        return;
    case pagos::Abono::Resultado::Abonado:
        msgbox(QStringLiteral("el pago de abono se efectuo con exito"));
        mostrarestado(a.estado);
        break;
    case pagos::Abono::Resultado::Saldada:
        msgbox(QStringLiteral("el pago de abono se efectuo con exito"));
        msgbox(QStringLiteral("la factura se cancelo completamente"));
        // A fully paid invoice leaves the pending list, so the list is refilled and the amount box
        // closed; mostrada_ still names it for the receipt.
        llenarpendientes();
        vaciarcuotas();
        Text4->setEnabled(false);
        break;
    }
    // Reached only after Abonado or Saldada: the box is emptied and one receipt may be printed.
    Text4->clear();
    Command4->setEnabled(true);
}

void Mabonos::Command4_Click() {
    const qint64 factura = mostrada_;
    const std::optional<consultafactura::Estado> estado = consultafactura::estado(factura);
    // Only a state read as voided goes to Form31; an unreadable state prints the ticket.
    if (estado && estado->anulada) {
        Form31::mostrar(factura, true);
    } else {
        // Read again: the ticket shows what was paid up to this instalment.
        tav::data::Recordset& filas = amb1().rsrfact1;
        filas.close();
        filas.setFilter(tav::data::Filter::equals(QStringLiteral("factura"), factura));
        funciones::encabezadoreporte(20);
        tav::report::print(tav::report::instance<DataReport20>());
    }
    // Disabled after each print, so each payment yields one receipt unless another payment enables
    // it again.
    Command4->setEnabled(false);
}

void Mabonos::Command2_Click() {
    Text4->clear();
    Text4->setEnabled(false);
    Text1->clear();
    Text2->clear();
    Text3->clear();
    Label7->setText(QStringLiteral("Cuota"));
    // Clearing mostrada_ leaves nothing to print; factura_ and the row chosen in Grid1 are
    // untouched.
    mostrada_ = 0;
    Label10->setText(QStringLiteral("000"));
    Label11->setText(QStringLiteral("Nombre"));
    Command4->setEnabled(false);
    vaciarcuotas();
}

void Mabonos::Command1_Click() {
    unload();
}
