#pragma once

#include "platform/text/money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <optional>
#include <vector>

/// Rules of the insurers (`seguros`) and of their price lists (`RelSeguroPrecios`), apart from the
/// windows that keep them. Code 0 is "Sin Seguro", the row that stands for no insurer.
namespace seguros {

/// An insurer as its window edits it: the texts as typed.
struct Seguro {
    qint64 codigo = 0;
    QString empresa;
    QString contacto;
    QString telefono;
    QString banco;
    QString cuenta;
};

enum class Resultado {
    Guardado,
    NombreVacio,    ///< the trimmed name is empty
    NombreRepetido, ///< another insurer has exactly the trimmed name
    SinSeguro,      ///< code 0 can be neither changed nor deleted
    ConPacientes,   ///< a patient names the insurer
};

/// The list of the insurers window: every column of every insurer, in the database's order.
QString lista();

/// One entry of an insurer box: the insurer's code and the text shown for it.
struct Entrada {
    qint64 codigo = 0;
    QString texto; ///< the code, two blanks and the name
};

/// The entries of an insurer box, ordered by name.
QList<Entrada> entradas();

/// True for the code of "Sin Seguro".
bool essinseguro(qint64 codigo);

/// The code proposed for a new insurer: the highest stored code plus one, 1 with none stored.
qint64 codigopropuesto();

/// True when a patient names the insurer `codigo`.
bool tienepacientes(qint64 codigo);

/// Adds `s` with every text trimmed under the code taken inside the transaction, which is written
/// back into `s.codigo`. Only adding checks the name.
Resultado agregar(Seguro& s);

/// Writes the trimmed texts of insurer `s.codigo`; any name is taken, empty or repeated. Throws
/// tav::data::DbError when the insurer is gone.
Resultado modificar(const Seguro& s);

/// Deletes insurer `codigo` with its price rows in one transaction, unless a patient names it.
/// Throws tav::data::DbError when the insurer is gone.
Resultado eliminar(qint64 codigo);

/// One row of an insurer's price list as stored: the exam's code and description and the price.
struct PrecioGuardado {
    qint64 examen = 0;
    QString descripcion;
    QVariant precio;
};

/// The price list of insurer `seguro`, in the database's order: only the rows whose exam and insurer
/// still exist.
std::vector<PrecioGuardado> precios(qint64 seguro);

/// The price a row copied from the catalogue starts with, from the catalogue's price text
/// ("L. 1,234.50"): the amount in plain digits behind a blank when it is not negative (" 1234.5",
/// " 125").
QString preciocopiado(const QString& catalogo);

/// The price a cell holds, read whole once (tav::text::boxAmount): empty is 0, digits with at most
/// one point are that amount rounded to the cent when a box takes it (neither negative nor above the
/// ceiling); nothing for any other text.
std::optional<tav::text::Money> precioescrito(const QString& texto);

/// The code prefix a search of the catalogue by code looks for: the number at the start of the
/// typed text in plain decimal digits, or the text itself when that number is 0.
QString prefijocodigo(const QString& dato);

/// One row of a price list as the window holds it: the exam's code and the price as typed; `nueva`
/// for a row copied since the list was read, whose price is added where a stored one is rewritten.
struct FilaPrecio {
    qint64 codigo = 0;
    QString precio;
    bool nueva = false;
};

enum class ResultadoPrecios {
    Guardado,
    SinSeguro,      ///< no insurer chosen
    SinExamenes,    ///< the list has no row
    PrecioInvalido, ///< a price is not a number; nothing was written
};

struct GuardadoPrecios {
    ResultadoPrecios resultado = ResultadoPrecios::Guardado;
    /// With PrecioInvalido, the index of the first row whose price is not a number.
    int fila = -1;
};

/// Saves the price list of `seguro` (none when no insurer is chosen) in one transaction once every
/// price is a number: new rows are added, stored ones rewritten. Throws tav::data::DbError when the
/// insurer or a stored row is gone meanwhile, or the database refuses a write: nothing stays written.
GuardadoPrecios guardarprecios(std::optional<qint64> seguro, const std::vector<FilaPrecio>& filas);

} // namespace seguros
