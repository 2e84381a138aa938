#pragma once

#include "results/reglas/hoja.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

/// The invoice box and the header of the finder and the amendment chooser, and the save of an
/// amended sheet.
namespace cambios {

/// The invoice an invoice box holds, read once: its whole text one plain whole number, or an empty
/// box (invoice 0, as the box starts); nothing for any other text, which lists no sheet.
std::optional<qint64> facturadecaja(const QString& texto);

/// What a stored sheet shows beside "NOMBRE DEL PACIENTE" and "FECHA:": the invoice patient's
/// names joined by one blank, and the invoice date (DD/MM/YYYY). Both empty when the invoice or its
/// patient is missing.
struct Encabezado {
    QString paciente;
    QString fecha;
};
Encabezado encabezado(qint64 factura);

/// An amendment as its window hands it to the save.
struct Cambio {
    /// The stored sheet being amended: invoice, sheet number, template, id and stored version.
    resultados::Hoja hoja;
    /// The cells to store, in order (the comment "W" among them).
    QList<resultados::Celda> celdas;
    /// The administrator who authorised the window's opening.
    QString administrador;
    /// The template's name as recorded in the change log.
    QString plantilla;
    /// The reason sentence.
    QString motivo;
    QDate fecha;
};

/// Rewrites the amended sheet in one transaction (joining the caller's when one is open): deletes
/// the rows of its invoice, sheet number and template; writes `celdas` in order under the invoice's
/// highest remaining sheet number plus one, each with the template, the sheet's stored version and
/// its id (none when the sheet had none); and appends the `historialcambios` row. Returns the new
/// sheet number, or nothing when the stored rows of the sheet's invoice and number are no longer the
/// rows `hoja` was read with (`filas`, `celdas`): amended, deleted or rewritten since, at another
/// desk or by an older window of this one, even when the sheet came back under its own number; then
/// nothing stays written. Database failures throw tav::data::DbError and write nothing either.
std::optional<qint64> guardarcambio(const Cambio& cambio);

} // namespace cambios
