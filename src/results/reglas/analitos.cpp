/*
 * Holds the fixed chemistry analyte lines and turns an index into the text a sheet appends or a
 * menu shows. Each entry keeps a name, a tail with unit and normal range, and a sex that is empty
 * for lines that apply to everyone. linea() and titulo() read the same table by the same index, so
 * a menu item and the line it appends come from one entry.
 */
#include "results/reglas/analitos.h"

namespace analitosquimica {

namespace {

// Lines with a sex come in pairs sharing a name, man before woman, so the sex is what tells their
// menu titles apart.
const std::array<Analito, kAnalitos> lineas{{
    {"ALBUMINA", "   mg/dl    valores Normales: 3.5 - 5.5 mg/dl", ""},
    {"AMILASA", "   Ua/dl    valores Normales: 0 - 120 Ua/dl", ""},
    {"AMONIACO", "   mg/dl    Valores Normales: 35 - 100 mcg/dl", ""},
    {"ACIDO URICO", "   mg/dl    Valor Normal Hombre: 3.6 - 7.7 mg/dl", "Hombre"},
    {"ACIDO URICO", "   mg/dl    Valor Normal Mujer: 2.5 - 6.8 mg/dl", "Mujer"},
    {"BILIRRUBINA DIRECTA", "   mg/dl    Valores Normales: Hasta 0.25 mg/dl", ""},
    {"BILIRRUBINA INDIRECTA", "   mg/dl    Valores Normales: Hasta 0.85 mg/dl", ""},
    {"BILIRRUBINA TOTAL", "   mg/dl    Valores Normales: Hasta 1.1 mg/dl", ""},
    {"CALCIO", "   mg/dl    valores Normales: 8.5 - 10.5 mg/dl", ""},
    {"CLORUROS", "   mm/l    valores Normales: 98 - 110 mm/l", ""},
    {"C O 2", "   mm/l    valores Normales: 24 - 30 mm/l", ""},
    {"COLESTEROL HDL", "   mg/dl    valores Normales: 25 - 75 mg/dl", ""},
    {"COLESTEROL LDL", "   mg/dl    valores Normales: hasta 100 mg/dl", ""},
    {"COLESTEROL TOTAL", "   mg/dl    valores Normales: hasta 200 mg/dl", ""},
    {"C.P.K.", "   24 - 170", ""},
    {"CREATININA", "   mg/dl    Valor Normal Hombre 0.9 - 1.13 mg/dl", "Hombre"},
    {"CREATININA", "   mg/dl    Valor Normal Mujer 0.6 - 1.1 mg/dl", "Mujer"},
    {"DESH.LACTICA", "   230 - 460", ""},
    {"FOSF. ALCALINA", "   mg/dl    Valores Normales: 65 - 300 mg/dl", ""},
    {"FOSFORO", "   mg/dl    valores Normales: 2.5 - 5.6 mg/dl", ""},
    {"GAMMA GLUT T.", "   mg/dl    Valor Normal Hombre: 11 - 50 mg/dl", "Hombre"},
    {"GAMMA GLUT T.", "   mg/dl    Valor Normal Mujer: 7 - 32 mg/dl", "Mujer"},
    {"GLOBULINAS", "   mg/dl    valores Normales: 2.4 - 3.5 mg/dl", ""},
    {"GLUCOSA", "   mg/dl    Valores Normales: 70 - 100 mg/dl", ""},
    {"LIPIDOS TOTALES", "   mg/dl    valores Normales: 450 - 1000 mg/dl", ""},
    {"MAGNESIO", "   mg/dl    valores Normales: 19 - 2.3 mg/dl", ""},
    {"POTASIO", "   mm/l    valores Normales: 3.5 - 5.5 mm/l", ""},
    {"PROT TOTALES", "   g/dl    valores Normales: 6.0 - 8.5 g/dl", ""},
    {"RELACION A / G", "   1.1 - 2.2", ""},
    {"SODIO", "   mm/l    valores Normales: 135 - 155 mm/l", ""},
    {"TRANS GLUT OXAL", "   mg/dl    Valor Normal Hombre: Hasta 38 mg/dl", "Hombre"},
    {"TRANS GLUT OXAL", "   mg/dl    Valor Normal Mujer: Hasta 31 mg/dl", "Mujer"},
    {"TRANS GLUT PIR.", "   mg/dl    Valor Normal Hombre: Hasta 41 mg/dl", "Hombre"},
    {"TRANS GLUT PIR.", "   mg/dl    Valor Normal Mujer: Hasta 32 mg/dl", "Mujer"},
    {"TRIGLICERIDOS", "   mg/dl    valores Normales: hasta 150 mg/dl", ""},
    {"UREA", "  mg/dl    Valores Normales: 10 - 50 mg/dl", ""},
}};

} // namespace

const std::array<Analito, kAnalitos>& todos() {
    return lineas;
}

QString linea(int indice) {
    // at() throws std::out_of_range for an index outside 0 to 35 instead of reading past the
    // table.
    const Analito& a = lineas.at(indice);
    // A carriage return and a tab start the line and a tab separates name and tail; index 0 gives
    // "\r\tALBUMINA\t" followed by that entry's tail.
    return QStringLiteral("\r\t") + QString::fromLatin1(a.nombre) + QLatin1Char('\t') +
           QString::fromLatin1(a.cola);
}

QString titulo(int indice) {
    const Analito& a = lineas.at(indice);
    const QString nombre = QString::fromLatin1(a.nombre);
    // An empty sex gives the bare name; index 3 gives "ACIDO URICO Hombre" and index 4 "ACIDO
    // URICO Mujer".
    return *a.sexo ? nombre + QLatin1Char(' ') + QString::fromLatin1(a.sexo) : nombre;
}

} // namespace analitosquimica
