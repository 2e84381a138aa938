/*
 * Describes the six result templates from a fixed in-memory table and maps the enum to stored
 * Cod_Plantilla codes, which are its numeric values. Grid versions live in PlantillaParametro as
 * (template, parameter, version, orden) rows. lineas joins them with `parametros` to get the names
 * and units stored now, and guardarversion appends a whole new version only after checking that
 * every parameter still exists. guardadas keeps the stored template rows the table knows, and
 * siguienteidformato numbers the next saved sheet.
 */
#include "results/reglas/plantillas.h"

#include "platform/data/db.h"

#include <QSqlQuery>

using tav::data::exec;
using tav::data::scalar;

namespace plantillas {

namespace {

// Expects the columns in the order code, name, unit, as both queries passed here select them.
QList<Linea> leerlineas(QSqlQuery q) {
    QList<Linea> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

} // namespace

// Built once on the first call, in code order 1 to 6. Only the three Rejilla rows carry an
// enmensaje, and only QuimicaTextoLibre has enmesa false.
const QList<Descripcion>& todas() {
    static const QList<Descripcion> tabla{
        {Plantilla::FormatoEnBlanco, Forma::TextoLibre, QString(), Ventana::Form19, Referencia::Ninguna,
         QString(), true},
        {Plantilla::Hematologia, Forma::Rejilla, QStringLiteral("HEMATOLOGIA"), Ventana::Form20,
         Referencia::PorCategoria, QStringLiteral("Hematologia"), true},
        {Plantilla::Uroanalisis, Forma::Rejilla, QStringLiteral("UROANALISIS"), Ventana::Form21,
         Referencia::Unidad, QStringLiteral("Uroanalisis"), true},
        {Plantilla::QuimicaClinica, Forma::Rejilla, QStringLiteral("QUIMICA - CLINICA"), Ventana::Form22,
         Referencia::PorCategoria, QStringLiteral("Quimica Clinica"), true},
        {Plantilla::Parasitologia, Forma::Cajas, QStringLiteral("PARASITOLOGICO"), Ventana::Form23,
         Referencia::Ninguna, QString(), true},
        {Plantilla::QuimicaTextoLibre, Forma::TextoLibre, QString(), Ventana::Form36, Referencia::Ninguna,
         QString(), false},
    };
    return tabla;
}

// A linear search over the table. A value with no row returns a static default Descripcion whose
// forma is Ninguna, so esrejilla gives false for it.
const Descripcion& descripcion(Plantilla plantilla) {
    static const Descripcion ninguna;
    for (const Descripcion& d : todas()) {
        if (d.plantilla == plantilla)
            return d;
    }
    return ninguna;
}

// The code is checked against the table rather than cast, so 0, 7 or a negative code gives Ninguna
// instead of an enum value with no description.
Plantilla desdecodigo(qint64 codigo) {
    for (const Descripcion& d : todas()) {
        if (qint64(d.plantilla) == codigo)
            return d.plantilla;
    }
    return Plantilla::Ninguna;
}

qint64 codigo(Plantilla plantilla) {
    return qint64(plantilla);
}

bool esrejilla(Plantilla plantilla) {
    return descripcion(plantilla).forma == Forma::Rejilla;
}

// A stored row with an unknown code, such as 9, is skipped. Known rows keep their stored name,
// which need not match the table's titulo.
QList<Guardada> guardadas() {
    QSqlQuery q =
        exec(QStringLiteral("SELECT Cod_Plantilla, Plantilla FROM Plantilla ORDER BY Cod_Plantilla"));
    QList<Guardada> out;
    while (q.next()) {
        const Plantilla p = desdecodigo(q.value(0).toLongLong());
        if (p != Plantilla::Ninguna)
            out.append({p, q.value(1).toString()});
    }
    return out;
}

// With no rows MAX is NULL and comes back as 0, so lineas for the result is then empty.
qint64 versionactual(Plantilla plantilla) {
    return scalar(QStringLiteral("SELECT MAX(version) FROM PlantillaParametro WHERE Cod_Plantilla = ?"),
                  {codigo(plantilla)})
        .toLongLong();
}

// The INNER JOIN keeps only lines whose parameter row exists. The order follows orden, which
// guardarversion writes from 0 upward.
QList<Linea> lineas(Plantilla plantilla, qint64 version) {
    return leerlineas(
        exec(QStringLiteral("SELECT p.Cod_parametro, p.Parametro, p.unidad FROM PlantillaParametro pp "
                            "INNER JOIN parametros p ON p.Cod_parametro = pp.cod_Parametro "
                            "WHERE pp.Cod_Plantilla = ? AND pp.version = ? ORDER BY pp.orden"),
             {codigo(plantilla), version}));
}

// Runs one query per code and keeps the given order and repeats, so several line breaks each get a
// line.
QList<Linea> lineasparametros(const QList<qint64>& codigos) {
    QList<Linea> out;
    out.reserve(codigos.size());
    for (qint64 parametro : codigos) {
        QSqlQuery q = exec(QStringLiteral("SELECT Parametro, unidad FROM parametros WHERE Cod_parametro = ?"),
                           {parametro});
        Linea linea{parametro, {}, {}};
        if (q.next()) {
            linea.nombre = q.value(0).toString();
            linea.unidad = q.value(1).toString();
        }
        out.append(linea);
    }
    return out;
}

QList<Linea> todoslosparametros() {
    return leerlineas(
        exec(QStringLiteral("SELECT Cod_parametro, Parametro, unidad FROM parametros ORDER BY Parametro")));
}

// Every code is checked inside the transaction before the version is numbered; returning nullopt
// skips the commit. Example: with current version 3 and codes {12, 1, 7}, the rows are written as
// version 4 with orden 0, 1 and 2.
std::optional<qint64> guardarversion(Plantilla plantilla, const QList<qint64>& codigos) {
    tav::data::Transaction t;
    for (qint64 parametro : codigos) {
        if (!scalar(QStringLiteral("SELECT Cod_parametro FROM parametros WHERE Cod_parametro = ?"),
                    {parametro})
                 .isValid())
            return std::nullopt;
    }
    const qint64 version = versionactual(plantilla) + 1;
    for (qsizetype i = 0; i < codigos.size(); ++i)
        exec(QStringLiteral("INSERT INTO PlantillaParametro (Cod_Plantilla, cod_Parametro, version, orden) "
                            "VALUES (?, ?, ?, ?)"),
             {codigo(plantilla), codigos[i], version, qint64(i)});
    t.commit();
    return version;
}

// COALESCE turns an empty table's NULL into 0, so the first id is 1; stored ids up to 40 give 41.
qint64 siguienteidformato() {
    return scalar(QStringLiteral("SELECT COALESCE(MAX(iduniversalformato), 0) + 1 FROM resultados"))
        .toLongLong();
}

} // namespace plantillas
