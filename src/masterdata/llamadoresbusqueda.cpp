/*
 * Builds a picked patient's display texts: name with comma and surname, and birth date text.
 */
#include "masterdata/llamadoresbusqueda.h"

#include "platform/text/dates.h"

QString PacienteElegido::nombreconcoma() const {
    return nombre + QStringLiteral(", ") + apellido;
}

QString PacienteElegido::fechatexto() const {
    return tav::text::dateText(fechanacimiento);
}
