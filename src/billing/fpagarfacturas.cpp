/*
 * Records insurer payments of pending invoices. Choosing an insurer lists its pending invoices in
 * Grid1. The arrow buttons move rows between Grid1 and Grid2 through a DosListas helper, which
 * keeps the count in txttotal and the sum in Text1. Agregar requires an insurer and at least one
 * invoice, then pays the chosen invoices with the date and reference through pagos::pagar. Success
 * resets both lists; a refusal shows a message and relists. Every change of insurer, and every
 * reset, starts both lists empty.
 */
#include "billing/fpagarfacturas.h"

#include "billing/listapagos.h"
#include "billing/reglas/pagos.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"
#include "platform/text/money.h"
#include "platform/widgets/flexgrid.h"
#include "shared/titulo.h"

#include "platform/widgets/datebox.h"
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using tav::dialogs::msgbox;
using tav::text::Money;
using tav::widgets::FlexGrid;

namespace {

// The heading layout of the source grid, given to DosListas as formatoOrigen.
const QString kFormato = QStringLiteral("FACTURA|PACIENTE                |VALOR    |FECHA       ");
// Passed as the last argument of the messages Agregar shows.
const QString kLab = QStringLiteral("LAB");

} // namespace

Fpagarfacturas::Fpagarfacturas() {
    setWindowTitle(QStringLiteral("Pago de Facturas pendientes"));

    Label4 = make<QLabel>(QStringLiteral("Label4"));
    ponertitulo(Label4, QStringLiteral("Registro de pagos de Clientes"), Label4->font().pointSize() + 4);
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(300);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("TODOS LAS FACTURAS"));
    Grid1 = make<FlexGrid>(QStringLiteral("Grid1"));
    Grid1->setMinimumSize(480, 320);
    Label2 = make<QLabel>(QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("FACTURAS A CANCELAR"));
    Grid2 = make<FlexGrid>(QStringLiteral("Grid2"));
    Grid2->setMinimumSize(480, 320);
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral(">"));
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("<"));

    txttotal = make<QLineEdit>(QStringLiteral("txttotal"));
    // Typing is discarded; read-only also keeps Delete and pasting out, so the count stays true.
    txttotal->setReadOnly(true);
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    // Holds the running total kept by DosListas, so it is read-only like the count.
    Text1->setReadOnly(true);
    DT = make<tav::widgets::DateBox>(QStringLiteral("DT"));
    Text2 = make<QLineEdit>(QStringLiteral("Text2"));

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Panel de Control"));
    auto* panel = new QHBoxLayout(Frame1);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("&Agregar"), Frame1, panel);
    Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("&Cancelar"), Frame1, panel);
    Command5 = makeButton(QStringLiteral("Command5"), QStringLiteral("&Salir"), Frame1, panel);
    tav::widgets::marcarDescarte({Command4, Command5});

    auto* seguro = new QHBoxLayout;
    seguro->addWidget(new QLabel(QStringLiteral("Empresa aseguradora:"), this));
    seguro->addWidget(Combo1, 1);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Label1);
    izquierda->addWidget(Grid1, 1);
    auto* centro = new QVBoxLayout;
    centro->addStretch();
    centro->addWidget(Command1);
    centro->addWidget(Command2);
    centro->addStretch();
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(Label2);
    derecha->addWidget(Grid2, 1);
    auto* listas = new QHBoxLayout;
    listas->addLayout(izquierda, 1);
    listas->addLayout(centro);
    listas->addLayout(derecha, 1);
    auto* datos = new QFormLayout;
    datos->addRow(QStringLiteral("Total facturas:"), txttotal);
    datos->addRow(QStringLiteral("Monto Total:"), Text1);
    datos->addRow(QStringLiteral("Fecha de Pago:"), DT);
    datos->addRow(QStringLiteral("Referencia:"), Text2);
    auto* pie = new QHBoxLayout;
    pie->addLayout(datos);
    pie->addStretch();
    pie->addWidget(Frame1);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Label4, 0, Qt::AlignHCenter);
    raiz->addLayout(seguro);
    raiz->addLayout(listas, 1);
    raiz->addLayout(pie);

    DosListas::Opciones op;
    op.formatoOrigen = kFormato;
    op.cuenta = txttotal;
    op.total = Text1;
    // Each source row's key is its invoice, the row data listar() gives it; its total is read from the
    // listing's field as it was read, not from the cell that shows it.
    op.monto = [this](int fila) {
        return Money::fromDouble(Grid1->rowValue(fila, pagos::kPendienteTotal).toDouble());
    };
    listas_ = std::make_unique<DosListas>(Grid1, Grid2, op);

    on(Combo1, &QComboBox::activated, &Fpagarfacturas::Combo1_Click);
    onKeyPress(Combo1, &Fpagarfacturas::Combo1_KeyPress);
    on(Command1, &QPushButton::clicked, &Fpagarfacturas::Command1_Click);
    on(Command2, &QPushButton::clicked, &Fpagarfacturas::Command2_Click);
    on(Grid2, &FlexGrid::click, &Fpagarfacturas::Grid2_Click);
    onKeyPress(txttotal, &Fpagarfacturas::txttotal_KeyPress);
    on(Command3, &QPushButton::clicked, &Fpagarfacturas::Command3_Click);
    on(Command4, &QPushButton::clicked, &Fpagarfacturas::Command4_Click);
    on(Command5, &QPushButton::clicked, &Fpagarfacturas::Command5_Click);
    // Command5 is the window's cancel button, which unloads the window like Salir.
    setCancelButton(Command5);
}

void Fpagarfacturas::Form_Load() {
    listas_->prepararOrigen();
    listas_->prepararElegidas();
    Text1->clear();
    DT->setDate(tav::text::today());
    // Each item shows "code / company" and carries the code as its data, which listar reads back
    // as the insurer to query.
    for (const pagos::Seguro& s : pagos::seguros())
        Combo1->addItem(QString::number(s.codigo) + QStringLiteral(" / ") + s.empresa, s.codigo);
    // No insurer is chosen after load, so listar returns early and both ">" and Agregar refuse
    // until one is picked.
    Combo1->setCurrentIndex(-1);
}

// Resets both lists and the insurer choice; the date and the reference keep their values.
void Fpagarfacturas::CANCELA() {
    listas_->prepararOrigen();
    listas_->prepararElegidas();
    Combo1->setCurrentIndex(-1);
}

bool Fpagarfacturas::validar_grilla(qint64 factura) {
    return listas_->validar_grilla(factura);
}

void Fpagarfacturas::Combo1_Click() {
    listar();
}

void Fpagarfacturas::listar() {
    // Both lists are emptied before relisting, so invoices picked for another insurer never remain
    // in Grid2.
    listas_->prepararOrigen();
    listas_->prepararElegidas();
    if (Combo1->currentIndex() < 0)
        return;
    // The chosen insurer's pending invoices go into Grid1, each row keyed by its kPendienteFactura
    // field.
    listapagos::listar(*Grid1, pagos::pendientes(Combo1->currentData().toLongLong()),
                       pagos::kPendienteFactura);
}

void Fpagarfacturas::Combo1_KeyPress(int& KeyAscii) {
    // Typed characters are dropped, so the insurer can only be chosen from the list.
    KeyAscii = 0;
}

void Fpagarfacturas::txttotal_KeyPress(int& KeyAscii) {
    KeyAscii = 0;
}

void Fpagarfacturas::Command1_Click() {
    if (Combo1->currentIndex() < 0)
        return;
    // Moves the selected source row into the chosen list. It does nothing when no insurer is
    // chosen.
    listas_->agregar();
}

void Fpagarfacturas::Grid2_Click() {
    clicada_ = true;
}

void Fpagarfacturas::Command2_Click() {
    // Removal requires a prior click in Grid2, which is what sets clicada_.
    if (!clicada_) {
        msgbox(QStringLiteral("debe seleccionar la factura a eliminar"));
        return;
    }
    listas_->quitar();
}

void Fpagarfacturas::Command3_Click() {
    if (Combo1->currentIndex() < 0) {
        tav::dialogs::rechazar(Combo1, QStringLiteral("Debe seleccionar una empresa aseguradora"),
                               tav::dialogs::Icon::None, kLab);
        return;
    }
    if (listas_->cuenta() == 0) {
        msgbox(QStringLiteral("Debe agregar al menos una factura"), tav::dialogs::Buttons::Ok,
               tav::dialogs::Icon::None, kLab);
        return;
    }
    const std::optional<QDate> fecha = DT->fecha();
    // An unreadable date stops here without a message from this method.
    if (!fecha)
        return;
    // pagar receives the keys of every chosen invoice. On false the payment was refused, and
    // relisting shows the insurer's pending invoices as they stand now.
    if (!pagos::pagar(listas_->claves(), *fecha, Text2->text())) {
        tav::dialogs::avisar(pagos::yapagadaText(), tav::dialogs::Icon::Critical);
        listar();
        return;
    }
    msgbox(QStringLiteral("Las facturas se cancelaron exitosamente"), tav::dialogs::Buttons::Ok,
           tav::dialogs::Icon::None, kLab);
    // After a successful payment, both lists and the insurer choice reset, ready for the next
    // payment.
    CANCELA();
}

void Fpagarfacturas::Command4_Click() {
    CANCELA();
}

void Fpagarfacturas::Command5_Click() {
    unload();
}
