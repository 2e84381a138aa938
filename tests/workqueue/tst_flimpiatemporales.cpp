/*
 * Exercises Flimpiatemporales, which deletes every EvaluadoTemporal row after a Yes/No
 * confirmation whose default answer is No. llenarCola seeds three rows over two invoices, one of
 * them flagged decremented, and each test checks the recorded messages, what stays in the queue
 * and the FacturaDetalle rows. A trigger that aborts one row's delete shows the failure text with
 * a critical icon and all rows kept.
 */
#include "entorno.h"
#include "workqueue/flimpiatemporales.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

using tav::dialogs::Answer;
using tav::dialogs::Buttons;
using tav::dialogs::Icon;

namespace {

const QString kSeguro = QStringLiteral("esta seguro de hacer esto");
const QString kLimpia = QStringLiteral("la mesa de trabajo se limpio exitosamente");

qint64 filasCola() {
    return count(QStringLiteral("SELECT COUNT(*) FROM EvaluadoTemporal"));
}

// Three queue rows: two units of a result exam, one of an exam without sheet on a voided invoice,
// one with its supplies deducted.
void llenarCola() {
    facturar(tavtest::addPatient(), {{tavtest::addExam(), 2, 0}});
    facturar(tavtest::addPatient(), {{tavtest::addExam({0, QStringLiteral("Consulta"), 50, false}), 1, 0}},
             {}, true);
    // A decremented unit is deleted like the others: the yes row expects zero rows left.
    tav::data::exec(QStringLiteral("UPDATE EvaluadoTemporal SET decrementado = 1 WHERE correlativo = 1"));
}

Flimpiatemporales& abrir() {
    Flimpiatemporales& f = tav::forms::get<Flimpiatemporales>();
    // Shown modeless, so the test can click its button while the form stays open.
    f.showModeless();
    return f;
}

} // namespace

// Clearing the work queue: one confirmation, every row deleted at once, invoices untouched.
class TstFlimpiatemporales : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    void clearing_data() {
        QTest::addColumn<bool>("conFilas");
        QTest::addColumn<bool>("si");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<qint64>("quedan");
        QTest::newRow("yes") << true << true << QStringList{kSeguro, kLimpia} << qint64(0);
        QTest::newRow("no") << true << false << QStringList{kSeguro} << qint64(3);
        // On an empty queue a Yes shows only the confirmation, without the success text.
        QTest::newRow("yes on an empty queue") << false << true << QStringList{kSeguro} << qint64(0);
    }
    void clearing() {
        QFETCH(bool, conFilas);
        QFETCH(bool, si);
        QFETCH(QStringList, mensajes);
        QFETCH(qint64, quedan);
        if (conFilas)
            llenarCola();
        Flimpiatemporales& f = abrir();
        QCOMPARE(f.windowTitle(), QStringLiteral("Limpiar mesa de trabajo"));
        QCOMPARE(
            f.Label1->text(),
            QStringLiteral("Nota: Utilice esta opcion para eliminar los examenes temporales de la mesa de "
                           "trabajo, esto ocurre cuando ha facturado sin tener listas las plantillas de "
                           "resultados"));
        QCOMPARE(f.Command1->text(), QStringLiteral("Limpiar mesa"));
        // The queued answer decides the case: Yes clears and No keeps all three rows.
        env->dialogs.expectMessage(kSeguro, si ? Answer::Yes : Answer::No);
        if (mensajes.size() > 1)
            env->dialogs.expectMessage(mensajes[1]);
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        QCOMPARE(env->dialogs.messages(), mensajes);
        const auto& primero = env->dialogs.shown().first();
        // The confirmation defaults to No, with Yes/No buttons, no icon and the program title.
        QVERIFY(primero.defaultAnswer == Answer::No);
        QCOMPARE(primero.buttons, Buttons::YesNo);
        QCOMPARE(primero.icon, Icon::None);
        QCOMPARE(primero.title, tav::dialogs::programTitle());
        QCOMPARE(env->dialogs.last().title, tav::dialogs::programTitle());
        QCOMPARE(filasCola(), quedan);
        QVERIFY(f.isVisible());
        if (conFilas)
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FacturaDetalle WHERE evaluado = 0")), 2);

        // A second clearing right after ends without a message.
        if (quedan != 0)
            return;
        // The recorder is reset so the second clearing's messages are checked alone.
        env->dialogs.clearShown();
        env->dialogs.expectMessage(kSeguro, Answer::Yes);
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        QCOMPARE(env->dialogs.messages(), QStringList{kSeguro});
        QCOMPARE(filasCola(), 0);
    }

    // A clearing that fails deletes nothing and says so.
    void aFailureDeletesNothing() {
        llenarCola();
        // The trigger aborts only the delete of row 3. All three rows remaining shows that rows
        // deleted before the abort are undone too.
        tav::data::exec(
            QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON EvaluadoTemporal WHEN old.correlativo = 3 "
                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        Flimpiatemporales& f = abrir();
        env->dialogs.expectMessage(kSeguro, Answer::Yes);
        env->dialogs.expectMessage(tav::forms::failureText());
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        QCOMPARE(env->dialogs.last().icon, Icon::Critical);
        QCOMPARE(filasCola(), 3);
    }
};

TAV_TEST(TstFlimpiatemporales);
#include "tst_flimpiatemporales.moc"
