/*
 * Measures and lays out report texts in twips, on a one-pixel image whose resolution makes one
 * pixel one twip. A Measure keeps one Face per font, holding its metrics, per-letter advances,
 * numeral kerning and the texts it has already measured; the kerning table is static and shared by
 * every Measure. place() splits a text at its own breaks, or wraps it through QTextLayout via
 * broken(), and then settle() keeps the lines the box holds whole and sets the air above them.
 * wrappedHeight() uses the same breaking code without keeping lines.
 */
#include "platform/report/textfit.h"

#include "platform/report/pages.h"

#include <QPaintDevice>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace tav::report::textfit {

namespace {

// Room for a kerning that widens a pair of letters, as a share of the font's size: some fonts widen a
// pair by up to a thirteenth of it.
constexpr double kWidestKerning = 0.1;

// The letters numbers, amounts, dates and times are written in, the currency's sign among them.
constexpr QLatin1String kNumerals("0123456789 .,:/-%L");

// The table is built on first use and covers ASCII only, so any character from 128 up is never a
// numeral.
bool isNumeral(QChar c) {
    static const auto table = [] {
        std::array<bool, 128> t{};
        for (const char n : kNumerals)
            t[static_cast<unsigned char>(n)] = true;
        return t;
    }();
    return c.unicode() < table.size() && table[c.unicode()];
}

// The most that the kerning of `font` widens a pair of numerals, as a share of its size; found once per
// family and style, as kerning keeps to the font's design at every size.
double numeralKerning(const QFont& font, const QFontMetricsF& metrics) {
    static QHash<QString, double> known;
    // Size is left out of the key because the widening is stored as a share of the pixel size.
    const QString key = QStringLiteral("%1|%2|%3").arg(font.family()).arg(font.weight()).arg(font.italic());
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    std::array<double, kNumerals.size()> single{};
    for (qsizetype a = 0; a < kNumerals.size(); ++a)
        single[size_t(a)] = metrics.horizontalAdvance(QChar(kNumerals[a]));
    // Starting at 0 makes only widening count; pairs that the font narrows leave the maximum
    // alone. Example: singles 100 and 100, pair 205 gives 5, which at pixel size 200 is a share of
    // 0.025.
    double widest = 0;
    for (qsizetype a = 0; a < kNumerals.size(); ++a) {
        for (qsizetype b = 0; b < kNumerals.size(); ++b) {
            const QString pair = QString(QChar(kNumerals[a])) + QChar(kNumerals[b]);
            widest =
                std::max(widest, metrics.horizontalAdvance(pair) - single[size_t(a)] - single[size_t(b)]);
        }
    }
    const double share = widest / font.pixelSize();
    known.insert(key, share);
    return share;
}

// Breaks `text` into lines `width` wide as a text layout does; `keep` false only measures them.
Lines broken(const QString& text, const QFont& font, double width, QPaintDevice* device, bool keep) {
    const QString all = withLineSeparators(text);
    QTextLayout layout(all, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const double leading = QFontMetricsF(font, device).leading();
    Lines out;
    int count = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Leading goes only between lines. Example: three lines of 240 with leading 20 give
        // 240+260+260 = 760.
        out.height += (count > 0 ? leading : 0.0) + line.height();
        ++count;
        if (!keep)
            continue;
        // The breaks and the blanks a line ends in take no room where it is drawn.
        QString part = all.mid(line.textStart(), line.textLength());
        // Trailing separators and blanks are chopped so that stored lines hold only drawn letters.
        while (!part.isEmpty() && (part.back() == QChar::LineSeparator || part.back().isSpace()))
            part.chop(1);
        out.lines << part;
    }
    layout.endLayout();
    return out;
}

} // namespace

QString withLineSeparators(const QString& text) {
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator))
        .replace(QLatin1Char('\r'), QChar::LineSeparator)
        .replace(QLatin1Char('\n'), QChar::LineSeparator);
    return lines;
}

QFont twipsFont(const Font& font) {
    QFont f = font.toQFont();
    // Twenty twips make a point, so 10 pt becomes pixel size 200; the size never falls below 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSize * 20))));
    return f;
}

double wrappedHeight(const QString& text, const QFont& font, double width, const QPaintDevice* device) {
    // QTextLayout takes a non-const device; with keep false the line texts are not collected.
    return broken(text, font, width, const_cast<QPaintDevice*>(device), false).height;
}

double Measure::Face::most(const QString& text, bool* numerals) const {
    double sum = 0;
    bool only = true;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // A control character, such as a tab, cannot be bounded from its letters, so infinity
        // forces the caller to measure.
        if (u < 0x20) {
            if (numerals)
                *numerals = false;
            return std::numeric_limits<double>::infinity();
        }
        const double letter = u < letters.size() ? letters[u] : 0.0;
        // Unknown or zero advances count as the widest character, which keeps the result an upper
        // bound.
        sum += letter > 0 ? letter : widestChar;
        only = only && isNumeral(c);
    }
    if (numerals)
        *numerals = only;
    const double pairs = std::max<qsizetype>(text.size() - 1, 0);
    // Example: "12,50" at 10 pt has 4 pairs; with a numeral share of 0.02 it adds 4×0.02×200 = 16,
    // while text with any other letter adds 4×0.1×200 = 80.
    return sum + pairs * (only ? numeralKerning : kWidestKerning) * font.pointSize * 20;
}

Measure::Measure() : device_(1, 1, QImage::Format_RGB32) {
    // 1440 dots per inch ÷ 0.0254 m per inch ≈ 56693 dots per metre, so one device pixel is one
    // twip.
    const int dotsPerMeter = static_cast<int>(std::lround(1440 / 0.0254));
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

Measure::~Measure() = default;

Measure::Face& Measure::face(const Font& font) {
    // Faces are held by unique_ptr, so returned references stay valid when the vector grows.
    for (const auto& f : faces_) {
        if (f->font == font)
            return *f;
    }
    const QFont q = twipsFont(font);
    const QFontMetricsF metrics(q, &device_);
    auto face = std::make_unique<Face>(Face{font,
                                            q,
                                            metrics,
                                            {},
                                            metrics.maxWidth(),
                                            metrics.height(),
                                            metrics.height() + metrics.leading(),
                                            numeralKerning(q, metrics),
                                            {}});
    for (ushort u = 0x20; u < face->letters.size(); ++u) {
        // The C1 control range keeps advance 0, so most() charges widestChar for it.
        if (u >= 0x7f && u < 0xa0)
            continue;
        face->letters[u] = metrics.horizontalAdvance(QChar(u));
    }
    faces_.push_back(std::move(face));
    return *faces_.back();
}

double Measure::advance(const QString& text, Face& face) {
    const auto known = face.advances.constFind(text);
    if (known != face.advances.constEnd())
        return *known;
    const double width = face.metrics.horizontalAdvance(text);
    face.advances.insert(text, width);
    return width;
}

Lines Measure::lines(const QString& text, const Face& face, double width) {
    return broken(text, face.qfont, width, &device_, true);
}

void Measure::settle(Item& item, const Face& face) {
    const double height = item.rect.height();
    const double lineHeight = face.lineHeight;
    item.lineStep = face.lineStep;
    qsizetype shown = 1;
    while (shown < item.lines.size() && shown * item.lineStep + lineHeight <= height + 0.5)
        ++shown;
    if (shown < item.lines.size())
        item.lines.resize(shown);
    const double used = (shown - 1) * item.lineStep + lineHeight;
    // Half the spare height past one line, capped at kTop: (500−220)/2 = 140 becomes 30; used 460
    // + 30 ≤ 500.5, so top is 30.
    const double air = std::clamp((height - lineHeight) / 2, 0.0, double(kTop));
    item.top = used + air <= height + 0.5 ? air : 0.0;
}

void Measure::unwrapped(Item& item, const Face& face, QStringList lines, double widest, double side) {
    item.lines = std::move(lines);
    // Widest 0 (every line fits) yields side, since side ≤ width/4; a wider line shrinks the inset
    // toward 0 to centre it.
    item.inset = std::clamp((item.rect.width() - widest) / 2, 0.0, side);
    settle(item, face);
}

void Measure::wrapped(Item& item, const Face& face, QStringList lines, double side) {
    item.wordWrap = true;
    item.lines = std::move(lines);
    item.inset = side;
    settle(item, face);
}

void Measure::place(Item& item) {
    item.lines.clear();
    const int w = item.rect.width();
    // An empty text or an empty box leaves the item with no lines.
    if (item.text.isEmpty() || w <= 0 || item.rect.height() <= 0)
        return;
    Face& f = face(item.font);
    const double side = wrapInset(w, kInset);
    if (item.wordWrap) {
        wrapped(item, f, lines(item.text, f, w - 2 * side).lines, side);
        return;
    }
    QStringList parts = withLineSeparators(item.text).split(QChar::LineSeparator);
    double widest = 0;
    for (const QString& line : parts)
        widest = std::max(widest, f.most(line) <= w - 2 * side ? 0.0 : advance(line, f));
    unwrapped(item, f, std::move(parts), widest, side);
}

void place(Item& item) {
    // A fresh Measure per call learns its Face again each time; only the static kerning table
    // carries over.
    Measure().place(item);
}

} // namespace tav::report::textfit
