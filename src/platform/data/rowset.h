#pragma once

// The rows a recordset reads, and how its files read them. Internal to the recordset's files.

#include "platform/data/recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace tav::data {

/// The rows of one level: column names, values, and for a shaped level each row's child rows
/// (one entry per child name, shared between rows that hold the same children).
struct RowSet {
    QStringList fields;
    QHash<QString, int> index;
    QList<QVariantList> rows;
    QStringList childNames;
    QList<std::shared_ptr<RowSet>> childEmpty; // per child: its columns with no rows
    QList<QList<std::shared_ptr<RowSet>>> children;

    void setFields(const QStringList& names) {
        fields = names;
        index.clear();
        // A name that repeats (a join of two tables) means its first column, as everywhere else.
        for (int i = 0; i < names.size(); ++i) {
            const QString key = names[i].toLower();
            if (!index.contains(key))
                index.insert(key, i);
        }
    }
    int column(const QString& name) const { return index.value(name.toLower(), -1); }
    int childIndex(const QString& name) const {
        for (int i = 0; i < childNames.size(); ++i)
            if (childNames[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    std::shared_ptr<RowSet> emptyCopy() const {
        auto e = std::make_shared<RowSet>();
        e->setFields(fields);
        e->childNames = childNames;
        e->childEmpty = childEmpty;
        return e;
    }
    void appendFrom(const RowSet& other, int row) {
        rows.append(other.rows[row]);
        if (!other.childNames.isEmpty())
            children.append(other.children[row]);
    }
};

using Conditions = QList<Filter::Condition>;

/// The name quoted for the application connection's SQL.
QString quoteName(const QString& name);
/// The index of `name` in `names` in any letter case, or -1.
int indexIn(const QStringList& names, const QString& name);
/// The column `name` of `rs`; throws DbError naming `where` when it has none.
int requireColumn(const RowSet& rs, const QString& name, const QString& where);
/// Every row of `sql` with `values` bound.
std::shared_ptr<RowSet> runQuery(const QString& sql, const QVariantList& values);
/// Appends "alias.field op ?" for each condition, binding its value as the database holds it.
void appendConditions(QStringList& where, QVariantList& args, const QString& alias, const Conditions& conds);
/// Reads the rows of one level. When `restricted`, the level's text already selects only some
/// rows, and each relation reads only the children of those rows. `childConds` narrow a
/// relation's child rows by name.
std::shared_ptr<RowSet> build(const QString& sql, const QVariantList& values, const Shape& shape,
                              bool restricted = false, const QHash<QString, Conditions>& childConds = {});

/// Which conditions of a designed command's filter its queries take over, by level.
struct PushPlan {
    Conditions own;
    QHash<QString, Conditions> children;
    QString key; // identifies the rows read: equal keys read equal rows
};

/// The plan for reading the rows of `command` that `filter` (parsed from `text`) can pass. Throws
/// DbError when the filter names a field of no level, or joins levels with "or".
PushPlan planPush(const Command& command, const Filter& filter, const QString& text);

/// A value of a number type (booleans included), which compares and hashes by its value.
bool isNumberType(const QVariant& v);

} // namespace tav::data
