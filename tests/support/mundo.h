#pragma once

// The one world every window test stands on: the environment of a test (Mundo, started as its Escena
// says) and the rows a test adds to its database. The basic builders (patients, exams, invoices,
// employees) live with the database in testdb.h; what a user does with the windows is in gestos.h.

#include "results/reglas/hoja.h"
#include "support/fixedclock.h"
#include "support/formsharness.h"
#include "support/reportpreviews.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <optional>

class Form7;
class MDIForm1;

namespace tavtest {

/// How a test's world starts. The default is a bare world at 10/08/2014 09:00.
struct Escena {
    QDateTime ahora = QDateTime(QDate(2014, 8, 10), QTime(9, 0));
    QString usuario = QString(); ///< signed in with `codigo` and `rol` when not empty
    qint64 codigo = 0;
    int rol = 0;
    bool ventanas = false;           ///< the program's windows registered in their seams
    bool registrosVacios = false;    ///< the registries of windows emptied first
    bool previews = false;           ///< report previews and prints recorded, none shown
    bool recordsetsCerrados = false; ///< the data environment's recordsets closed at the start and the end
};

/// The result windows' scene: 01/08/2014 09:00 with the technician "tecnico1" signed in.
Escena escenaTecnico();

/// One test's world: a fresh database, the window runtime, scripted dialogs, a clock standing at the
/// scene's time and what else the scene asks for. Members go in reverse order: windows before the
/// database.
class Mundo {
public:
    explicit Mundo(const Escena& escena = {});
    ~Mundo();
    Mundo(const Mundo&) = delete;
    Mundo& operator=(const Mundo&) = delete;

    TestDb db;
    FormsHarness forms;
    ScriptedDialogs dialogs;
    std::optional<ReportPreviews> previews; ///< only when the scene asks for it
    FixedClock clock;
    ClockScope clockScope{clock};

    /// A path in a folder of its own for a file a printer writes.
    QString pdf(const QString& nombre = QStringLiteral("hoja.pdf")) const;

private:
    QTemporaryDir salida_;
    bool recordsetsCerrados_;
};

// Rows.

/// Adds an insurer row with its code.
void addInsurer(qint64 code, const QString& name);
/// Adds an exam under a given code, of exam type 1.
void addExamCode(qint64 code, const QString& name, double price);
/// Gives exam `exam` the price `price` in the list of insurer `insurer`.
void addInsurerPrice(qint64 insurer, qint64 exam, double price);
/// Adds a referring doctor and returns its code.
qint64 addDoctor(const QString& nombre, const QString& apellido);
/// Writes the laboratory's switches (and its one `datos` row).
void setSwitches(bool terceraedad, bool contrasena);
/// Sets the senior discount rate.
void setSeniorRate(double rate);
/// Adds a stored blank format of area `area`.
void addFormat(qint64 area, const QString& name, const QString& body = QStringLiteral("texto"));

/// Adds the work-queue rows of invoice `factura` through the invoice save's own function: one
/// `EvaluadoTemporal` row per unit of each invoice line whose exam is in `Examenes`, in line order.
/// Returns their `correlativo` values in that order.
QList<qint64> addQueueRows(qint64 factura);

struct Parameter {
    QString nombre;
    QString unidad;
    QMap<int, QString> referencias; ///< by category: 1 man, 2 woman, 3 child, 4 everyone
    qint64 codigo = 0;              ///< 0: the highest stored plus one
};
/// Adds a result parameter with its reference values; returns its code.
qint64 addParameter(const Parameter& p);

/// Adds a reference value row of parameter `parametro` for `categoria` exactly as `guardado`.
void addReference(qint64 parametro, int categoria, const QString& guardado);

/// The code of the line-break parameter every database holds.
qint64 lineBreak();

/// Adds version `version` (0: the template's highest plus one) of grid template `plantilla` with the
/// parameters `codigos` as its lines, in order; returns the version number.
qint64 addTemplateVersion(plantillas::Plantilla plantilla, const QList<qint64>& codigos, qint64 version = 0);

struct Lab {
    QString nombre = QStringLiteral("Laboratorio Clinico Central");
    QString eslogan = QStringLiteral("Su salud en buenas manos");
    QString direccion = QStringLiteral("Barrio El Centro");
    QString telefono = QStringLiteral("2222-1111");
    QString fax = QStringLiteral("2222-1112");
};
/// Stores the laboratory's one `datos` row.
void addLab(const Lab& lab = {});

/// A patient, an invoice of one line of `cantidad` units of a result exam, and its queue rows.
struct Factura {
    qint64 numero = 0;
    qint64 examen = 0;
    QList<qint64> cola;

    QList<resultados::EntradaCola> entradas() const;
};
Factura facturaConCola(const Patient& paciente = {}, qint64 cantidad = 1,
                       const QString& examen = QStringLiteral("Hemograma"));

// Reading the database back.

/// The first column of the first row of `sql` as a number.
qint64 count(const QString& sql, const QVariantList& args = {});

/// One stored result cell as a test reads it.
struct Fila {
    qint64 factura;
    qint64 numero;
    int plantilla;
    QString celda;
    QVariant valor;
    QVariant version;
    QVariant id;
};
/// The `resultados` rows of invoice `factura`, in insertion order.
QList<Fila> filas(qint64 factura);
/// "celda=valor" of every stored result row of `factura`, in insertion order.
QStringList celdas(qint64 factura);

/// The parameter codes of version `version` of `plantilla`, in line order; {-1} when the stored
/// order has a gap.
QList<qint64> versionCodes(plantillas::Plantilla plantilla, qint64 version);

// Signing in.

/// The login window as the splash leaves it: loaded and shown.
Form7& abrirlogin();
/// Types the name and the password into the login window and presses "Ingresar".
void ingresar(const QString& usuario, const QString& password);
/// Signs in through the login window (by default as the administrator addEmployee() adds) and returns
/// the main window.
MDIForm1& entrar(const QString& usuario = QStringLiteral("admin"),
                 const QString& password = QStringLiteral("clave"));

} // namespace tavtest
