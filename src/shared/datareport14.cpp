/*
 * Lays out a printable list of exams grouped by exam type, each exam with an empty box to tick by
 * hand, over rexamenes and its child rlistaexamenes, and registers the layout by name while this
 * file's statics are initialised.
 */
#include "shared/datareport14.h"

#include "shared/amb1.h"
#include "shared/reportesbase.h"

using namespace reportesbase;

DataReport14::DataReport14() : Layout(QStringLiteral("DataReport14")) {
    width = 8670;
    // The detail band reads the child rlistaexamenes of each exam-type row, so each type's header
    // is followed by that type's exams.
    setDataMember(QStringLiteral("rexamenes"), {QStringLiteral("rlistaexamenes")});
    setDataSource(&amb1().rsrexamenes);
    encabezado(*this);

    titulo(pageHeader().setHeight(450), QStringLiteral("titulo"), {0, 0, width, 400},
           QStringLiteral("Listado de Examenes y Tipos de Examenes"));

    auto& cabecera = groupHeader(0).setHeight(650);
    cabecera
        .field(QStringLiteral("txt_cod_tipo_examen"), {0, 0, 1000, 300}, QStringLiteral("cod_tipo_examen"))
        .setBold()
        .setFontSize(10);
    cabecera.field(QStringLiteral("txt_tipo_examen"), {1000, 0, 6000, 300}, QStringLiteral("tipo_examen"))
        .setBold()
        .setFontSize(10);
    auto& detalle = detail().setHeight(300);
    // The three column widths add up to the layout width: 1200 + 5000 + 2470 = 8670. The third
    // column has a heading but no data field.
    columnas(cabecera, 350, detalle, 25,
             {{QStringLiteral("CODIGO"), QStringLiteral("cod_descripcionexamen"), 1200},
              {QStringLiteral("EXAMEN"), QStringLiteral("examen"), 5000},
              {QStringLiteral("SELECCIONADO"), {}, 2470}});
    // The empty box ticked by hand, centred under its heading.
    detalle.box(QStringLiteral("casilla"), {6200 + (2470 - 220) / 2, 40, 220, 220});
}

namespace {
const bool registrado = (tav::report::registerLayout<DataReport14>(QStringLiteral("DataReport14")), true);
}
