#pragma once

#include "platform/data/statement.h"
#include "results/reglas/hoja.h"
#include "results/reglas/plantillas.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <optional>

/// The rules and queries of the work bench `Form3view`: the pending queue rows, the tree built from
/// them in its two views, the detail of one row, the selection of one patient's rows and the sheet
/// it opens, and the clearing of the whole queue.
namespace mesatrabajo {

/// How the tree groups the pending rows.
enum class Vista {
    Examen,   ///< by exam type and exam
    Paciente, ///< by patient
};

/// A queue row listed on the bench: its exam takes results, its exam type exists, its invoice is not
/// voided and the invoice's patient exists.
struct Pendiente {
    qint64 correlativo = 0;
    qint64 factura = 0;
    qint64 examen = 0;      ///< the exam's code
    QString nombreexamen;   ///< `Examenes.examen`
    qint64 tipo = 0;        ///< the exam's type
    qint64 paciente = 0;    ///< the invoice's patient
    QString nombre;         ///< the patient's first names and surnames, joined by a blank
    QString nombrepaciente; ///< the first names alone
};

/// The pending rows (see pendientes()), read from the exams that take results down to their queue
/// rows, so the queue's other rows are never read.
tav::data::Statement consultapendientes(Vista vista);

/// The pending rows: by exam code for the view "Examen"; by the patient's first names (then code)
/// for the view "Paciente"; by `correlativo` within those.
QList<Pendiente> pendientes(Vista vista);

/// A row of `TipoExamen`.
struct TipoExamen {
    qint64 codigo = 0;
    QString nombre;
};
/// Every exam type, by code.
QList<TipoExamen> tiposexamen();

/// One node of the tree.
struct Nodo {
    QString clave; ///< unique: a number and "_"
    QString texto;
    int padre = -1;      ///< the parent's position in Arbol::nodos; -1 for a root
    bool agrupa = false; ///< a grouping node (exam type, exam or patient); else a queue row
    bool negrita = false;
    qint64 correlativo = 0; ///< queue rows: the row's `correlativo`
    qint64 paciente = 0;    ///< queue rows: the invoice's patient
    friend bool operator==(const Nodo&, const Nodo&) = default;
};

/// The nodes of a tree in the order they are added: the grouping nodes first, the queue rows after.
struct Arbol {
    QList<Nodo> nodos;
    int agrupadores = 0; ///< how many grouping nodes lead the list (`segundoniveltree`)
};

/// The view "Examen": every exam type as a bold root, under it one node per exam with pending rows,
/// and under that one node per row ("correlativo", two blanks, the patient's name).
Arbol arbolporexamen(const QList<TipoExamen>& tipos, const QList<Pendiente>& filas);

/// The view "Paciente": one bold root per patient with pending rows ("code name surnames"), in the
/// order of `filas`, and under it one node per row ("correlativo", two blanks, the exam's name).
Arbol arbolporpaciente(const QList<Pendiente>& filas);

/// The row the detail of the bench shows.
struct Detalle {
    qint64 correlativo = 0;
    qint64 factura = 0;
    qint64 paciente = 0;
    QString examen; ///< the exam's name as the queue row holds it
    QString nombre; ///< the patient's full name
    QString sexo;
    QString edad; ///< the invoice's age text; empty when it has none
    friend bool operator==(const Detalle&, const Detalle&) = default;
};

/// The row detalle() reads.
tav::data::Statement consultadetalle(qint64 correlativo);

/// Queue row `correlativo` when it is still queued on an invoice that is not voided, with its exam,
/// exam type and patient; nothing otherwise.
std::optional<Detalle> detalle(qint64 correlativo);

/// One template the bench offers: shown as "code", two blanks, the name.
struct OpcionPlantilla {
    plantillas::Plantilla plantilla = plantillas::Plantilla::Ninguna;
    QString texto;
    friend bool operator==(const OpcionPlantilla&, const OpcionPlantilla&) = default;
};
/// The stored templates the bench offers (all but chemistry free text), by code.
QList<OpcionPlantilla> plantillasofrecidas();

/// The rows put together for one sheet, in the order they were added.
class Seleccion {
public:
    enum class Resultado {
        Agregada,
        OtroPaciente, ///< the row's patient is not the selection's
        SinFila,      ///< no row is shown
        Repetida,     ///< an exam of that name is already selected
    };

    /// Adds `fila` when it belongs to the selection's patient (compared by code) and no selected
    /// row has an exam of the same name. With rows selected, no row shown counts as another patient.
    Resultado agregar(const std::optional<Detalle>& fila);
    void vaciar() { filas_.clear(); }

    bool vacia() const { return filas_.isEmpty(); }
    const QList<Detalle>& filas() const { return filas_; }
    /// The invoices of the selected rows, each once, in the order they first entered.
    QList<qint64> facturas() const;
    /// The queue entries the sheet closes.
    QList<resultados::EntradaCola> entradas() const;

private:
    QList<Detalle> filas_;
};

/// True when a sheet of template `plantilla` may cover rows of `facturas` invoices: one invoice, or
/// any number on a blank free-text sheet.
bool plantillapermitida(plantillas::Plantilla plantilla, qsizetype facturas);

/// The new sheet of template `plantilla` for `seleccion` (not empty), dated `fecha`: its invoices,
/// the entries it closes, and the patient's name and age from the first selected row.
resultados::Hoja hojade(const Seleccion& seleccion, plantillas::Plantilla plantilla, const QString& fecha);

/// Deletes every row of the work queue in one transaction; returns how many there were.
qint64 limpiarcola();

} // namespace mesatrabajo
