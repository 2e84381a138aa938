#pragma once

#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "results/reglas/hoja.h"
#include "shared/reglas/sesion.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QAction>
#include <QMenu>
#include <QSqlQuery>
#include <QTest>
#include <QTextEdit>

/// The free-text result windows' world: 01/08/2014 09:00 with the technician "tecnico1" signed in.
struct Entorno : tavtest::Mundo {
    Entorno() : Mundo(tavtest::escenaTecnico()) {}
};

using tavtest::addFormat;
using tavtest::chooseItem;
using tavtest::click;
using tavtest::count;
using tavtest::run;
using tavtest::visibleItems;

/// An invoice of one unit of the result exam `examen` with its queue row.
inline tavtest::Factura facturaTexto(const QString& examen = QStringLiteral("Examen General")) {
    return tavtest::facturaConCola({}, 1, examen);
}
