#pragma once

#include "platform/data/db.h"
#include "support/formsharness.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include <QList>
#include <QPushButton>
#include <QTest>

/// One test's world: a fresh database, the window runtime and scripted dialogs; windows go first.
struct Entorno {
    tavtest::TestDb db;
    tavtest::FormsHarness forms;
    tavtest::ScriptedDialogs dialogs;
};

/// Adds a parameter with its code and unit; returns the code.
inline qint64 addParameter(qint64 code, const QString& name, const QString& unit = {}) {
    tav::data::exec(
        QStringLiteral("INSERT INTO parametros (Cod_parametro, Parametro, unidad) VALUES (?, ?, ?)"),
        {code, name, unit});
    return code;
}

/// Adds a reference value row as stored.
inline void addReference(qint64 code, int category, const QString& stored) {
    tav::data::exec(
        QStringLiteral("INSERT INTO valparametros (cod_parametro, cod_sexo, valor_normal) VALUES (?, ?, ?)"),
        {code, category, stored});
}

/// Adds a version of a template with the parameter codes as its lines.
inline void addVersion(qint64 templateCode, qint64 version, const QList<qint64>& codes) {
    for (int i = 0; i < codes.size(); ++i)
        tav::data::exec(
            QStringLiteral("INSERT INTO PlantillaParametro (Cod_Plantilla, cod_Parametro, version, orden) "
                           "VALUES (?, ?, ?, ?)"),
            {templateCode, codes[i], version, i});
}

/// The code of the line-break parameter a new database holds.
inline qint64 lineBreakCode() {
    return tav::data::scalar(QStringLiteral("SELECT Cod_parametro FROM parametros WHERE Parametro = ?"),
                             {QStringLiteral("_____SALTO DE LINEA_____")})
        .toLongLong();
}

/// The parameter codes of one version, in line order.
inline QList<qint64> versionCodes(qint64 templateCode, qint64 version) {
    QSqlQuery q = tav::data::exec(QStringLiteral("SELECT cod_Parametro, orden FROM PlantillaParametro WHERE "
                                                 "Cod_Plantilla = ? AND version = ? ORDER BY orden"),
                                  {templateCode, version});
    QList<qint64> out;
    int expected = 0;
    while (q.next()) {
        if (q.value(1).toInt() != expected++)
            return {-1}; // a gap in the order
        out.append(q.value(0).toLongLong());
    }
    return out;
}

inline qint64 count(const QString& sql, const QVariantList& args = {}) {
    return tav::data::scalar(sql, args).toLongLong();
}

/// Clicks a button as a user would; it must be enabled.
inline void click(QPushButton* b) {
    QVERIFY2(b->isEnabled(), qPrintable(b->objectName() + QStringLiteral(" is disabled")));
    QTest::mouseClick(b, Qt::LeftButton);
}
