/*
 * Lists exams by type with code, name and an empty box beside each one.
 */
#include "shared/reportes/datareport14.h"

#include "shared/reportes/reportesbase.h"

using namespace reportesbase;

DataReport14::DataReport14() : Layout(QStringLiteral("DataReport14")) {
    width = 8670;
    auto& cabecera = examenesPorTipo(*this);
    auto& detalle = detail().setHeight(300);
    columnas(cabecera, 350, detalle, 25,
             {{QStringLiteral("CODIGO"), QStringLiteral("cod_descripcionexamen"), 1200},
              {QStringLiteral("EXAMEN"), QStringLiteral("examen"), 5000},
              {QStringLiteral("SELECCIONADO"), {}, 2470}});
    // The empty box ticked by hand, centred under its heading.
    detalle.box(QStringLiteral("casilla"), {6200 + (2470 - 220) / 2, 40, 220, 220});
}
