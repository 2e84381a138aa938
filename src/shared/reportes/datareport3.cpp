/*
 * Builds the exam list on the header band returned by `examenesPorTipo`. Column captions are added
 * at y 350 of that band, and matching fields go in a 250-high detail band. The widths
 * 900+4500+1200+1965 add up to 8565, the layout width.
 */
#include "shared/reportes/datareport3.h"

#include "shared/reportes/reportesbase.h"

using namespace reportesbase;

DataReport3::DataReport3() : Layout(QStringLiteral("DataReport3")) {
    title = QStringLiteral("Lista de Examenes brindados.");
    width = 8565;
    margins.setTop(500);
    auto& cabecera = examenesPorTipo(*this);
    columnas(
        cabecera, 350, detail().setHeight(250), 0,
        {{QStringLiteral("CODIGO"), QStringLiteral("cod_descripcionexamen"), 900},
         {QStringLiteral("EXAMEN"), QStringLiteral("examen"), 4500},
         {QStringLiteral("PRECIO"), QStringLiteral("precio"), 1200, kDecimal, Qt::AlignRight},
         {QStringLiteral("TIEMPO DE ENTREGA"), QStringLiteral("tiempo_entrega"), 1965, {}, Qt::AlignCenter}});
}
