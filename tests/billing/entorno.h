#pragma once

#include "app/registro.h"
#include "billing/facturacion.h"
#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "platform/forms/registry.h"
#include "platform/widgets/flexgrid.h"
#include "shared/paneles.h"
#include "shared/sesion.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QAbstractButton>
#include <QTest>

/// The billing tests' world: the program's windows registered in their seams, the clock at
/// 10/08/2014 09:00.
struct Entorno : tavtest::Mundo {
    Entorno() : Mundo({.ventanas = true}) {}
};

using tavtest::addDoctor;
using tavtest::addExamCode;
using tavtest::addInsurer;
using tavtest::addInsurerPrice;
using tavtest::click;
using tavtest::clickCell;
using tavtest::gridRows;
using tavtest::setSeniorRate;
using tavtest::setSwitches;
