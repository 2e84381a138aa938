#pragma once

#include "results/reglas/hoja.h"
#include "results/reglas/plantillas.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

#include <optional>

/// Where the lines of a grid template land on a result sheet, and what stands beside each: the
/// rules every opener of a grid sheet shares (the work bench, the older path, the stored-sheet
/// windows, the amendment windows and the template preview).
namespace resultados {

using plantillas::Plantilla;

/// Where line `n` (from 0) of a grid template stands on its sheet: the grid row, the column of its
/// name, its result column and its reference-value column (-1 on urinalysis, which has none).
struct Lugar {
    int fila = 0;
    int nombre = 0;
    int resultado = 0;
    int referencia = -1;
    friend bool operator==(const Lugar&, const Lugar&) = default;
};

/// The place of line `n` of template `plantilla`; nothing when the sheet has no room for it
/// (22 lines on hematology, 32 on urinalysis, 34 on clinical chemistry) or the template has no grid.
std::optional<Lugar> lugarlinea(Plantilla plantilla, int n);

/// The patient as the reference values see him.
struct Categoria {
    bool nino = false;   ///< a child (see tav::text::isChild)
    bool hombre = false; ///< `sexo` is exactly "Masculino"
    friend bool operator==(const Categoria&, const Categoria&) = default;
};

/// The category of a patient of sex `sexo`, born on `nacimiento` (invalid when unknown: an adult),
/// with the flag `eadulto`, on `hoy`.
Categoria categoria(const QString& sexo, const QDate& nacimiento, bool eadulto, const QDate& hoy);

/// The category of the patient of invoice `factura` today; an adult who is not a man when the
/// invoice or its patient is missing.
Categoria categoriadefactura(qint64 factura);

/// The reference values of one parameter by category (`valparametros.cod_sexo`: 1 man, 2 woman,
/// 3 child, 4 everyone).
using Referencias = QMap<int, QString>;

/// The reference value shown for a patient of category `c`: the first of these that the parameter
/// has with a text: for a child category 3; then category 1 for a man and 2 for anyone else; then
/// category 4. Empty when none applies.
QString valorreferencia(const Referencias& referencias, const Categoria& c);

/// The reference values of every parameter of version `version` of template `plantilla`.
QHash<qint64, Referencias> referenciasversion(Plantilla plantilla, qint64 version);

/// One cell that the layout writes into a sheet's grid. `arriba` aligns the text to the left top.
struct CeldaRejilla {
    int fila = 0;
    int columna = 0;
    QString texto;
    bool arriba = false;
    friend bool operator==(const CeldaRejilla&, const CeldaRejilla&) = default;
};

/// The cells that lay `lineas` out on a sheet of template `plantilla` opened in `modo`: each line's
/// name in its place (empty for a line break), and beside it
/// - a new or stored sheet whose reference kind is by category (hematology, chemistry): the
///   reference value for `c`, from `referencias`;
/// - a new sheet whose reference kind is the unit (urinalysis): the parameter's unit in the result
///   cell (a stored one shows the stored values there instead);
/// - a preview: the parameter's unit in the result cell, no reference value.
/// Lines without a place are left out.
QList<CeldaRejilla> disponerlineas(Plantilla plantilla, const QList<plantillas::Linea>& lineas,
                                   const QHash<qint64, Referencias>& referencias, const Categoria& c,
                                   Modo modo);

/// The layout of a grid sheet: the lines of version `version` of template `plantilla` for a patient
/// of category `c`, opened in `modo` (see disponerlineas()).
QList<CeldaRejilla> disponerhoja(Plantilla plantilla, qint64 version, const Categoria& c, Modo modo);

/// Where Enter goes from cell (`fila`, `columna`) of a sheet of template `plantilla` laid out as
/// `disposicion` (the cells of disponerlineas()): the first row below `fila` where a line with a
/// name stands and `columna` is its result or reference column. Nothing when no such row follows.
std::optional<int> filasiguiente(Plantilla plantilla, const QList<CeldaRejilla>& disposicion, int fila,
                                 int columna);

/// The grid cell (row, column) a stored address names: the letter gives the column (A is 1) and the
/// number the row ("E11" is row 11, column 5). Nothing for the comment "W", a parasitology box
/// number or any other text.
std::optional<std::pair<int, int>> celdarejilla(const QString& celda);

/// The address of grid cell (`fila`, `columna`): "B3" for row 3, column 2.
QString direccioncelda(int fila, int columna);

/// The stored cells of a grid sheet of template `plantilla`: the values placed by their addresses
/// (left-top aligned on urinalysis) and the comment "W". Addresses that name no cell of the grid are
/// left out; `filas` and `columnas` are the grid's size.
struct Valores {
    QList<CeldaRejilla> celdas;
    QString comentario;
};
Valores valoresguardados(Plantilla plantilla, const QList<Celda>& celdas, int filas, int columnas);

} // namespace resultados
