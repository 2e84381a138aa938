// The change-history report's range and the blank blood-count sheet.

#include "platform/data/db.h"
#include "storedresults/datosimprimir.h"
#include "storedresults/historial.h"
#include "storedresults/listaclientes.h"
#include "support/anchos.h"
#include "support/gestos.h"
#include "support/mundo.h"
#include "support/otramesa.h"
#include "support/rangos.h"

#include "platform/widgets/datebox.h"
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using tav::data::exec;
using tavtest::count;

namespace {

// The clock is fixed at 2014-03-05 09:00, so both date pickers of the history window open on
// 05/03/2014, and the blank sheet stores that date in tempo. Previews are on, so each report run
// is captured in m.previews for the checks.
tavtest::Escena escena() {
    return {.ahora = QDateTime(QDate(2014, 3, 5), QTime(9, 0)),
            .usuario = QStringLiteral("admin"),
            .codigo = 1,
            .rol = 1,
            .previews = true};
}

// Each change is logged by user 'jefe' against template 'Hematologia', with its date given as ISO
// text. The range tests therefore depend on the report matching these text dates against the
// pickers' dates.
void cambio(const QString& fecha, qint64 factura,
            const QString& descripcion = QStringLiteral("Error de digitacion")) {
    exec(QStringLiteral("INSERT INTO historialcambios (usuario, fecha, Factura, plantilla, descripcion) "
                        "VALUES ('jefe', ?, ?, 'Hematologia', ?)"),
         {fecha, factura, descripcion});
}

} // namespace

// Covers two windows: historial, which prints the change log as layout DataReport22, and
// datosimprimir, which prints the blank sheet as DataReport16.
class InformesTest : public QObject {
    Q_OBJECT
private slots:
    // Both ends of the range count, compared as dates; a backwards range says so and stays open.
    void changeHistoryRange_data() {
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QStringList>("facturas");
        // Five changes are dated 2013-12-31, 2014-03-03, 03-04, 03-05 and 03-06. A one-day range
        // on 05/03/2014 keeps only 9103.
        QTest::newRow("today") << QDate(2014, 3, 5) << QDate(2014, 3, 5) << QStringList{"9103"};
        QTest::newRow("three days") << QDate(2014, 3, 3) << QDate(2014, 3, 5)
                                    << QStringList{"9101", "9102", "9103"};
        // This range keeps 2013-12-31 but drops 03-05 and 03-06. Comparing the dd/mm/yyyy texts
        // would put "31/12/2013" after "04/03/2014" and lose 9001.
        QTest::newRow("across a year")
            << QDate(2013, 12, 31) << QDate(2014, 3, 4) << QStringList{"9001", "9101", "9102"};
        // An empty list marks the refused case; the test expects the message and no report when
        // the list is empty.
        QTest::newRow("backwards") << QDate(2014, 3, 6) << QDate(2014, 3, 5) << QStringList();
    }
    void changeHistoryRange() {
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(QStringList, facturas);
        tavtest::Mundo m(escena());
        cambio(QStringLiteral("2013-12-31"), 9001);
        cambio(QStringLiteral("2014-03-03"), 9101);
        cambio(QStringLiteral("2014-03-04"), 9102);
        cambio(QStringLiteral("2014-03-05"), 9103);
        cambio(QStringLiteral("2014-03-06"), 9104);
        historial& w = tavtest::showWindow<historial>();
        QCOMPARE(w.DT1->text(), QStringLiteral("05/03/2014"));
        QCOMPARE(w.DT2->text(), QStringLiteral("05/03/2014"));
        w.DT1->setDate(desde);
        w.DT2->setDate(hasta);
        // The expectation must be queued before the click, because the message is raised during
        // it.
        if (facturas.isEmpty())
            m.dialogs.expectMessage(QStringLiteral("Laprimera fecha no puede ser mayor que la segunda"));
        tavtest::click(w.Command1);
        // A refused range leaves the window loaded and shows no preview.
        if (facturas.isEmpty()) {
            QVERIFY(m.previews->shown().isEmpty());
            QVERIFY(tav::forms::isLoaded<historial>());
            return;
        }
        QCOMPARE(m.previews->layouts(), QStringList{QStringLiteral("DataReport22")});
        QVERIFY(m.previews->last().modal());
        const QStringList textos = m.previews->last().document.texts();
        // Each of the five invoices is checked both ways: it must be present exactly when listed.
        // This catches extra rows as well as missing ones.
        for (const QString f : {"9001", "9101", "9102", "9103", "9104"})
            QVERIFY2(textos.contains(f) == facturas.contains(f), qPrintable(f + ": " + textos.join('|')));
        // A successful run unloads the history window.
        QVERIFY(!tav::forms::isLoaded<historial>());
    }

    // "Desde" typed after "Hasta" is refused at every press, by a hand's click or an instant one, and
    // leaves the keys in "Desde" with its whole date selected: the date typed next replaces it and the
    // report runs from it.
    void backwardsRangeIsCorrectedInDesde_data() { tavtest::filasdeclic(); }
    void backwardsRangeIsCorrectedInDesde() {
        QFETCH(tavtest::Clic, clic);
        tavtest::Mundo m(escena());
        cambio(QStringLiteral("2014-03-03"), 9101);
        cambio(QStringLiteral("2014-03-04"), 9102);
        cambio(QStringLiteral("2014-03-05"), 9103);
        historial& w = tavtest::showWindow<historial>();
        // The date strings are typed as ddMMyyyy digits by the helper.
        tavtest::corregirDesde(m.dialogs, w.DT1, w.DT2, w.Command1, clic,
                               QStringLiteral("Laprimera fecha no puede ser mayor que la segunda"),
                               QStringLiteral("05032014"), QStringLiteral("04032014"),
                               QStringLiteral("03032014"));
        // The correction only fixes "Desde"; the report has not run yet.
        QVERIFY(m.previews->shown().isEmpty());
        tavtest::clic(w.Command1, clic);
        // Every queued message must have been consumed.
        QVERIFY(m.dialogs.done());
        QCOMPARE(m.previews->layouts(), QStringList{QStringLiteral("DataReport22")});
        const QStringList textos = m.previews->last().document.texts();
        // 9101 and 9102 are printed and 9103 is not, so the report ran from 03/03/2014 to
        // 04/03/2014.
        for (const QString f : {"9101", "9102", "9103"})
            QVERIFY2(textos.contains(f) == (f != QStringLiteral("9103")),
                     qPrintable(f + ": " + textos.join('|')));
    }

    // A reason longer than its column prints every word inside it; its row grows and the next
    // change starts under it.
    void changeReasonPrintsWhole() {
        tavtest::Mundo m(escena());
        // A reason long enough to wrap inside its column.
        const QString motivo = QStringLiteral(
            "El usuario modifico el formato de resultado por Valores no Correspondientes a Columna");
        cambio(QStringLiteral("2014-03-05"), 9101, motivo);
        cambio(QStringLiteral("2014-03-05"), 9102);
        historial& w = tavtest::showWindow<historial>();
        tavtest::click(w.Command1);
        QCOMPARE(m.previews->layouts(), QStringList{QStringLiteral("DataReport22")});
        const tav::report::Document doc = m.previews->last().document;
        QCOMPARE(doc.pages.size(), size_t(1));
        // The page is also checked by tavtest::textosEnteros against the DataReport22 layout.
        tavtest::textosEnteros(doc.pages.front(), QStringLiteral("DataReport22"));
        const auto motivos = tavtest::textosDe(doc, QStringLiteral("txt_DESCRIPCION"));
        const auto facturas = tavtest::textosDe(doc, QStringLiteral("txt_FACTURA"));
        QCOMPARE(motivos.size(), size_t(2));
        QCOMPARE(motivos[0]->text, motivo);
        QCOMPARE(motivos[1]->text, QStringLiteral("Error de digitacion"));
        QCOMPARE(facturas[1]->text, QStringLiteral("9102"));
        // A one-line reason takes a height of 500 (see the last check), so more than 500 means the
        // row grew for the wrapped text.
        QVERIFY(motivos[0]->rect.height() > 500);
        QCOMPARE(facturas[0]->rect.top(), motivos[0]->rect.top());
        // The next row starts one unit below the grown reason, so the growth pushes later rows
        // down.
        QCOMPARE(facturas[1]->rect.top(), motivos[0]->rect.bottom() + 1);
        QCOMPARE(motivos[1]->rect.height(), 500);
    }

    // The name comes only from the patient list (a patient without surname keeps the comma); the sex
    // only from its list; "Imprimir" leaves exactly its row in tempo and prints it.
    void blankSheetOfAPatientWithoutSurname() {
        tavtest::Mundo m(escena());
        // Zoila is stored with no surname.
        tavtest::addPatient({.nombre = QStringLiteral("Zoila"), .apellido = QString()});
        const qint64 luis =
            tavtest::addPatient({.nombre = QStringLiteral("Luis"), .apellido = QStringLiteral("Mejia")});
        // Every surname except Luis's becomes '', so Zoila's name is built from an empty surname.
        exec(QStringLiteral("UPDATE Pacientes SET apellido_paciente = '' WHERE cod_paciente <> ?"), {luis});
        // A leftover row in tempo; the print must clear it, leaving one row and no "viejo".
        exec(QStringLiteral("INSERT INTO tempo (nombre) VALUES ('viejo')"));
        datosimprimir& w = tavtest::showWindow<datosimprimir>();
        // Typing into the name box and the sex combo must change neither. The name comes only from
        // the list and the sex only from the combo's entries.
        tavtest::typeText(w.Text1, QStringLiteral("abc"));
        tavtest::typeText(w.Combo1, QStringLiteral("xyz"));
        QVERIFY(w.Text1->text().isEmpty());
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("Masculino"));
        // The handler is queued before Enter opens the patient list modally.
        m.forms.onModal<listaclientes>([](listaclientes& l) {
            // Row 0 of the list is Luis, so row 1 selects Zoila.
            QCOMPARE(tavtest::listItems(l.List1).first().section(QLatin1Char('\t'), 1),
                     QStringLiteral("Luis, Mejia"));
            l.List1->setCurrentRow(1);
            QTest::keyClick(l.List1, Qt::Key_Return);
        });
        QTest::keyClick(w.Text1, Qt::Key_Return);
        // The empty surname still leaves "Zoila, " with its comma and space.
        QCOMPARE(w.Text1->text(), QStringLiteral("Zoila, "));
        tavtest::elegir(w.Combo1, QStringLiteral("Femenino"));
        tavtest::escribir(w.Text2, QStringLiteral("30 Años"));
        m.dialogs.expectMessage(QStringLiteral("Imprimiendo Formato"));
        tavtest::click(w.Command1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tempo")), 1);
        // The tempo row's fields are joined with '|'; the date comes from the scene clock.
        QCOMPARE(
            tav::data::scalar(QStringLiteral("SELECT nombre || '|' || sexo || '|' || edad || '|' || fecha "
                                             "FROM tempo"))
                .toString(),
            QStringLiteral("Zoila, |Femenino|30 Años|2014-03-05"));
        QCOMPARE(m.previews->layouts(), QStringList{QStringLiteral("DataReport16")});
        const QStringList textos = m.previews->last().document.texts();
        const QString todo = textos.join(QLatin1Char('|'));
        QVERIFY2(todo.contains(QStringLiteral("Zoila,")) && !todo.contains(QStringLiteral("viejo")),
                 qPrintable(todo));
        // Printing unloads the window.
        QVERIFY(!tav::forms::isLoaded<datosimprimir>());
    }

    // A patient deleted at another desk since the patient list was read: the pick says so, the list
    // stays open without him, and the next pick names the patient picked.
    void aPatientGoneSinceTheListWasReadIsSaid() {
        tavtest::Mundo m(escena());
        const qint64 luis =
            tavtest::addPatient({.nombre = QStringLiteral("Luis"), .apellido = QStringLiteral("Mejia")});
        tavtest::addPatient({.nombre = QStringLiteral("Zoila"), .apellido = QStringLiteral("Perez")});
        datosimprimir& w = tavtest::showWindow<datosimprimir>();
        m.forms.onModal<listaclientes>([&](listaclientes& l) {
            // Luis is deleted through tavtest::OtraMesa after the list was already filled, so the
            // list still shows him.
            tavtest::OtraMesa().exec(QStringLiteral("DELETE FROM Pacientes WHERE cod_paciente = ?"), {luis});
            m.dialogs.expectMessage(QStringLiteral("El paciente ya no existe"));
            // Row 0 is Luis, now gone.
            l.List1->setCurrentRow(0);
            QTest::keyClick(l.List1, Qt::Key_Return);
            QVERIFY(m.dialogs.done());
            QVERIFY(l.isLoaded());
            const QStringList quedan = tavtest::listItems(l.List1);
            // The list is rebuilt without Luis, leaving Zoila alone.
            QCOMPARE(quedan.size(), 1);
            QCOMPARE(quedan.first().section(QLatin1Char('\t'), 1), QStringLiteral("Zoila, Perez"));
            l.List1->setCurrentRow(0);
            QTest::keyClick(l.List1, Qt::Key_Return);
        });
        QTest::keyClick(w.Text1, Qt::Key_Return);
        // Every queued modal handler ran.
        QVERIFY(m.forms.done());
        QCOMPARE(w.Text1->text(), QStringLiteral("Zoila, Perez"));
        // Only one message is shown in the whole test.
        QCOMPARE(m.dialogs.messages(), QStringList{QStringLiteral("El paciente ya no existe")});
    }

    // "Cancelar" empties the sex too, and a print right after writes it empty.
    void cancelEmptiesEveryField() {
        tavtest::Mundo m(escena());
        datosimprimir& w = tavtest::showWindow<datosimprimir>();
        tavtest::escribir(w.Text2, QStringLiteral("8"));
        // Command2 is "Cancelar".
        tavtest::click(w.Command2);
        QVERIFY(w.Text2->text().isEmpty());
        QVERIFY(w.Combo1->currentText().isEmpty());
        m.dialogs.expectMessage(QStringLiteral("Imprimiendo Formato"));
        tavtest::click(w.Command1);
        // The sex is stored empty; toString() gives an empty string for both '' and NULL.
        QCOMPARE(tav::data::scalar(QStringLiteral("SELECT sexo FROM tempo")).toString(), QString());
    }
};

TAV_TEST(InformesTest);
#include "tst_informes.moc"
