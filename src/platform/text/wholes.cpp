#include "platform/text/wholes.h"

#include <cmath>
#include <limits>

namespace tav::text {

namespace {

// T's range is every double that truncates into [-2^(N-1), 2^(N-1)), both ends exact doubles; NaN
// fails both comparisons.
template <typename T> std::optional<T> checkedWhole(double v) {
    constexpr double kAbove = -double(std::numeric_limits<T>::min());
    if (!(std::trunc(v) >= -kAbove && v < kAbove))
        return std::nullopt;
    return static_cast<T>(v);
}

template <typename T> T clampedWhole(double v) {
    if (std::isnan(v))
        return 0;
    if (const std::optional<T> n = checkedWhole<T>(v))
        return *n;
    return v < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

} // namespace

std::optional<int> checkedInt(double v) {
    return checkedWhole<int>(v);
}

std::optional<qint64> checkedInt64(double v) {
    return checkedWhole<qint64>(v);
}

int clampedInt(double v) {
    return clampedWhole<int>(v);
}

qint64 clampedInt64(double v) {
    return clampedWhole<qint64>(v);
}

} // namespace tav::text
