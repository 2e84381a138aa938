/*
 * Lists supplies about to run out from `RepAgotado`, with code, name, description, unit, minimum
 * and stock in right-aligned numeric columns.
 */
#include "shared/reportes/datareport12.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using namespace reportesbase;

DataReport12::DataReport12() : Layout(QStringLiteral("DataReport12")) {
    width = 8535;
    setDataMember(QStringLiteral("RepAgotado"));
    setDataSource(&amb1().rsRepAgotado);
    encabezado(*this);
    tituloEncabezado(*this, QStringLiteral("titulo"), QStringLiteral("Insumos por Agotarse"));

    // Widths 900 + 2000 + 2635 + 1000 + 1000 + 1000 add up to 8535, the full report width.
    columnas(pageHeader().setHeight(300), 0, detail().setHeight(250), 0,
             {{QStringLiteral("CODIGO"), QStringLiteral("Cod_Item"), 900},
              {QStringLiteral("NOMBRE"), QStringLiteral("nombre_Item"), 2000},
              {QStringLiteral("DESCRIPCION"), QStringLiteral("descripcion_Item"), 2635},
              {QStringLiteral("UNIDAD"), QStringLiteral("unidad"), 1000},
              {QStringLiteral("MINIMO"), QStringLiteral("cminima"), 1000, {}, Qt::AlignRight},
              {QStringLiteral("EXISTENCIA"), QStringLiteral("stock"), 1000, {}, Qt::AlignRight}});
}
