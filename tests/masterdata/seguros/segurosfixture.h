#pragma once

#include "platform/data/db.h"

#include <QMap>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

/// An insurer with empty contact data, as the insurers window stores one left blank.
inline void addInsurer(qint64 code, const QString& name) {
    tav::data::exec(QStringLiteral("INSERT INTO seguros (Cod_Seguro, Empresa, Contacto, Tel, Banco, Cuenta) "
                                   "VALUES (?, ?, '', '', '', '')"),
                    {code, name});
}

/// A catalogue exam with its own code.
inline void addExam(qint64 code, const QString& name, double price) {
    tav::data::exec(
        QStringLiteral("INSERT INTO Examenes (cod_descripcionexamen, examen, precio) VALUES (?, ?, ?)"),
        {code, name, price});
}

inline void addPrice(qint64 insurer, qint64 exam, double price) {
    tav::data::exec(QStringLiteral("INSERT INTO RelSeguroPrecios (cod_seguro, Cod_descripcionexamen, precio) "
                                   "VALUES (?, ?, ?)"),
                    {insurer, exam, price});
}

inline qint64 count(const QString& sql, const QVariantList& args = {}) {
    return tav::data::scalar(sql, args).toLongLong();
}

/// The stored price list of an insurer: exam code to price.
inline QMap<qint64, double> storedPrices(qint64 insurer) {
    QMap<qint64, double> prices;
    QSqlQuery q = tav::data::exec(
        QStringLiteral("SELECT Cod_descripcionexamen, precio FROM RelSeguroPrecios WHERE cod_seguro = ?"),
        {insurer});
    while (q.next())
        prices.insert(q.value(0).toLongLong(), q.value(1).toDouble());
    return prices;
}
