#pragma once

#include "billing/interfaces.h"
#include "platform/text/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <vector>

/// The rules of the invoice window: the proposed number, the doctors list, pricing a line from the
/// catalogue or the insurer's price list, merging the lines of one exam, the age, the totals with
/// the senior discount and the manual discount or surcharge. Amounts are whole cents.
namespace facturacion {

using tav::text::Money;

/// The queries that the window runs on every number, key or pick; each reads one row through an
/// index. The values are bound in the order of their `?`.
namespace consultas {
/// The highest invoice number.
QString ultimafactura();
/// An exam's name and catalogue price: the exam code.
QString preciocatalogo();
/// An exam's name and price in an insurer's list: the insurer, the exam code.
QString precioseguro();
/// An insurer's company name: the insurer.
QString empresa();
} // namespace consultas

/// The number the invoice window proposes: the highest stored invoice number plus one, or 1 when
/// there is none. The save takes its own number inside its transaction.
qint64 numeropropuesto();

/// An entry of the referring-doctor list, as the invoice window and the commission windows show it.
struct Doctor {
    qint64 codigo = 0; ///< `cod_doctor`
    QString texto;     ///< the code, " - ", the first names, a blank and the surnames
};

/// The entries of the referring-doctor list, one per `doctores` row in code order.
std::vector<Doctor> doctores();

/// The company name of insurer `seguro`; empty when it has no `seguros` row.
QString empresaseguro(qint64 seguro);

/// What a line is priced with.
struct Precio {
    QString examen;
    /// Empty when the exam has no price.
    std::optional<Money> precio;
};

/// The price of exam `codigo` for a patient of insurer `seguro`: with `seguro` 0 the catalogue's,
/// else the insurer's price list (an exam missing from that list has none). nullopt when no row
/// answers.
std::optional<Precio> precio(qint64 seguro, qint64 codigo);

/// The switches of the laboratory's `datos` row; off when it has no row.
bool terceraedadauto();
bool pidecontrasena();

/// The senior discount rate of `DTE` (a fraction); 0 without a row.
double tasatercera();

/// The patient's age as the invoice stores it, from the birth date.
struct Edad {
    /// Whole years; none without a birth date.
    std::optional<int> anios;
    /// "34 Años 5 meses"; empty without a birth date.
    QString texto;
};
Edad edad(const QDate& nacimiento, const QDate& hoy);

/// One row of the invoice grid, the entry row included. The texts are the cells as the user sees
/// them; a line is priced once `codigoprecio` names the exam and `precio` holds its unit price.
struct Linea {
    QString cantidad;
    QString codigo;
    QString descripcion;
    std::optional<Money> precio;
    std::optional<Money> importe;
    qint64 codigoprecio = 0;

    /// The exam code typed in the code cell; 0 when it is empty.
    qint64 codigoescrito() const;
    /// The quantity typed; 0 when it is empty.
    qint64 unidades() const;
    friend bool operator==(const Linea&, const Linea&) = default;
};

/// The line amount: the unit price times the quantity, in cents.
Money importe(Money precio, qint64 cantidad);

/// Prices row `fila` of `filas` (the last row is the entry row) with `examen` at `precio` for the
/// exam `codigo` typed there. A priced entry row becomes a line and a new empty entry row follows
/// it. Every line of that exam then merges into the topmost of them: it carries the sum of their
/// quantities, the new unit price and its amount, and the others go; no other line changes.
/// Returns the row index of the line that holds the exam.
size_t ponerprecio(std::vector<Linea>& filas, size_t fila, qint64 codigo, const QString& examen,
                   Money precio);

/// The fewest and the most units one invoice or order line takes: every unit becomes a row of the
/// work queue, written inside the save's transaction.
inline constexpr qint64 kCantidadMinima = 1;
inline constexpr qint64 kCantidadMaxima = 999;

/// True when `cantidad`, a quantity as typed, is a whole number from kCantidadMinima to
/// kCantidadMaxima: digits only (blanks around them allowed), leading zeros allowed.
bool cantidadvalida(const QString& cantidad);

/// True when `cantidad` units is a quantity a line may take.
bool cantidadvalida(qint64 cantidad);

/// The message that refuses a quantity outside the allowed range.
QString mensajecantidad();

/// Why a line cannot be priced or totalled.
enum class Falta {
    Nada,
    Precio,   ///< the line's code differs from the one it was priced with, or its exam has no price
    Cantidad, ///< the line's quantity is empty
    Rango,    ///< the quantity is not a whole number from 1 to 999, or the exam's lines come past 999
};

/// Why row `fila` of `filas` cannot be priced with `precio`, what precio() answers for the code
/// typed there (nullopt when no exam answers it), checked as Enter on the code checks it: an empty
/// quantity, a quantity out of range, an exam with no price in the patient's list, then the units
/// the exam's lines come to once merged by ponerprecio(). Nada when the row can be priced.
Falta revisarprecio(const std::vector<Linea>& filas, size_t fila, const std::optional<Precio>& precio);

/// The first line that cannot be totalled, and why. The rows before the entry row are checked for
/// their price, then for an empty quantity, then for the quantity's range. The entry row counts
/// once a code is typed in it: it is checked as revisarprecio() checks it with `entrada`, the price
/// of the code typed there.
struct Revision {
    Falta falta = Falta::Nada;
    size_t fila = 0;
};
Revision revisar(const std::vector<Linea>& filas, const std::optional<Precio>& entrada);

/// True when a code is typed in the entry row of `filas`: "Generar" checks it as a line.
bool entradaescrita(const std::vector<Linea>& filas);

/// The totals of an invoice: the subtotal is the sum of the line amounts, the tax is always 0.
/// `descuento` is the automatic senior discount, rounded to the cent; the total is the subtotal
/// less it.
struct Totales {
    Money subtotal;
    Money impuesto;
    std::optional<Money> descuento;
    Money total;
};

/// True when the automatic senior discount applies: the switch is on and the patient is 60 or
/// older. A patient without a birth date gets none.
bool aplicatercera(bool activo, std::optional<int> anios);

/// Totals `importes`; with the senior discount, `tasa` of the subtotal comes off.
Totales totalizar(const std::vector<Money>& importes, bool tercera, double tasa);

/// The kind of the one extra amount of an invoice.
using TipoAdicion = DescuentoElegido::Tipo;

/// The caption that shows the kind of the extra amount: "Descuento:" or "Recargo:".
QString rotulo(TipoAdicion tipo);

/// A discount or surcharge as the dialog "Adiciones" applies it to a subtotal.
struct Adicion {
    TipoAdicion tipo;
    Money monto;
    Money total;
};

/// The highest percentage the dialog accepts.
inline constexpr double kPorcentajeMaximo = 99;

/// `porcentaje` percent of `subtotal`, rounded to the cent, taken off it or added to it.
Adicion adicion(Money subtotal, double porcentaje, TipoAdicion tipo);

/// The percentage typed in the dialog: the number at the start of the text; none when the text
/// does not start with one.
std::optional<double> porcentaje(const QString& texto);

/// The percentage typed in the dialog when the whole text is one number: digits with at most one
/// '.', blanks around it allowed. None for an empty text, a sign, an exponent ("1e3") or any other
/// character, so a pasted text never reads as the number it starts with.
std::optional<double> porcentajeescrito(const QString& texto);

/// The message that refuses a text porcentajeescrito() does not read.
QString mensajeporcentaje();

/// What the invoice window holds once its totals are generated, as the saves store it.
struct Factura {
    qint64 numero = 0; ///< the proposed number
    QDate fecha;
    qint64 paciente = 0;
    std::optional<qint64> doctor;
    QString edad; ///< the age text on the day of the save
    struct Renglon {
        qint64 examen = 0;
        qint64 cantidad = 0;
        Money importe;
    };
    std::vector<Renglon> lineas;
    Money subtotal;
    Money total;
    /// The discount or surcharge, with its kind, when the invoice has one.
    std::optional<TipoAdicion> tipoadicion;
    std::optional<Money> adicional;
};

} // namespace facturacion
