/*
 * Fills child recordsets from the rows a shaped parent read. child() creates, on first use, a
 * read-only child parented to this recordset and keyed by its lower-case name. It fills the child
 * from the current row's child rows, or from an empty set, with that child's part of the filter.
 * setRows() opens or closes a recordset directly over shared rows without running a query.
 * refreshChildren() refills every existing child after the parent moves and closes those whose
 * parent is off a row.
 */
#include "platform/data/rowset.h"

namespace tav::data {

QStringList Recordset::childNames() const {
    // Once rows are read, their names rule; before that, they come from the shape, relations first
    // and then the group child.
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
    // A parent row with no rows under this child uses the empty set, so the child opens with no
    // rows instead of closing.
    auto set = rows_->children[currentIndex()].value(k);
    if (!set)
        set = rows_->childEmpty[k];
    // Refills only when the source rows, the parent row or the open state changed, so repeated
    // calls keep the child's own position.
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
    // Refreshes this recordset's own children, so refilling carries down every level.
    refreshChildren();
}

void Recordset::refreshChildren() {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        Recordset* c = it.value();
        const int k = rows_ ? rows_->childIndex(it.key()) : -1;
        // At BOF, at EOF, on a deleted row's gap or for a child name these rows lack, the child
        // closes.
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
