#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

/// The result templates (`Plantilla`): what each of the six is, the versions of the grid templates
/// (`PlantillaParametro`, each an ordered list of parameter codes written once and never changed, so
/// that every stored sheet can be laid out again from the version it was typed on) and the sheet id
/// the next saved sheet takes. Every other file names a template through Plantilla.
namespace plantillas {

/// A template by its code (`Cod_Plantilla`); Ninguna for no template or a code no template has.
enum class Plantilla : int {
    Ninguna = 0,
    FormatoEnBlanco = 1,   ///< free text ("Formato en Blanco")
    Hematologia = 2,       ///< grid
    Uroanalisis = 3,       ///< grid
    QuimicaClinica = 4,    ///< grid ("Quimica - Clinica")
    Parasitologia = 5,     ///< ten boxes
    QuimicaTextoLibre = 6, ///< free text ("Quimica Texto Libre")
};

/// How a template's sheet is typed.
enum class Forma {
    Ninguna,
    TextoLibre, ///< one text, stored as the cell "1"
    Rejilla,    ///< versioned parameter lines in a grid
    Cajas,      ///< labelled boxes, stored by box number
};

/// What stands beside a line of a grid sheet.
enum class Referencia {
    Ninguna,      ///< nothing: the sheet has no parameter lines
    PorCategoria, ///< the reference value for the patient's category, in its own column
    Unidad,       ///< the parameter's unit, in the result cell of a new sheet
};

/// The result window that shows a template's sheets.
enum class Ventana { Ninguna, Form19, Form20, Form21, Form22, Form23, Form36 };

/// What one template is.
struct Descripcion {
    Plantilla plantilla = Plantilla::Ninguna;
    Forma forma = Forma::Ninguna;
    QString titulo; ///< the sheet's title; empty on free-text sheets
    Ventana ventana = Ventana::Ninguna;
    Referencia referencia = Referencia::Ninguna;
    QString enmensaje;   ///< the name the composition's save message gives it; grid templates only
    bool enmesa = false; ///< the work bench offers it
};

/// The six templates, by code.
const QList<Descripcion>& todas();

/// What `plantilla` is; Ninguna's description (nothing) for a code no template has.
const Descripcion& descripcion(Plantilla plantilla);

/// The template of stored code `codigo`; Ninguna when none of the six has it.
Plantilla desdecodigo(qint64 codigo);

/// The code stored for `plantilla`.
qint64 codigo(Plantilla plantilla);

/// True for the templates whose sheet is a grid of versioned parameter lines.
bool esrejilla(Plantilla plantilla);

/// One row of `Plantilla`: a template and its stored name.
struct Guardada {
    Plantilla plantilla = Plantilla::Ninguna;
    QString nombre;
    friend bool operator==(const Guardada&, const Guardada&) = default;
};

/// The stored templates that are one of the six, by code.
QList<Guardada> guardadas();

/// The parameter every new database holds (see schema.sql): its line leaves an empty row and it may
/// stand on any number of lines of one version. Known by its code, whatever its name.
constexpr qint64 kSaltoDeLinea = 1;

/// One line of a version: its parameter's code, with the name and unit stored now.
struct Linea {
    qint64 parametro = 0;
    QString nombre;
    QString unidad;
    /// True for a line of the line-break parameter.
    bool essalto() const { return parametro == kSaltoDeLinea; }
    friend bool operator==(const Linea&, const Linea&) = default;
};

/// The highest version of grid template `plantilla`; 0 when it has none.
qint64 versionactual(Plantilla plantilla);

/// The lines of version `version` of template `plantilla`, in their order, line breaks included.
QList<Linea> lineas(Plantilla plantilla, qint64 version);

/// The lines of an unsaved composition: the parameters `codigos` in the order given; a code no
/// parameter has gives a line with neither name nor unit.
QList<Linea> lineasparametros(const QList<qint64>& codigos);

/// Every parameter as a line, ordered by name.
QList<Linea> todoslosparametros();

/// Stores `codigos` as a new version of template `plantilla`, numbered inside the transaction as the
/// highest version plus one (1 for the first), its lines ordered from 0. Returns that number, or
/// nothing, having written nothing, when one of the parameters is no longer stored.
std::optional<qint64> guardarversion(Plantilla plantilla, const QList<qint64>& codigos);

/// The sheet id (`iduniversalformato`) the next saved sheet takes: the highest stored plus one, 1
/// when none is stored. A save reads it inside its transaction.
qint64 siguienteidformato();

} // namespace plantillas
