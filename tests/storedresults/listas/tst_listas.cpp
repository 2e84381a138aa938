// The pending-prints and history lists: what they list, the highlight kept as row data, a click
// reopening the sheet in its own window, the rebuild after it, the sorts and "Estado" of Form5.

#include "masterdata/fbuscarcliente.h"
#include "masterdata/form5.h"
#include "platform/data/db.h"
#include "platform/widgets/flexgrid.h"
#include "results/abrirformatoguardado.h"
#include "results/form19.h"
#include "results/form20.h"
#include "results/form21.h"
#include "results/form22.h"
#include "results/form23.h"
#include "results/form36.h"
#include "storedresults/fhistorial.h"
#include "storedresults/fimpresionresult.h"
#include "storedresults/rejillalistado.h"
#include "support/gestos.h"
#include "support/mundo.h"
#include "support/statements.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

using tav::data::exec;
using tav::dialogs::Answer;
using tav::widgets::FlexGrid;
using tavtest::clickCell;
using tavtest::count;
using tavtest::gridRows;

namespace {

// The message the pending list shows when it has no rows. Tests expect it before every show or
// rebuild that finds nothing.
const QString kVacio = QStringLiteral("No existen Examenes pendientes creados");

// The clock is fixed at 2014-08-01 and the user is tecnico1. That is the technician name factura()
// writes on evaluated lines, so it appears in the grids.
tavtest::Escena escena() {
    return {.ahora = QDateTime(QDate(2014, 8, 1), QTime(9, 0)),
            .usuario = QStringLiteral("tecnico1"),
            .codigo = 7,
            .rol = 1,
            .ventanas = true};
}

// Describes one invoice line. By default a line is an evaluated Hemograma, not yet printed, with
// no sheet.
struct Linea {
    // An evaluated line gets technician tecnico1 and a fill date equal to the invoice date. An
    // unevaluated line gets NULL for both.
    bool evaluado = true;
    qint64 id = 0; ///< sheet id; 0 none
    // Written as num_impresion 1 when set, 0 otherwise.
    bool impresa = false;
    QString examen = QStringLiteral("Hemograma");
};

// An invoice of `paciente` dated `fecha` (ISO) with one line per entry of `lineas`; returns its number.
qint64 factura(qint64 paciente, const QString& fecha, const QList<Linea>& lineas, qint64 numero = 0,
               bool pagada = true, bool anulada = false) {
    QList<tavtest::InvoiceLine> detalle;
    for (const Linea& l : lineas)
        detalle.append(tavtest::InvoiceLine{.examen = tavtest::addExam({.examen = l.examen})});
    // The later updates all use the number addInvoice returns, whatever `numero` was.
    const qint64 f = tavtest::addInvoice(
        {.numero = numero, .paciente = paciente, .fecha = fecha, .lineas = detalle, .anulada = anulada});
    // The paid flag is written after creation, as 1 or 0.
    exec(QStringLiteral("UPDATE Factura SET pagada = ? WHERE factura = ?"), {pagada ? 1 : 0, f});
    // Detail rows are read in id order and paired with `lineas` one q.next() at a time. This
    // relies on the lines having been inserted in the order of `lineas`.
    QSqlQuery q = exec(QStringLiteral("SELECT id FROM FacturaDetalle WHERE factura = ? ORDER BY id"), {f});
    for (const Linea& l : lineas) {
        q.next();
        // A sheet id of 0 is written as NULL, which is what makes a line count as having no sheet.
        exec(QStringLiteral("UPDATE FacturaDetalle SET evaluado = ?, tecnico = ?, fecha_llenado = ?, "
                            "iduniversalformato = ?, num_impresion = ? WHERE id = ?"),
             {l.evaluado ? 1 : 0, l.evaluado ? QVariant(QStringLiteral("tecnico1")) : QVariant(),
              l.evaluado ? QVariant(fecha) : QVariant(), l.id ? QVariant(l.id) : QVariant(),
              l.impresa ? 1 : 0, q.value(0)});
    }
    return f;
}

// Stores a sheet of template `plantilla` with one value.
void hoja(qint64 factura, int plantilla, qint64 id, const QString& celda = QStringLiteral("B1")) {
    // Writes one resultados row, NumFormato 1 with value 'Valor', at `celda`. It is tied to every
    // invoice line that carries the same iduniversalformato.
    exec(QStringLiteral("INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, celda, valor, "
                        "iduniversalformato) VALUES (?, 1, ?, ?, 'Valor', ?)"),
         {factura, plantilla, celda, id});
}

// A row counts as highlighted when every column has background (167, 240, 30) and bold text. Its
// row data must then say Nunca; a plain row must say Impresa.
void highlighted(const FlexGrid* g, int fila, bool esperado) {
    for (int c = 0; c < g->cols(); ++c) {
        QCOMPARE(g->cellBackColor(fila, c) == QColor(167, 240, 30), esperado);
        QCOMPARE(g->cellFontBold(fila, c), esperado);
    }
    QCOMPARE(rejillalistado::impresion(*g, fila),
             esperado ? listados::Impresion::Nunca : listados::Impresion::Impresa);
}

// Queues the window of template `plantilla`: checks its name and date labels, prints when asked.
void alabrir(tavtest::Mundo& m, int plantilla, const QString& nombre, const QString& fecha, bool imprimir,
             bool* visto) {
    // `visto` is set first, so a failing compare below still shows that the window opened.
    auto actuar = [&m, nombre, fecha, imprimir, visto, plantilla](VentanaResultado& w) {
        *visto = true;
        // Name and date labels for templates 1 to 6, indexed by plantilla - 1. For example,
        // template 5 (Form23) shows the name in Label21 and the date in Label22.
        const char* etiquetas[][2] = {{"Label8", "Label9"},  {"Label9", "Label10"},  {"Label9", "Label10"},
                                      {"Label9", "Label10"}, {"Label21", "Label22"}, {"Label8", "Label9"}};
        QCOMPARE(w.findChild<QLabel*>(QLatin1String(etiquetas[plantilla - 1][0]))->text(), nombre);
        QCOMPARE(w.findChild<QLabel*>(QLatin1String(etiquetas[plantilla - 1][1]))->text(), fecha);
        // A stored sheet opens with saving disabled.
        QVERIFY(!w.guardar->isEnabled());
        if (imprimir) {
            // The default printer must be expected before "Imprimir" is triggered.
            m.dialogs.expectDefaultPrinter(m.pdf());
            w.imprimir->trigger();
        }
        // "Salir" closes the window, so the modal call that opened it returns.
        w.salir->trigger();
    };
    // Maps the template code to its window: 1 Form19, 2 Form20, 3 Form21, 4 Form22, 5 Form23, 6
    // Form36. Any other value queues nothing, and `visto` stays false.
    switch (plantilla) {
    case 1:
        m.forms.onModal<Form19>(actuar);
        break;
    case 2:
        m.forms.onModal<Form20>(actuar);
        break;
    case 3:
        m.forms.onModal<Form21>(actuar);
        break;
    case 4:
        m.forms.onModal<Form22>(actuar);
        break;
    case 5:
        m.forms.onModal<Form23>(actuar);
        break;
    case 6:
        m.forms.onModal<Form36>(actuar);
        break;
    }
}

} // namespace

// Covers the pending-prints list (FImpresionResult), the patient history (FHistorial, opened from
// Form5) and the sheet windows they open.
class ListasTest : public QObject {
    Q_OBJECT
private slots:
    // Only evaluated, never-printed lines with a sheet are pending; voided invoices' lines too. Every
    // row is highlighted from its data; the keys stand in hidden columns; no empty row follows.
    void pendingListsLinesWithASheet() {
        tavtest::Mundo m(escena());
        const qint64 ana = tavtest::addPatient();
        // Of these five lines, only the two with sheet 5 are pending. Sheet 6 is printed, the
        // unevaluated line is excluded, and id 0 has no sheet.
        const qint64 f1 = factura(ana, QStringLiteral("2014-03-05"),
                                  {{.id = 5},
                                   {.id = 5, .examen = QStringLiteral("Glucosa")},
                                   {.id = 6, .impresa = true},
                                   {.evaluado = false},
                                   {.id = 0}});
        // This invoice is voided, yet its line is still listed.
        const qint64 f2 = factura(ana, QStringLiteral("2014-03-06"), {{.id = 7}}, 0, true, true);
        FImpresionResult& w = tavtest::showWindow<FImpresionResult>();
        const FlexGrid* g = w.Grid1;
        // The columns are invoice, date, patient, column 3 (read back from the grid), exam,
        // technician, fill date, patient code and sheet id.
        QCOMPARE(gridRows(g),
                 (QStringList{QStringLiteral("%1|05/03/2014|Ana Lopez|%2|Hemograma|tecnico1|05/03/2014|%3|5")
                                  .arg(f1)
                                  .arg(g->textMatrix(1, 3))
                                  .arg(ana),
                              QStringLiteral("%1|05/03/2014|Ana Lopez|%2|Glucosa|tecnico1|05/03/2014|%3|5")
                                  .arg(f1)
                                  .arg(g->textMatrix(2, 3))
                                  .arg(ana),
                              QStringLiteral("%1|06/03/2014|Ana Lopez|%2|Hemograma|tecnico1|06/03/2014|%3|7")
                                  .arg(f2)
                                  .arg(g->textMatrix(3, 3))
                                  .arg(ana)}));
        QCOMPARE(g->textMatrix(0, 8), QStringLiteral("ID FORMATO"));
        // Width 0 hides the patient-code and sheet-id columns.
        QCOMPARE(g->colWidth(7), 0);
        QCOMPARE(g->colWidth(8), 0);
        for (int r = 1; r <= 3; ++r)
            highlighted(g, r, true);
        QVERIFY(m.dialogs.messages().isEmpty());
    }

    // Nothing pending says so; one-patient mode lists nothing until a patient is chosen, then his.
    void onePatientMode() {
        tavtest::Mundo m(escena());
        m.dialogs.expectMessage(kVacio);
        FImpresionResult& w = tavtest::showWindow<FImpresionResult>();
        // An empty list still shows two rows.
        QCOMPARE(w.Grid1->rows(), 2);
        // Command1 stays disabled until one-patient mode is chosen.
        QVERIFY(!w.Command1->isEnabled());
        const qint64 ana = tavtest::addPatient();
        const qint64 bruno =
            tavtest::addPatient({.nombre = QStringLiteral("Bruno"), .apellido = QStringLiteral("Diaz")});
        factura(ana, QStringLiteral("2014-03-05"), {{.id = 5}});
        factura(bruno, QStringLiteral("2014-03-05"), {{.id = 6}});
        tavtest::clickOption(w.Option1);
        QVERIFY(w.Command1->isEnabled());
        // Rebuilding before a patient is chosen finds nothing.
        m.dialogs.expectMessage(kVacio);
        tavtest::click(w.Command3);
        // The handler is queued for the search window that Command1 opens.
        m.forms.onModal<FBuscarCliente>([&](FBuscarCliente& b) {
            // The row is found by Bruno's code in the first column and clicked in column 1.
            clickCell(b.Grid1, tavtest::rowOf(b.Grid1, QString::number(bruno)), 1);
        });
        tavtest::click(w.Command1);
        QCOMPARE(w.Text1->text(), QStringLiteral("Bruno, Diaz"));
        QCOMPARE(tav::forms::state<FImpresionResult>().Cpaciente, bruno);
        // Typing cannot change the chosen name.
        tavtest::typeText(w.Text1, QStringLiteral("x"));
        QCOMPARE(w.Text1->text(), QStringLiteral("Bruno, Diaz"));
        tavtest::click(w.Command3);
        // Only Bruno's sheet 6 is listed.
        QCOMPARE(tavtest::column(w.Grid1, 8), QStringList{QStringLiteral("6")});
        tavtest::clickOption(w.Option2);
        QVERIFY(w.Text1->text().isEmpty());
        // Switching back to Option2 clears the name but does not rebuild the list.
        QCOMPARE(tavtest::column(w.Grid1, 8), QStringList{QStringLiteral("6")});
    }

    // A click opens the line's sheet in its template's window with the patient and the invoice date;
    // printing marks its lines, and the list comes back for every patient without them.
    void clickOpensEachTemplate_data() {
        // Each template paired with the cell that holds its stored value: "1" for templates 1, 5
        // and 6, "B1" for 2 to 4.
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<QString>("celda");
        for (auto [p, c] : {std::pair{1, "1"}, {2, "B1"}, {3, "B1"}, {4, "B1"}, {5, "1"}, {6, "1"}})
            QTest::addRow("template %d", p) << p << QString::fromLatin1(c);
    }
    void clickOpensEachTemplate() {
        QFETCH(int, plantilla);
        QFETCH(QString, celda);
        tavtest::Mundo m(escena());
        const qint64 ana = tavtest::addPatient();
        const qint64 bruno =
            tavtest::addPatient({.nombre = QStringLiteral("Bruno"), .apellido = QStringLiteral("Diaz")});
        // Ana's invoice has two lines sharing sheet 5 and one with sheet 9; Bruno has sheet 8.
        // Only sheet 5 is stored.
        const qint64 f = factura(ana, QStringLiteral("2014-03-05"), {{.id = 5}, {.id = 5}, {.id = 9}});
        factura(bruno, QStringLiteral("2014-03-07"), {{.id = 8}});
        hoja(f, plantilla, 5, celda);
        FImpresionResult& w = tavtest::showWindow<FImpresionResult>();
        tavtest::clickOption(w.Option1);
        bool visto = false;
        m.dialogs.expectMessage(kVacio);
        // One-patient mode with no patient chosen yet lists nothing.
        tavtest::click(w.Command3);
        // The list is back for every patient after the sheet closed.
        m.forms.onModal<FBuscarCliente>(
            [&](FBuscarCliente& b) { clickCell(b.Grid1, tavtest::rowOf(b.Grid1, QString::number(ana)), 1); });
        tavtest::click(w.Command1);
        tavtest::click(w.Command3);
        // Ana's three lines: 5, 5 and 9.
        QCOMPARE(tavtest::column(w.Grid1, 8), (QStringList{"5", "5", "9"}));
        alabrir(m, plantilla, QStringLiteral("Ana Lopez"), QStringLiteral("05/03/2014"), true, &visto);
        // Row 1 holds a sheet-5 line, so its window opens.
        clickCell(w.Grid1, 1, 1);
        QVERIFY(visto);
        QVERIFY(w.Option2->isChecked());
        // After the window closes, the list is back in all-patients mode. Both sheet-5 lines are
        // gone, leaving 9 and 8.
        QCOMPARE(tavtest::column(w.Grid1, 8), (QStringList{QStringLiteral("9"), QStringLiteral("8")}));
        // Printing sheet 5 marks both lines that carry it.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FacturaDetalle WHERE num_impresion = 1")), 2);
    }

    // A free-text sheet opened from the pending prints or a patient's history gives its patient's
    // text to no stored format: "Edicion", "Administracion de Formatos" and the area menus are
    // disabled, while "Imprimir" and "Crear PDF" stay.
    void aFreeTextSheetKeepsItsTextToItself_data() {
        QTest::addColumn<bool>("historial");
        QTest::newRow("pending prints") << false;
        QTest::newRow("patient history") << true;
    }
    void aFreeTextSheetKeepsItsTextToItself() {
        QFETCH(bool, historial);
        tavtest::Mundo m(escena());
        const qint64 ana = tavtest::addPatient();
        hoja(factura(ana, QStringLiteral("2014-03-05"), {{.id = 5}}), 1, 5, QStringLiteral("1"));
        bool visto = false;
        auto alabrirtexto = [&] {
            m.forms.onModal<Form19>([&](Form19& w) {
                visto = true;
                QCOMPARE(w.Rich1->toPlainText(), QStringLiteral("Valor"));
                QVERIFY(w.Rich1->isReadOnly());
                for (const QMenu* menu : {w.edit, w.admonformats, w.parasit, w.serologia, w.quimicas,
                                          w.inmunologia, w.hematologia, w.varios})
                    QVERIFY2(!menu->menuAction()->isEnabled(), qPrintable(menu->title()));
                QVERIFY(!w.guardar->isEnabled());
                QVERIFY(w.imprimir->isEnabled());
                QVERIFY(w.pdf->isEnabled());
                w.salir->trigger();
            });
        };
        // In the history path, the sheet handler is queued inside the FHistorial handler, before
        // the click that opens the sheet. Unloading the history lets Form5's click return.
        if (historial) {
            Form5& pacientes = tav::forms::get<Form5>();
            pacientes.showModeless();
            m.forms.onModal<FHistorial>([&](FHistorial& w) {
                alabrirtexto();
                clickCell(w.Grid1, 1, 1);
                w.unload();
            });
            tavtest::click(pacientes.Command1);
        } else {
            FImpresionResult& w = tavtest::showWindow<FImpresionResult>();
            alabrirtexto();
            clickCell(w.Grid1, 1, 1);
        }
        QVERIFY(visto);
        QVERIFY(m.forms.done());
        // Nothing from the free-text sheet is stored as a format.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM submenusformatoblanco")), 0);
    }

    // An unpaid invoice asks first; No leaves the list and the mode, the patient already shown.
    void unpaidNoKeepsTheList() {
        tavtest::Mundo m(escena());
        const qint64 ana = tavtest::addPatient();
        const qint64 f = factura(ana, QStringLiteral("2014-03-05"), {{.id = 5}}, 0, false);
        hoja(f, 2, 5);
        FImpresionResult& w = tavtest::showWindow<FImpresionResult>();
        // Answering No to the unpaid-invoice question leaves the patient's name, sex and birth
        // date shown.
        m.dialogs.expectMessage(resultados::kFacturaPendiente, Answer::No);
        clickCell(w.Grid1, 1, 1);
        QCOMPARE(w.Text1->text(), QStringLiteral("Ana Lopez"));
        QCOMPARE(w.Label3->text(), QStringLiteral("Femenino"));
        QCOMPARE(w.Label7->text(), QStringLiteral("14/05/1990"));
        // The one pending row is still listed.
        QCOMPARE(w.Grid1->rows(), 2);
        // Nothing is marked printed.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FacturaDetalle WHERE num_impresion = 1")), 0);
    }

    // The history lists every evaluated line of the patient, printed ones plain; the sorts move
    // rows whole with their highlight and hidden keys; dates sort as dates.
    void historySortsKeepRows() {
        tavtest::Mundo m(escena());
        const qint64 ana = tavtest::addPatient();
        // Invoices 12 (2014-03-05), 30 (2013-01-20, printed) and 7 (2013-11-02). Invoice 7 has a
        // line without a sheet and an unevaluated one.
        factura(ana, QStringLiteral("2014-03-05"), {{.id = 5, .examen = QStringLiteral("Urea")}}, 12);
        factura(ana, QStringLiteral("2013-01-20"),
                {{.id = 6, .impresa = true, .examen = QStringLiteral("Acido")}}, 30);
        factura(ana, QStringLiteral("2013-11-02"),
                {{.id = 0, .examen = QStringLiteral("Bilirrubina")}, {.evaluado = false}}, 7);
        Form5& pacientes = tav::forms::get<Form5>();
        pacientes.showModeless();
        bool visto = false;
        m.forms.onModal<FHistorial>([&](FHistorial& w) {
            visto = true;
            QCOMPARE(w.Label9->text(), QStringLiteral("Ana Lopez"));
            // A header plus three rows: the line without a sheet is listed, the unevaluated one is
            // not.
            QCOMPARE(w.Grid1->rows(), 4);
            auto filas = [&] { return tavtest::column(w.Grid1, 0); };
            auto fila = [&](const QString& factura) { return tavtest::rowOf(w.Grid1, factura); };
            tavtest::clickOption(w.Option3);
            // Option3 sorts by invoice number, largest first.
            QCOMPARE(filas(), (QStringList{"30", "12", "7"}));
            tavtest::clickOption(w.Option2);
            QCOMPARE(tavtest::column(w.Grid1, 3), (QStringList{"Acido", "Bilirrubina", "Urea"}));
            tavtest::clickOption(w.Option1);
            // Option1 sorts by date, newest first: 12, 7, 30. Sorting the dd/mm/yyyy text would
            // order 30, 12, 7 instead.
            QCOMPARE(filas(), (QStringList{"12", "7", "30"}));
            highlighted(w.Grid1, fila("12"), true);
            highlighted(w.Grid1, fila("7"), true);
            highlighted(w.Grid1, fila("30"), false);
            // The hidden sheet id 6 moves with invoice 30's row.
            QCOMPARE(w.Grid1->textMatrix(fila("30"), 8), QStringLiteral("6"));
            QCOMPARE(w.Grid1->colWidth(8), 0);
            tavtest::click(w.Command1);
        });
        tavtest::click(pacientes.Command1);
        QVERIFY(visto);
        // Closing the history resets its patient code to 0.
        QCOMPARE(tav::forms::state<FHistorial>().Cpaciente, 0);
    }

    // A patient with many lines: "Estado" opens on the first page of his history, read alone; a row
    // far down reads its own page when shown, highlighted from its own print mark as the first ones.
    void aLongHistoryIsReadAPageAtATime() {
        tavtest::Mundo m(escena());
        const qint64 ana = tavtest::addPatient();
        QList<Linea> lineas;
        // Every third line (i = 0, 3, ...) is printed. Row r shows line r - 1, so rows 1, 4, ...
        // are plain, hence fila % 3 != 1.
        for (int i = 0; i < 450; ++i)
            lineas.append({.id = 5, .impresa = i % 3 == 0});
        factura(ana, QStringLiteral("2014-03-05"), lineas);
        Form5& pacientes = tav::forms::get<Form5>();
        pacientes.showModeless();
        tavtest::StatementLog log;
        // The lines' columns are read by their keys, a page of them at a time.
        const auto paginas = [&log] {
            QList<qsizetype> out;
            for (const QString& s : log.texts())
                if (s.contains(QLatin1String("WHERE d.id IN (")))
                    out << s.count(QLatin1Char('?'));
            return out;
        };
        bool visto = false;
        m.forms.onModal<FHistorial>([&](FHistorial& w) {
            visto = true;
            QCOMPARE(w.Grid1->rows(), 451);
            QVERIFY2(paginas().size() <= 1, qPrintable(log.texts().join(QLatin1Char('\n'))));
            for (int fila : {1, 2, 3})
                highlighted(w.Grid1, fila, fila % 3 != 1);
            // Showing rows 1 to 3 reads one page of 200 keys.
            QCOMPARE(paginas(), QList<qsizetype>{200});
            for (int fila : {449, 450})
                highlighted(w.Grid1, fila, fila % 3 != 1);
            // Rows 449 and 450 fall in the last page, rows 401 to 450, which holds 50 keys. The
            // page of rows 201 to 400 is never read.
            QCOMPARE(paginas(), (QList<qsizetype>{200, 50}));
            // All 450 lines belong to one invoice.
            QCOMPARE(w.Grid1->textMatrix(450, 0), w.Grid1->textMatrix(1, 0));
            w.unload();
        });
        tavtest::click(pacientes.Command1);
        QVERIFY(visto);
    }

    // A click in the history opens the sheet under the patient's name; a print leaves the row
    // highlighted until the history opens again.
    void historyClickOpensTheSheet() {
        tavtest::Mundo m(escena());
        const qint64 ana = tavtest::addPatient();
        const qint64 f = factura(ana, QStringLiteral("2014-03-05"), {{.id = 5}});
        hoja(f, 4, 5);
        Form5& pacientes = tav::forms::get<Form5>();
        pacientes.showModeless();
        bool visto = false;
        m.forms.onModal<FHistorial>([&](FHistorial& w) {
            alabrir(m, 4, QStringLiteral("Ana Lopez"), QStringLiteral("05/03/2014"), true, &visto);
            clickCell(w.Grid1, 1, 1);
            // After printing, the row stays highlighted; the history refreshes only when it opens
            // again.
            highlighted(w.Grid1, 1, true);
            w.unload();
        });
        tavtest::click(pacientes.Command1);
        QVERIFY(visto);
        // The single line now has num_impresion 1.
        QCOMPARE(count(QStringLiteral("SELECT num_impresion FROM FacturaDetalle")), 1);
    }

    // Sorted any way, a click opens the sheet of the row clicked, under that row's invoice date.
    void aSortedHistoryOpensTheClickedRowsSheet_data() {
        QTest::addColumn<int>("orden"); // the option that sorts: 1 date, 2 exam, 3 invoice
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<QString>("fecha");
        // Sheets: invoice 12 (Urea, template 4, 05/03/2014), 30 (Acido, template 1, 20/01/2013)
        // and 7 (Bilirrubina, template 2, 02/11/2013). Sorted by date they run 12, 7, 30; by exam
        // 30 comes first; by invoice they run 30, 12, 7.
        QTest::newRow("by date, first") << 1 << 1 << 4 << QStringLiteral("05/03/2014");
        QTest::newRow("by date, second") << 1 << 2 << 2 << QStringLiteral("02/11/2013");
        QTest::newRow("by exam, first") << 2 << 1 << 1 << QStringLiteral("20/01/2013");
        QTest::newRow("by invoice, first") << 3 << 1 << 1 << QStringLiteral("20/01/2013");
        QTest::newRow("by invoice, last") << 3 << 3 << 2 << QStringLiteral("02/11/2013");
    }
    void aSortedHistoryOpensTheClickedRowsSheet() {
        QFETCH(int, orden);
        QFETCH(int, fila);
        QFETCH(int, plantilla);
        QFETCH(QString, fecha);
        tavtest::Mundo m(escena());
        const qint64 ana = tavtest::addPatient();
        hoja(factura(ana, QStringLiteral("2014-03-05"), {{.id = 5, .examen = QStringLiteral("Urea")}}, 12), 4,
             5);
        hoja(factura(ana, QStringLiteral("2013-01-20"), {{.id = 6, .examen = QStringLiteral("Acido")}}, 30),
             1, 6);
        hoja(factura(ana, QStringLiteral("2013-11-02"), {{.id = 9, .examen = QStringLiteral("Bilirrubina")}},
                     7),
             2, 9);
        Form5& pacientes = tav::forms::get<Form5>();
        pacientes.showModeless();
        bool visto = false;
        m.forms.onModal<FHistorial>([&](FHistorial& w) {
            QRadioButton* opciones[] = {w.Option1, w.Option2, w.Option3};
            tavtest::clickOption(opciones[orden - 1]);
            alabrir(m, plantilla, QStringLiteral("Ana Lopez"), fecha, false, &visto);
            // The click lands on the exam column, not the first column.
            clickCell(w.Grid1, fila, 3);
            w.unload();
        });
        tavtest::click(pacientes.Command1);
        QVERIFY(visto);
        QVERIFY(m.forms.done());
    }
};

TAV_TEST(ListasTest);
#include "tst_listas.moc"
