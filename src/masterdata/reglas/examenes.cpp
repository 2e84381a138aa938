/*
 * Reads and writes the exam catalogue Examenes and its types TipoExamen. Lists and searches pass
 * through leerlistado, which maps kSelect's columns by position into Listado. revisar turns the
 * window's boxes into an Examen, and agregar and modificar bind it through valores in the order of
 * their column lists. The delete re-checks invoice lines in the same statement, and type entries
 * share the code, "_", name text between tipos and tipo.
 */
#include "masterdata/reglas/examenes.h"

#include "platform/data/db.h"
#include "platform/data/search.h"

#include <QSqlQuery>

namespace examenes {

namespace {

// leerlistado reads these columns by index, so their order here must not change.
const QString kSelect = QStringLiteral("SELECT cod_tipo_examen, cod_descripcionexamen, examen, precio, "
                                       "tiempo_entrega, precioo, llenaresultado FROM Examenes");

QVariantList valores(const Examen& e) {
    // The order matches the INSERT column list and the UPDATE SET list. Prices are stored as
    // doubles, and the fills-results flag as 1 or 0.
    return {e.tipo, e.nombre, e.precio.toDouble(), e.precioo.toDouble(), e.entrega, e.llena ? 1 : 0};
}

// The exams of `consulta`, whose columns are those of kSelect.
QList<Listado> leerlistado(const tav::data::Statement& consulta) {
    QSqlQuery q = tav::data::exec(consulta.sql, consulta.values);
    QList<Listado> filas;
    while (q.next())
        filas.append({q.value(0).isNull() ? std::nullopt : std::optional<qint64>(q.value(0).toLongLong()),
                      q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toDouble(),
                      q.value(4).toString(), q.value(5).toDouble(), q.value(6).toInt() != 0});
    return filas;
}

} // namespace

QList<Listado> listados() {
    return leerlistado(lista());
}

QList<Listado> listados(const QString& texto) {
    return leerlistado(busqueda(texto));
}

tav::data::Statement lista() {
    // Ties between equal names are ordered by code, so the first 100 rows are the same on every
    // read.
    return {kSelect + QStringLiteral(" ORDER BY examen, cod_descripcionexamen LIMIT 100"), {}};
}

QList<Catalogado> catalogo() {
    QSqlQuery q = tav::data::exec(QStringLiteral(
        "SELECT cod_descripcionexamen, examen FROM Examenes ORDER BY examen, cod_descripcionexamen"));
    QList<Catalogado> filas;
    while (q.next())
        filas.append({q.value(0).toLongLong(), q.value(1).toString()});
    return filas;
}

bool existe(qint64 codigo) {
    // The lookup selects the key column itself, so any row gives a non-null value and no row gives
    // null.
    return !tav::data::scalar(
                QStringLiteral("SELECT cod_descripcionexamen FROM Examenes WHERE cod_descripcionexamen = ?"),
                {codigo})
                .isNull();
}

tav::data::Statement busqueda(const QString& texto) {
    const tav::data::SqlCondition condicion =
        tav::data::likeAnyCase(QStringLiteral("examen"), texto, tav::data::LikeMatch::Contains);
    return {kSelect + QStringLiteral(" WHERE ") + condicion.sql + QStringLiteral(" LIMIT 100"),
            condicion.values};
}

QList<EntradaTipo> tipos() {
    QSqlQuery q = tav::data::exec(
        QStringLiteral("SELECT cod_tipo_examen, tipo_examen FROM TipoExamen ORDER BY cod_tipo_examen"));
    QList<EntradaTipo> out;
    while (q.next())
        out.push_back(
            {q.value(0).toLongLong(), q.value(0).toString() + QLatin1Char('_') + q.value(1).toString()});
    return out;
}

std::optional<QString> tipo(qint64 codigo) {
    // Built with the same "_" separator as tipos(), so the text matches an entry of the type box.
    return busquedas::entrada(
        {QStringLiteral("SELECT cod_tipo_examen, tipo_examen FROM TipoExamen WHERE cod_tipo_examen = ?"),
         {codigo}},
        QLatin1Char('_'));
}

std::optional<bool> llenaresultado(qint64 codigo) {
    const QVariant llena = tav::data::scalar(
        QStringLiteral("SELECT llenaresultado FROM Examenes WHERE cod_descripcionexamen = ?"), {codigo});
    // An invalid value stands for no row; any other value, including a stored null (which converts
    // to 0), is true only when non-zero.
    if (!llena.isValid())
        return std::nullopt;
    return llena.toInt() != 0;
}

Revision revisar(const Datos& datos) {
    // The checks run in a fixed order and return at the first one that fails, with an empty
    // Examen.
    if (!datos.tipo)
        return {Falta::Tipo, {}};
    if (datos.nombre.isEmpty())
        return {Falta::Nombre, {}};
    const std::optional<tav::text::Money> precio = tav::text::boxAmount(datos.precio);
    if (!precio)
        return {Falta::Precio, {}};
    const std::optional<tav::text::Money> precioo = tav::text::boxAmount(datos.precioo);
    if (!precioo)
        return {Falta::PrecioOtros, {}};
    return {
        Falta::Nada,
        {*datos.tipo, datos.nombre, *precio, *precioo, datos.entrega, datos.llena == QLatin1String("Si")}};
}

qint64 agregar(const Examen& examen) {
    // The new code is read from the insert's last insert id.
    return tav::data::exec(QStringLiteral("INSERT INTO Examenes (cod_tipo_examen, examen, precio, precioo, "
                                          "tiempo_entrega, llenaresultado) VALUES (?, ?, ?, ?, ?, ?)"),
                           valores(examen))
        .lastInsertId()
        .toLongLong();
}

void modificar(qint64 codigo, const Examen& examen) {
    QVariantList conCodigo = valores(examen);
    // The code is appended last because the WHERE placeholder comes after the six SET
    // placeholders.
    conCodigo << codigo;
    tav::data::execOne(QStringLiteral("UPDATE Examenes SET cod_tipo_examen = ?, examen = ?, precio = ?, "
                                      "precioo = ?, tiempo_entrega = ?, llenaresultado = ? "
                                      "WHERE cod_descripcionexamen = ?"),
                       conCodigo);
}

bool tienefacturas(qint64 codigo) {
    // SELECT 1 with LIMIT 1 stops at the first invoice line; a valid value means at least one line
    // exists.
    return tav::data::scalar(
               QStringLiteral("SELECT 1 FROM FacturaDetalle WHERE cod_descripcionexamen = ? LIMIT 1"),
               {codigo})
        .isValid();
}

// The code is bound twice, once for the row to delete and once for the NOT EXISTS check.
void eliminar(qint64 codigo) {
    // An invoice line written from another desk since the question keeps the exam.
    tav::data::execOne(QStringLiteral("DELETE FROM Examenes WHERE cod_descripcionexamen = ? AND NOT EXISTS "
                                      "(SELECT 1 FROM FacturaDetalle WHERE "
                                      "FacturaDetalle.cod_descripcionexamen = ?)"),
                       {codigo, codigo});
}

qint64 agregartipo(const QString& nombre) {
    return tav::data::exec(QStringLiteral("INSERT INTO TipoExamen (tipo_examen) VALUES (?)"), {nombre})
        .lastInsertId()
        .toLongLong();
}

bool renombrartipo(qint64 codigo, const QString& nombre) {
    // True only when exactly one row was updated, so an unknown code gives false.
    return tav::data::exec(QStringLiteral("UPDATE TipoExamen SET tipo_examen = ? WHERE cod_tipo_examen = ?"),
                           {nombre, codigo})
               .numRowsAffected() == 1;
}

} // namespace examenes
