#include "masterdata/factura1.h"
#include "platform/data/db.h"
#include "platform/data/pagedrows.h"
#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "support/mundo.h"

#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

using namespace tav;

namespace {

// A window whose "guardar" writes a row and then fails on a table that does not exist.
class Fallida : public forms::Form {
public:
    QPushButton* guardar = make<QPushButton>(QStringLiteral("guardar"));
    Fallida() { on(guardar, &QPushButton::clicked, &Fallida::guardar_Click); }
    void guardar_Click() {
        data::Transaction t;
        data::exec(QStringLiteral("INSERT INTO t VALUES (?)"), {1});
        data::exec(QStringLiteral("INSERT INTO nosuch VALUES (?)"), {2});
        t.commit();
    }
};

int filas() {
    return data::scalar(QStringLiteral("SELECT count(*) FROM t")).toInt();
}

void ignorarAviso() {
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Database failure in a handler: .*nosuch")));
}

} // namespace

// A handler's failure that cannot be thrown where it happened belongs to the transaction it happened
// in, and is reported: never dropped, never thrown at a later transaction.
class ParkedFailureTest : public QObject {
    Q_OBJECT

private slots:
    // Code outside every handler presses a button inside its own transaction; the handler fails.
    void failureParkedOutsideAnyHandler_data() {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("the transaction commits: its opener meets the failure") << true;
        QTest::newRow("the transaction rolls back: the user is told") << false;
    }
    void failureParkedOutsideAnyHandler() {
        QFETCH(bool, confirma);
        tavtest::Mundo mundo;
        data::exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));
        Fallida& f = forms::get<Fallida>();
        f.showModeless();
        if (!confirma) {
            mundo.dialogs.expectMessage(forms::failureText());
            ignorarAviso();
        }
        {
            data::Transaction t;
            data::exec(QStringLiteral("INSERT INTO t VALUES (?)"), {7});
            QTest::mouseClick(f.guardar, Qt::LeftButton);
            if (confirma)
                QVERIFY_THROWS_EXCEPTION(data::DbError, t.commit());
        }
        QCOMPARE(filas(), 0);

        // The next transaction, unrelated to the failed one, saves.
        {
            data::Transaction t;
            data::exec(QStringLiteral("INSERT INTO t VALUES (?)"), {9});
            t.commit();
        }
        QCOMPARE(filas(), 1);
        if (confirma) {
            QCoreApplication::processEvents();
            QCOMPARE(mundo.dialogs.messages(), QStringList());
        } else {
            QTRY_COMPARE(mundo.dialogs.messages(), QStringList{forms::failureText()});
        }

        // Pressed again by the user, the button fails once more with one message of its own.
        mundo.dialogs.expectMessage(forms::failureText());
        ignorarAviso();
        QTest::mouseClick(f.guardar, Qt::LeftButton);
        QVERIFY(mundo.dialogs.done());
        QCOMPARE(mundo.dialogs.messages().size(), confirma ? 1 : 2);
        QCOMPARE(filas(), 1);
        QVERIFY(!data::Transaction::active());
    }

    // The patient list reads its next page when scrolled to its end; a read that fails shows one
    // message, keeps the window and what it listed, and the next scroll reads again.
    void listPageThatCannotBeReadShowsOneMessage() {
        tavtest::Mundo mundo;
        for (int i = 0; i < 250; ++i) {
            tavtest::Patient p;
            p.nombre = QStringLiteral("Paciente%1").arg(i, 3, 10, QLatin1Char('0'));
            tavtest::addPatient(p);
        }
        factura1& l = forms::get<factura1>();
        l.showModeless();
        QCOMPARE(l.List1->count(), 200);
        QTRY_VERIFY(l.List1->verticalScrollBar()->maximum() > 0);
        data::exec(QStringLiteral("ALTER TABLE Pacientes RENAME TO PacientesFuera"));
        const QRegularExpression aviso(QStringLiteral("^Database failure in a handler: .*Pacientes"));
        QTest::keyClick(l.List1, Qt::Key_Down); // into the list: its first entry
        for (int vez = 1; vez <= 2; ++vez) {
            mundo.dialogs.expectMessage(forms::failureText());
            QTest::ignoreMessage(QtWarningMsg, aviso);
            QTest::keyClick(l.List1, Qt::Key_End);
            QVERIFY(mundo.dialogs.done());
            QCOMPARE(mundo.dialogs.messages().size(), vez);
            QCOMPARE(l.List1->count(), 200);
            QVERIFY(l.isLoaded());
            QTest::keyClick(l.List1, Qt::Key_Home);
        }
        data::exec(QStringLiteral("ALTER TABLE PacientesFuera RENAME TO Pacientes"));
        QTest::keyClick(l.List1, Qt::Key_End);
        QCOMPARE(l.List1->count(), 250);
        QCOMPARE(mundo.dialogs.messages().size(), 2);
    }

    // A paged list reads a page when its rows are first shown, where no handler runs: a page that
    // cannot be read leaves its rows empty and is reported once control is back in the event loop.
    void pageThatCannotBeReadWhilePaintingIsReported() {
        tavtest::Mundo mundo;
        data::exec(QStringLiteral("CREATE TABLE t (v INTEGER PRIMARY KEY)"));
        for (int i = 1; i <= 300; ++i)
            data::exec(QStringLiteral("INSERT INTO t VALUES (?)"), {i});
        widgets::FlexGrid grid;
        grid.setCols(2);
        grid.setPagedRows(std::make_unique<data::PagedRows>(data::PagedRows::Query{QStringLiteral("t"),
                                                                                   QStringLiteral("v"),
                                                                                   {QStringLiteral("v")},
                                                                                   {},
                                                                                   {},
                                                                                   QStringLiteral("v")}),
                          1);
        QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("1"));
        data::exec(QStringLiteral("ALTER TABLE t RENAME TO fuera"));
        mundo.dialogs.expectMessage(forms::failureText());
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Database failure in a handler: ")));
        QCOMPARE(grid.textMatrix(grid.rows() - 1, 1), QString());
        QTRY_VERIFY(mundo.dialogs.done());
        QCOMPARE(mundo.dialogs.messages(), QStringList{forms::failureText()});
    }
};

TAV_TEST(ParkedFailureTest);
#include "tst_parkedfailure.moc"
