#pragma once

#include "platform/data/pagedrows.h"
#include "results/reglas/hoja.h"
#include "results/reglas/plantillas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <memory>
#include <optional>

/// The rules and queries of the older pending path: the pending-invoice list `Form17`, the supply
/// decrement `Form18`, the stored-format list `Form27` and its template chooser `Form24`.
namespace rutapendiente {

/// The invoices with work left, as `Form17` lists them: not voided, not evaluated, with a queue row
/// not yet decremented or an invoice line not yet evaluated, and with their patient's row; by number.
/// Its fields are those of CampoPendiente, in that order.
tav::data::PagedRows::Query consultapendientes();
/// The listing of consultapendientes(), read in turn (PagedRows::InTurn): nothing counted, the
/// invoices a page at a time from the first as the list is scrolled.
std::unique_ptr<tav::data::PagedRows> facturaspendientes();
/// The fields of facturaspendientes(): the number, the date, the patient's first names, surnames.
enum CampoPendiente : int { kFactura, kFecha, kNombre, kApellido };

/// Puts on the work queue, in one transaction, the units of the lines of `factura` not evaluated yet,
/// when the invoice has no queue row; returns the `correlativo` of each row added.
QList<qint64> encolar(qint64 factura);

/// What the stored-format list shows of an invoice: its patient, the patient's age and sex, and the
/// invoice's date.
struct DatosFactura {
    QString nombre; ///< first names, one blank, surnames
    QString edad;   ///< this year less the birth year, less one, and " Años"; empty without a birth date
    QString sexo;   ///< "Sexo " and the patient's `sexo`
    QString fecha;  ///< the invoice's date, DD/MM/YYYY
    friend bool operator==(const DatosFactura&, const DatosFactura&) = default;
};

/// The data of invoice `factura` on the day `hoy`; nothing when the invoice or its patient is gone.
std::optional<DatosFactura> datosfactura(qint64 factura, const QDate& hoy);

/// The invoice numbers that have queue rows, each once, ascending, after `despues`: at most `limite`.
QList<qint64> facturasencola(qint64 despues, int limite);

/// One supply an exam uses, as the supply decrement shows it.
struct Insumo {
    qint64 codigo = 0;
    QString nombre;
    double cantidad = 0; ///< what one exam uses: the proposed quantity
    QString unidad;
    friend bool operator==(const Insumo&, const Insumo&) = default;
};

/// The supplies of exam `examen` (`Relacion` with `Insumos`), in the order they were listed.
QList<Insumo> insumosde(qint64 examen);

/// One line of a decrement as the user leaves it: the supply code and the quantity, each absent when
/// its cell is empty.
struct LineaDecremento {
    std::optional<qint64> codigo;
    std::optional<double> cantidad;
};

enum class Decremento {
    Hecho,
    Insuficiente, ///< a supply's stock is not above what the lines take of it; nothing was written
};

/// Deducts the supplies of queue unit `correlativo` of `factura`. Every supply is checked first: its
/// stock must be above the sum of its lines' quantities, both in hundredths (an empty quantity counts 0); a
/// supply code that no supply has is checked against nothing. Then, in one transaction: a
/// `decremento` row dated `hoy` with one `decrementodetalle` row per line, each stock lowered by its
/// quantities, the unit marked decremented and, when it was the invoice's last unit to decrement, the invoice
/// marked evaluated. A unit no longer waiting (decremented or closed at another desk) throws
/// tav::data::DbError, and a quantity the rule of typed quantities refuses cantidades::FueraDeRango:
/// nothing is written.
Decremento decrementar(qint64 factura, qint64 correlativo, const QList<LineaDecremento>& lineas,
                       const QDate& hoy);

/// Takes queue unit `correlativo` of `factura` off the queue without a sheet (its invoice line carries
/// sheet id 0), in one transaction; false, having written nothing, when another desk closed it first.
bool quitarsinhoja(qint64 factura, qint64 correlativo);

/// After the template chooser: marks invoice `factura` evaluated when it still has a queue row.
void cerrarfactura(qint64 factura);

/// What the stored-format list hands its template chooser.
struct Llenado {
    qint64 factura = 0;
    QString paciente;
    QString fecha;
    /// The filling list, in order.
    QList<resultados::EntradaCola> lista;
    /// The unit of the current row of the invoice's unit list, when there is one.
    std::optional<resultados::EntradaCola> actual;
};

/// The new sheet of `plantilla` for `llenado`: the free-text, clinical chemistry and chemistry
/// free-text sheets cover the filling list, the others the current unit; named and dated as the list
/// shows the invoice, without age.
resultados::Hoja hojadellenado(const Llenado& llenado, plantillas::Plantilla plantilla);

} // namespace rutapendiente
