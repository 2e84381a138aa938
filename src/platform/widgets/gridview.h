#pragma once

// The table view under every grid (FlexGrid, DataGrid): how a press, a release and a double click on
// a cell become the grid's own moves and signals, and how the columns take the room the grid leaves;
// only the grids' own files include this.

#include <QList>
#include <QPersistentModelIndex>
#include <QTableView>

#include <utility>

class QKeyEvent;
class QMouseEvent;
class QResizeEvent;

namespace tav::widgets {

/// Room beside a cell's text, in pixels: the margins on either side that header and cells draw in.
inline constexpr int kCellPadding = 12;
/// Rows measured for the room a column takes, as many as a look at a long list shows.
inline constexpr int kMeasuredRows = 1000;

/// A press on a cell makes it current and its release clicks; a double click makes its cell current
/// and double-clicks, and the release that ends it clicks no more. A cell the user clicks is in sight
/// already: while a press or a double click is taken the view keeps still rather than scroll the cell
/// whole into view, which would push the columns at its left (a list's codes) out of sight. Keys go
/// to the grid. Each grid says what a cell press, a drag, a click and a double click do to it.
///
/// A column whose texts are cut takes the room the viewport leaves beside the columns, so that a grid
/// with room elides no text: the grid measures its columns (measureRoom) and sizes them with room(),
/// again after each change that can cut or free a text (scheduleFit) and each change of size.
class GridView : public QTableView {
public:
    explicit GridView(QWidget* owner) : QTableView(owner) {}

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    /// Shares the room out again once control is back in the event loop, once for any number of
    /// calls before; a failure reading the rows measured is reported as a handler's would be.
    void scheduleFit();
    /// The pixels column `col` shows beyond its width, from the room the viewport leaves.
    int room(int col) const { return room_.value(col, 0); }

    /// Whether a press on a cell is held: its release is still to come.
    bool pressing() const { return pressed_; }
    /// Whether a Still is held.
    bool still() const { return still_; }
    /// Whether the view is scrolling to a cell the grid made current (scrollTo()), not as the user
    /// scrolls it.
    bool steering() const { return steering_; }

    /// Held while the grid sets its rows and current cell anew: the view keeps still rather than
    /// scroll to the current cell, and the grid says what it shows.
    class Still {
    public:
        explicit Still(GridView& view) : view_(view), was_(std::exchange(view.still_, true)) {}
        ~Still() { view_.still_ = was_; }
        Still(const Still&) = delete;
        Still& operator=(const Still&) = delete;

    private:
        GridView& view_;
        bool was_;
    };

protected:
    /// Each column's width without room, in pixels (0 for a hidden one), and what its texts lack to
    /// show whole beyond it (at most kMeasuredRows rows measured).
    virtual void measureRoom(QList<int>& widths, QList<int>& lacks) const = 0;
    /// Whether the columns take the room the viewport leaves: only while the grid is shown.
    virtual bool takesRoom() const { return isVisible(); }
    /// The columns measured (a grid that keeps its wanted width for the layout takes it from here).
    virtual void measured(const QList<int>& widths, const QList<int>& lacks) {
        Q_UNUSED(widths)
        Q_UNUSED(lacks)
    }
    /// The room changed: the grid sizes its columns to their widths and room().
    virtual void roomChanged() = 0;

    /// The user pressed the cell at `index`; `extend` when Shift was held.
    virtual void cellPressed(const QModelIndex& index, bool extend) = 0;
    /// The mouse, its button held since a press on a cell, is over the cell at `index`.
    virtual void cellDragged(const QModelIndex& index) { Q_UNUSED(index) }
    virtual void emitClick() = 0;
    virtual void emitDblClick() = 0;
    /// A press ended with its release, after its click if it made one.
    virtual void pressEnded() {}
    virtual void takeKey(QKeyEvent* event) = 0;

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
    /// The pixels each column gets beyond its width out of the room the viewport leaves: every lack is
    /// met while the room holds them all; else the room is shared out by what each lacks.
    QList<int> spareRoom(const QList<int>& widths, const QList<int>& lacks) const;
    void fitRoom();

    QList<int> room_;
    bool fitQueued_ = false;
    bool pressed_ = false;
    QPersistentModelIndex under_; // the cell the press or the drag last took
    bool skipRelease_ = false;    // the release that ends a double click is no click
    bool clicking_ = false;       // a press or a double click is being taken
    bool still_ = false;          // the grid is setting its rows anew (Still)
    bool steering_ = false;       // scrolling to a cell made current
};

} // namespace tav::widgets
