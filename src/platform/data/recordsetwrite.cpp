/*
 * Writes a recordset's changes back to the one table its query reads. target() finds and caches
 * that table, its columns, its primary key and the key column that identifies a row. setField and
 * addNew open an edit in edit_, with changed_ marking the assigned fields. update() turns the edit
 * into an INSERT or an UPDATE, and drops it when the write throws. A row added before the rows are
 * read is kept in added_, not in the row list. UPDATE and DELETE commit only when exactly one row
 * was affected.
 */
#include "platform/data/rowset.h"

#include <QRegularExpression>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tav::data {

namespace {

// The one table a single-table select reads: "SELECT ... FROM t [alias] [WHERE|ORDER BY|GROUP BY|
// LIMIT ...]". Empty for joins, lists of tables or anything else.
QString singleTable(const QString& sql) {
    // The table name may be quoted with backquotes, double quotes or brackets. An alias may
    // follow, but not one of the clause words, and after that only a WHERE, ORDER, GROUP or LIMIT
    // tail. For example, "select * from orders o where x = 1" yields "orders".
    static const QRegularExpression re(
        QStringLiteral("^\\s*select\\s.+?\\bfrom\\s+[`\"\\[]?([A-Za-z_][A-Za-z0-9_]*)[`\"\\]]?"
                       "(?:\\s+(?:as\\s+)?(?!where\\b|order\\b|group\\b|limit\\b)[A-Za-z_][A-Za-z0-9_]*)?"
                       "\\s*(?:(?:where|order|group|limit)\\b.*)?;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // A second "from" refuses subqueries. For example, "select a from t where b in (select c from
    // u)" matches the pattern above, but yields no table.
    static const QRegularExpression join(QStringLiteral("\\bjoin\\b|\\bfrom\\b.*\\bfrom\\b"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(sql);
    if (!m.hasMatch() || join.match(sql).hasMatch())
        return {};
    return m.captured(1);
}

} // namespace

const Recordset::Target& Recordset::target() {
    // After the first successful call, the target is cached in target_.
    if (target_)
        return *target_;
    if (shaped_)
        throw DbError(QStringLiteral("the rows of %1 are shaped: they cannot be written").arg(command_.name));
    Target t;
    // The command's own table is used only while the query text is still the command's own. Any
    // other text is parsed for its table.
    const bool designed = sql_ == command_.sql && !command_.table.isEmpty();
    t.table = designed ? command_.table : singleTable(sql_);
    if (t.table.isEmpty())
        throw DbError(QStringLiteral("the query of %1 reads more than one table: its rows cannot be written")
                          .arg(command_.name));
    const QSqlDatabase db = database();
    const QSqlRecord rec = db.record(t.table);
    // The record is empty when the table does not exist.
    if (rec.isEmpty())
        throw DbError(QStringLiteral("no table %1 to write the rows of %2").arg(t.table, command_.name));
    for (int i = 0; i < rec.count(); ++i)
        t.columns.append(rec.fieldName(i));
    const QSqlIndex pk = db.primaryIndex(t.table);
    for (int i = 0; i < pk.count(); ++i)
        t.primary.append(pk.fieldName(i));
    // The key is the command's key when given, else a single-column primary key. A composite
    // primary key, or none, leaves the key empty, and rows are then found by their values.
    if (designed && !command_.key.isEmpty())
        t.key = command_.key;
    else if (pk.count() == 1)
        t.key = pk.fieldName(0);
    target_ = t;
    return *target_;
}

void Recordset::setField(const QString& name, const QVariant& value) {
    requireWritable();
    if (!adding_ && !editing_) {
        // Before the rows are read, the current added row is edited, laid out as the table's
        // columns, as addNew laid it out.
        if (!fetched_ && addedCurrent_ >= 0) {
            editFields_ = target().columns;
            edit_ = added_[addedCurrent_];
        } else {
            requireRow();
            editFields_ = rows_->fields;
            edit_ = currentRow();
        }
        // The first assignment opens the edit. Later calls change the same edit, and only fields
        // marked here are written.
        changed_ = QList<bool>(edit_.size(), false);
        editing_ = true;
    }
    const int i = indexIn(editFields_, name);
    if (i < 0)
        throw DbError(QStringLiteral("the recordset %1 has no field %2").arg(command_.name, name));
    // A field of the query that is no column of the table, such as a computed one, cannot be
    // assigned.
    if (indexIn(target().columns, name) < 0)
        throw DbError(QStringLiteral("the field %1 of %2 is not a column of %3")
                          .arg(name, command_.name, target().table));
    edit_[i] = value;
    changed_[i] = true;
}

void Recordset::addNew() {
    requireWritable();
    // A pending edit is written before the new row starts.
    flushEdit();
    const Target& t = target();
    // Only a keyed "SELECT * FROM t" can add before its rows are read: its rows will show the
    // new row by key. Any other query reads its rows first.
    static const QRegularExpression star(QStringLiteral("^\\s*select\\s*\\*\\s*from\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (!fetched_ && (t.key.isEmpty() || !star.match(sql_).hasMatch()))
        ensureFetched();
    // The new row takes the layout of the read rows, or the table's columns when no rows were read
    // yet.
    editFields_ = fetched_ ? rows_->fields : t.columns;
    // Every value starts null and unassigned, so an INSERT leaves unassigned columns to their
    // defaults.
    edit_ = QVariantList(editFields_.size());
    changed_ = QList<bool>(edit_.size(), false);
    adding_ = true;
}

void Recordset::cancelUpdate() {
    adding_ = editing_ = false;
    edit_.clear();
    changed_.clear();
}

void Recordset::flushEdit() {
    if (adding_ || editing_)
        update();
}

void Recordset::update() {
    requireOpen();
    try {
        if (adding_)
            insertEdit();
        else if (editing_)
            updateEdit();
    } catch (...) {
        // The failed write is dropped, so the recordset stays usable after the action fails.
        cancelUpdate();
        throw;
    }
}

// Reads the written row back by key, so defaults and generated values reach the recordset. Only
// fields named in layout are copied, matched in any letter case. When no row is found, row comes
// back unchanged.
QVariantList Recordset::reread(const Target& t, const QVariant& key, const QStringList& layout,
                               QVariantList row) const {
    QSqlQuery q = exec(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(quoteName(t.table), quoteName(t.key)), {key});
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            const int f = indexIn(layout, rec.fieldName(i));
            if (f >= 0)
                row[f] = q.value(i);
        }
    }
    return row;
}

void Recordset::insertEdit() {
    const Target& t = target();
    QStringList cols, marks;
    QVariantList args;
    for (int i = 0; i < edit_.size(); ++i) {
        if (!changed_[i])
            continue;
        // The column is written as the table spells it, not as the query does.
        cols.append(quoteName(t.columns[indexIn(t.columns, editFields_[i])]));
        marks.append(QStringLiteral("?"));
        args.append(edit_[i]);
    }
    const QString sql =
        cols.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(t.table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoteName(t.table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    QSqlQuery q = exec(sql, args);
    QVariantList row = edit_;
    if (!t.key.isEmpty()) {
        const int k = indexIn(editFields_, t.key);
        // An assigned key is used as given. Otherwise the driver's last insert id is used, which
        // fits a generated key.
        QVariant key = k >= 0 && changed_[k] ? edit_[k] : q.lastInsertId();
        row = reread(t, key, editFields_, row);
    }
    adding_ = false;
    edit_.clear();
    changed_.clear();
    // Before the rows are read, the row waits in added_ and becomes the current added row.
    if (!fetched_) {
        added_.append(row);
        addedCurrent_ = int(added_.size()) - 1;
        return;
    }
    // The new row is shown at the end whether or not the filter would pass it, and it becomes
    // current.
    rows_->rows.append(row);
    if (!rows_->childNames.isEmpty())
        rows_->children.append(QList<std::shared_ptr<RowSet>>());
    visible_.append(int(rows_->rows.size()) - 1);
    pos_ = int(visible_.size()) - 1;
    onDeleted_ = false;
    emit rowAdded(pos_);
    emit currentChanged(pos_);
}

void Recordset::updateEdit() {
    const Target& t = target();
    // The row as it was read, or as it was added, gives the values that the optimistic check
    // compares with.
    QVariantList original = !fetched_ ? added_[addedCurrent_] : currentRow();
    QStringList sets, where;
    QVariantList args, whereArgs;
    for (int i = 0; i < edit_.size(); ++i) {
        if (!changed_[i])
            continue;
        const QString col = quoteName(t.columns[indexIn(t.columns, editFields_[i])]);
        sets.append(col + QStringLiteral(" = ?"));
        args.append(edit_[i]);
        // Optimistic check: the assigned columns still hold what this row read.
        if (original[i].isNull() && t.key.isEmpty())
            continue;
        if (original[i].isNull()) {
            where.append(col + QStringLiteral(" IS NULL"));
        } else {
            where.append(col + QStringLiteral(" = ?"));
            whereArgs.append(original[i]);
        }
    }
    // Nothing assigned: the edit is dropped and no statement runs.
    if (sets.isEmpty()) {
        cancelUpdate();
        return;
    }
    if (!t.key.isEmpty()) {
        const int k = indexIn(editFields_, t.key);
        if (k < 0)
            throw DbError(QStringLiteral("the rows of %1 lack the key %2 of %3: they cannot be written")
                              .arg(command_.name, t.key, t.table));
        // A current row with a null key cannot be found by key.
        if (original[k].isNull())
            throw DbError(QStringLiteral("the current row of %1 has no key").arg(command_.name));
        where.append(quoteName(t.key) + QStringLiteral(" = ?"));
        whereArgs.append(original[k]);
    } else {
        // No key: the row is the one whose known values all match (an unread default counts as
        // unknown); anything but exactly one such row is refused below.
        for (int i = 0; i < editFields_.size(); ++i) {
            if (changed_[i] || indexIn(t.columns, editFields_[i]) < 0 || original[i].isNull())
                continue;
            where.append(quoteName(editFields_[i]) + QStringLiteral(" = ?"));
            whereArgs.append(original[i]);
        }
    }
    {
        Transaction tx;
        QSqlQuery q = exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                               .arg(quoteName(t.table), sets.join(QStringLiteral(", ")),
                                    where.join(QStringLiteral(" AND "))),
                           args + whereArgs);
        // Zero rows means the row changed or is gone. More than one can happen only without a key,
        // for example two identical rows. Either way the transaction is not committed.
        if (q.numRowsAffected() != 1)
            throw DbError(QStringLiteral("the row of %1 was changed or deleted by someone else: not saved")
                              .arg(t.table));
        tx.commit();
    }
    // The stored row becomes the edited values; it is not read back from the database.
    QVariantList row = edit_;
    editing_ = false;
    edit_.clear();
    changed_.clear();
    if (!fetched_) {
        added_[addedCurrent_] = row;
        return;
    }
    currentRow() = row;
    emit rowUpdated(pos_);
}

void Recordset::deleteCurrent() {
    requireWritable();
    // A pending edit is dropped, not written.
    cancelUpdate();
    requireRow();
    const Target& t = target();
    const QVariantList row = currentRow();
    QStringList where;
    QVariantList args;
    if (!t.key.isEmpty()) {
        // The key is looked up among the read columns, which may not include it.
        const int k = rows_->column(t.key);
        if (k < 0 || row[k].isNull())
            throw DbError(QStringLiteral("the rows of %1 lack the key %2 of %3: they cannot be deleted")
                              .arg(command_.name, t.key, t.table));
        where.append(quoteName(t.key) + QStringLiteral(" = ?"));
        args.append(row[k]);
    } else {
        for (int i = 0; i < rows_->fields.size(); ++i) {
            if (indexIn(t.columns, rows_->fields[i]) < 0 || row[i].isNull())
                continue;
            where.append(quoteName(rows_->fields[i]) + QStringLiteral(" = ?"));
            args.append(row[i]);
        }
        // A keyless row with no usable value matches every row. The one-row check below then
        // refuses the delete unless the table holds exactly one row.
        if (where.isEmpty())
            where.append(QStringLiteral("1 = 1"));
    }
    {
        Transaction tx;
        QSqlQuery q = exec(QStringLiteral("DELETE FROM %1 WHERE %2")
                               .arg(quoteName(t.table), where.join(QStringLiteral(" AND "))),
                           args);
        if (q.numRowsAffected() != 1)
            throw DbError(QStringLiteral("the row of %1 was changed or deleted by someone else: not deleted")
                              .arg(t.table));
        tx.commit();
    }
    // The raw row index is needed to remove the row and its children. Later entries of visible_
    // shift down by one to keep pointing at the same rows.
    const int raw = currentIndex();
    rows_->rows.removeAt(raw);
    if (!rows_->children.isEmpty())
        rows_->children.removeAt(raw);
    visible_.removeAt(pos_);
    for (int& v : visible_)
        if (v > raw)
            --v;
    // pos_ is not moved, so it now indexes the visible row after the deleted one, if there is one.
    onDeleted_ = true;
    emit rowDeleted(pos_);
    emit currentChanged(-1);
}

} // namespace tav::data
