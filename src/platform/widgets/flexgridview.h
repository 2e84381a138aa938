#pragma once

// The table view inside a FlexGrid, which turns mouse and key events into the grid's own; only the
// grid's own files include this.

#include "platform/widgets/flexgrid.h"
#include "platform/widgets/gridview.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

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

class FlexGridView : public GridView {
public:
    explicit FlexGridView(FlexGrid* owner) : GridView(owner), owner_(owner) {}

    /// Lays the rows out now, so that the scroll bar spans them.
    void layOut() {
        executeDelayedItemsLayout();
        updateGeometries();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != horizontalHeader()->viewport())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::LeftButton || !owner_->isEnabled())
                return true;
            const int section = horizontalHeader()->logicalIndexAt(me->position().toPoint());
            headerPressed(section >= 0);
            if (section >= 0)
                owner_->userSetCell(-1, section, false);
            return true;
        }
        case QEvent::MouseButtonRelease:
            released();
            return true;
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (horizontalHeader()->logicalIndexAt(me->position().toPoint()) >= 0)
                doubleClickTaken();
            return true;
        }
        case QEvent::MouseMove:
            return true;
        default:
            return false;
        }
    }

protected:
    void cellPressed(const QModelIndex& index, bool extend) override {
        owner_->userSetCell(index.row() + owner_->fixedRows(), index.column(), extend);
    }
    void cellDragged(const QModelIndex& index) override {
        owner_->userSetCell(index.row() + owner_->fixedRows(), index.column(), true);
    }
    void emitClick() override { emit owner_->click(); }
    void emitDblClick() override { emit owner_->dblClick(); }
    void pressEnded() override { owner_->showWaiting(); }
    void verticalScrollbarValueChanged(int value) override {
        if (!owner_->scrolledTo(value))
            GridView::verticalScrollbarValueChanged(value);
    }
    // The wheel turned up on a view already at its top moves no scroll bar: the rows held grow up all
    // the same.
    void wheelEvent(QWheelEvent* event) override {
        const QScrollBar* bar = verticalScrollBar();
        const bool top = bar->value() == bar->minimum();
        GridView::wheelEvent(event);
        if (top && event->angleDelta().y() > 0 && bar->value() == bar->minimum())
            owner_->scrolledTo(bar->minimum());
    }
    void takeKey(QKeyEvent* event) override { owner_->userKey(event); }
    void measureRoom(QList<int>& widths, QList<int>& lacks) const override {
        owner_->measureRoom(widths, lacks);
    }
    // A grid shown whole is as wide as its texts already.
    bool takesRoom() const override { return !owner_->whole_ && isVisible(); }
    void measured(const QList<int>& widths, const QList<int>& lacks) override {
        owner_->noteWanted(widths, lacks);
    }
    void roomChanged() override { owner_->sizeSections(); }

private:
    FlexGrid* owner_;
};

} // namespace tav::widgets
