/*
 * Builds a report over `amb1().rsCommand2`, with `Command3` and `Command4` as child members. Group
 * level 1 has a header with the invoice and patient data and a rule. The detail band has one line
 * per row. The level 1 footer shows the total read from the enclosing `Command2` row. The report
 * footer sums `total` over `Command2`.
 */
#include "shared/reportes/datareport5.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

#include <tuple>

using tav::report::Section;

DataReport5::DataReport5() : Layout(QStringLiteral("DataReport5")) {
    title = QStringLiteral("Facturas por Total");
    width = 8535;
    setDataMember(QStringLiteral("Command2"), {QStringLiteral("Command3"), QStringLiteral("Command4")});
    setDataSource(&amb1().rsCommand2);

    reportesbase::encabezado(*this);

    Section& h = groupHeader(1);
    reportesbase::etiquetaCampo(h, 0, 0, QStringLiteral("factura:"), 1000, QStringLiteral("factura"), 1200);
    reportesbase::etiquetaCampo(h, 2300, 0, QStringLiteral("fecha:"), 800, QStringLiteral("fecha"), 1300);
    reportesbase::etiquetaCampo(h, 0, 300, QStringLiteral("Paciente"), 1000, QStringLiteral("cod_paciente"),
                                700);
    h.field(QStringLiteral("txt_nombre_paciente"), {1700, 300, 2000, 250}, QStringLiteral("nombre_paciente"));
    h.field(QStringLiteral("txt_apellido_paciente"), {3800, 300, 2000, 250},
            QStringLiteral("apellido_paciente"));
    // The caption starts at 4500 and is 1500 wide, so the field starts at 6000. It is 8535 − 6000
    // − 1400 = 1135 wide and ends at 7135, exactly where `txt_faturado` begins.
    reportesbase::etiquetaCampo(h, 4500, 0, QStringLiteral("tipo_factura:"), 1500,
                                QStringLiteral("tipo_factura"), width - 6000 - 1400);
    h.field(QStringLiteral("txt_faturado"), {width - 1400, 0, 1400, 250}, QStringLiteral("faturado"));
    reportesbase::etiquetaCampo(h, 0, 600, QStringLiteral("direccion_paciente:"), 2000,
                                QStringLiteral("direccion_paciente"), width - 2000);
    h.line(QStringLiteral("reglaFactura"), {0, 900, width, 900});
    h.setHeight(950);

    // One line per invoice line, the fields side by side.
    int x = 0;
    // Each field is named `txt_linea_` plus its data field and placed right after the previous
    // one. The widths add up to 8535. Only the three numeric fields are right-aligned.
    for (auto [field, w, right] :
         {std::tuple{"factura", 900, false}, std::tuple{"cod_descripcionexamen", 1000, false},
          std::tuple{"EXPR1", 800, false}, std::tuple{"examen", 2835, false},
          std::tuple{"precio", 1000, true}, std::tuple{"cantidad", 900, true},
          std::tuple{"subtotal", 1100, true}}) {
        detail()
            .field(QStringLiteral("txt_linea_") + QString::fromLatin1(field), {x, 0, w, 250},
                   QString::fromLatin1(field))
            .setAlignment(right ? Qt::AlignRight : Qt::AlignLeft);
        x += w;
    }
    detail().setHeight(250);

    // The group's total: the value of the Command2 row that holds these invoices.
    Section& f = groupFooter(1);
    f.label(QStringLiteral("lbl_total"), {width - 3000, 30, 1400, 250}, QStringLiteral("total:")).setBold();
    // `setLevel` reads `total` from the `Command2` level instead of the current row.
    f.field(QStringLiteral("txt_total"), {width - 1600, 30, 1600, 250}, QStringLiteral("total"))
        .setLevel(QStringLiteral("Command2"))
        .setAlignment(Qt::AlignRight);
    f.setHeight(400);

    // The sum of `total` over the `Command2` rows, 1600 wide and ending at the layout width, in
    // the shared decimal format.
    reportesbase::total(reportFooter(), 100, {}, 0, 0, QStringLiteral("total"), QStringLiteral("Command2"),
                        width, 1600, reportesbase::kDecimal);
    reportFooter().setHeight(450);
}
