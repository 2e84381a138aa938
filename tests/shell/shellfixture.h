#pragma once

#include "platform/forms/form.h"
#include "shared/sesion.h"
#include "shell/form7.h"
#include "shell/paneles.h"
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
/// a clock standing at 10/08/2014 09:00. Destroyed in reverse order, windows before the database.
struct Entorno {
    tavtest::TestDb db;
    tavtest::FormsHarness forms;
    tavtest::ScriptedDialogs dialogs;
    tavtest::FixedClock clock;
    tavtest::ClockScope clockScope{clock};

    ~Entorno() { paneles::quitarregistros(); }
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
