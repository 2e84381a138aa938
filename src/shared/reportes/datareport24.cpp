/*
 * Builds a grouped report over `cuentascliente_Grouping`, with `cuentascliente` as the child
 * member. A print-date row is added below the shared header. Each group header has a grey box
 * holding the insurer and name, followed by the invoice captions. The group and report footers
 * both sum `total`.
 */
#include "shared/reportes/datareport24.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

#include <tuple>

using namespace reportesbase;

DataReport24::DataReport24() : Layout(QStringLiteral("DataReport24")) {
    width = 8535;
    setDataMember(QStringLiteral("cuentascliente_Grouping"), {QStringLiteral("cuentascliente")});
    setDataSource(&amb1().rscuentascliente_Grouping);
    auto& enc = reportHeader();
    // `encabezado` returns the height it used; the print-date row is placed at that height, and
    // the band is made 300 taller to fit it.
    const int alto = encabezado(*this);
    enc.name = QStringLiteral("encabezado");
    // The caption runs from 5235 to 7135, and the value from 7235 to 8535, the right edge.
    enc.label(QStringLiteral("lbl_impresion"), {width - 3300, alto, 1900, 250},
              QStringLiteral("Fecha de Impresion:"))
        .setAlignment(Qt::AlignRight)
        .setBold();
    enc.label(QStringLiteral("fecha_impresion"), {width - 1300, alto, 1300, 250}, QStringLiteral("%d"))
        .setAlignment(Qt::AlignRight);
    enc.setHeight(alto + 300);

    auto& cabecera = groupHeader(0).setHeight(900);
    // A grey box with no border, 500 high, behind the two group rows at y 0 and 250.
    cabecera.box(QStringLiteral("fondo_grupo"), {0, 0, width, 500}).setBackColor(kGris).setLineWidth(0);
    // Each pair creates a label and a field named after the data field, for example
    // `lbl_grupo_Empresa` and `txt_grupo_Empresa`.
    for (auto [y, caption, field] :
         {std::tuple{0, "SEGURO", "Empresa"}, std::tuple{250, "NOMBRE", "nombre"}}) {
        const QString campo = QString::fromLatin1(field);
        cabecera
            .label(QStringLiteral("lbl_grupo_") + campo, {100, y, 1100, 250}, QString::fromLatin1(caption))
            .setBold()
            .setForeColor(kGrisOscuro);
        cabecera.field(QStringLiteral("txt_grupo_") + campo, {1200, y, 5000, 250}, campo)
            .setBold()
            .setForeColor(kGrisOscuro);
    }
    // Captions at 600, below the grey box. The widths 1300+3435+1800+2000 add up to 8535.
    columnas(cabecera, 600, detail().setHeight(250), 0,
             {{QStringLiteral("FACTURA"), QStringLiteral("factura"), 1300, {}, Qt::AlignCenter},
              {QStringLiteral("PACIENTE"), QStringLiteral("nombre"), 3435},
              {QStringLiteral("FECHA"), QStringLiteral("fecha"), 1800, QStringLiteral("dd/MMM/yyyy"),
               Qt::AlignCenter},
              {QStringLiteral("TOTAL"), QStringLiteral("total"), 2000, kMoneda, Qt::AlignRight}});

    total(groupFooter(0).setHeight(400), 50, QStringLiteral("TOTAL PACIENTE"), 4000, 2000,
          QStringLiteral("total"), QStringLiteral("cuentascliente"), width);
    // Same sum as the group footer, but in the report footer it runs over every row, 100 from the
    // band's top.
    total(reportFooter().setHeight(400), 100, QStringLiteral("TOTAL SEGURO"), 4000, 2000,
          QStringLiteral("total"), QStringLiteral("cuentascliente"), width);
}
