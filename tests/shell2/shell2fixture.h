#pragma once

#include "platform/data/db.h"
#include "platform/data/password.h"
#include "platform/forms/form.h"
#include "shared/sesion.h"
#include "shell/autorizacion.h"
#include "shell/form7.h"
#include "shell/mdiform1.h"
#include "shell/paneles.h"
#include "support/fixedclock.h"
#include "support/formsharness.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <memory>

/// One test's world: a fresh database, the window runtime, scripted dialogs and a fixed clock; the
/// registries of panel windows and of the windows the authorisations open start empty.
struct Entorno {
    tavtest::TestDb db;
    tavtest::FormsHarness forms;
    tavtest::ScriptedDialogs dialogs;
    tavtest::FixedClock clock;
    tavtest::ClockScope clockScope{clock};

    Entorno() {
        paneles::quitarregistros();
        autorizacion::quitarregistros();
    }
    ~Entorno() {
        paneles::quitarregistros();
        autorizacion::quitarregistros();
    }
};

/// Signs in through the login window and returns the main window.
inline MDIForm1& entrar(const QString& usuario, const QString& password) {
    Form7& login = tav::forms::get<Form7>();
    login.showModeless();
    tavtest::typeText(login.Text1, usuario);
    tavtest::typeText(login.Text2, password);
    QTest::mouseClick(login.Command1, Qt::LeftButton);
    tavtest::processDeletes();
    return tav::forms::get<MDIForm1>();
}

/// Clears a box and types `text` into it.
inline void escribir(QLineEdit* box, const QString& text) {
    box->clear();
    tavtest::typeText(box, text);
}

inline void pulsar(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

/// The stored hash of the first employee named `usuario`.
inline QString hashde(const QString& usuario) {
    return tav::data::scalar(
               QStringLiteral("SELECT Password FROM empleados WHERE usuario = ? ORDER BY cod_empleado"),
               {usuario})
        .toString();
}

inline qint64 cuenta(const QString& sql, const QVariantList& values = {}) {
    return tav::data::scalar(sql, values).toLongLong();
}
