/*
 * Maintains the seguros table and each insurer's price rows in RelSeguroPrecios. Code 0 stands for
 * no insurer, and essinseguro keeps modificar and eliminar away from it. agregar and eliminar run
 * their check and their write inside one Transaction, so a name taken or a patient assigned
 * meanwhile is seen. guardarprecios parses every price first, then confirms the insurer still
 * exists and inserts or updates its rows in one transaction. preciocopiado and prefijocodigo turn
 * catalogue text and typed text into the forms the price cells and code search use.
 */
#include "masterdata/reglas/seguros.h"

#include "masterdata/reglas/busquedas.h"
#include "platform/data/db.h"
#include "platform/text/money.h"
#include "platform/text/number.h"

#include <QSqlQuery>

#include <cmath>

using tav::data::exec;
using tav::data::scalar;
using tav::data::Transaction;
using tav::text::Money;

namespace seguros {

QString lista() {
    // No ORDER BY, so rows come in whatever order the database returns.
    return QStringLiteral("SELECT * FROM seguros");
}

QList<Entrada> entradas() {
    // Ordered by name. Each entry's text is the code, two blanks and the name.
    QSqlQuery q = exec(QStringLiteral("SELECT Cod_Seguro, Empresa FROM seguros ORDER BY Empresa"));
    QList<Entrada> out;
    while (q.next())
        out.append(
            {q.value(0).toLongLong(), q.value(0).toString() + QStringLiteral("  ") + q.value(1).toString()});
    return out;
}

bool essinseguro(qint64 codigo) {
    return codigo == 0;
}

qint64 codigopropuesto() {
    const QVariant alto = scalar(QStringLiteral("SELECT MAX(Cod_Seguro) FROM seguros"));
    // MAX over an empty table is NULL, giving 1; a highest code of 7 gives 8. If the highest
    // insurer is deleted, its code is proposed again.
    return alto.isNull() ? 1 : alto.toLongLong() + 1;
}

bool tienepacientes(qint64 codigo) {
    // Any matching patient row makes this true.
    return scalar(QStringLiteral("SELECT cod_paciente FROM Pacientes WHERE cod_seguro = ?"), {codigo})
        .isValid();
}

Resultado agregar(Seguro& s) {
    // The same trimmed name is both compared and stored, so " Acme " and "Acme" count as equal.
    const QString empresa = s.empresa.trimmed();
    // A name of blanks alone would be stored empty: it counts as no name.
    if (empresa.isEmpty())
        return Resultado::NombreVacio;
    Transaction t;
    // The comparison uses plain =, so whether case matters is up to the database's collation.
    if (scalar(QStringLiteral("SELECT Cod_Seguro FROM seguros WHERE Empresa = ?"), {empresa}).isValid())
        return Resultado::NombreRepetido;
    // The code is taken inside the same transaction as the INSERT, after the name check has
    // passed.
    const qint64 codigo = codigopropuesto();
    exec(
        QStringLiteral("INSERT INTO seguros (Cod_Seguro, Empresa, Contacto, Tel, Banco, Cuenta) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {codigo, empresa, s.contacto.trimmed(), s.telefono.trimmed(), s.banco.trimmed(), s.cuenta.trimmed()});
    t.commit();
    // s.codigo is set only after the commit, so an insert that throws leaves it unchanged.
    s.codigo = codigo;
    return Resultado::Guardado;
}

Resultado modificar(const Seguro& s) {
    if (essinseguro(s.codigo))
        return Resultado::SinSeguro;
    // No name check is made here: an empty or repeated trimmed name is written as it is.
    tav::data::execOne(
        QStringLiteral("UPDATE seguros SET Empresa = ?, Contacto = ?, Tel = ?, Banco = ?, Cuenta = ? "
                       "WHERE Cod_Seguro = ?"),
        {s.empresa.trimmed(), s.contacto.trimmed(), s.telefono.trimmed(), s.banco.trimmed(),
         s.cuenta.trimmed(), s.codigo});
    return Resultado::Guardado;
}

Resultado eliminar(qint64 codigo) {
    if (essinseguro(codigo))
        return Resultado::SinSeguro;
    Transaction t;
    // A patient may have been given the insurer since the window asked.
    if (tienepacientes(codigo))
        return Resultado::ConPacientes;
    // Plain exec is used because an insurer may have no price rows. The price rows go before the
    // insurer row.
    exec(QStringLiteral("DELETE FROM RelSeguroPrecios WHERE cod_seguro = ?"), {codigo});
    tav::data::execOne(QStringLiteral("DELETE FROM seguros WHERE Cod_Seguro = ?"), {codigo});
    t.commit();
    return Resultado::Guardado;
}

std::vector<PrecioGuardado> precios(qint64 seguro) {
    const tav::data::Statement c = busquedas::preciosdeseguro(seguro);
    QSqlQuery q = exec(c.sql, c.values);
    std::vector<PrecioGuardado> filas;
    while (q.next())
        filas.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2)});
    return filas;
}

// Example: "L. 1,234.50". The first loop skips "L. " and notes no '-'. The second loop collects
// "1234.50", skipping the comma. This gives 123450 cents; 123450 / 100 is 1234 and the remainder
// 50 becomes "5" after chopping, so the result is " 1234.5". For "L. 125.00" the remainder is 0,
// giving " 125".
QString preciocopiado(const QString& catalogo) {
    // The currency sign ("L.") and the sign stand before the first digit; grouping commas inside.
    qsizetype i = 0;
    bool negativo = false;
    for (; i < catalogo.size() && !catalogo.at(i).isDigit(); ++i) {
        if (catalogo.at(i) == QLatin1Char('-'))
            negativo = true;
    }
    QString numero;
    for (; i < catalogo.size(); ++i) {
        const QChar c = catalogo.at(i);
        if (c.isDigit() || c == QLatin1Char('.'))
            numero.append(c);
        else if (c != QLatin1Char(','))
            break;
    }
    const Money precio = negativo ? -Money::fromText(numero) : Money::fromText(numero);
    const qint64 centavos = precio.cents();
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    QString texto = QString::number(absoluto / 100);
    if (absoluto % 100 != 0) {
        // Padding to two digits keeps 5 cents as "05", which becomes "0.05" instead of "0.5".
        QString decimales = QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
        while (decimales.endsWith(QLatin1Char('0')))
            decimales.chop(1);
        texto += QLatin1Char('.') + decimales;
    }
    // A non-negative amount gets a leading blank where a negative one gets "-".
    return (centavos < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + texto;
}

std::optional<Money> precioescrito(const QString& texto) {
    return tav::text::boxAmount(texto);
}

QString prefijocodigo(const QString& dato) {
    // A result of 0 returns the typed text untouched.
    const double numero = tav::text::val(dato);
    if (numero == 0)
        return dato;
    // Whole numbers below 1e18 stay within qint64 and are printed as plain integers. Any other
    // number uses up to 15 significant digits.
    if (numero == std::trunc(numero) && std::fabs(numero) < 1e18)
        return QString::number(tav::text::valInt(dato));
    return QString::number(numero, 'g', 15);
}

GuardadoPrecios guardarprecios(std::optional<qint64> seguro, const std::vector<FilaPrecio>& filas) {
    if (!seguro)
        return {ResultadoPrecios::SinSeguro};
    if (filas.empty())
        return {ResultadoPrecios::SinExamenes};
    // Every price is read once and checked before anything is written; those values are written.
    std::vector<Money> precios;
    precios.reserve(filas.size());
    // The first row that fails parsing returns its index, and nothing has been written at that
    // point.
    for (size_t i = 0; i < filas.size(); ++i) {
        const std::optional<Money> precio = precioescrito(filas[i].precio);
        if (!precio)
            return {ResultadoPrecios::PrecioInvalido, int(i)};
        precios.push_back(*precio);
    }
    Transaction t;
    // Deleting an insurer deletes its prices: none may be written for one deleted meanwhile.
    if (!scalar(QStringLiteral("SELECT Cod_Seguro FROM seguros WHERE Cod_Seguro = ?"), {*seguro}).isValid())
        throw tav::data::DbError(QStringLiteral("The insurer no longer exists"));
    for (size_t i = 0; i < filas.size(); ++i) {
        const FilaPrecio& f = filas[i];
        const qint64 examen = f.codigo;
        // Each Money value is converted to double for binding.
        const double precio = precios[i].toDouble();
        if (f.nueva) {
            exec(QStringLiteral("INSERT INTO RelSeguroPrecios (cod_seguro, Cod_descripcionexamen, precio) "
                                "VALUES (?, ?, ?)"),
                 {*seguro, examen, precio});
        } else {
            QSqlQuery cambio = exec(QStringLiteral("UPDATE RelSeguroPrecios SET precio = ? "
                                                   "WHERE cod_seguro = ? AND Cod_descripcionexamen = ?"),
                                    {precio, *seguro, examen});
            // Anything other than exactly one matched row throws inside the transaction, before
            // the commit.
            if (cambio.numRowsAffected() != 1)
                throw tav::data::DbError(QStringLiteral("A stored price row no longer exists"));
        }
    }
    t.commit();
    return {ResultadoPrecios::Guardado};
}

} // namespace seguros
