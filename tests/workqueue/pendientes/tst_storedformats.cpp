/*
 * Exercises Form27, the screen for filling results of one chosen invoice, together with the Form24
 * template chooser and the result forms it opens. Each test starts from a fresh Entorno holding
 * one invoice for Ana Lopez with two Hemograma units and one Glucosa unit, and keeps their queue
 * ids in unit order. Stored sheets are inserted straight into resultados, and a click on Grid2
 * reopens them. The filling list in Grid3 is built from Grid1 rows with Command1, and Command4
 * sends it to the chooser. Handlers for modal forms are queued before the click that shows them,
 * and forms.done is checked afterwards.
 */
#include "results/form19.h"
#include "results/form20.h"
#include "results/form21.h"
#include "results/form22.h"
#include "results/form23.h"
#include "results/form36.h"
#include "ruta.h"
#include "workqueue/form24.h"
#include "workqueue/form27.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

using tav::dialogs::Answer;
using tav::forms::get;
using tavtest::clickCell;

namespace {

// Each template form names its patient and date labels differently, so the label is looked up by
// object name. A missing label yields "<no name>" text, so the comparison fails with a readable
// value rather than going through a null pointer.
QString etiqueta(const QWidget& w, const char* nombre) {
    const QLabel* l = w.findChild<QLabel*>(QLatin1String(nombre));
    return l ? l->text() : QStringLiteral("<no %1>").arg(QLatin1String(nombre));
}

} // namespace

// The stored-format list and its template chooser.
class StoredFormatsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Entorno> e_;
    // These are set in init. cola_ holds the invoice's three queue ids, one per unit: index 0 and
    // 1 are the Hemograma units and index 2 is the Glucosa.
    qint64 hemograma_ = 0;
    qint64 glucosa_ = 0;
    qint64 factura_ = 0;
    QList<qint64> cola_;

    // Selecting the invoice in List1 is what fills Grid1 with its units and Grid2 with its stored
    // sheets, as choosingAnInvoice shows.
    Form27& elegirfactura(qint64 factura) {
        Form27& f = tavtest::showWindow<Form27>();
        ruta::clickEntrada(f.List1, QString::number(factura));
        return f;
    }

    // Gathers the unit of row `fila` of Grid1 into the filling list.
    void agregar(Form27& f, int fila) {
        clickCell(f.Grid1, fila, 4);
        tavtest::click(f.Command1);
    }

    // Chooses entry `plantilla` of the chooser and presses "Abrir".
    static void abrirplantilla(Form24& c, int plantilla) {
        // List1 is zero-based while the entries are numbered from 1, so template 2 is row 1, "2
        // Hematologia".
        QListWidgetItem* item = c.List1->item(plantilla - 1);
        QTest::mouseClick(c.List1->viewport(), Qt::LeftButton, {}, c.List1->visualItemRect(item).center());
        tavtest::click(c.Command1);
    }

private slots:
    void init() {
        e_ = std::make_unique<Entorno>();
        hemograma_ = tavtest::addExam({0, QStringLiteral("Hemograma"), 150, true});
        glucosa_ = tavtest::addExam({0, QStringLiteral("Glucosa"), 80, true});
        const qint64 ana = tavtest::addPatient({QStringLiteral("Ana"), QStringLiteral("Lopez"),
                                                QStringLiteral("Femenino"), QStringLiteral("2000-01-01")});
        // Quantity 2 gives two Hemograma unit rows, so Grid1 shows three units below its header.
        factura_ = facturar(ana, {{hemograma_, 2, 0}, {glucosa_, 1, 0}});
        cola_ = cola(factura_);
    }
    void cleanup() { e_.reset(); }

    // Choosing an invoice shows its patient, its units and its stored sheets.
    void choosingAnInvoice() {
        // The clock is fixed so the age label has a known reference day.
        e_->clock.set(QDateTime(QDate(2013, 12, 31), QTime(9, 0)));
        // Sheet 1 uses template 2 and sheet 2 uses template 1, so Grid2 must order them by sheet
        // number, which puts Hematologia first.
        tav::data::exec(
            QStringLiteral("INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, celda, "
                           "valor) VALUES (?, 1, 2, 'B1', '1'), (?, 2, 1, '1', 'x')"),
            {factura_, factura_});
        Form27& f = elegirfactura(factura_);
        QCOMPARE(f.Label8->text(), QString::number(factura_));
        QCOMPARE(f.Label5->text(), QStringLiteral("Ana Lopez"));
        // Calendar years less one: 12 on the last day of 2013 for a patient born on 1 January 2000.
        QCOMPARE(f.Label6->text(), QStringLiteral("12 Años"));
        QCOMPARE(f.Label9->text(), QStringLiteral("Sexo Femenino"));
        QCOMPARE(f.Label10->text(), QStringLiteral("01/08/2014"));
        // There is one row per unit, so the Hemograma code appears twice.
        QCOMPARE(tavtest::column(f.Grid1, 3),
                 QStringList(
                     {QString::number(hemograma_), QString::number(hemograma_), QString::number(glucosa_)}));
        QCOMPARE(f.Grid1->textMatrix(0, 4), QStringLiteral("NOMBRE_EXAMEN"));
        // The four rows are the header, two sheets and an empty trailing row; gridRows returns the
        // three rows below the header.
        QCOMPARE(f.Grid2->rows(), 4);
        QCOMPARE(tavtest::gridRows(f.Grid2),
                 QStringList({QStringLiteral("|2|Hematologia|1"), QStringLiteral("|1|Formato en Blanco|2"),
                              QStringLiteral("|||")}));
        // The empty last row opens nothing.
        e_->dialogs.expectMessage();
        // Row 3 is the empty trailing row, so the click shows the message instead of opening a
        // form.
        clickCell(f.Grid2, 3, 1);
        QCOMPARE(e_->dialogs.messages(),
                 QStringList{QStringLiteral("Haga click sobre un resultado que no este vacio")});
    }

    // A click on a stored sheet reopens it by invoice and sheet number, read-only, with the patient
    // and the invoice's date on every template; a chemistry free-text sheet opens nothing.
    void storedSheetReopens_data() {
        // nombre and fecha are the object names of each form's patient and date labels. Template 6
        // has none because no form opens for it.
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<QString>("celda");
        QTest::addColumn<QByteArray>("nombre");
        QTest::addColumn<QByteArray>("fecha");
        QTest::newRow("1 free text") << 1 << "1" << QByteArray("Label8") << QByteArray("Label9");
        QTest::newRow("2 hematology") << 2 << "B1" << QByteArray("Label9") << QByteArray("Label10");
        QTest::newRow("3 urinalysis") << 3 << "B1" << QByteArray("Label9") << QByteArray("Label10");
        QTest::newRow("4 chemistry") << 4 << "B1" << QByteArray("Label9") << QByteArray("Label10");
        QTest::newRow("5 parasitology") << 5 << "7" << QByteArray("Label21") << QByteArray("Label22");
        QTest::newRow("6 chemistry text") << 6 << "1" << QByteArray() << QByteArray();
    }
    void storedSheetReopens() {
        QFETCH(int, plantilla);
        QFETCH(QString, celda);
        QFETCH(QByteArray, nombre);
        QFETCH(QByteArray, fecha);
        // Sheet 1 is another one; the clicked row is sheet 2, id 70.
        tav::data::exec(
            QStringLiteral("INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, celda, "
                           "valor, iduniversalformato) VALUES (?, 1, 1, '1', 'otra', 60), "
                           "(?, 2, ?, ?, 'guardado', 70)"),
            {factura_, factura_, plantilla, celda});
        // idformatoactual is global. Resetting it shows that only an opened sheet sets it to 70,
        // while template 6 leaves it at 0.
        idformatoactual = 0;
        Form27& f = elegirfactura(factura_);
        QCOMPARE(f.Grid2->textMatrix(2, 1), QString::number(plantilla));
        bool visto = false;
        // These checks are shared by every result form: read-only state, a disabled save button,
        // and a sheet loaded only from sheet 2 of this invoice. Its single cell must not include
        // sheet 1's 'otra' value.
        const auto comprobar = [&](VentanaResultado& w) {
            visto = true;
            QCOMPARE(w.estado(), VentanaResultado::Estado::Consulta);
            QVERIFY(!w.guardar->isEnabled());
            QCOMPARE(w.hoja().facturas, QList<qint64>{factura_});
            QCOMPARE(w.hoja().numformato, 2);
            QCOMPARE(w.hoja().idformato, 70);
            QCOMPARE(w.hoja().celdas, (QList<resultados::Celda>{{celda, QStringLiteral("guardado")}}));
            QCOMPARE(etiqueta(w, nombre.constData()), QStringLiteral("Ana Lopez"));
            QCOMPARE(etiqueta(w, fecha.constData()), QStringLiteral("01/08/2014"));
            w.salir->trigger();
        };
        // Template 6 has no case, so no handler is queued for it and visto stays false.
        switch (plantilla) {
        case 1:
            e_->forms.onModal<Form19>(comprobar);
            break;
        case 2:
            e_->forms.onModal<Form20>(comprobar);
            break;
        case 3:
            e_->forms.onModal<Form21>(comprobar);
            break;
        case 4:
            e_->forms.onModal<Form22>(comprobar);
            break;
        case 5:
            e_->forms.onModal<Form23>(comprobar);
            break;
        }
        // Row 2 of Grid2 is sheet 2, the one with id 70.
        clickCell(f.Grid2, 2, 1);
        QVERIFY(e_->forms.done());
        QCOMPARE(visto, plantilla != 6);
        QCOMPARE(idformatoactual, plantilla != 6 ? 70 : 0);
        // Reopening a stored sheet, or clicking a template-6 row, shows no dialog.
        QVERIFY(e_->dialogs.shown().isEmpty());
    }

    // A grid sheet stored before its template changed shows the lines of the version it was stored
    // with, its value beside them.
    void gridSheetReopensAtItsStoredVersion() {
        const qint64 hemoglobina =
            tavtest::addParameter({QStringLiteral("Hemoglobina"), QStringLiteral("g/dL"), {}});
        const qint64 hematocrito =
            tavtest::addParameter({QStringLiteral("Hematocrito"), QStringLiteral("%"), {}});
        // The first version holds only hemoglobin, while the later one puts hematocrit first. If
        // the latest version were used, row 1 would show Hematocrito instead of the stored value.
        const qint64 version = tavtest::addTemplateVersion(plantillas::Plantilla::Hematologia, {hemoglobina});
        tavtest::addTemplateVersion(plantillas::Plantilla::Hematologia, {hematocrito, hemoglobina});
        tav::data::exec(
            QStringLiteral("INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, celda, "
                           "valor, version, iduniversalformato) VALUES (?, 1, 2, 'B1', '14.5', ?, 70)"),
            {factura_, version});
        Form27& f = elegirfactura(factura_);
        e_->forms.onModal<Form20>([&](Form20& h) {
            QCOMPARE(h.hoja().version, version);
            const QStringList filas = tavtest::gridRows(h.Grid1);
            // On failure the rows are printed joined by slashes.
            QVERIFY2(!filas.isEmpty() && filas[0].contains(QStringLiteral("Hemoglobina")) &&
                         filas[0].contains(QStringLiteral("14.5")),
                     qPrintable(filas.join(QLatin1Char('/'))));
            QVERIFY(!filas.join(QLatin1Char('/')).contains(QStringLiteral("Hematocrito")));
            h.salir->trigger();
        });
        // A click on column 2 of sheet row 1 also opens the sheet.
        clickCell(f.Grid2, 1, 2);
        QVERIFY(e_->forms.done());
    }

    void invoiceWithoutSheets() {
        Form27& f = elegirfactura(factura_);
        // With no stored sheet Grid2 holds the header and one empty row. Clicking that row shows
        // no message, unlike the empty trailing row after stored sheets in choosingAnInvoice.
        QCOMPARE(f.Grid2->rows(), 2);
        clickCell(f.Grid2, 1, 1);
        QVERIFY(e_->dialogs.shown().isEmpty());
    }

    // ">" lists an exam once; "<" removes the current row, the first after an addition.
    void fillingList() {
        Form27& f = elegirfactura(factura_);
        QVERIFY(!f.Command4->isEnabled());
        agregar(f, 1);
        agregar(f, 2); // a second unit of the same exam
        // Adding row 1 again still leaves one entry, the same as after rows 1 and 2.
        agregar(f, 1);
        QCOMPARE(f.llenado().size(), 1);
        agregar(f, 3);
        QVERIFY(f.Command4->isEnabled());
        QCOMPARE(tavtest::column(f.Grid3, 4),
                 QStringList({QStringLiteral("Hemograma"), QStringLiteral("Glucosa"), QString()}));
        // The queue ids show which unit stands for each exam: unit 1 for Hemograma and unit 3 for
        // Glucosa.
        QCOMPARE(tavtest::column(f.Grid3, 2),
                 QStringList({QString::number(cola_[0]), QString::number(cola_[2]), QString()}));
        tavtest::click(f.Command2);
        QCOMPARE(tavtest::column(f.Grid3, 4), QStringList({QStringLiteral("Glucosa"), QString()}));
        tavtest::click(f.Command2);
        // After the second press the grid still has two rows and Command4 stays enabled; Command5
        // then disables it.
        QCOMPARE(f.Grid3->rows(), 2);
        QVERIFY(f.Command4->isEnabled());
        tavtest::click(f.Command5);
        QVERIFY(!f.Command4->isEnabled());
    }

    // Command6 asks; Yes closes the unit without a sheet (sheet id 0), the filling list keeps it.
    void unitClosedWithoutSheet() {
        Form27& f = elegirfactura(factura_);
        agregar(f, 3);
        // Makes the Glucosa unit in row 3 current for Command6, after it was already added to the
        // filling list.
        clickCell(f.Grid1, 3, 4);
        // Answering No first lets the test check the question and its No default, and shows that
        // the queue keeps all three entries.
        e_->dialogs.expectMessage(Answer::No);
        tavtest::click(f.Command6);
        QCOMPARE(e_->dialogs.last().text,
                 QStringLiteral("Esta seguro que desea quitar de la lista de llenado el examen"));
        QVERIFY(e_->dialogs.last().defaultAnswer == Answer::No);
        QCOMPARE(cola(factura_).size(), 3);

        e_->dialogs.expectMessage(Answer::Yes);
        tavtest::click(f.Command6);
        // Yes removes only the Glucosa queue entry cola_[2], leaving Grid1 with the header and the
        // two Hemograma units.
        QCOMPARE(cola(factura_), QList<qint64>({cola_[0], cola_[1]}));
        QCOMPARE(f.Grid1->rows(), 3);
        QCOMPARE(tavtest::column(f.Grid3, 4), QStringList({QStringLiteral("Glucosa"), QString()}));
        // The invoice line records the technician and the filling date, with sheet id 0 because no
        // sheet was stored.
        QSqlQuery q = tav::data::exec(
            QStringLiteral("SELECT evaluado, tecnico, iduniversalformato, fecha_llenado "
                           "FROM FacturaDetalle WHERE factura = ? AND cod_descripcionexamen = ?"),
            {factura_, glucosa_});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toString(), QStringLiteral("tecnico1"));
        QCOMPARE(q.value(2).toLongLong(), 0);
        QCOMPARE(q.value(3).toString(), QStringLiteral("2014-08-01"));
    }

    void chooserListsEveryTemplateAndOpensNothingUnchosen() {
        Form27& f = elegirfactura(factura_);
        agregar(f, 1);
        QStringList ofrecidas;
        e_->forms.onModal<Form24>([&](Form24& c) {
            ofrecidas = tavtest::listItems(c.List1);
            // Command1 is pressed with no entry selected.
            tavtest::click(c.Command1);
        });
        tavtest::click(f.Command4);
        QVERIFY(e_->forms.done());
        QCOMPARE(ofrecidas,
                 QStringList({QStringLiteral("1  Formato en Blanco"), QStringLiteral("2  Hematologia"),
                              QStringLiteral("3  Uroanalisis"), QStringLiteral("4  Quimica - Clinica"),
                              QStringLiteral("5  Parasitologia"), QStringLiteral("6  Quimica Texto Libre")}));
        // Nothing opens and nothing is recorded: Command4 is disabled, Grid3 keeps its Hemograma
        // entry and empty row, and the queue and the evaluated flag are unchanged.
        QVERIFY(!f.Command4->isEnabled());
        QCOMPARE(f.Grid3->rows(), 2);
        QCOMPARE(cola(factura_).size(), 3);
        QCOMPARE(ruta::evaluada(factura_), 0);
    }

    // A free-text sheet covers the filling list, shows the patient and the invoice's date without
    // age, and gets a sheet id at its save; the list then shows the decremented units and the sheet.
    void freeTextSheetCoversTheFillingList() {
        // Marks the second Hemograma unit as decremented before Form27 loads. It is also the unit
        // left out of the filling list below.
        tav::data::exec(QStringLiteral("UPDATE EvaluadoTemporal SET decrementado = 1 WHERE correlativo = ?"),
                        {cola_[1]});
        Form27& f = elegirfactura(factura_);
        agregar(f, 1);
        agregar(f, 3);
        e_->forms.onModal<Form24>([](Form24& c) { abrirplantilla(c, 1); });
        e_->forms.onModal<Form19>([this](Form19& h) {
            QCOMPARE(h.hoja().paciente, QStringLiteral("Ana Lopez"));
            QCOMPARE(h.hoja().fecha, QStringLiteral("01/08/2014"));
            QCOMPARE(h.hoja().edad, QString());
            tavtest::typeText(h.Rich1, QStringLiteral("Normal"));
            e_->dialogs.expectMessage();
            tavtest::run(h.guardar);
            h.unload();
        });
        tavtest::click(f.Command4);
        QVERIFY(e_->forms.done());
        // Units 1 and 3 leave the queue, and cola_[1], which was not in the filling list, remains.
        QCOMPARE(cola(factura_), QList<qint64>({cola_[1]}));
        const QList<tavtest::Fila> filas = tavtest::filas(factura_);
        QCOMPARE(filas.size(), 1);
        QVERIFY(filas[0].id.toLongLong() > 0);
        // The single stored sheet's id is written on both invoice lines, the Hemograma one and the
        // Glucosa one.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FacturaDetalle WHERE factura = ? AND "
                                      "iduniversalformato = ?"),
                       {factura_, filas[0].id}),
                 2);
        QCOMPARE(tavtest::column(f.Grid1, 2), QStringList({QString::number(cola_[1])}));
        QCOMPARE(tavtest::gridRows(f.Grid2),
                 QStringList({QStringLiteral("|1|Formato en Blanco|1"), QStringLiteral("|||")}));
        QCOMPARE(f.Grid3->rows(), 2);
        // One unit row left and a queue row: the invoice is evaluated.
        QCOMPARE(ruta::evaluada(factura_), 1);
    }

    // A hematology sheet covers the current unit only; with more unit rows left, the invoice stays.
    void gridSheetCoversTheCurrentUnit() {
        Form27& f = elegirfactura(factura_);
        agregar(f, 3);
        // Grid1 row 2, the second Hemograma unit, becomes current after Glucosa has joined the
        // filling list.
        clickCell(f.Grid1, 2, 4);
        e_->forms.onModal<Form24>([](Form24& c) { abrirplantilla(c, 2); });
        e_->forms.onModal<Form20>([this](Form20& h) {
            // The sheet carries only the current unit's queue entry, not the Glucosa in the
            // filling list.
            QCOMPARE(h.hoja().entradas, (QList<resultados::EntradaCola>{{factura_, cola_[1]}}));
            QCOMPARE(h.hoja().fecha, QStringLiteral("01/08/2014"));
            // The form is closed without saving.
            h.unload();
        });
        tavtest::click(f.Command4);
        QVERIFY(e_->forms.done());
        // Because nothing was saved, all three queue entries remain.
        QCOMPARE(cola(factura_).size(), 3);
        QCOMPARE(ruta::evaluada(factura_), 0);
    }
};

TAV_TEST(StoredFormatsTest);
#include "tst_storedformats.moc"
