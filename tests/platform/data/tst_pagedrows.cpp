#include "platform/data/db.h"
#include "platform/data/pagedrows.h"
#include "support/statements.h"
#include "support/testdb.h"
#include "support/testmain.h"

#include <QTest>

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
