#pragma once

// The table view inside a FlexGrid, which turns mouse and key events into the grid's own; only the
// grid's own files include this.

#include "platform/widgets/flexgrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTableView>

#include <utility>

namespace tav::widgets {

// Frames the current cell, since the grid shows its current cell even without the focus.
class CurrentCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        opt.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, opt, index);
        auto* view = qobject_cast<const QAbstractItemView*>(opt.widget);
        if (view && view->isEnabled() && view->currentIndex() == index) {
            painter->save();
            painter->setPen(QPen(opt.palette.color(QPalette::Highlight), 2));
            painter->drawRect(opt.rect.adjusted(1, 1, -1, -1));
            painter->restore();
        }
    }
};

class FlexGridView : public QTableView {
public:
    explicit FlexGridView(FlexGrid* owner) : QTableView(owner), owner_(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != horizontalHeader()->viewport())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::LeftButton || !owner_->isEnabled())
                return true;
            const int section = horizontalHeader()->logicalIndexAt(me->position().toPoint());
            pressed_ = section >= 0;
            skipRelease_ = false;
            setFocus(Qt::MouseFocusReason);
            if (pressed_)
                owner_->userSetCell(-1, section, false);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (std::exchange(pressed_, false) && !std::exchange(skipRelease_, false))
                emit owner_->click();
            return true;
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (horizontalHeader()->logicalIndexAt(me->position().toPoint()) >= 0) {
                pressed_ = true;
                skipRelease_ = true;
                emit owner_->dblClick();
            }
            return true;
        }
        case QEvent::MouseMove:
            return true;
        default:
            return false;
        }
    }

    // A cell the user clicks is in sight already: the view keeps still rather than scroll it whole
    // into view, which would push the columns at its left (a list's codes) out of sight.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override {
        if (!clicking_)
            QTableView::scrollTo(index, hint);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const QScopedValueRollback<bool> still(clicking_, true);
        setFocus(Qt::MouseFocusReason);
        skipRelease_ = false;
        if (event->button() != Qt::LeftButton)
            return;
        const QModelIndex index = indexAt(event->position().toPoint());
        pressed_ = index.isValid();
        if (pressed_)
            owner_->userSetCell(index.row() + owner_->fixedRows(), index.column(),
                                event->modifiers() & Qt::ShiftModifier);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!pressed_ || !(event->buttons() & Qt::LeftButton))
            return;
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid())
            owner_->userSetCell(index.row() + owner_->fixedRows(), index.column(), true);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        if (std::exchange(pressed_, false) && !std::exchange(skipRelease_, false))
            emit owner_->click();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        const QScopedValueRollback<bool> still(clicking_, true);
        const QModelIndex index = indexAt(event->position().toPoint());
        if (event->button() != Qt::LeftButton || !index.isValid())
            return;
        owner_->userSetCell(index.row() + owner_->fixedRows(), index.column(), false);
        pressed_ = true;
        skipRelease_ = true;
        emit owner_->dblClick();
    }
    void keyPressEvent(QKeyEvent* event) override { owner_->userKey(event); }

private:
    FlexGrid* owner_;
    bool pressed_ = false;
    bool skipRelease_ = false; // the release that ends a double click is no click
    bool clicking_ = false;    // a press or a double click is being taken
};

} // namespace tav::widgets
