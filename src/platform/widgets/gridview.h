#pragma once

// The table view under every grid (FlexGrid, DataGrid): how a press, a release and a double click on
// a cell become the grid's own moves and signals; only the grids' own files include this.

#include <QList>
#include <QPersistentModelIndex>
#include <QTableView>

class QKeyEvent;
class QMouseEvent;
class QResizeEvent;

namespace tav::widgets {

/// A press on a cell makes it current and its release clicks; a double click makes its cell current
/// and double-clicks, and the release that ends it clicks no more. A cell the user clicks is in sight
/// already: while a press or a double click is taken the view keeps still rather than scroll the cell
/// whole into view, which would push the columns at its left (a list's codes) out of sight. Keys go
/// to the grid. Each grid says what a cell press, a drag, a click and a double click do to it.
class GridView : public QTableView {
public:
    explicit GridView(QWidget* owner) : QTableView(owner) {}

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    /// The pixels each column gets beyond its width out of the room the viewport leaves: `widths` are
    /// the columns' widths (0 for a hidden one), `lacks` what each lacks to show its texts whole. Every
    /// lack is met while the room holds them all; else the room is shared out by what each lacks.
    QList<int> spareRoom(const QList<int>& widths, const QList<int>& lacks) const;

protected:
    /// The user pressed the cell at `index`; `extend` when Shift was held.
    virtual void cellPressed(const QModelIndex& index, bool extend) = 0;
    /// The mouse, its button held since a press on a cell, is over the cell at `index`.
    virtual void cellDragged(const QModelIndex& index) { Q_UNUSED(index) }
    virtual void emitClick() = 0;
    virtual void emitDblClick() = 0;
    virtual void takeKey(QKeyEvent* event) = 0;
    /// The viewport changed its size: the room for the columns changed.
    virtual void viewportResized() {}

    /// For a grid whose header takes clicks as cells do, after the grid has handled them: a press on
    /// the header (`onSection` when it hit a section), a release, a double click on a section.
    void headerPressed(bool onSection);
    void released();
    void doubleClickTaken();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool pressed_ = false;
    QPersistentModelIndex under_; // the cell the press or the drag last took
    bool skipRelease_ = false;    // the release that ends a double click is no click
    bool clicking_ = false;       // a press or a double click is being taken
};

} // namespace tav::widgets
