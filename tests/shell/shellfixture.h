#pragma once

#include "app/form7.h"
#include "app/mdiform1.h"
#include "app/registro.h"
#include "platform/forms/form.h"
#include "platform/forms/registry.h"
#include "shared/paneles.h"
#include "shared/sesion.h"
#include "support/fixedclock.h"
#include "support/formsharness.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

/// One test's world: a fresh database, the window runtime with hand-fired timers, scripted dialogs and
/// a clock standing at 10/08/2014 09:00; the registries of windows start and end empty. Destroyed in
/// reverse order, windows before the database.
struct Entorno {
    tavtest::TestDb db;
    tavtest::FormsHarness forms;
    tavtest::ScriptedDialogs dialogs;
    tavtest::FixedClock clock;
    tavtest::ClockScope clockScope{clock};

    Entorno() { tav::forms::testing::clearRegistries(); }
};

/// The login window as the splash leaves it: loaded and shown.
inline Form7& abrirlogin() {
    Form7& login = tav::forms::get<Form7>();
    login.showModeless();
    return login;
}

/// Types the name and the password into the login window and presses "Ingresar".
inline void ingresar(const QString& usuario, const QString& password) {
    Form7& login = abrirlogin();
    tavtest::typeText(login.Text1, usuario);
    tavtest::typeText(login.Text2, password);
    QTest::mouseClick(login.Command1, Qt::LeftButton);
    tavtest::processDeletes();
}

/// Signs in through the login window (by default as the administrator tavtest::addEmployee() adds)
/// and returns the main window.
inline MDIForm1& entrar(const QString& usuario = QStringLiteral("admin"),
                        const QString& password = QStringLiteral("admin")) {
    ingresar(usuario, password);
    return tav::forms::get<MDIForm1>();
}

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
