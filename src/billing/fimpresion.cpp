/*
 * Runs the reprint dialog: an invoice number and a choice of ticket or half-letter paper. From the
 * menu any number can be typed; abrirfactura() fills in and greys the number of the invoice just
 * saved and shows the dialog modelessly. Command1_Click checks the number, looks up the invoice
 * state, and either shows a voided invoice through Form31 or filters the invoice lines to that
 * number, sets the report header and a footer caption, and prints. The dialog closes after either
 * path.
 */
#include "billing/fimpresion.h"

#include "billing/form31.h"
#include "billing/reglas/consultafactura.h"
#include "platform/data/recordset.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/preview.h"
#include "shared/centrar.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reportes/datareport1.h"
#include "shared/reportes/datareport20.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using tav::dialogs::rechazar;

FImpresion::FImpresion() {
    setWindowTitle(QStringLiteral("Re-impresion"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Ingrese el numero de Factura"));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"), Frame1);
    (new QVBoxLayout(Frame1))->addWidget(Text1);

    Frame2 = make<QGroupBox>(QStringLiteral("Frame2"));
    Option1 = make<QRadioButton>(QStringLiteral("Option1"), Frame2);
    Option1->setText(QStringLiteral("Tiket"));
    Option2 = make<QRadioButton>(QStringLiteral("Option2"), Frame2);
    Option2->setText(QStringLiteral("Media Carta"));
    auto* papel = new QHBoxLayout(Frame2);
    papel->addWidget(Option1);
    papel->addWidget(Option2);

    auto* botones = new QHBoxLayout;
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Aceptar"), this, botones);
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Cancelar"), this, botones);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Salir"), this, botones);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    todo->addWidget(Frame2);
    todo->addLayout(botones);

    onKeyPress(Text1, &FImpresion::Text1_KeyPress);
    on(Command1, &QPushButton::clicked, &FImpresion::Command1_Click);
    on(Command2, &QPushButton::clicked, &FImpresion::Command2_Click);
    on(Command3, &QPushButton::clicked, &FImpresion::Command3_Click);
    adjustSize();
    centrarenpantalla(*this);
}

void FImpresion::abrirfactura(qint64 numero, bool ticketera) {
    FImpresion& d = tav::forms::get<FImpresion>();
    (ticketera ? d.Option1 : d.Option2)->setChecked(true);
    d.Text1->setText(QString::number(numero));
    d.setWindowTitle(QStringLiteral("Seleccione Papel"));
    // The number box and "Cancelar" are greyed, so the number given by the invoice window cannot
    // be changed or cleared.
    d.Text1->setEnabled(false);
    d.Command2->setEnabled(false);
    d.showModeless();
}

void FImpresion::Form_Load() {
    Option1->setChecked(true);
}

void FImpresion::Text1_KeyPress(int& keyAscii) {
    // Backspace (8), Enter (13) and codes 46 to 57, which are '.', '/' and the digits, pass; every
    // other key is dropped, and numeroescrito judges the whole text later.
    if (keyAscii != 8 && keyAscii != 13 && (keyAscii < 46 || keyAscii > 57))
        keyAscii = 0;
}

void FImpresion::Command1_Click() {
    // An empty box gets its own message before any parse is tried.
    if (Text1->text().isEmpty()) {
        rechazar(Text1, QStringLiteral("Ingrese el numero de factura"));
        return;
    }
    // The number is read once; that one value finds, filters and prints the invoice.
    const std::optional<qint64> numero = consultafactura::numeroescrito(Text1->text());
    if (!numero) {
        rechazar(Text1, consultafactura::mensajenumero(), tav::dialogs::Icon::Warning);
        return;
    }
    const std::optional<consultafactura::Estado> estado = consultafactura::estado(*numero);
    // No state means no invoice with that number exists.
    if (!estado) {
        rechazar(Text1, QStringLiteral("el numero de factura no existe verifique el dato"));
        return;
    }
    if (estado->anulada) {
        Form31::mostrar(*numero, true);
    } else {
        tav::data::Recordset& filas = amb1().rsrfact1;
        filas.close();
        // Only the lines of invoice `numero` stay in the recordset the report reads.
        filas.setFilter(tav::data::Filter::equals(QStringLiteral("factura"), *numero));
        const bool ticket = Option1->isChecked();
        // Header 20 goes with the ticket and header 1 with the half-letter page.
        funciones::encabezadoreporte(ticket ? 20 : 1);
        // The cast gives both branches of the conditional the same Layout& type, so either report
        // can be handled below.
        tav::report::Layout& hoja =
            ticket ? static_cast<tav::report::Layout&>(tav::report::instance<DataReport20>())
                   : tav::report::instance<DataReport1>();
        // The extra-charge caption sits in a different footer label on each layout: Etiqueta3 on
        // the ticket, Etiqueta14 on the half-letter page.
        const QString etiqueta = ticket ? QStringLiteral("Etiqueta3") : QStringLiteral("Etiqueta14");
        // When the footer section or label is not found, the invoice prints without that caption.
        if (tav::report::Section* pie = hoja.section(QStringLiteral("rfact1_Footer")))
            if (tav::report::Control* c = pie->control(etiqueta))
                c->caption = consultafactura::tipoadicional(*estado);
        // A cancelled printer dialog prints nothing; the dialog closes either way.
        tav::report::print(hoja);
    }
    unload();
}

void FImpresion::Command2_Click() {
    // "Cancelar" only resets the entry: the number is cleared, the box is focused and the ticket
    // option is chosen again, without closing.
    Text1->clear();
    Text1->setFocus();
    Option1->setChecked(true);
}

void FImpresion::Command3_Click() {
    unload();
}
