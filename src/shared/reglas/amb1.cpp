/*
 * Defines the data environment. Amb1::command returns, by name, a copy of a command definition
 * (SQL text, lock type, an optional table and key, and a shape of child relations or a grouping)
 * from a table built on the first call. The Amb1 singleton lists its recordset members in all_.
 * recordset() searches all_ by name regardless of case, and closeAll closes and unfilters every
 * recordset in it. The SQL joins tables through WHERE conditions and builds display names with the
 * helpers at the top.
 */
#include "shared/reglas/amb1.h"

#include "shared/reglas/stock.h"

#include <QHash>

#include <exception>

using tav::data::Command;
using tav::data::LockType;
using tav::data::Relation;
using tav::data::Shape;

namespace {

// First name, a blank and surname; a missing part counts as empty text.
QString fullName(const QString& first, const QString& last) {
    // SQL's || yields NULL when either side is NULL, hence COALESCE. For example, first name 'X'
    // with a NULL surname gives 'X ', and two NULLs give a single blank.
    return QStringLiteral("COALESCE(%1, '') || ' ' || COALESCE(%2, '')").arg(first, last);
}

// The patient's full name, used as the nombre or NOMBRE column of several queries below.
const QString kPatientName =
    fullName(QStringLiteral("Pacientes.nombre_paciente"), QStringLiteral("Pacientes.apellido_paciente"));

// The lines of every invoice with their exam; shared by rfact1 and Command2.
QString invoiceLinesSql() {
    // Invoice lines in insertion order (FacturaDetalle.id). The exam code appears twice, the
    // second time from Examenes as EXPR1.
    return QStringLiteral(
        "SELECT FacturaDetalle.factura, FacturaDetalle.cod_descripcionexamen, "
        "Examenes.cod_descripcionexamen AS EXPR1, Examenes.examen, Examenes.precio, FacturaDetalle.cantidad, "
        "FacturaDetalle.subtotal, Factura.factura AS EXPR2 FROM FacturaDetalle, Examenes, Factura "
        "WHERE FacturaDetalle.cod_descripcionexamen = Examenes.cod_descripcionexamen "
        "AND FacturaDetalle.factura = Factura.factura ORDER BY FacturaDetalle.id");
}

// Pairs a child command with the parent and child columns it is related on, plus an optional
// nested shape, as Command3 carries Command4 below.
Relation relate(const QString& name, const QString& sql, const char* parentColumn, const char* childColumn,
                Shape shape = {}) {
    return Relation{name, sql, QString::fromLatin1(parentColumn), QString::fromLatin1(childColumn),
                    std::move(shape)};
}

// A grouping shape: child names the grouped level and by lists its columns. For example,
// rcorte_Grouping groups as rcorte on fecha and anulada.
Shape group(const char* child, QStringList by) {
    Shape s;
    s.groupChild = QString::fromLatin1(child);
    s.groupBy = std::move(by);
    return s;
}

// Sets only the name, lock, SQL and shape. The few commands that name a table or key set those
// afterwards.
Command query(const char* name, LockType lock, QString sql, Shape shape = {}) {
    Command c;
    c.name = QString::fromLatin1(name);
    c.lock = lock;
    c.sql = std::move(sql);
    c.shape = std::move(shape);
    return c;
}

// Keyed by name with case as written; insert replaces any earlier command of the same name.
QHash<QString, Command> makeCommands() {
    QHash<QString, Command> all;
    auto add = [&](Command c) { all.insert(c.name, c); };

    // These 31 commands get only a name and a lock here, with no SQL, table or shape.
    for (const char* name :
         {"empleado",   "Factura",    "Pacientes",   "Examenes", "tipoexamen2", "acceso",       "consultas",
          "Insumos",    "Relacion",   "secexam",     "modulos",  "usumodu",     "Pendientes",   "defa",
          "plantillas", "Resultados", "showresul",   "blanco",   "decremento",  "decredetalle", "conresul",
          "concli",     "provinsumo", "Proveedores", "temporal", "RepAgotado",  "multiusos",    "repcambios",
          "encabezado", "doctores",   "Tempora"}) {
        Command c;
        c.name = QString::fromLatin1(name);
        // concli is the only read-only command of this list; the other 30 are updatable.
        c.lock = c.name == QLatin1String("concli") ? LockType::ReadOnly : LockType::Updatable;
        add(c);
    }

    // Each of these reads a whole table and records it as table; for example, detalle reads SELECT
    // * FROM FacturaDetalle.
    for (auto [name, table] : {std::pair{"tipoexamen", "TipoExamen"}, std::pair{"detalle", "FacturaDetalle"},
                               std::pair{"tarjeta", "tarjeta"}, std::pair{"tempo", "Tempo"}}) {
        Command c =
            query(name, LockType::Updatable, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        c.table = QString::fromLatin1(table);
        add(c);
    }

    const auto RO = LockType::ReadOnly;
    const auto UP = LockType::Updatable;

    // Invoices with their patient. deuda is total minus abono, so a total of 100.00 with an abono
    // of 40.00 gives 60.00. Each invoice's lines come through the child Command1, related on
    // factura.
    add(query(
        "rfact1", RO,
        QStringLiteral("SELECT Factura.factura, Factura.fecha, Factura.cod_paciente, "
                       "Pacientes.direccion_paciente, Factura.sub_total, Factura.total, Factura.faturado, "
                       "Factura.tipo_factura, Pacientes.nombre_paciente, Pacientes.apellido_paciente, "
                       "Factura.adicional, Factura.valadicional, Factura.anulada, Factura.abono, "
                       "Factura.total - Factura.abono AS deuda, %1 AS nombre FROM Factura, Pacientes "
                       "WHERE Factura.cod_paciente = Pacientes.cod_paciente ORDER BY Factura.factura")
            .arg(kPatientName),
        Shape{{relate(QStringLiteral("Command1"), invoiceLinesSql(), "factura", "factura")}, {}, {}}));

    // Invoices ordered by date, type and number, grouped as rcorte on fecha and anulada. The
    // tarjeta, efectivo and cheque columns give each invoice's split by payment kind.
    add(query(
        "rcorte_Grouping", RO,
        QStringLiteral("SELECT Factura.factura, Factura.fecha, Factura.cod_paciente, Factura.total, "
                       "Factura.faturado, Factura.tipo_factura, Pacientes.nombre_paciente, "
                       "Pacientes.apellido_paciente, Factura.anulada, Factura.tarjeta, Factura.efectivo, "
                       "Factura.cheque, %1 AS nombre FROM Factura, Pacientes "
                       "WHERE Factura.cod_paciente = Pacientes.cod_paciente "
                       "ORDER BY Factura.fecha, Factura.tipo_factura, Factura.factura")
            .arg(kPatientName),
        group("rcorte", {QStringLiteral("fecha"), QStringLiteral("anulada")})));

    // Exam types, each with its exams as the child rlistaexamenes related on cod_tipo_examen.
    // DataReport3 and DataReport14 read this command.
    add(query("rexamenes", RO,
              QStringLiteral("SELECT cod_tipo_examen, tipo_examen FROM TipoExamen ORDER BY cod_tipo_examen"),
              Shape{{relate(QStringLiteral("rlistaexamenes"),
                            QStringLiteral("SELECT cod_descripcionexamen, examen, precio, tiempo_entrega, "
                                           "cod_tipo_examen FROM Examenes ORDER BY cod_descripcionexamen"),
                            "cod_tipo_examen", "cod_tipo_examen")},
                    {},
                    {}}));

    // Command3's own shape, giving each invoice its lines as Command4, so the chain runs three
    // levels deep: Command2, then Command3, then Command4.
    const Shape command3Shape{
        {relate(QStringLiteral("Command4"), invoiceLinesSql(), "factura", "factura")}, {}, {}};
    add(query("Command2", RO, QStringLiteral("SELECT total FROM Factura ORDER BY factura"),
              Shape{{relate(QStringLiteral("Command3"),
                            QStringLiteral("SELECT Factura.factura, Factura.fecha, Factura.cod_paciente, "
                                           "Pacientes.direccion_paciente, Factura.total, Factura.faturado, "
                                           "Factura.tipo_factura, Pacientes.nombre_paciente, "
                                           "Pacientes.apellido_paciente FROM Factura, Pacientes "
                                           "WHERE Factura.cod_paciente = Pacientes.cod_paciente "
                                           "ORDER BY Factura.factura"),
                            "total", "total", command3Shape)},
                    {},
                    {}}));

    {
        // Updatable through Examenes with cod_descripcionexamen as its key. LIMIT 10 reads only
        // the first ten exams by code.
        Command c =
            query("Command5", UP,
                  QStringLiteral("SELECT Examenes.cod_tipo_examen, Examenes.cod_descripcionexamen, "
                                 "Examenes.examen, Examenes.precio, Examenes.tiempo_entrega FROM Examenes "
                                 "ORDER BY Examenes.cod_descripcionexamen LIMIT 10"));
        c.table = QStringLiteral("Examenes");
        c.key = QStringLiteral("cod_descripcionexamen");
        add(c);
    }

    // Each invoice line with its quantity, exam name and code, in insertion order.
    add(query("Detallefact", RO,
              QStringLiteral("SELECT FacturaDetalle.cantidad, Examenes.examen, FacturaDetalle.factura, "
                             "Examenes.cod_descripcionexamen FROM FacturaDetalle, Examenes "
                             "WHERE FacturaDetalle.cod_descripcionexamen = Examenes.cod_descripcionexamen "
                             "ORDER BY FacturaDetalle.id")));

    // The link's own item code equals Insumos.Cod_Item by the join: one column carries both.
    add(query(
        "InsuProv_Grouping", UP,
        QStringLiteral("SELECT proveedor.prvcod, proveedor.prvnom, proveedor.prvref, proveedor.prvdir, "
                       "proveedor.prvtel, proveedor.prvcor, proveedoresinsumos.prvcod AS EXPR1, "
                       "Insumos.nombre_Item, Insumos.descripcion_Item, Insumos.precio_Item, Insumos.Cod_Item "
                       "FROM proveedor, proveedoresinsumos, Insumos "
                       "WHERE proveedor.prvcod = proveedoresinsumos.prvcod "
                       "AND proveedoresinsumos.cod_item = Insumos.Cod_Item "
                       "ORDER BY proveedor.prvcod, Insumos.Cod_Item"),
        group("InsuProv", {QStringLiteral("prvcod"), QStringLiteral("prvnom"), QStringLiteral("prvref"),
                           QStringLiteral("prvdir"), QStringLiteral("prvtel"), QStringLiteral("prvcor")})));

    // Purchase lines with their supplier and item, grouped as RepCompras. Apart from supplier,
    // date and purchase number, the grouping columns (the supplier's details and the purchase
    // total) repeat unchanged on every line of one purchase, so they do not split it.
    add(query(
        "RepCompras_Grouping", RO,
        QStringLiteral(
            "SELECT compra.numcompra, compra.fecha, compra.prvcod, proveedor.prvnom, "
            "proveedor.prvref, proveedor.prvdir, proveedor.prvtel, proveedor.prvcor, "
            "compradetalle.cod_item, Insumos.nombre_Item, compradetalle.cantidad, "
            "compradetalle.preciodecompra, compradetalle.subtotal, compra.total "
            "FROM compra, compradetalle, proveedor, Insumos "
            "WHERE compra.numcompra = compradetalle.numcompra AND compra.prvcod = proveedor.prvcod "
            "AND compradetalle.cod_item = Insumos.Cod_Item ORDER BY compradetalle.id"),
        group("RepCompras", {QStringLiteral("prvcod"), QStringLiteral("fecha"), QStringLiteral("numcompra"),
                             QStringLiteral("prvnom"), QStringLiteral("prvref"), QStringLiteral("prvdir"),
                             QStringLiteral("prvtel"), QStringLiteral("prvcor"), QStringLiteral("total")})));

    // The stock read rounded to the hundredth, as every list shows it.
    add(query("RepInsumos", RO,
              QStringLiteral("SELECT Cod_Item, nombre_Item, precio_Item, unidad, %1 AS stock, cminima, "
                             "precio_Item * %1 AS Invertido FROM Insumos ORDER BY Cod_Item")
                  .arg(stock::leida(u"stock"))));

    // One row per purchase with its supplier's name and total, grouped by supplier code and name.
    add(query(
        "Repcomp_Grouping", RO,
        QStringLiteral("SELECT compra.fecha, compra.numcompra, compra.prvcod, proveedor.prvnom, compra.total "
                       "FROM compra, proveedor WHERE compra.prvcod = proveedor.prvcod "
                       "ORDER BY compra.numcompra"),
        group("Repcomp", {QStringLiteral("prvcod"), QStringLiteral("prvnom")})));

    // A line's revenue is what it was billed (an insurer's price included), not the catalogue price,
    // so that the profit of a day agrees with its sales cut.
    add(query(
        "RepFacgan", RO,
        QStringLiteral("SELECT FacturaDetalle.factura, Factura.fecha, FacturaDetalle.cod_descripcionexamen, "
                       "Examenes.examen, FacturaDetalle.cantidad, Examenes.precio, Examenes.valor, "
                       "FacturaDetalle.subtotal AS Expr1, "
                       "FacturaDetalle.cantidad * Examenes.valor AS Expr2, "
                       "ROUND(FacturaDetalle.subtotal, 2) - "
                       "ROUND(FacturaDetalle.cantidad * Examenes.valor, 2) AS Expr3, Factura.anulada "
                       "FROM Factura, Examenes, FacturaDetalle "
                       "WHERE Factura.factura = FacturaDetalle.factura "
                       "AND Examenes.cod_descripcionexamen = FacturaDetalle.cod_descripcionexamen "
                       "ORDER BY FacturaDetalle.id")));

    // Exams billed on non-annulled invoices only, grouped per patient by code and both name parts.
    // Lines are ordered by date, then invoice, then insertion.
    add(query("RepClienteexamen_Grouping", RO,
              QStringLiteral(
                  "SELECT Factura.fecha, Factura.cod_paciente, Pacientes.nombre_paciente, "
                  "Pacientes.apellido_paciente, Factura.factura, FacturaDetalle.cod_descripcionexamen, "
                  "Examenes.examen, Factura.anulada FROM Factura, FacturaDetalle, Pacientes, Examenes "
                  "WHERE Factura.factura = FacturaDetalle.factura "
                  "AND Factura.cod_paciente = Pacientes.cod_paciente "
                  "AND FacturaDetalle.cod_descripcionexamen = Examenes.cod_descripcionexamen "
                  "AND (Factura.anulada = 0) ORDER BY Factura.fecha, Factura.factura, FacturaDetalle.id"),
              group("RepClienteexamen", {QStringLiteral("cod_paciente"), QStringLiteral("nombre_paciente"),
                                         QStringLiteral("apellido_paciente")})));

    // The insurers, parent of both receivable reports below. Its Cod_Seguro relates to the
    // patients' Cod_seguro in each child.
    const QString insurers =
        QStringLiteral("SELECT Cod_Seguro, Empresa, Contacto, Tel, Banco, Cuenta FROM seguros "
                       "ORDER BY Cod_Seguro");
    // Unpaid receivables (estado 0) of non-annulled invoices. DISTINCT keeps a single row when the
    // same invoice and state come from more than one cxc row.
    add(query(
        "rcuentas", RO, insurers,
        Shape{{relate(QStringLiteral("rcuentasdetalle"),
                      QStringLiteral("SELECT DISTINCT cxc.factura, cxc.estado, Factura.fecha, Factura.total, "
                                     "Factura.anulada, %1 AS NOMBRE, Pacientes.Cod_seguro "
                                     "FROM Factura, cxc, Pacientes WHERE Factura.anulada = 0 "
                                     "AND cxc.estado = 0 AND Factura.factura = cxc.factura "
                                     "AND Factura.cod_paciente = Pacientes.cod_paciente ORDER BY cxc.factura")
                          .arg(kPatientName),
                      "Cod_Seguro", "Cod_seguro")},
              {},
              {}}));
    // Nearly every receivable is paid: the state must not be the index the rows are found by, so that
    // the report of one insurer reads that insurer's patients' receivables (the unary plus keeps the
    // planner off cxc_estado).
    add(query(
        "rcpagadas", RO, insurers,
        Shape{{relate(QStringLiteral("rcuentaspagadas"),
                      QStringLiteral("SELECT DISTINCT cxc.factura, cxc.estado, Factura.fecha, Factura.total, "
                                     "%1 AS NOMBRE, Pacientes.Cod_seguro FROM Factura, cxc, Pacientes "
                                     "WHERE +cxc.estado = 1 AND Factura.factura = cxc.factura "
                                     "AND Factura.cod_paciente = Pacientes.cod_paciente ORDER BY cxc.factura")
                          .arg(kPatientName),
                      "Cod_Seguro", "Cod_seguro")},
              {},
              {}}));

    // Read from the invoices of the dates asked for: driven by the remitted exams instead, a report of
    // one day would read every remitted line of every year.
    add(query(
        "Repremitidos", RO,
        QStringLiteral("SELECT FacturaDetalle.factura, Factura.fecha, FacturaDetalle.cod_descripcionexamen, "
                       "Examenes.examen, Factura.anulada FROM Factura CROSS JOIN FacturaDetalle "
                       "CROSS JOIN Examenes WHERE FacturaDetalle.factura = Factura.factura "
                       "AND FacturaDetalle.cod_descripcionexamen = Examenes.cod_descripcionexamen "
                       "AND (Examenes.examen LIKE 'r.%') ORDER BY FacturaDetalle.id")));

    // Card sales grouped by date. SUB is the card amount times IST, left unrounded, and VALTOTAL
    // is the card amount less that product rounded to cents: 100.00 at 0.15 gives SUB 15.00 and
    // VALTOTAL 85.00. IST is joined without a condition, so each sale pairs with every IST row.
    add(query(
        "repventastarjeta_Grouping", RO,
        QStringLiteral(
            "SELECT Factura.fecha, Factura.factura, Factura.tarjeta, IST.IST, "
            "Factura.tarjeta * IST.IST AS SUB, Datostarjeta.num_autorizacion, "
            "Factura.tarjeta - ROUND(Factura.tarjeta * IST.IST, 2) AS VALTOTAL, Datostarjeta.num_tarjeta, "
            "Datostarjeta.num_identidad, Datostarjeta.factura AS EXPR1, Factura.cod_paciente, "
            "Pacientes.cod_paciente AS EXPR2, Pacientes.nombre_paciente "
            "FROM Datostarjeta, Factura, Pacientes, IST "
            "WHERE Datostarjeta.factura = Factura.factura "
            "AND Factura.cod_paciente = Pacientes.cod_paciente ORDER BY Factura.fecha, Factura.factura"),
        group("repventastarjeta", {QStringLiteral("fecha")})));

    // Annulled invoices with the reason and date of annulment, in invoice order.
    add(query("factanuladas", RO,
              QStringLiteral(
                  "SELECT factura, fecha, total, anulada, motivo_anulacion, fecha_anulacion FROM Factura "
                  "WHERE anulada = 1 ORDER BY factura")));

    // Updatable orders with their patient. Each order's lines come as the child Command7, related
    // on orden.
    add(query(
        "rorden", UP,
        QStringLiteral("SELECT orden.orden, orden.fecha, orden.cod_paciente, Pacientes.direccion_paciente, "
                       "orden.sub_total, orden.total, orden.faturado, Pacientes.nombre_paciente, "
                       "Pacientes.apellido_paciente, orden.adicional, orden.valadicional, orden.anulada, "
                       "%1 AS nombre FROM orden, Pacientes WHERE orden.cod_paciente = Pacientes.cod_paciente "
                       "ORDER BY orden.orden")
            .arg(kPatientName),
        Shape{{relate(
                  QStringLiteral("Command7"),
                  // The price the order was made with, the insurer's or the catalogue's of that day.
                  QStringLiteral("SELECT ordenDetalle.orden, ordenDetalle.cod_descripcionexamen, "
                                 "Examenes.cod_descripcionexamen AS EXPR1, Examenes.examen, "
                                 "ordenDetalle.precio, ordenDetalle.cantidad, ordenDetalle.subtotal, "
                                 "orden.orden AS EXPR2 FROM ordenDetalle, Examenes, orden "
                                 "WHERE ordenDetalle.cod_descripcionexamen = Examenes.cod_descripcionexamen "
                                 "AND ordenDetalle.orden = orden.orden ORDER BY ordenDetalle.id"),
                  "orden", "orden")},
              {},
              {}}));

    // The rate divides as a real number: a whole-number percentage must not truncate.
    add(query("comision_Grouping", UP,
              QStringLiteral(
                  "SELECT Factura.factura, Factura.pagada_doc, Factura.fecha, Factura.total, "
                  "Factura.tipo_factura, Factura.anulada, Factura.cod_doctor, doctores.nombre_doctor, "
                  "doctores.apellido_doctor, doctores.porsentaje, Factura.cod_paciente, "
                  "Pacientes.nombre_paciente, Pacientes.apellido_paciente, "
                  "Factura.total * (doctores.porsentaje / 100.0) AS comi, %1 AS nombre, %2 AS nombrepac "
                  "FROM Factura, doctores, Pacientes WHERE Factura.cod_doctor = doctores.cod_doctor "
                  "AND Factura.cod_paciente = Pacientes.cod_paciente "
                  "AND (Factura.cod_doctor IS NOT NULL) AND (Factura.anulada = 0) ORDER BY Factura.factura")
                  .arg(fullName(QStringLiteral("doctores.nombre_doctor"),
                                QStringLiteral("doctores.apellido_doctor")),
                       kPatientName),
              group("comision", {QStringLiteral("cod_doctor"), QStringLiteral("fecha"),
                                 QStringLiteral("nombre"), QStringLiteral("pagada_doc")})));

    // Open receivables (estado 0) of non-annulled invoices, grouped by insurer, patient name and
    // code. A patient whose cod_seguro matches no seguros row is left out by the join.
    add(query("cuentascliente_Grouping", RO,
              QStringLiteral(
                  "SELECT cxc.factura, cxc.cod_paciente, cxc.estado, Factura.fecha, Factura.total, "
                  "Factura.anulada, Pacientes.nombre_paciente, Pacientes.apellido_paciente, "
                  "Pacientes.cod_seguro, seguros.Empresa, %1 AS nombre FROM cxc, Factura, Pacientes, seguros "
                  "WHERE cxc.factura = Factura.factura AND cxc.cod_paciente = Pacientes.cod_paciente "
                  "AND Pacientes.cod_seguro = seguros.Cod_Seguro AND (cxc.estado = 0) "
                  "AND (Factura.anulada = 0) ORDER BY cxc.factura")
                  .arg(kPatientName),
              group("cuentascliente",
                    {QStringLiteral("Empresa"), QStringLiteral("nombre"), QStringLiteral("cod_paciente")})));
    return all;
}

} // namespace

// The table is built on the first call only, as a function-local static. An unknown name gives a
// default-constructed Command.
Command Amb1::command(const char* name) {
    static const QHash<QString, Command> all = makeCommands();
    return all.value(QString::fromLatin1(name));
}

// all_ holds one pointer per command defined above, 55 in all and in the same order. recordset()
// and closeAll reach only the recordsets listed here.
Amb1::Amb1()
    : all_{&rsempleado,
           &rsFactura,
           &rsPacientes,
           &rsExamenes,
           &rstipoexamen2,
           &rsacceso,
           &rsconsultas,
           &rsInsumos,
           &rsRelacion,
           &rssecexam,
           &rsmodulos,
           &rsusumodu,
           &rsPendientes,
           &rsdefa,
           &rsplantillas,
           &rsResultados,
           &rsshowresul,
           &rsblanco,
           &rsdecremento,
           &rsdecredetalle,
           &rsconresul,
           &rsconcli,
           &rsprovinsumo,
           &rsProveedores,
           &rstemporal,
           &rsRepAgotado,
           &rsmultiusos,
           &rsrepcambios,
           &rsencabezado,
           &rsdoctores,
           &rsTempora,
           &rstipoexamen,
           &rsdetalle,
           &rstarjeta,
           &rstempo,
           &rsrfact1,
           &rsrcorte_Grouping,
           &rsrexamenes,
           &rsCommand2,
           &rsCommand5,
           &rsDetallefact,
           &rsInsuProv_Grouping,
           &rsRepCompras_Grouping,
           &rsRepInsumos,
           &rsRepcomp_Grouping,
           &rsRepFacgan,
           &rsRepClienteexamen_Grouping,
           &rsrcuentas,
           &rsrcpagadas,
           &rsRepremitidos,
           &rsrepventastarjeta_Grouping,
           &rsfactanuladas,
           &rsrorden,
           &rscomision_Grouping,
           &rscuentascliente_Grouping} {}

// Created on the first call and shared by every caller after it.
Amb1& amb1() {
    static Amb1 instance;
    return instance;
}

// Returns whatever tav::data::database() returns; Amb1 keeps no connection of its own.
QSqlDatabase Amb1::Connection1() const {
    return tav::data::database();
}

// Returns the first recordset in all_ order whose name matches regardless of case, or nullptr when
// none does.
tav::data::Recordset* Amb1::recordset(const QString& name) {
    for (tav::data::Recordset* rs : std::as_const(all_))
        if (rs->name().compare(name, Qt::CaseInsensitive) == 0)
            return rs;
    return nullptr;
}

void Amb1::closeAll() {
    // A pending write that fails still closes its recordset; the others close too before it is reported.
    std::exception_ptr failed;
    for (tav::data::Recordset* rs : std::as_const(all_)) {
        try {
            rs->close();
        } catch (...) {
            // Only the first failure is kept to be rethrown; later ones are dropped.
            if (!failed)
                failed = std::current_exception();
        }
        // Runs even for a recordset whose close threw, so every listed recordset leaves here
        // without a filter.
        rs->clearFilter();
    }
    // The first failure is rethrown only after every recordset has been closed and unfiltered.
    if (failed)
        std::rethrow_exception(failed);
}
