#pragma once

#include "platform/data/db.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QList>
#include <QPushButton>
#include <QTest>

/// The templates tests' world: the bare one.
using Entorno = tavtest::Mundo;

using tavtest::click;
using tavtest::count;
using tavtest::lineBreak;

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
