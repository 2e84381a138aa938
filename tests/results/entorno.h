#pragma once

#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "results/reglas/hoja.h"
#include "shared/reglas/sesion.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QSqlQuery>
#include <QTest>

/// The result windows' world: 01/08/2014 09:00 with the technician "tecnico1" signed in.
struct Entorno : tavtest::Mundo {
    Entorno() : Mundo(tavtest::escenaTecnico()) {}
};

using tavtest::celdas;
using tavtest::clickCell;
using tavtest::count;
using tavtest::Factura;
using tavtest::facturaConCola;
using tavtest::Fila;
using tavtest::filas;
using tavtest::typeCell;
