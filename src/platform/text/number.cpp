/*
 * Reads numbers from text on top of detail::leadingDecimal, which splits off sign, digits and
 * scale: val rebuilds a fixed-point string for std::from_chars, valInt keeps only the whole
 * digits, and wholeNumber checks the whole text before handing it to val.
 */
#include "platform/text/number.h"

#include "platform/text/decimal.h"

#include <charconv>
#include <limits>
#include <string>

namespace tav::text {

double val(QStringView text) {
    const detail::Decimal d = detail::leadingDecimal(text);
    // The leading "0" gives from_chars a digit even when none was read, so "" and ".5" come out as
    // 0 and 0.5.
    std::string s = "0" + d.digits;
    if (d.scale > 0)
        s.insert(s.size() - size_t(d.scale), 1, '.');
    double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    if (res.ec == std::errc::result_out_of_range) {
        // Overflow when there is a whole part beyond the range; otherwise an underflow to zero.
        const size_t whole = s.find('.');
        v = s.find_first_not_of('0') < (whole == std::string::npos ? s.size() : whole)
                ? std::numeric_limits<double>::max()
                : 0.0;
    }
    return d.negative ? -v : v;
}

qint64 valInt(QStringView text) {
    const detail::Decimal d = detail::leadingDecimal(text);
    detail::Decimal whole;
    whole.negative = d.negative;
    if (d.digits.size() > size_t(d.scale))
        whole.digits = d.digits.substr(0, d.digits.size() - size_t(d.scale));
    return detail::scaledSaturated(whole, 0);
}

std::optional<double> wholeNumber(QStringView text) {
    const QStringView t = text.trimmed();
    bool digit = false;
    int points = 0;
    for (QChar c : t) {
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c == u'.')
            ++points;
        else
            return std::nullopt;
    }
    if (!digit || points > 1)
        return std::nullopt;
    return val(t);
}

} // namespace tav::text
