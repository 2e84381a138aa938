#include "platform/data/recordset.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlRecord>

#include <cmath>
#include <exception>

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

namespace {

QString quoteName(const QString& name) {
    return database().driver()->escapeIdentifier(name, QSqlDriver::FieldName);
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
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(q.value(i));
        rs->rows.append(std::move(row));
    }
    return rs;
}

// A text that equal values share: integers and whole doubles alike, NULL matching nothing else.
void appendKey(QString& key, const QVariant& v) {
    if (v.isNull()) {
        key += QStringLiteral("\x01|");
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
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
    case QMetaType::Bool:
        key += QLatin1Char('n') + QString::number(v.toLongLong());
        break;
    default:
        key += QLatin1Char('s') + v.toString();
    }
    key += QLatin1Char('|');
}

int requireColumn(const RowSet& rs, const QString& name, const QString& where) {
    const int c = rs.column(name);
    if (c < 0)
        throw DbError(QStringLiteral("%1 has no column %2").arg(where, name));
    return c;
}

using Conditions = QList<Filter::Condition>;

// Appends "alias.field op ?" for each condition, binding its value as the database holds it.
void appendConditions(QStringList& where, QVariantList& args, const QString& alias, const Conditions& conds);

// Reads the rows of one level. When `restricted`, the level's text already selects only some
// rows, and each relation reads only the children of those rows. `childConds` narrow a
// relation's child rows by name.
std::shared_ptr<RowSet> build(const QString& sql, const QVariantList& values, const Shape& shape,
                              bool restricted = false, const QHash<QString, Conditions>& childConds = {}) {
    if (!shape.groupChild.isEmpty()) {
        auto detail = runQuery(sql, values);
        QList<int> by;
        QStringList names;
        for (const QString& b : shape.groupBy) {
            by.append(requireColumn(*detail, b, shape.groupChild));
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
        const Conditions conds = childConds.value(rel.name.toLower());
        appendConditions(where, childValues, QStringLiteral("c"), conds);
        if (!where.isEmpty())
            childSql = QStringLiteral("SELECT * FROM (%1) c WHERE %2")
                           .arg(rel.sql, where.join(QStringLiteral(" AND ")));
        auto all = build(childSql, childValues, rel.shape, !where.isEmpty());
        const int pc = requireColumn(*parent, rel.parentColumn, rel.name);
        const int cc = requireColumn(*all, rel.childColumn, rel.name);
        auto empty = all->emptyCopy();
        QHash<QString, std::shared_ptr<RowSet>> byKey;
        QString key;
        for (int r = 0; r < all->rows.size(); ++r) {
            const QVariant& v = all->rows[r][cc];
            if (v.isNull())
                continue;
            key.clear();
            appendKey(key, v);
            auto& set = byKey[key];
            if (!set)
                set = all->emptyCopy();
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
    if (shape.relations.empty())
        parent->children.clear();
    return parent;
}

// The one table a single-table select reads: "SELECT ... FROM t [alias] [WHERE|ORDER BY|GROUP BY|
// LIMIT ...]". Empty for joins, lists of tables or anything else.
QString singleTable(const QString& sql) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*select\\s.+?\\bfrom\\s+[`\"\\[]?([A-Za-z_][A-Za-z0-9_]*)[`\"\\]]?"
                       "(?:\\s+(?:as\\s+)?(?!where\\b|order\\b|group\\b|limit\\b)[A-Za-z_][A-Za-z0-9_]*)?"
                       "\\s*(?:(?:where|order|group|limit)\\b.*)?;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression join(QStringLiteral("\\bjoin\\b|\\bfrom\\b.*\\bfrom\\b"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(sql);
    if (!m.hasMatch() || join.match(sql).hasMatch())
        return {};
    return m.captured(1);
}

int indexIn(const QStringList& names, const QString& name) {
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void appendConditions(QStringList& where, QVariantList& args, const QString& alias, const Conditions& conds) {
    static const char* const ops[] = {"=", "<>", "<", ">", "<=", ">="};
    for (const auto& c : conds) {
        where.append(
            QStringLiteral("%1.%2 %3 ?").arg(alias, quoteName(c.field), QLatin1String(ops[int(c.op)])));
        args.append(c.value.typeId() == QMetaType::QDate ? QVariant(c.isoDate) : c.value);
    }
}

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

// Which conditions of a designed command's filter its queries take over, by level.
struct PushPlan {
    Conditions own;
    QHash<QString, Conditions> children;
    QString key; // identifies the rows read: equal keys read equal rows
};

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

} // namespace

Command readOnlyCommand(const QString& name) {
    Command c;
    c.name = name;
    c.lock = LockType::ReadOnly;
    return c;
}

Recordset::Recordset(Command command, QObject* parent) : QObject(parent), command_(std::move(command)) {}

Recordset::~Recordset() = default;

void Recordset::open() {
    if (command_.sql.isEmpty())
        throw DbError(QStringLiteral("the command %1 has no text to open").arg(command_.name));
    open(command_.sql);
}

void Recordset::open(const QString& sql, const QVariantList& values) {
    if (open_)
        close();
    {
        // Prepared only, so a rejected text fails here while no row is read yet.
        QSqlQuery q(database());
        if (!q.prepare(sql))
            throw DbError(q.lastError().text() + QStringLiteral(" in: ") + sql);
    }
    sql_ = sql;
    values_ = values;
    shaped_ = command_.shape.isShaped() && sql == command_.sql;
    rows_.reset();
    visible_.clear();
    pos_ = 0;
    onDeleted_ = adding_ = editing_ = false;
    added_.clear();
    addedCurrent_ = -1;
    target_.reset();
    fetched_ = false;
    open_ = true;
    emit opened();
}

void Recordset::close() {
    if (!open_)
        return;
    std::exception_ptr failed;
    try {
        flushEdit();
    } catch (...) {
        failed = std::current_exception();
    }
    open_ = fetched_ = false;
    filter_ = Filter();
    rows_.reset();
    visible_.clear();
    added_.clear();
    addedCurrent_ = -1;
    pos_ = 0;
    onDeleted_ = false;
    for (Recordset* c : std::as_const(children_))
        c->setRows(nullptr, {});
    emit closed();
    if (failed)
        std::rethrow_exception(failed);
}

bool Recordset::designed() const {
    return open_ && !command_.sql.isEmpty() && sql_ == command_.sql;
}

void Recordset::requireOpen() const {
    if (!open_)
        throw DbError(QStringLiteral("the recordset %1 is closed").arg(command_.name));
}

void Recordset::requireWritable() const {
    requireOpen();
    if (command_.lock == LockType::ReadOnly)
        throw DbError(QStringLiteral("the recordset %1 is read-only: it cannot add, change or delete rows")
                          .arg(command_.name));
}

void Recordset::ensureFetched() {
    requireOpen();
    if (fetched_)
        return;
    if (designed()) {
        // The command's own text reads only the rows the filter can pass, not the whole tables.
        PushPlan plan;
        try {
            plan = planPush(command_, filter_, filter_.text());
        } catch (const DbError&) {
            // A filter set while closed that names no column of these rows: drop it and say so.
            filter_ = Filter();
            throw;
        }
        QString sql = sql_;
        QVariantList values = values_;
        if (!plan.own.isEmpty()) {
            QStringList where;
            appendConditions(where, values, QStringLiteral("q"), plan.own);
            sql = QStringLiteral("SELECT * FROM (%1) q WHERE %2")
                      .arg(sql_, where.join(QStringLiteral(" AND ")));
        }
        rows_ = build(sql, values, shaped_ ? command_.shape : Shape(), !plan.own.isEmpty(), plan.children);
        pushedKey_ = plan.key;
    } else {
        rows_ = shaped_ ? build(sql_, values_, command_.shape) : runQuery(sql_, values_);
        pushedKey_.clear();
    }
    fetched_ = true;
    const int current = added_.isEmpty() ? -1 : addedCurrent_;
    int currentRaw = -1;
    if (!added_.isEmpty()) {
        // Rows added before the read come back from the query; those the query leaves out stay.
        const Target& t = target();
        const int tk = t.key.isEmpty() ? -1 : indexIn(t.columns, t.key);
        const int rk = t.key.isEmpty() ? -1 : rows_->column(t.key);
        for (int a = 0; a < added_.size(); ++a) {
            int raw = -1;
            if (tk >= 0 && rk >= 0) {
                for (int r = int(rows_->rows.size()) - 1; r >= 0; --r)
                    if (rows_->rows[r][rk] == added_[a][tk]) {
                        raw = r;
                        break;
                    }
            }
            if (raw < 0) {
                QVariantList row(rows_->fields.size());
                for (int c = 0; c < t.columns.size(); ++c) {
                    const int f = rows_->column(t.columns[c]);
                    if (f >= 0)
                        row[f] = added_[a][c];
                }
                raw = int(rows_->rows.size());
                rows_->rows.append(row);
            }
            if (a == current)
                currentRaw = raw;
        }
        added_.clear();
        addedCurrent_ = -1;
    }
    try {
        applyFilter();
    } catch (...) {
        // A filter set while closed that names no column of these rows: drop it and say so.
        filter_ = Filter();
        applyFilter();
        throw;
    }
    if (currentRaw >= 0) {
        const int p = int(visible_.indexOf(currentRaw));
        if (p >= 0)
            pos_ = p;
    }
}

void Recordset::applyFilter() {
    const RowSet& rs = *rows_;
    Filter mine = levelFilter_ && filter_;
    childFilters_.clear();
    if (!rs.childNames.isEmpty() && !mine.isEmpty()) {
        // Conditions on a column of the parent level test the parents; those naming a column of a
        // child level narrow that child's rows and keep every parent.
        Filter parentPart;
        parentPart.text_ = mine.text_;
        QList<Filter::Condition> parentConds;
        QHash<QString, QList<Filter::Condition>> childConds;
        for (const auto& group : mine.groups_) {
            for (const auto& c : group) {
                if (rs.column(c.field) >= 0)
                    continue;
                int k = 0;
                while (k < rs.childEmpty.size() && rs.childEmpty[k]->column(c.field) < 0)
                    ++k;
                if (k == rs.childEmpty.size())
                    throw DbError(QStringLiteral("invalid filter \"%1\": %2 has no field %3")
                                      .arg(mine.text_, command_.name, c.field));
                if (mine.groups_.size() > 1)
                    throw DbError(QStringLiteral("invalid filter \"%1\": \"or\" cannot join conditions of "
                                                 "the rows of %2 and of its children")
                                      .arg(mine.text_, command_.name));
                childConds[rs.childNames[k].toLower()].append(c);
            }
        }
        for (const auto& group : mine.groups_) {
            QList<Filter::Condition> g;
            for (const auto& c : group)
                if (rs.column(c.field) >= 0)
                    g.append(c);
            if (!g.isEmpty())
                parentPart.groups_.append(g);
            else if (mine.groups_.size() > 1) {
                parentPart.groups_.clear();
                break;
            }
        }
        for (auto it = childConds.cbegin(); it != childConds.cend(); ++it) {
            Filter f;
            f.groups_ = {it.value()};
            f.text_ = mine.text_;
            childFilters_.insert(it.key(), f);
        }
        mine = parentPart;
    }
    QList<QList<QPair<int, const Filter::Condition*>>> groups;
    for (const auto& group : mine.groups_) {
        QList<QPair<int, const Filter::Condition*>> g;
        for (const auto& c : group) {
            const int col = rs.column(c.field);
            if (col < 0)
                throw DbError(QStringLiteral("invalid filter \"%1\": %2 has no field %3")
                                  .arg(mine.text_, command_.name, c.field));
            g.append({col, &c});
        }
        groups.append(g);
    }
    visible_.clear();
    for (int r = 0; r < rs.rows.size(); ++r) {
        bool pass = groups.isEmpty();
        for (const auto& g : groups) {
            bool all = true;
            for (const auto& [col, cond] : g)
                if (!Filter::test(*cond, rs.rows[r][col])) {
                    all = false;
                    break;
                }
            if (all) {
                pass = true;
                break;
            }
        }
        if (pass)
            visible_.append(r);
    }
    pos_ = 0;
    onDeleted_ = false;
}

void Recordset::setFilter(const QString& text) {
    setFilter(Filter::parse(text));
}

void Recordset::setFilter(const Filter& filter) {
    if (!open_) {
        filter_ = filter;
        return;
    }
    flushEdit();
    if (designed()) {
        // Checks the filter's fields now; the rows are read again only when the filter needs
        // rows this recordset did not read, and then on the next read.
        const PushPlan plan = planPush(command_, filter, filter.text());
        if (!fetched_ || (!pushedKey_.isEmpty() && plan.key != pushedKey_)) {
            filter_ = filter;
            fetched_ = false;
            rows_.reset();
            visible_.clear();
            pos_ = 0;
            onDeleted_ = false;
            emit filtered();
            refreshChildren();
            emit currentChanged(-1);
            return;
        }
    }
    ensureFetched();
    const Filter previous = filter_;
    filter_ = filter;
    try {
        applyFilter();
    } catch (...) {
        filter_ = previous;
        applyFilter();
        throw;
    }
    emit filtered();
    refreshChildren();
    emit currentChanged(position());
}

void Recordset::requery() {
    requireOpen();
    flushEdit();
    if (!fetched_ || childSource_)
        return;
    const int was = pos_;
    fetched_ = false;
    rows_.reset();
    visible_.clear();
    pos_ = 0;
    onDeleted_ = false;
    ensureFetched();
    pos_ = std::clamp(was, -1, int(visible_.size()));
    emit filtered();
    refreshChildren();
    emit currentChanged(position());
}

int Recordset::recordCount() {
    ensureFetched();
    return int(visible_.size());
}

bool Recordset::bof() {
    ensureFetched();
    return pos_ < 0 || visible_.isEmpty();
}

bool Recordset::eof() {
    ensureFetched();
    return pos_ >= visible_.size();
}

void Recordset::moveTo(int pos) {
    pos_ = std::clamp(pos, -1, int(visible_.size()));
    onDeleted_ = false;
    refreshChildren();
    emit currentChanged(position());
}

void Recordset::moveFirst() {
    flushEdit();
    ensureFetched();
    moveTo(0);
}

void Recordset::moveLast() {
    flushEdit();
    ensureFetched();
    moveTo(visible_.isEmpty() ? 0 : int(visible_.size()) - 1);
}

void Recordset::moveNext() {
    flushEdit();
    ensureFetched();
    if (onDeleted_) {
        moveTo(pos_);
        return;
    }
    if (pos_ >= visible_.size())
        throw DbError(QStringLiteral("the recordset %1 is past its last row").arg(command_.name));
    moveTo(pos_ + 1);
}

void Recordset::movePrevious() {
    flushEdit();
    ensureFetched();
    if (pos_ < 0 || (visible_.isEmpty()))
        throw DbError(QStringLiteral("the recordset %1 is before its first row").arg(command_.name));
    moveTo(pos_ - 1);
}

int Recordset::position() {
    if (!open_)
        return -1;
    ensureFetched();
    if (onDeleted_ || pos_ < 0 || pos_ >= visible_.size())
        return -1;
    return pos_;
}

void Recordset::setPosition(int row) {
    flushEdit();
    ensureFetched();
    moveTo(row);
}

QStringList Recordset::fieldNames() {
    ensureFetched();
    return rows_->fields;
}

int Recordset::fieldCount() {
    ensureFetched();
    return int(rows_->fields.size());
}

bool Recordset::hasField(const QString& name) {
    ensureFetched();
    return rows_->column(name) >= 0;
}

int Recordset::currentIndex() const {
    return visible_[pos_];
}

QVariantList& Recordset::currentRow() {
    return rows_->rows[currentIndex()];
}

void Recordset::requireRow() {
    ensureFetched();
    if (onDeleted_)
        throw DbError(QStringLiteral("the current row of %1 was deleted").arg(command_.name));
    if (pos_ < 0 || pos_ >= visible_.size())
        throw DbError(QStringLiteral("the recordset %1 is not on a row (BOF or EOF)").arg(command_.name));
}

QVariant Recordset::field(const QString& name) {
    requireOpen();
    if (adding_ || editing_) {
        const int i = indexIn(editFields_, name);
        if (i < 0)
            throw DbError(QStringLiteral("the recordset %1 has no field %2").arg(command_.name, name));
        return edit_[i];
    }
    if (!fetched_ && addedCurrent_ >= 0) {
        const int i = indexIn(target().columns, name);
        if (i < 0)
            throw DbError(QStringLiteral("the recordset %1 has no field %2").arg(command_.name, name));
        return added_[addedCurrent_][i];
    }
    requireRow();
    const int c = rows_->column(name);
    if (c < 0)
        throw DbError(QStringLiteral("the recordset %1 has no field %2").arg(command_.name, name));
    return currentRow()[c];
}

QVariant Recordset::value(int row, int column) {
    ensureFetched();
    if (row < 0 || row >= visible_.size() || column < 0 || column >= rows_->fields.size())
        return {};
    return rows_->rows[visible_[row]][column];
}

QVariant Recordset::value(int row, const QString& name) {
    ensureFetched();
    return value(row, rows_->column(name));
}

const Recordset::Target& Recordset::target() {
    if (target_)
        return *target_;
    if (shaped_)
        throw DbError(QStringLiteral("the rows of %1 are shaped: they cannot be written").arg(command_.name));
    Target t;
    const bool designed = sql_ == command_.sql && !command_.table.isEmpty();
    t.table = designed ? command_.table : singleTable(sql_);
    if (t.table.isEmpty())
        throw DbError(QStringLiteral("the query of %1 reads more than one table: its rows cannot be written")
                          .arg(command_.name));
    const QSqlDatabase db = database();
    const QSqlRecord rec = db.record(t.table);
    if (rec.isEmpty())
        throw DbError(QStringLiteral("no table %1 to write the rows of %2").arg(t.table, command_.name));
    for (int i = 0; i < rec.count(); ++i)
        t.columns.append(rec.fieldName(i));
    if (designed && !command_.key.isEmpty()) {
        t.key = command_.key;
    } else {
        const QSqlIndex pk = db.primaryIndex(t.table);
        if (pk.count() == 1)
            t.key = pk.fieldName(0);
    }
    target_ = t;
    return *target_;
}

void Recordset::setField(const QString& name, const QVariant& value) {
    requireWritable();
    if (!adding_ && !editing_) {
        if (!fetched_ && addedCurrent_ >= 0) {
            editFields_ = target().columns;
            edit_ = added_[addedCurrent_];
        } else {
            requireRow();
            editFields_ = rows_->fields;
            edit_ = currentRow();
        }
        changed_ = QList<bool>(edit_.size(), false);
        editing_ = true;
    }
    const int i = indexIn(editFields_, name);
    if (i < 0)
        throw DbError(QStringLiteral("the recordset %1 has no field %2").arg(command_.name, name));
    if (indexIn(target().columns, name) < 0)
        throw DbError(QStringLiteral("the field %1 of %2 is not a column of %3")
                          .arg(name, command_.name, target().table));
    edit_[i] = value;
    changed_[i] = true;
}

void Recordset::addNew() {
    requireWritable();
    flushEdit();
    const Target& t = target();
    // Only a keyed "SELECT * FROM t" can add before its rows are read: its rows will show the
    // new row by key. Any other query reads its rows first.
    static const QRegularExpression star(QStringLiteral("^\\s*select\\s*\\*\\s*from\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (!fetched_ && (t.key.isEmpty() || !star.match(sql_).hasMatch()))
        ensureFetched();
    editFields_ = fetched_ ? rows_->fields : t.columns;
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
        QVariant key = k >= 0 && changed_[k] ? edit_[k] : q.lastInsertId();
        row = reread(t, key, editFields_, row);
    }
    adding_ = false;
    edit_.clear();
    changed_.clear();
    if (!fetched_) {
        added_.append(row);
        addedCurrent_ = int(added_.size()) - 1;
        return;
    }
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
    if (sets.isEmpty()) {
        cancelUpdate();
        return;
    }
    if (!t.key.isEmpty()) {
        const int k = indexIn(editFields_, t.key);
        if (k < 0)
            throw DbError(QStringLiteral("the rows of %1 lack the key %2 of %3: they cannot be written")
                              .arg(command_.name, t.key, t.table));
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
        if (q.numRowsAffected() != 1)
            throw DbError(QStringLiteral("the row of %1 was changed or deleted by someone else: not saved")
                              .arg(t.table));
        tx.commit();
    }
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
    cancelUpdate();
    requireRow();
    const Target& t = target();
    const QVariantList row = currentRow();
    QStringList where;
    QVariantList args;
    if (!t.key.isEmpty()) {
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
    const int raw = currentIndex();
    rows_->rows.removeAt(raw);
    if (!rows_->children.isEmpty())
        rows_->children.removeAt(raw);
    visible_.removeAt(pos_);
    for (int& v : visible_)
        if (v > raw)
            --v;
    onDeleted_ = true;
    emit rowDeleted(pos_);
    emit currentChanged(-1);
}

QStringList Recordset::childNames() const {
    if (rows_)
        return rows_->childNames;
    QStringList names;
    for (const Relation& rel : command_.shape.relations)
        names.append(rel.name);
    if (!command_.shape.groupChild.isEmpty())
        names.append(command_.shape.groupChild);
    return names;
}

Recordset* Recordset::child(const QString& name) {
    requireRow();
    const int k = rows_->childIndex(name);
    if (k < 0)
        throw DbError(QStringLiteral("the recordset %1 has no child %2").arg(command_.name, name));
    Recordset*& c = children_[name.toLower()];
    if (!c) {
        Command cmd;
        cmd.name = rows_->childNames[k];
        cmd.lock = LockType::ReadOnly;
        c = new Recordset(cmd, this);
    }
    auto set = rows_->children[currentIndex()].value(k);
    if (!set)
        set = rows_->childEmpty[k];
    if (c->childSource_ != set || c->childOfRow_ != currentIndex() || !c->open_) {
        c->childOfRow_ = currentIndex();
        c->setRows(set, childFilters_.value(name.toLower()));
    }
    return c;
}

void Recordset::setRows(std::shared_ptr<RowSet> rows, const Filter& levelFilter) {
    childSource_ = rows;
    if (!rows) {
        const bool was = open_;
        open_ = fetched_ = false;
        rows_.reset();
        visible_.clear();
        pos_ = 0;
        if (was)
            emit closed();
        return;
    }
    rows_ = rows;
    open_ = fetched_ = true;
    levelFilter_ = levelFilter;
    applyFilter();
    emit opened();
    refreshChildren();
}

void Recordset::refreshChildren() {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        Recordset* c = it.value();
        const int k = rows_ ? rows_->childIndex(it.key()) : -1;
        if (k < 0 || pos_ < 0 || pos_ >= visible_.size() || onDeleted_) {
            c->setRows(nullptr, {});
            continue;
        }
        auto set = rows_->children[currentIndex()].value(k);
        if (!set)
            set = rows_->childEmpty[k];
        c->childOfRow_ = currentIndex();
        c->setRows(set, childFilters_.value(it.key()));
    }
}

} // namespace tav::data
