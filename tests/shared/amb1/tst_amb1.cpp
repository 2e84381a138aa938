/*
 * Tests the amb1() data environment, a single object holding 55 named recordsets, against a
 * database file rebuilt for each test in a temporary directory. Before every test the schema
 * script and the fixture rows are loaded. After every test all recordsets are closed first and
 * then the connection. The tests check how commands are looked up by name, which columns they
 * return and how parents and children are shaped, how filters split between parent and child rows,
 * computed columns, refused writes on read-only commands, and behaviour over a hundred thousand or
 * more rows. The helpers exec and scalar read the same connection, so each check compares a
 * recordset with the stored rows.
 */
#include "platform/text/money.h"
#include "shared/reglas/amb1.h"
#include "support/testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>

using namespace tav::data;
using tav::text::Money;

namespace {

// Three invoices: 1 with two lines, 2 voided on the same day with a referred exam, 3 without lines.
const char* const kRows = R"(
INSERT INTO seguros (Cod_Seguro, Empresa, Contacto, Tel, Banco, Cuenta) VALUES (1, 'Aseg A', 'c', 't', 'b', 'x');
INSERT INTO Pacientes (cod_paciente, nombre_paciente, apellido_paciente, direccion_paciente, cod_seguro) VALUES
  (1, 'Ana', 'Lopez', 'Centro', 1), (2, 'Luis', NULL, NULL, 0);
INSERT INTO TipoExamen (cod_tipo_examen, tipo_examen) VALUES (1, 'Hematologia'), (2, 'Quimica'), (3, 'Vacio');
INSERT INTO Examenes (cod_descripcionexamen, cod_tipo_examen, examen, precio, tiempo_entrega, valor) VALUES
  (1, 1, 'Hemograma', 100, '1 dia', 20), (2, 2, 'Glucosa', 50, '1 dia', 10), (3, 2, 'r.Cultivo', 300, '5 dias', 150);
INSERT INTO Factura (factura, fecha, faturado, cod_paciente, sub_total, total, efectivo, tarjeta, cheque, abono,
  cod_doctor, anulada, motivo_anulacion, fecha_anulacion, pagada_doc, tipo_factura) VALUES
  (1, '2026-12-01', 'ana', 1, 150, 150, 0, 150, 0, 50, 1, 0, NULL, NULL, 0, 'Contado'),
  (2, '2026-12-01', 'ana', 2, 300, 300, 300, 0, 0, 0, 1, 1, 'Error', '2026-12-02', 0, 'Contado'),
  (3, '2026-12-02', 'ana', 1, 150, 150, 150, 0, 0, 0, NULL, 0, NULL, NULL, 0, 'Credito');
INSERT INTO FacturaDetalle (factura, cantidad, cod_descripcionexamen, subtotal) VALUES
  (1, 1, 1, 100), (1, 1, 2, 50), (2, 1, 3, 300);
INSERT INTO cxc (factura, cod_paciente, estado) VALUES (1, 1, 0), (3, 1, 1);
UPDATE IST SET IST = 0.05;
INSERT INTO Datostarjeta (factura, num_autorizacion, Num_Tarjeta, num_identidad) VALUES (1, 777, '4111', '0801');
INSERT INTO doctores (cod_doctor, nombre_doctor, apellido_doctor, porsentaje) VALUES (1, 'Juan', 'Perez', 10);
INSERT INTO orden (orden, fecha, cod_paciente, sub_total, total, anulada) VALUES (1, '2026-12-01', 1, 100, 100, 0);
INSERT INTO ordenDetalle (orden, cantidad, cod_descripcionexamen, precio, subtotal) VALUES (1, 1, 1, 100, 100);
INSERT INTO Insumos (Cod_Item, nombre_Item, descripcion_Item, precio_Item, unidad, stock, cminima) VALUES
  (1, 'Guantes', 'caja', 2.5, 'caja', 10, 2), (2, 'Tubos', 'tubo', 1, 'u', 0, 5);
INSERT INTO proveedor (prvcod, prvnom, prvref, prvdir, prvtel, prvcor) VALUES (1, 'Prov', 'r', 'd', 't', 'c');
INSERT INTO proveedoresinsumos (prvcod, cod_item) VALUES (1, 1), (1, 2);
INSERT INTO compra (numcompra, prvcod, fecha, total) VALUES (1, 1, '2026-11-30', 25);
INSERT INTO compradetalle (numcompra, cod_item, cantidad, preciodecompra, subtotal) VALUES (1, 1, 10, 2.5, 25);
)";

// Loads the schema from the Qt resource. qFatal stops the whole run if it is missing, because no
// test can work without the tables.
QString schema() {
    QFile file(QStringLiteral(":/src/platform/data/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("schema resource missing");
    return QString::fromUtf8(file.readAll());
}

// Lower-cases each name so column lists compare without regard to case, since commands spell the
// same columns differently (EXPR1 and Expr1, Cod_Seguro and Cod_seguro). The order of names still
// counts.
QStringList lower(const QStringList& names) {
    QStringList out;
    for (const QString& n : names)
        out.append(n.toLower());
    return out;
}

// Splits on bare commas with no trimming, so the expected column lists must hold no spaces.
QStringList split(const char* names) {
    return QString::fromLatin1(names).split(QLatin1Char(','));
}

// The number of child rows under each parent row.
QList<int> childCounts(Recordset& rs, const QString& child) {
    // Walks the parent from its first row to eof and asks for the child again after each move, so
    // each count belongs to that parent row. The parent must be open, and it is left past its last
    // row.
    QList<int> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.append(rs.child(child)->recordCount());
    return out;
}

} // namespace

// Qt runs init before each slot and cleanup after it. Every test therefore starts from the same
// fixture of three invoices, with each amb1() recordset closed and the connection open.
class Amb1Test : public QObject {
    Q_OBJECT
private:
    // Kept for the life of the test object. Every test reuses the same a.db path inside it.
    QTemporaryDir dir_;

private slots:
    void init() {
        // Removing the file left by the previous test means the schema and the fixture always run
        // against an empty database.
        QFile::remove(dir_.filePath(QStringLiteral("a.db")));
        openConnection(dir_.filePath(QStringLiteral("a.db")), OpenMode::Create);
        // The schema must come first because the fixture inserts into its tables. The fixture only
        // UPDATEs IST and inserts nothing into tempo or tarjeta, yet later tests read a rate of
        // 0.05 and one row in each of those tables. So those rows come from the schema.
        execScript(schema());
        execScript(QString::fromLatin1(kRows));
    }
    void cleanup() {
        // Recordsets are closed while their connection still exists, and only then is the
        // connection closed.
        amb1().closeAll();
        closeConnection();
    }

    // A pending write that breaks NOT NULL must make closeAll throw, and every recordset must
    // still end up closed with its filter cleared.
    void closeAllClosesEveryRecordsetWhenOneWriteFails() {
        Recordset& temporal = amb1().rstemporal;
        Recordset& multiusos = amb1().rsmultiusos;
        temporal.open(QStringLiteral("SELECT * FROM FacturaDetalle WHERE factura = 1"));
        multiusos.open(QStringLiteral("SELECT * FROM Examenes"));
        multiusos.setFilter(QStringLiteral("precio > 60"));
        temporal.setField(QStringLiteral("factura"), QVariant()); // NOT NULL: the pending write fails
        // closeAll tries to write the pending change, and that attempt is what throws.
        QVERIFY_THROWS_EXCEPTION(DbError, amb1().closeAll());
        for (Recordset* rs : amb1().recordsets())
            QVERIFY2(!rs->isOpen(), qPrintable(rs->name()));
        // Closing also drops the filter that was set on multiusos. A later open would otherwise
        // start already narrowed.
        QVERIFY(multiusos.filter().isEmpty());
        // The two lines of invoice 1 are still stored, so the failed write altered no rows.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM FacturaDetalle WHERE factura = 1")).toInt(), 2);
    }

    // amb1() must return one shared instance. Lookup by name ignores case, and an unknown name
    // gives nullptr rather than throwing.
    void oneInstanceWithEveryCommand() {
        QCOMPARE(&amb1(), &amb1());
        QCOMPARE(amb1().recordsets().size(), 55);
        QCOMPARE(amb1().recordset(QStringLiteral("TEMPORAL")), &amb1().rstemporal);
        QCOMPARE(amb1().recordset(QStringLiteral("rfact1")), &amb1().rsrfact1);
        QCOMPARE(amb1().recordset(QStringLiteral("nosuch")), nullptr);
        QSet<QString> names;
        int empty = 0, table = 0, readOnly = 0;
        for (Recordset* rs : amb1().recordsets()) {
            names.insert(rs->name().toLower());
            QVERIFY(!rs->isOpen());
            // Tally: 31 commands carry no SQL and are opened later with a query of their own, 4
            // read a whole table, and just one of the empty ones is read-only.
            empty += rs->command().sql.isEmpty();
            table += rs->command().sql.startsWith(QStringLiteral("SELECT * FROM"));
            readOnly += rs->command().sql.isEmpty() && rs->lockType() == LockType::ReadOnly;
        }
        // 55 distinct lower-cased names for 55 recordsets means no two names differ only by case.
        // Case-insensitive lookup depends on this.
        QCOMPARE(names.size(), 55);
        QCOMPARE(empty, 31);
        QCOMPARE(table, 4);
        QCOMPARE(readOnly, 1);
        QCOMPARE(amb1().rsconcli.lockType(), LockType::ReadOnly);
        // amb1() must use the same connection as the test helpers, or scalar would not see its
        // writes.
        QCOMPARE(amb1().Connection1().connectionName(), database().connectionName());
    }

    // rs and amb1().rstemporal are the same object. When any code closes and reopens the shared
    // scratch recordset, every holder sees only the new query's rows. The old filter and position
    // do not survive.
    void reopenedScratchHoldsOnlyTheNewRows() {
        Recordset& rs = amb1().rstemporal;
        // anulada = 0 selects invoices 1 and 3, hence 2 rows.
        rs.open(QStringLiteral("SELECT * FROM Factura WHERE anulada = ?"), {0});
        QCOMPARE(rs.recordCount(), 2);
        rs.moveLast();
        rs.setFilter(QStringLiteral("factura = 3"));
        // Another user closes it and reopens it with its own query.
        if (amb1().rstemporal.isOpen())
            amb1().rstemporal.close();
        amb1().rstemporal.open(QStringLiteral("SELECT examen FROM Examenes WHERE cod_tipo_examen = ?"), {2});
        // Type 2 has Glucosa and r.Cultivo, so there are 2 rows. A leftover filter of factura = 3
        // would have hidden them or failed on the missing column.
        QCOMPARE(rs.recordCount(), 2);
        // The field name is matched without regard to case. After the reopen the recordset is back
        // on its first row.
        QCOMPARE(rs.field(QStringLiteral("EXAMEN")).toString(), QStringLiteral("Glucosa"));
    }

    // Whole-table commands must insert and update through the recordset. The new TipoExamen key is
    // assigned by the database after the three fixture rows (4) and read back after update().
    void tableCommandsAddAndChangeRows() {
        Recordset& tipos = amb1().rstipoexamen;
        tipos.open();
        tipos.addNew();
        tipos.setField(QStringLiteral("tipo_examen"), QStringLiteral("Serologia"));
        tipos.update();
        QCOMPARE(tipos.field(QStringLiteral("cod_tipo_examen")).toInt(), 4);
        QCOMPARE(tipos.recordCount(), 4);
        QCOMPARE(
            scalar(QStringLiteral("SELECT tipo_examen FROM TipoExamen WHERE cod_tipo_examen = 4")).toString(),
            QStringLiteral("Serologia"));

        Recordset& detalle = amb1().rsdetalle;
        detalle.open();
        // Invoice 2 has one line (exam 3), so the filter leaves the cursor on it, and the change
        // goes to that stored row.
        detalle.setFilter(QStringLiteral("factura = 2"));
        detalle.setField(QStringLiteral("cantidad"), 3);
        detalle.update();
        QCOMPARE(scalar(QStringLiteral("SELECT cantidad FROM FacturaDetalle WHERE factura = 2")).toInt(), 3);

        // Tables without a key match their row on every column.
        Recordset& tempo = amb1().rstempo;
        // Opens with the command's own SQL. The single row comes from the schema.
        tempo.open();
        QCOMPARE(tempo.recordCount(), 1);
        tempo.setField(QStringLiteral("nombre"), QStringLiteral("Ana"));
        tempo.setField(QStringLiteral("fecha"), QStringLiteral("2026-12-14"));
        tempo.update();
        QCOMPARE(scalar(QStringLiteral("SELECT nombre || fecha FROM tempo")).toString(),
                 QStringLiteral("Ana2026-12-14"));
        // Reopened with explicit SQL, the row now holds the updated values. Deleting by matching
        // every column must find it, which leaves 0 rows.
        tempo.open(QStringLiteral("SELECT * FROM tempo"));
        tempo.deleteCurrent();
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tempo")).toInt(), 0);

        Recordset& tarjeta = amb1().rstarjeta;
        // No addNew is called, so setField edits the row the schema already placed in tarjeta.
        tarjeta.open();
        tarjeta.setField(QStringLiteral("tarjeta"), 1);
        tarjeta.update();
        QCOMPARE(scalar(QStringLiteral("SELECT tarjeta FROM tarjeta")).toInt(), 1);
    }

    // Writes through read-only commands must throw even when opened with a plain table query. The
    // final count of 3 shows no invoice was deleted.
    void readOnlyCommandsRefuseWrites() {
        amb1().rsconcli.open(QStringLiteral("SELECT * FROM Pacientes"));
        QVERIFY_THROWS_EXCEPTION(DbError, amb1().rsconcli.addNew());
        QVERIFY_THROWS_EXCEPTION(DbError, amb1().rsconcli.setField(QStringLiteral("nombre_paciente"), 1));
        amb1().rsfactanuladas.open();
        QVERIFY_THROWS_EXCEPTION(DbError, amb1().rsfactanuladas.deleteCurrent());
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Factura")).toInt(), 3);
    }

    // Each row gives a command name, its expected columns in order, its row count, the name of its
    // one child (empty for a flat command), the child's columns, and the child row count under
    // each parent row in parent order.
    void queryCommandsYieldTheirColumnsAndShape_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("child");
        QTest::addColumn<QStringList>("childFields");
        QTest::addColumn<QList<int>>("childRows");
        // Column list shared by the invoice-line children of rfact1.
        const QStringList lines =
            split("factura,cod_descripcionexamen,EXPR1,examen,precio,cantidad,subtotal,EXPR2");
        using L = QList<int>;
        // Invoice 1 has two lines, invoice 2 one and invoice 3 none, giving 2, 1, 0.
        QTest::newRow("rfact1")
            << "rfact1"
            << split("factura,fecha,cod_paciente,direccion_paciente,sub_total,total,faturado,"
                     "tipo_factura,nombre_paciente,apellido_paciente,adicional,valadicional,"
                     "anulada,abono,deuda,nombre")
            << 3 << "Command1" << lines << L{2, 1, 0};
        // Groups by date and void flag: (12-01, valid), (12-01, voided) and (12-02, valid), one
        // invoice each.
        QTest::newRow("rcorte_Grouping")
            << "rcorte_Grouping" << split("fecha,anulada") << 3 << "rcorte"
            << split("factura,fecha,cod_paciente,total,faturado,tipo_factura,"
                     "nombre_paciente,apellido_paciente,anulada,tarjeta,efectivo,"
                     "cheque,nombre")
            << L{1, 1, 1};
        // Hematologia has one exam, Quimica two, and Vacio none.
        QTest::newRow("rexamenes")
            << "rexamenes" << split("cod_tipo_examen,tipo_examen") << 3 << "rlistaexamenes"
            << split("cod_descripcionexamen,examen,precio,tiempo_entrega,cod_tipo_examen") << L{1, 2, 0};
        // Command2 returns one row per invoice, not per distinct total. Its child lists every
        // invoice sharing that total: total 150 matches invoices 1 and 3 (2), and 300 matches
        // invoice 2 (1).
        QTest::newRow("Command2") << "Command2" << split("total") << 3 << "Command3"
                                  << split("factura,fecha,cod_paciente,direccion_paciente,total,faturado,"
                                           "tipo_factura,nombre_paciente,apellido_paciente")
                                  << L{2, 1, 2};
        QTest::newRow("Command5") << "Command5"
                                  << split(
                                         "cod_tipo_examen,cod_descripcionexamen,examen,precio,tiempo_entrega")
                                  << 3 << "" << QStringList() << L{};
        QTest::newRow("Detallefact") << "Detallefact"
                                     << split("cantidad,examen,factura,cod_descripcionexamen") << 3 << ""
                                     << QStringList() << L{};
        // The single provider supplies both items.
        QTest::newRow("InsuProv_Grouping")
            << "InsuProv_Grouping" << split("prvcod,prvnom,prvref,prvdir,prvtel,prvcor") << 1 << "InsuProv"
            << split(
                   "prvcod,prvnom,prvref,prvdir,prvtel,prvcor,EXPR1,nombre_Item,descripcion_Item,precio_Item,"
                   "Cod_Item")
            << L{2};
        QTest::newRow("RepCompras_Grouping")
            << "RepCompras_Grouping"
            << split("prvcod,fecha,numcompra,prvnom,prvref,prvdir,prvtel,prvcor,total") << 1 << "RepCompras"
            << split(
                   "numcompra,fecha,prvcod,prvnom,prvref,prvdir,prvtel,prvcor,cod_item,nombre_Item,cantidad,"
                   "preciodecompra,subtotal,total")
            << L{1};
        // One row per supply item, with no child.
        QTest::newRow("RepInsumos") << "RepInsumos"
                                    << split(
                                           "Cod_Item,nombre_Item,precio_Item,unidad,stock,cminima,Invertido")
                                    << 2 << "" << QStringList() << L{};
        QTest::newRow("Repcomp_Grouping") << "Repcomp_Grouping" << split("prvcod,prvnom") << 1 << "Repcomp"
                                          << split("fecha,numcompra,prvcod,prvnom,total") << L{1};
        // One row per invoice line across all three lines, including the voided invoice.
        QTest::newRow("RepFacgan")
            << "RepFacgan"
            << split("factura,fecha,cod_descripcionexamen,examen,cantidad,precio,valor,Expr1,"
                     "Expr2,Expr3,anulada")
            << 3 << "" << QStringList() << L{};
        // Only one patient group appears, and it holds the two exam lines of invoice 1.
        QTest::newRow("RepClienteexamen_Grouping")
            << "RepClienteexamen_Grouping" << split("cod_paciente,nombre_paciente,apellido_paciente") << 1
            << "RepClienteexamen"
            << split("fecha,cod_paciente,nombre_paciente,apellido_paciente,factura,cod_descripcionexamen,"
                     "examen,"
                     "anulada")
            << L{2};
        QTest::newRow("rcuentas") << "rcuentas" << split("Cod_Seguro,Empresa,Contacto,Tel,Banco,Cuenta") << 2
                                  << "rcuentasdetalle"
                                  << split("factura,estado,fecha,total,anulada,NOMBRE,Cod_seguro") << L{0, 1};
        QTest::newRow("rcpagadas") << "rcpagadas" << split("Cod_Seguro,Empresa,Contacto,Tel,Banco,Cuenta")
                                   << 2 << "rcuentaspagadas"
                                   << split("factura,estado,fecha,total,NOMBRE,Cod_seguro") << L{0, 1};
        // A single row for the referred exam on the voided invoice 2.
        QTest::newRow("Repremitidos")
            << "Repremitidos" << split("factura,fecha,cod_descripcionexamen,examen,anulada") << 1 << ""
            << QStringList() << L{};
        // Only invoice 1 was paid by card, giving one date group with one line.
        QTest::newRow("repventastarjeta_Grouping")
            << "repventastarjeta_Grouping" << split("fecha") << 1 << "repventastarjeta"
            << split(
                   "fecha,factura,tarjeta,IST,SUB,num_autorizacion,VALTOTAL,num_tarjeta,num_identidad,EXPR1,"
                   "cod_paciente,EXPR2,nombre_paciente")
            << L{1};
        // Only invoice 2 is voided.
        QTest::newRow("factanuladas")
            << "factanuladas" << split("factura,fecha,total,anulada,motivo_anulacion,fecha_anulacion") << 1
            << "" << QStringList() << L{};
        QTest::newRow("rorden")
            << "rorden"
            << split("orden,fecha,cod_paciente,direccion_paciente,sub_total,total,faturado,"
                     "nombre_paciente,apellido_paciente,adicional,valadicional,anulada,nombre")
            << 1 << "Command7"
            << split("orden,cod_descripcionexamen,EXPR1,examen,precio,cantidad,subtotal,EXPR2") << L{1};
        // One doctor group whose one child is the invoice used by computedColumns below.
        QTest::newRow("comision_Grouping")
            << "comision_Grouping" << split("cod_doctor,fecha,nombre,pagada_doc") << 1 << "comision"
            << split("factura,pagada_doc,fecha,total,tipo_factura,anulada,cod_doctor,nombre_doctor,apellido_"
                     "doctor,"
                     "porsentaje,cod_paciente,nombre_paciente,apellido_paciente,comi,nombre,nombrepac")
            << L{1};
        QTest::newRow("cuentascliente_Grouping")
            << "cuentascliente_Grouping" << split("Empresa,nombre,cod_paciente") << 1 << "cuentascliente"
            << split("factura,cod_paciente,estado,fecha,total,anulada,nombre_paciente,apellido_paciente,cod_"
                     "seguro,"
                     "Empresa,nombre")
            << L{1};
    }
    // Checks one data row: command lookup, columns, row count, then the child's name, its
    // per-parent counts and its columns.
    void queryCommandsYieldTheirColumnsAndShape() {
        QFETCH(QString, command);
        QFETCH(QStringList, fields);
        QFETCH(int, rows);
        QFETCH(QString, child);
        QFETCH(QStringList, childFields);
        QFETCH(QList<int>, childRows);
        Recordset* rs = amb1().recordset(command);
        QVERIFY(rs);
        rs->open();
        QCOMPARE(lower(rs->fieldNames()), lower(fields));
        QCOMPARE(rs->recordCount(), rows);
        // Flat commands must expose no child names at all.
        if (child.isEmpty()) {
            QVERIFY(rs->childNames().isEmpty());
            return;
        }
        QCOMPARE(rs->childNames(), QStringList{child});
        QCOMPARE(childCounts(*rs, child), childRows);
        // childCounts leaves the parent at eof, so the cursor goes back to the first row before
        // the child's columns are read.
        rs->moveFirst();
        QCOMPARE(lower(rs->child(child)->fieldNames()), lower(childFields));
    }

    // Checks columns the commands compute, using worked values from the fixture.
    void computedColumns() {
        Recordset& f = amb1().rsrfact1;
        f.open();
        f.setFilter(QStringLiteral("factura = 2"));
        QCOMPARE(f.field(QStringLiteral("nombre")).toString(),
                 QStringLiteral("Luis ")); // a missing surname is empty
        f.setFilter(QStringLiteral("factura = 1"));
        // deuda = total 150 − abono 50 = 100.
        QCOMPARE(f.field(QStringLiteral("deuda")).toDouble(), 100.0);
        QCOMPARE(f.field(QStringLiteral("nombre")).toString(), QStringLiteral("Ana Lopez"));

        Recordset& c = amb1().rscomision_Grouping;
        c.open();
        QCOMPARE(c.field(QStringLiteral("nombre")).toString(), QStringLiteral("Juan Perez"));
        // comi = total 150 × porsentaje 10 / 100 = 15. nombre joins the doctor's first name and
        // surname.
        QCOMPARE(c.child(QStringLiteral("comision"))->field(QStringLiteral("comi")).toDouble(), 15.0);

        Recordset& t = amb1().rsrepventastarjeta_Grouping;
        t.open();
        Recordset* line = t.child(QStringLiteral("repventastarjeta"));
        // SUB = tarjeta 150 × IST 0.05 = 7.5. VALTOTAL = 150 − 7.5 = 142.5.
        QCOMPARE(line->field(QStringLiteral("SUB")).toDouble(), 7.5);
        QCOMPARE(line->field(QStringLiteral("VALTOTAL")).toDouble(), 142.5);

        Recordset& g = amb1().rsRepFacgan;
        g.open();
        // Read from the first row of the report.
        QCOMPARE(g.field(QStringLiteral("Expr3")).toDouble(), 80.0);
        // Read from the first supply row.
        amb1().rsRepInsumos.open();
        QCOMPARE(amb1().rsRepInsumos.field(QStringLiteral("Invertido")).toDouble(), 25.0);
    }

    // The card charge rounds to the cent as the net amount took it off: the two add up to the card
    // amount on every row, even where the product lands a hair below a half cent (201 × 0.015).
    void cardChargeAndNetAddUpToTheCardAmount() {
        // With a rate of 0.015 and a card amount of 201, the exact charge is 3.015. That is the
        // half-cent case the comment above describes.
        exec(QStringLiteral("UPDATE IST SET IST = 0.015"));
        exec(QStringLiteral("UPDATE Factura SET tarjeta = 201 WHERE factura = 1"));
        Recordset& t = amb1().rsrepventastarjeta_Grouping;
        t.open();
        Recordset* line = t.child(QStringLiteral("repventastarjeta"));
        const Money charge = Money::fromDouble(line->field(QStringLiteral("SUB")).toDouble());
        const Money net = Money::fromDouble(line->field(QStringLiteral("VALTOTAL")).toDouble());
        // The charge rounds up to 3.02 despite the floating product. The net must then be 197.98.
        QCOMPARE(charge.toText(), QStringLiteral("3.02"));
        QCOMPARE((charge + net).toText(), QStringLiteral("201.00"));
    }

    // A filter set while the recordset is closed must apply when it opens. An invoice with no
    // lines still gets an open, empty child.
    void invoiceWithoutLinesHasAnEmptyChild() {
        Recordset& rs = amb1().rsrfact1;
        rs.setFilter(QStringLiteral("factura = 3")); // set while closed
        rs.open();
        QCOMPARE(rs.recordCount(), 1);
        // The lower-case name still finds Command1.
        Recordset* lines = rs.child(QStringLiteral("command1"));
        QVERIFY(lines->isOpen());
        QCOMPARE(lines->recordCount(), 0);
        QVERIFY(lines->bof() && lines->eof());
        // Even with no rows the child keeps all 8 line columns.
        QCOMPARE(lines->fieldNames().size(), 8);
    }

    // Three levels of command: Command2 rows, then invoices with the same total, then those
    // invoices' lines.
    void threeLevelsOfCommand2() {
        Recordset& rs = amb1().rsCommand2;
        rs.open();
        // Totals 150, 300 and 150 leave invoices 1 and 3, hence 2 rows.
        rs.setFilter(QStringLiteral("total = 150"));
        QCOMPARE(rs.recordCount(), 2);
        Recordset* invoices = rs.child(QStringLiteral("Command3"));
        QCOMPARE(invoices->recordCount(), 2);
        QCOMPARE(invoices->field(QStringLiteral("factura")).toInt(), 1);
        // Invoice 1 has two lines. After moveNext, invoice 3 has none.
        QCOMPARE(invoices->child(QStringLiteral("Command4"))->recordCount(), 2);
        invoices->moveNext();
        QCOMPARE(invoices->child(QStringLiteral("Command4"))->recordCount(), 0);
        // The child follows the parent's current row.
        rs.moveNext();
        // The same child pointer stays valid. When the parent moves it reloads for the new parent
        // row and resets to position 0, back on invoice 1.
        QCOMPARE(invoices->position(), 0);
        QCOMPARE(invoices->field(QStringLiteral("factura")).toInt(), 1);
    }

    void dayCutGivesValidAndVoidedGroups() {
        Recordset& rs = amb1().rsrcorte_Grouping;
        // The filter date is written day/month/year without quotes and must still match the stored
        // 2026-12-01. That leaves the valid group then the voided group.
        rs.setFilter(QStringLiteral("fecha =01/12/2026"));
        rs.open();
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(rs.field(QStringLiteral("anulada")).toInt(), 0);
        QCOMPARE(rs.child(QStringLiteral("rcorte"))->field(QStringLiteral("factura")).toInt(), 1);
        rs.moveNext();
        QCOMPARE(rs.field(QStringLiteral("anulada")).toInt(), 1);
        QCOMPARE(rs.child(QStringLiteral("rcorte"))->field(QStringLiteral("factura")).toInt(), 2);

        // Valid invoices on 1 and 2 December give two groups, one invoice each.
        rs.setFilter(QStringLiteral("anulada =0 and fecha >= '01/12/2026' and fecha <= '02/12/2026'"));
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(childCounts(rs, QStringLiteral("rcorte")), (QList<int>{1, 1}));
        // A detail column narrows the detail rows and keeps every group.
        rs.setFilter(QStringLiteral("tipo_factura = 'Credito'"));
        QCOMPARE(childCounts(rs, QStringLiteral("rcorte")), (QList<int>{0, 0, 1}));
        // A column present at neither level must throw rather than be ignored.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.setFilter(QStringLiteral("nosuch = 1")));
    }

    // fecha belongs to the child. Filtering on it narrows the detail rows, and every insurer row
    // stays.
    void childColumnFilterKeepsEveryParent() {
        Recordset& rs = amb1().rsrcuentas;
        rs.open();
        rs.setFilter(QStringLiteral("fecha >= '01/12/2026' and fecha <= '01/12/2026'"));
        QCOMPARE(rs.recordCount(), 2);
        // Invoice 1 is dated 1 December, so the second insurer shows its one account.
        QCOMPARE(childCounts(rs, QStringLiteral("rcuentasdetalle")), (QList<int>{0, 1}));
        rs.setFilter(QStringLiteral("fecha >= '02/12/2026' and fecha <= '31/12/2026'"));
        QCOMPARE(childCounts(rs, QStringLiteral("rcuentasdetalle")), (QList<int>{0, 0}));
        // Cod_Seguro is a parent column, so this narrows the parents to one.
        rs.setFilter(QStringLiteral("Cod_Seguro = 1"));
        QCOMPARE(childCounts(rs, QStringLiteral("rcuentasdetalle")), (QList<int>{1}));
        // prvcod exists at neither level.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.setFilter(QStringLiteral("prvcod = 1")));
        // An or across parent and child columns cannot be split between the two levels, so it must
        // throw.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 rs.setFilter(QStringLiteral("Cod_Seguro = 1 or fecha = 01/12/2026")));
    }

    // Only the voided invoice is returned, with its reason.
    void voidedInvoicesOnly() {
        Recordset& rs = amb1().rsfactanuladas;
        rs.open();
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.field(QStringLiteral("factura")).toInt(), 2);
        QCOMPARE(rs.field(QStringLiteral("motivo_anulacion")).toString(), QStringLiteral("Error"));
        rs.setFilter(QStringLiteral("anulada =1 and fecha >= '01/12/2026' and fecha <= '01/12/2026'"));
        QCOMPARE(rs.recordCount(), 1);
    }

    // These scratch report commands have no SQL. open() without a query and recordCount() while
    // closed must both throw. Once given a query they behave normally.
    void reportScratchCommandsHoldRowsOnlyOnceReopened() {
        for (Recordset* rs : {&amb1().rsRepAgotado, &amb1().rsrepcambios}) {
            QVERIFY(!rs->isOpen());
            QVERIFY(rs->command().sql.isEmpty());
            QVERIFY_THROWS_EXCEPTION(DbError, rs->open());
            QVERIFY_THROWS_EXCEPTION(DbError, rs->recordCount());
            // Tubos has stock 0 ≤ 5 and qualifies. Guantes has 10 > 2 and does not.
            rs->open(QStringLiteral("SELECT nombre_Item FROM Insumos WHERE stock <= cminima"));
            QCOMPARE(rs->recordCount(), 1);
            QCOMPARE(rs->field(QStringLiteral("nombre_item")).toString(), QStringLiteral("Tubos"));
        }
    }

    // Inserts invoices 10 to 100009, which is 100000 rows. Their dates cycle through 3650 days,
    // and every seventh invoice is voided. Since 3650 = 7 × 521 + 3, the invoices sharing a date
    // fall on different remainders mod 7, so each date gets both a valid and a voided invoice.
    void groupedCommandOverManyRows() {
        exec(QStringLiteral(
            "WITH RECURSIVE c(x) AS (SELECT 10 UNION ALL SELECT x + 1 FROM c WHERE x < 100009) "
            "INSERT INTO Factura (factura, fecha, cod_paciente, total, anulada, tipo_factura) "
            "SELECT x, date('2016-01-01', '+' || (x % 3650) || ' days'), 1 + x % 2, 10, x % 7 = 0, "
            "'Contado' FROM c"));
        Recordset& rs = amb1().rsrcorte_Grouping;
        // Closing then opening makes the grouping read the rows just inserted.
        rs.close();
        rs.open();
        // The generated dates stay within ten years of the start, before the 2026 fixture dates,
        // so the fixture's three groups stay separate.
        QCOMPARE(rs.recordCount(), 3650 * 2 + 3); // every day valid and voided, plus the three fixture groups
        int details = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            details += rs.child(QStringLiteral("rcorte"))->recordCount();
        // 100000 generated invoices plus the 3 fixture invoices.
        QCOMPARE(details, 100003);
    }

    // Inserts 200000 invoices (10 to 200009) whose total equals their number. Each gets two lines:
    // first Glucosa at quantity 1 for 50, then Hemograma at quantity 2 for 200.
    void invoiceFilterReadsOnlyThatInvoice() {
        exec(QStringLiteral(
            "WITH RECURSIVE c(x) AS (SELECT 10 UNION ALL SELECT x + 1 FROM c WHERE x < 200009) "
            "INSERT INTO Factura (factura, fecha, cod_paciente, total, anulada) "
            "SELECT x, '2026-01-01', 1, x, 0 FROM c"));
        exec(QStringLiteral("INSERT INTO FacturaDetalle (factura, cantidad, cod_descripcionexamen, subtotal) "
                            "SELECT factura, 1, 2, 50 FROM Factura WHERE factura >= 10"));
        exec(QStringLiteral("INSERT INTO FacturaDetalle (factura, cantidad, cod_descripcionexamen, subtotal) "
                            "SELECT factura, 2, 1, 200 FROM Factura WHERE factura >= 10"));
        Recordset& rs = amb1().rsrfact1;
        rs.close();
        for (qlonglong n : {150000LL, 20LL}) {
            // The second pass keeps the recordset open and only replaces the filter.
            if (!rs.isOpen())
                rs.open();
            rs.setFilter(QStringLiteral("factura = ") + QString::number(n));
            QCOMPARE(rs.recordCount(), 1);
            // total equals the invoice number, which proves the filter picked the right invoice.
            QCOMPARE(rs.field(QStringLiteral("total")).toLongLong(), n);
            Recordset* lines = rs.child(QStringLiteral("Command1"));
            QCOMPARE(lines->recordCount(), 2);
            QCOMPARE(lines->field(QStringLiteral("examen")).toString(),
                     QStringLiteral("Glucosa")); // stored order
            lines->moveNext();
            QCOMPARE(lines->field(QStringLiteral("subtotal")).toDouble(), 200.0);
        }
        // A text test stays in memory on top of the rows the database chose.
        rs.setFilter(QStringLiteral("factura <= 12 and nombre like '*lopez'"));
        QCOMPARE(rs.recordCount(), 5); // invoices 1, 3, 10, 11 and 12 of Ana Lopez
        // Of those six, only invoice 2 belongs to Luis.
        rs.setFilter(QStringLiteral("factura <= 12 and nombre like 'luis*'"));
        QCOMPARE(rs.recordCount(), 1);
    }
};

TAV_TEST(Amb1Test);
#include "tst_amb1.moc"
