/*
 * Tests FESTADISTICO, which sums the invoiced units and amounts per exam over a date range into
 * Grid1, sorts it by header clicks and exports it with Command2 to estadistico.xlsx in the data
 * folder. facturas seeds one fixed set of invoices, and calcular sets the range and presses
 * Command1 on the single loaded form, so repeated calls refresh the same grid. Exported workbooks
 * are read back with tavtest::readSheet into a map from cell reference to value. initTestCase
 * skips every test when workbooks cannot be read back.
 */
#include "shell/festadistico.h"

#include "entorno.h"
#include "platform/data/db.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/widgets/flexgrid.h"
#include "shared/abrirbasedatos.h"
#include "support/rangos.h"
#include "support/testmain.h"
#include "support/xlsxsheet.h"

#include "platform/widgets/datebox.h"
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

using tav::dialogs::Icon;
using tav::forms::get;

namespace {

// Ids of the four exams facturas creates; borrado is removed from the catalogue after it is
// invoiced.
struct Examenes {
    qint64 hemograma, glucosa, orina, borrado;
};

// Hemograma: 2 + 3 units for 350.50; Glucosa: 1 unit for .50 (and a voided invoice);
// Orina: one free unit on the last day of the range; an exam no longer in the catalogue; an
// invoice the day after the range.
Examenes facturas() {
    const qint64 tipo = tavtest::addExamType();
    Examenes x;
    x.hemograma = tavtest::addExam({tipo, QStringLiteral("Hemograma"), 100, true});
    x.glucosa = tavtest::addExam({tipo, QStringLiteral("Glucosa"), 0.5, true});
    x.orina = tavtest::addExam({tipo, QStringLiteral("Orina"), 80, true});
    x.borrado = tavtest::addExam({tipo, QStringLiteral("Viejo"), 80, true});
    // Each line reads exam, units, subtotal. From the first day to the tenth this gives Hemograma
    // 2 + 3 = 5 units for 200.25 + 150.25 = 350.50 and Glucosa 1 for .50; the voided 7 units are
    // left out. Orina's 0.001 shows as .00.
    auto factura = [](const QString& fecha, bool anulada, QList<tavtest::InvoiceLine> lineas) {
        tavtest::Invoice f;
        f.fecha = fecha;
        f.anulada = anulada;
        f.lineas = lineas;
        tavtest::addInvoice(f);
    };
    factura(QStringLiteral("2014-08-01"), false, {{x.hemograma, 2, 200.25}, {x.glucosa, 1, 0.5}});
    factura(QStringLiteral("2014-08-05"), false, {{x.hemograma, 3, 150.25}, {x.borrado, 1, 80}});
    factura(QStringLiteral("2014-08-05"), true, {{x.glucosa, 7, 3.5}});
    factura(QStringLiteral("2014-08-10"), false, {{x.orina, 1, 0.001}});
    factura(QStringLiteral("2014-08-11"), false, {{x.hemograma, 9, 900}});
    // The catalogue row goes after invoicing, and no "Viejo" row appears in any grid, so lines
    // whose exam is gone drop out of the totals.
    tav::data::exec(QStringLiteral("DELETE FROM Examenes WHERE cod_descripcionexamen = ?"), {x.borrado});
    return x;
}

QStringList filasGrid(tav::widgets::FlexGrid* g) {
    QStringList out;
    // Row 0 is the fixed header and is skipped, and each data row becomes "exam|units|amount".
    for (int r = 1; r < g->rows(); ++r)
        out << g->textMatrix(r, 0) + QLatin1Char('|') + g->textMatrix(r, 1) + QLatin1Char('|') +
                   g->textMatrix(r, 2);
    return out;
}

void clicEncabezado(tav::widgets::FlexGrid* g, int col) {
    // Clicks at the centre of the header cell through the widget placed there.
    QTest::mouseClick(g->cellWidget(0, col), Qt::LeftButton, {}, g->cellRect(0, col).center());
}

FESTADISTICO& calcular(QDate desde, QDate hasta) {
    FESTADISTICO& w = get<FESTADISTICO>();
    w.show();
    w.DT1->setDate(desde);
    w.DT2->setDate(hasta);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    return w;
}

// The success text begins with a blank and names the program folder with the platform's
// separators.
QString mensajeExportado() {
    return QStringLiteral(" Datos exportados en ") + QDir::toNativeSeparators(carpetaprograma()) +
           QStringLiteral(" con el nombre estadistico");
}

} // namespace

class TstEstadistico : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void layoutAndReversedRange();
    void reversedRangeIsCorrectedInDesde_data();
    void reversedRangeIsCorrectedInDesde();
    void totalsPerExam();
    void sortingByFigures();
    void exportWritesNumbers();
    void exportWritesAmountsAsShown_data();
    void exportWritesAmountsAsShown();
    void exportOfAnEmptyGrid();
    void exportFailureShowsItsDescription();
};

void TstEstadistico::initTestCase() {
    if (!tavtest::canReadXlsx())
        QSKIP("unzip is needed to read the written workbooks back");
}

// A fresh form shows the header plus one empty row in 3 columns. After a range with no invoices
// only the header row is left.
void TstEstadistico::layoutAndReversedRange() {
    Entorno e;
    facturas();
    FESTADISTICO& w = get<FESTADISTICO>();
    QCOMPARE(w.DT1->text(), QStringLiteral("10/08/2014"));
    QCOMPARE(w.Grid1->rows(), 2);
    QCOMPARE(w.Grid1->cols(), 3);
    QCOMPARE(w.Grid1->textMatrix(0, 0), QStringLiteral("EXAMEN"));
    QCOMPARE(w.Grid1->textMatrix(0, 1), QStringLiteral("CANTIDAD"));
    QCOMPARE(w.Grid1->textMatrix(0, 2), QStringLiteral("SUB TOTAL"));
    QCOMPARE(w.Grid1->colWidth(0), 4000);
    QCOMPARE(w.Grid1->colWidth(2), 1500);

    calcular(QDate(2014, 8, 1), QDate(2014, 8, 10));
    const QStringList antes = filasGrid(w.Grid1);
    w.DT1->setDate(QDate(2014, 8, 11));
    e.dialogs.expectMessage(QStringLiteral("La primera fecha no puede ser mayor que la segunda"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    // A refused reversed range leaves the previous results untouched.
    QCOMPARE(filasGrid(w.Grid1), antes);

    // A range without invoices leaves the header row alone.
    w.DT1->setDate(QDate(2015, 1, 1));
    w.DT2->setDate(QDate(2015, 1, 31));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(w.Grid1->rows(), 1);
    QCOMPARE(w.Grid1->textMatrix(0, 2), QStringLiteral("SUB TOTAL"));
}

// "Desde" typed after "Hasta" is refused at every press, by a hand's click or an instant one, and
// leaves the keys in "Desde" with its whole date selected: the date typed next replaces it and the
// totals are those from it.
void TstEstadistico::reversedRangeIsCorrectedInDesde_data() {
    tavtest::filasdeclic();
}

void TstEstadistico::reversedRangeIsCorrectedInDesde() {
    QFETCH(tavtest::Clic, clic);
    Entorno e;
    facturas();
    FESTADISTICO& w = tavtest::showWindow<FESTADISTICO>();
    const QStringList antes = filasGrid(w.Grid1);
    tavtest::corregirDesde(e.dialogs, w.DT1, w.DT2, w.Command1, clic,
                           QStringLiteral("La primera fecha no puede ser mayor que la segunda"),
                           QStringLiteral("11082014"), QStringLiteral("10082014"),
                           QStringLiteral("01082014"));
    // Before the corrected run the grid still holds what the form opened with.
    QCOMPARE(filasGrid(w.Grid1), antes);
    tavtest::clic(w.Command1, clic);
    QVERIFY(e.dialogs.done());
    QCOMPARE(filasGrid(w.Grid1),
             (QStringList{QStringLiteral("Hemograma|5|350.50"), QStringLiteral("Glucosa|1|.50"),
                          QStringLiteral("Orina|1|.00")}));
}

void TstEstadistico::totalsPerExam() {
    Entorno e;
    facturas();
    FESTADISTICO& w = calcular(QDate(2014, 8, 1), QDate(2014, 8, 10));
    QCOMPARE(filasGrid(w.Grid1),
             (QStringList{QStringLiteral("Hemograma|5|350.50"), QStringLiteral("Glucosa|1|.50"),
                          QStringLiteral("Orina|1|.00")}));
    // The same day at both ends counts that day's invoices.
    calcular(QDate(2014, 8, 11), QDate(2014, 8, 11));
    QCOMPARE(filasGrid(w.Grid1), QStringList{QStringLiteral("Hemograma|9|900.00")});
}

void TstEstadistico::sortingByFigures() {
    Entorno e;
    facturas();
    FESTADISTICO& w = calcular(QDate(2014, 8, 1), QDate(2014, 8, 11));
    QCOMPARE(filasGrid(w.Grid1).size(), 3);
    clicEncabezado(w.Grid1, 0);
    QCOMPARE(w.Grid1->textMatrix(1, 0), QStringLiteral("Hemograma"));
    // From the first day to the eleventh Hemograma gathers 5 + 9 = 14 units and 350.50 + 900 =
    // 1250.50; Glucosa and Orina tie at 1 unit.
    clicEncabezado(w.Grid1, 1); // descending first
    QCOMPARE(filasGrid(w.Grid1),
             (QStringList{QStringLiteral("Hemograma|14|1250.50"), QStringLiteral("Glucosa|1|.50"),
                          QStringLiteral("Orina|1|.00")}));
    clicEncabezado(w.Grid1, 2); // the one toggle: now ascending, on the amount
    QCOMPARE(filasGrid(w.Grid1), (QStringList{QStringLiteral("Orina|1|.00"), QStringLiteral("Glucosa|1|.50"),
                                              QStringLiteral("Hemograma|14|1250.50")}));
    // A second click on the same column flips the shared direction back to descending, which puts
    // Hemograma's 1250.50 first.
    clicEncabezado(w.Grid1, 2);
    QCOMPARE(w.Grid1->textMatrix(1, 0), QStringLiteral("Hemograma"));
}

void TstEstadistico::exportWritesNumbers() {
    Entorno e;
    facturas();
    FESTADISTICO& w = calcular(QDate(2014, 8, 1), QDate(2014, 8, 10));
    e.dialogs.expectMessage(mensajeExportado());
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(e.dialogs.last().icon, Icon::Information);

    const QString archivo = e.db.dataFolder() + QStringLiteral("/estadistico.xlsx");
    const QMap<QString, tavtest::XlsxCell> hoja = tavtest::readSheet(archivo);
    // Three rows of three columns give 9 cells; A1 already holds the first exam, so no header row
    // is written.
    QCOMPARE(hoja.size(), 9);
    QCOMPARE(hoja.value(QStringLiteral("A1")).value, QStringLiteral("Hemograma"));
    QCOMPARE(hoja.value(QStringLiteral("A3")).value, QStringLiteral("Orina"));
    // Counts and amounts must be stored as numbers, and Orina's 0.001 is written as 0, rounded as
    // the grid shows it.
    const std::pair<const char*, double> cifras[] = {{"B1", 5},   {"C1", 350.5}, {"B2", 1},
                                                     {"C2", 0.5}, {"B3", 1},     {"C3", 0}};
    for (const auto& [ref, valor] : cifras) {
        const tavtest::XlsxCell c = hoja.value(QString::fromLatin1(ref));
        QVERIFY2(c.isNumber(), ref);
        QCOMPARE(c.value.toDouble(), valor);
    }
    // A second export replaces the file.
    calcular(QDate(2014, 8, 11), QDate(2014, 8, 11));
    e.dialogs.expectMessage(mensajeExportado());
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    // The single-day export has one row, so 3 cells; the file is replaced rather than added to.
    QCOMPARE(tavtest::readSheet(archivo).size(), 3);
    // The pattern with hidden files included catches any temporary or backup copy left beside the
    // workbook; only the workbook itself may remain.
    QCOMPARE(QDir(e.db.dataFolder()).entryList({QStringLiteral("*xlsx*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("estadistico.xlsx")});
}

// An amount lands in the workbook as the grid shows it, to the cent: the cell reads back as the very
// double of the amount shown, which a spreadsheet shows as 65.85.
void TstEstadistico::exportWritesAmountsAsShown_data() {
    QTest::addColumn<QList<double>>("lineas");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<double>("importe");
    // In doubles 30.1 + 35.75 and 0.1 + 0.2 need not equal 65.85 and 0.3 exactly, so a sum written
    // unrounded would fail the exact comparison below.
    QTest::newRow("one line of 65.85") << QList<double>{65.85} << "65.85" << 65.85;
    QTest::newRow("two lines adding up to 65.85") << QList<double>{30.1, 35.75} << "65.85" << 65.85;
    QTest::newRow("tenths adding up to .30") << QList<double>{0.1, 0.2} << ".30" << 0.3;
    QTest::newRow("3243.80") << QList<double>{3243.8} << "3243.80" << 3243.8;
}
void TstEstadistico::exportWritesAmountsAsShown() {
    QFETCH(QList<double>, lineas);
    QFETCH(QString, mostrado);
    QFETCH(double, importe);
    Entorno e;
    const qint64 examen = tavtest::addExam({tavtest::addExamType(), QStringLiteral("Perfil"), 10, true});
    tavtest::Invoice f;
    f.fecha = QStringLiteral("2014-08-01");
    for (double subtotal : lineas)
        f.lineas << tavtest::InvoiceLine{examen, 1, subtotal};
    tavtest::addInvoice(f);
    FESTADISTICO& w = calcular(QDate(2014, 8, 1), QDate(2014, 8, 1));
    QCOMPARE(filasGrid(w.Grid1), QStringList{QStringLiteral("Perfil|%1|").arg(lineas.size()) + mostrado});
    // Exported twice: the second export writes the same.
    for (int vez = 0; vez < 2; ++vez) {
        e.dialogs.expectMessage(mensajeExportado());
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        const QMap<QString, tavtest::XlsxCell> hoja =
            tavtest::readSheet(e.db.dataFolder() + QStringLiteral("/estadistico.xlsx"));
        const tavtest::XlsxCell monto = hoja.value(QStringLiteral("C1"));
        QVERIFY(monto.isNumber());
        QVERIFY2(monto.value.toDouble() == importe, qPrintable(QStringLiteral("C1 holds ") + monto.value));
        // A non-empty style means the amount cell carries a format of its own.
        QVERIFY(!monto.style.isEmpty());
        QCOMPARE(hoja.value(QStringLiteral("B1")).value.toDouble(), double(lineas.size()));
    }
}

// With no invoices the grid has only its header, yet the export still writes a workbook with a
// sheet and no cells.
void TstEstadistico::exportOfAnEmptyGrid() {
    Entorno e;
    FESTADISTICO& w = calcular(QDate(2014, 8, 1), QDate(2014, 8, 10));
    QCOMPARE(w.Grid1->rows(), 1);
    e.dialogs.expectMessage(mensajeExportado());
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    const QString archivo = e.db.dataFolder() + QStringLiteral("/estadistico.xlsx");
    QVERIFY(!tavtest::xlsxMember(archivo, QStringLiteral("xl/worksheets/sheet1.xml")).isEmpty());
    QCOMPARE(tavtest::readSheet(archivo).size(), 0);
}

// A folder named estadistico.xlsx, with a child so it is not empty, stands where the workbook
// goes. The export must show one critical message with text of its own instead of the success
// text. It must leave the folder as it was and create no file.
void TstEstadistico::exportFailureShowsItsDescription() {
    Entorno e;
    facturas();
    // A folder in the way of the file: the export cannot replace it.
    QVERIFY(QDir(e.db.dataFolder()).mkpath(QStringLiteral("estadistico.xlsx/dentro")));
    FESTADISTICO& w = calcular(QDate(2014, 8, 1), QDate(2014, 8, 10));
    e.dialogs.expectMessage();
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(e.dialogs.last().icon, Icon::Critical);
    QVERIFY(!e.dialogs.last().text.trimmed().isEmpty());
    QVERIFY(!e.dialogs.last().text.contains(QStringLiteral("Datos exportados")));
    QCOMPARE(e.dialogs.shown().size(), 1);
    QVERIFY(QFileInfo(e.db.dataFolder() + QStringLiteral("/estadistico.xlsx/dentro")).isDir());
    QCOMPARE(QDir(e.db.dataFolder()).entryList({QStringLiteral("*xlsx*")}, QDir::Files | QDir::Hidden),
             QStringList());
}

TAV_TEST(TstEstadistico);
#include "tst_statistics.moc"
