#include "platform/data/rowset.h"

#include <QSqlRecord>

namespace tav::data {

namespace {

// The column names a query yields, read without reading a row.
QStringList columnsOf(const QString& sql, const QVariantList& values) {
    const QSqlRecord rec = exec(QStringLiteral("SELECT * FROM (%1) q WHERE 1 = 0").arg(sql), values).record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names.append(rec.fieldName(i));
    return names;
}

// Conditions the database can test exactly as the filter does: numbers, and dates against ISO
// date columns. Text and like tests stay in memory (they ignore letter case).
bool pushable(const Filter::Condition& c) {
    if (c.op == Filter::Op::Like)
        return false;
    switch (c.value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QDate:
        return true;
    default:
        return false;
    }
}

} // namespace

PushPlan planPush(const Command& command, const Filter& filter, const QString& text) {
    PushPlan plan;
    if (filter.isEmpty())
        return plan;
    const Shape& shape = command.shape;
    const bool single = filter.groups().size() == 1;
    QStringList own;
    QList<QStringList> childCols;
    if (!shape.groupChild.isEmpty()) {
        own = shape.groupBy;
        childCols.append(columnsOf(command.sql, {}));
    } else {
        own = columnsOf(command.sql, {});
        for (const Relation& rel : shape.relations)
            childCols.append(columnsOf(rel.sql, {}));
    }
    for (const auto& group : filter.groups()) {
        for (const auto& c : group) {
            if (indexIn(own, c.field) >= 0) {
                if (single && pushable(c))
                    plan.own.append(c);
                continue;
            }
            int k = 0;
            while (k < childCols.size() && indexIn(childCols[k], c.field) < 0)
                ++k;
            if (k == childCols.size())
                throw DbError(QStringLiteral("invalid filter \"%1\": %2 has no field %3")
                                  .arg(text, command.name, c.field));
            if (!single)
                throw DbError(
                    QStringLiteral("invalid filter \"%1\": \"or\" cannot join conditions of the rows of "
                                   "%2 and of its children")
                        .arg(text, command.name));
            // Grouped rows keep every group whatever its detail rows, so only relations narrow here.
            if (shape.groupChild.isEmpty() && pushable(c))
                plan.children[shape.relations[size_t(k)].name.toLower()].append(c);
        }
    }
    auto describe = [](const Conditions& conds) {
        QString out;
        for (const auto& c : conds)
            out += c.field.toLower() + QString::number(int(c.op)) + c.value.toString() + QLatin1Char(';');
        return out;
    };
    plan.key = describe(plan.own);
    for (auto it = plan.children.cbegin(); it != plan.children.cend(); ++it)
        plan.key += it.key() + QLatin1Char(':') + describe(it.value());
    return plan;
}

} // namespace tav::data
