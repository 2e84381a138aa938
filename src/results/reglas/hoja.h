#pragma once

#include "results/reglas/plantillas.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

/// How a result sheet is opened: the one value every opener hands to a result window.
///
/// A result window (`Form20` hematology, `Form21` urinalysis, `Form22` clinical chemistry, `Form23`
/// parasitology) knows its sheet only through a Hoja; it never reads the bench, the older path's
/// lists or the process-wide sheet variables. An opener builds the value and calls abrirhoja(),
/// which fills the window of the value's template, shows it modally and returns, once the window
/// has closed, what it saved:
///
/// - a new sheet (Modo::Nueva, built with hojanueva()): the invoice, the queue entries the sheet
///   covers, the template and the version that the opener laid out (the template's current version
///   when it opened), the patient's name and the date to show. The window lays out the lines of that
///   version with the reference values of the invoice patient's category (the units on urinalysis).
///   Its save takes the sheet number (the invoice's highest plus one) and the sheet id (the highest
///   plus one) inside one transaction that also stores every cell under that version and closes each
///   covered queue entry; the window keeps both numbers and "Imprimir" marks by that id.
/// - a stored sheet (Modo::Consulta, built with hojaguardada()): its invoice, sheet number, sheet id,
///   template, stored version and stored cells. The window lays out the stored version, places each
///   stored value by its cell address and opens in view mode: nothing can be typed or saved.
///   "Imprimir" marks the lines of that sheet id.
/// - a preview (Modo::VistaPrevia, built with vistaprevia()): a template and the parameter codes of
///   an unsaved composition. Sheet id 0: it cannot be saved and printing marks nothing.
///
/// The window tells its opener that it saved through abrirhoja()'s result: the sheet id and the
/// sheet number it stored, or nothing when it closed unsaved.
namespace resultados {

/// One work-queue entry (`EvaluadoTemporal`) that a new sheet closes when it is saved.
struct EntradaCola {
    qint64 factura = 0;
    qint64 correlativo = 0;
    friend bool operator==(const EntradaCola&, const EntradaCola&) = default;
};

/// One stored cell of a sheet: its address (`celda`) and its text (`valor`).
struct Celda {
    QString celda;
    QString valor;
    friend bool operator==(const Celda&, const Celda&) = default;
};

enum class Modo {
    Nueva,       ///< a new sheet, to be typed and saved once
    Consulta,    ///< a stored sheet, shown for viewing and printing only
    VistaPrevia, ///< an unsaved template composition, shown without a sheet
};

/// The identity of the sheet a result window shows.
struct Hoja {
    Modo modo = Modo::Nueva;
    /// The sheet's template.
    plantillas::Plantilla plantilla = plantillas::Plantilla::Ninguna;
    /// The sheet's invoices; the grid and parasitology sheets have one.
    QList<qint64> facturas;
    /// New sheets: the queue entries the save closes.
    QList<EntradaCola> entradas;
    /// Grid sheets: the template version laid out (new sheets) or stored (stored sheets); 0 none.
    qint64 version = 0;
    /// Stored sheets: the sheet id (`iduniversalformato`); 0 for a new sheet and a preview.
    qint64 idformato = 0;
    /// Stored sheets: the sheet number (`NumFormato`) within the first invoice; 0 otherwise.
    qint64 numformato = 0;
    /// Stored sheets: the stored cells in the order they were written.
    QList<Celda> celdas;
    /// Stored sheets: the key (`diferenciador`) of each cell's row, in the order of `celdas`. A row
    /// is never written again under its key, so these tell the rows read from any written since.
    QList<qint64> filas;
    /// Previews: the parameter codes of the composition, in its order.
    QList<qint64> composicion;
    /// What the window shows beside "NOMBRE DEL PACIENTE", "FECHA:" and the age, when it has one.
    QString paciente;
    QString fecha;
    QString edad;
    /// Stored sheets: the free-text sheet disables its menus "Edicion" and "Administracion de
    /// Formatos" too.
    bool sinformatos = false;
};

/// What a saved sheet was stored as: its sheet id and, per invoice of the sheet, its sheet number.
struct Guardado {
    qint64 idformato = 0;
    QList<qint64> numformatos;
    friend bool operator==(const Guardado&, const Guardado&) = default;
};

/// A new sheet of template `plantilla` for `factura` covering `entradas`, laid out at the template's
/// current version (grid templates).
Hoja hojanueva(plantillas::Plantilla plantilla, qint64 factura, const QList<EntradaCola>& entradas,
               const QString& paciente, const QString& fecha);

/// The stored sheet of id `idformato`, in view mode, with its cells; nothing when no row carries the
/// id. The template, version, invoice and sheet number come from its first row; the patient's name,
/// date and age are the caller's to fill.
std::optional<Hoja> hojaguardada(qint64 idformato);

/// The stored sheet number `numformato` of invoice `factura`, as hojaguardada(idformato) gives it.
std::optional<Hoja> hojaguardada(qint64 factura, qint64 numformato);

/// One stored sheet of an invoice as the lists of an invoice's sheets show it.
struct HojaListada {
    qint64 numformato = 0;
    plantillas::Plantilla plantilla = plantillas::Plantilla::Ninguna;
    QString nombre; ///< `Plantilla.Plantilla`
    friend bool operator==(const HojaListada&, const HojaListada&) = default;
};

/// The stored sheets of invoice `factura`, one per sheet number and template, by sheet number; a
/// sheet whose template has no `Plantilla` row is left out.
QList<HojaListada> hojasdefactura(qint64 factura);

/// What reopening a stored sheet reads of its invoice.
struct FacturaHoja {
    bool pagada = false;
    QString edad; ///< the age text stored with the invoice (`Factura.edad_paciente`)
};

/// What invoice `factura` holds for reopening its sheets; nothing when it has no row.
std::optional<FacturaHoja> facturahoja(qint64 factura);

/// A preview of grid template `plantilla` composed of the parameters `composicion`, in order.
Hoja vistaprevia(plantillas::Plantilla plantilla, const QList<qint64>& composicion);

/// The name of the PDF file of `hoja`: its invoice(s) and sheet number ("Factura 12 Hoja 3.pdf");
/// a sheet not saved yet names its template instead of the number, a preview only its template.
QString nombrepdf(const Hoja& hoja);

/// Fills the result window of `hoja.plantilla` for `hoja`, shows it modally and returns once it has
/// closed: what the window saved, or nothing when it closed unsaved. A template without a window
/// here opens nothing.
std::optional<Guardado> abrirhoja(const Hoja& hoja);

} // namespace resultados
