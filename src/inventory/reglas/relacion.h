#pragma once

#include "platform/data/statement.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

/// Rules of the supplies each exam consumes (`Relacion`) and of the exam's supply cost, apart from
/// the inventory window. Every query reads only the rows it names.
namespace relacion {

/// An entry of the inventory window's exam list: an exam type or an exam.
struct Entrada {
    qint64 codigo = 0;
    QString nombre;
};

/// Every exam type, by code.
QList<Entrada> tiposexamen();

/// The exams of type `tipo`, in stored order.
QList<Entrada> examenesdetipo(qint64 tipo);
/// The query examenesdetipo() runs.
tav::data::Statement consultaexamenes(qint64 tipo);

/// A supply an exam uses as the relation list shows it. A supply gone from `Insumos` shows an empty
/// name and unit.
struct Linea {
    qint64 insumo = 0;
    QString nombre;
    double cantidad = 0;
    QString unidad;
};

/// The supplies exam `examen` uses, in stored order.
QList<Linea> insumosdeexamen(qint64 examen);
/// The query insumosdeexamen() runs: supply code, name, quantity and unit.
tav::data::Statement consultainsumos(qint64 examen);

/// The supply cost of exam `examen` as its stored rows give it (see guardar()).
tav::data::Statement consultacosto(qint64 examen);

/// What a save writes of one list row: the supply and its quantity.
struct Uso {
    qint64 insumo = 0;
    double cantidad = 0;
};

/// Replaces the relation rows of exam `examen` with `usos` and stores the exam's supply cost (the sum
/// of quantity times each supply's unit price, unrounded; a supply gone adds nothing) in
/// `Examenes.valor`, in one transaction; returns that cost. Throws tav::data::DbError when the exam is
/// gone, and cantidades::FueraDeRango for a quantity the rule of typed quantities refuses: nothing
/// stays written.
double guardar(qint64 examen, const QList<Uso>& usos);

/// Deletes every relation row of exam `examen`; its stored cost stays.
void borrar(qint64 examen);

} // namespace relacion
