/*
 * Narrows the rows a recordset has read to those its filter passes, and sets a new filter. A
 * filter is a list of groups; a row passes when every condition of any one group holds.
 * applyFilter first splits a shaped level's filter: conditions on the parent's columns stay, and
 * each child level's conditions go to childFilters_ under the child's lowercased name. It then
 * tests every read row and lists the raw indexes of those that pass in visible_. setFilter applies
 * the filter to the rows already read, or drops those rows so that the next read fetches them
 * again.
 */
#include "platform/data/rowset.h"

namespace tav::data {

void Recordset::applyFilter() {
    const RowSet& rs = *rows_;
    Filter mine = levelFilter_ && filter_;
    // Cleared on every call, so child conditions from an earlier filter never outlive it.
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
                // A name that is a column of the parent level is always a parent condition, even
                // when a child has a column of the same name.
                if (rs.column(c.field) >= 0)
                    continue;
                // The first child level in childNames order that has the column takes the
                // condition.
                int k = 0;
                while (k < rs.childEmpty.size() && rs.childEmpty[k]->column(c.field) < 0)
                    ++k;
                if (k == rs.childEmpty.size())
                    throw DbError(QStringLiteral("invalid filter \"%1\": %2 has no field %3")
                                      .arg(mine.text_, command_.name, c.field));
                // With more than one group, a child condition would make "parent matches or child
                // matches". Narrowing children while keeping every parent cannot express that.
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
    // Each condition's column is looked up once, before the row loop. The pointers refer into
    // mine, which lives until the method returns.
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
        // With no groups, every row passes.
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
    // The position goes back to the first visible row.
    pos_ = 0;
    onDeleted_ = false;
}

void Recordset::setFilter(const QString& text) {
    setFilter(Filter::parse(text));
}

// While the recordset is closed, the filter is only stored.
void Recordset::setFilter(const Filter& filter) {
    if (!open_) {
        filter_ = filter;
        return;
    }
    // Any pending add or edit is written before the rows change under it.
    flushEdit();
    if (designed()) {
        // Checks the filter's fields now; the rows are read again only when the filter needs
        // rows this recordset did not read, and then on the next read.
        const PushPlan plan = planPush(command_, filter, filter.text());
        // The rows are dropped when none were read yet, or when they were read under a pushed key
        // that differs from the new plan's key. Otherwise the rows already read are filtered in
        // place.
        if (!fetched_ || (!pushedKey_.isEmpty() && plan.key != pushedKey_)) {
            filter_ = filter;
            fetched_ = false;
            rows_.reset();
            visible_.clear();
            pos_ = 0;
            onDeleted_ = false;
            emit filtered();
            refreshChildren();
            // There are no rows until the next read, so no position is current.
            emit currentChanged(-1);
            return;
        }
    }
    ensureFetched();
    const Filter previous = filter_;
    filter_ = filter;
    // If the new filter names a missing field, the previous filter is restored and applied again,
    // so visible_ still matches filter_. The error is then rethrown.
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

} // namespace tav::data
