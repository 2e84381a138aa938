/*
 * Opens a second named connection on the file the data layer is connected to, runs single prepared
 * statements on it with positional binding, and closes and removes that connection on destruction.
 */
#include "support/otramesa.h"

#include "platform/data/db.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace tavtest {

OtraMesa::OtraMesa() : name_(QStringLiteral("tavtest-otra-mesa")) {
    tav::data::openExtraConnection(tav::data::connectedPath(), name_);
}

OtraMesa::~OtraMesa() {
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
}

void OtraMesa::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery q(QSqlDatabase::database(name_, false));
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    // On failure QVERIFY2 returns from exec and reports the driver's error followed by the
    // statement.
    QVERIFY2(q.exec(), qPrintable(q.lastError().text() + QStringLiteral(" [") + sql + QStringLiteral("]")));
}

} // namespace tavtest
