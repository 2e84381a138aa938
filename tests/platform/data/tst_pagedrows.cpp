#include "platform/data/db.h"
#include "platform/data/pagedrows.h"
#include "support/queryplan.h"
#include "support/statements.h"
#include "support/testdb.h"
#include "support/testmain.h"

#include <QTest>

#include <limits>
#include <memory>

using namespace tav::data;

namespace {

PagedRows::Query patients(const QString& where = {}, const QVariantList& values = {}) {
    return {QStringLiteral("Pacientes"),
            QStringLiteral("cod_paciente"),
            {QStringLiteral("nombre_paciente"), QStringLiteral("cod_paciente")},
            where,
            values,
            QStringLiteral("nombre_paciente")};
}

QStringList names(const QList<QVariantList>& rows) {
    QStringList out;
    for (const QVariantList& r : rows)
        out << r.value(0).toString();
    return out;
}

} // namespace

class PagedRowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<tavtest::TestDb> db_;

private slots:
    void init() {
        db_ = std::make_unique<tavtest::TestDb>();
        for (const char* n : {"Rosa", "ana", "Luis", "Beto", "Ana"})
            tavtest::addPatient({QString::fromLatin1(n)});
    }
    void cleanup() { db_.reset(); }

    // The order is the query's, ties kept as the index keeps them; any stretch reads as the whole would.
    void pagesFollowTheOrder() {
        const PagedRows rows(patients());
        QCOMPARE(rows.count(), 5);
        QCOMPARE(rows.columnCount(), 2);
        QCOMPARE(names(rows.rows(0, 5)), (QStringList{"ana", "Ana", "Beto", "Luis", "Rosa"}));
        QCOMPARE(names(rows.rows(3, 10)), (QStringList{"Luis", "Rosa"}));
        QCOMPARE(rows.rows(1, 1).first(), (QVariantList{QStringLiteral("Ana"), 5}));
        QVERIFY(rows.rows(5, 3).isEmpty());
        QVERIFY(rows.rows(-2, 0).isEmpty());
    }

    void conditionValuesAreBound() {
        const PagedRows rows(patients(QStringLiteral("nombre_paciente LIKE ?"), {QStringLiteral("%s%")}));
        QCOMPARE(names(rows.rows(0, rows.count())), (QStringList{"Luis", "Rosa"}));
        const PagedRows none(patients(QStringLiteral("nombre_paciente = ?"), {QStringLiteral("Zoe")}));
        QCOMPARE(none.count(), 0);
    }

    // The rows are those of the moment the listing was made; a row read later shows what it holds then.
    void rowsChangedSinceAreReadAsTheyStand() {
        const PagedRows rows(patients());
        exec(QStringLiteral("INSERT INTO Pacientes (nombre_paciente) VALUES ('Abel')"));
        exec(QStringLiteral("DELETE FROM Pacientes WHERE nombre_paciente = 'Beto'"));
        exec(QStringLiteral("UPDATE Pacientes SET nombre_paciente = 'Luisa' WHERE nombre_paciente = 'Luis'"));
        QCOMPARE(rows.count(), 5);
        const QList<QVariantList> all = rows.rows(0, 5);
        QCOMPARE(names(all), (QStringList{"ana", "Ana", "", "Luisa", "Rosa"}));
        QCOMPARE(all[2], (QVariantList{QVariant(), 4}));
    }

    // Keys read on demand: the same pages as a listing read whole, the count and the keys from the
    // key table alone, and a row removed since leaves an empty row at the end.
    void keysReadOnDemand() {
        const PagedRows whole(patients());
        const PagedRows::Query joined{
            QStringLiteral("Pacientes LEFT JOIN seguros ON seguros.Cod_Seguro = "
                           "Pacientes.cod_seguro"),
            QStringLiteral("Pacientes.cod_paciente"),
            {QStringLiteral("Pacientes.nombre_paciente"), QStringLiteral("seguros.Cod_Seguro")},
            QStringLiteral("Pacientes.nombre_paciente <> ?"),
            {QStringLiteral("Zoe")},
            QStringLiteral("Pacientes.nombre_paciente")};
        const PagedRows lazy(joined, {QStringLiteral("Pacientes")});
        QCOMPARE(lazy.count(), 5);
        QCOMPARE(names(lazy.rows(0, 5)), names(whole.rows(0, 5)));
        QCOMPARE(names(lazy.rows(2, 2)), (QStringList{"Beto", "Luis"}));
        QCOMPARE(lazy.rows(4, 1).first(), (QVariantList{QStringLiteral("Rosa"), 0}));
        exec(QStringLiteral("DELETE FROM Pacientes WHERE nombre_paciente = 'Beto'"));
        QCOMPARE(names(lazy.rows(2, 3)), (QStringList{"Luis", "Rosa", ""}));
    }

    // The statements a listing says it runs are the ones it runs, so that a plan read from them is
    // the plan of the listing: the keys or the count when it is made, the keys of a page on demand.
    void theStatementsShownAreTheOnesRun() {
        const PagedRows::Query q = patients(QStringLiteral("nombre_paciente <> ?"), {QStringLiteral("Zoe")});
        const PagedRows::KeysOnDemand pacientes{QStringLiteral("Pacientes")};
        {
            const tavtest::StatementLog log;
            const PagedRows whole(q);
            QCOMPARE(log.texts(), QStringList{PagedRows::keysStatement(q, {}).sql});
        }
        tavtest::StatementLog log;
        const PagedRows lazy(q, pacientes);
        const tav::data::Statement cuenta = PagedRows::countStatement(q, pacientes);
        QCOMPARE(log.texts(), QStringList{cuenta.sql});
        QCOMPARE(cuenta.values, q.values);
        QCOMPARE(scalar(cuenta.sql, cuenta.values).toInt(), lazy.count());
        log.clear();
        const QList<QVariantList> pagina = lazy.rows(1, 3);
        const tav::data::Statement claves = PagedRows::keysStatement(q, pacientes, 1, 3);
        QCOMPARE(log.texts().value(0), claves.sql);
        QCOMPARE(claves.values, (QVariantList{QStringLiteral("Zoe"), 3, 1}));
        QSqlQuery leidas = exec(claves.sql, claves.values);
        for (const QVariantList& fila : pagina) {
            QVERIFY(leidas.next());
            QCOMPARE(fila.value(1), leidas.value(0));
        }
        QVERIFY(!leidas.next());

        // Counted through another form of the condition, with the same values.
        const PagedRows::KeysOnDemand otra{QStringLiteral("Pacientes"),
                                           QStringLiteral("NOT nombre_paciente = ?")};
        log.clear();
        const PagedRows contada(q, otra);
        QCOMPARE(log.texts(), QStringList{PagedRows::countStatement(q, otra).sql});
        QCOMPARE(PagedRows::countStatement(q, otra).sql,
                 QStringLiteral("SELECT COUNT(*) FROM Pacientes WHERE NOT nombre_paciente = ?"));
        QCOMPARE(contada.count(), lazy.count());
        QCOMPARE(PagedRows::keysStatement(q, otra, 1, 3).sql, claves.sql);
    }

    // Read in turn: pages of the rows after the last key read, in key order; a row added or removed
    // beyond it between two pages shows or goes as a listing read afresh would show it, a row read
    // stays as read; the end is known when a page comes short, an empty one when the last page was
    // exactly full. A refused read, at its first row or partway, gives nothing and leaves the listing
    // where it was: the next read asks for the same page. Nothing is counted and nothing read before
    // the first page is asked for.
    void pagesReadInTurn_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("cambio"); // made after the first page
        QTest::addColumn<bool>("rehusada");  // the read after the change refused, then the refusal ended
        QTest::addColumn<QList<QStringList>>("paginas");
        // A row whose key `rehuso` names makes the database refuse the read that reaches it.
        const QString rehuso = QStringLiteral(
            "abs(CASE WHEN cod_paciente IN (SELECT clave FROM rehuso) THEN -9223372036854775807 - 1 ELSE 0 "
            "END) = 0");
        QTest::newRow("pages in order") << QString() << 2 << QString() << false
                                        << QList<QStringList>{{"Rosa", "ana"}, {"Luis", "Beto"}, {"Ana"}};
        QTest::newRow("fewer rows than a page") << QString() << 7 << QString() << false
                                                << QList<QStringList>{{"Rosa", "ana", "Luis", "Beto", "Ana"}};
        QTest::newRow("exactly one page") << QString() << 5 << QString() << false
                                          << QList<QStringList>{{"Rosa", "ana", "Luis", "Beto", "Ana"}, {}};
        QTest::newRow("an empty listing")
            << "nombre_paciente = 'Zoe'" << 2 << QString() << false << QList<QStringList>{{}};
        QTest::newRow("a row added between pages")
            << QString() << 2 << "INSERT INTO Pacientes (nombre_paciente) VALUES ('Abel')" << false
            << QList<QStringList>{{"Rosa", "ana"}, {"Luis", "Beto"}, {"Ana", "Abel"}, {}};
        QTest::newRow("a row not read yet removed")
            << QString() << 2 << "DELETE FROM Pacientes WHERE nombre_paciente = 'Luis'" << false
            << QList<QStringList>{{"Rosa", "ana"}, {"Beto", "Ana"}, {}};
        QTest::newRow("a row read removed, one not read renamed")
            << QString() << 2
            << "DELETE FROM Pacientes WHERE nombre_paciente = 'Rosa'; UPDATE Pacientes SET nombre_paciente = "
               "'Bruno' WHERE nombre_paciente = 'Beto'"
            << false << QList<QStringList>{{"Rosa", "ana"}, {"Luis", "Bruno"}, {"Ana"}};
        QTest::newRow("a condition bound") << "nombre_paciente <> ?" << 2 << QString() << false
                                           << QList<QStringList>{{"Rosa", "ana"}, {"Luis", "Ana"}, {}};
        QTest::newRow("a read refused at its first row, retried")
            << rehuso << 2 << "INSERT INTO rehuso (clave) VALUES (3)" << true
            << QList<QStringList>{{"Rosa", "ana"}, {"Luis", "Beto"}, {"Ana"}};
        QTest::newRow("a read refused partway, retried")
            << rehuso << 2 << "INSERT INTO rehuso (clave) VALUES (4)" << true
            << QList<QStringList>{{"Rosa", "ana"}, {"Luis", "Beto"}, {"Ana"}};
    }
    void pagesReadInTurn() {
        QFETCH(QString, where);
        QFETCH(int, pagina);
        QFETCH(QString, cambio);
        QFETCH(bool, rehusada);
        QFETCH(QList<QStringList>, paginas);
        exec(QStringLiteral("CREATE TABLE rehuso (clave INTEGER)"));
        PagedRows::Query q = patients(
            where, where.contains(QLatin1Char('?')) ? QVariantList{QStringLiteral("Beto")} : QVariantList{});
        q.orderBy = q.key;
        tavtest::StatementLog log;
        PagedRows rows(q, PagedRows::InTurn{});
        QVERIFY(log.texts().isEmpty());
        QVERIFY(rows.inTurn());
        QCOMPARE(rows.count(), 0);
        int leidas = 0;
        qint64 ultima = std::numeric_limits<qint64>::min();
        for (int i = 0; i < paginas.size(); ++i) {
            QVERIFY(!rows.atEnd());
            log.clear();
            const QList<QVariantList> got = rows.next(pagina);
            // One statement, with the condition's values and after them the last key read and the size.
            const tav::data::Statement leida = PagedRows::nextStatement(q, ultima, pagina);
            QCOMPARE(log.texts(), QStringList{leida.sql});
            QCOMPARE(leida.values.mid(0, q.values.size()), q.values);
            QCOMPARE(names(got), paginas[i]);
            for (const QVariantList& r : got) {
                QVERIFY(r.value(1).toLongLong() > ultima);
                ultima = r.value(1).toLongLong();
            }
            leidas += int(got.size());
            QCOMPARE(rows.count(), leidas);
            QCOMPARE(rows.atEnd(), i == paginas.size() - 1);
            if (i > 0 || cambio.isEmpty())
                continue;
            for (const QString& sql : cambio.split(QStringLiteral("; ")))
                exec(sql);
            if (rehusada) {
                QVERIFY_THROWS_EXCEPTION(DbError, rows.next(pagina));
                QCOMPARE(rows.count(), leidas);
                QVERIFY(!rows.atEnd());
                exec(QStringLiteral("DELETE FROM rehuso"));
            }
        }
        log.clear();
        QVERIFY(rows.next(pagina).isEmpty());
        QVERIFY(log.texts().isEmpty());
    }

    // A page read in turn finds its first row in the index of the key and reads on in its order,
    // however far the listing has gone: nothing counted, nothing skipped over, nothing sorted.
    void aPageReadInTurnStartsAtItsKey() {
        PagedRows::Query q = patients(QStringLiteral("nombre_paciente <> ?"), {QStringLiteral("Zoe")});
        q.orderBy = q.key;
        const QString plan = tavtest::queryPlan(PagedRows::nextStatement(q, 3, 200));
        QVERIFY2(plan.startsWith(QLatin1String("SEARCH Pacientes USING INTEGER PRIMARY KEY (rowid>?)")),
                 qPrintable(plan));
        QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")), qPrintable(plan));
    }

    // Read from the end, a listing in turn holds its last page alone and grows up a page at a time to
    // its start; its first page brings back the start alone. Each page is one statement, and the keys
    // held tell where a key stands among them.
    void rowsHeldFromTheEnd() {
        PagedRows::Query q = patients();
        q.orderBy = q.key;
        PagedRows rows(q, PagedRows::InTurn{});
        tavtest::StatementLog log;
        QCOMPARE(names(rows.last(2)), QStringList({"Beto", "Ana"}));
        QCOMPARE(log.texts(),
                 QStringList{PagedRows::previousStatement(q, std::numeric_limits<qint64>::max(), 2).sql});
        QVERIFY(rows.atEnd());
        QVERIFY(!rows.atStart());
        QCOMPARE(names(rows.previous(2)), QStringList({"ana", "Luis"}));
        QVERIFY(!rows.atStart());
        QCOMPARE(names(rows.previous(2)), QStringList({"Rosa"}));
        QVERIFY(rows.atStart());
        QCOMPARE(rows.count(), 5);
        log.clear();
        QVERIFY(rows.previous(2).isEmpty());
        QVERIFY(rows.next(2).isEmpty());
        QVERIFY(log.texts().isEmpty());
        for (int i = 0; i < 5; ++i)
            QCOMPARE(rows.keyAt(i), qint64(i + 1));
        QCOMPARE(rows.placeOf(3), 2);
        QCOMPARE(rows.placeOf(0), 0);
        QCOMPARE(rows.placeOf(99), 5);

        QCOMPARE(names(rows.first(2)), QStringList({"Rosa", "ana"}));
        QVERIFY(rows.atStart());
        QVERIFY(!rows.atEnd());
        QCOMPARE(rows.count(), 2);
        // A refused read holds what was held.
        exec(QStringLiteral("ALTER TABLE Pacientes RENAME TO Fuera"));
        QVERIFY_THROWS_EXCEPTION(DbError, rows.last(2));
        QCOMPARE(rows.count(), 2);
        QCOMPARE(rows.keyAt(1), qint64(2));
        exec(QStringLiteral("ALTER TABLE Fuera RENAME TO Pacientes"));
    }

    // The same listing read again holds, in one statement, the stretch held before as it now stands:
    // a row gone from it goes, a row come into it comes; from the start when it held the start, on
    // past its last row when it held the end. A stretch whose every row went gives the rows after it,
    // or else the last.
    void aStretchReadAgain_data() {
        QTest::addColumn<QString>(
            "antes"); // how the first listing was read: "n" next, "l" last, "p" previous
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QStringList>("despues");
        QTest::addColumn<bool>("inicio");
        QTest::addColumn<bool>("fin");
        QTest::addColumn<int>("lecturas");
        QTest::newRow("from the start, a row gone")
            << "nn"
            << "DELETE FROM Pacientes WHERE cod_paciente = 2" << QStringList{"Rosa", "Luis", "Beto"} << true
            << false << 1;
        QTest::newRow("from the start, a row come before it")
            << "nn"
            << "UPDATE Pacientes SET cod_paciente = 0 WHERE cod_paciente = 5"
            << QStringList{"Ana", "Rosa", "ana", "Luis", "Beto"} << true << false << 1;
        QTest::newRow("from the end, a row come after it")
            << "l"
            << "INSERT INTO Pacientes (nombre_paciente) VALUES ('Zoe')"
            << QStringList{"Luis", "Beto", "Ana", "Zoe"} << false << true << 1;
        QTest::newRow("from the end grown up, nothing changed")
            << "lp"
            << "" << QStringList{"ana", "Luis", "Beto", "Ana"} << false << true << 1;
        QTest::newRow("every row of it gone, the rows after it")
            << "n"
            << "DELETE FROM Pacientes WHERE cod_paciente <= 3" << QStringList{"Beto", "Ana"} << true << true
            << 2;
        QTest::newRow("every row of it gone, and after it")
            << "l"
            << "DELETE FROM Pacientes WHERE cod_paciente >= 3" << QStringList{"Rosa", "ana"} << true << true
            << 2;
    }
    void aStretchReadAgain() {
        QFETCH(QString, antes);
        QFETCH(QString, cambio);
        QFETCH(QStringList, despues);
        QFETCH(bool, inicio);
        QFETCH(bool, fin);
        QFETCH(int, lecturas);
        PagedRows::Query q = patients();
        q.orderBy = q.key;
        PagedRows primera(q, PagedRows::InTurn{});
        for (const QChar paso : antes) {
            if (paso == QLatin1Char('n'))
                primera.next(2);
            else if (paso == QLatin1Char('l'))
                primera.last(3);
            else
                primera.previous(1);
        }
        if (!cambio.isEmpty())
            exec(cambio);
        PagedRows otra(q, PagedRows::InTurn{});
        QVERIFY(otra.sameListing(primera));
        QVERIFY(
            !otra.sameListing(PagedRows(patients(QStringLiteral("cod_paciente > 1")), PagedRows::InTurn{})));
        tavtest::StatementLog log;
        QCOMPARE(names(otra.again(primera, 3)), despues);
        QCOMPARE(log.texts().size(), lecturas);
        QCOMPARE(otra.count(), despues.size());
        QCOMPARE(otra.atStart(), inicio);
        QCOMPARE(otra.atEnd(), fin);
    }

    // Pages read from the end, and a stretch read again, find their rows in the index of the key too.
    void pagesFromEitherEndStartAtTheirKey_data() {
        QTest::addColumn<bool>("atras");
        QTest::newRow("a page before a key") << true;
        QTest::newRow("a stretch between two keys") << false;
    }
    void pagesFromEitherEndStartAtTheirKey() {
        QFETCH(bool, atras);
        PagedRows::Query q = patients(QStringLiteral("nombre_paciente <> ?"), {QStringLiteral("Zoe")});
        q.orderBy = q.key;
        const QString plan = tavtest::queryPlan(atras ? PagedRows::previousStatement(q, 3, 200)
                                                      : PagedRows::stretchStatement(q, 3, 90, 400));
        QVERIFY2(plan.startsWith(QLatin1String("SEARCH Pacientes USING INTEGER PRIMARY KEY (rowid") +
                                 (atras ? QLatin1String("<?)") : QLatin1String(">? AND rowid<?)"))),
                 qPrintable(plan));
        QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")), qPrintable(plan));
    }

    // Columns named by their field, in any order, stand at that field's place in every row read.
    void columnsStandAtTheFieldsThatNameThem() {
        enum Campo : int { kNombre, kCodigo, kSeguro };
        const QStringList columns = PagedRows::columnsAt({{kSeguro, QStringLiteral("cod_seguro")},
                                                          {kNombre, QStringLiteral("nombre_paciente")},
                                                          {kCodigo, QStringLiteral("cod_paciente")}});
        QCOMPARE(columns, (QStringList{"nombre_paciente", "cod_paciente", "cod_seguro"}));
        PagedRows::Query q = patients();
        q.columns = columns;
        const PagedRows rows(q);
        const QVariantList beto = rows.rows(2, 1).first();
        QCOMPARE(beto.value(kNombre), QVariant(QStringLiteral("Beto")));
        QCOMPARE(beto.value(kCodigo).toLongLong(), qint64(4));
        QCOMPARE(beto.value(kSeguro).toLongLong(), qint64(0));
    }

    // A long stretch is read in several statements, each with a bounded number of values.
    void longStretchesReadWhole() {
        {
            Transaction t;
            for (int i = 0; i < 1200; ++i)
                exec(QStringLiteral("INSERT INTO Pacientes (nombre_paciente) VALUES (?)"),
                     {QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'))});
            t.commit();
        }
        const PagedRows rows(patients(QStringLiteral("nombre_paciente LIKE 'P%'"), {}));
        QCOMPARE(rows.count(), 1200);
        const QList<QVariantList> all = rows.rows(0, 1200);
        QCOMPARE(all.size(), 1200);
        for (int i = 0; i < 1200; ++i)
            QCOMPARE(all[i].value(0).toString(), QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')));
    }
};

TAV_TEST(PagedRowsTest);
#include "tst_pagedrows.moc"
