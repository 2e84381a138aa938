/*
 * Tests the order window's "Guardar", "Imprimir" and "Otra Orden" buttons and the reprint dialog
 * against the test database. Each test function gets a fresh Entorno and the seeded patients,
 * exams and doctors from init. generada drives the window up to "Generar", and guardar presses
 * "Guardar" while expecting the success message. Outcomes are read back through guardada, the
 * botonesorden enable masks, the window's mode, and the dialogs and previews that Entorno records.
 * agregarorden stores orders directly, bypassing the window, to set up the numbering and reprint
 * cases.
 */
#include "../entorno.h"
#include "orders/freimprimir.h"
#include "orders/reglas/ordenes.h"
#include "platform/data/db.h"

#include "platform/widgets/datebox.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>

#include <memory>
#include <tuple>

using tav::dialogs::Answer;
using tav::dialogs::Icon;
using tavtest::count;
using tavtest::gridRows;

namespace {

// This is the message guardar queues before each save, so a save that shows anything else fails
// the test.
const QString kGuardada = QStringLiteral("La Orden se guardo Satisfactoriamente.");

// The stored order `numero` as "fecha|faturado|paciente|sub_total|total|doctor|valadicional|
// adicional|anulada" and its lines as "cantidad|examen|precio|subtotal", NULL shown as "-".
QStringList guardada(qint64 numero) {
    const auto texto = [](const QVariant& v) { return v.isNull() ? QStringLiteral("-") : v.toString(); };
    QStringList out;
    QSqlQuery q =
        tav::data::exec(QStringLiteral("SELECT fecha, faturado, cod_paciente, sub_total, total, cod_doctor, "
                                       "valadicional, adicional, anulada FROM orden WHERE orden = ?"),
                        {numero});
    while (q.next()) {
        QStringList campos;
        // Nine columns are read, in the order of the SELECT, giving one pipe-joined header row for
        // each order.
        for (int c = 0; c < 9; ++c)
            campos << texto(q.value(c));
        out << campos.join(QLatin1Char('|'));
    }
    // Lines are ordered by id, so they come back in the order they were stored.
    q = tav::data::exec(
        QStringLiteral("SELECT cantidad, cod_descripcionexamen, precio, subtotal FROM ordenDetalle "
                       "WHERE orden = ? ORDER BY id"),
        {numero});
    while (q.next())
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(texto(q.value(0)), texto(q.value(1)), texto(q.value(2)), texto(q.value(3)));
    // The header comes first and then one row per line, so size() is 1 plus the number of lines;
    // one line gives 2.
    return out;
}

// Stores order `numero` dated 2014-08-01 by "jose" with one line of exam 7 at 90. The cancelled
// flag is stored as 1 or 0.
void agregarorden(qint64 numero, qint64 paciente, bool anulada) {
    tav::data::exec(
        QStringLiteral("INSERT INTO orden (orden, fecha, faturado, cod_paciente, sub_total, total, "
                       "anulada) VALUES (?, '2014-08-01', 'jose', ?, 90, 90, ?)"),
        {numero, paciente, anulada ? 1 : 0});
    tav::data::exec(
        QStringLiteral("INSERT INTO ordenDetalle (orden, cantidad, cod_descripcionexamen, precio, "
                       "subtotal) VALUES (?, 1, 7, 90, 90)"),
        {numero});
}

} // namespace

// "Guardar", "Imprimir" and "Otra Orden" of the order window, and the reprint dialog.
class TstGuardadoOrden : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;
    // These hold the patient codes that poblarordenes returns, and init sets them again for every
    // test.
    qint64 ana = 0;
    qint64 bruno = 0;

    // Leaves the window generated but not saved; aZeroTotalIsRefused shows that this state is
    // Modo::Generada.
    FOrden& generada(qint64 paciente, const QList<std::pair<QString, QString>>& lineas) {
        FOrden& f = abrirorden();
        elegirpaciente(env->forms, f, paciente);
        for (const auto& [cantidad, codigo] : lineas)
            escribirlinea(f, cantidad, codigo);
        tavtest::click(f.generar);
        return f;
    }

    void guardar(FOrden& f) {
        // The expectation is queued before the click because the message appears while the click
        // is handled.
        env->dialogs.expectMessage(kGuardada);
        tavtest::click(f.guardarfact);
        QCOMPARE(env->dialogs.last().icon, Icon::Information);
        QCOMPARE(env->dialogs.last().title, tav::dialogs::programTitle());
    }

private slots:
    void init() {
        // A new world is built for every function and data row, so counts and order numbers start
        // from the seeded data alone.
        env = std::make_unique<Entorno>();
        std::tie(ana, bruno) = poblarordenes();
    }
    void cleanup() { env.reset(); }

    // The number is the highest stored plus one, gaps left as they are; the window shows it.
    void numbering_data() {
        QTest::addColumn<QList<qint64>>("existentes");
        QTest::addColumn<qint64>("numero");
        QTest::newRow("first order") << QList<qint64>{} << qint64(1);
        // With orders 3 and 8 already stored, the next number is 8 + 1 = 9, and the gaps 1, 2 and
        // 4 to 7 are not reused.
        QTest::newRow("highest plus one") << QList<qint64>{3, 8} << qint64(9);
    }
    void numbering() {
        QFETCH(QList<qint64>, existentes);
        QFETCH(qint64, numero);
        for (qint64 n : existentes)
            agregarorden(n, ana, false);
        FOrden& f = generada(ana, {{"1", "10"}});
        // The number box stays empty until the order is saved.
        QCOMPARE(f.Txt_numfact->text(), QString());
        guardar(f);
        QCOMPARE(f.Txt_numfact->text(), QString::number(numero));
        // The existing orders plus the new one, for example 2 + 1 = 3.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM orden")), qint64(existentes.size() + 1));
        QCOMPARE(guardada(numero).size(), 2);
        // After a save only "+", "Imprimir", "Otra Orden" and "Cancelar" are enabled, and the
        // grid, patient and address boxes are locked.
        QCOMPARE(botonesorden(f), QStringLiteral("01000111 000"));
        QVERIFY(f.guardada());
    }

    // What the window shows is what is stored: the insurer's price, the doctor, the senior discount,
    // the user signed in; without a doctor or extras those columns stay empty.
    void storesTheOrderAsShown_data() {
        QTest::addColumn<bool>("completa");
        QTest::addColumn<QStringList>("filas");
        // Bruno is insured by code 3, so the insurer prices apply: 2 × 140 + 85 = 365. Born in
        // 1950, he receives the 0.1 senior discount of 36.5, giving a total of 328.5, and doctor 2
        // is stored.
        QTest::newRow("insurer, doctor and senior discount")
            << true
            << QStringList{"2014-08-05|maria|2|365|328.5|2|36.5|Descuento|0", "2|10|140|280", "1|15|85|85"};
        // Ana has no insurer, so catalogue prices apply: 2 × 150 + 75.5 = 375.5, with no discount,
        // and the doctor and extras columns are NULL.
        QTest::newRow("no doctor, no extras")
            << false
            << QStringList{"2014-08-05|maria|1|375.5|375.5|-|-|-|0", "2|10|150|300", "1|15|75.5|75.5"};
    }
    void storesTheOrderAsShown() {
        QFETCH(bool, completa);
        QFETCH(QStringList, filas);
        // Exam 15 gets an insurer price here so that both of Bruno's lines differ from the
        // catalogue.
        tavtest::addInsurerPrice(3, 15, 85);
        tavtest::setSwitches(true, false);
        tavtest::setSeniorRate(0.1);
        FOrden& f = abrirorden();
        elegirpaciente(env->forms, f, completa ? bruno : ana);
        if (completa)
            tavtest::elegir(f.Combo1, QStringLiteral("2 - Juan Perez"));
        // The date is moved from the clock's 10/08/2014 so that the stored fecha proves it comes
        // from the date box.
        f.DT->setDate(QDate(2014, 8, 5));
        escribirlinea(f, QStringLiteral("2"), QStringLiteral("10"));
        escribirlinea(f, QStringLiteral("1"), QStringLiteral("15"));
        tavtest::click(f.generar);
        guardar(f);
        QCOMPARE(guardada(1), filas);
    }

    void aZeroTotalIsRefused() {
        // An exam priced 0 makes the order total 0.
        tavtest::addExamCode(30, QStringLiteral("Cortesia"), 0);
        FOrden& f = generada(ana, {{"1", "30"}});
        env->dialogs.expectMessage(QStringLiteral("La factura no puede ser Cero (0)"));
        tavtest::click(f.guardarfact);
        QCOMPARE(env->dialogs.last().title, tav::dialogs::programTitle());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM orden")), qint64(0));
        // After the refusal the window stays generated, so the order can be corrected and saved
        // again.
        QCOMPARE(f.modo(), FOrden::Modo::Generada);
        QVERIFY(f.guardarfact->isEnabled());
    }

    // A patient or exam deleted at another desk after "Generar": nothing stored, the window as before.
    void theSaveChecksWhatItNames_data() {
        QTest::addColumn<QString>("borrado");
        QTest::newRow("patient") << "DELETE FROM Pacientes WHERE cod_paciente = 1";
        QTest::newRow("exam") << "DELETE FROM Examenes WHERE cod_descripcionexamen = 15";
    }
    void theSaveChecksWhatItNames() {
        QFETCH(QString, borrado);
        // The deletion runs after "Generar" and before "Guardar", removing either the patient or
        // exam 15, one of the two lines.
        FOrden& f = generada(ana, {{"1", "10"}, {"1", "15"}});
        tav::data::exec(borrado);
        env->dialogs.expectMessage(tav::forms::failureText());
        tavtest::click(f.guardarfact);
        QCOMPARE(env->dialogs.last().icon, Icon::Critical);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM orden")), qint64(0));
        // No lines are stored either, so the order header and its lines are not written
        // separately.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ordenDetalle")), qint64(0));
        QCOMPARE(f.Txt_numfact->text(), QString());
        // This is the same mask as right after "Generar": "+/-", "+", "-", "Guardar" and
        // "Cancelar" are on.
        QCOMPARE(botonesorden(f), QStringLiteral("11101001 000"));
    }

    // After a save "Cancelar" keeps the order; "+" reopens it and saving again stores a further order.
    void savingAgainAfterPlusStoresANewOrder() {
        FOrden& f = generada(ana, {{"1", "10"}});
        guardar(f);
        tavtest::click(f.limpiar);
        // Each grid row reads quantity|code|exam|price|subtotal, and the empty row at the end is
        // the entry row.
        QCOMPARE(gridRows(f.Factura), (QStringList{"1|10|Hemograma|150.00|150.00", "||||"}));
        QCOMPARE(f.Txt_numfact->text(), QStringLiteral("1"));
        tavtest::click(f.agregar);
        escribirlinea(f, QStringLiteral("1"), QStringLiteral("7"));
        tavtest::click(f.generar);
        guardar(f);
        QCOMPARE(f.Txt_numfact->text(), QStringLiteral("2"));
        QCOMPARE(guardada(1).size(), 2);
        // The second order stores both the earlier line and the new one, so it has a header and
        // two lines.
        QCOMPARE(guardada(2).size(), 3);
    }

    // A saved order shows the date it was stored with and takes no other; "+" starts a further order,
    // which takes a date of its own: a date typed half is refused at "Guardar", at every press, and
    // the date finished is the one stored. Saved, that order's date takes no other either.
    void aFurtherOrderTakesItsOwnDate() {
        FOrden& f = generada(ana, {{"1", "10"}});
        // The window is made active so that typed keys and focus reach the date box, which is
        // checked later through tavtest::foco.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        guardar(f);
        const auto escribirfecha = [&](const QString& escrito) {
            tavtest::clickSeccion(f.DT, QLatin1Char('d'));
            tavtest::typeText(f.DT, escrito);
        };
        // The date is tried twice to show that the lock holds on repeated attempts, not only the
        // first.
        for (int vez = 1; vez <= 2; ++vez) {
            escribirfecha(QStringLiteral("01/01/2020"));
            // 10/08/2014 is the clock's date from Entorno, the date the first order was saved
            // with.
            QCOMPARE(f.DT->displayText(), QStringLiteral("10/08/2014"));
        }
        tavtest::click(f.agregar);
        escribirlinea(f, QStringLiteral("1"), QStringLiteral("7"));
        tavtest::click(f.generar);
        // Only the day and month are typed, leaving the year blank.
        escribirfecha(QStringLiteral("09/08/"));
        for (int vez = 1; vez <= 2; ++vez) {
            env->dialogs.expectMessage(
                QStringLiteral("La fecha debe escribirse completa en la forma dd/mm/yyyy"));
            QTest::mouseClick(f.guardarfact, Qt::LeftButton);
            QVERIFY(env->dialogs.done());
            QCOMPARE(tavtest::foco(), QStringLiteral("DT"));
            // The half-typed date is kept with its blank year, and focus returns to it for
            // completion.
            QCOMPARE(f.DT->displayText(), QStringLiteral("09/08/    "));
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM orden")), qint64(1));
        }
        // Finishing the year makes the date 09/08/2014, which is then stored as 2014-08-09.
        tavtest::typeText(f.DT, QStringLiteral("2014"));
        guardar(f);
        QCOMPARE(f.Txt_numfact->text(), QStringLiteral("2"));
        // The first field of the header row is fecha.
        QCOMPARE(guardada(1).first().section(QLatin1Char('|'), 0, 0), QStringLiteral("2014-08-10"));
        QCOMPARE(guardada(2).first().section(QLatin1Char('|'), 0, 0), QStringLiteral("2014-08-09"));
        for (int vez = 1; vez <= 2; ++vez) {
            escribirfecha(QStringLiteral("01/01/2020"));
            QCOMPARE(f.DT->displayText(), QStringLiteral("09/08/2014"));
        }
        // No expected dialog is left unshown, and none appeared without being expected.
        QVERIFY(env->dialogs.done());
    }

    // After a save "+" opens the lines but leaves "-" off until a line is priced again; "Generar"
    // does not turn it on either.
    void plusAfterASaveLeavesMinusOff_data() {
        QTest::addColumn<bool>("otralinea");
        QTest::addColumn<QString>("conlinea");
        QTest::addColumn<QString>("trasgenerar");
        // With a further line priced, "-" and "Generar" are on; after "Generar", "+/-", "+", "-",
        // "Guardar", "Imprimir", "Otra Orden" and "Cancelar" are on.
        QTest::newRow("a further line priced") << true << "01110111 111"
                                               << "11101111 000";
        // Generating straight after "+" gives the same masks but with "-" off throughout.
        QTest::newRow("generated at once") << false << "01010111 111"
                                           << "11001111 000";
    }
    void plusAfterASaveLeavesMinusOff() {
        QFETCH(bool, otralinea);
        QFETCH(QString, conlinea);
        QFETCH(QString, trasgenerar);
        FOrden& f = generada(ana, {{"1", "10"}});
        guardar(f);
        tavtest::click(f.agregar);
        QCOMPARE(f.modo(), FOrden::Modo::Reabierta);
        // After "+" on a saved order, the mode is Reabierta: "Generar" and the input boxes are on,
        // but "-" is off.
        QCOMPARE(botonesorden(f), QStringLiteral("01010111 111"));
        if (otralinea)
            escribirlinea(f, QStringLiteral("1"), QStringLiteral("7"));
        QCOMPARE(f.modo(), otralinea ? FOrden::Modo::Lineas : FOrden::Modo::Reabierta);
        QCOMPARE(botonesorden(f), conlinea);
        tavtest::click(f.generar);
        QCOMPARE(f.modo(), otralinea ? FOrden::Modo::Generada : FOrden::Modo::ReabiertaGenerada);
        QCOMPARE(botonesorden(f), trasgenerar);
        // Pressing "+" again returns each row to the mask it had before "Generar".
        tavtest::click(f.agregar);
        QCOMPARE(botonesorden(f),
                 otralinea ? QStringLiteral("01110111 111") : QStringLiteral("01010111 111"));
        // Generated again, the lines are saved as a further order either way.
        tavtest::click(f.generar);
        guardar(f);
        QCOMPARE(f.Txt_numfact->text(), QStringLiteral("2"));
        QCOMPARE(f.modo(), FOrden::Modo::Guardada);
    }

    // "Otra Orden" turns "+/-" off before it asks; No leaves the order on screen as it was.
    void otraOrdenTurnsTheAdjustmentOffFirst() {
        FOrden& f = generada(ana, {{"1", "10"}});
        guardar(f);
        tavtest::click(f.agregar);
        escribirlinea(f, QStringLiteral("1"), QStringLiteral("7"));
        tavtest::click(f.generar);
        // "+/-" is on before "Otra Orden" is pressed.
        QVERIFY(f.Command1->isEnabled());
        env->dialogs.expectMessage(QStringLiteral("Desea Ingresar Otra Orden"), Answer::No);
        tavtest::click(f.Otrafact);
        // Only "+/-" went off; the lines, "Guardar" and the boxes stay as they were before the
        // question.
        QCOMPARE(botonesorden(f), QStringLiteral("01101111 000"));
        QCOMPARE(gridRows(f.Factura),
                 (QStringList{"1|10|Hemograma|150.00|150.00", "1|7|Creatinina|90.00|90.00", "||||"}));
        // The window still shows number 1 from the first save, because the further order is not
        // stored yet.
        QCOMPARE(f.Txt_numfact->text(), QStringLiteral("1"));
    }

    void otraOrdenStartsTheNextOne() {
        FOrden& f = generada(ana, {{"1", "10"}});
        guardar(f);
        env->dialogs.expectMessage(QStringLiteral("Desea Ingresar Otra Orden"), Answer::No);
        tavtest::click(f.Otrafact);
        // The question has its own title, not the program title used by the other messages.
        QCOMPARE(env->dialogs.last().title, QStringLiteral("Ingresar Orden..."));
        QCOMPARE(env->dialogs.last().icon, Icon::Question);
        // Yes drops the order on screen: Enter answers No.
        QVERIFY(env->dialogs.last().defaultAnswer == Answer::No);
        QCOMPARE(f.Txt_numfact->text(), QStringLiteral("1"));
        QVERIFY(f.imprimir->isEnabled());
        env->dialogs.expectMessage(QStringLiteral("Desea Ingresar Otra Orden"), Answer::Yes);
        tavtest::click(f.Otrafact);
        QCOMPARE(f.Txt_numfact->text(), QString());
        QCOMPARE(gridRows(f.Factura), QStringList{"||||"});
        // After Yes only "Cancelar" and the grid, patient and address boxes are on, ready for a
        // new order.
        QCOMPARE(botonesorden(f), QStringLiteral("00000001 111"));
        QVERIFY(!f.guardada());
    }

    // The printed form shows the price the order was made with, not today's catalogue price.
    void printShowsTheSavedOrder() {
        FOrden& f = generada(bruno, {{"2", "10"}});
        guardar(f);
        // The catalogue price is raised after the save. Bruno's stored price is the insurer's 140,
        // and 2 × 140 = 280.
        tav::data::exec(QStringLiteral("UPDATE Examenes SET precio = 999 WHERE cod_descripcionexamen = 10"));
        tavtest::click(f.imprimir);
        const tav::report::PreviewRequest p = env->previews->last();
        QCOMPARE(p.layout, QStringLiteral("reporOrden"));
        QVERIFY(p.modal());
        const QStringList texts = p.document.texts();
        for (const char* t :
             {"Cotizacion / Orden", "1", "Bruno Diaz", "Hemograma", "L. 140.00", "L. 280.00", "maria"})
            QVERIFY2(texts.contains(QString::fromUtf8(t)), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(!texts.contains(QStringLiteral("L. 999.00")));
    }

    // Any stored order reprints by its number, cancelled ones too; each print shows its order only.
    void reprintByNumber() {
        // Order 15 is stored as cancelled and 16 as not, one for each patient.
        agregarorden(15, ana, true);
        agregarorden(16, bruno, false);
        Freimprimir& r = tavtest::showWindow<Freimprimir>();
        QCOMPARE(r.windowTitle(), QStringLiteral("Reimprimir Orden/Cotizacion"));
        for (const auto& [numero, paciente, otro] :
             {std::tuple{"15", "Ana Lopez", "Bruno Diaz"}, std::tuple{" 16 ", "Bruno Diaz", "Ana Lopez"}}) {
            tavtest::escribir(r.Text1, QString::fromLatin1(numero));
            tavtest::click(r.Command1);
            const QStringList texts = env->previews->last().document.texts();
            QVERIFY2(texts.contains(QString::fromLatin1(paciente)), qPrintable(texts.join(QLatin1Char('|'))));
            QVERIFY(!texts.contains(QString::fromLatin1(otro)));
            QVERIFY(env->previews->last().modal());
        }
        // Both reprints use the same layout as the print from the order window.
        QCOMPARE(env->previews->layouts(), (QStringList{"reporOrden", "reporOrden"}));
        // The dialog stays open after printing, so several numbers can be reprinted in turn.
        QVERIFY(r.isVisible());
        tavtest::click(r.Command2);
        // Command2 clears the number box, and Command3 unloads the dialog.
        QCOMPARE(r.Text1->text(), QString());
        tavtest::click(r.Command3);
        QVERIFY(!tav::forms::isLoaded<Freimprimir>());
    }

    void reprintRefusesAnythingButANumber_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("letters after the number") << "15abc";
        // A decimal number and an empty box are refused as well as trailing letters.
        QTest::newRow("decimal") << "15.5";
        QTest::newRow("empty") << "";
    }
    void reprintRefusesAnythingButANumber() {
        QFETCH(QString, texto);
        agregarorden(15, ana, false);
        Freimprimir& r = tavtest::showWindow<Freimprimir>();
        tavtest::escribir(r.Text1, texto);
        env->dialogs.expectMessage(ordenes::mensajenumero());
        tavtest::click(r.Command1);
        QCOMPARE(env->dialogs.last().icon, Icon::Warning);
        // The warning is tied to Text1, no preview is shown, and the refused text is kept, focused
        // and fully selected so it can be typed over.
        QCOMPARE(env->dialogs.last().about, QStringLiteral("Text1"));
        QVERIFY(env->previews->shown().isEmpty());
        QCOMPARE(r.Text1->text(), texto);
        QCOMPARE(r.focusWidget(), static_cast<QWidget*>(r.Text1));
        QCOMPARE(r.Text1->selectedText(), texto);
    }
};

TAV_TEST(TstGuardadoOrden);
#include "tst_guardadoorden.moc"
