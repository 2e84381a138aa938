/*
 * Reads the bench's pending queue rows and turns them into the flat node lists the tree is built
 * from, reads the detail of one row, and keeps the rows put together for one sheet. pendientes()
 * feeds both tree builders, and each builder appends its grouping nodes first and records their
 * count in agrupadores, so the queue rows are the nodes from that position on. Seleccion is filled
 * one detalle() at a time, and plantillapermitida() and hojade() turn it into a new sheet.
 * limpiarcola() empties the whole queue.
 */
#include "workqueue/reglas/mesatrabajo.h"

#include "platform/data/db.h"

#include <QHash>
#include <QSqlQuery>

using tav::data::exec;
using tav::data::Transaction;

namespace mesatrabajo {

namespace {

// Driven by the exams that take results, so the rows of the other exams, however many the queue
// keeps, are never read.
const QString kPendientes =
    QStringLiteral("SELECT t.correlativo, t.factura, e.cod_descripcionexamen, e.examen, e.cod_tipo_examen, "
                   "p.cod_paciente, p.nombre_paciente, p.apellido_paciente "
                   "FROM Examenes e "
                   "INNER JOIN TipoExamen y ON y.cod_tipo_examen = e.cod_tipo_examen "
                   "INNER JOIN EvaluadoTemporal t ON t.cod_descripcionexamen = e.cod_descripcionexamen "
                   "INNER JOIN Factura f ON f.factura = t.factura "
                   "INNER JOIN Pacientes p ON p.cod_paciente = f.cod_paciente "
                   "WHERE e.llenaresultado = 1 AND f.anulada = 0 ");

QString nombrecompleto(const QVariant& nombre, const QVariant& apellido) {
    return nombre.toString() + QLatin1Char(' ') + apellido.toString();
}

// Adds a node whose key is one more than the highest so far: nodes are only added in order.
int agregar(Arbol& arbol, Nodo nodo) {
    // Keys run "1_", "2_" and on by position, so they stay unique only while nodes are never
    // removed from the list.
    nodo.clave = QString::number(arbol.nodos.size() + 1) + QLatin1Char('_');
    arbol.nodos.append(nodo);
    // The index returned is what later nodes store as padre.
    return int(arbol.nodos.size()) - 1;
}

Nodo fila(const Pendiente& p, int padre, const QString& texto) {
    Nodo nodo;
    // For correlativo 42 the text is "42", two blanks, then texto.
    nodo.texto = QString::number(p.correlativo) + QStringLiteral("  ") + texto;
    nodo.padre = padre;
    nodo.correlativo = p.correlativo;
    nodo.paciente = p.paciente;
    return nodo;
}

} // namespace

tav::data::Statement consultapendientes(Vista vista) {
    const QString orden = vista == Vista::Examen
                              ? QStringLiteral("ORDER BY e.cod_descripcionexamen, t.correlativo")
                              : QStringLiteral("ORDER BY p.nombre_paciente, p.cod_paciente, t.correlativo");
    return {kPendientes + orden, {}};
}

QList<Pendiente> pendientes(Vista vista) {
    const tav::data::Statement c = consultapendientes(vista);
    QSqlQuery q = exec(c.sql, c.values);
    QList<Pendiente> filas;
    while (q.next()) {
        // nombrepaciente holds column 6 alone, while nombre joins columns 6 and 7.
        filas.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                      q.value(3).toString(), q.value(4).toLongLong(), q.value(5).toLongLong(),
                      nombrecompleto(q.value(6), q.value(7)), q.value(6).toString()});
    }
    return filas;
}

QList<TipoExamen> tiposexamen() {
    QSqlQuery q =
        exec(QStringLiteral("SELECT cod_tipo_examen, tipo_examen FROM TipoExamen ORDER BY cod_tipo_examen"));
    QList<TipoExamen> tipos;
    while (q.next())
        tipos.append({q.value(0).toLongLong(), q.value(1).toString()});
    return tipos;
}

Arbol arbolporexamen(const QList<TipoExamen>& tipos, const QList<Pendiente>& filas) {
    Arbol arbol;
    QHash<qint64, int> raices;
    for (const TipoExamen& t : tipos) {
        // Every exam type becomes a bold root, even one with no pending rows.
        const int i = agregar(arbol, Nodo{{}, t.nombre, -1, true, true, 0, 0});
        raices.insert(t.codigo, i);
    }
    // One node per exam, by its code: two exams of one name stay apart.
    QHash<qint64, int> examenes;
    for (const Pendiente& p : filas) {
        // A row whose type is not among tipos gets no exam node, so the loop below also leaves its
        // rows out.
        if (examenes.contains(p.examen) || !raices.contains(p.tipo))
            continue;
        // Exam nodes come in the order their first row appears, which the view "Examen" sorts by
        // exam code.
        examenes.insert(p.examen,
                        agregar(arbol, Nodo{{}, p.nombreexamen, raices.value(p.tipo), true, false, 0, 0}));
    }
    // Set before any queue row is added: the nodes from this position on are all queue rows.
    arbol.agrupadores = int(arbol.nodos.size());
    for (const Pendiente& p : filas) {
        if (examenes.contains(p.examen))
            agregar(arbol, fila(p, examenes.value(p.examen), p.nombre));
    }
    return arbol;
}

Arbol arbolporpaciente(const QList<Pendiente>& filas) {
    Arbol arbol;
    QHash<qint64, int> raices;
    // Roots follow each patient's first row, so in the view "Paciente" they come by first names,
    // then by code.
    for (const Pendiente& p : filas) {
        if (raices.contains(p.paciente))
            continue;
        const QString texto = QString::number(p.paciente) + QLatin1Char(' ') + p.nombre;
        raices.insert(p.paciente, agregar(arbol, Nodo{{}, texto, -1, true, true, 0, 0}));
    }
    arbol.agrupadores = int(arbol.nodos.size());
    for (const Pendiente& p : filas)
        agregar(arbol, fila(p, raices.value(p.paciente), p.nombreexamen));
    return arbol;
}

tav::data::Statement consultadetalle(qint64 correlativo) {
    return {QStringLiteral("SELECT t.correlativo, t.factura, p.cod_paciente, t.examen, "
                           "p.nombre_paciente, p.apellido_paciente, p.sexo, f.edad_paciente "
                           "FROM EvaluadoTemporal t "
                           "INNER JOIN Examenes e ON e.cod_descripcionexamen = t.cod_descripcionexamen "
                           "INNER JOIN TipoExamen y ON y.cod_tipo_examen = e.cod_tipo_examen "
                           "INNER JOIN Factura f ON f.factura = t.factura "
                           "INNER JOIN Pacientes p ON p.cod_paciente = f.cod_paciente "
                           "WHERE t.correlativo = ? AND f.anulada = 0"),
            {correlativo}};
}

std::optional<Detalle> detalle(qint64 correlativo) {
    const tav::data::Statement c = consultadetalle(correlativo);
    QSqlQuery q = exec(c.sql, c.values);
    // No row when the correlativo is not queued, its invoice is voided, or its exam, type or
    // patient is missing.
    if (!q.next())
        return std::nullopt;
    return Detalle{q.value(0).toLongLong(),
                   q.value(1).toLongLong(),
                   q.value(2).toLongLong(),
                   q.value(3).toString(),
                   nombrecompleto(q.value(4), q.value(5)),
                   q.value(6).toString(),
                   q.value(7).toString()};
}

QList<OpcionPlantilla> plantillasofrecidas() {
    QList<OpcionPlantilla> opciones;
    // Keeps only the stored templates whose description has enmesa set; for code 3 the text is
    // "3", two blanks, then the name.
    for (const plantillas::Guardada& g : plantillas::guardadas()) {
        if (plantillas::descripcion(g.plantilla).enmesa)
            opciones.append({g.plantilla, QString::number(plantillas::codigo(g.plantilla)) +
                                              QStringLiteral("  ") + g.nombre});
    }
    return opciones;
}

Seleccion::Resultado Seleccion::agregar(const std::optional<Detalle>& fila) {
    // The order of checks matters: with rows selected, a missing row yields OtroPaciente before
    // SinFila is checked, so SinFila only comes back on an empty selection.
    if (!filas_.isEmpty() && (!fila || fila->paciente != filas_.first().paciente))
        return Resultado::OtroPaciente;
    if (!fila)
        return Resultado::SinFila;
    for (const Detalle& d : filas_) {
        // Compares the exam's name as the queue row holds it, not a code.
        if (d.examen == fila->examen)
            return Resultado::Repetida;
    }
    filas_.append(*fila);
    return Resultado::Agregada;
}

QList<qint64> Seleccion::facturas() const {
    QList<qint64> out;
    for (const Detalle& d : filas_) {
        // Invoices 10, 12, 10 give 10, 12, found by a linear search per row.
        if (!out.contains(d.factura))
            out.append(d.factura);
    }
    return out;
}

QList<resultados::EntradaCola> Seleccion::entradas() const {
    QList<resultados::EntradaCola> out;
    // One entry per row, so an invoice with two selected rows yields two entries.
    for (const Detalle& d : filas_)
        out.append({d.factura, d.correlativo});
    return out;
}

bool plantillapermitida(plantillas::Plantilla plantilla, qsizetype facturas) {
    // Two invoices allow only the blank sheet; one or none allow any template.
    return plantilla == plantillas::Plantilla::FormatoEnBlanco || facturas <= 1;
}

resultados::Hoja hojade(const Seleccion& seleccion, plantillas::Plantilla plantilla, const QString& fecha) {
    // The selection must not be empty, because first() needs a row.
    const Detalle& primera = seleccion.filas().first();
    resultados::Hoja hoja =
        resultados::hojanueva(plantilla, primera.factura, seleccion.entradas(), primera.nombre, fecha);
    // hojanueva() was given only the first invoice; the sheet's invoice list is then set to every
    // selected invoice.
    hoja.facturas = seleccion.facturas();
    hoja.edad = primera.edad;
    return hoja;
}

qint64 limpiarcola() {
    Transaction transaction;
    // The count is taken before the commit; no condition limits the rows deleted.
    const qint64 filas = exec(QStringLiteral("DELETE FROM EvaluadoTemporal")).numRowsAffected();
    transaction.commit();
    return filas;
}

} // namespace mesatrabajo
