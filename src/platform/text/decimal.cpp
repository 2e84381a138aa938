/*
 * Holds decimals as a sign, a digit string and a scale, and turns them into integer counts of a
 * chosen decimal place. Text is read digit by digit. A double is first cut to fifteen significant
 * digits by meantValue(), then written in shortest fixed notation. scaled() rounds the digit
 * string as text, half away from zero, before building a 128-bit integer; saturate() clamps that
 * integer to ±INT64_MAX.
 */
#include "platform/text/decimal.h"

#include <QtGlobal>

#include <charconv>
#include <cmath>
#include <limits>

namespace tav::text::detail {

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

Decimal leadingDecimal(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    Decimal d;
    bool negative = false;
    // Only one sign is taken: "--5" meets a second '-' with no digits and gives zero.
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    std::string digits;
    while (i < text.size() && isAsciiDigit(text[i]))
        digits += char(text[i++].unicode());
    const bool hasInt = !digits.empty();
    int scale = 0;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && isAsciiDigit(text[i])) {
            digits += char(text[i++].unicode());
            ++scale;
        }
    }
    // A lone sign or "." has no digit and returns the default zero, so it is never a negative
    // zero.
    if (!hasInt && scale == 0)
        return d;
    d.negative = negative;
    d.digits = digits;
    d.scale = scale;
    return d;
}

double meantValue(double v) {
    // NaN, infinities and magnitudes of 10^13 or more pass through unchanged.
    if (!std::isfinite(v) || std::fabs(v) >= 1e13)
        return v;
    char buf[64];
    // Printing at fifteen significant digits and reading back turns 3.0149999999999997 into the
    // double nearest 3.015.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    double meant = v;
    std::from_chars(buf, res.ptr, meant);
    return meant;
}

Decimal decimalOf(double v) {
    if (std::isnan(v))
        return {};
    // An infinity becomes the largest finite double of its sign so fixed notation yields digits.
    // Its 309 digits are then too wide for scaled().
    if (std::isinf(v))
        v = std::copysign(std::numeric_limits<double>::max(), v);
    v = meantValue(v);
    char buf[512];
    // Fixed notation without a precision gives the shortest text that reads back as v: 12.345
    // gives digits "12345" and scale 3.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    Decimal d;
    const char* p = buf;
    if (p < res.ptr && *p == '-') {
        d.negative = true;
        ++p;
    }
    d.digits.clear();
    for (; p < res.ptr; ++p) {
        if (*p == '.')
            d.scale = int(res.ptr - p - 1);
        else
            d.digits += *p;
    }
    return d;
}

bool scaled(const Decimal& d, int places, __int128& out) {
    std::string digits = d.digits;
    if (d.scale <= places) {
        digits.append(size_t(places - d.scale), '0');
    } else {
        const size_t drop = size_t(d.scale - places);
        // Dropping more digits than there are leaves a value below half of the last place kept.
        if (drop > digits.size()) {
            out = 0;
            return true;
        }
        const size_t keep = digits.size() - drop;
        // The first dropped digit decides. "12345" at scale 3 to 2 places keeps "1234", and the
        // dropped 5 rounds it up to "1235".
        const bool up = digits[keep] >= '5';
        digits.erase(keep);
        if (up) {
            size_t k = digits.size();
            // The carry runs through trailing nines: "1999" becomes "2000", and "99" becomes
            // "100".
            while (k > 0 && digits[k - 1] == '9')
                digits[--k] = '0';
            if (k == 0)
                digits.insert(digits.begin(), '1');
            else
                ++digits[k - 1];
        }
    }
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        out = 0;
        return true;
    }
    // Any 38-digit integer is below 2^127 (about 1.7 × 10^38); longer ones may not be, so they are
    // refused.
    if (digits.size() - first > 38)
        return false;
    __int128 v = 0;
    for (size_t k = first; k < digits.size(); ++k)
        v = v * 10 + (digits[k] - '0');
    out = d.negative ? -v : v;
    return true;
}

qint64 scaledSaturated(const Decimal& d, int places) {
    __int128 v = 0;
    if (!scaled(d, places, v))
        return d.negative ? -kMax : kMax;
    return saturate(v);
}

qint64 saturate(__int128 v) {
    if (v > kMax)
        return kMax;
    if (v < -kMax)
        return -kMax;
    return qint64(v);
}

} // namespace tav::text::detail
