#include "platform/data/datasource.h"
#include "platform/data/db.h"
#include "support/queryplan.h"
#include "support/testmain.h"

#include <QDate>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>

using namespace tav::data;

namespace {

// Returns an empty string when the resource cannot be opened; scriptLoadsIntoAnEmptyFile checks
// for that, so a missing resource fails with a clear message instead of a later error about
// missing tables.
QString schemaText() {
    QFile file(QStringLiteral(":/src/platform/data/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

struct ColumnInfo {
    bool found = false;
    QString type;
    bool notNull = false;
    QString defaultValue;
    bool primaryKey = false;
};

// COLLATE NOCASE matches the column name regardless of case, because the data rows spell names as
// the rest of the program does, e.g. "Password" or "Cod_seguro". They spell table names in
// differing case too, such as "Empleados" and "empleados".
ColumnInfo columnInfo(const QString& table, const QString& column) {
    QSqlQuery q = exec(QStringLiteral("SELECT type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) "
                                      "WHERE name = ? COLLATE NOCASE"),
                       {table, column});
    ColumnInfo info;
    if (q.next()) {
        info.found = true;
        // Upper-cased so the exact comparison in columnsUsedExist does not depend on how the
        // script capitalised the declared type.
        info.type = q.value(0).toString().toUpper();
        info.notNull = q.value(1).toInt() == 1;
        // dflt_value is the default's SQL text, so DEFAULT 0 reads back as "0"; a column with no
        // default gives a null value and so an empty string here.
        info.defaultValue = q.value(2).toString();
        // pk is the column's position within the primary key, starting at 1, and 0 for a column
        // outside it, so any positive value means the column belongs to the key.
        info.primaryKey = q.value(3).toInt() > 0;
    }
    return info;
}

// Adds a row that fills only the columns the table cannot do without (NOT NULL and no default, key
// excepted) with `filler`, plus the given values, and returns its rowid.
qint64 insertMinimal(const QString& table, const QVariantMap& values = {}, const QVariant& filler = 1) {
    QStringList columns;
    QVariantList args;
    // Explicit values go first, in the map's sorted key order. columns and args grow together so
    // that each name stays at the same index as its value.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        args << it.value();
    }
    // These are the columns a bare insert would violate. Key columns are left out so that an
    // integer key can be assigned by SQLite; tables with composite keys get their key columns
    // through values.
    QSqlQuery q = exec(
        QStringLiteral(
            "SELECT name FROM pragma_table_info(?) WHERE \"notnull\" = 1 AND dflt_value IS NULL AND pk = 0"),
        {table});
    while (q.next()) {
        const QString name = q.value(0).toString();
        // A column given in values keeps its own value and is not filled again. For example,
        // Factura with {factura: 1} becomes factura = 1 followed by filler for every other
        // required column.
        if (!values.contains(name)) {
            columns << name;
            args << filler;
        }
    }
    // With no required columns and no values there is no column list to write, and DEFAULT VALUES
    // is the insert form that needs none.
    if (columns.isEmpty()) {
        exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
    } else {
        // One placeholder per column; three columns give "?,?,?".
        const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','));
        // Table and column names are spliced into the text because SQL cannot bind identifiers;
        // only the values travel as bound arguments.
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(table, columns.join(QLatin1Char(',')), marks),
             args);
    }
    // The rowid of the latest insert on this connection. For a table whose key is an INTEGER
    // PRIMARY KEY this equals the key, which databaseKeysAreNeverReused checks at its end.
    return scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

} // namespace

// Each slot whose name ends in _data supplies named rows to the slot of the same name without the
// suffix. Every row runs against a freshly created database.
class SchemaTest : public QObject {
    Q_OBJECT
private:
    // Holds every database file made during the run; the directory is removed along with the test
    // object.
    QTemporaryDir dir_;
    // Counts init calls so that each one opens a new file (lab1.db, lab2.db, …) rather than a file
    // already holding a schema from an earlier row.
    int run_ = 0;

    // The whole script runs inside one transaction, and commit is reached only after execScript
    // has returned for all of it.
    void createDatabase() {
        openConnection(dir_.filePath(QStringLiteral("lab%1.db").arg(++run_)), OpenMode::Create);
        Transaction t;
        execScript(schemaText());
        t.commit();
    }

private slots:
    // Runs before each test function and before each of its data rows, so inserts made by one row
    // are never seen by the next.
    void init() { createDatabase(); }
    // Closes whichever connection is open at this point, including the second one opened by
    // scriptLoadsIntoAnEmptyFile.
    void cleanup() { closeConnection(); }

    // Closes the connection init opened and loads the script into a separate file, loaded.db,
    // following the same transaction steps as createDatabase. It then requires schema_version to
    // hold exactly one row whose version equals knownSchemaVersion(), which ties the script to the
    // version the program expects.
    void scriptLoadsIntoAnEmptyFile() {
        closeConnection();
        const QString text = schemaText();
        QVERIFY2(!text.isEmpty(), "the schema resource is missing");
        openConnection(dir_.filePath(QStringLiteral("loaded.db")), OpenMode::Create);
        {
            Transaction t;
            execScript(text);
            t.commit();
        }
        // Exactly one row is required, because with two rows the following single-value query
        // would pick only one of them.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM schema_version")).toInt(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT version FROM schema_version")).toInt(), knownSchemaVersion());
    }

    // Names are written in the exact case the script creates them in. sqlite_master stores names
    // as written, the = in everyTableExists compares with binary collation, and QCOMPARE then
    // checks the returned text against the name.
    void everyTableExists_data() {
        QTest::addColumn<QString>("table");
        for (const char* name : {"Pacientes",
                                 "seguros",
                                 "RelSeguroPrecios",
                                 "TipoExamen",
                                 "Examenes",
                                 "doctores",
                                 "empleados",
                                 "usuariosmodulos",
                                 "datos",
                                 "Factura",
                                 "FacturaDetalle",
                                 "cxc",
                                 "creditos",
                                 "Datostarjeta",
                                 "IST",
                                 "DTE",
                                 "EvaluadoTemporal",
                                 "Plantilla",
                                 "PlantillaParametro",
                                 "parametros",
                                 "valparametros",
                                 "resultados",
                                 "formatoblanco",
                                 "submenusformatoblanco",
                                 "historialcambios",
                                 "orden",
                                 "ordenDetalle",
                                 "Insumos",
                                 "Relacion",
                                 "decremento",
                                 "decrementodetalle",
                                 "proveedor",
                                 "proveedoresinsumos",
                                 "compra",
                                 "compradetalle",
                                 "descargar",
                                 "respaldos",
                                 "tarjeta",
                                 "tempo",
                                 "schema_version"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // A null result, meaning no table of that name, becomes an empty string and fails the
    // comparison with the name.
    void everyTableExists() {
        QFETCH(QString, table);
        QCOMPARE(scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"),
                        {table})
                     .toString(),
                 table);
    }

    // Each row folds the seeded content of a table into one string and gives the string it must
    // produce. For count(*) || ':' || sum(condition), "1:1" means exactly one row and that row
    // meets the condition; "1:0" for tarjeta means one row whose tarjeta value is 0.
    void seededRows_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // There is no ORDER BY here, so the expected string holds only while a single insurer is
        // seeded; the other multi-row checks sort in a subquery so that group_concat sees a fixed
        // order.
        QTest::newRow("seguros 0") << "SELECT group_concat(Cod_Seguro || ':' || Empresa, '|') FROM seguros"
                                   << "0:Sin Seguro";
        QTest::newRow("Plantilla") << "SELECT group_concat(Cod_Plantilla || ':' || Plantilla, '|') FROM "
                                      "(SELECT * FROM Plantilla ORDER BY Cod_Plantilla)"
                                   << "1:Formato en Blanco|2:Hematologia|3:Uroanalisis|4:Quimica - Clinica|"
                                      "5:Parasitologia|6:Quimica Texto Libre";
        QTest::newRow("formatoblanco")
            << "SELECT group_concat(codigo_formatoblanco || ':' || encabezado, '|') FROM "
               "(SELECT * FROM formatoblanco ORDER BY codigo_formatoblanco)"
            << "1:Parasitologia|2:Serologia|3:Quimicas|4:Inmunologia|5:Hematologia|6:Varios";
        QTest::newRow("tarjeta") << "SELECT count(*) || ':' || sum(tarjeta) FROM tarjeta"
                                 << "1:0";
        QTest::newRow("IST") << "SELECT count(*) || ':' || sum(IST = 0) FROM IST"
                             << "1:1";
        QTest::newRow("DTE") << "SELECT count(*) || ':' || sum(DTE = 0) FROM DTE"
                             << "1:1";
        // '' and NULL are told apart: the three text columns must hold empty strings, while fecha
        // must be NULL.
        QTest::newRow("Tempo empty row") << "SELECT count(*) || ':' || sum(nombre = '' AND edad = '' AND "
                                            "sexo = '' AND fecha IS NULL) FROM Tempo"
                                         << "1:1";
        QTest::newRow("line-break parameter")
            << "SELECT count(*) FROM parametros WHERE Parametro = '_____SALTO DE LINEA_____'"
            << "1";
        // These tables must start empty, with no laboratory data, no user and no invoice in a new
        // file.
        QTest::newRow("no datos row") << "SELECT count(*) FROM datos"
                                      << "0";
        QTest::newRow("no user") << "SELECT count(*) FROM empleados"
                                 << "0";
        QTest::newRow("no invoice") << "SELECT count(*) FROM Factura"
                                    << "0";
    }
    // The result is compared as text. A null result, such as sum over an empty table making the
    // whole concatenation null, reads as an empty string and fails.
    void seededRows() {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(scalar(sql).toString(), expected);
    }

    // Columns as the windows, queries and reports name them; names match without regard to case.
    void columnsUsedExist_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("kind");
        // Each row is table, column and kind. "date" columns are expected to be declared TEXT, and
        // "flag" columns to be INTEGER NOT NULL DEFAULT 0.
        const char* rows[][3] = {
            {"empleados", "usuario", "text"},
            {"Empleados", "Password", "text"},
            {"empleados", "rol", "integer"},
            {"empleados", "fecha_nacimiento", "text"},
            {"Usuariosmodulos", "cod_modulo", "integer"},
            {"Datos", "pidecontrasena", "flag"},
            {"datos", "terceraedadauto", "flag"},
            {"datos", "ticketera", "flag"},
            {"datos", "correo_lab", "text"},
            {"respaldos", "fecha_res", "date"},
            {"tarjeta", "tarjeta", "integer"},
            {"pacientes", "fecha_nacimiento", "date"},
            {"Pacientes", "eadulto", "flag"},
            {"Pacientes", "asegurado", "flag"},
            {"Pacientes", "Cod_seguro", "integer"},
            {"Pacientes", "fax_cliente", "text"},
            {"tipoexamen", "tipo_examen", "text"},
            {"examenes", "llenaresultado", "flag"},
            {"Examenes", "precioo", "real"},
            {"Examenes", "valor", "real"},
            {"Examenes", "tiempo_entrega", "text"},
            {"Seguros", "Cuenta", "text"},
            {"Relseguroprecios", "cod_descripcionexamen", "integer"},
            {"RelSeguroPrecios", "precio", "real"},
            {"factura", "fecha", "date"},
            {"Factura", "faturado", "text"},
            {"Factura", "sub_total", "real"},
            {"Factura", "Abono", "real"},
            {"Factura", "edad_paciente", "text"},
            {"Factura", "Cod_doctor", "integer"},
            {"Factura", "valadicional", "real"},
            {"Factura", "anulada", "flag"},
            {"Factura", "fecha_anulacion", "date"},
            {"Factura", "evaluada", "flag"},
            {"Factura", "pagada_doc", "flag"},
            {"Factura", "fecha_pag_doc", "date"},
            {"Factura", "comision_pagada", "real"},
            {"Factura", "credito", "flag"},
            {"Factura", "tipo_factura", "text"},
            {"facturadetalle", "cantidad", "integer"},
            {"FacturaDetalle", "evaluado", "flag"},
            {"FacturaDetalle", "tecnico", "text"},
            {"FacturaDetalle", "fecha_llenado", "date"},
            {"FacturaDetalle", "iduniversalformato", "integer"},
            {"FacturaDetalle", "num_impresion", "integer"},
            {"FacturaDetalle", "impreso", "flag"},
            {"cxc", "Cod_paciente", "integer"},
            {"cxc", "estado", "flag"},
            {"cxc", "fecha_pago", "date"},
            {"cxc", "referencia", "text"},
            {"Creditos", "numero", "integer"},
            {"creditos", "fecha", "date"},
            {"DatosTarjeta", "num_tarjeta", "text"},
            {"Datostarjeta", "num_autorizacion", "integer"},
            {"Datostarjeta", "num_identidad", "text"},
            {"IST", "IST", "real"},
            {"DTE", "DTE", "real"},
            {"evaluadotemporal", "correlativo", "integer"},
            {"EvaluadoTemporal", "decrementado", "flag"},
            {"EvaluadoTemporal", "examen", "text"},
            {"Resultados", "diferenciador", "integer"},
            {"resultados", "NumFormato", "integer"},
            {"resultados", "celda", "text"},
            {"resultados", "valor", "text"},
            {"resultados", "version", "integer"},
            {"plantilla", "Plantilla", "text"},
            {"plantillaparametro", "cod_Parametro", "integer"},
            {"PlantillaParametro", "orden", "integer"},
            {"formatoblanco", "encabezado", "text"},
            {"submenusformatoblanco", "valorsubmenu", "text"},
            {"submenusformatoblanco", "codigo_formatoblanco", "integer"},
            {"Parametros", "Cod_Parametro", "integer"},
            {"parametros", "unidad", "text"},
            {"valparametros", "cod_sexo", "integer"},
            {"valparametros", "valor_normal", "text"},
            {"decremento", "fecha", "date"},
            {"decrementodetalle", "cod_item", "integer"},
            {"decrementodetalle", "cantidad", "integer"},
            {"historialcambios", "FECHA", "date"},
            {"historialcambios", "FACTURA", "integer"},
            {"historialcambios", "PLANTILLA", "text"},
            {"historialcambios", "USUARIO", "text"},
            {"historialcambios", "DESCRIPCION", "text"},
            {"Tempo", "Sexo", "text"},
            {"tempo", "edad", "text"},
            {"tempo", "fecha", "date"},
            {"Orden", "anulacion", "date"},
            {"orden", "quien_anulo", "text"},
            {"orden", "cod_doctor", "integer"},
            {"orden", "anulada", "flag"},
            {"OrdenDetalle", "Orden", "integer"},
            {"ordenDetalle", "precio", "real"},
            {"Doctores", "porsentaje", "real"},
            {"Doctores", "Apellido_doctor", "text"},
            {"doctores", "correo_doctor", "text"},
            {"insumos", "precio_Item", "real"},
            {"Insumos", "stock", "real"},
            {"Insumos", "Cminima", "real"},
            {"Insumos", "descripcion_Item", "text"},
            {"RELACION", "Cantidad", "integer"},
            {"Relacion", "Cod_Descripcionexamen", "integer"},
            {"compra", "fecha", "date"},
            {"compra", "total", "real"},
            {"compradetalle", "preciodecompra", "real"},
            {"compradetalle", "cantidad", "real"},
            {"proveedoresinsumos", "cod_item", "integer"},
            {"descargar", "descargo", "real"},
            {"descargar", "fechades", "date"},
            {"descargar", "motivo", "text"},
            {"proveedor", "prvcor", "text"},
        };
        // addRow names each row table.column, for example "Factura.anulada", so a failure shows
        // which column is wrong.
        for (const auto& r : rows) {
            QTest::addRow("%s.%s", r[0], r[1])
                << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]) << QString::fromLatin1(r[2]);
        }
    }
    // Maps kind to a declared type: real to REAL, flag and integer to INTEGER, and text and date
    // to TEXT, which is the starting value. Flags must also be NOT NULL with a default whose text
    // is exactly "0".
    void columnsUsedExist() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, kind);
        const ColumnInfo info = columnInfo(table, column);
        QVERIFY2(info.found, "no such column");
        QString expectedType = QStringLiteral("TEXT");
        if (kind == QLatin1String("real"))
            expectedType = QStringLiteral("REAL");
        else if (kind == QLatin1String("flag") || kind == QLatin1String("integer"))
            expectedType = QStringLiteral("INTEGER");
        // The comparison is exact, so a declared type such as INT or VARCHAR(20) fails here even
        // though SQLite would give it a similar affinity.
        QCOMPARE(info.type, expectedType);
        if (kind == QLatin1String("flag")) {
            QVERIFY(info.notNull);
            QCOMPARE(info.defaultValue, QStringLiteral("0"));
        }
    }

    // A row whose creator writes no flag reads as not voided, not paid, not evaluated: the pending
    // lists find their work by the false value, tested both as 0 and as false.
    void unwrittenFlagsReadAsZero_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("flags");
        // Each row names a table and the columns that must read as zero on a new row. Pacientes
        // also lists cod_seguro, whose unwritten value must be 0, the code of the insurer seeded
        // as row 0.
        QTest::newRow("Factura") << "Factura"
                                 << QStringList{"pagada", "credito", "anulada", "evaluada", "pagada_doc"};
        QTest::newRow("FacturaDetalle")
            << "FacturaDetalle" << QStringList{"evaluado", "num_impresion", "impreso"};
        QTest::newRow("cxc") << "cxc" << QStringList{"estado"};
        QTest::newRow("EvaluadoTemporal") << "EvaluadoTemporal" << QStringList{"decrementado"};
        QTest::newRow("orden") << "orden" << QStringList{"anulada"};
        QTest::newRow("Pacientes") << "Pacientes" << QStringList{"asegurado", "eadulto", "cod_seguro"};
        QTest::newRow("Examenes") << "Examenes" << QStringList{"llenaresultado"};
        QTest::newRow("datos") << "datos" << QStringList{"ticketera", "pidecontrasena", "terceraedadauto"};
    }
    // insertMinimal leaves every listed column unwritten, so each one takes its default. Each
    // column is compared both with 0 and with the keyword false, and each comparison must match
    // exactly the new row, picked out by its rowid.
    void unwrittenFlagsReadAsZero() {
        QFETCH(QString, table);
        QFETCH(QStringList, flags);
        const qint64 row = insertMinimal(table);
        for (const QString& flag : flags) {
            const QString where =
                QStringLiteral("SELECT count(*) FROM %1 WHERE rowid = ? AND %2 = ").arg(table, flag);
            QVERIFY2(scalar(where + QStringLiteral("0"), {row}).toInt() == 1, qPrintable(flag));
            QVERIFY2(scalar(where + QStringLiteral("false"), {row}).toInt() == 1, qPrintable(flag));
        }
    }

    // Bound booleans and QDate values must be stored in forms the schema accepts: the date reads
    // back as yyyy-MM-dd text, and a range bounded by two bound dates finds the row. The remaining
    // statements must each raise DbError: -1 in a flag, a day/month/year string, a date-time in a
    // date column, 17 in IST and 2 in eadulto.
    void flagsAndDatesRefuseForeignForms() {
        // Factura starts empty, so both the returned rowid and factura are 1; row and the literal
        // 1 used below name the same invoice.
        const qint64 row = insertMinimal(QStringLiteral("Factura"), {{QStringLiteral("factura"), 1}});
        exec(QStringLiteral("UPDATE Factura SET anulada = ?, fecha = ? WHERE factura = ?"),
             {true, QDate(2026, 12, 14), row});
        QCOMPARE(scalar(QStringLiteral("SELECT fecha FROM Factura WHERE factura = 1 AND anulada = true"))
                     .toString(),
                 QStringLiteral("2026-12-14"));
        // Stored dates and bound dates are compared as text, so the single match shows that they
        // share a form that sorts chronologically.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Factura WHERE fecha >= ? AND fecha <= ?"),
                        {QDate(2026, 12, 1), QDate(2026, 12, 31)})
                     .toInt(),
                 1);
        // This update has no WHERE clause and so targets every row; the table holds only the one
        // invoice inserted above.
        QVERIFY_THROWS_EXCEPTION(DbError, exec(QStringLiteral("UPDATE Factura SET anulada = -1")));
        QVERIFY_THROWS_EXCEPTION(DbError, exec(QStringLiteral("UPDATE Factura SET fecha = '14/12/2026'")));
        QVERIFY_THROWS_EXCEPTION(DbError, exec(QStringLiteral("UPDATE Factura SET fecha_anulacion = ?"),
                                               {QDateTime(QDate(2026, 12, 14), QTime(10, 30))}));
        // IST is seeded with a single row valued 0, and setting it to 17 must be refused.
        QVERIFY_THROWS_EXCEPTION(DbError, exec(QStringLiteral("UPDATE IST SET IST = 17")));
        QVERIFY_THROWS_EXCEPTION(
            DbError,
            exec(QStringLiteral("INSERT INTO Pacientes (nombre_paciente, eadulto) VALUES ('x', 2)")));
        // A column typed as text keeps what was typed.
        exec(QStringLiteral(
            "INSERT INTO empleados (usuario, rol, fecha_nacimiento) VALUES ('x', 1, '1 de mayo')"));
        QCOMPARE(scalar(QStringLiteral("SELECT fecha_nacimiento FROM empleados")).toString(),
                 QStringLiteral("1 de mayo"));
    }

    // Each row names a table and its key column, which must keep growing past values that have
    // been deleted.
    void databaseKeysAreNeverReused_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        const char* rows[][2] = {
            {"empleados", "cod_empleado"},
            {"respaldos", "id"},
            {"Pacientes", "cod_paciente"},
            {"TipoExamen", "cod_tipo_examen"},
            {"Examenes", "cod_descripcionexamen"},
            {"FacturaDetalle", "id"},
            {"EvaluadoTemporal", "correlativo"},
            {"resultados", "diferenciador"},
            {"submenusformatoblanco", "id"},
            {"historialcambios", "id"},
            {"ordenDetalle", "id"},
            {"doctores", "cod_doctor"},
            {"Insumos", "Cod_Item"},
            {"Relacion", "id"},
            {"compradetalle", "id"},
            {"descargar", "id"},
        };
        for (const auto& r : rows)
            QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]);
    }
    // Trace: first gets 1 and second gets 2; 2 is then deleted, and third must be greater than 2.
    // SQLite's usual rowid choice of the current maximum plus one would give 2 again, so passing
    // needs a stored high-water mark such as the one AUTOINCREMENT keeps.
    void databaseKeysAreNeverReused() {
        QFETCH(QString, table);
        QFETCH(QString, key);
        // The named column must belong to the primary key before its values are tested.
        QVERIFY(columnInfo(table, key).primaryKey);
        const qint64 first = insertMinimal(table);
        const qint64 second = insertMinimal(table);
        exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, key), {second});
        const qint64 third = insertMinimal(table);
        QVERIFY2(
            third > second,
            qPrintable(QStringLiteral("%1 then %2, deleted, then %3").arg(first).arg(second).arg(third)));
        // The key column of the new row equals its rowid, so the key is the rowid alias and not a
        // separate column.
        QCOMPARE(
            scalar(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(key, table), {third}).toLongLong(),
            third);
    }

    // Numbers the program takes as "the highest plus one", and rows the system keeps once per key.
    void keysRefuseDuplicates_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("row");
        // Each map holds only the columns that must be unique together; insertMinimal fills the
        // other required columns.
        QTest::newRow("invoice number") << "Factura" << QVariantMap{{"factura", 7}};
        QTest::newRow("order number") << "orden" << QVariantMap{{"orden", 7}};
        QTest::newRow("purchase number") << "compra" << QVariantMap{{"numcompra", 7}};
        QTest::newRow("insurer code") << "seguros" << QVariantMap{{"Cod_Seguro", 7}};
        QTest::newRow("supplier code") << "proveedor" << QVariantMap{{"prvcod", 7}};
        QTest::newRow("parameter code") << "parametros" << QVariantMap{{"Cod_parametro", 7}};
        QTest::newRow("instalment number") << "creditos" << QVariantMap{{"factura", 7}, {"numero", 2}};
        QTest::newRow("receivable of an invoice") << "cxc" << QVariantMap{{"factura", 7}};
        QTest::newRow("card data of an invoice") << "Datostarjeta" << QVariantMap{{"factura", 7}};
        QTest::newRow("insurer price of an exam")
            << "RelSeguroPrecios" << QVariantMap{{"cod_seguro", 7}, {"Cod_descripcionexamen", 3}};
        QTest::newRow("template line")
            << "PlantillaParametro" << QVariantMap{{"Cod_Plantilla", 2}, {"version", 1}, {"orden", 0}};
        QTest::newRow("reference value")
            << "valparametros" << QVariantMap{{"cod_parametro", 7}, {"cod_sexo", 1}};
        QTest::newRow("supplier supply")
            << "proveedoresinsumos" << QVariantMap{{"prvcod", 7}, {"cod_item", 3}};
    }
    // The first insert uses filler 5 and the second filler 6, so the two rows differ in every
    // filled column and collide only on the given key. For example, creditos with factura 7 and
    // numero 2 twice must raise DbError on the second insert.
    void keysRefuseDuplicates() {
        QFETCH(QString, table);
        QFETCH(QVariantMap, row);
        insertMinimal(table, row, 5);
        QVERIFY_THROWS_EXCEPTION(DbError, insertMinimal(table, row, 6));
    }

    // The lookups that run on every invoice, sheet and search read an index, never the whole table.
    void lookupsUseAnIndex_data() {
        // expected is a fragment looked for in the plan text: either a bare index name or a fuller
        // phrase such as "USING COVERING INDEX …" when the way the index is used matters too.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("expected");
        // A prefix pattern, fixed at its start; an index range can serve only a pattern like this.
        const QString pat = QStringLiteral("ana%");
        QTest::newRow("patients by first names") << "SELECT Pacientes.cod_paciente, seguros.Empresa FROM "
                                                    "Pacientes, seguros WHERE Pacientes.cod_seguro = "
                                                    "seguros.Cod_Seguro AND Pacientes.nombre_paciente LIKE ? "
                                                    "ESCAPE '\\' ORDER BY Pacientes.nombre_paciente "
                                                    "LIMIT 50"
                                                 << QVariantList{pat} << "USING INDEX Pacientes_nombre";
        QTest::newRow("patients by surnames")
            << "SELECT * FROM Pacientes WHERE apellido_paciente LIKE ? ESCAPE '\\' LIMIT 50"
            << QVariantList{pat} << "USING INDEX Pacientes_apellido";
        QTest::newRow("patients of an insurer") << "SELECT cod_paciente FROM Pacientes WHERE cod_seguro = ?"
                                                << QVariantList{3} << "Pacientes_seguro";
        QTest::newRow("exams by name") << "SELECT * FROM Examenes WHERE examen LIKE ? ESCAPE '\\'"
                                       << QVariantList{pat} << "USING INDEX Examenes_examen";
        // A lookup on the rowid alias needs no separate index, and the plan reports it as the
        // integer primary key.
        QTest::newRow("invoice by number")
            << "SELECT * FROM Factura WHERE factura = ?" << QVariantList{15} << "USING INTEGER PRIMARY KEY";
        // MAX over the key is answered from one end of the key, and the plan shows it as SEARCH
        // rather than SCAN.
        QTest::newRow("next invoice number")
            << "SELECT MAX(factura) FROM Factura" << QVariantList{} << "SEARCH Factura";
        QTest::newRow("invoices of a day")
            << "SELECT * FROM Factura WHERE anulada = 0 AND fecha >= ? AND fecha <= ?"
            << QVariantList{QDate(2026, 1, 1), QDate(2026, 1, 31)} << "USING INDEX Factura_fecha";
        QTest::newRow("invoices pending on the older path")
            << "SELECT Factura.factura, Pacientes.nombre_paciente FROM Factura, Pacientes WHERE "
               "Factura.anulada = 0 AND Factura.cod_paciente = Pacientes.cod_paciente AND Factura.evaluada = "
               "0"
            << QVariantList{} << "USING COVERING INDEX Factura_pendientepaciente";
        // The fragment includes both equality terms, so an index used on only one of the two flags
        // fails.
        QTest::newRow("a page of the pending invoices in number order")
            << "SELECT f.factura FROM Factura f INNER JOIN Pacientes p ON p.cod_paciente = f.cod_paciente "
               "WHERE "
               "f.evaluada = 0 AND f.anulada = 0 ORDER BY f.factura LIMIT 50"
            << QVariantList{} << "USING INDEX Factura_pendiente (evaluada=? AND anulada=?)";
        QTest::newRow("pending invoice with a queue row to decrement")
            << "SELECT count(*) FROM Factura f WHERE f.evaluada = 0 AND f.anulada = 0 AND EXISTS (SELECT 1 "
               "FROM EvaluadoTemporal t WHERE t.factura = f.factura AND t.decrementado = 0)"
            << QVariantList{} << "USING COVERING INDEX EvaluadoTemporal_pordecrementar";
        QTest::newRow("invoices of a patient")
            << "SELECT count(*) FROM Factura WHERE cod_paciente = ?" << QVariantList{4} << "Factura_paciente";
        // Only cod_doctor may appear as the equality term in the plan.
        QTest::newRow("unpaid commissions")
            << "SELECT * FROM Factura WHERE cod_doctor = ? AND pagada_doc = 0 AND anulada = 0"
            << QVariantList{2} << "USING INDEX Factura_comisionporpagar (cod_doctor=?)";
        QTest::newRow("open credit invoices") << "SELECT * FROM Factura WHERE pagada = 0 AND credito = 1"
                                              << QVariantList{} << "USING INDEX Factura_credito";
        QTest::newRow("lines of an invoice") << "SELECT * FROM FacturaDetalle WHERE factura = ?"
                                             << QVariantList{15} << "USING INDEX FacturaDetalle_factura";
        QTest::newRow("exam billed") << "SELECT 1 FROM FacturaDetalle WHERE cod_descripcionexamen = ? LIMIT 1"
                                     << QVariantList{3} << "FacturaDetalle_examen";
        // UPDATE and DELETE statements are planned as well, so the rows they touch must also be
        // found through an index.
        QTest::newRow("lines of a sheet")
            << "UPDATE FacturaDetalle SET num_impresion = 1 WHERE iduniversalformato = ?" << QVariantList{9}
            << "FacturaDetalle_formato";
        QTest::newRow("unprinted results")
            << "SELECT FacturaDetalle.factura FROM FacturaDetalle INNER JOIN Factura ON "
               "FacturaDetalle.factura = "
               "Factura.factura WHERE FacturaDetalle.num_impresion = 0 AND FacturaDetalle.evaluado = 1"
            << QVariantList{} << "USING INDEX FacturaDetalle_pendiente";
        QTest::newRow("receivable of an invoice")
            << "SELECT * FROM cxc WHERE factura = ?" << QVariantList{15} << "USING INTEGER PRIMARY KEY";
        QTest::newRow("receivables of a patient")
            << "SELECT count(*) FROM cxc WHERE cod_paciente = ?" << QVariantList{4} << "cxc_paciente";
        QTest::newRow("instalments") << "SELECT * FROM creditos WHERE factura = ? ORDER BY numero"
                                     << QVariantList{15} << "creditos_factura";
        QTest::newRow("queue rows of an invoice") << "SELECT * FROM EvaluadoTemporal WHERE factura = ?"
                                                  << QVariantList{15} << "EvaluadoTemporal_factura";
        QTest::newRow("next sheet number") << "SELECT MAX(NumFormato) FROM resultados WHERE num_factura = ?"
                                           << QVariantList{15} << "resultados_hoja";
        QTest::newRow("next sheet id")
            << "SELECT MAX(iduniversalformato) FROM resultados" << QVariantList{} << "resultados_formato";
        QTest::newRow("sheet by id") << "SELECT * FROM resultados WHERE iduniversalformato = ?"
                                     << QVariantList{9} << "resultados_formato";
        // Looks the sheet up by invoice, sheet number and template through resultados_hoja, the
        // same index the next-sheet-number query above uses.
        QTest::newRow("sheet to amend")
            << "DELETE FROM resultados WHERE num_factura = ? AND NumFormato = ? AND Cod_Plantilla = ?"
            << QVariantList{15, 2, 3} << "resultados_hoja";
        QTest::newRow("current template version")
            << "SELECT MAX(version) FROM PlantillaParametro WHERE Cod_Plantilla = ?" << QVariantList{2}
            << "PlantillaParametro_linea";
        QTest::newRow("parameter in a template") << "SELECT 1 FROM PlantillaParametro WHERE cod_Parametro = ?"
                                                 << QVariantList{7} << "PlantillaParametro_parametro";
        QTest::newRow("parameter by name") << "SELECT Cod_parametro FROM parametros WHERE Parametro = ?"
                                           << QVariantList{QStringLiteral("Glucosa")} << "parametros_nombre";
        QTest::newRow("insurer price") << "SELECT precio FROM RelSeguroPrecios WHERE cod_seguro = ? AND "
                                          "Cod_descripcionexamen = ?"
                                       << QVariantList{2, 3} << "RelSeguroPrecios_par";
        QTest::newRow("open orders") << "SELECT * FROM orden WHERE anulada = 0 ORDER BY fecha"
                                     << QVariantList{} << "orden_abiertas";
        QTest::newRow("lines of an order")
            << "SELECT * FROM ordenDetalle WHERE orden = ?" << QVariantList{5} << "ordenDetalle_orden";
        QTest::newRow("login") << "SELECT Password FROM empleados WHERE usuario = ?"
                               << QVariantList{QStringLiteral("ana")} << "empleados_usuario";
        QTest::newRow("stored format by name")
            << "SELECT * FROM submenusformatoblanco WHERE submenu = ?" << QVariantList{QStringLiteral("x")}
            << "submenusformatoblanco_submenu";
        QTest::newRow("change history")
            << "SELECT * FROM historialcambios WHERE fecha >= ? AND fecha <= ?"
            << QVariantList{QDate(2026, 1, 1), QDate(2026, 1, 31)} << "historialcambios_fecha";
        QTest::newRow("supplies of an exam") << "SELECT * FROM Relacion WHERE cod_descripcionexamen = ?"
                                             << QVariantList{3} << "Relacion_examen";
        QTest::newRow("purchases of a supplier")
            << "SELECT 1 FROM compra WHERE prvcod = ?" << QVariantList{3} << "compra_proveedor";
        QTest::newRow("supplies of a supplier") << "SELECT cod_item FROM proveedoresinsumos WHERE prvcod = ?"
                                                << QVariantList{3} << "proveedoresinsumos_par";
    }
    // Fails when any step of the plan is a full SCAN. The check reads the plan text as steps
    // separated by "| ", so it catches a scan in the first step as well as in any later one. The
    // expected fragment must also appear in the plan.
    void lookupsUseAnIndex() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, args);
        QFETCH(QString, expected);
        // args are bound the same way the program binds them, so dates and numbers produce the
        // plan the real queries get.
        const QString plan = tavtest::queryPlan(sql, args);
        QVERIFY2(!plan.startsWith(QStringLiteral("SCAN ")) && !plan.contains(QStringLiteral("| SCAN ")),
                 qPrintable(plan));
        QVERIFY2(plan.contains(expected), qPrintable(plan));
    }
};

TAV_TEST(SchemaTest);
#include "tst_schema.moc"
