/*
 * Lays out the half-letter invoice over `rfact1`. The shared page heading and invoice head come
 * first; a group footer follows with the conditions box, the billing user and five labelled
 * amounts in the money format; the fixed lines are added last.
 */
#include "shared/reportes/datareport1.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"
#include "shared/reportes/reportesfactura.h"

DataReport1::DataReport1() : Layout(QStringLiteral("DataReport1")) {
    using namespace reportesfactura;
    title = QStringLiteral("Factura por Concepto de Servicios.");
    width = 8625;
    margins.setTop(500);
    paper = tav::report::PaperSize::halfLetter();
    setDataMember(QStringLiteral("rfact1"), {QStringLiteral("Command1")});
    setDataSource(&amb1().rsrfact1);

    reportesbase::encabezado(*this);
    cabeceraFactura(*this, reportesbase::kMoneda);

    tav::report::Section& f = groupFooter(0);
    f.name = QStringLiteral("rfact1_Footer");
    // The conditions box spans x 0–3400, to the left of the "Facturado por" block at 3500.
    condiciones(f, {0, 100, 3400, 1200});
    f.label(QStringLiteral("lblFacturado"), {3500, 100, 1700, 250}, QStringLiteral("Facturado por:"))
        .setBold();
    f.field(QStringLiteral("txt_faturado"), {3500, 350, 1700, 250}, QStringLiteral("faturado"));
    const int x = 5300;
    const QString& money = reportesbase::kMoneda;
    // The five amount boxes share x 5300 and are spaced 300 apart, from 100 down to 1300.
    importeEnCaja(f, QStringLiteral("lblSubTotal"), x, 100, QStringLiteral("Sub Total"),
                  QStringLiteral("sub_total"), width, money);
    // The invoice reprint retitles this label with the invoice's adjustment name.
    importeEnCaja(f, QStringLiteral("Etiqueta14"), x, 400, QStringLiteral("Adicional"),
                  QStringLiteral("valadicional"), width, money);
    importeEnCaja(f, QStringLiteral("lblTotal"), x, 700, QStringLiteral("Total"), QStringLiteral("total"),
                  width, money);
    importeEnCaja(f, QStringLiteral("lblAbono"), x, 1000, QStringLiteral("Pago Realizado"),
                  QStringLiteral("abono"), width, money);
    importeEnCaja(f, QStringLiteral("lblSaldo"), x, 1300, QStringLiteral("Saldo"), QStringLiteral("deuda"),
                  width, money);
    // 1650 leaves room below the last amount row, which starts at 1300.
    f.setHeight(1650);
    // Runs after the footer has been built.
    lineasFijas(*this);
}
