// How a FlexGrid measures its columns and rows: widths and heights set, headings and texts shown whole.

#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/flexgridmodel.h"
#include "platform/widgets/flexgridview.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>
#include <optional>

namespace tav::widgets {

namespace {

using forms::toPixels;
using forms::toTwips;

} // namespace

// Splits on '|', so "Code|Name|" gives three columns, the last with an empty heading. Each width
// is measured in the grid's own font plus kCellPadding, and each setColWidth re-lays the columns
// out.
void FlexGrid::setFormatString(const QString& format) {
    const QStringList headers = format.split(u'|');
    setCols(int(headers.size()));
    const QFontMetrics fm(font());
    for (int c = 0; c < headers.size(); ++c) {
        // With no fixed row the texts are not written anywhere, yet the widths are still taken
        // from them.
        if (model_->fixedRows > 0)
            setTextMatrix(0, c, headers[c]);
        setColWidth(c, toTwips(fm.horizontalAdvance(headers[c]) + kCellPadding));
    }
}

int FlexGrid::colWidth(int col) const {
    if (col < 0 || col >= cols())
        return 0;
    if (whole_)
        return toTwips(shownPixels(col));
    // -1 stands for a width never set; value() with -1 also covers columns past the end of
    // colWidths_, which only grows when a width is set.
    const int w = colWidths_.value(col, -1);
    return w >= 0 ? w : toTwips(view_->horizontalHeader()->defaultSectionSize());
}

void FlexGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols())
        return;
    // Earlier columns are padded with -1 so they keep the default width; a negative width is
    // stored as 0, which hides the column.
    while (colWidths_.size() < cols())
        colWidths_.append(-1);
    colWidths_[col] = std::max(twips, 0);
    applyColumnWidths();
}

int FlexGrid::headerWidth(int col) const {
    if (model_->fixedRows == 0 || col < 0 || col >= cols() || model_->text(0, col).isEmpty())
        return 0;
    auto* header = view_->horizontalHeader();
    QFont font = header->font();
    const CellFormat* f = model_->format(0, col);
    font.setBold(f && f->bold);
    // The header keeps its style's margins beside a heading, which may be wider than a cell's.
    QStyleOptionHeader option;
    option.initFrom(header);
    option.orientation = Qt::Horizontal;
    option.rect = QRect(0, 0, 1000, 100);
    const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
    const int margins = label.isValid() ? option.rect.width() - label.width() : 0;
    return toTwips(QFontMetrics(font).horizontalAdvance(model_->text(0, col)) +
                   std::max(kCellPadding, margins));
}

int FlexGrid::textWidth(int col) const {
    if (col < 0 || col >= cols())
        return 0;
    return std::max(headerWidth(col), toTwips(widestText(col, rows())));
}

// Only rows from the first below the fixed rows up to `end` (exclusive) are read, so the heading
// never counts here.
int FlexGrid::widestText(int col, int end) const {
    int widest = 0;
    const QFontMetrics plain(view_->font());
    std::optional<QFontMetrics> bold;
    for (int r = model_->fixedRows; r < end; ++r) {
        const QString t = model_->text(r, col);
        if (t.isEmpty())
            continue;
        const CellFormat* f = model_->format(r, col);
        int px = 0;
        // The model's bold font is fetched once, for the first bold cell, and reused for every
        // later bold cell; model rows count from the first row below the fixed rows.
        if (f && f->bold) {
            // A bold cell is drawn in the model's bold font.
            if (!bold)
                bold.emplace(
                    model_->data(model_->index(r - model_->fixedRows, col), Qt::FontRole).value<QFont>());
            px = bold->horizontalAdvance(t);
        } else {
            px = plain.horizontalAdvance(t);
        }
        widest = std::max(widest, px + kCellPadding);
    }
    return widest;
}

void FlexGrid::setShowWhole(bool whole) {
    if (whole == whole_)
        return;
    whole_ = whole;
    // fitWhole pins the grid with setFixedSize, so turning the mode off must release both bounds
    // or the grid stays at that size.
    if (!whole) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    applyColumnWidths();
}

int FlexGrid::rowHeight(int row) const {
    if (row < 0 || row >= rows())
        return 0;
    const int h = rowHeights_.value(row, -1);
    return h >= 0 ? h : toTwips(view_->verticalHeader()->defaultSectionSize());
}

void FlexGrid::setRowHeight(int row, int twips) {
    if (row < 0 || row >= rows())
        return;
    // Rows before `row` with no height set are padded with -1, the default.
    while (rowHeights_.size() <= row)
        rowHeights_.append(-1);
    rowHeights_[row] = std::max(twips, 0);
    applyRowHeights();
}

void FlexGrid::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // The width the layout is offered is measured again once the grid is shown.
    refit();
}

void FlexGrid::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // Headings and texts are measured in the fonts they are drawn in.
    if (view_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        applyColumnWidths();
}

// The width set in pixels, or the header's default section size when never set; 0 means hidden.
int FlexGrid::setPixels(int col) const {
    const int twips = colWidths_.value(col, -1);
    return twips < 0 ? view_->horizontalHeader()->defaultSectionSize() : toPixels(twips);
}

int FlexGrid::shownPixels(int col) const {
    const int px = setPixels(col);
    if (px == 0)
        return px;
    if (whole_)
        return std::max(px, toPixels(textWidth(col)));
    // For example, a width of 80 pixels, a heading needing 95 and 10 pixels of room from the view
    // give 105.
    return std::max(px, toPixels(headerWidth(col))) + view_->room(col);
}

void FlexGrid::followWhole() {
    if (whole_)
        followHeadings();
}

void FlexGrid::followHeadings() {
    // wholeHolds_ is counted by WholeHold, whose destructor calls this again when the last hold
    // goes.
    if (wholeHolds_ == 0)
        applyColumnWidths();
}

void FlexGrid::applyColumnWidths() {
    sizeSections();
    refit();
}

void FlexGrid::refit() {
    // Clearing wantedWidth_ makes the next sizeHint measure the columns again.
    wantedWidth_ = -1;
    view_->scheduleFit();
}

void FlexGrid::measureRoom(QList<int>& widths, QList<int>& lacks) const {
    // A listing read by pages is measured over the page that shows first, never read whole.
    const int end = std::min(rows(), model_->fixedRows + (model_->paged ? kPagedRows : kMeasuredRows));
    widths = QList<int>(cols(), 0);
    lacks = QList<int>(cols(), 0);
    for (int c = 0; c < cols(); ++c) {
        if (setPixels(c) == 0)
            continue;
        widths[c] = std::max(setPixels(c), toPixels(headerWidth(c)));
        // What the texts lack beyond the width: a column 100 pixels wide whose widest text needs
        // 130 lacks 30.
        lacks[c] = std::max(widestText(c, end) - widths[c], 0);
    }
}

void FlexGrid::noteWanted(const QList<int>& widths, const QList<int>& lacks) {
    int wanted = 0;
    for (int c = 0; c < cols(); ++c)
        wanted += widths[c] + lacks[c];
    wantedWidth_ = wanted;
    // updateGeometry is called only when the sum differs from what the layout last saw, so an
    // unchanged width asks for no new layout.
    if (wanted != hintedWidth_) {
        hintedWidth_ = wanted;
        updateGeometry();
    }
}

QSize FlexGrid::sizeHint() const {
    QSize hint = QFrame::sizeHint();
    // A grid shown whole has its fixed size, so the measured width is not added.
    if (whole_)
        return hint;
    if (wantedWidth_ < 0) {
        QList<int> widths;
        QList<int> lacks;
        measureRoom(widths, lacks);
        wantedWidth_ = 0;
        for (int c = 0; c < cols(); ++c)
            wantedWidth_ += widths[c] + lacks[c];
        hintedWidth_ = wantedWidth_;
    }
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
    const int wanted = wantedWidth_ + 2 * view_->frameWidth() + bar;
    // Without a screen the limit is the wanted width itself, which then always fits.
    const int screen = this->screen() ? this->screen()->availableGeometry().width() * 3 / 4 : wanted;
    // A width over three quarters of the screen is not asked for at all; the frame's own hint
    // stands.
    if (wanted <= screen)
        hint.setWidth(std::max(hint.width(), wanted));
    return hint;
}

void FlexGrid::sizeSections() {
    auto* header = view_->horizontalHeader();
    for (int c = 0; c < cols(); ++c) {
        const int px = shownPixels(c);
        // A zero width hides the section; only sections whose size differs are resized.
        header->setSectionHidden(c, px == 0);
        if (px > 0 && header->sectionSize(c) != px)
            header->resizeSection(c, px);
    }
    fitWhole();
}

void FlexGrid::fitWhole() {
    if (!whole_)
        return;
    auto* header = view_->horizontalHeader();
    int width = 0;
    for (int c = 0; c < cols(); ++c) {
        if (!header->isSectionHidden(c))
            width += header->sectionSize(c);
    }
    const int fixed = model_->fixedRows;
    int height = 0;
    // The header row is as tall as the height set for row 0, or the header's own size hint when
    // none is set.
    if (fixed > 0)
        height += rowHeights_.value(0, -1) >= 0 ? toPixels(rowHeights_[0]) : header->sizeHint().height();
    for (int r = fixed; r < rows(); ++r)
        height += view_->verticalHeader()->sectionSize(r - fixed);
    const int frame = 2 * view_->frameWidth();
    // The frame is counted on both sides, so the grid shows every row and column with no scroll
    // bar.
    setFixedSize(width + frame, height + frame);
}

void FlexGrid::applyRowHeights() {
    auto* header = view_->horizontalHeader();
    const int fixed = model_->fixedRows;
    for (int r = 0; r < rowHeights_.size() && r < rows(); ++r) {
        const int twips = rowHeights_[r];
        if (twips < 0)
            continue;
        // A height on a fixed row sets the horizontal header's height; scrolled rows map to
        // vertical header sections numbered from the first row below the fixed rows.
        if (r < fixed)
            header->setFixedHeight(toPixels(twips));
        else
            view_->verticalHeader()->resizeSection(r - fixed, toPixels(twips));
    }
    fitWhole();
}

} // namespace tav::widgets
