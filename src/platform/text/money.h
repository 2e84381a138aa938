#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <optional>

namespace tav::text {

/// An amount of money in whole cents. Amounts are added, subtracted and compared in cents, never
/// as doubles; every conversion into cents rounds half away from zero. Values saturate at
/// ±INT64_MAX cents instead of overflowing.
class Money {
public:
    constexpr Money() = default;

    static Money fromCents(qint64 cents);
    /// `amount` rounded half away from zero to the cent, taken to fifteen significant digits as the
    /// database's ROUND takes it, so 12.345 (stored as 12.3449999...) is 12.35, 1.005 is 1.01 and a
    /// computed 3 × 1.005 (3.0149999999999997) is 3.02.
    static Money fromDouble(double amount);
    /// The number at the start of a typed text (read as val() reads it), rounded to the cent exactly
    /// from its digits: "12.345" is 12.35, "abc" is 0.
    static Money fromText(QStringView text);

    qint64 cents() const { return cents_; }
    /// The nearest double to the amount, as stored in the database's REAL columns.
    double toDouble() const;
    /// The amount in the pattern "#.00": "1234.50", ".50", ".00", "-1.50".
    QString toText() const;
    bool isZero() const { return cents_ == 0; }

    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money operator-() const { return fromCents(-cents_); }
    Money& operator+=(Money other) { return *this = *this + other; }
    Money& operator-=(Money other) { return *this = *this - other; }
    /// The amount multiplied by `rate` (a fraction such as 0.05, or a quantity), rounded half away
    /// from zero to the cent. The rate is taken to fifteen significant digits (at most 18 decimals),
    /// so 25.00 × 0.051 is exactly 1.275 and rounds to 1.28.
    Money times(double rate) const;

    friend constexpr bool operator==(Money, Money) = default;
    friend constexpr std::strong_ordering operator<=>(Money, Money) = default;

private:
    qint64 cents_ = 0;
};

/// The largest amount a typed box takes, in cents: 99,999,999.99.
inline constexpr qint64 kMaxTypedCents = 9'999'999'999;

/// The amount a user typed in an amount box, as Money::fromText() reads it, when it lies between 0 and
/// kMaxTypedCents; nothing otherwise. A text whose number has a '-' before it counts as negative.
/// Every amount box's save reads its box through it, so no saturated value is ever stored.
std::optional<Money> typedAmount(QStringView text);

/// The amount a user typed when the whole text, blanks around it aside, is one: digits with at most one
/// '.' and at least one digit ("150", "12.345", ".5"), read as typedAmount() reads it and within its
/// range; nothing otherwise ("12/5", "1.2.3", ".", "", "-3"). For boxes whose key rule lets the slash and
/// a second point through, so that such a text is refused rather than read up to its first odd
/// character.
std::optional<Money> wholeTypedAmount(QStringView text);

/// What an amount box holds, read whole: an empty box (blanks only) is 0, any other text is read as
/// wholeTypedAmount() reads it. A box is read once through this and that one value serves every
/// check and write of its save; nothing means the text is refused with typedAmountRangeText().
std::optional<Money> boxAmount(QStringView text);

/// The refusal for an amount out of that range, or for a text that is not one amount: "El monto debe
/// ser un numero entre 0 y 99999999.99".
QString typedAmountRangeText();

/// `amount` in the pattern "#.00" that the system stores and shows amounts with: two decimals rounded
/// half away from zero, no thousands separator, no leading zero ("12.35", ".50", ".00", "-1.50").
/// An amount that rounds to zero shows no sign, here and in the other patterns.
QString amountText(double amount);

/// `amount` in the pattern "0.00": like amountText() but with the leading zero ("0.50", "0.00").
QString plainAmountText(double amount);
QString plainAmountText(Money amount);

/// Money as the reports show it, pattern `"L." #,##0.00`: "L.", a blank, the amount with thousands
/// separators and two decimals ("L. 1,234.50", "L. 0.00"); a negative amount has "-" in front
/// ("-L. 1,234.50").
QString moneyText(double amount);
QString moneyText(Money amount);

/// Money in the pattern `"L." #,##0.00;("L." #,##0.00)`: as moneyText(), with a negative amount in
/// parentheses and the "L." inside them ("(L. 1,234.50)").
QString moneyTextParens(double amount);
QString moneyTextParens(Money amount);

/// Money in whole units, pattern `"L." #,##0`: rounded half away from zero ("L. 1,235", "-L. 2").
QString wholeMoneyText(double amount);
QString wholeMoneyText(Money amount);

} // namespace tav::text
