#include "billing/reglas/tasas.h"

#include "platform/data/db.h"
#include "platform/text/number.h"

#include <QSqlQuery>

namespace tasas {

namespace {

struct Sentencias {
    QString leer;
    QString cambiar;
    QString agregar;
};

// Fixed texts per table: a table name is never bound.
Sentencias sentencias(Tabla tabla) {
    if (tabla == Tabla::IST)
        return {QStringLiteral("SELECT IST FROM IST LIMIT 1"), QStringLiteral("UPDATE IST SET IST = ?"),
                QStringLiteral("INSERT INTO IST (IST) VALUES (?)")};
    return {QStringLiteral("SELECT DTE FROM DTE LIMIT 1"), QStringLiteral("UPDATE DTE SET DTE = ?"),
            QStringLiteral("INSERT INTO DTE (DTE) VALUES (?)")};
}

} // namespace

std::optional<double> leer(Tabla tabla) {
    QSqlQuery q = tav::data::exec(sentencias(tabla).leer);
    if (!q.next())
        return std::nullopt;
    return q.value(0).toDouble();
}

std::optional<double> valor(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return 0.0;
    const std::optional<double> numero = tav::text::wholeNumber(texto);
    if (!numero || *numero > 1.0)
        return std::nullopt;
    return numero;
}

void guardar(Tabla tabla, double tasa) {
    const Sentencias s = sentencias(tabla);
    tav::data::Transaction t;
    // The table keeps one row: changed when it has one, whatever the window thought at its load.
    if (tav::data::exec(s.cambiar, {tasa}).numRowsAffected() == 0)
        tav::data::exec(s.agregar, {tasa});
    t.commit();
}

} // namespace tasas
