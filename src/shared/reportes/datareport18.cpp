/*
 * Builds a grouped layout over `amb1().rsrcpagadas` and its child member `rcuentaspagadas`. Each
 * group header shows the insurer columns and the invoice captions. The detail band shows the paid
 * invoices. The group footer shows their sum.
 */
#include "shared/reportes/datareport18.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using namespace reportesbase;

DataReport18::DataReport18() : Layout(QStringLiteral("DataReport18")) {
    width = 8670;
    setDataMember(QStringLiteral("rcpagadas"), {QStringLiteral("rcuentaspagadas")});
    setDataSource(&amb1().rsrcpagadas);
    encabezado(*this);

    auto& cabecera = groupHeader(0).setHeight(900);
    // Captions at y 0, values at y 250; the widths add up to 8670, the layout width.
    columnas(cabecera, 0, cabecera, 250,
             {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 2400},
              {QStringLiteral("CONTACTO"), QStringLiteral("Contacto"), 1800},
              {QStringLiteral("TELEFONO"), QStringLiteral("Tel"), 1300},
              {QStringLiteral("BANCO"), QStringLiteral("Banco"), 1500},
              {QStringLiteral("CUENTA"), QStringLiteral("Cuenta"), 1670}});
    // Unlike the pending report, `total` has no money format here, and the captions sit right
    // under the insurer row, at 600.
    columnas(cabecera, 600, detail().setHeight(250), 0,
             {{QStringLiteral("No. Factura"), QStringLiteral("factura"), 1300, {}, Qt::AlignCenter},
              {QStringLiteral("Fecha:"), QStringLiteral("fecha"), 1500, {}, Qt::AlignCenter},
              {QStringLiteral("Nombre:"), QStringLiteral("NOMBRE"), 4070},
              {QStringLiteral("Total:"), QStringLiteral("total"), 1800, {}, Qt::AlignRight}});

    // The empty caption with zero position and width leaves only the summed value, which ends at
    // the layout width.
    total(groupFooter(0).setHeight(400), 50, {}, 0, 0, QStringLiteral("total"),
          QStringLiteral("rcuentaspagadas"), width);
}
