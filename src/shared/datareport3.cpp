/*
 * Lays out the exam price list grouped by exam type, showing code, exam, price and delivery time,
 * over rexamenes and its child rlistaexamenes. The layout registers itself by name while this
 * file's statics are initialised.
 */
#include "shared/datareport3.h"

#include "shared/amb1.h"
#include "shared/reportesbase.h"

using namespace reportesbase;

DataReport3::DataReport3() : Layout(QStringLiteral("DataReport3")) {
    title = QStringLiteral("Lista de Examenes brindados.");
    width = 8565;
    margins.setTop(500);
    // The detail band reads the child rlistaexamenes of each exam-type row, so each type's header
    // is followed by its own exams.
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
    // The four widths add up to the layout width: 1200 + 4000 + 1400 + 1965 = 8565. The price is
    // shown as a decimal and right-aligned, and the delivery time is centred.
    columnas(
        cabecera, 350, detail().setHeight(250), 0,
        {{QStringLiteral("CODIGO"), QStringLiteral("cod_descripcionexamen"), 1200},
         {QStringLiteral("EXAMEN"), QStringLiteral("examen"), 4000},
         {QStringLiteral("PRECIO"), QStringLiteral("precio"), 1400, kDecimal, Qt::AlignRight},
         {QStringLiteral("TIEMPO DE ENTREGA"), QStringLiteral("tiempo_entrega"), 1965, {}, Qt::AlignCenter}});
}

namespace {
const bool registrado = (tav::report::registerLayout<DataReport3>(QStringLiteral("DataReport3")), true);
}
