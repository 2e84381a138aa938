#pragma once

#include "platform/report/layout.h"

#include <QColor>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace tav::report {

enum class ItemKind { Text, Image, Line, Box };

/// One drawing primitive of a laid-out page, in twips from the page's top left corner. A painter
/// maps twips to its device (1440 per inch) and draws: Text (fill `backColor` when valid, then
/// `lines` in `font` and `color` inside `rect` as the layout placed them), Image (`image` scaled into
/// `rect`), Line (`line`, pen `color` and `lineWidth`) and Box (`rect` filled with `backColor` when
/// valid, outlined in `color` when `lineWidth` > 0).
struct Item {
    ItemKind kind = ItemKind::Text;
    QRect rect;
    QLine line;
    QString text;
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft; ///< taken across only: lines start at the top
    QColor color = Qt::black;
    QColor backColor;
    int lineWidth = 0;
    bool wordWrap = false; ///< `text` wraps inside the box
    /// What the layout decided for a text, which every painter draws as it stands: the lines of
    /// `text` the box shows (its own breaks and the wraps that keep it inside the box), and in twips
    /// the room left on either side of them, above the first and from one line's top to the next's.
    QStringList lines;
    double inset = 0;
    double top = 0;
    double lineStep = 0;
    QImage image;
    QString section; ///< the names of the band and control it came from, for tests and tracing
    QString control;
};

/// A laid-out page: its size in twips and its items in drawing order.
struct Page {
    QSize size;
    std::vector<Item> items;

    /// The texts of the page's Text items, top to bottom as drawn.
    QStringList texts() const;
    /// The items drawn for control `control` (any letter case), in drawing order.
    std::vector<const Item*> find(const QString& control) const;
};

/// What a layout renders into: its title and pages, ready for one painter (preview, printer, PDF).
struct Document {
    QString title;
    PaperSize paper;
    std::vector<Page> pages;

    /// The texts of every page in order.
    QStringList texts() const;
};

} // namespace tav::report
