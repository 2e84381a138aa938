#pragma once

#include "platform/report/layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class QPaintDevice;

namespace tav::report {
struct Item;
}

namespace tav::report::textfit {

/// Room a text keeps from the sides of its box and above its first line, in twips, so that a heading
/// on a shaded band or a value beside a rule does not touch it.
constexpr int kInset = 45;
constexpr int kTop = 30;
/// The least size a text of a fixed box takes to fit its box.
constexpr double kLeastPoints = 5.0;

/// `text` with its own line breaks (CR, LF or both) as line separators, as a text layout breaks them.
QString withLineSeparators(const QString& text);

/// `font` sized in pixels of one twip, as a device of 1440 dots per inch draws it: a painter that
/// draws in twips draws its glyphs exactly as wide as they were measured, at any resolution.
QFont twipsFont(const Font& font);

/// The height of `text` in `font` wrapped at word boundaries (anywhere within a word too long for a
/// line) and at its own line breaks into lines `width` wide on `device`: its lines' heights and the
/// leading between them, in the device's units.
double wrappedHeight(const QString& text, const QFont& font, double width, const QPaintDevice* device);

/// The side room of a box `width` wide whose text wraps: kInset, or a quarter of a narrow box.
inline double wrapInset(double width, double inset) {
    return inset < width / 4 ? inset : width / 4;
}

/// The lines a text breaks into and the height they take, in twips.
struct Lines {
    QStringList lines;
    double height = 0;
};

/// Measures texts in twips, as a device of 1440 dots per inch draws them, keeping what it learnt of
/// each font: a report uses a few fonts over thousands of rows.
class Measure {
public:
    Measure();
    ~Measure();
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    struct Face {
        Font font;
        QFont qfont;
        QFontMetricsF metrics;
        std::array<double, 256> letters{}; ///< the advance of each character below 256, 0 for none
        double widestChar = 0;
        double lineHeight = 0;           ///< the height of a line
        double lineStep = 0;             ///< from one line's top to the next line's top
        double numeralKerning = 0;       ///< the most a pair of numerals widens, as a share of the size
        QHash<QString, double> advances; ///< texts measured already

        /// A width no less than `text`'s, from its letters alone, measuring nothing: each letter's own
        /// advance and room for a kerning that widens a pair. Infinite for a text with control
        /// characters (a tab), which only a measure tells. `numerals` tells whether the text is a
        /// number, an amount, a date or a time, whose room for kerning is the font's own: its width
        /// then differs from a measure only where the font narrows a pair.
        double most(const QString& text, bool* numerals = nullptr) const;
    };

    Face& face(const Font& font);
    /// The width of `text` on one line.
    double advance(const QString& text, Face& face);
    /// `text` broken at its own line breaks and at the words that reach `width` (anywhere within a word
    /// longer than a line).
    Lines lines(const QString& text, const Face& face, double width);
    /// Keeps the lines of `item` that its box holds whole (the first one always) and sets the air above
    /// the first: kTop where the box has room for it, the same in every box of usual height so that a
    /// row's cells share their first line, and given up before a line is.
    static void settle(Item& item, const Face& face);
    /// Sets `item` to show `lines` as they are, `widest` the widest of them: the side room is given up
    /// before a letter is cut, so that a heading as wide as its column still shows whole. Then settles it.
    static void unwrapped(Item& item, const Face& face, QStringList lines, double widest, double side);
    /// Sets `item` to show `lines`, its text wrapped inside the box `side` from either side. Then
    /// settles it.
    static void wrapped(Item& item, const Face& face, QStringList lines, double side);
    /// Lays `item`'s text out in its box at its own font: its own line breaks and, when it wraps, the
    /// words that reach the box's inner width make its lines; the side room is given up before a
    /// letter of a one-line text is cut. Then settles it.
    void place(Item& item);

private:
    QImage device_;
    std::vector<std::unique_ptr<Face>> faces_;
};

/// Lays out one text item by itself as a layout lays out each of its own (Measure::place()), for
/// pages made without a layout.
void place(Item& item);

} // namespace tav::report::textfit
