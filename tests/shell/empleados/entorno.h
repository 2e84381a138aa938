#pragma once

#include "app/form7.h"
#include "app/mdiform1.h"
#include "app/registro.h"
#include "platform/data/db.h"
#include "platform/data/password.h"
#include "platform/forms/form.h"
#include "platform/forms/registry.h"
#include "shared/paneles.h"
#include "shared/reglas/sesion.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

/// The employees tests' world: the registries of windows start and end empty, the clock at
/// 10/08/2014 09:00.
struct Entorno : tavtest::Mundo {
    Entorno() : Mundo({.registrosVacios = true}) {}
};

using tavtest::abrirlogin;
using tavtest::count;
using tavtest::entrar;
using tavtest::escribir;
using tavtest::ingresar;
using tavtest::pulsar;

/// The stored hash of the first employee named `usuario`.
inline QString hashde(const QString& usuario) {
    return tav::data::scalar(
               QStringLiteral("SELECT Password FROM empleados WHERE usuario = ? ORDER BY cod_empleado"),
               {usuario})
        .toString();
}
