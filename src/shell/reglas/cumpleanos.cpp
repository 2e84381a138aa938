#include "shell/reglas/cumpleanos.h"

namespace {

const char* const kMeses[] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                              "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

} // namespace

namespace cumpleanos {

QStringList meses() {
    QStringList nombres;
    for (const char* mes : kMeses)
        nombres << QString::fromLatin1(mes);
    return nombres;
}

QString numeromes(const QString& mes) {
    for (int i = 0; i < 12; ++i) {
        if (mes == QLatin1String(kMeses[i]))
            return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    }
    return {};
}

tav::data::Statement nacidosen(const QString& mes) {
    // Birth dates are stored as YYYY-MM-DD: the month is the pair between the two dashes. An empty
    // month gives a pattern no stored date matches.
    return {
        QStringLiteral("SELECT COALESCE(nombre_paciente, '') || COALESCE(apellido_paciente, '') AS Nombre, "
                       "fecha_nacimiento, tel_paciente, cel_paciente, correo FROM Pacientes "
                       "WHERE fecha_nacimiento LIKE ? ORDER BY cod_paciente"),
        {QStringLiteral("____-") + mes + QStringLiteral("-__")}};
}

} // namespace cumpleanos
