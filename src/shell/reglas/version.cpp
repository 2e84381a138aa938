/*
 * Formats version numbers as "Version M.m.r", and fills them for this build from the TAV_VERSION
 * macros.
 */
#include "shell/reglas/version.h"

QString textoversion(int mayor, int menor, int revision) {
    return QStringLiteral("Version %1.%2.%3").arg(mayor).arg(menor).arg(revision);
}

QString versionprograma() {
    return textoversion(TAV_VERSION_MAJOR, TAV_VERSION_MINOR, TAV_VERSION_PATCH);
}
