#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

/// The stock of a supply (`Insumos.stock`), kept to the hundredth. Every change and every comparison
/// is made in whole hundredths, so that decimal purchases, write-offs and decrements add up exactly
/// (0.1 + 0.2 takes a write-off of 0.3 and leaves 0), and a stored stock with more decimals is read
/// rounded to the hundredth. The one place that reads and writes a supply's stock by its code: the
/// purchases, the write-off and the decrement of the work queue all go through it.
namespace stock {

/// `valor` in whole hundredths, rounded half away from zero; a value beyond the exact range of a
/// double's hundredths (about 9e13) saturates there.
qint64 centesimas(double valor);

/// The double nearest to `centesimas` hundredths: what is stored.
double valor(qint64 centesimas);

/// `valor` rounded to the hundredth.
double redondeado(double valor);

/// A stock as lists show it: plain digits, at most two decimals without trailing zeros, never an
/// exponent, "0" for a stock that rounds to zero ("12", "2.5", "0.01", "-1.25").
QString texto(double valor);

/// The SQL expression that reads column `columna` rounded to the hundredth, in portable SQL: for a
/// list or a report that reads the stock along with other columns ("(ROUND(stock * 100) / 100)").
QString leida(QStringView columna);

/// The stock of supply `codigo` in hundredths, read by its key; nothing when the supply is gone.
std::optional<qint64> leer(qint64 codigo);

/// Stores `centesimas` as the stock of supply `codigo`. Run inside the caller's transaction, after
/// leer(): the read and the write make one change. Throws tav::data::DbError when the supply is gone.
void escribir(qint64 codigo, qint64 centesimas);

/// Adds `centesimas` (negative to take away) to the stock of supply `codigo` inside the caller's
/// transaction and returns the new stock; nothing, with nothing written, when the supply is gone.
std::optional<qint64> sumar(qint64 codigo, qint64 centesimas);

} // namespace stock
