/*
 * Builds the commission payment window around a DosListas that moves rows from Grid1 to Grid2 and
 * keeps txttotal as the sum of the chosen commissions. Choosing a doctor in Combo1 stores its code
 * in doctor_. listar then fills Grid1 with that doctor's unpaid, non-cancelled invoices, each row
 * carrying a FilaComision. Command3 pays every chosen row in one call to comisiones::pagar. A
 * conflict rereads the list, and a success clears both lists through CANCELA. doctor_ and tasa_
 * survive clearing.
 */
#include "orders/fpagocomisiones.h"

#include "billing/reglas/facturacion.h"
#include "orders/reglas/comisiones.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"
#include "platform/text/money.h"
#include "platform/widgets/flexgrid.h"
#include "shared/titulo.h"

#include "platform/widgets/datebox.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaType>
#include <QPushButton>
#include <QVBoxLayout>

using tav::dialogs::Answer;
using tav::dialogs::Buttons;
using tav::dialogs::Icon;
using tav::dialogs::msgbox;
using tav::text::Money;
using tav::widgets::FlexGrid;

namespace {

// What a listed invoice keeps as its row data: the invoice and its commission as shown.
struct FilaComision {
    // The key that DosListas uses for a row, and the invoice that the payment updates.
    qint64 factura = 0;
    Money comision;
};

// Used for the sum boxes when they are empty, and given to DosListas as its zero text.
const QString kCero = QStringLiteral("0");

} // namespace

Fpagocomisiones::Fpagocomisiones() {
    setWindowTitle(QStringLiteral("Pago de Comisiones"));

    Label4 = make<QLabel>(QStringLiteral("Label4"));
    ponertitulo(Label4, QStringLiteral("Pago de comisiones"), 14);
    Label5 = make<QLabel>(QStringLiteral("Label5"));
    Label5->setText(QStringLiteral("Remitente:"));
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(320);
    Label9 = make<QLabel>(QStringLiteral("Label9"));
    Label9->setText(QStringLiteral("Fecha:"));
    DT1 = make<tav::widgets::DateBox>(QStringLiteral("DT1"));
    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("FACTURAS REMITIDAS"));
    Grid1 = make<FlexGrid>(QStringLiteral("Grid1"));
    Label2 = make<QLabel>(QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("FACTURAS A CANCELAR"));
    Grid2 = make<FlexGrid>(QStringLiteral("Grid2"));
    for (FlexGrid* g : {Grid1, Grid2})
        g->setMinimumSize(420, 260);
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral(">"));
    Command2 = make<QPushButton>(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("<"));
    Label7 = make<QLabel>(QStringLiteral("Label7"));
    Label7->setText(QStringLiteral("0%"));
    Label6 = make<QLabel>(QStringLiteral("Label6"));
    Label6->setText(QStringLiteral("Total Lps."));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Label8 = make<QLabel>(QStringLiteral("Label8"));
    Label8->setText(QStringLiteral("Comision:"));
    Text2 = make<QLineEdit>(QStringLiteral("Text2"));
    Label3 = make<QLabel>(QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("Total Comision Lps:"));
    txttotal = make<QLineEdit>(QStringLiteral("txttotal"));
    for (QLineEdit* caja : {Text1, Text2, txttotal})
        caja->setAlignment(Qt::AlignRight);
    // The sum of the invoices listed: nothing is typed in it.
    Text1->setReadOnly(true);
    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Panel de Control"));
    auto* panel = new QHBoxLayout(Frame1);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Cancelar"), Frame1, panel);
    Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("&Limpiar"), Frame1, panel);
    Command5 = makeButton(QStringLiteral("Command5"), QStringLiteral("&Salir"), Frame1, panel);
    tav::widgets::marcarDescarte({Command3, Command4, Command5});

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(Label5);
    cabecera->addWidget(Combo1, 1);
    cabecera->addWidget(Label7);
    cabecera->addSpacing(20);
    cabecera->addWidget(Label9);
    cabecera->addWidget(DT1);
    auto* flechas = new QVBoxLayout;
    flechas->addStretch();
    flechas->addWidget(Command1);
    flechas->addWidget(Command2);
    flechas->addStretch();
    auto* listas = new QGridLayout;
    listas->addWidget(Label1, 0, 0);
    listas->addWidget(Label2, 0, 2);
    listas->addWidget(Grid1, 1, 0);
    listas->addLayout(flechas, 1, 1);
    listas->addWidget(Grid2, 1, 2);
    auto* sumas = new QGridLayout;
    sumas->addWidget(Label6, 0, 0);
    sumas->addWidget(Text1, 0, 1);
    sumas->addWidget(Label8, 1, 0);
    sumas->addWidget(Text2, 1, 1);
    sumas->addWidget(Label3, 0, 3);
    sumas->addWidget(txttotal, 0, 4);
    sumas->setColumnStretch(2, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label4, 0, Qt::AlignHCenter);
    todo->addLayout(cabecera);
    todo->addLayout(listas, 1);
    todo->addLayout(sumas);
    todo->addWidget(Frame1);

    DosListas::Opciones op;
    // These headers name the columns in the order listar fills them: invoice, date, invoice total,
    // commission.
    op.formatoOrigen = QStringLiteral("FACTURA|FECHA          |TOTAL FAC       |COMISION      ");
    op.formatoElegidas = QStringLiteral("NUMERO|FECHA           |TOTAL           |COMISION      ");
    op.total = txttotal;
    op.cero = kCero;
    // Each source row keeps its invoice and its commission as shown (FilaComision).
    op.clave = [this](int fila) -> std::optional<qint64> {
        const QVariant dato = Grid1->rowData(fila);
        if (dato.metaType() != QMetaType::fromType<FilaComision>())
            return std::nullopt;
        return dato.value<FilaComision>().factura;
    };
    // The commission comes from the row data, not from the cell text. A row without data reads as
    // a default FilaComision, which is a zero Money.
    op.monto = [this](int fila) { return Grid1->rowData(fila).value<FilaComision>().comision; };
    listas_ = std::make_unique<DosListas>(Grid1, Grid2, op);

    on(Combo1, &QComboBox::activated, &Fpagocomisiones::Combo1_Click);
    onKeyPress(Combo1, &Fpagocomisiones::Combo1_KeyPress);
    onKeyPress(Text1, &Fpagocomisiones::Text1_KeyPress);
    onKeyPress(txttotal, &Fpagocomisiones::txttotal_KeyPress);
    on(Command1, &QPushButton::clicked, &Fpagocomisiones::Command1_Click);
    on(Command2, &QPushButton::clicked, &Fpagocomisiones::Command2_Click);
    on(Command3, &QPushButton::clicked, &Fpagocomisiones::Command3_Click);
    on(Command4, &QPushButton::clicked, &Fpagocomisiones::Command4_Click);
    on(Command5, &QPushButton::clicked, &Fpagocomisiones::Command5_Click);
    setCancelButton(Command5);
}

void Fpagocomisiones::Form_Load() {
    // The payment date starts at today, and the chosen total starts at zero.
    DT1->setDate(tav::text::today());
    txttotal->setText(kCero);
    listas_->prepararOrigen();
    listas_->prepararElegidas();
    const std::vector<facturacion::Doctor> doctores = facturacion::doctores();
    // Without doctors the combo stays empty. Both grids are already prepared, so the window still
    // opens in a consistent state.
    if (doctores.empty()) {
        msgbox(QStringLiteral("no hay familias creadas"));
        return;
    }
    for (const facturacion::Doctor& d : doctores)
        Combo1->addItem(d.texto, d.codigo);
    // No doctor is preselected, so nothing is listed until the user activates an entry.
    Combo1->setCurrentIndex(-1);
}

void Fpagocomisiones::Combo1_Click() {
    const QVariant codigo = Combo1->currentData();
    // An entry with no data gives 0, which listar treats as "no doctor".
    doctor_ = codigo.isValid() ? codigo.toLongLong() : 0;
    listar();
}

void Fpagocomisiones::listar() {
    // Both lists and both sums are cleared first, so invoices of a previous doctor never stay next
    // to the new ones.
    listas_->prepararOrigen();
    listas_->prepararElegidas();
    Text1->setText(kCero);
    Text2->setText(kCero);
    if (doctor_ == 0)
        return;
    // No doctor row gives no rate. Label7 then shows 0%, no invoices are read, and the "no pending
    // invoices" message appears.
    const std::optional<double> tasa = comisiones::tasa(doctor_);
    tasa_ = tasa.value_or(0);
    Label7->setText(QString::number(tasa_) + QLatin1Char('%'));
    const std::vector<comisiones::Pendiente> facturas =
        tasa ? comisiones::pendientes(doctor_, tasa_) : std::vector<comisiones::Pendiente>{};
    if (facturas.empty()) {
        msgbox(QStringLiteral("No hay facturas pendientes"));
        return;
    }
    Money totales;
    Money sumacomisiones;
    // Row 0 is the header. For example, 3 invoices give 4 rows, with data in rows 1 to 3.
    Grid1->setRows(int(facturas.size()) + 1);
    int fila = 1;
    for (const comisiones::Pendiente& p : facturas) {
        Grid1->setTextMatrix(fila, 0, QString::number(p.factura));
        Grid1->setTextMatrix(fila, 1, tav::text::dateText(p.fecha));
        Grid1->setTextMatrix(fila, 2, tav::text::moneyText(p.total));
        Grid1->setTextMatrix(fila, 3, tav::text::moneyText(p.comision));
        // The commission stored here is computed at the rate read just now, and it is the amount
        // the payment records.
        Grid1->setRowData(fila, QVariant::fromValue(FilaComision{p.factura, p.comision}));
        totales += p.total;
        sumacomisiones += p.comision;
        ++fila;
    }
    // These sums cover every listed invoice, not only the chosen ones. The sum of the chosen
    // commissions is in txttotal.
    Text1->setText(tav::text::moneyText(totales));
    Text2->setText(tav::text::moneyText(sumacomisiones));
}

bool Fpagocomisiones::validar_grilla(qint64 factura) {
    return listas_->validar_grilla(factura);
}

void Fpagocomisiones::CANCELA() {
    listas_->prepararOrigen();
    listas_->prepararElegidas();
    Text1->setText(kCero);
    Text2->setText(kCero);
    txttotal->setText(kCero);
    // Label7 shows 0% until listar reads the rate again, even though tasa_ keeps its value.
    Label7->setText(QStringLiteral("0%"));
}

void Fpagocomisiones::Command1_Click() {
    listas_->agregar();
}

void Fpagocomisiones::Command2_Click() {
    listas_->quitar();
}

void Fpagocomisiones::Command3_Click() {
    // Nothing is paid when the chosen commissions sum to zero, including when the chosen rows all
    // carry zero.
    if (listas_->total().isZero())
        return;
    const std::optional<QDate> fecha = DT1->fecha();
    // Without a valid payment date the click does nothing.
    if (!fecha)
        return;
    if (msgbox(QStringLiteral("Confirma el pago de las facturas"), Buttons::YesNo) != Answer::Yes)
        return;
    QList<comisiones::Pago> pagos;
    // Each chosen row becomes one Pago holding its invoice key and the commission shown for it.
    for (const DosListas::Elegida& e : listas_->elegidas())
        pagos.append({e.clave, e.monto});
    // pagar stores all the payments or none. After YaPagada or Anulada, listar rereads the pending
    // invoices, which also drops the current choice.
    switch (comisiones::pagar(doctor_, pagos, *fecha)) {
    case comisiones::Pagado::Pagado:
        break;
    case comisiones::Pagado::YaPagada:
        tav::dialogs::avisar(
            QStringLiteral("Una de las facturas ya fue pagada en otra estacion. No se guardo ningun cambio."),
            Icon::Critical);
        listar();
        return;
    case comisiones::Pagado::Anulada:
        tav::dialogs::avisar(
            QStringLiteral("Una de las facturas fue anulada en otra estacion. No se guardo ningun cambio."),
            Icon::Critical);
        listar();
        return;
    }
    msgbox(QStringLiteral("Las facturas se pagaron exitosamente"));
    // After a payment both lists are emptied, and the doctor stays chosen in Combo1.
    CANCELA();
}

void Fpagocomisiones::Command4_Click() {
    CANCELA();
}

void Fpagocomisiones::Command5_Click() {
    unload();
}

// Typed keys are dropped, so a doctor can only be picked from the list.
void Fpagocomisiones::Combo1_KeyPress(int& KeyAscii) {
    KeyAscii = 0;
}

// Text1 is also read-only. Its value only ever comes from listar.
void Fpagocomisiones::Text1_KeyPress(int& KeyAscii) {
    KeyAscii = 0;
}

// The chosen total is only written by DosListas. Typed keys are dropped.
void Fpagocomisiones::txttotal_KeyPress(int& KeyAscii) {
    KeyAscii = 0;
}
