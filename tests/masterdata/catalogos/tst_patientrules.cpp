/*
 * Tests the patients rules without their window. The checks run on a fixed day, the insurer code
 * is derived from the entered data, and add, change and delete are verified by reading the
 * `Pacientes` table back with SQL. The list and search statements are run, and their SQLite query
 * plans are inspected. The insurer entries and both age texts are checked as well. Each test gets
 * a fresh `Entorno` from `init` and drops it in `cleanup`, so rows never carry over between tests
 * or data rows.
 */
#include "entorno.h"
#include "masterdata/reglas/pacientes.h"
#include "platform/text/clock.h"
#include "support/queryplan.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

using pacientes::Cambio;
using pacientes::Datos;
using pacientes::Falta;
using tav::data::DbError;
using tavtest::addPatient;

// These declarations let `QTest::addColumn` and `QFETCH` carry the rule types and the optional
// insurer code in data rows.
Q_DECLARE_METATYPE(Datos)
Q_DECLARE_METATYPE(Falta)
Q_DECLARE_METATYPE(Cambio)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// The insurer box shows no entry.
const std::optional<qint64> kNinguno;

// The day the checks run on.
const QDate kHoy(2014, 8, 1);

// Sets only the fields that the checks and the insurer rule read; every other field keeps its
// default. A default-constructed `QDate` stands for no birth date.
Datos datos(const QString& nombre, const QString& apellido, bool conseguro, std::optional<qint64> seguro,
            const QDate& nacimiento = {}) {
    Datos d;
    d.nombre = nombre;
    d.apellido = apellido;
    d.conseguro = conseguro;
    d.seguro = seguro;
    d.nacimiento = nacimiento;
    return d;
}

// The columns a save writes, as stored.
QStringList stored(qint64 codigo) {
    // The column order is the one the expected lists follow: index 3 is the birth date and index 6
    // is the address, which `savesRefuseABirthDateAfterToday` reads by position.
    QSqlQuery q = tav::data::exec(QStringLiteral("SELECT nombre_paciente, apellido_paciente, sexo, "
                                                 "fecha_nacimiento, tel_paciente, cel_paciente, "
                                                 "direccion_paciente, correo, fax_cliente, cod_seguro, "
                                                 "asegurado, eadulto FROM Pacientes WHERE cod_paciente = ?"),
                                  {codigo});
    QStringList out;
    // A missing row gives an empty list, so a deleted patient never equals a filled expectation.
    if (!q.next())
        return out;
    for (int c = 0; c < q.record().count(); ++c)
        out << (q.isNull(c) ? QStringLiteral("<null>") : q.value(c).toString());
    return out;
}

bool exists(qint64 codigo) {
    // The patient exists when the query gives back a valid value, that is, when some row matched.
    return tav::data::scalar(QStringLiteral("SELECT 1 FROM Pacientes WHERE cod_paciente = ?"), {codigo})
        .isValid();
}

// Runs a list or search statement with its bound values and keeps column 1 of each row, the first
// name; column 0 is the code.
QStringList listed(const tav::data::Statement& c) {
    QSqlQuery q = tav::data::exec(c.sql, c.values);
    QStringList out;
    while (q.next())
        out << q.value(1).toString();
    return out;
}

} // namespace

// The rules of the patients window, apart from its widgets.
class TstReglasPacientes : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    // The rows fix the order of the checks: first name, surname, birth date, then the insurer, and
    // the insurer only when `conseguro` is set.
    void checksRunInOrder_data() {
        QTest::addColumn<Datos>("campos");
        QTest::addColumn<Falta>("falta");
        QTest::newRow("nothing typed") << datos("", "", true, kNinguno) << Falta::Nombre;
        QTest::newRow("no surname") << datos("Ana", "", true, kNinguno) << Falta::Apellido;
        // A missing surname is reported before the insurer is looked at, even when the insurer is
        // 0.
        QTest::newRow("no surname, insurer 0") << datos("Ana", "", true, 0) << Falta::Apellido;
        QTest::newRow("insured, empty box") << datos("Ana", "Lopez", true, kNinguno) << Falta::Seguro;
        // An empty insurer box and insurer 0 are different failures: `Seguro` and `SeguroCero`.
        QTest::newRow("insured, no insurer") << datos("Ana", "Lopez", true, 0) << Falta::SeguroCero;
        QTest::newRow("insured") << datos("Ana", "Lopez", true, 3) << Falta::Nada;
        QTest::newRow("uninsured, empty box") << datos("Ana", "Lopez", false, kNinguno) << Falta::Nada;
        QTest::newRow("uninsured, insurer 0") << datos("Ana", "Lopez", false, 0) << Falta::Nada;
        // Blanks are not trimmed, so a single space passes as a name and a surname.
        QTest::newRow("blanks are text") << datos(" ", " ", false, kNinguno) << Falta::Nada;
        QTest::newRow("born tomorrow")
            << datos("Ana", "Lopez", false, kNinguno, kHoy.addDays(1)) << Falta::Nacimiento;
        // The birth date is checked before the insurer: tomorrow wins over an empty insurer box.
        QTest::newRow("born tomorrow, insured, empty box")
            << datos("Ana", "Lopez", true, kNinguno, kHoy.addDays(1)) << Falta::Nacimiento;
        // The surname is checked before the birth date.
        QTest::newRow("born tomorrow, no surname")
            << datos("Ana", "", false, kNinguno, kHoy.addDays(1)) << Falta::Apellido;
        QTest::newRow("born today") << datos("Ana", "Lopez", false, kNinguno, kHoy) << Falta::Nada;
        QTest::newRow("no birth date") << datos("Ana", "Lopez", false, kNinguno, {}) << Falta::Nada;
    }
    void checksRunInOrder() {
        QFETCH(Datos, campos);
        QFETCH(Falta, falta);
        // The day is passed in rather than read from the clock, so the rows hold on any run.
        QCOMPARE(pacientes::revisar(campos, kHoy), falta);
    }

    void storedInsurer_data() {
        QTest::addColumn<bool>("conseguro");
        QTest::addColumn<std::optional<qint64>>("seguro");
        QTest::addColumn<qint64>("codigo");
        // An uninsured patient always gets code 0, even when the box shows insurer 3.
        QTest::newRow("uninsured, whatever the box shows") << false << std::optional<qint64>(3) << qint64(0);
        QTest::newRow("uninsured, empty box") << false << kNinguno << qint64(0);
        QTest::newRow("insured") << true << std::optional<qint64>(3) << qint64(3);
        QTest::newRow("two digits") << true << std::optional<qint64>(12) << qint64(12);
        // Codes above 65535 pass through whole.
        QTest::newRow("beyond 16 bits") << true << std::optional<qint64>(70000) << qint64(70000);
    }
    void storedInsurer() {
        QFETCH(bool, conseguro);
        QFETCH(std::optional<qint64>, seguro);
        QFETCH(qint64, codigo);
        QCOMPARE(
            pacientes::codigoseguro(datos(QStringLiteral("Ana"), QStringLiteral("Lopez"), conseguro, seguro)),
            codigo);
    }

    // The expected lists follow the column order of `stored`: insured flag and adult flag are
    // stored as "1" or "0", and an uninsured patient gets `cod_seguro` 0 although insurer 3 is
    // passed.
    void addWritesEveryColumn_data() {
        QTest::addColumn<bool>("conseguro");
        QTest::addColumn<QDate>("nacimiento");
        QTest::addColumn<bool>("adulto");
        QTest::addColumn<QStringList>("guardado");
        QTest::newRow("insured adult")
            << true << QDate(2001, 2, 3) << true
            << QStringList{"Zoë",          "Peña",   "Masculino", "2001-02-03", "2222", "9999",
                           "Col. Palmira", "z@p.hn", "3333",      "3",          "1",    "1"};
        QTest::newRow("uninsured, no birth date")
            << false << QDate() << false
            << QStringList{"Zoë",          "Peña",   "Masculino", "<null>", "2222", "9999",
                           "Col. Palmira", "z@p.hn", "3333",      "0",      "0",    "0"};
    }
    void addWritesEveryColumn() {
        QFETCH(bool, conseguro);
        QFETCH(QDate, nacimiento);
        QFETCH(bool, adulto);
        QFETCH(QStringList, guardado);
        addInsurer(3, QStringLiteral("Seguros Atlas"));
        // The braces fill `Datos` in the order matched by the expected columns: names, sex, birth
        // date, phones, address, mail, fax, insured flag, insurer and adult flag.
        const qint64 codigo = pacientes::agregar(
            {QStringLiteral("Zoë"), QStringLiteral("Peña"), QStringLiteral("Masculino"), nacimiento,
             QStringLiteral("2222"), QStringLiteral("9999"), QStringLiteral("Col. Palmira"),
             QStringLiteral("z@p.hn"), QStringLiteral("3333"), conseguro, std::optional<qint64>(3), adulto});
        QCOMPARE(stored(codigo), guardado);
    }

    // A patient with receivables, settled or not, keeps the insurer stored for him.
    void insurerRule_data() {
        // A change of insurer is refused with `SeguroConCuentas` whenever any `cxc` row names the
        // patient, settled or not. Moving to or from no insurer counts as a change.
        QTest::addColumn<qint64>("antes");
        QTest::addColumn<bool>("conseguro");
        QTest::addColumn<std::optional<qint64>>("seguro");
        // "" adds no row; "pendiente" adds one with `estado` 0; "saldada" adds one with 1; "ajena"
        // adds one under the other patient.
        QTest::addColumn<QString>("cuenta"); // "", "pendiente", "saldada" or "ajena"
        QTest::addColumn<Cambio>("cambio");
        QTest::addColumn<qint64>("despues");
        QTest::newRow("same insurer, pending")
            << qint64(3) << true << std::optional<qint64>(3) << "pendiente" << Cambio::Guardado << qint64(3);
        QTest::newRow("other insurer, pending") << qint64(3) << true << std::optional<qint64>(4)
                                                << "pendiente" << Cambio::SeguroConCuentas << qint64(3);
        QTest::newRow("other insurer, settled") << qint64(3) << true << std::optional<qint64>(4) << "saldada"
                                                << Cambio::SeguroConCuentas << qint64(3);
        // With `conseguro` false the insurer becomes 0 whatever the box shows, so 3 becomes 0 here
        // and the change is refused.
        QTest::newRow("to no insurer, pending") << qint64(3) << false << std::optional<qint64>(3)
                                                << "pendiente" << Cambio::SeguroConCuentas << qint64(3);
        QTest::newRow("from no insurer, pending") << qint64(0) << true << std::optional<qint64>(3)
                                                  << "pendiente" << Cambio::SeguroConCuentas << qint64(0);
        // 0 stays 0, so nothing changes and the save goes through despite the receivable.
        QTest::newRow("no insurer kept, pending")
            << qint64(0) << false << kNinguno << "pendiente" << Cambio::Guardado << qint64(0);
        QTest::newRow("other insurer, no receivable")
            << qint64(3) << true << std::optional<qint64>(4) << "" << Cambio::Guardado << qint64(4);
        QTest::newRow("another patient's receivable")
            << qint64(3) << true << std::optional<qint64>(4) << "ajena" << Cambio::Guardado << qint64(4);
    }
    void insurerRule() {
        QFETCH(qint64, antes);
        QFETCH(bool, conseguro);
        QFETCH(std::optional<qint64>, seguro);
        QFETCH(QString, cuenta);
        QFETCH(Cambio, cambio);
        QFETCH(qint64, despues);
        // Bruno is stored with insurer `antes`; `despues` is read back from that row.
        const qint64 bruno = Entorno::brunoAsegurado(antes);
        const qint64 otro = addPatient();
        if (!cuenta.isEmpty())
            tav::data::exec(
                QStringLiteral("INSERT INTO cxc (factura, cod_paciente, estado) VALUES (7, ?, ?)"),
                {cuenta == QLatin1String("ajena") ? otro : bruno,
                 cuenta == QLatin1String("saldada") ? 1 : 0});
        Datos d = datos(QStringLiteral("Bruno"), QStringLiteral("Diaz"), conseguro, seguro);
        d.direccion = QStringLiteral("Barrio Abajo");

        const pacientes::ResultadoCambio r = pacientes::modificar(bruno, d);
        QCOMPARE(r.cambio, cambio);
        const bool guardado = cambio == Cambio::Guardado;
        // When the change is refused, `r.seguro` reports the insurer still stored.
        if (!guardado)
            QCOMPARE(r.seguro, antes);
        QCOMPARE(tav::data::scalar(QStringLiteral("SELECT cod_seguro FROM Pacientes WHERE cod_paciente = ?"),
                                   {bruno})
                     .toLongLong(),
                 despues);
        // A refused change writes nothing at all.
        QCOMPARE(
            tav::data::scalar(
                QStringLiteral("SELECT direccion_paciente FROM Pacientes WHERE cod_paciente = ?"), {bruno})
                .toString(),
            guardado ? QStringLiteral("Barrio Abajo") : QString());
        // Neither path leaves a transaction open.
        QVERIFY(!tav::data::Transaction::active());
    }

    // Every save checks the birth date again on the clock's day, whatever the window checked: one
    // after today is refused, at each try, and writes nothing; today is taken.
    void savesRefuseABirthDateAfterToday_data() {
        // `true` calls `modificar` on the existing patient; `false` calls `agregar`.
        QTest::addColumn<bool>("cambio"); // modificar, else agregar
        QTest::addColumn<QDate>("nacimiento");
        QTest::addColumn<QString>("rechazo"); // empty: saved
        // The message writes the date as dd/mm/yyyy: the day after kHoy is 02/08/2014.
        QTest::newRow("add, born tomorrow")
            << false << kHoy.addDays(1)
            << QStringLiteral("La fecha de nacimiento 02/08/2014 es posterior a la fecha de hoy");
        QTest::newRow("add, born next year")
            << false << kHoy.addYears(1)
            << QStringLiteral("La fecha de nacimiento 01/08/2015 es posterior a la fecha de hoy");
        QTest::newRow("add, born today") << false << kHoy << QString();
        QTest::newRow("change, born tomorrow")
            << true << kHoy.addDays(1)
            << QStringLiteral("La fecha de nacimiento 02/08/2014 es posterior a la fecha de hoy");
        QTest::newRow("change, born today") << true << kHoy << QString();
    }
    void savesRefuseABirthDateAfterToday() {
        QFETCH(bool, cambio);
        QFETCH(QDate, nacimiento);
        QFETCH(QString, rechazo);
        // Every row is built on kHoy, so the test stops here if the clock's day differs.
        QCOMPARE(tav::text::today(), kHoy);
        const qint64 ana = addPatient();
        const QStringList antes = stored(ana);
        Datos d = datos(QStringLiteral("Ana"), QStringLiteral("Lopez"), false, kNinguno, nacimiento);
        d.direccion = QStringLiteral("Barrio Abajo");

        if (!rechazo.isEmpty()) {
            // The refusal is tried twice to show that a first refusal leaves nothing behind that
            // lets a second try through.
            for (int vez = 0; vez < 2; ++vez) {
                try {
                    if (cambio)
                        pacientes::modificar(ana, d);
                    else
                        pacientes::agregar(d);
                    QFAIL("the save took a birth date after today");
                } catch (const pacientes::NacimientoPosterior& e) {
                    QCOMPARE(e.texto(), rechazo);
                }
                QVERIFY(!tav::data::Transaction::active());
                // The count stays at 1, only Ana, and her row is unchanged column for column.
                QCOMPARE(tav::data::scalar(QStringLiteral("SELECT COUNT(*) FROM Pacientes")).toInt(), 1);
                QCOMPARE(stored(ana), antes);
            }
            return;
        }
        // When adding, the new code comes from `agregar`; when changing, the row checked is Ana's
        // after `modificar`.
        const qint64 codigo = cambio ? ana : pacientes::agregar(d);
        if (cambio)
            QCOMPARE(pacientes::modificar(ana, d).cambio, Cambio::Guardado);
        QCOMPARE(tav::data::scalar(QStringLiteral("SELECT COUNT(*) FROM Pacientes")).toInt(), cambio ? 1 : 2);
        // The birth date sits at index 3 and the address at index 6, as listed in `stored`.
        QCOMPARE(stored(codigo).value(3), QStringLiteral("2014-08-01"));
        QCOMPARE(stored(codigo).value(6), QStringLiteral("Barrio Abajo"));
    }

    void changeOfAGonePatientFails() {
        const qint64 ana = addPatient();
        tav::data::exec(QStringLiteral("DELETE FROM Pacientes WHERE cod_paciente = ?"), {ana});
        // Changing a deleted patient throws `DbError` instead of inserting a row; the table stays
        // empty.
        QVERIFY_THROWS_EXCEPTION(
            DbError,
            pacientes::modificar(ana, datos(QStringLiteral("Ana"), QStringLiteral("Lopez"), false, {})));
        QVERIFY(!tav::data::Transaction::active());
        QCOMPARE(tav::data::scalar(QStringLiteral("SELECT COUNT(*) FROM Pacientes")).toInt(), 0);
    }

    // A patient named by any invoice, voided or not, stays; so does one billed after the question.
    void deleteRules_data() {
        // "anulada" and "propia" add an invoice for Ana, voided or not; "ajena" adds one for the
        // other patient.
        QTest::addColumn<QString>("factura"); // "", "anulada", "propia" or "ajena"
        QTest::addColumn<bool>("tiene");
        QTest::newRow("no invoice") << "" << false;
        QTest::newRow("voided invoice") << "anulada" << true;
        QTest::newRow("invoice") << "propia" << true;
        QTest::newRow("another patient's invoice") << "ajena" << false;
    }
    void deleteRules() {
        QFETCH(QString, factura);
        QFETCH(bool, tiene);
        const qint64 ana = addPatient();
        const qint64 otro = addPatient({QStringLiteral("Bruno")});
        if (!factura.isEmpty()) {
            tavtest::Invoice inv;
            inv.paciente = factura == QLatin1String("ajena") ? otro : ana;
            inv.anulada = factura == QLatin1String("anulada");
            tavtest::addInvoice(inv);
        }
        QCOMPARE(pacientes::tienefacturas(ana), tiene);
        // `eliminar` refuses on its own, not only through `tienefacturas`: it throws and the row
        // stays.
        if (tiene)
            QVERIFY_THROWS_EXCEPTION(DbError, pacientes::eliminar(ana));
        else
            pacientes::eliminar(ana);
        QCOMPARE(exists(ana), tiene);
        // The other patient is never touched, even when Ana is deleted.
        QVERIFY(exists(otro));
    }

    void deleteOfAGonePatientFails() {
        const qint64 ana = addPatient();
        pacientes::eliminar(ana);
        // Deleting a code that is already gone throws rather than passing silently.
        QVERIFY_THROWS_EXCEPTION(DbError, pacientes::eliminar(ana));
    }

    void listTakesFirstFiftyByFirstNames() {
        // Codes are handed out from P60 down to P01, so code order is the reverse of name order
        // and cannot stand in for it.
        for (int i = 60; i > 0; --i)
            addPatient({QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'))});
        // Two of one name keep the order of their codes; a patient without an insurer row is left out.
        addPatient({QStringLiteral("P01")});
        // "A" would sort first, but its insurer 9 has no row, so it is left out. The first fifty
        // are then P01, P01, P02 … P49: two P01 rows plus 48 more.
        addPatient({QStringLiteral("A"), QStringLiteral("Sin fila"), QStringLiteral("Femenino"), {}, 9});
        QSqlQuery q = tav::data::exec(pacientes::lista().sql);
        QStringList nombres;
        QList<qint64> codigos;
        while (q.next()) {
            codigos << q.value(0).toLongLong();
            nombres << q.value(1).toString();
        }
        QCOMPARE(nombres.size(), 50);
        QCOMPARE(nombres.mid(0, 3), (QStringList{"P01", "P01", "P02"}));
        // The P01 from the loop was added before the extra one, so the smaller code comes first.
        QVERIFY(codigos[0] < codigos[1]);
        QCOMPARE(nombres.last(), QStringLiteral("P49"));
    }

    void searchesBeginOrContain_data() {
        QTest::addColumn<bool>("apellido");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("nombres");
        // A first-name search matches from the start, and lowercase "an" finds "Ana" and "Anabel";
        // "bel", inside "Anabel", finds nothing.
        QTest::newRow("first names begin with") << false << "an" << QStringList{"Ana", "Anabel"};
        QTest::newRow("first names, not inside") << false << "bel" << QStringList{};
        // A surname search matches anywhere: "ez" finds "Lopez" and "Ana%Perez".
        QTest::newRow("surnames contain") << true << "ez" << QStringList{"Ana", "Mario"};
        // A typed "%" is matched as itself, so only the surname containing "%" is found, not every
        // row.
        QTest::newRow("wildcards typed") << true << "%" << QStringList{"Mario"};
    }
    void searchesBeginOrContain() {
        QFETCH(bool, apellido);
        QFETCH(QString, texto);
        QFETCH(QStringList, nombres);
        addPatient({QStringLiteral("Ana"), QStringLiteral("Lopez")});
        addPatient({QStringLiteral("Anabel"), QStringLiteral("Ruiz")});
        addPatient({QStringLiteral("Mario"), QStringLiteral("Ana%Perez")});
        QStringList listados = listed(pacientes::busqueda(apellido, texto));
        // Sorted so the check ignores the order the statement returns.
        listados.sort();
        QCOMPARE(listados, nombres);
    }

    // The list opens on a laboratory with a million patients: it walks the first-name index.
    void listReadsTheFirstNameIndex() {
        const QString plan = tavtest::queryPlan(pacientes::lista());
        QVERIFY2(plan.contains(QLatin1String("USING INDEX Pacientes_nombre")), qPrintable(plan));
        // A "TEMP B-TREE" in the plan would mean SQLite sorts the rows separately instead of
        // reading them in index order.
        QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")), qPrintable(plan));
        const QString busqueda = tavtest::queryPlan(pacientes::busqueda(false, QStringLiteral("An")));
        QVERIFY2(busqueda.contains(QLatin1String("SEARCH p USING INDEX Pacientes_nombre")),
                 qPrintable(busqueda));
    }

    // Insurers come back ordered by code though 4 was added before 3. A "0 Sin Seguro" entry
    // leads, and each text is the code followed by the name.
    void insurerEntries() {
        addInsurer(4, QStringLiteral("Seguros Beta"));
        addInsurer(3, QStringLiteral("Seguros Atlas"));
        QStringList textos;
        QList<qint64> codigos;
        for (const pacientes::EntradaSeguro& e : pacientes::seguros()) {
            textos << e.texto;
            codigos << e.codigo;
        }
        QCOMPARE(textos, (QStringList{"0 Sin Seguro", "3 Seguros Atlas", "4 Seguros Beta"}));
        QCOMPARE(codigos, (QList<qint64>{0, 3, 4}));
        QCOMPARE(pacientes::seguro(3), std::optional<QString>(QStringLiteral("3 Seguros Atlas")));
        // An insurer code without a row gives no text.
        QCOMPARE(pacientes::seguro(9), std::optional<QString>());
    }

    // Months are the difference of the month numbers, borrowing a year when negative, and the day
    // is ignored: 1980-06-15 on 2014-08-01 gives 34 years and 8−6=2 months. A missing or future
    // date gives empty text.
    void liveAge_data() {
        QTest::addColumn<QDate>("nacimiento");
        QTest::addColumn<QString>("edad");
        QTest::newRow("no birth date") << QDate() << "";
        QTest::newRow("born before") << QDate(1980, 6, 15) << "34 Años 2 meses";
        QTest::newRow("born today") << QDate(2014, 8, 1) << "0 Años 0 meses";
        QTest::newRow("tomorrow") << QDate(2014, 8, 2) << "";
        QTest::newRow("years to come") << QDate(2019, 7, 1) << "";
    }
    void liveAge() {
        QFETCH(QDate, nacimiento);
        QFETCH(QString, edad);
        QCOMPARE(pacientes::edadviva(nacimiento, QDate(2014, 8, 1)), edad);
    }

    // Only whole years are shown. 1980-06-15 on 2014-03-01 is 33, because March comes before June.
    // A birth later in the current month still gives "0 años", not empty.
    void shortAge_data() {
        QTest::addColumn<QDate>("nacimiento");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QString>("edad");
        QTest::newRow("no birth date") << QDate() << QDate(2014, 8, 1) << "";
        QTest::newRow("months before the birthday") << QDate(1980, 6, 15) << QDate(2014, 3, 1) << "33 años";
        QTest::newRow("after the birthday") << QDate(1980, 6, 15) << QDate(2014, 8, 1) << "34 años";
        QTest::newRow("born this month") << QDate(2014, 8, 20) << QDate(2014, 8, 1) << "0 años";
    }
    void shortAge() {
        QFETCH(QDate, nacimiento);
        QFETCH(QDate, hoy);
        QFETCH(QString, edad);
        QCOMPARE(pacientes::edadcorta(nacimiento, hoy), edad);
    }
};

TAV_TEST(TstReglasPacientes);
#include "tst_patientrules.moc"
