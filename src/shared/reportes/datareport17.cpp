/*
 * Builds a grouped layout over `amb1().rsrcuentas`, with `rcuentasdetalle` as the child member.
 * Each group header holds the insurer's contact columns, a title, and the captions of the invoice
 * columns. The detail band holds one invoice per row. The group footer sums `total` over the child
 * rows.
 */
#include "shared/reportes/datareport17.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using namespace reportesbase;

DataReport17::DataReport17() : Layout(QStringLiteral("DataReport17")) {
    width = 8655;
    setDataMember(QStringLiteral("rcuentas"), {QStringLiteral("rcuentasdetalle")});
    setDataSource(&amb1().rsrcuentas);
    encabezado(*this);

    auto& cabecera = groupHeader(0).setHeight(1200);
    // Captions and fields share the group header: captions at y 0, values at y 250. The widths add
    // up to 8655, the layout width.
    columnas(cabecera, 0, cabecera, 250,
             {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 2400},
              {QStringLiteral("CONTACTO"), QStringLiteral("Contacto"), 1800},
              {QStringLiteral("TELEFONO"), QStringLiteral("Tel"), 1300},
              {QStringLiteral("BANCO"), QStringLiteral("Banco"), 1500},
              {QStringLiteral("CUENTA"), QStringLiteral("Cuenta"), 1655}});
    titulo(cabecera, QStringLiteral("lbl_detalle"), {0, 600, width, 250},
           QStringLiteral("DETALLE DE FACTURAS PENDIENTES"), 9);
    // Captions go in the group header at y 900 and the fields go in the detail band. The widths
    // 1300+1500+4055+1800 again add up to 8655.
    columnas(cabecera, 900, detail().setHeight(250), 0,
             {{QStringLiteral("Factura:"), QStringLiteral("factura"), 1300, {}, Qt::AlignCenter},
              {QStringLiteral("Fecha:"), QStringLiteral("fecha"), 1500, {}, Qt::AlignCenter},
              {QStringLiteral("Nombre:"), QStringLiteral("NOMBRE"), 4055},
              {QStringLiteral("Total:"), QStringLiteral("total"), 1800, kMoneda, Qt::AlignRight}});

    // Sums `total` over the `rcuentasdetalle` rows of the group, under a "TOTAL ADEUDADO" caption,
    // with the value ending at the layout width.
    total(groupFooter(0).setHeight(400), 50, QStringLiteral("TOTAL ADEUDADO"), 4000, 2000,
          QStringLiteral("total"), QStringLiteral("rcuentasdetalle"), width);
}
