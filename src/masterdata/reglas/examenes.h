#pragma once

#include "masterdata/reglas/busquedas.h"
#include "platform/text/money.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <optional>

/// Rules of the exam catalogue `Examenes` and its types `TipoExamen`, apart from the exams and exam
/// types windows: the list and search, the checks and writes of a save, the delete, and adding and
/// renaming a type.
namespace examenes {

/// The first 100 exams by name. Each row holds the type, code, name, price, delivery time, second
/// price and the fills-results flag.
tav::data::Statement lista();

/// One exam as the exams picker lists it.
struct Catalogado {
    qint64 codigo = 0;
    QString nombre;
};

/// The exams picker's rows: every exam's code and name, ordered by name.
QList<Catalogado> catalogo();

/// True when exam `codigo` has a row.
bool existe(qint64 codigo);

/// At most 100 exams, in the columns of lista(), whose name contains `texto`; letter case ignored,
/// typed text taken literally.
tav::data::Statement busqueda(const QString& texto);

/// One exam as the exams window lists it.
struct Listado {
    std::optional<qint64> tipo; ///< none when the exam has no type
    qint64 codigo = 0;
    QString nombre;
    double precio = 0;
    QString entrega;
    double precioo = 0;
    bool llena = false;
};

/// The rows of lista().
QList<Listado> listados();
/// The rows of busqueda(texto).
QList<Listado> listados(const QString& texto);

/// One entry of the exam type box: the type's code and the text shown for it.
struct EntradaTipo {
    qint64 codigo = 0;
    QString texto; ///< the code, "_" and the name
};

/// The exam type entries in code order.
QList<EntradaTipo> tipos();

/// The entry of type `codigo` as tipos() writes it; none when it has no row.
std::optional<QString> tipo(qint64 codigo);

/// Whether exam `codigo` takes typed results (a stored null counts as no); none when it has no row.
std::optional<bool> llenaresultado(qint64 codigo);

/// What the exams window's boxes hold when "Guardar" is pressed.
struct Datos {
    std::optional<qint64> tipo; ///< the code of the type chosen in the type box; none when none is
    QString nombre;             ///< "Nombre del Examen:"
    QString precio;             ///< "Precio Normal:" as typed
    QString precioo;            ///< "Precio Otros:" as typed
    QString entrega;            ///< "Tiempo de Entrega:"
    QString llena;              ///< "Llena Resultado": exactly "Si" fills results
};

/// An exam as a save stores it.
struct Examen {
    qint64 tipo = 0;
    QString nombre;
    tav::text::Money precio;
    tav::text::Money precioo;
    QString entrega;
    bool llena = false;
};

/// The first check a save fails, in the order they run.
enum class Falta {
    Nada,
    Tipo,        ///< no type chosen
    Nombre,      ///< no name
    Precio,      ///< the price is not one amount within the range a typed amount takes
    PrecioOtros, ///< the second price is not
};

/// The outcome of the checks; `examen` is what a save stores when nothing is missing.
struct Revision {
    Falta falta = Falta::Nada;
    Examen examen;
};

/// Reads the boxes once: each price its box read whole
/// (tav::text::boxAmount: empty is 0, "12/5" or ".00250.50" no price) and rounded to the cent.
Revision revisar(const Datos& datos);

/// Adds an exam and returns the code the database gave it.
qint64 agregar(const Examen& examen);

/// Writes `examen` over exam `codigo`. Throws tav::data::DbError, writing nothing, when it is gone.
void modificar(qint64 codigo, const Examen& examen);

/// True when an invoice line names exam `codigo`: it cannot be deleted.
bool tienefacturas(qint64 codigo);

/// Deletes exam `codigo`; its insurer prices, supplies and order lines stay. Throws
/// tav::data::DbError, deleting nothing, when the exam is gone or an invoice line names it by now.
void eliminar(qint64 codigo);

/// Adds the exam type `nombre` and returns the code the database gave it.
qint64 agregartipo(const QString& nombre);

/// Renames exam type `codigo` to `nombre`; false when no type has that code.
bool renombrartipo(qint64 codigo, const QString& nombre);

} // namespace examenes

Q_DECLARE_METATYPE(examenes::Listado)
