/*
 * Reads and writes result parameters and their per-category reference values, kept in the
 * `parametros` and `valparametros` tables. The writers trim the name and unit and check the
 * trimmed name against the other parameters. Each one then replaces every stored value row inside
 * a Transaction, whose commit is reached only on success. A stored reference text carries the unit
 * after a blank: valornormal adds it on write and valorsinunidad strips it on read, so the window
 * sees values as typed. New codes are the highest stored code plus one.
 */
#include "results/reglas/parametros.h"

#include "platform/data/db.h"

#include <QSqlQuery>

using tav::data::exec;
using tav::data::scalar;
using tav::data::Transaction;

namespace parametros {

namespace {

// Another parameter than `codigo` (0: any) stored under exactly `nombre`.
bool nombreocupado(const QString& nombre, qint64 codigo) {
    // Any returned code counts as taken, whatever its value, so one row of another code with
    // exactly this name is enough.
    return scalar(QStringLiteral(
                      "SELECT Cod_parametro FROM parametros WHERE Parametro = ? AND Cod_parametro <> ?"),
                  {nombre, codigo})
        .isValid();
}

// Writes one `valparametros` row per non-empty box, with cod_sexo equal to the box index plus one
// (box 0 gives category 1, box 3 gives category 4). An empty box writes no row and so reads back
// empty. Callers delete the old rows first.
void escribirvalores(const Parametro& p, qint64 codigo) {
    const QString unidad = p.unidad.trimmed();
    for (int c = 0; c < kCategorias; ++c) {
        if (p.valores[c].isEmpty())
            continue;
        exec(QStringLiteral(
                 "INSERT INTO valparametros (cod_parametro, cod_sexo, valor_normal) VALUES (?, ?, ?)"),
             {codigo, c + 1, valornormal(p.valores[c], unidad)});
    }
}

} // namespace

QString lista() {
    return QStringLiteral("SELECT * FROM parametros ORDER BY Parametro");
}

// Example: valor "4.5" with unidad " g/dL " gives "4.5 g/dL"; an empty unit still leaves the
// trailing blank, giving "4.5 ".
QString valornormal(const QString& valor, const QString& unidad) {
    return valor + QLatin1Char(' ') + unidad.trimmed();
}

// The unit is not trimmed here; leer passes the stored unit, which the writers trimmed. Example:
// "4.5 g/dL" with "g/dL" makes cola " g/dL" (5 chars), so 8 - 5 leaves "4.5"; "4.5g/dL" lacks the
// blank and comes back whole.
QString valorsinunidad(const QString& almacenado, const QString& unidad) {
    const QString cola = QLatin1Char(' ') + unidad;
    return almacenado.endsWith(cola) ? almacenado.left(almacenado.size() - cola.size()) : almacenado;
}

// MAX is NULL on an empty table, giving 1; stored codes 1, 2 and 7 give 8. agregar calls this
// inside its transaction.
qint64 codigopropuesto() {
    const QVariant alto = scalar(QStringLiteral("SELECT MAX(Cod_parametro) FROM parametros"));
    return alto.isNull() ? 1 : alto.toLongLong() + 1;
}

// A missing code returns the default Parametro, with codigo 0 and empty texts. Value rows whose
// cod_sexo is outside 1..kCategorias are skipped, and a repeated category keeps the last row read.
Parametro leer(qint64 codigo) {
    Parametro p;
    QSqlQuery fila = exec(
        QStringLiteral("SELECT Cod_parametro, Parametro, unidad FROM parametros WHERE Cod_parametro = ?"),
        {codigo});
    if (!fila.next())
        return p;
    p.codigo = fila.value(0).toLongLong();
    p.nombre = fila.value(1).toString();
    p.unidad = fila.value(2).toString();
    QSqlQuery valores = exec(
        QStringLiteral(
            "SELECT cod_sexo, valor_normal FROM valparametros WHERE cod_parametro = ? ORDER BY cod_sexo"),
        {codigo});
    while (valores.next()) {
        const int categoria = valores.value(0).toInt();
        if (categoria >= 1 && categoria <= kCategorias)
            p.valores[categoria - 1] = valorsinunidad(valores.value(1).toString(), p.unidad);
    }
    return p;
}

// The name is trimmed before both checks, so "  Hb " is stored as "Hb" and collides with an
// existing "Hb". p.codigo is written only after the commit; on any other result p is left as
// passed.
Resultado agregar(Parametro& p) {
    const QString nombre = p.nombre.trimmed();
    if (nombre.isEmpty())
        return Resultado::NombreVacio;
    // The duplicate check and the code proposal both read inside the same transaction as the
    // inserts.
    Transaction t;
    if (nombreocupado(nombre, 0))
        return Resultado::NombreRepetido;
    const qint64 codigo = codigopropuesto();
    exec(QStringLiteral("INSERT INTO parametros (Cod_parametro, Parametro, unidad) VALUES (?, ?, ?)"),
         {codigo, nombre, p.unidad.trimmed()});
    // A deleted parameter's code comes back as the highest plus one: no older values may stay with it.
    exec(QStringLiteral("DELETE FROM valparametros WHERE cod_parametro = ?"), {codigo});
    escribirvalores(p, codigo);
    t.commit();
    p.codigo = codigo;
    return Resultado::Guardado;
}

// Passing the parameter's own code to nombreocupado lets it keep its name. An UPDATE that touches
// no rows returns NoExiste before any value row changes. Values are replaced wholesale, so a box
// emptied in the window loses its row.
Resultado modificar(const Parametro& p) {
    const QString nombre = p.nombre.trimmed();
    if (nombre.isEmpty())
        return Resultado::NombreVacio;
    Transaction t;
    if (nombreocupado(nombre, p.codigo))
        return Resultado::NombreRepetido;
    if (exec(QStringLiteral("UPDATE parametros SET Parametro = ?, unidad = ? WHERE Cod_parametro = ?"),
             {nombre, p.unidad.trimmed(), p.codigo})
            .numRowsAffected() == 0)
        return Resultado::NoExiste;
    exec(QStringLiteral("DELETE FROM valparametros WHERE cod_parametro = ?"), {p.codigo});
    escribirvalores(p, p.codigo);
    t.commit();
    return Resultado::Guardado;
}

// A single PlantillaParametro row in any version of any template counts, so a parameter stays in
// use while an old version still lists it.
bool enuso(qint64 codigo) {
    return scalar(QStringLiteral("SELECT 1 FROM PlantillaParametro WHERE cod_Parametro = ? LIMIT 1"),
                  {codigo})
        .isValid();
}

// The use check runs first, so a parameter on any version cannot be deleted. Value rows are
// removed only after the parameter row itself was deleted.
Resultado eliminar(qint64 codigo) {
    Transaction t;
    if (enuso(codigo))
        return Resultado::EnUso;
    if (exec(QStringLiteral("DELETE FROM parametros WHERE Cod_parametro = ?"), {codigo}).numRowsAffected() ==
        0)
        return Resultado::NoExiste;
    exec(QStringLiteral("DELETE FROM valparametros WHERE cod_parametro = ?"), {codigo});
    t.commit();
    return Resultado::Guardado;
}

} // namespace parametros
