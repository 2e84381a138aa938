#pragma once

#include "results/reglas/hoja.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace resultados {

/// How the reopening of a stored sheet ended.
enum class Reapertura {
    Rechazada, ///< the invoice is not fully paid and the user chose not to go on: nothing opened
    SinHoja,   ///< no stored row names the sheet, or its template has no window: nothing opened
    Mostrada,  ///< the sheet was shown and its window has closed
};

/// The question asked before a sheet of an invoice not fully paid is shown.
inline const QString kFacturaPendiente =
    QStringLiteral("La factura aun no ha sido cancelada en su totalidad. desea continuar");

/// Where a finder's reopening differs from the usual one.
struct OpcionesReapertura {
    /// The question asked before a sheet of an invoice not fully paid; empty asks none.
    QString pregunta = kFacturaPendiente;
    /// Whether the window shows the invoice's age text where its template shows one.
    bool edad = true;
    /// Whether the free-text sheet keeps "Edicion" and "Administracion de Formatos" enabled. The
    /// pending prints and a patient's history disable them: a patient's stored text is no format.
    bool menusformatos = true;
};

/// Reopens a stored sheet read-only in its template's result window, for viewing and printing: the
/// one operation every finder of stored sheets calls (pending prints, a patient's history, the
/// sheets of an invoice, the older path's stored-format list, the amendment chooser's view).
///
/// `hoja` is the sheet as hojaguardada() read it (nothing when no row carries its id or number);
/// `factura` the invoice the caller's line names; `paciente` and `fecha` what the window shows as the
/// patient's name and the date. In order: when `factura` has a `Factura` row that is not paid, it asks
/// kFacturaPendiente (Yes/No, the program's title) and No ends it; then, with a sheet, it shows the
/// invoice's age text (`Factura.edad_paciente`, empty without a row) where the template shows one and
/// opens the window through abrirhoja(), which lays out the stored version with the reference values
/// of the invoice patient's category, places the values by cell and opens in view mode. It returns
/// once the window has closed. Printing marks the lines of the sheet id the Hoja carries. `opciones`
/// may give another question or none, and leave the age out.
Reapertura abrirformatoguardado(qint64 factura, const std::optional<Hoja>& hoja, const QString& paciente,
                                const QString& fecha, const OpcionesReapertura& opciones = {});

} // namespace resultados
