#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace tavtest {

/// A fresh laboratory database for one test: a temporary data folder and configuration folder set as
/// the program's, `lab` registered there, `lab.db` a copy of a database made with the whole schema
/// once per test program, and the application connection open on it. The session and the process-wide
/// variables start empty. The destructor closes the connection, drops the folder overrides and removes the
/// files.
class TestDb {
public:
    TestDb();
    ~TestDb();
    TestDb(const TestDb&) = delete;
    TestDb& operator=(const TestDb&) = delete;

    QString dataFolder() const { return data_.path(); }
    QString configFolder() const { return config_.path(); }
    QString databasePath() const;

private:
    QTemporaryDir data_;
    QTemporaryDir config_;
};

struct Patient {
    QString nombre = QStringLiteral("Ana");
    QString apellido = QStringLiteral("Lopez");
    QString sexo = QStringLiteral("Femenino");
    QString fechaNacimiento = QStringLiteral("1990-05-14"); ///< ISO date; empty stores NULL
    qint64 seguro = 0;                                      ///< 0: "Sin Seguro"
    bool eadulto = false;
};
/// Adds a patient and returns the code the database gave it.
qint64 addPatient(const Patient& p = {});

/// Adds an exam type and returns its code.
qint64 addExamType(const QString& name = QStringLiteral("Hematologia"));

struct Exam {
    qint64 tipo = 0; ///< 0: a new exam type is added for it
    QString examen = QStringLiteral("Hemograma");
    double precio = 150.0;
    bool llenaresultado = true;
};
/// Adds an exam and returns its code.
qint64 addExam(const Exam& e = {});

struct InvoiceLine {
    qint64 examen = 0;
    qint64 cantidad = 1;
    double subtotal = 0; ///< 0: cantidad times the exam's price
};

struct Invoice {
    qint64 numero = 0;   ///< 0: the highest stored number plus one
    qint64 paciente = 0; ///< 0: a new patient is added
    QString fecha = QStringLiteral("2026-12-14");
    QString faturado = QStringLiteral("admin");
    QList<InvoiceLine> lineas;
    bool anulada = false;
};
/// Adds an invoice with its lines (sub_total and total are the sum of the lines, paid in cash) in one
/// transaction and returns its number.
qint64 addInvoice(const Invoice& f);

struct Employee {
    QString usuario = QStringLiteral("admin");
    QString password =
        QStringLiteral("clave"); ///< stored hashed; not the login name, which a login must change first
    int rol = 1;
    QList<int> modulos = {1, 2, 3};
    QString nombre = QStringLiteral("Admin");
    QString apellido = QStringLiteral("Sistema");
};
/// Adds an employee with a hashed password and its module rows; returns its code.
qint64 addEmployee(const Employee& e = {});

/// Damages the database file at `path`, which no connection may hold open: the page of the index
/// `indice` is overwritten, so that the header, the schema and `schema_version` still read well and
/// only the check of every page finds the fault.
void danarindice(const QString& path, const QString& indice = QStringLiteral("Pacientes_nombre"));

} // namespace tavtest
