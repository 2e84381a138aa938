/*
 * Tests two small reports: Form38, which previews remitted exams over a date range through
 * DataReport21, and cumples, which fills Grid1 with the patients born in the month picked in
 * Combo1. facturasRemitidas seeds four invoices whose ids come back in insertion order, and
 * filasReporte flattens a preview into "invoice exam" lines. A Form38 run that succeeds shows a
 * modal preview and unloads the form, while a refused range keeps it loaded and shows nothing.
 * Each test unloads DataReport21 at its end so the next test starts from an unloaded layout.
 */
#include "billing/reglas/anulacion.h"
#include "shell/cumples.h"
#include "shell/form38.h"
#include "shell/reglas/cumpleanos.h"

#include "entorno.h"
#include "platform/data/db.h"
#include "platform/report/layout.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reportes/datareport21.h"
#include "support/rangos.h"
#include "support/testmain.h"
#include "support/typing.h"

#include "platform/widgets/datebox.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using tav::forms::get;

namespace {

// Ids of the seeded invoices and of the exam they share, so tests can void or extend them.
struct Remitidos {
    qint64 remitida;  // 10/08/2014, a remitted exam and a local one
    qint64 anulada;   // 10/08/2014, voided
    qint64 anterior;  // 09/08/2014
    qint64 posterior; // 12/08/2014
    qint64 tiroides;  // the remitted exam they bill
};

// Only exams added with false as their last field appear in the report: Hemograma, added with
// true, sits on invoice 1 but is never listed. The voided invoice 2 is never listed either.
Remitidos facturasRemitidas() {
    const qint64 tipo = tavtest::addExamType();
    const qint64 tiroides = tavtest::addExam({tipo, QStringLiteral("r.Tiroides"), 300, false});
    const qint64 local = tavtest::addExam({tipo, QStringLiteral("Hemograma"), 150, true});
    const qint64 vih = tavtest::addExam({tipo, QStringLiteral("r.Carga viral"), 900, false});
    // addInvoice hands back the new invoice's number; remittedReport checks that these come out as
    // 1 to 4.
    auto factura = [&](const QString& fecha, bool anulada, QList<tavtest::InvoiceLine> lineas) {
        tavtest::Invoice f;
        f.fecha = fecha;
        f.anulada = anulada;
        f.lineas = lineas;
        return tavtest::addInvoice(f);
    };
    Remitidos r;
    r.remitida = factura(QStringLiteral("2014-08-10"), false, {{tiroides}, {local}});
    r.anulada = factura(QStringLiteral("2014-08-10"), true, {{vih}});
    r.anterior = factura(QStringLiteral("2014-08-09"), false, {{vih}});
    r.posterior = factura(QStringLiteral("2014-08-12"), false, {{tiroides}});
    r.tiroides = tiroides;
    return r;
}

// The invoice numbers and exam names the preview lists, in order.
QStringList filasReporte(const tav::report::Document& doc) {
    QStringList out;
    for (const auto& page : doc.pages) {
        const auto facturas = page.find(QStringLiteral("txt_factura"));
        const auto examenes = page.find(QStringLiteral("txt_examen"));
        // Invoice and exam texts are paired by position on each page, and pairing stops at the
        // shorter list, so a text without a partner is dropped.
        for (size_t i = 0; i < facturas.size() && i < examenes.size(); ++i)
            out << facturas[i]->text + QLatin1Char(' ') + examenes[i]->text;
    }
    return out;
}

} // namespace

class TstReportes : public QObject {
    Q_OBJECT
private slots:
    void remittedRangeRefusedWhenReversed();
    void remittedRangeIsCorrectedInDesde_data();
    void remittedRangeIsCorrectedInDesde();
    void remittedReport_data();
    void remittedReport();
    void remittedReportRunTwice_data();
    void remittedReportRunTwice();
    void birthdayMonth_data();
    void birthdayMonth();
    void birthdayTypedMonthIsExact_data();
    void birthdayTypedMonthIsExact();
};

// Both date boxes open on the same default day; moving DT1 one day later makes the range reversed.
void TstReportes::remittedRangeRefusedWhenReversed() {
    Entorno e;
    Form38& w = get<Form38>();
    QCOMPARE(w.DT1->text(), QStringLiteral("10/08/2014"));
    QCOMPARE(w.DT2->text(), QStringLiteral("10/08/2014"));
    w.DT1->setDate(QDate(2014, 8, 11));
    e.dialogs.expectMessage(QStringLiteral("La primera fecha no puede ser mayor que la segunda"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QVERIFY(e.previews->shown().isEmpty());
    // A refused range keeps the form loaded; a run that succeeds unloads it.
    QVERIFY(tav::forms::isLoaded<Form38>());
}

// "Desde" typed after "Hasta" is refused at every press, by a hand's click or an instant one, and
// leaves the keys in "Desde" with its whole date selected: the date typed next replaces it and the
// report runs from it.
void TstReportes::remittedRangeIsCorrectedInDesde_data() {
    // One row per way of clicking, each in the "clic" column read below.
    tavtest::filasdeclic();
}

void TstReportes::remittedRangeIsCorrectedInDesde() {
    QFETCH(tavtest::Clic, clic);
    Entorno e;
    facturasRemitidas();
    Form38& w = tavtest::showWindow<Form38>();
    // The digits are typed into the boxes: Desde a day after Hasta, then Hasta, then the corrected
    // Desde one day before it. The range then covers invoices 1 and 3; invoice 2 is voided and
    // invoice 4 falls after Hasta.
    tavtest::corregirDesde(e.dialogs, w.DT1, w.DT2, w.Command1, clic,
                           QStringLiteral("La primera fecha no puede ser mayor que la segunda"),
                           QStringLiteral("11082014"), QStringLiteral("10082014"),
                           QStringLiteral("09082014"));
    QVERIFY(e.previews->shown().isEmpty());
    tavtest::clic(w.Command1, clic);
    // done() confirms that every queued message was shown before the report ran.
    QVERIFY(e.dialogs.done());
    QCOMPARE(e.previews->layouts(), QStringList{QStringLiteral("DataReport21")});
    QCOMPARE(filasReporte(e.previews->last().document), (QStringList{"1 r.Tiroides", "3 r.Carga viral"}));
    tav::report::unload<DataReport21>();
}

void TstReportes::remittedReport_data() {
    QTest::addColumn<QDate>("desde");
    QTest::addColumn<QDate>("hasta");
    QTest::addColumn<QStringList>("esperado");
    // Both end days are inclusive: the widest range reaches invoice 3 on its first day and invoice
    // 4 on its last.
    QTest::newRow("same day") << QDate(2014, 8, 10) << QDate(2014, 8, 10) << QStringList{"1 r.Tiroides"};
    QTest::newRow("both ends count") << QDate(2014, 8, 9) << QDate(2014, 8, 12)
                                     << QStringList{"1 r.Tiroides", "3 r.Carga viral", "4 r.Tiroides"};
    QTest::newRow("nothing in range") << QDate(2014, 8, 11) << QDate(2014, 8, 11) << QStringList{};
}

void TstReportes::remittedReport() {
    QFETCH(QDate, desde);
    QFETCH(QDate, hasta);
    QFETCH(QStringList, esperado);
    Entorno e;
    // A datos row gives the report header a laboratory name to print.
    tav::data::exec(
        QStringLiteral("INSERT INTO datos (nombre_lab, direccion_lab) VALUES ('Lab Norte', 'Calle 1')"));
    const Remitidos r = facturasRemitidas();
    // The expected rows name invoices by number, so the numbering must start at 1 and end at 4.
    QCOMPARE(r.remitida, 1); // the rows below name invoices 1 to 4
    QCOMPARE(r.posterior, 4);

    Form38& w = get<Form38>();
    w.showModeless();
    w.DT1->setDate(desde);
    w.DT2->setDate(hasta);
    QTest::mouseClick(w.Command1, Qt::LeftButton);

    QCOMPARE(e.previews->layouts(), QStringList{QStringLiteral("DataReport21")});
    const tav::report::PreviewRequest& p = e.previews->last();
    QVERIFY(p.modal());
    QCOMPARE(filasReporte(p.document), esperado);
    QVERIFY(p.document.texts().contains(QStringLiteral("Lab Norte"))); // the header was filled
    QVERIFY(!tav::forms::isLoaded<Form38>());
    tav::report::unload<DataReport21>();
}

// Run twice in one session, the report lists the exams as they stand at each run.
void TstReportes::remittedReportRunTwice_data() {
    QTest::addColumn<bool>("anular");
    QTest::addColumn<QStringList>("segunda");
    QTest::newRow("invoice voided") << true << QStringList{};
    QTest::newRow("exam billed") << false << QStringList{"1 r.Tiroides", "5 r.Tiroides"};
}

// Both runs use the default range, which holds invoice 1. The second run must requery: voiding
// invoice 1 empties the list, and a new invoice 5 for the same exam adds a row.
void TstReportes::remittedReportRunTwice() {
    QFETCH(bool, anular);
    QFETCH(QStringList, segunda);
    Entorno e;
    const Remitidos r = facturasRemitidas();
    // Each run gets the form again, since a successful run unloads it.
    auto correr = [&] {
        Form38& w = get<Form38>();
        w.showModeless();
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QVERIFY(!tav::forms::isLoaded<Form38>());
    };
    correr();
    QCOMPARE(filasReporte(e.previews->last().document), QStringList{"1 r.Tiroides"});
    if (anular) {
        // Voiding goes through the billing rule itself, which must report Anulada before the
        // second run.
        QCOMPARE(anulacion::anular(r.remitida, QStringLiteral("Error"), QDate(2014, 8, 10)),
                 anulacion::Resultado::Anulada);
    } else {
        tavtest::Invoice f;
        f.fecha = QStringLiteral("2014-08-10");
        f.lineas = {{r.tiroides}};
        QCOMPARE(tavtest::addInvoice(f), 5);
    }
    correr();
    QCOMPARE(e.previews->shown().size(), 2);
    QCOMPARE(filasReporte(e.previews->last().document), segunda);
    tav::report::unload<DataReport21>();
}

void TstReportes::birthdayMonth_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QStringList>("nombres");
    QTest::newRow("MARZO") << "MARZO" << QStringList{"AnaLopez", "LuisPaz"};
    QTest::newRow("DICIEMBRE") << "DICIEMBRE" << QStringList{"Marta"};
    QTest::newRow("no match") << "JULIO" << QStringList{};
}

// Five patients seed the month search: two in one month, one in the last month, one whose day
// matches that month's number and one with no birth date.
void TstReportes::birthdayMonth() {
    QFETCH(QString, mes);
    QFETCH(QStringList, nombres);
    Entorno e;
    // Every patient gets the same phones and an address built from the lowered name, so the MARZO
    // row can check each column.
    auto paciente = [](const QString& nombre, const QString& apellido, const QString& fecha) {
        tavtest::Patient p;
        p.nombre = nombre;
        p.apellido = apellido;
        p.fechaNacimiento = fecha;
        const qint64 cod = tavtest::addPatient(p);
        tav::data::exec(
            QStringLiteral("UPDATE Pacientes SET tel_paciente = '2233', cel_paciente = '9988', correo = ? "
                           "WHERE cod_paciente = ?"),
            {nombre.toLower() + QStringLiteral("@correo.hn"), cod});
    };
    paciente(QStringLiteral("Ana"), QStringLiteral("Lopez"), QStringLiteral("1990-03-14"));
    paciente(QStringLiteral("Jose"), QStringLiteral("Mejia"), QStringLiteral("1985-04-03")); // day 03, April
    paciente(QStringLiteral("Luis"), QStringLiteral("Paz"), QStringLiteral("2003-03-01"));
    // An empty surname leaves the grid name as "Marta" alone, while other names join surname to
    // name with no blank between them.
    paciente(QStringLiteral("Marta"), QString(), QStringLiteral("1970-12-31"));
    paciente(QStringLiteral("Sin"), QStringLiteral("Fecha"), QString());

    cumples& w = get<cumples>();
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("ENERO"));
    QCOMPARE(w.Combo1->count(), 12);
    w.Combo1->setCurrentIndex(w.Combo1->findText(mes));
    // The month's patients are copied into the grid once.
    QSignalSpy copias(w.Grid1->findChild<QAbstractItemModel*>(QString(), Qt::FindDirectChildrenOnly),
                      &QAbstractItemModel::modelReset);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(copias.count(), 1);

    QCOMPARE(w.Grid1->cols(), 6);
    QCOMPARE(w.Grid1->rows(), 1 + nombres.size());
    // The fixed row shows the field names.
    QStringList encabezados;
    for (int c = 1; c < 6; ++c)
        encabezados << w.Grid1->textMatrix(0, c);
    QCOMPARE(encabezados,
             (QStringList{"Nombre", "fecha_nacimiento", "tel_paciente", "cel_paciente", "correo"}));
    // Each width is a minimum; the grid may make a column wider.
    const int anchos[] = {300, 4000, 1800, 1000, 1000, 3000};
    for (int c = 0; c < 6; ++c)
        QVERIFY2(w.Grid1->colWidth(c) >= anchos[c], qPrintable(QString::number(c)));
    QStringList vistos;
    for (int r = 1; r < w.Grid1->rows(); ++r)
        vistos << w.Grid1->textMatrix(r, 1);
    QCOMPARE(vistos, nombres);
    if (mes == QLatin1String("MARZO")) {
        QCOMPARE(w.Grid1->textMatrix(1, 2), QStringLiteral("14/03/1990"));
        QCOMPARE(w.Grid1->textMatrix(1, 3), QStringLiteral("2233"));
        QCOMPARE(w.Grid1->textMatrix(1, 4), QStringLiteral("9988"));
        QCOMPARE(w.Grid1->textMatrix(1, 5), QStringLiteral("ana@correo.hn"));
    }
    // The patients recordset on amb1 must be closed again after filling the grid.
    QVERIFY(!amb1().rsPacientes.isOpen());
}

void TstReportes::birthdayTypedMonthIsExact_data() {
    QTest::addColumn<QString>("tecleado");
    QTest::newRow("lower case") << "marzo";
    QTest::newRow("other text") << "Mar";
    QTest::newRow("a number") << "03";
}

// The combo is editable, so text that names no list item can be typed in. Any such text, whether
// lower case, shortened or a month number, finds no one even though a patient with a birthday in
// March exists. The grid then keeps only its header row.
void TstReportes::birthdayTypedMonthIsExact() {
    QFETCH(QString, tecleado);
    Entorno e;
    tavtest::Patient p;
    p.fechaNacimiento = QStringLiteral("1990-03-14");
    tavtest::addPatient(p);
    cumples& w = get<cumples>();
    w.show();
    w.Combo1->lineEdit()->selectAll();
    tavtest::typeText(w.Combo1->lineEdit(), tecleado);
    QCOMPARE(w.Combo1->currentText(), tecleado);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(w.Grid1->rows(), 1);
    QCOMPARE(w.Grid1->textMatrix(0, 1), QStringLiteral("Nombre"));
    // numeromes matches only the exact upper-case month name and returns an empty string
    // otherwise.
    QCOMPARE(cumpleanos::numeromes(QStringLiteral("MARZO")), QStringLiteral("03"));
    QCOMPARE(cumpleanos::numeromes(tecleado), QString());
}

TAV_TEST(TstReportes);
#include "tst_smallreports.moc"
