#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

namespace tav::report::textfit {

/// Room a text keeps from the sides of its box and above its first line, in twips, so that a heading
/// on a shaded band or a value beside a rule does not touch it.
constexpr int kInset = 45;
constexpr int kTop = 30;
/// The least size a text of a fixed box takes to fit its box.
constexpr double kLeastPoints = 5.0;

/// `text` with its own line breaks (CR, LF or both) as line separators, as a text layout breaks them.
QString withLineSeparators(const QString& text);

/// The height of `text` in `font` wrapped at word boundaries (anywhere within a word too long for a
/// line) and at its own line breaks into lines `width` wide on `device`: its lines' heights and the
/// leading between them, in the device's units.
double wrappedHeight(const QString& text, const QFont& font, double width, const QPaintDevice* device);

/// The side room of a box `width` wide whose text wraps: kInset, or a quarter of a narrow box.
inline double wrapInset(double width, double inset) {
    return inset < width / 4 ? inset : width / 4;
}

} // namespace tav::report::textfit
