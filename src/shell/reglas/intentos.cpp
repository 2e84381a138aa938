/*
 * Turns failed tries per name into a wait. fallo() counts misses in fallos_ and sets the time a
 * name is blocked until, espera() reads how long remains, and acierto() clears the name.
 */
#include "shell/reglas/intentos.h"

#include <algorithm>

namespace {

constexpr qint64 kPrimeraEsperaMs = 30'000;
constexpr qint64 kMayorEsperaMs = 3'600'000;

} // namespace

qint64 Intentos::espera(const QString& usuario, const QDateTime& ahora) const {
    const auto it = fallos_.constFind(usuario);
    if (it == fallos_.cend() || !it->hasta.isValid())
        return 0;
    const qint64 ms = ahora.msecsTo(it->hasta);
    // Rounds up to whole seconds: 1 ms left gives 1, and 30 000 ms gives 30.
    return ms <= 0 ? 0 : (ms + 999) / 1000;
}

void Intentos::fallo(const QString& usuario, const QDateTime& ahora) {
    Fallos& f = fallos_[usuario];
    ++f.seguidos;
    if (f.seguidos < kLibres)
        return;
    // The fifth miss gives shift 0 (30 s) and the sixth 60 s; from the twelfth miss the one-hour
    // cap applies, and the shift limit of 20 keeps it within qint64.
    const int doblado = std::min(f.seguidos - kLibres, 20);
    f.hasta = ahora.addMSecs(std::min(kPrimeraEsperaMs << doblado, kMayorEsperaMs));
}

void Intentos::acierto(const QString& usuario) {
    fallos_.remove(usuario);
}

QString Intentos::textoespera(qint64 segundos) {
    return QStringLiteral("Demasiados intentos fallidos. Espere %1 segundos antes de intentarlo de nuevo.")
        .arg(segundos);
}
