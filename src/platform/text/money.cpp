/*
 * Implements Money as a saturating count of cents, together with reading and writing amounts.
 * Doubles and typed texts become cents through the exact decimal helpers, which round half away
 * from zero. Multiplying by a rate is done in 128-bit integers, with the rate scaled to at most 18
 * decimals. Each text pattern works on the absolute value and adds its sign or parentheses
 * afterward.
 */
#include "platform/text/money.h"

#include "platform/text/number.h"

#include "platform/text/decimal.h"

#include <algorithm>
#include <limits>

namespace tav::text {

namespace {

constexpr int kMaxRatePlaces = 18;
constexpr qint64 kMaxCents = std::numeric_limits<qint64>::max();

__int128 pow10(int n) {
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Whole units with "," between thousands.
QString grouped(qint64 units) {
    const QString digits = QString::number(units);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that starts a group of three, counted from the right:
        // 1234567 gives "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

QString cents2(qint64 absCents) {
    // Callers pass the absolute value, so the remainder is 0 to 99 and pads to two digits: 5 cents
    // gives "05".
    return QStringLiteral("%1").arg(absCents % 100, 2, 10, QLatin1Char('0'));
}

// "#.00" without the leading zero, "0.00" with it.
QString decimalText(qint64 cents, bool leadingZero) {
    // Cents never go below -INT64_MAX, so the negation fits in qint64.
    const qint64 a = cents < 0 ? -cents : cents;
    // Below one unit and without the leading zero, the whole part is empty: 50 cents gives ".50"
    // and 0 gives ".00".
    const QString whole = a >= 100 || leadingZero ? QString::number(a / 100) : QString();
    return (cents < 0 ? QStringLiteral("-") : QString()) + whole + u'.' + cents2(a);
}

QString signedMoney(qint64 cents, bool parens) {
    const qint64 a = cents < 0 ? -cents : cents;
    const QString body = QStringLiteral("L. ") + grouped(a / 100) + u'.' + cents2(a);
    if (cents >= 0)
        return body;
    return parens ? u'(' + body + u')' : u'-' + body;
}

QString signedWhole(qint64 units) {
    const qint64 a = units < 0 ? -units : units;
    return (units < 0 ? QStringLiteral("-L. ") : QStringLiteral("L. ")) + grouped(a);
}

} // namespace

Money Money::fromCents(qint64 cents) {
    Money m;
    m.cents_ = detail::saturate(cents);
    return m;
}

Money Money::fromDouble(double amount) {
    return fromCents(detail::scaledSaturated(detail::decimalOf(amount), 2));
}

Money Money::fromText(QStringView text) {
    return fromCents(detail::scaledSaturated(detail::leadingDecimal(text), 2));
}

std::optional<Money> typedAmount(QStringView text) {
    const QStringView t = text.trimmed();
    // Refusing a leading '-' also refuses "-0" and "-0.001", which read as zero cents and would
    // pass the range check.
    if (t.startsWith(u'-'))
        return std::nullopt;
    const Money amount = Money::fromText(t);
    // A huge typed number saturates to INT64_MAX cents and fails the upper bound.
    if (amount.cents() < 0 || amount.cents() > kMaxTypedCents)
        return std::nullopt;
    return amount;
}

std::optional<Money> wholeTypedAmount(QStringView text) {
    // One plain decimal number and nothing more; its value is then read as any typed amount.
    if (!wholeNumber(text))
        return std::nullopt;
    return typedAmount(text.trimmed());
}

std::optional<Money> boxAmount(QStringView text) {
    if (text.trimmed().isEmpty())
        return Money();
    return wholeTypedAmount(text);
}

QString typedAmountRangeText() {
    return QStringLiteral("El monto debe ser un numero entre 0 y 99999999.99");
}

double Money::toDouble() const {
    return double(cents_) / 100.0;
}

QString Money::toText() const {
    return decimalText(cents_, false);
}

Money Money::operator+(Money other) const {
    return fromCents(detail::saturate(__int128(cents_) + other.cents_));
}

Money Money::operator-(Money other) const {
    return fromCents(detail::saturate(__int128(cents_) - other.cents_));
}

Money Money::times(double rate) const {
    const detail::Decimal r = detail::decimalOf(rate);
    // Rate decimals beyond 18 are rounded away. For 0.051, the scale is 3, the mantissa 51 and the
    // divisor 1000.
    const int places = std::min(r.scale, kMaxRatePlaces);
    __int128 mantissa = 0;
    __int128 product = 0;
    if (!detail::scaled(r, places, mantissa) ||
        __builtin_mul_overflow(__int128(cents_), mantissa, &product)) {
        const bool negative = (cents_ < 0) != r.negative;
        return cents_ == 0 ? Money() : fromCents(negative ? -kMaxCents : kMaxCents);
    }
    const __int128 divisor = pow10(places);
    __int128 quotient = product / divisor;
    const __int128 rest = product % divisor;
    // Rounds half away from zero: 2500 cents × 51 = 127500, which divided by 1000 is 127 remainder
    // 500. Since 2 × 500 ≥ 1000, one is added, giving 128 cents.
    if (2 * (rest < 0 ? -rest : rest) >= divisor)
        quotient += product < 0 ? -1 : 1;
    return fromCents(detail::saturate(quotient));
}

QString amountText(double amount) {
    return Money::fromDouble(amount).toText();
}

QString plainAmountText(double amount) {
    return plainAmountText(Money::fromDouble(amount));
}

QString plainAmountText(Money amount) {
    return decimalText(amount.cents(), true);
}

QString moneyText(double amount) {
    return moneyText(Money::fromDouble(amount));
}

QString moneyText(Money amount) {
    return signedMoney(amount.cents(), false);
}

QString moneyTextParens(double amount) {
    return moneyTextParens(Money::fromDouble(amount));
}

QString moneyTextParens(Money amount) {
    return signedMoney(amount.cents(), true);
}

QString wholeMoneyText(double amount) {
    // The double is rounded once, straight from its decimal digits to whole units, without passing
    // through cents.
    return signedWhole(detail::scaledSaturated(detail::decimalOf(amount), 0));
}

QString wholeMoneyText(Money amount) {
    const qint64 c = amount.cents();
    const qint64 a = c < 0 ? -c : c;
    // Rounds half away from zero on the absolute cents: 150 cents gives 2 units, 149 gives 1, and
    // -150 gives -2.
    const qint64 units = a / 100 + (a % 100 >= 50 ? 1 : 0);
    return signedWhole(c < 0 ? -units : units);
}

} // namespace tav::text
