/*
 * Shared helpers that read a recordset's rows and build shaped levels. runQuery reads every row of
 * a statement into a RowSet. build either groups one detail query into parent rows, or reads the
 * parent rows and then each relation's child rows in one query per relation. It hands each parent
 * row the child set whose key matches its own. Matching goes through appendKey, which writes a
 * value as text so that equal numbers of different types share one key. Parents with equal keys
 * share one child set, and parents with no match share the relation's empty set.
 */
#include "platform/data/rowset.h"

#include <QSqlDriver>
#include <QSqlRecord>

#include <cmath>

namespace tav::data {

namespace {

// A text that equal values share: integers and whole doubles alike, NULL matching nothing else.
void appendKey(QString& key, const QVariant& v) {
    // When grouping, every null gets the same key, which differs from every number ("n") and every
    // text ("s").
    if (v.isNull()) {
        key += QStringLiteral("\x01|");
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // A whole double below 9e15 in size is written as an integer, so 3.0 gives "n3" like the
        // integer 3. Other doubles use 17 digits, so 2.5 gives "n2.5".
        if (d == std::floor(d) && std::fabs(d) < 9e15)
            key += QLatin1Char('n') + QString::number(qlonglong(d));
        else
            key += QLatin1Char('n') + QString::number(d, 'g', 17);
        break;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    // A boolean keys as a number, so true and 1 share "n1".
    case QMetaType::Bool:
        key += QLatin1Char('n') + QString::number(v.toLongLong());
        break;
    default:
        // Other values key as text. The "s" prefix keeps the text "3" apart from the number 3.
        key += QLatin1Char('s') + v.toString();
    }
    key += QLatin1Char('|');
}

} // namespace

QString quoteName(const QString& name) {
    return database().driver()->escapeIdentifier(name, QSqlDriver::FieldName);
}

int indexIn(const QStringList& names, const QString& name) {
    // The first name that matches in any letter case wins.
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int requireColumn(const RowSet& rs, const QString& name, const QString& where) {
    const int c = rs.column(name);
    if (c < 0)
        throw DbError(QStringLiteral("%1 has no column %2").arg(where, name));
    return c;
}

std::shared_ptr<RowSet> runQuery(const QString& sql, const QVariantList& values) {
    QSqlQuery q = exec(sql, values);
    auto rs = std::make_shared<RowSet>();
    const QSqlRecord rec = q.record();
    QStringList names;
    names.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i)
        names.append(rec.fieldName(i));
    rs->setFields(names);
    const int n = rec.count();
    // All rows are held in memory, each with one value per column of the record.
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(q.value(i));
        rs->rows.append(std::move(row));
    }
    return rs;
}

void appendConditions(QStringList& where, QVariantList& args, const QString& alias, const Conditions& conds) {
    // c.op indexes this table, so its value must be one of the six positions here, in this order.
    static const char* const ops[] = {"=", "<>", "<", ">", "<=", ">="};
    for (const auto& c : conds) {
        where.append(
            QStringLiteral("%1.%2 %3 ?").arg(alias, quoteName(c.field), QLatin1String(ops[int(c.op)])));
        // A date condition binds its ISO text rather than the QDate.
        args.append(c.value.typeId() == QMetaType::QDate ? QVariant(c.isoDate) : c.value);
    }
}

std::shared_ptr<RowSet> build(const QString& sql, const QVariantList& values, const Shape& shape,
                              bool restricted, const QHash<QString, Conditions>& childConds) {
    // Grouped shape: the detail is read once. Each distinct combination of the groupBy columns
    // becomes one parent row, in first-seen order, and that parent's single child set gets the
    // matching detail rows. For example, detail rows (a,1), (b,2), (a,3) grouped by the first
    // column give parents a and b, and a's child set holds two rows.
    if (!shape.groupChild.isEmpty()) {
        auto detail = runQuery(sql, values);
        QList<int> by;
        QStringList names;
        for (const QString& b : shape.groupBy) {
            by.append(requireColumn(*detail, b, shape.groupChild));
            // Parent columns take the detail's spelling of each name.
            names.append(detail->fields[by.last()]);
        }
        auto parent = std::make_shared<RowSet>();
        parent->setFields(names);
        parent->childNames = {shape.groupChild};
        parent->childEmpty = {detail->emptyCopy()};
        QHash<QString, int> seen;
        QString key;
        for (int r = 0; r < detail->rows.size(); ++r) {
            const QVariantList& row = detail->rows[r];
            key.clear();
            for (int c : by)
                appendKey(key, row[c]);
            auto it = seen.constFind(key);
            int p;
            if (it == seen.constEnd()) {
                p = int(parent->rows.size());
                seen.insert(key, p);
                QVariantList prow;
                for (int c : by)
                    prow.append(row[c]);
                parent->rows.append(prow);
                parent->children.append({detail->emptyCopy()});
            } else {
                p = it.value();
            }
            parent->children[p][0]->rows.append(row);
        }
        return parent;
    }
    auto parent = runQuery(sql, values);
    // One children list per parent row. Each relation below appends one set to every list.
    parent->children.resize(parent->rows.size());
    for (const Relation& rel : shape.relations) {
        QString childSql = rel.sql;
        QVariantList childValues;
        QStringList where;
        if (restricted) {
            // A few parents name their keys as bound values: the database then takes the test into the
            // child's own query and reads the child rows through an index on that column.
            const int pk = requireColumn(*parent, rel.parentColumn, rel.name);
            QVariantList keys;
            for (const QVariantList& row : std::as_const(parent->rows))
                if (!row[pk].isNull() && !keys.contains(row[pk]))
                    keys.append(row[pk]);
            // Up to 50 distinct non-null parent keys are bound as an IN list. More keys, or none,
            // take the subquery path instead, which runs the parent's query again with its own
            // values.
            if (!keys.isEmpty() && keys.size() <= 50) {
                QStringList marks;
                for (qsizetype k = 0; k < keys.size(); ++k)
                    marks.append(QStringLiteral("?"));
                where.append(QStringLiteral("c.%1 IN (%2)")
                                 .arg(quoteName(rel.childColumn), marks.join(QLatin1Char(','))));
                childValues = keys;
            } else {
                where.append(QStringLiteral("c.%1 IN (SELECT p.%2 FROM (%3) p)")
                                 .arg(quoteName(rel.childColumn), quoteName(rel.parentColumn), sql));
                childValues = values;
            }
        }
        // Child conditions are looked up by lowercased name, as applyFilter stores them.
        const Conditions conds = childConds.value(rel.name.toLower());
        appendConditions(where, childValues, QStringLiteral("c"), conds);
        if (!where.isEmpty())
            childSql = QStringLiteral("SELECT * FROM (%1) c WHERE %2")
                           .arg(rel.sql, where.join(QStringLiteral(" AND ")));
        // The child's own shape is built the same way, restricted whenever a condition narrowed
        // it. No conditions are passed further down.
        auto all = build(childSql, childValues, rel.shape, !where.isEmpty());
        const int pc = requireColumn(*parent, rel.parentColumn, rel.name);
        const int cc = requireColumn(*all, rel.childColumn, rel.name);
        auto empty = all->emptyCopy();
        QHash<QString, std::shared_ptr<RowSet>> byKey;
        QString key;
        for (int r = 0; r < all->rows.size(); ++r) {
            const QVariant& v = all->rows[r][cc];
            // A child row with a null key belongs to no parent and is dropped.
            if (v.isNull())
                continue;
            key.clear();
            appendKey(key, v);
            auto& set = byKey[key];
            if (!set)
                set = all->emptyCopy();
            // Each row is copied with its own children, so deeper levels stay attached.
            set->appendFrom(*all, r);
        }
        parent->childNames.append(rel.name);
        parent->childEmpty.append(empty);
        for (int r = 0; r < parent->rows.size(); ++r) {
            const QVariant& v = parent->rows[r][pc];
            std::shared_ptr<RowSet> set;
            if (!v.isNull()) {
                key.clear();
                appendKey(key, v);
                set = byKey.value(key);
            }
            parent->children[r].append(set ? set : empty);
        }
    }
    // A level with no relations keeps an empty children list, which deleteCurrent and appendFrom
    // test for.
    if (shape.relations.empty())
        parent->children.clear();
    return parent;
}

bool isNumberType(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

} // namespace tav::data
