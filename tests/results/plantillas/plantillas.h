#pragma once

#include "platform/data/db.h"
#include "results/reglas/plantillas.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QList>
#include <QPushButton>
#include <QTest>

/// The templates tests' world: the bare one.
using Entorno = tavtest::Mundo;

using plantillas::Plantilla;
using tavtest::addParameter;
using tavtest::addReference;
using tavtest::addTemplateVersion;
using tavtest::click;
using tavtest::count;
using tavtest::lineBreak;
using tavtest::versionCodes;
