/*
 * Helpers for the insurer tests: brings the shared world helpers into scope and reads back every
 * price row stored for one insurer as an exam-code-to-price map, so tests can compare whole price
 * lists at once.
 */
#pragma once

#include "platform/data/db.h"
#include "support/mundo.h"

#include <QMap>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

using tavtest::addExamCode;
using tavtest::addInsurer;
using tavtest::addInsurerPrice;
using tavtest::count;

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
