#pragma once

#include <QString>

/// "Version " followed by the major, minor and revision numbers joined by ".", each in plain decimal
/// ("Version 4.0.11").
QString textoversion(int mayor, int menor, int revision);

/// The version text of this build, from its version numbers.
QString versionprograma();
