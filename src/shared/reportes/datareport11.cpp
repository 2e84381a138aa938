/*
 * Groups billed exams by patient: a group header shows the patient's code and names, then the
 * column headings, and each detail row shows one exam.
 */
#include "shared/reportes/datareport11.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using namespace reportesbase;

DataReport11::DataReport11() : Layout(QStringLiteral("DataReport11")) {
    width = 8610;
    setDataMember(QStringLiteral("RepClienteexamen_Grouping"), {QStringLiteral("RepClienteexamen")});
    setDataSource(&amb1().rsRepClienteexamen_Grouping);
    encabezado(*this);

    // The header height of 900 holds the two name lines at 0 and 250 and the headings, which start
    // at 600.
    auto& cabecera = groupHeader(0).setHeight(900);
    cabecera.label(QStringLiteral("lbl_cliente"), {0, 0, 900, 250}, QStringLiteral("Cliente")).setBold();
    cabecera.field(QStringLiteral("txt_cod_paciente"), {900, 0, 900, 250}, QStringLiteral("cod_paciente"));
    cabecera.field(QStringLiteral("txt_nombre_paciente"), {1800, 0, 4000, 250},
                   QStringLiteral("nombre_paciente"));
    cabecera.field(QStringLiteral("txt_apellido_paciente"), {1800, 250, 4000, 250},
                   QStringLiteral("apellido_paciente"));
    // Widths 1400 + 1200 + 1200 + 4810 add up to 8610, the full report width.
    columnas(cabecera, 600, detail().setHeight(250), 0,
             {{QStringLiteral("Fecha"), QStringLiteral("fecha"), 1400},
              {QStringLiteral("Factura"), QStringLiteral("factura"), 1200},
              {QStringLiteral("Codigo"), QStringLiteral("cod_descripcionexamen"), 1200},
              {QStringLiteral("Examen"), QStringLiteral("examen"), 4810}});
}
