#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QtGlobal>

/// The failed tries of proving an account, per user name: after five misses in a row each further
/// try must wait, twice as long after every miss (30 seconds after the fifth, at most an hour).
class Intentos {
public:
    /// Misses in a row a name may have before tries must wait.
    static constexpr int kLibres = 5;

    /// Whole seconds (rounded up) that a try for `usuario` must still wait at `ahora`; 0 when it may
    /// go ahead.
    qint64 espera(const QString& usuario, const QDateTime& ahora) const;
    /// Notes a miss for `usuario` at `ahora`.
    void fallo(const QString& usuario, const QDateTime& ahora);
    /// A success: the misses of `usuario` are forgotten.
    void acierto(const QString& usuario);

    /// The message a try that must wait `segundos` gets.
    static QString textoespera(qint64 segundos);

private:
    struct Fallos {
        int seguidos = 0;
        QDateTime hasta;
    };
    QHash<QString, Fallos> fallos_;
};
