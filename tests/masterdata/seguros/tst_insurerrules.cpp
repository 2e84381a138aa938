/*
 * Checks the insurer and price-list rules in seguros and the searches in busquedas directly
 * against a test database, with no window. It covers adding, changing and deleting insurers and
 * their Resultado codes, reading a price list, and saving one with its ResultadoPrecios and
 * bad-row index. It also covers how copied and typed price texts and typed code prefixes convert,
 * and which query plans the price window's searches get. The helpers read stored rows back as
 * text, build FilaPrecio rows from compact "code|price|flag" strings and count a Statement's rows.
 */
#include "masterdata/reglas/busquedas.h"
#include "masterdata/reglas/seguros.h"
#include "platform/data/db.h"
#include "segurosfixture.h"
#include "support/queryplan.h"
#include "support/testdb.h"
#include "support/testmain.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using seguros::Resultado;
using seguros::ResultadoPrecios;
using tav::data::exec;
using tav::data::scalar;

// QFETCH can only read column types known to the meta-type system, so the two result enums are
// declared here.
Q_DECLARE_METATYPE(Resultado)
Q_DECLARE_METATYPE(ResultadoPrecios)

namespace {

using Precios = QMap<qint64, double>;

// The stored row of an insurer as "Empresa|Contacto|Tel|Banco|Cuenta"; empty when there is none.
QString storedInsurer(qint64 code) {
    QSqlQuery q =
        exec(QStringLiteral("SELECT Empresa, Contacto, Tel, Banco, Cuenta FROM seguros WHERE Cod_Seguro = ?"),
             {code});
    // An empty string means that the row is absent, which is how the rules' expected values mark a
    // missing row.
    if (!q.next())
        return {};
    QStringList cols;
    for (int c = 0; c < 5; ++c)
        cols << q.value(c).toString();
    return cols.join(QLatin1Char('|'));
}

// Rows written "code|price|n" (a new row) or "code|price|s" (a stored one).
std::vector<seguros::FilaPrecio> rows(const QStringList& written) {
    std::vector<seguros::FilaPrecio> out;
    for (const QString& w : written) {
        const QStringList parts = w.split(QLatin1Char('|'));
        // The fields are the exam code, the price text as typed and whether the row is new. "1||n"
        // gives an empty price.
        out.push_back({parts[0].toLongLong(), parts[1], parts[2] == QLatin1String("n")});
    }
    return out;
}

qint64 rowsOf(const tav::data::Statement& c) {
    QSqlQuery q = exec(c.sql, c.values);
    qint64 n = 0;
    // Stepping through the rows counts what the statement returns, including any limit, rather
    // than asking for count(*).
    while (q.next())
        ++n;
    return n;
}

} // namespace

// The rules of the insurers and their price lists, apart from their windows.
class SegurosTest : public QObject {
    Q_OBJECT
private slots:
    // Adding trims every text and refuses an empty name or one stored exactly (letter case counts).
    void addingChecksOnlyTheTrimmedName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Resultado>("result");
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << "" << Resultado::NombreVacio << "";
        QTest::newRow("only blanks") << "   " << Resultado::NombreVacio << "";
        // The blanks are trimmed before comparing, so " Azul" matches the stored "Azul".
        QTest::newRow("repeated once trimmed") << " Azul " << Resultado::NombreRepetido << "";
        // Letter case counts, so "azul" is a new name.
        QTest::newRow("other letter case") << "azul" << Resultado::Guardado << "azul|Ana|22|Banco|001";
        QTest::newRow("new name") << "  Verde " << Resultado::Guardado << "Verde|Ana|22|Banco|001";
    }
    void addingChecksOnlyTheTrimmedName() {
        QFETCH(QString, typed);
        QFETCH(Resultado, result);
        QFETCH(QString, stored);
        tavtest::TestDb db;
        addInsurer(1, QStringLiteral("Azul"));
        // The contact texts carry blanks so that the stored row shows they are trimmed as well.
        seguros::Seguro s{0,
                          typed,
                          QStringLiteral(" Ana "),
                          QStringLiteral("22 "),
                          QStringLiteral(" Banco"),
                          QStringLiteral("001")};
        QCOMPARE(seguros::agregar(s), result);
        QCOMPARE(storedInsurer(2), stored);
        // On success, agregar writes the new code back into s. With codes 0 and 1 stored, that
        // code is 2, and a refusal leaves it at 0.
        QCOMPARE(s.codigo, result == Resultado::Guardado ? 2 : 0);
        // The count includes the "Sin Seguro" row at code 0 as well as Azul.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM seguros")),
                 result == Resultado::Guardado ? 3 : 2);
    }

    // A change makes no check of the name; "Sin Seguro" stays as it is.
    void changeTakesAnyNameButNotSinSeguro_data() {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Resultado>("result");
        QTest::addColumn<QString>("stored");
        // An empty name is stored as it is, because a change checks no name.
        QTest::newRow("empty name") << qint64(2) << "" << Resultado::Guardado << "|Ana|22|Banco|001";
        QTest::newRow("another row's name")
            << qint64(2) << " Azul " << Resultado::Guardado << "Azul|Ana|22|Banco|001";
        // The "Sin Seguro" row is refused and keeps its empty contact fields.
        QTest::newRow("Sin Seguro") << qint64(0) << "Otro" << Resultado::SinSeguro << "Sin Seguro||||";
    }
    void changeTakesAnyNameButNotSinSeguro() {
        QFETCH(qint64, code);
        QFETCH(QString, typed);
        QFETCH(Resultado, result);
        QFETCH(QString, stored);
        tavtest::TestDb db;
        addInsurer(1, QStringLiteral("Azul"));
        addInsurer(2, QStringLiteral("Verde"));
        const seguros::Seguro s{code,
                                typed,
                                QStringLiteral(" Ana "),
                                QStringLiteral("22"),
                                QStringLiteral("Banco"),
                                QStringLiteral("001 ")};
        QCOMPARE(seguros::modificar(s), result);
        QCOMPARE(storedInsurer(code), stored);
        // Changing one insurer leaves the other rows as they were.
        QCOMPARE(storedInsurer(1), QStringLiteral("Azul||||"));
    }

    // An insurer deleted at another desk: the change fails and stores nothing.
    void changingAGoneInsurerFails() {
        tavtest::TestDb db;
        seguros::Seguro gone;
        gone.codigo = 9;
        gone.empresa = QStringLiteral("Azul");
        // A missing row makes modificar throw DbError rather than return a Resultado. Only the
        // "Sin Seguro" row remains afterwards.
        QVERIFY_THROWS_EXCEPTION(tav::data::DbError, seguros::modificar(gone));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM seguros")), 1);
    }

    void deleteTakesThePriceRowsUnlessPatientsNameIt_data() {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<bool>("patient");
        QTest::addColumn<Resultado>("result");
        QTest::newRow("Sin Seguro") << qint64(0) << false << Resultado::SinSeguro;
        QTest::newRow("named by a patient") << qint64(1) << true << Resultado::ConPacientes;
        QTest::newRow("only price rows") << qint64(1) << false << Resultado::Guardado;
    }
    void deleteTakesThePriceRowsUnlessPatientsNameIt() {
        QFETCH(qint64, code);
        QFETCH(bool, patient);
        QFETCH(Resultado, result);
        tavtest::TestDb db;
        addInsurer(1, QStringLiteral("Azul"));
        addInsurer(2, QStringLiteral("Verde"));
        addExamCode(5, QStringLiteral("Hemograma"), 100);
        addInsurerPrice(code, 5, 90);
        addInsurerPrice(2, 5, 80);
        if (patient)
            tavtest::addPatient({.seguro = code});
        // The patient check is verified first, because eliminar's result depends on it.
        QCOMPARE(seguros::tienepacientes(code), patient);

        QCOMPARE(seguros::eliminar(code), result);
        const bool gone = result == Resultado::Guardado;
        QCOMPARE(storedInsurer(code).isEmpty(), gone);
        // Only a successful delete takes the insurer's price rows, and insurer 2's rows are never
        // touched.
        QCOMPARE(storedPrices(code), gone ? Precios{} : (Precios{{5, 90.0}}));
        QCOMPARE(storedPrices(2), (Precios{{5, 80.0}}));
        QVERIFY(!tav::data::Transaction::active());
    }

    // An insurer deleted at another desk: its leftover price rows stay, nothing half done.
    void deletingAGoneInsurerWritesNothing() {
        tavtest::TestDb db;
        addExamCode(5, QStringLiteral("Hemograma"), 100);
        addInsurerPrice(9, 5, 90);
        QVERIFY_THROWS_EXCEPTION(tav::data::DbError, seguros::eliminar(9));
        // The price rows of a missing insurer survive, so the failed delete undid any removal it
        // had made.
        QCOMPARE(storedPrices(9), (Precios{{5, 90.0}}));
        QVERIFY(!tav::data::Transaction::active());
    }

    // Rows of a deleted exam or insurer stay in the table unseen.
    void priceListShowsRowsOfExistingExamsOnly() {
        tavtest::TestDb db;
        addInsurer(1, QStringLiteral("Azul"));
        addExamCode(1, QStringLiteral("Acido urico"), 100);
        addExamCode(2, QStringLiteral("Bilirrubina"), 100);
        addInsurerPrice(1, 2, 80.5);
        addInsurerPrice(1, 1, 70);
        // Exam 3 is not in the catalogue, and insurer 7 at the next line is not an insurer.
        // Neither row may show.
        addInsurerPrice(1, 3, 5);
        addInsurerPrice(7, 1, 9);
        QMap<qint64, QString> shown;
        for (const seguros::PrecioGuardado& p : seguros::precios(1))
            shown.insert(p.examen, p.descripcion + QLatin1Char('=') + p.precio.toString());
        QCOMPARE(shown, (QMap<qint64, QString>{{1, "Acido urico=70"}, {2, "Bilirrubina=80.5"}}));
        QVERIFY(seguros::precios(7).empty());
    }

    void copiedPriceText_data() {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("copied");
        // A copied price drops the "L. " sign, the grouping and any trailing zeros. A positive
        // price keeps a blank where the minus sign would go.
        QTest::newRow("whole") << "L. 125.00"
                               << " 125";
        QTest::newRow("one decimal") << "L. 80.50"
                                     << " 80.5";
        QTest::newRow("grouping") << "L. 1,234.05"
                                  << " 1234.05";
        QTest::newRow("zero") << "L. 0.00"
                              << " 0";
        QTest::newRow("negative") << "-L. 5.25"
                                  << "-5.25";
    }
    void copiedPriceText() {
        QFETCH(QString, catalogue);
        QFETCH(QString, copied);
        QCOMPARE(seguros::preciocopiado(catalogue), copied);
    }

    void priceCellHoldsANumberToStore_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<qint64>("cents"); // -1: not a price
        // A result of -1 means not a price. Otherwise the value is cents, so " 125" is 12500.
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("blanks") << "  " << qint64(0);
        QTest::newRow("copied with its blank") << " 125" << qint64(12500);
        QTest::newRow("point last") << "12." << qint64(1200);
        QTest::newRow("point first") << ".5" << qint64(50);
        // 12.345 rounds up to 1235 cents.
        QTest::newRow("rounded to the cent") << "12.345" << qint64(1235);
        // 99999999.99 is the largest price accepted, and one unit more is refused.
        QTest::newRow("the ceiling") << "99999999.99" << qint64(9999999999);
        QTest::newRow("above the ceiling") << "100000000" << qint64(-1);
        QTest::newRow("two points") << "1.2.3" << qint64(-1);
        QTest::newRow("negative") << "-5" << qint64(-1);
        QTest::newRow("grouping") << "1,000" << qint64(-1);
        QTest::newRow("exponent") << "1e3" << qint64(-1);
        QTest::newRow("letters") << "abc" << qint64(-1);
    }
    void priceCellHoldsANumberToStore() {
        QFETCH(QString, cell);
        QFETCH(qint64, cents);
        const std::optional<tav::text::Money> precio = seguros::precioescrito(cell);
        QCOMPARE(precio ? precio->cents() : -1, cents);
    }

    void codeSearchPrefix_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("prefix");
        // The cases show that leading digits followed by letters reduce to the number without its
        // zeros. Text that does not start with digits, and also "1.5", passes through unchanged.
        QTest::newRow("digits") << "12"
                                << "12";
        QTest::newRow("number then letters") << "12abc"
                                             << "12";
        QTest::newRow("leading zeros") << "007"
                                       << "7";
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("no number") << "abc"
                                   << "abc";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("wildcard") << "%"
                                  << "%";
        QTest::newRow("decimals") << "1.5"
                                  << "1.5";
    }
    void codeSearchPrefix() {
        QFETCH(QString, typed);
        QFETCH(QString, prefix);
        QCOMPARE(seguros::prefijocodigo(typed), prefix);
    }

    // The refusals come in order and each writes nothing; a save adds new rows and rewrites
    // stored ones, prices to the cent and an empty price as 0.
    void savePriceList_data() {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<ResultadoPrecios>("result");
        QTest::addColumn<int>("badRow");
        QTest::addColumn<Precios>("stored");
        // Insurer 1 starts with exam 2 at 70, and every refusal must leave it so.
        const Precios before{{2, 70.0}};
        QTest::newRow("no insurer") << false << QStringList{"1|5|n"} << ResultadoPrecios::SinSeguro << -1
                                    << before;
        QTest::newRow("no insurer before a bad price")
            << false << QStringList{"1|x|n"} << ResultadoPrecios::SinSeguro << -1 << before;
        QTest::newRow("no row") << true << QStringList{} << ResultadoPrecios::SinExamenes << -1 << before;
        // fila is the 0-based index of the first bad row. The valid row before it is not written
        // either.
        QTest::newRow("second price is no number") << true << QStringList{"1|5|n", "3|1.2.3|n", "2|9|s"}
                                                   << ResultadoPrecios::PrecioInvalido << 1 << before;
        QTest::newRow("negative price")
            << true << QStringList{"2|-5|s"} << ResultadoPrecios::PrecioInvalido << 0 << before;
        QTest::newRow("adds and rewrites")
            << true << QStringList{"2|12.345|s", "1||n", "3| 125|n"} << ResultadoPrecios::Guardado << -1
            << Precios{{1, 0.0}, {2, 12.35}, {3, 125.0}};
    }
    void savePriceList() {
        QFETCH(bool, chosen);
        QFETCH(QStringList, written);
        QFETCH(ResultadoPrecios, result);
        QFETCH(int, badRow);
        QFETCH(Precios, stored);
        tavtest::TestDb db;
        addInsurer(1, QStringLiteral("Azul"));
        addInsurerPrice(1, 2, 70);
        addInsurerPrice(0, 2, 55);
        // std::nullopt stands for no insurer chosen.
        const seguros::GuardadoPrecios g =
            seguros::guardarprecios(chosen ? std::optional<qint64>(1) : std::nullopt, rows(written));
        QCOMPARE(g.resultado, result);
        QCOMPARE(g.fila, badRow);
        QCOMPARE(storedPrices(1), stored);
        // A save of insurer 1 never touches Sin Seguro's rows.
        QCOMPARE(storedPrices(0), (Precios{{2, 55.0}}));
    }

    // A stored row or the insurer gone meanwhile fails the whole save.
    void saveOfAGoneRowWritesNothing_data() {
        QTest::addColumn<qint64>("insurer");
        QTest::addColumn<QStringList>("written");
        // Exam 3 is flagged as stored but has no row. Insurer 9 on the next line does not exist.
        QTest::newRow("stored row gone") << qint64(1) << QStringList{"1|5|n", "3|9|s"};
        QTest::newRow("insurer gone") << qint64(9) << QStringList{"1|5|n"};
    }
    void saveOfAGoneRowWritesNothing() {
        QFETCH(qint64, insurer);
        QFETCH(QStringList, written);
        tavtest::TestDb db;
        addInsurer(1, QStringLiteral("Azul"));
        QVERIFY_THROWS_EXCEPTION(tav::data::DbError, seguros::guardarprecios(insurer, rows(written)));
        // A count of 0 shows that the insert of the valid new row was rolled back as well.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM RelSeguroPrecios")), 0);
        QVERIFY(!tav::data::Transaction::active());
    }

    void priceWindowQueriesReadAnIndex_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("expected");
        QTest::newRow("insurer's price list")
            << 0 << "SEARCH RelSeguroPrecios USING INDEX RelSeguroPrecios_par";
        QTest::newRow("catalogue by description") << 1 << "SEARCH Examenes USING INDEX Examenes_examen";
        QTest::newRow("catalogue by code") << 2 << "SEARCH Examenes USING INTEGER PRIMARY KEY";
    }
    void priceWindowQueriesReadAnIndex() {
        QFETCH(int, which);
        QFETCH(QString, expected);
        tavtest::TestDb db;
        // The array is indexed by the `which` column, so its order must match the data rows.
        const tav::data::Statement consultas[] = {
            busquedas::preciosdeseguro(3),
            busquedas::catalogo(false, QStringLiteral("Hem")),
            busquedas::catalogo(true, QStringLiteral("12")),
        };
        const QString plan = tavtest::queryPlan(consultas[which]);
        QVERIFY2(plan.contains(expected), qPrintable(plan));
        // No table may be read by a full scan anywhere in the plan.
        QVERIFY2(!plan.contains(QStringLiteral("SCAN")), qPrintable(plan));
    }

    // The price window lists every exam found; only the search dialog stops at 60.
    void catalogueSearchHasNoLimit() {
        tavtest::TestDb db;
        for (int i = 1; i <= 70; ++i)
            addExamCode(100 + i, QStringLiteral("Hemo %1").arg(i), 100);
        QCOMPARE(rowsOf(busquedas::catalogo(false, QStringLiteral("hemo"))), 70);
        QCOMPARE(rowsOf(busquedas::catalogo(true, QStringLiteral("1"))), 70);
        // The same name search through examenes returns only 60 rows.
        QCOMPARE(rowsOf(busquedas::examenes(0, false, QStringLiteral("hemo"))), 60);
    }
};

TAV_TEST(SegurosTest);
#include "tst_insurerrules.moc"
