#pragma once

#include "platform/data/pagedrows.h"
#include "platform/data/statement.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

#include <optional>
#include <utility>

/// The queries of the patient and exam searches. Typed text is always a bound value: a prefix
/// search escapes it for LIKE, so quotes, `%` and `_` match themselves. Each query reads an index.
namespace busquedas {

/// Every patient (code, first name, surname), ordered by surname.
tav::data::Statement todoslospacientes();

/// The fields of every listing of patients read a page at a time, in order.
enum CampoPaciente : int { kCodigo, kNombre, kApellido };

/// The rows of todoslospacientes(), to be read a page at a time; fields as CampoPaciente.
tav::data::PagedRows::Query listadepacientes();

/// Every patient by first names, then code, to be read a page at a time; fields as CampoPaciente.
tav::data::PagedRows::Query pacientesporprimernombre();

/// The patients whose first names, or with `porApellido` whose surnames, contain `texto` (letter
/// case ignored, typed text taken literally), by first names, to be read a page at a time; every
/// patient with no `texto`. Fields as CampoPaciente.
tav::data::PagedRows::Query pacientesquecontienen(bool porApellido, const std::optional<QString>& texto);

/// At most 50 patients (code, first name, surname) whose first name, or with `porApellido` whose
/// surname, begins with `texto`, letter case ignored, ordered by that column.
tav::data::Statement pacientes(bool porApellido, const QString& texto);

/// One patient as the patient search lists him.
struct PacienteListado {
    qint64 codigo = 0;
    QString nombre;
    QString apellido;
};

/// The rows of pacientes(porApellido, texto).
QList<PacienteListado> pacienteslistados(bool porApellido, const QString& texto);

/// The patient `codigo` (code, first name, surname, address, sex, birth date, insurer).
tav::data::Statement paciente(qint64 codigo);

/// The exam list (code, description, price): with `seguro` 0 the whole catalogue at its own
/// prices, ordered by description; otherwise only the exams with a price for that insurer, at that
/// price.
tav::data::Statement examenes(qint64 seguro);

/// The catalogue exams (code, description, price) whose description, or with `porCodigo` whose
/// code written in decimal digits, begins with `texto`, ordered by that column, all of them.
tav::data::Statement catalogo(bool porCodigo, const QString& texto);

/// The price list of insurer `seguro` (code, description, price) in the database's order: the
/// rows whose exam and insurer still exist.
tav::data::Statement preciosdeseguro(qint64 seguro);

/// The exams of examenes(seguro) whose description, or with `porCodigo` whose code written in
/// decimal digits, begins with `texto`. Catalogue searches give at most 60 exams; an insurer's
/// price list is not limited.
tav::data::Statement examenes(qint64 seguro, bool porCodigo, const QString& texto);

/// One exam as the exam search lists it.
struct ExamenListado {
    qint64 codigo = 0;
    QString descripcion;
    double precio = 0;
};

/// The rows of examenes(seguro).
QList<ExamenListado> exameneslistados(qint64 seguro);
/// The rows of examenes(seguro, porCodigo, texto).
QList<ExamenListado> exameneslistados(qint64 seguro, bool porCodigo, const QString& texto);
/// The rows of catalogo(porCodigo, texto).
QList<ExamenListado> catalogolistado(bool porCodigo, const QString& texto);

/// The rows of `consulta`, each as the texts of its first two columns joined by `separador`: the
/// entries of a choice box ("3 Seguros Atlas", "2_Quimica").
QStringList entradas(const tav::data::Statement& consulta, QChar separador);

/// The first entry of entradas(); none when `consulta` yields no row.
std::optional<QString> entrada(const tav::data::Statement& consulta, QChar separador);

/// The codes whose decimal digits begin with `prefijo`, as closed ranges: "1" is 1, 10 to 19,
/// 100 to 199 and so on up to the largest code. An empty prefix covers every code from 0; a prefix
/// with anything but digits, or a longer one starting with 0, covers none.
QList<std::pair<qint64, qint64>> rangosdecodigo(const QString& prefijo);

} // namespace busquedas
