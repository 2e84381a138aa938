#pragma once

#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "results/hoja.h"
#include "shared/sesion.h"
#include "support/fixedclock.h"
#include "support/formsharness.h"
#include "support/resultsdb.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/typing.h"

#include <QAction>
#include <QMenu>
#include <QSqlQuery>
#include <QTest>
#include <QTextEdit>

/// One test's world: a fresh database, the window runtime, scripted dialogs, a clock standing at
/// 01/08/2014 09:00 and the technician "tecnico1" signed in. Windows go before the database.
struct EntornoTexto {
    tavtest::TestDb db;
    tavtest::FormsHarness forms;
    tavtest::ScriptedDialogs dialogs;
    tavtest::FixedClock clock{QDateTime(QDate(2014, 8, 1), QTime(9, 0))};
    tavtest::ClockScope clockScope{clock};

    EntornoTexto() { sesion::iniciar(QStringLiteral("tecnico1"), 7, 2); }
};

/// An invoice of one unit of a result exam with its queue row.
struct FacturaCola {
    qint64 numero = 0;
    QList<resultados::EntradaCola> entradas;
};

inline FacturaCola facturaConCola(const QString& examen = QStringLiteral("Examen General")) {
    FacturaCola f;
    const qint64 codigo = tavtest::addExam({0, examen, 150.0, true});
    f.numero = tavtest::addInvoice({0,
                                    tavtest::addPatient(),
                                    QStringLiteral("2014-08-01"),
                                    QStringLiteral("admin"),
                                    {{codigo, 1, 0}},
                                    false});
    for (qint64 c : tavtest::addQueueRows(f.numero))
        f.entradas.append({f.numero, c});
    return f;
}

/// Adds a stored format.
inline void addFormat(qint64 area, const QString& name, const QString& body = QStringLiteral("texto")) {
    tav::data::exec(
        QStringLiteral("INSERT INTO submenusformatoblanco (codigo_formatoblanco, submenu, valorsubmenu) "
                       "VALUES (?, ?, ?)"),
        {area, name, body});
}

/// The captions of a menu's visible items, separators left out.
inline QStringList visibleItems(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions()) {
        if (a->isVisible() && !a->isSeparator())
            out << a->text();
    }
    return out;
}

/// Chooses the visible item `caption` of `menu` (the first of that caption when `nth` is 0).
inline void chooseItem(const QMenu* menu, const QString& caption, int nth = 0) {
    for (QAction* a : menu->actions()) {
        if (a->isVisible() && a->text() == caption && nth-- == 0) {
            QVERIFY2(a->isEnabled() && menu->isEnabled(),
                     qPrintable(caption + QStringLiteral(" is disabled")));
            a->trigger();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no item ") + caption));
}

/// Runs a menu item as a click on it does; it must be enabled.
inline void run(QAction* item) {
    QVERIFY2(item->isEnabled(), qPrintable(item->objectName() + QStringLiteral(" is disabled")));
    item->trigger();
}
