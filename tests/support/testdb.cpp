/*
 * Gives each test a fresh database by copying a template built once per program, seeds it with
 * rows through the add helpers, and can corrupt one index page on disk. TestDb's constructor
 * resets process-wide state, points the config and data folders at its own temporary folders,
 * copies the template and opens the connection; the destructor undoes these steps in reverse. The
 * add helpers work through exec and scalar, so they need the connection a TestDb opened.
 * addInvoice and addEmployee commit only after every row is inserted. danarindice opens its own
 * short connection and then writes the file directly.
 */
#include "support/testdb.h"

#include "platform/data/datasource.h"
#include "platform/data/db.h"
#include "platform/data/password.h"
#include "shared/reglas/sesion.h"

#include <QDir>
#include <QFile>

#include <cmath>

using namespace tav::data;

namespace tavtest {

namespace {

// A database made by createDatabase once per test program; every TestDb starts from a copy of it,
// so the schema runs once and not once per test. The folder is removed when the program ends.
QString schemaTemplate() {
    // The folder is static so the template outlives every TestDb; the lambda runs on the first
    // call only, and if it throws, the next call tries again because the static is not yet
    // initialised.
    static QTemporaryDir folder;
    static const QString path = [] {
        if (!folder.isValid())
            throw DbError(QStringLiteral("cannot create the template folder"));
        const QString file = QDir(folder.path()).filePath(QStringLiteral("template.db"));
        // The exec and closeConnection below act on the connection left on the template, so the
        // template is closed before any TestDb copies it.
        createDatabase(file);
        // The journal folded into the file, the file alone is the whole database to copy.
        exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        closeConnection();
        return file;
    }();
    return path;
}

} // namespace

// State left by an earlier test is reset before the folders are pointed at this test's folders.
TestDb::TestDb() {
    if (!data_.isValid() || !config_.isValid())
        throw DbError(QStringLiteral("cannot create the temporary folders"));
    reiniciarEstadoGlobal();
    setConfigFolder(config_.path());
    setDefaultDataFolder(data_.path());
    // The destructor does not run when the constructor throws, so this catch undoes the connection
    // and the folder overrides itself.
    try {
        // QFile::copy fails when the target exists; the data folder is new, so lab.db is not there
        // yet.
        if (!QFile::copy(schemaTemplate(), databasePath()))
            throw DbError(QStringLiteral("cannot copy the template database"));
        openConnection(databasePath(), OpenMode::ExistingOnly);
        if (!registerDataSource(DataSource{QStringLiteral("QSQLITE"), databasePath(), QString(), QString()}))
            throw DbError(QStringLiteral("cannot register the test data source"));
    } catch (...) {
        closeConnection();
        setConfigFolder(QString());
        setDefaultDataFolder(QString());
        throw;
    }
}

TestDb::~TestDb() {
    closeConnection();
    setConfigFolder(QString());
    setDefaultDataFolder(QString());
    reiniciarEstadoGlobal();
}

QString TestDb::databasePath() const {
    return QDir(data_.path()).filePath(QStringLiteral("lab.db"));
}

// An empty birth date binds a null QVariant, which stores NULL; asegurado follows seguro, so
// seguro 0 gives 0 and seguro 3 gives 1.
qint64 addPatient(const Patient& p) {
    return exec(QStringLiteral(
                    "INSERT INTO Pacientes (nombre_paciente, apellido_paciente, sexo, fecha_nacimiento, "
                    "cod_seguro, asegurado, eadulto) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {p.nombre, p.apellido, p.sexo,
                 p.fechaNacimiento.isEmpty() ? QVariant() : QVariant(p.fechaNacimiento), p.seguro,
                 p.seguro != 0 ? 1 : 0, p.eadulto ? 1 : 0})
        .lastInsertId()
        .toLongLong();
}

qint64 addExamType(const QString& name) {
    return exec(QStringLiteral("INSERT INTO TipoExamen (tipo_examen) VALUES (?)"), {name})
        .lastInsertId()
        .toLongLong();
}

qint64 addExam(const Exam& e) {
    // With tipo 0, each call adds its own type, so two default exams get two different type codes.
    const qint64 tipo = e.tipo != 0 ? e.tipo : addExamType();
    return exec(QStringLiteral("INSERT INTO Examenes (cod_tipo_examen, examen, precio, llenaresultado) "
                               "VALUES (?, ?, ?, ?)"),
                {tipo, e.examen, e.precio, e.llenaresultado ? 1 : 0})
        .lastInsertId()
        .toLongLong();
}

qint64 addInvoice(const Invoice& f) {
    Transaction transaction;
    // With no invoices, COALESCE turns the NULL maximum into 0, giving number 1; with 7 as the
    // highest stored, it gives 8.
    const qint64 numero =
        f.numero != 0
            ? f.numero
            : scalar(QStringLiteral("SELECT COALESCE(MAX(factura), 0) + 1 FROM Factura")).toLongLong();
    const qint64 paciente = f.paciente != 0 ? f.paciente : addPatient();
    QList<double> importes;
    double suma = 0;
    for (const InvoiceLine& l : f.lineas) {
        double importe = l.subtotal;
        // A zero subtotal takes the amount from the exam's price, rounded to cents: cantidad 3 at
        // 150.125 gives 45037.5 cents, which rounds to 45038, so 450.38.
        if (importe == 0) {
            const double precio =
                scalar(QStringLiteral("SELECT precio FROM Examenes WHERE cod_descripcionexamen = ?"),
                       {l.examen})
                    .toDouble();
            importe = std::round(static_cast<double>(l.cantidad) * precio * 100.0) / 100.0;
        }
        // Amounts are kept in line order so that detail row i stores the same amount that went
        // into the sum.
        importes.append(importe);
        suma += importe;
    }
    // sub_total, total, efectivo and abono all take the same sum, and pagada is fixed at 1.
    exec(QStringLiteral("INSERT INTO Factura (factura, fecha, faturado, cod_paciente, sub_total, total, "
                        "efectivo, pagada, abono, anulada) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?)"),
         {numero, f.fecha, f.faturado, paciente, suma, suma, suma, suma, f.anulada ? 1 : 0});
    for (qsizetype i = 0; i < f.lineas.size(); ++i) {
        exec(QStringLiteral("INSERT INTO FacturaDetalle (factura, cantidad, cod_descripcionexamen, subtotal) "
                            "VALUES (?, ?, ?, ?)"),
             {numero, f.lineas[i].cantidad, f.lineas[i].examen, importes[i]});
    }
    transaction.commit();
    return numero;
}

qint64 addEmployee(const Employee& e) {
    Transaction transaction;
    const qint64 codigo =
        exec(QStringLiteral(
                 "INSERT INTO empleados (nombre_empleado, apellido_empleado, rol, usuario, Password) "
                 "VALUES (?, ?, ?, ?, ?)"),
             {e.nombre, e.apellido, e.rol, e.usuario, hashPassword(e.password)})
            .lastInsertId()
            .toLongLong();
    // One usuariosmodulos row is inserted for each entry of modulos, inside the same transaction
    // as the employee.
    for (int modulo : e.modulos)
        exec(QStringLiteral("INSERT INTO usuariosmodulos (cod_empleado, cod_modulo) VALUES (?, ?)"),
             {codigo, modulo});
    transaction.commit();
    return codigo;
}

// Root page numbers start at 1, so page 5 with a page size of 4096 starts at byte 16384; a
// rootpage below 1, a failed open or a short write aborts the program, and the whole page is
// filled with one byte value.
void danarindice(const QString& path, const QString& indice) {
    tav::data::openConnection(path, tav::data::OpenMode::ExistingOnly);
    const qint64 pagina = tav::data::scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    const qint64 raiz =
        tav::data::scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {indice})
            .toLongLong();
    tav::data::closeConnection();
    QFile f(path);
    if (raiz < 1 || !f.open(QIODevice::ReadWrite) || !f.seek((raiz - 1) * pagina) ||
        f.write(QByteArray(int(pagina), '\x5a')) != pagina)
        qFatal("cannot damage %s", qPrintable(path));
}

} // namespace tavtest
