/*
 * Implements the invoice window's rules: query texts and lookups for numbers, doctors, insurers
 * and prices, then pure functions over the grid rows. ponerprecio prices a row and folds every
 * line of the same exam into the topmost. revisarprecio tries that fold on a copy to check the
 * merged quantity. revisar walks the lines before the entry row, then the entry row. The totals
 * and additions work on Money in cents.
 */
#include "billing/reglas/facturacion.h"

#include "platform/data/db.h"
#include "platform/text/age.h"
#include "platform/text/dates.h"
#include "platform/text/number.h"
#include "shared/reglas/laboratorio.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <limits>

namespace facturacion {

using tav::data::exec;
using tav::data::scalar;

namespace consultas {

QString ultimafactura() {
    // The key's own index answers MAX at once, whatever the number of invoices.
    return QStringLiteral("SELECT MAX(factura) FROM Factura");
}

QString preciocatalogo() {
    return QStringLiteral("SELECT examen, precio FROM Examenes WHERE cod_descripcionexamen = ?");
}

QString precioseguro() {
    return QStringLiteral("SELECT e.examen, r.precio FROM RelSeguroPrecios r "
                          "JOIN Examenes e ON e.cod_descripcionexamen = r.Cod_descripcionexamen "
                          "JOIN seguros s ON s.Cod_Seguro = r.cod_seguro "
                          "WHERE r.cod_seguro = ? AND r.Cod_descripcionexamen = ?");
}

QString empresa() {
    return QStringLiteral("SELECT Empresa FROM seguros WHERE Cod_Seguro = ?");
}

} // namespace consultas

qint64 numeropropuesto() {
    const QVariant ultimo = scalar(consultas::ultimafactura());
    // An empty table gives a null MAX, so the first proposal is 1; with 41 as the highest stored
    // number it is 42.
    return ultimo.isNull() ? 1 : ultimo.toLongLong() + 1;
}

std::vector<Doctor> doctores() {
    std::vector<Doctor> lista;
    QSqlQuery q = exec(QStringLiteral(
        "SELECT cod_doctor, nombre_doctor, apellido_doctor FROM doctores ORDER BY cod_doctor"));
    while (q.next())
        lista.push_back({q.value(0).toLongLong(), q.value(0).toString() + QStringLiteral(" - ") +
                                                      q.value(1).toString() + QLatin1Char(' ') +
                                                      q.value(2).toString()});
    return lista;
}

QString empresaseguro(qint64 seguro) {
    return scalar(consultas::empresa(), {seguro}).toString();
}

std::optional<Precio> precio(qint64 seguro, qint64 codigo) {
    // A seguro of 0 selects the catalogue query. Any other value reads the insurer's list, whose
    // join also needs the insurer's seguros row.
    QSqlQuery q = seguro != 0 ? exec(consultas::precioseguro(), {seguro, codigo})
                              : exec(consultas::preciocatalogo(), {codigo});
    if (!q.next())
        return std::nullopt;
    Precio p{q.value(0).toString(), std::nullopt};
    // A row with a NULL price still returns the exam's name with no price, which revisarprecio
    // reports as Falta::Precio.
    if (!q.value(1).isNull())
        p.precio = Money::fromDouble(q.value(1).toDouble());
    return p;
}

bool terceraedadauto() {
    return laboratorio::leer().value_or(laboratorio::Datos{}).terceraedadauto;
}

bool pidecontrasena() {
    return laboratorio::leer().value_or(laboratorio::Datos{}).pidecontrasena;
}

double tasatercera() {
    return scalar(QStringLiteral("SELECT DTE FROM DTE LIMIT 1")).toDouble();
}

Edad edad(const QDate& nacimiento, const QDate& hoy) {
    if (!nacimiento.isValid() || !hoy.isValid())
        return {};
    return {tav::text::ageYears(nacimiento, hoy), tav::text::ageText(nacimiento, hoy)};
}

qint64 Linea::codigoescrito() const {
    return tav::text::valInt(codigo);
}

qint64 Linea::unidades() const {
    return tav::text::valInt(cantidad);
}

Money importe(Money precio, qint64 cantidad) {
    return precio.times(double(cantidad));
}

size_t ponerprecio(std::vector<Linea>& filas, size_t fila, qint64 codigo, const QString& examen,
                   Money precio) {
    // Pricing the entry row appends a new empty entry row first, so the priced row becomes a line
    // before the scan.
    if (fila + 1 == filas.size())
        filas.push_back({});
    const size_t lineas = filas.size() - 1;

    size_t destino = fila;
    qint64 cantidad = 0;
    for (size_t i = 0; i < lineas; ++i) {
        if (!filas[i].codigo.isEmpty() && filas[i].codigoescrito() == codigo) {
            destino = std::min(destino, i);
            const qint64 unidades = filas[i].unidades();
            // The sum saturates at the qint64 maximum rather than wrapping.
            cantidad = unidades > std::numeric_limits<qint64>::max() - cantidad
                           ? std::numeric_limits<qint64>::max()
                           : cantidad + unidades;
        }
    }

    Linea& linea = filas[destino];
    // The quantity text is replaced only when its read value differs from the sum, so an unmerged
    // line keeps its text as typed.
    if (cantidad != linea.unidades())
        linea.cantidad = QString::number(cantidad);
    linea.descripcion = examen;
    linea.precio = precio;
    linea.codigoprecio = codigo;
    linea.importe = importe(precio, cantidad);

    // The other lines of the exam are folded into this one.
    for (size_t i = lineas; i-- > 0;)
        if (i != destino && !filas[i].codigo.isEmpty() && filas[i].codigoescrito() == codigo)
            filas.erase(filas.begin() + std::ptrdiff_t(i));
    return destino;
}

bool cantidadvalida(const QString& cantidad) {
    const QString t = cantidad.trimmed();
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // Read as digits, never through a double: a quantity of 20 digits must not wrap into range.
    qsizetype inicio = 0;
    // Leading zeros are skipped but one digit is always kept, so "0000" reads as "0" and fails the
    // range check. More than three significant digits is refused before any conversion.
    while (inicio < t.size() - 1 && t[inicio] == QLatin1Char('0'))
        ++inicio;
    if (t.size() - inicio > 3)
        return false;
    return cantidadvalida(t.mid(inicio).toLongLong());
}

bool cantidadvalida(qint64 cantidad) {
    return cantidad >= kCantidadMinima && cantidad <= kCantidadMaxima;
}

QString mensajecantidad() {
    return QStringLiteral("La cantidad debe ser un número entero de %1 a %2.")
        .arg(kCantidadMinima)
        .arg(kCantidadMaxima);
}

Falta revisarprecio(const std::vector<Linea>& filas, size_t fila, const std::optional<Precio>& precio) {
    const Linea& l = filas[fila];
    if (l.cantidad.trimmed().isEmpty())
        return Falta::Cantidad;
    if (!cantidadvalida(l.cantidad))
        return Falta::Rango;
    if (!precio || !precio->precio)
        return Falta::Precio;
    // The lines of one exam merge: their sum must stay in range too.
    std::vector<Linea> juntas = filas;
    const size_t destino = ponerprecio(juntas, fila, l.codigoescrito(), precio->examen, *precio->precio);
    return cantidadvalida(juntas[destino].cantidad) ? Falta::Nada : Falta::Rango;
}

Revision revisar(const std::vector<Linea>& filas, const std::optional<Precio>& entrada) {
    const size_t lineas = filas.size() - 1;
    for (size_t i = 0; i < lineas; ++i) {
        const Linea& l = filas[i];
        // A line whose code was retyped after pricing no longer matches codigoprecio and counts as
        // unpriced.
        if (!l.precio || l.codigo.isEmpty() || l.codigoescrito() != l.codigoprecio)
            return {Falta::Precio, i};
        if (l.cantidad.trimmed().isEmpty())
            return {Falta::Cantidad, i};
        if (!cantidadvalida(l.cantidad))
            return {Falta::Rango, i};
    }
    // An exam the clerk typed must not drop silently out of the totals.
    if (entradaescrita(filas))
        if (const Falta falta = revisarprecio(filas, lineas, entrada); falta != Falta::Nada)
            return {falta, lineas};
    return {};
}

bool entradaescrita(const std::vector<Linea>& filas) {
    return !filas.back().codigo.trimmed().isEmpty();
}

bool aplicatercera(bool activo, std::optional<int> anios) {
    // Age 60 exactly qualifies; without an age the discount never applies.
    return activo && anios && *anios >= 60;
}

Totales totalizar(const std::vector<Money>& importes, bool tercera, double tasa) {
    Totales t;
    for (Money m : importes)
        t.subtotal += m;
    // Example: a subtotal of 200.00 at rate 0.1 gives a 20.00 discount and a total of 180.00.
    t.total = t.subtotal + t.impuesto;
    if (tercera) {
        t.descuento = t.subtotal.times(tasa);
        t.total -= *t.descuento;
    }
    return t;
}

QString rotulo(TipoAdicion tipo) {
    return tipo == TipoAdicion::Descuento ? QStringLiteral("Descuento:") : QStringLiteral("Recargo:");
}

Adicion adicion(Money subtotal, double porcentaje, TipoAdicion tipo) {
    // Example: a subtotal of 80.00 at 12.5 percent gives 10.00; as a discount it leaves 70.00, as
    // a surcharge 90.00.
    const Money monto = subtotal.times(porcentaje / 100);
    return {tipo, monto, tipo == TipoAdicion::Descuento ? subtotal - monto : subtotal + monto};
}

std::optional<double> porcentaje(const QString& texto) {
    // The pattern only checks that the text begins, after blanks, with a digit or with a point and
    // a digit; val then reads the leading number.
    static const QRegularExpression numero(QStringLiteral("^\\s*(\\d|\\.\\d)"));
    if (!numero.match(texto).hasMatch())
        return std::nullopt;
    return tav::text::val(texto);
}

std::optional<double> porcentajeescrito(const QString& texto) {
    // The whole-text check runs first, so "12abc" is refused here even though porcentaje alone
    // would read 12.
    if (!tav::text::wholeNumber(texto))
        return std::nullopt;
    return porcentaje(texto);
}

QString mensajeporcentaje() {
    return QStringLiteral("Debe ingresar el porcentaje como un número de 0 a 99.");
}

} // namespace facturacion
