/*
 * Tests the two lists that the invoice window factura3 opens on F2: the patient list factura1,
 * opened from the clinom box, and the exam list factura2, opened from the Factura grid. init
 * builds a fresh Entorno and seeds patients, a doctor, exams and an insurer price. Each test
 * queues its handling of the modal list with env->forms.onModal before pressing the key that opens
 * it, then checks what the invoice window received. elegir performs a pick by a synthetic double
 * click, by a hand-like double click on screen or by Enter, so the data-driven tests cover every
 * gesture. Rows deleted through OtraMesa while a list is open change the table under it from
 * another connection.
 */
#include "billing/factura3.h"
#include "entorno.h"
#include "masterdata/factura1.h"
#include "masterdata/factura2.h"
#include "platform/text/dates.h"
#include "support/otramesa.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <memory>

using tav::forms::get;
using tav::forms::state;
using tavtest::addPatient;

namespace {

// The gestures elegir can use for a pick, carried in a column of the data-driven tests.
enum class Manera {
    DobleClic,       // a double click sent to the list
    DobleClicDeMano, // two presses of a hand at one point, paired by Qt as the window system gives them
    Enter,
};

// Picks the entry of `lista` at `fila` as `manera` says.
void elegir(QListWidget* lista, int fila, Manera manera = Manera::DobleClic) {
    // The row's rectangle is in viewport coordinates, so its centre is where both kinds of double
    // click land; fila is expected to be a row the list holds.
    const QRect rect = lista->visualItemRect(lista->item(fila));
    // For the hand gesture the row is not made current here, so only the presses themselves select
    // it; the synthetic double click and Enter act on the row made current by this call.
    if (manera != Manera::DobleClicDeMano)
        lista->setCurrentRow(fila);
    switch (manera) {
    case Manera::DobleClic:
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, rect.center());
        break;
    case Manera::DobleClicDeMano:
        // The window is waited on before the presses because they are given at screen positions,
        // which match the row only once the window is placed where the window system shows it.
        tavtest::waitFramed(*lista->window());
        tavtest::dobleclicdemanoenpantalla(lista->viewport(), rect.center());
        break;
    case Manera::Enter:
        // Enter reaches the list as a typed carriage-return character, not as a key event.
        tavtest::typeText(lista, QStringLiteral("\r"));
        break;
    }
}

} // namespace

// Declared at global scope so that QTest::addColumn<Manera> and QFETCH can carry the enum.
Q_DECLARE_METATYPE(Manera)

// The two plain list pickers the invoice window opens with F2: the patient list from the patient
// box, the exam list from the lines.
class TstListas : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;
    // Patient codes returned by addPatient in init; each test reads them to build expected list
    // text and to compare the code handed to the invoice.
    qint64 zoe = 0;
    qint64 ana = 0;
    qint64 bruno = 0;

    // Each test starts from the invoice window, shown with its panel at the left and top panel
    // position.
    factura3& abrir() {
        factura3& f = get<factura3>();
        f.mostrarpanel(paneles::kLeft, paneles::kTop);
        return f;
    }

private slots:
    // The second field after the sex is the insurer: only the third patient has insurer 3, and he
    // is the one picked in the first test. Because of the insurer price of 70 for exam 15, that
    // patient's line for code 15 prices at 70.00, while the list price of 75.50 applies to the
    // uninsured patients.
    void init() {
        env = std::make_unique<Entorno>();
        addInsurer(3, QStringLiteral("Seguros Atlas"));
        zoe = addPatient({QStringLiteral("Zoe"), QStringLiteral("Alba"), QStringLiteral("Femenino"),
                          QStringLiteral("1990-01-01"), 0, false});
        ana = addPatient({QStringLiteral("Ana"), QStringLiteral("Lopez"), QStringLiteral("Femenino"),
                          QString(), 0, false});
        bruno = addPatient({QStringLiteral("Bruno"), QStringLiteral("Diaz"), QStringLiteral("Masculino"),
                            QStringLiteral("1950-01-02"), 3, false});
        addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia"));
        tavtest::addExamType();
        addExamCode(15, QStringLiteral("Glucosa"), 75.5);
        addExamCode(7, QStringLiteral("Creatinina"), 90);
        addInsurerPrice(3, 15, 70);
    }
    // Destroying the environment after each test means no data or loaded form carries over to the
    // next one.
    void cleanup() { env.reset(); }

    // A pick in the patient list resets the invoice as the patient box does and hands the whole
    // patient over.
    void patientListHandsTheWholePatient_data() {
        // The two deletion tests reuse these three rows through their own _data methods.
        QTest::addColumn<Manera>("manera");
        QTest::newRow("double click") << Manera::DobleClic;
        QTest::newRow("a hand's double click") << Manera::DobleClicDeMano;
        QTest::newRow("Enter") << Manera::Enter;
    }
    // Row 1 of the listing is the insured patient, so one pick sets his name, his insurer's label
    // and his birth date shown day first. The cursor moves to row 1, column 0 of the grid. Typing
    // quantity 1, Right, then code 15 and Enter prices the line at the insurer's 70.00.
    void patientListHandsTheWholePatient() {
        QFETCH(Manera, manera);
        factura3& f = abrir();
        env->forms.onModal<factura1>([&](factura1& l) {
            QCOMPARE(l.windowTitle(), QStringLiteral("CLIENTES"));
            QCOMPARE(tavtest::listItems(l.List1), (QStringList{QStringLiteral("%1\tAna, Lopez").arg(ana),
                                                               QStringLiteral("%1\tBruno, Diaz").arg(bruno),
                                                               QStringLiteral("%1\tZoe, Alba").arg(zoe)}));
            // A pick that succeeds unloads the list, and that lets the F2 call below return.
            elegir(l.List1, 1, manera);
            QVERIFY(!l.isLoaded());
        });
        // F2 opens the list modally, and the handler queued above runs inside that call, so it
        // must be queued before this key.
        QTest::keyClick(f.clinom, Qt::Key_F2);
        QVERIFY(env->forms.done());
        // bande holds the code of the picked patient after the list has closed.
        QCOMPARE(state<factura1>().bande, bruno);
        QCOMPARE(f.clinom->text(), QStringLiteral("Bruno, Diaz"));
        QCOMPARE(f.Label12->text(), QStringLiteral("Precios de: Seguros Atlas"));
        QCOMPARE(f.paciente().codigo, bruno);
        QCOMPARE(f.paciente().seguro, 3);
        QCOMPARE(tav::text::dateText(f.paciente().nacimiento), QStringLiteral("02/01/1950"));
        QCOMPARE(f.Factura->row(), 1);
        QCOMPARE(f.Factura->col(), 0);
        tavtest::typeText(f.Factura, QStringLiteral("1"));
        QTest::keyClick(f.Factura, Qt::Key_Right);
        tavtest::typeText(f.Factura, QStringLiteral("15\r"));
        QCOMPARE(f.Factura->textMatrix(1, 4), QStringLiteral("70.00"));
    }

    // Enter with no row chosen keeps the list loaded, so the handler unloads it itself to end the
    // modal call. The invoice keeps an empty name and patient code 0.
    void patientListClosedWithoutAPickChangesNothing() {
        factura3& f = abrir();
        env->forms.onModal<factura1>([](factura1& l) {
            tavtest::typeText(l.List1, QStringLiteral("\r"));
            QVERIFY2(l.isLoaded(), "no entry chosen: the list stays");
            l.unload();
        });
        QTest::keyClick(f.clinom, Qt::Key_F2);
        QCOMPARE(f.clinom->text(), QString());
        QCOMPARE(f.paciente().codigo, 0);
    }

    // A patient deleted at another desk since the list was read: the pick says so and hands nothing
    // over, the list stays open without him, and the next pick hands the patient picked.
    void patientDeletedSinceTheListWasRead_data() { patientListHandsTheWholePatient_data(); }
    // The first row's patient is deleted while the list is open. Picking that row gives a warning
    // and hands nothing over, and the list is reread without him. That moves the last patient to
    // row 1, and the second pick hands that patient to the invoice.
    void patientDeletedSinceTheListWasRead() {
        QFETCH(Manera, manera);
        factura3& f = abrir();
        env->forms.onModal<factura1>([&](factura1& l) {
            tavtest::OtraMesa().exec(QStringLiteral("DELETE FROM Pacientes WHERE cod_paciente = ?"), {ana});
            env->dialogs.expectMessage(QStringLiteral("El paciente ya no existe"));
            elegir(l.List1, 0, manera);
            QVERIFY(env->dialogs.done());
            QCOMPARE(env->dialogs.last().icon, tav::dialogs::Icon::Warning);
            QVERIFY(l.isLoaded());
            QCOMPARE(f.clinom->text(), QString());
            QCOMPARE(tavtest::listItems(l.List1), (QStringList{QStringLiteral("%1\tBruno, Diaz").arg(bruno),
                                                               QStringLiteral("%1\tZoe, Alba").arg(zoe)}));
            elegir(l.List1, 1, manera);
            QVERIFY(!l.isLoaded());
        });
        QTest::keyClick(f.clinom, Qt::Key_F2);
        QVERIFY(env->forms.done());
        // Over the whole test exactly one message was shown: the one for the deleted patient.
        QCOMPARE(env->dialogs.messages(), QStringList{QStringLiteral("El paciente ya no existe")});
        QCOMPARE(f.clinom->text(), QStringLiteral("Zoe, Alba"));
        QCOMPARE(f.paciente().codigo, zoe);
    }

    // A pick in the exam list writes only the code into the current line, which Enter prices.
    void examListWritesTheCode() {
        // A patient is picked first because the exam list asks for one. Quantity 2 is typed, and
        // the exam list is ordered by code, so row 1 is code 15. The pick fills only column 1,
        // leaves the description empty and keeps the cursor in column 1. Enter then prices the
        // line: 2 x 75.50 = 151.00, and a new empty row follows.
        factura3& f = abrir();
        env->forms.onModal<factura1>([](factura1& l) { elegir(l.List1, 0); });
        QTest::keyClick(f.clinom, Qt::Key_F2);
        tavtest::typeText(f.Factura, QStringLiteral("2"));
        env->forms.onModal<factura2>([](factura2& l) {
            QCOMPARE(l.windowTitle(), QStringLiteral("EXAMENES"));
            QCOMPARE(tavtest::listItems(l.List2), (QStringList{"7\tCreatinina", "15\tGlucosa"}));
            elegir(l.List2, 1);
        });
        QTest::keyClick(f.Factura, Qt::Key_F2);
        QVERIFY(env->forms.done());
        QCOMPARE(state<factura2>().bandi, 15);
        QCOMPARE(f.Factura->textMatrix(1, 1), QStringLiteral("15"));
        QCOMPARE(f.Factura->textMatrix(1, 2), QString());
        QCOMPARE(f.Factura->col(), 1);
        tavtest::typeText(f.Factura, QStringLiteral("\r"));
        QCOMPARE(gridRows(f.Factura), (QStringList{"2|15|Glucosa|75.50|151.00", "||||"}));
    }

    // An exam deleted at another desk since the exam list was read: the pick says so and writes
    // nothing into the line, the list stays open without it, and the next pick writes its code.
    void examDeletedSinceTheListWasRead_data() { patientListHandsTheWholePatient_data(); }
    // Code 7 is deleted while the exam list is open. Picking row 0 warns and writes nothing, and
    // the reread list holds only code 15, now at row 0. The second pick of row 0 writes 15.
    void examDeletedSinceTheListWasRead() {
        QFETCH(Manera, manera);
        factura3& f = abrir();
        env->forms.onModal<factura1>([](factura1& l) { elegir(l.List1, 0); });
        QTest::keyClick(f.clinom, Qt::Key_F2);
        tavtest::typeText(f.Factura, QStringLiteral("2"));
        env->forms.onModal<factura2>([&](factura2& l) {
            tavtest::OtraMesa().exec(QStringLiteral("DELETE FROM Examenes WHERE cod_descripcionexamen = 7"));
            env->dialogs.expectMessage(QStringLiteral("El examen ya no existe"));
            elegir(l.List2, 0, manera);
            QVERIFY(env->dialogs.done());
            QCOMPARE(env->dialogs.last().icon, tav::dialogs::Icon::Warning);
            QVERIFY(l.isLoaded());
            QCOMPARE(f.Factura->textMatrix(1, 1), QString());
            QCOMPARE(tavtest::listItems(l.List2), QStringList{"15\tGlucosa"});
            elegir(l.List2, 0, manera);
            QVERIFY(!l.isLoaded());
        });
        QTest::keyClick(f.Factura, Qt::Key_F2);
        QVERIFY(env->forms.done());
        QCOMPARE(f.Factura->textMatrix(1, 1), QStringLiteral("15"));
    }

    // With no patient chosen, F2 in the grid shows a message and never loads the exam list.
    void examListAsksForThePatientFirst() {
        factura3& f = abrir();
        env->dialogs.expectMessage(QStringLiteral("Debe ingresar el nombre."));
        QTest::keyClick(f.Factura, Qt::Key_F2);
        QVERIFY(!tav::forms::isLoaded<factura2>());
    }

    // Loading the lists directly over emptied tables gives zero entries and shows no message.
    void emptyTablesLeaveTheListsEmpty() {
        tav::data::exec(QStringLiteral("DELETE FROM Pacientes"));
        tav::data::exec(QStringLiteral("DELETE FROM Examenes"));
        QCOMPARE(get<factura1>().List1->count(), 0);
        QCOMPARE(get<factura2>().List2->count(), 0);
        QVERIFY(env->dialogs.shown().isEmpty());
    }
};

TAV_TEST(TstListas);
#include "tst_listpickers.moc"
