#pragma once

#include "app/form7.h"
#include "app/mdiform1.h"
#include "app/registro.h"
#include "platform/forms/form.h"
#include "platform/forms/registry.h"
#include "shared/paneles.h"
#include "shared/reglas/sesion.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

/// The program's own world: the registries of windows start and end empty, the clock at 10/08/2014
/// 09:00.
struct Entorno : tavtest::Mundo {
    Entorno() : Mundo({.registrosVacios = true}) {}
};

using tavtest::abrirlogin;
using tavtest::entrar;
using tavtest::ingresar;

/// The invoices the daily cut tests read, each with one line of one new exam: 501 and the voided 502 of
/// 10/08/2014, and 503 of `otrodia` (ISO).
inline void facturasdelcorte(const QString& otrodia) {
    const qint64 exam = tavtest::addExam();
    tavtest::addInvoice({.numero = 501, .fecha = QStringLiteral("2014-08-10"), .lineas = {{.examen = exam}}});
    tavtest::addInvoice({.numero = 502,
                         .fecha = QStringLiteral("2014-08-10"),
                         .lineas = {{.examen = exam}},
                         .anulada = true});
    tavtest::addInvoice({.numero = 503, .fecha = otrodia, .lineas = {{.examen = exam}}});
}

/// The main window after the login, maximised as the login leaves it once the window system has it so
/// and its widgets stand where the window system put it.
inline MDIForm1& principalmaximizada() {
    MDIForm1& principal = tavtest::entrar();
    [&] {
        QTRY_COMPARE(tavtest::marco(principal), principal.screen()->availableGeometry());
        QTRY_COMPARE(principal.geometry(), principal.windowHandle()->geometry());
    }();
    return principal;
}
