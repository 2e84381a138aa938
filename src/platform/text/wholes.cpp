#include "platform/text/wholes.h"

#include <cmath>
#include <limits>

namespace tav::text {

namespace {

// Both ends of each range are exact doubles: -2^31 - 1 and 2^31 for int, ±2^63 for 64 bits. A value
// strictly between the int ends truncates into the range; 2^63 itself is one past the largest qint64.
constexpr double kIntBelow = -2147483649.0;
constexpr double kIntAbove = 2147483648.0;
constexpr double kInt64Low = -9223372036854775808.0;
constexpr double kInt64Above = 9223372036854775808.0;

} // namespace

std::optional<int> checkedInt(double v) {
    if (!(v > kIntBelow && v < kIntAbove))
        return std::nullopt;
    return static_cast<int>(v);
}

std::optional<qint64> checkedInt64(double v) {
    if (!(v >= kInt64Low && v < kInt64Above))
        return std::nullopt;
    return static_cast<qint64>(v);
}

int clampedInt(double v) {
    if (std::isnan(v))
        return 0;
    if (const std::optional<int> n = checkedInt(v))
        return *n;
    return v < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

qint64 clampedInt64(double v) {
    if (std::isnan(v))
        return 0;
    if (const std::optional<qint64> n = checkedInt64(v))
        return *n;
    return v < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

} // namespace tav::text
