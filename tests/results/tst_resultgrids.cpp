/*
 * Qt Test cases for the grid result windows (Form20 for hematology, Form21 for urinalysis, Form22
 * for chemistry), opened through the Hoja values that hojanueva, vistaprevia and hojaguardada
 * build. Each case follows the same order. First it creates an invoice with queue entries and
 * composes a template version. Next it registers a handler for the expected window type with
 * env->forms.onModal. Then it calls abrirhoja, which shows the window and runs that handler, and
 * returns a Guardado only when a save happened. Inside a handler, each dialog is declared with
 * expectMessage before the action that raises it. After the window closes, the case reads back the
 * resultados, EvaluadoTemporal and FacturaDetalle fields.
 */
#include "entorno.h"
#include "platform/print/print.h"
#include "rejillas.h"
#include "results/form20.h"
#include "results/form21.h"
#include "results/form22.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyle>

#include <functional>
#include <memory>

using namespace resultados;
using tav::dialogs::Answer;
using tav::dialogs::Icon;
using tavtest::addParameter;
using tavtest::addTemplateVersion;
using tavtest::lineBreak;
using tavtest::Patient;
using tavtest::typeText;

// Lets QTest::addColumn<Modo> and QFETCH carry the window mode through the data-driven rows below.
Q_DECLARE_METATYPE(resultados::Modo)

namespace {

// A child patient, used where the child's reference value is expected: the chemistry test expects
// the third of Glucosa's ranges, "60-100", in the reference cell for her.
const Patient kNina{QStringLiteral("Sofia"),
                    QStringLiteral("Mejia"),
                    QStringLiteral("Femenino"),
                    QStringLiteral("2006-03-02"),
                    0,
                    false};

// The critical message expected when a queue entry of the exam was removed before the save.
const QString kOtraEstacion =
    QStringLiteral("Este examen ya fue evaluado en otra estacion. No se guardo ningun cambio.");

// The lines of template `plantilla` for the typing tests: hematology as plantillaHematologia();
// urinalysis nine lines, the last two below its second heading; chemistry a line break on row 2.
void plantillaDeTecleo(int plantilla);

// Any code other than 2 and 3 gets the chemistry lines, registered under desdecodigo(plantilla).
// Those lines put Glucosa on row 1, a break on row 2 and Urea on row 3, which is why the chemistry
// Enter cases end on row 3.
void plantillaDeTecleo(int plantilla) {
    // Hematology reuses the shared layout and returns at once, so no second version is added for
    // it.
    if (plantilla == 2) {
        plantillaHematologia();
        return;
    }
    // Line ids in layout order; addTemplateVersion places them on the grid rows in this order.
    QList<qint64> lineas;
    if (plantilla == 3) {
        // With the urinalysis heading fixed on row 8, U1..U7 fill rows 1 to 7 and U8, U9 land on
        // rows 9 and 10.
        for (int i = 1; i <= 9; ++i)
            lineas << addParameter({QStringLiteral("U%1").arg(i), {}, {}});
    } else {
        // Glucosa's only range is the one the chemistry cases expect stored as "C1=70-110".
        lineas << addParameter({QStringLiteral("Glucosa"), {}, {{4, QStringLiteral("70-110")}}});
        // The break takes row 2, so Enter from row 1 has to skip to row 3.
        lineas << lineBreak();
        lineas << addParameter({QStringLiteral("Urea"), {}, {{4, QStringLiteral("10-50")}}});
    }
    addTemplateVersion(plantillas::desdecodigo(plantilla), lineas);
}

} // namespace

// The grid result windows opened through their sheet's identity: layout, typing, saving with the
// queue's closing, numbers, printing and stored sheets.
class TstRejillas : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

private slots:
    // Each case gets a fresh environment, so rows, queued dialog expectations and form handlers
    // never carry over from one case to the next.
    void init() { env = std::make_unique<Entorno>(); }
    // Destroys the environment before the next init builds a new one.
    void cleanup() { env.reset(); }

    // A new hematology sheet shows its lines with the man's reference values, stores what was typed
    // in column order with the comment last, and closes both queue entries of its exam.
    void newHematologySheetSavesAndClosesTheQueue() {
        // Two queue entries for one exam; the save must close both (the EvaluadoTemporal count
        // checked below).
        const Factura f = facturaConCola(kBruno, 2);
        // The version id returned here must be the one the new sheet is laid out with.
        const qint64 version = plantillaHematologia();
        // The patient name and date given here are only shown on the window's labels; the stored
        // fecha_llenado comes out as "2014-08-01" below.
        const Hoja hoja = hojanueva(plantillas::Plantilla::Hematologia, f.numero, f.entradas(),
                                    QStringLiteral("Bruno Diaz"), QStringLiteral("01/08/2014"));
        QCOMPARE(hoja.version, version);

        env->forms.onModal<Form20>([&](Form20& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Resultados de Examenes"));
            QCOMPARE(w.Label8->text(), QStringLiteral("HEMATOLOGIA"));
            QCOMPARE(w.Label9->text(), QStringLiteral("Bruno Diaz"));
            QCOMPARE(w.Label10->text(), QStringLiteral("01/08/2014"));
            // Two groups side by side: names, values and references in columns 1 to 3 on the left,
            // and the same in columns 4 to 6 on the right; column 0 holds no text in these checks.
            QCOMPARE(w.Grid1->rows(), 14);
            QCOMPARE(w.Grid1->cols(), 7);
            // The leading blanks are part of the heading text the grid shows.
            QCOMPARE(w.Grid1->textMatrix(0, 1), QStringLiteral("          Hematimetría"));
            QCOMPARE(w.Grid1->textMatrix(1, 1), QStringLiteral("Hemoglobina"));
            QCOMPARE(w.Grid1->textMatrix(1, 3), QStringLiteral("13-17 g/dL"));
            QCOMPARE(w.Grid1->textMatrix(2, 3), QStringLiteral("37-52 %"));
            // Row 3 is the layout's line break, which the Enter case later skips.
            QCOMPARE(w.Grid1->textMatrix(3, 1), QString());
            QCOMPARE(w.Grid1->textMatrix(4, 1), QStringLiteral("Plaquetas"));
            QCOMPARE(w.Grid1->textMatrix(4, 3), QString()); // a child's value only
            QCOMPARE(w.Grid1->textMatrix(1, 4), QStringLiteral("Leucocitos"));
            QCOMPARE(w.Grid1->textMatrix(1, 6), QStringLiteral("5-10 mil"));
            QCOMPARE(w.guardar->text(), QStringLiteral("Guardar Resultados"));
            QCOMPARE(w.pdf->text(), QStringLiteral("Crear PDF"));
            QVERIFY(w.guardar->isEnabled());

            // Values are typed out of column order to show that the stored order (B1, B4, E1, W)
            // follows cell addresses, not typing order.
            typeCell(w.Grid1, 4, 2, QStringLiteral("250"));
            typeCell(w.Grid1, 1, 2, QStringLiteral("15.2"));
            typeCell(w.Grid1, 1, 5, QStringLiteral("7500"));
            typeText(w.Text1, QStringLiteral("Muestra lipémica"));
            // The stubbed dialog must be announced before the trigger that raises it.
            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            // A successful save disables the button, so the same sheet cannot be written twice.
            QVERIFY(!w.guardar->isEnabled());
            // With no earlier rows in resultados, both the sheet id and the invoice's sheet number
            // start at 1.
            QCOMPARE(w.hoja().idformato, 1);
            QCOMPARE(w.hoja().numformato, 1);
            // Leaving after a save raises no discard question, so no dialog is expected here.
            w.salir->trigger();
        });
        // abrirhoja returns a value only because the window saved.
        const std::optional<Guardado> guardado = abrirhoja(hoja);
        QVERIFY(guardado);
        QCOMPARE(*guardado, (Guardado{1, {1}}));
        QCOMPARE(env->dialogs.last().icon, Icon::None);
        QCOMPARE(env->dialogs.last().title, tav::dialogs::programTitle());

        // celdas gives "address=value" with the column as a letter and the row as a number: row 1
        // column 2 is B1, row 1 column 5 is E1, and W is the comment.
        QCOMPARE(celdas(f.numero),
                 (QStringList{"B1=15.2", "B4=250", "E1=7500", QStringLiteral("W=Muestra lipémica")}));
        // Every stored row of the sheet carries the same sheet number, template code 2, the
        // laid-out version and sheet id 1.
        for (const Fila& r : filas(f.numero)) {
            QCOMPARE(r.numero, 1);
            QCOMPARE(r.plantilla, 2);
            QCOMPARE(r.version.toLongLong(), version);
            QCOMPARE(r.id.toLongLong(), 1);
        }
        // Zero queue rows left means both entries of the exam were closed by the one save.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EvaluadoTemporal")), 0);
        // campoLinea reads the invoice line: the save marks it evaluated, records the technician
        // and links the sheet id.
        QCOMPARE(campoLinea(f.numero, "evaluado").toInt(), 1);
        QCOMPARE(campoLinea(f.numero, "tecnico").toString(), QStringLiteral("tecnico1"));
        QCOMPARE(campoLinea(f.numero, "iduniversalformato").toLongLong(), 1);
        QCOMPARE(campoLinea(f.numero, "fecha_llenado").toString(), QStringLiteral("2014-08-01"));
        // Saving alone does not count as printing.
        QCOMPARE(campoLinea(f.numero, "num_impresion").toInt(), 0);
    }

    // A sheet saved with nothing typed stores only its comment row, as empty text.
    void emptyHematologySheetStoresItsComment() {
        const Factura f = facturaConCola(kBruno);
        plantillaHematologia();
        env->forms.onModal<Form20>([&](Form20& w) {
            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            w.salir->trigger();
        });
        // Empty patient and date strings are accepted for a new sheet.
        QVERIFY(abrirhoja(hojanueva(plantillas::Plantilla::Hematologia, f.numero, f.entradas(), {}, {})));
        const QList<Fila> r = filas(f.numero);
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].celda, QStringLiteral("W"));
        // The comment is stored as empty text, not as NULL.
        QVERIFY(!r[0].valor.isNull());
        QCOMPARE(r[0].valor.toString(), QString());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EvaluadoTemporal")), 0);
    }

    // Typing follows the last click: typeable columns 2, 5 and 6; a click in column 2 empties the
    // cell; the arrows keep the permission; Backspace spares a cell of blanks. Rows 12 and 13 and
    // column 6 are printed but not stored.
    void hematologyClicksAndKeys() {
        const Factura f = facturaConCola(kBruno);
        plantillaHematologia();
        env->forms.onModal<Form20>([&](Form20& w) {
            tav::widgets::FlexGrid* g = w.Grid1;
            // Keys before any click are ignored: no cell has typing permission yet.
            typeText(g, QStringLiteral("9")); // nothing clicked yet
            QCOMPARE(g->textMatrix(1, 1), QStringLiteral("Hemoglobina"));
            // Column 3 (reference) does not accept typing on the hematology sheet.
            typeCell(g, 1, 3, QStringLiteral("9"));
            QCOMPARE(g->textMatrix(1, 3), QStringLiteral("13-17 g/dL"));

            // Backspace trims the trailing blank of "12 ", so "B1=12" is stored.
            typeCell(g, 1, 2, QStringLiteral("12 "));
            typeText(g, QStringLiteral("\b"));
            QCOMPARE(g->textMatrix(1, 2), QStringLiteral("12"));
            // A click in column 5 keeps the cell's value; only a click in column 2 empties it.
            typeCell(g, 2, 5, QStringLiteral("7"));
            clickCell(g, 2, 5);
            QCOMPARE(g->textMatrix(2, 5), QStringLiteral("7"));
            // A value made only of blanks is left untouched by Backspace and stored as "E3=  ".
            typeCell(g, 3, 5, QStringLiteral("  "));
            typeText(g, QStringLiteral("\b"));
            QCOMPARE(g->textMatrix(3, 5), QStringLiteral("  "));
            typeCell(g, 2, 2, QStringLiteral("44"));
            clickCell(g, 2, 2);
            QCOMPARE(g->textMatrix(2, 2), QString());
            typeText(g, QStringLiteral("45"));

            // The arrow moves onto the name cell (2,1) and keeps the permission: Backspace turns
            // "Hematocrito" into "Hematocrit", then "o*" gives "Hematocrito*". The name is printed
            // but never stored.
            QTest::keyClick(g, Qt::Key_Left);
            typeText(g, QStringLiteral("\bo*")); // Backspace first edits the value it moved onto
            QCOMPARE(g->textMatrix(2, 1), QStringLiteral("Hematocrito*"));
            // The right group's reference column takes keys: Backspace drops the "l" of "5-10 mil"
            // before the text is appended.
            typeCell(g, 1, 6, QStringLiteral("\bl (adulto)"));
            QCOMPARE(g->textMatrix(1, 6), QStringLiteral("5-10 mil (adulto)"));
            // Row 12 accepts typing, yet the stored list below has no B12.
            typeCell(g, 12, 2, QStringLiteral("x"));
            QCOMPARE(g->textMatrix(12, 2), QStringLiteral("x"));

            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            w.salir->trigger();
        });
        QVERIFY(abrirhoja(hojanueva(plantillas::Plantilla::Hematologia, f.numero, f.entradas(), {}, {})));
        // Absent here: the edited name, column 6 and row 12. Only typeable result cells and the
        // comment are stored.
        QCOMPARE(celdas(f.numero), (QStringList{"B1=12", "B2=45", "E2=7", "E3=  ", "W="}));
    }

    // The sheet's cells are the window's data: the layout's and the typed ones are held by row and
    // column, and the save stores them, never text the grid shows beside them.
    void theSaveStoresTheSheetsCells() {
        const Factura f = facturaConCola(kBruno);
        plantillaHematologia();
        env->forms.onModal<Form20>([&](Form20& w) {
            typeCell(w.Grid1, 1, 2, QStringLiteral("15.2"));
            typeCell(w.Grid1, 1, 5, QStringLiteral("7500"));
            // Backspace acts on the last clicked cell, turning "7500" into "750".
            typeText(w.Grid1, QStringLiteral("\b"));
            QCOMPARE(w.celda(1, 1), QStringLiteral("Hemoglobina"));
            QCOMPARE(w.celda(1, 2), QStringLiteral("15.2"));
            QCOMPARE(w.celda(1, 3), QStringLiteral("13-17 g/dL"));
            QCOMPARE(w.celda(1, 5), QStringLiteral("750"));
            // Writing straight into the grid bypasses the sheet's cells, so the save ignores both
            // writes: B1 stays "15.2" and B3 is not stored.
            w.Grid1->setTextMatrix(1, 2, QStringLiteral("99"));
            w.Grid1->setTextMatrix(3, 2, QStringLiteral("88"));
            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            w.salir->trigger();
        });
        QVERIFY(abrirhoja(hojanueva(plantillas::Plantilla::Hematologia, f.numero, f.entradas(), {}, {})));
        QCOMPARE(celdas(f.numero), (QStringList{"B1=15.2", "E1=750", "W="}));
    }

    // The sheet number is the invoice's highest plus one, whatever row came last; the sheet id the
    // table's highest plus one; each opening takes new ones.
    void numbersAreTakenAtTheSave() {
        // f has two queue entries, opened below as two sheets; otra is a second invoice whose rows
        // must not count.
        const Factura f = facturaConCola(kBruno, 2);
        const qint64 otra = facturaConCola(kBruno).numero;
        plantillaHematologia();
        // Inserts a stored row directly, with a chosen sheet number, template code and sheet id.
        const auto fila = [](qint64 factura, qint64 numero, int plantilla, QVariant id) {
            tav::data::exec(
                QStringLiteral("INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, celda, "
                               "valor, iduniversalformato) VALUES (?, ?, ?, '1', 'x', ?)"),
                {factura, numero, plantilla, id});
        };
        fila(f.numero, 4, 5, 40);
        // Worked example: the invoice's highest sheet number is 4, even though the row with 2 was
        // inserted last. So the first save takes 5 and the next takes 6. The highest sheet id in
        // the whole table is 41, so the saves take 42 and 43.
        fila(f.numero, 2, 5, 41); // an amended sheet is written last
        // Sheet number 9 belongs to another invoice and is ignored; its NULL id does not change
        // the highest id either.
        fila(otra, 9, 5, QVariant());

        // Each queue entry is opened as a sheet of its own, so each save takes new numbers.
        for (const qint64 correlativo : f.cola) {
            env->forms.onModal<Form20>([&](Form20& w) {
                env->dialogs.expectMessage(kGuardado);
                w.guardar->trigger();
                w.salir->trigger();
            });
            abrirhoja(
                hojanueva(plantillas::Plantilla::Hematologia, f.numero, {{f.numero, correlativo}}, {}, {}));
        }
        // Filtering on template 2 leaves out the inserted template-5 rows, so only the two new
        // sheets are listed.
        QSqlQuery q =
            tav::data::exec(QStringLiteral("SELECT DISTINCT NumFormato, iduniversalformato FROM resultados "
                                           "WHERE num_factura = ? AND Cod_Plantilla = 2 ORDER BY 1"),
                            {f.numero});
        QList<std::pair<qint64, qint64>> hojas;
        while (q.next())
            hojas.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
        QCOMPARE(hojas, (QList<std::pair<qint64, qint64>>{{5, 42}, {6, 43}}));
    }

    // A template composed anew while a sheet was open does not change the sheet: it is stored under
    // the version it was laid out with.
    void theLaidOutVersionIsStored() {
        const Factura f = facturaConCola(kBruno);
        const qint64 version = plantillaHematologia();
        const Hoja hoja = hojanueva(plantillas::Plantilla::Hematologia, f.numero, f.entradas(), {}, {});
        env->forms.onModal<Form20>([&](Form20& w) {
            // A new version composed while the window is open must not change what the open sheet
            // stores.
            addTemplateVersion(plantillas::Plantilla::Hematologia, {lineBreak()});
            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            w.salir->trigger();
        });
        abrirhoja(hoja);
        QCOMPARE(filas(f.numero).value(0).version.toLongLong(), version);
    }

    // An entry closed first by another desk: nothing of the save stays, the other entry stays queued,
    // and the window can still save.
    void entryClosedByAnotherDesk() {
        const Factura f = facturaConCola(kBruno, 2);
        plantillaHematologia();
        env->forms.onModal<Form20>([&](Form20& w) {
            typeCell(w.Grid1, 1, 2, QStringLiteral("15"));
            // Removes the second entry from the queue while the window is open, so the save finds
            // it already closed.
            tav::data::exec(QStringLiteral("DELETE FROM EvaluadoTemporal WHERE correlativo = ?"),
                            {f.cola[1]});
            env->dialogs.expectMessage(kOtraEstacion);
            w.guardar->trigger();
            // The failure is shown as a critical message; the window stays enabled and unsaved
            // (sheet id 0) and keeps the typed value.
            QCOMPARE(env->dialogs.last().icon, Icon::Critical);
            QVERIFY(w.guardar->isEnabled());
            QCOMPARE(w.hoja().idformato, 0);
            QCOMPARE(w.Grid1->textMatrix(1, 2), QStringLiteral("15"));
            // Leaving with unsaved typing asks to discard; Yes lets the window close.
            env->dialogs.expectMessage(kDescartar, Answer::Yes);
            w.salir->trigger();
        });
        // The failed save yields no Guardado.
        QVERIFY(!abrirhoja(hojanueva(plantillas::Plantilla::Hematologia, f.numero, f.entradas(), {}, {})));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM resultados")), 0);
        // The first entry, whose queue row still existed, stays queued: the save wrote nothing and
        // closed nothing.
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM EvaluadoTemporal WHERE correlativo = ?"), {f.cola[0]}),
            1);
        QCOMPARE(campoLinea(f.numero, "evaluado").toInt(), 0);
        QVERIFY(campoLinea(f.numero, "iduniversalformato").isNull());
    }

    // A save that fails half-way leaves nothing written and the window as it was.
    void failedSaveWritesNothing() {
        const Factura f = facturaConCola(kBruno);
        plantillaHematologia();
        // This trigger aborts the insert of the comment row W. No rows are left afterwards, which
        // shows the rows written before it in the same save are not kept.
        tav::data::exec(
            QStringLiteral("CREATE TRIGGER sin_comentarios BEFORE INSERT ON resultados WHEN NEW.celda = 'W' "
                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        env->forms.onModal<Form20>([&](Form20& w) {
            typeCell(w.Grid1, 1, 2, QStringLiteral("15"));
            // The handler failure is logged as a warning; declaring it keeps the test from failing
            // on it.
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^Database failure in a handler")));
            // The generic failure text is shown to the user.
            env->dialogs.expectMessage(tav::forms::failureText());
            w.guardar->trigger();
            QCOMPARE(env->dialogs.last().icon, Icon::Critical);
            QVERIFY(w.guardar->isEnabled());
            QCOMPARE(w.hoja().idformato, 0);
            env->dialogs.expectMessage(kDescartar, Answer::Yes);
            w.salir->trigger();
        });
        QVERIFY(!abrirhoja(hojanueva(plantillas::Plantilla::Hematologia, f.numero, f.entradas(), {}, {})));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM resultados")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EvaluadoTemporal")), 1);
        QCOMPARE(campoLinea(f.numero, "evaluado").toInt(), 0);
    }

    // A stored sheet reopens at its stored version even after the template got a new one: lines,
    // reference values, values by address and the comment, in view mode; printing marks its lines.
    void storedSheetReopensAtItsVersion() {
        const Factura f = facturaConCola(kBruno);
        plantillaHematologia();
        env->forms.onModal<Form20>([&](Form20& w) {
            typeCell(w.Grid1, 1, 2, QStringLiteral("15.2"));
            typeCell(w.Grid1, 1, 5, QStringLiteral("7500"));
            typeText(w.Text1, QStringLiteral("Revisado"));
            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            w.salir->trigger();
        });
        const std::optional<Guardado> guardado =
            abrirhoja(hojanueva(plantillas::Plantilla::Hematologia, f.numero, f.entradas(), {}, {}));
        QVERIFY(guardado);
        // A new version with a different line is added after the save; the reopened sheet must
        // still show version 1's lines.
        addTemplateVersion(plantillas::Plantilla::Hematologia,
                           {addParameter({QStringLiteral("Nuevo"), {}, {}})});

        // Both lookups, by sheet id and by invoice number with sheet number, must read the same
        // stored sheet.
        for (const std::optional<Hoja>& leida :
             {hojaguardada(guardado->idformato), hojaguardada(f.numero, 1)}) {
            QVERIFY(leida);
            Hoja hoja = *leida;
            QCOMPARE(hoja.modo, Modo::Consulta);
            QCOMPARE(hoja.version, 1);
            QCOMPARE(hoja.idformato, guardado->idformato);
            QCOMPARE(hoja.numformato, 1);
            QCOMPARE(hoja.facturas, QList<qint64>{f.numero});
            // Set by the test so the label check shows the Hoja's patient reaching the window.
            hoja.paciente = QStringLiteral("Bruno Diaz");
            hoja.fecha = QStringLiteral("01/08/2014");
            env->forms.onModal<Form20>([&](Form20& w) {
                QCOMPARE(w.Label9->text(), QStringLiteral("Bruno Diaz"));
                QCOMPARE(w.Grid1->textMatrix(1, 1), QStringLiteral("Hemoglobina"));
                QCOMPARE(w.Grid1->textMatrix(1, 3), QStringLiteral("13-17 g/dL"));
                QCOMPARE(w.Grid1->textMatrix(1, 2), QStringLiteral("15.2"));
                QCOMPARE(w.Grid1->textMatrix(1, 5), QStringLiteral("7500"));
                QCOMPARE(w.Text1->toPlainText(), QStringLiteral("Revisado"));
                // In view mode nothing can be typed or saved; the trigger below raises no message.
                QVERIFY(!w.guardar->isEnabled());
                QVERIFY(!w.Grid1->isEnabled());
                QVERIFY(w.Text1->isReadOnly());
                w.guardar->trigger();
                // Printing goes through the stubbed default printer into the environment's PDF
                // file.
                env->dialogs.expectDefaultPrinter(env->pdf());
                w.imprimir->trigger();
                w.salir->trigger();
            });
            // A stored sheet viewed again does not return a Guardado.
            QVERIFY(!abrirhoja(hoja));
        }
        // Still the three rows of the first save (B1, E1, W); viewing wrote nothing.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM resultados")), 3);
        // Two viewings each printed once, and the line's print mark reads 1.
        QCOMPARE(campoLinea(f.numero, "num_impresion").toInt(), 1);
        // An id with no stored sheet gives no Hoja.
        QVERIFY(!hojaguardada(99));
    }

    // Every sheet opens on its first cell, however its layout and values were written: the headings
    // are bold cell by cell (the urinalysis second heading shaded too) and stored urinalysis values
    // stand at the top of their cells.
    void sheetOpensOnItsFirstCell_data() {
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<Modo>("modo");
        // Nine rows: each of templates 2, 3 and 4 opened as a preview, as a new sheet and as a
        // stored sheet.
        const std::pair<Modo, const char*> modos[] = {
            {Modo::VistaPrevia, "preview"}, {Modo::Nueva, "new"}, {Modo::Consulta, "stored"}};
        for (int plantilla : {2, 3, 4})
            for (const auto& [modo, nombre] : modos)
                QTest::addRow("%d %s", plantilla, nombre) << plantilla << modo;
    }
    void sheetOpensOnItsFirstCell() {
        QFETCH(int, plantilla);
        QFETCH(Modo, modo);
        const Factura f = facturaConCola(kBruno);
        QList<qint64> lineas;
        // Forty lines, each with a unit and a range, so every template fills its rows whatever its
        // layout.
        for (int i = 1; i <= 40; ++i)
            lineas << addParameter(
                {QStringLiteral("P%1").arg(i), QStringLiteral("u"), {{4, QStringLiteral("1-2")}}});
        addTemplateVersion(plantillas::desdecodigo(plantilla), lineas);
        // A preview is built from line ids alone, with no invoice.
        Hoja hoja = modo == Modo::VistaPrevia
                        ? vistaprevia(plantillas::desdecodigo(plantilla), lineas)
                        : hojanueva(plantillas::desdecodigo(plantilla), f.numero, f.entradas(), {}, {});
        // A stored sheet is made first, with "7" in cell (2,2), then read back to be opened in
        // view mode.
        if (modo == Modo::Consulta) {
            // enRejilla opens the window that matches the template code and hands it over as the
            // shared base type.
            enRejilla(*env, plantilla, [&](VentanaRejilla& w) {
                typeCell(w.Grid1, 2, 2, QStringLiteral("7"));
                env->dialogs.expectMessage(kGuardado);
                w.guardar->trigger();
                w.salir->trigger();
            });
            const std::optional<Guardado> guardado = abrirhoja(hoja);
            QVERIFY(guardado);
            const std::optional<Hoja> leida = hojaguardada(guardado->idformato);
            QVERIFY(leida);
            hoja = *leida;
        }
        enRejilla(*env, plantilla, [&](VentanaRejilla& w) {
            const tav::widgets::FlexGrid* g = w.Grid1;
            QCOMPARE(g->row(), 1);
            QCOMPARE(g->col(), 1);
            QCOMPARE(g->rowSel(), 1);
            QCOMPARE(g->colSel(), 1);
            for (int c = 0; c < g->cols(); ++c) {
                // Only the non-empty heading cells of row 0 are bold. Row 1 is neither bold nor
                // coloured, whatever was set on the heading row.
                QCOMPARE(g->cellFontBold(0, c), !g->textMatrix(0, c).isEmpty());
                QVERIFY(!g->cellFontBold(1, c));
                QVERIFY(!g->cellBackColor(1, c).isValid());
            }
            // The urinalysis second heading on row 8 is bold and shaded with the palette's Mid
            // colour from column 1 on.
            if (plantilla == 3) {
                const QColor sombra = w.palette().color(QPalette::Active, QPalette::Mid);
                for (int c = 1; c < g->cols(); ++c) {
                    QVERIFY(g->cellFontBold(8, c));
                    QCOMPARE(g->cellBackColor(8, c), sombra);
                }
            }
            // Only a stored urinalysis sheet uses the other alignment code for its value cells.
            const bool arriba = plantilla == 3 && modo == Modo::Consulta;
            QCOMPARE(g->cellAlignment(2, 2), tav::widgets::alignmentFromCode(arriba ? 0 : 1));
            // endsWith rather than equality: a urinalysis result cell starts with the line's unit
            // ("u"), and typing appends, giving "u7".
            if (modo == Modo::Consulta)
                QVERIFY(g->textMatrix(2, 2).endsWith(QLatin1Char('7')));
            w.salir->trigger();
        });
        // The handler above runs while this call shows the window.
        abrirhoja(hoja);
    }

    // A new urinalysis sheet starts its result cells with the units; with nothing typed it stores
    // them, the second heading's cells and the comment.
    void urinalysisStoresUnitsAndHeadings() {
        const Factura f = facturaConCola(kBruno, 1, QStringLiteral("Examen General de Orina"));
        QList<qint64> lineas;
        // Only U1 has a unit, and it is the value the result cell starts with.
        for (int i = 1; i <= 9; ++i)
            lineas << addParameter(
                {QStringLiteral("U%1").arg(i), i == 1 ? QStringLiteral("Amarillo") : QString(), {}});
        addTemplateVersion(plantillas::Plantilla::Uroanalisis, lineas);
        env->forms.onModal<Form21>([&](Form21& w) {
            QCOMPARE(w.Label8->text(), QStringLiteral("UROANALISIS"));
            QCOMPARE(w.guardar->text(), QStringLiteral("Guardar"));
            QCOMPARE(w.pdf->text(), QStringLiteral("Imprimir PDF"));
            QCOMPARE(w.Text2->text(), QStringLiteral("COMENTARIO:"));
            QCOMPARE(w.Grid1->rows(), 18);
            QCOMPARE(w.Grid1->cols(), 5);
            QCOMPARE(w.Grid1->textMatrix(0, 2), QStringLiteral("    VALORES"));
            // The fixed heading sits on row 8, pushing U8 to row 9 and U9 to row 10.
            QCOMPARE(w.Grid1->textMatrix(8, 1), QStringLiteral("EXAMEN QUIMICO CUALITATIVO"));
            QCOMPARE(w.Grid1->textMatrix(1, 2), QStringLiteral("Amarillo"));
            QCOMPARE(w.Grid1->textMatrix(7, 1), QStringLiteral("U7"));
            QCOMPARE(w.Grid1->textMatrix(9, 1), QStringLiteral("U8"));
            QCOMPARE(w.Grid1->textMatrix(10, 1), QStringLiteral("U9"));
            // On the urinalysis sheet a click in column 2 does not empty the cell, so the unit
            // stays.
            clickCell(w.Grid1, 1, 2); // no emptying here
            QCOMPARE(w.Grid1->textMatrix(1, 2), QStringLiteral("Amarillo"));
            // Column 4 is typeable, and its row 9 is stored as D9.
            typeCell(w.Grid1, 9, 4, QStringLiteral("Escasas"));
            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            w.salir->trigger();
        });
        QVERIFY(abrirhoja(hojanueva(plantillas::Plantilla::Uroanalisis, f.numero, f.entradas(), {}, {})));
        // The unit counts as a value and is stored untyped; the heading's result cells are stored
        // with their own text.
        QCOMPARE(celdas(f.numero),
                 (QStringList{"B1=Amarillo", "B8=     VALORES", "D8=     VALORES", "D9=Escasas", "W="}));
        // Rows are stored under template code 3.
        QCOMPARE(filas(f.numero).value(0).plantilla, 3);
    }

    // A child's chemistry sheet shows the child's values; the reference columns can be typed into
    // for the printout, keys appending to the value ("*" after "60-100" flags the range and prints
    // "60-100*"), and are stored as they stand beside the results ("C" and "F" cells); the last row
    // of the right group is "E17".
    void chemistryStoresItsReferencesAsTyped() {
        const Factura f = facturaConCola(kNina, 1, QStringLiteral("Quimica sanguinea"));
        QList<qint64> lineas;
        // Three ranges; for the child the grid shows the third, "60-100".
        lineas << addParameter(
            {QStringLiteral("Glucosa"),
             QStringLiteral("mg/dL"),
             {{1, QStringLiteral("70-110")}, {2, QStringLiteral("70-105")}, {3, QStringLiteral("60-100")}}});
        // Q2..Q34 bring the line count to 34. The left group fills rows 1 to 17, so Q18..Q34 take
        // the right group's rows 1 to 17 and Q34 lands at (17,4).
        for (int i = 2; i <= 34; ++i)
            lineas << addParameter({QStringLiteral("Q%1").arg(i), {}, {}});
        addTemplateVersion(plantillas::Plantilla::QuimicaClinica, lineas);
        QList<QImage> impresas;
        // Captures each printed page as an image, for comparison with what the frame showed.
        tav::print::testing::setPrintHook([&](const QImage& i) { impresas << i; });
        env->forms.onModal<Form22>([&](Form22& w) {
            QCOMPARE(w.Label8->text(), QStringLiteral("QUIMICA - CLINICA"));
            QCOMPARE(w.Grid1->textMatrix(0, 2), QStringLiteral("  R e p o r t e"));
            QCOMPARE(w.Grid1->textMatrix(1, 3), QStringLiteral("60-100"));
            QCOMPARE(w.Grid1->textMatrix(17, 4), QStringLiteral("Q34"));
            typeCell(w.Grid1, 1, 2, QStringLiteral("90"));
            // The right group's reference column takes free text even where the line has no range.
            typeCell(w.Grid1, 5, 6, QStringLiteral("n"));
            typeCell(w.Grid1, 17, 5, QStringLiteral("1.2"));
            // The frame's image before flagging, to show below that the flag changes the printout.
            const QImage sinmarca = tav::print::widgetImage(*w.Frame1);
            // The key is appended to the range, giving "60-100*" in both the sheet's cell and the
            // grid.
            typeCell(w.Grid1, 1, 3, QStringLiteral("*"));
            QCOMPARE(w.celda(1, 3), QStringLiteral("60-100*"));
            QCOMPARE(w.Grid1->textMatrix(1, 3), QStringLiteral("60-100*"));
            QCOMPARE(w.celda(5, 6), QStringLiteral("n"));
            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            // The save keeps the flagged text on screen.
            QCOMPARE(w.Grid1->textMatrix(1, 3), QStringLiteral("60-100*"));
            const QImage marcada = tav::print::widgetImage(*w.Frame1);
            QVERIFY(marcada != sinmarca);
            env->dialogs.expectDefaultPrinter(env->pdf());
            w.imprimir->trigger();
            QCOMPARE(impresas.size(), 1);
            // The printed page equals the frame as shown after the save.
            QVERIFY(impresas[0] == marcada);
            w.salir->trigger();
        });
        QVERIFY(abrirhoja(hojanueva(plantillas::Plantilla::QuimicaClinica, f.numero, f.entradas(), {}, {})));
        // Clears the hook so the capturing lambda, which refers to this case's local list, is not
        // used once the case ends.
        tav::print::testing::setPrintHook({});
        // Only references that hold text are stored: C1 flagged, F5 typed; the empty ranges of
        // Q2..Q34 are not.
        QCOMPARE(celdas(f.numero), (QStringList{"B1=90", "C1=60-100*", "E17=1.2", "F5=n", "W="}));
        QCOMPARE(campoLinea(f.numero, "num_impresion").toInt(), 1);
    }

    // A chemistry sheet stores its reference values as they stand and shows them reopened after the
    // template's ranges changed: untouched, flagged, or typed away (stored empty). A sheet stored
    // without them, as older saves left it, shows the template's ranges of today.
    void storedReferencesOutliveTheTemplate_data() {
        QTest::addColumn<QString>("tecleado"); // typed after a click on Glucosa's range
        QTest::addColumn<bool>("sinreferencias");
        QTest::addColumn<QStringList>("guardadas");
        QTest::addColumn<QString>("glucosa"); // the ranges shown reopened
        QTest::addColumn<QString>("urea");
        QTest::newRow("untouched") << "" << false << QStringList{"B1=95", "C1=70-110", "F1=10-50", "W="}
                                   << "70-110"
                                   << "10-50";
        QTest::newRow("flagged") << "*" << false << QStringList{"B1=95", "C1=70-110*", "F1=10-50", "W="}
                                 << "70-110*"
                                 << "10-50";
        // Six Backspaces erase the six characters of "70-110", and C1 is stored as empty text.
        QTest::newRow("typed away") << "\b\b\b\b\b\b" << false
                                    << QStringList{"B1=95", "C1=", "F1=10-50", "W="} << ""
                                    << "10-50";
        // The stored references are deleted after the save, so the reopened sheet shows the
        // template's ranges as changed below.
        QTest::newRow("stored without them") << "*" << true << QStringList{"B1=95", "W="} << "75-115"
                                             << "10-45";
    }
    void storedReferencesOutliveTheTemplate() {
        QFETCH(QString, tecleado);
        QFETCH(bool, sinreferencias);
        QFETCH(QStringList, guardadas);
        QFETCH(QString, glucosa);
        QFETCH(QString, urea);
        const Factura f = facturaConCola(kBruno, 1, QStringLiteral("Quimica sanguinea"));
        const qint64 pglucosa =
            addParameter({QStringLiteral("Glucosa"), {}, {{4, QStringLiteral("70-110")}}});
        const qint64 purea = addParameter({QStringLiteral("Urea"), {}, {{4, QStringLiteral("10-50")}}});
        QList<qint64> lineas{pglucosa};
        while (lineas.size() < 17)
            lineas << lineBreak();
        addTemplateVersion(plantillas::Plantilla::QuimicaClinica, lineas << purea);
        env->forms.onModal<Form22>([&](Form22& w) {
            typeCell(w.Grid1, 1, 2, QStringLiteral("95"));
            if (!tecleado.isEmpty())
                typeCell(w.Grid1, 1, 3, tecleado);
            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            w.salir->trigger();
        });
        const std::optional<Guardado> guardado =
            abrirhoja(hojanueva(plantillas::Plantilla::QuimicaClinica, f.numero, f.entradas(), {}, {}));
        QVERIFY(guardado);
        // Removes the stored references to mimic a sheet saved without them.
        if (sinreferencias)
            tav::data::exec(QStringLiteral("DELETE FROM resultados WHERE celda IN ('C1', 'F1')"));
        QCOMPARE(celdas(f.numero), guardadas);
        // New template ranges, written after the save, that only the sheet without stored
        // references may show.
        const std::pair<qint64, const char*> rangos[] = {{pglucosa, "75-115"}, {purea, "10-45"}};
        for (const auto& [parametro, rango] : rangos)
            tav::data::exec(
                QStringLiteral("UPDATE valparametros SET valor_normal = ? WHERE cod_parametro = ?"),
                {QString::fromLatin1(rango), parametro});

        const std::optional<Hoja> leida = hojaguardada(guardado->idformato);
        QVERIFY(leida);
        env->forms.onModal<Form22>([&](Form22& w) {
            QCOMPARE(w.Grid1->textMatrix(1, 2), QStringLiteral("95"));
            QCOMPARE(w.Grid1->textMatrix(1, 3), glucosa);
            QCOMPARE(w.Grid1->textMatrix(1, 6), urea);
            w.salir->trigger();
        });
        abrirhoja(*leida);
        // Every registered window handler has run.
        QVERIFY(env->forms.done());
    }

    // A preview has no sheet: the units beside the names, nothing to save, printing marks nothing.
    void previewCannotSave() {
        const Factura f = facturaConCola(kBruno);
        // Marks every invoice line evaluated with sheet id 0, so the check on num_impresion shows
        // a preview's printing marks no line.
        tav::data::exec(QStringLiteral("UPDATE FacturaDetalle SET evaluado = 1, iduniversalformato = 0"));
        const qint64 hb = addParameter(
            {QStringLiteral("Hemoglobina"), QStringLiteral("g/dL"), {{4, QStringLiteral("12-17 g/dL")}}});
        env->forms.onModal<Form20>([&](Form20& w) {
            QCOMPARE(w.Grid1->textMatrix(1, 1), QStringLiteral("Hemoglobina"));
            // In a preview, column 2 shows the unit and the reference cell stays empty.
            QCOMPARE(w.Grid1->textMatrix(1, 2), QStringLiteral("g/dL"));
            QCOMPARE(w.Grid1->textMatrix(1, 3), QString());
            QCOMPARE(w.Label9->text(), QString());
            QVERIFY(!w.guardar->isEnabled());
            w.guardar->trigger();
            env->dialogs.expectDefaultPrinter(env->pdf());
            w.imprimir->trigger();
            w.salir->trigger();
        });
        // Built from the one line id, with no invoice and no sheet, so nothing comes back.
        QVERIFY(!abrirhoja(vistaprevia(plantillas::Plantilla::Hematologia, {hb})));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM resultados")), 0);
        QCOMPARE(campoLinea(f.numero, "num_impresion").toInt(), 0);
        // The preview was still printed to the PDF.
        QVERIFY(pdfEscrito(env->pdf()));
    }

    // Enter and Escape end the cell: the next value goes to the same column of the next row that
    // takes a result (past line breaks and the urinalysis heading). On the last such row, or on a
    // sheet with no lines, the caret stays and what is typed next never joins the value Enter ended.
    // No cell stores a control character.
    void enterEndsTheCell_data() {
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<bool>("sinlineas");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<int>("filafinal");
        QTest::addColumn<QString>("primera"); // what the first cell holds and shows at the end
        QTest::addColumn<QStringList>("guardadas");
        // Enter moves 1 to 2, then skips the break on row 3 to row 4, so the values land in B1, B2
        // and B4.
        QTest::newRow("hematology, Enter") << 2 << false << 1 << 2 << "15.2\r45\r7" << 4 << "15.2"
                                           << QStringList{"B1=15.2", "B2=45", "B4=7", "W="};
        QTest::newRow("hematology, Escape") << 2 << false << 1 << 2
                                            << "15.2\x1b"
                                               "45"
                                            << 2 << "15.2" << QStringList{"B1=15.2", "B2=45", "W="};
        // The right group has no line below Leucocitos, so Enter leaves the caret on row 1.
        QTest::newRow("hematology, no row below")
            << 2 << false << 1 << 5 << "7500\r" << 1 << "7500" << QStringList{"E1=7500", "W="};
        // Row 11 is the last result row; the "7" after Enter is dropped rather than appended to
        // "41".
        QTest::newRow("hematology, last row")
            << 2 << false << 11 << 2 << "41\r7" << 11 << "41" << QStringList{"B11=41", "W="};
        QTest::newRow("hematology, last row, Escape") << 2 << false << 1 << 5
                                                      << "41\x1b"
                                                         "7"
                                                      << 1 << "41" << QStringList{"E1=41", "W="};
        QTest::newRow("hematology, no lines")
            << 2 << true << 1 << 2 << "15.2\r45" << 1 << "15.2" << QStringList{"B1=15.2", "W="};
        // Newline, code 1 and Tab are dropped, and "1\n2\x01\t3" ends as "123".
        QTest::newRow("control characters")
            << 2 << false << 1 << 2 << "1\n2\x01\t3" << 1 << "123" << QStringList{"B1=123", "W="};
        // Enter from row 7 skips the heading on row 8, so "b" goes to row 9 and "c" to row 10.
        QTest::newRow("urinalysis, past its heading")
            << 3 << false << 7 << 2 << "a\rb\rc" << 10 << "a"
            << QStringList{"B7=a", "B8=     VALORES", "B9=b", "B10=c", "D8=     VALORES", "W="};
        QTest::newRow("urinalysis, last row")
            << 3 << false << 10 << 2 << "41\r7" << 10 << "41"
            << QStringList{"B8=     VALORES", "B10=41", "D8=     VALORES", "W="};
        QTest::newRow("urinalysis, no lines")
            << 3 << true << 1 << 2 << "15.2\r45" << 1 << "15.2"
            << QStringList{"B1=15.2", "B8=     VALORES", "D8=     VALORES", "W="};
        QTest::newRow("chemistry, past a line break")
            << 4 << false << 1 << 2 << "90\r1.2" << 3 << "90"
            << QStringList{"B1=90", "B3=1.2", "C1=70-110", "C3=10-50", "W="};
        QTest::newRow("chemistry, last row") << 4 << false << 3 << 2 << "41\r7" << 3 << "41"
                                             << QStringList{"B3=41", "C1=70-110", "C3=10-50", "W="};
        QTest::newRow("chemistry, no lines")
            << 4 << true << 1 << 2 << "15.2\r45" << 1 << "15.2" << QStringList{"B1=15.2", "W="};
        // In the reference column each "*" is appended to that row's range: 70-110* on row 1 and,
        // past the break, 10-50* on row 3.
        QTest::newRow("chemistry, reference column") << 4 << false << 1 << 3 << "*\r*" << 3 << "70-110*"
                                                     << QStringList{"C1=70-110*", "C3=10-50*", "W="};
    }
    void enterEndsTheCell() {
        QFETCH(int, plantilla);
        QFETCH(bool, sinlineas);
        QFETCH(int, fila);
        QFETCH(int, columna);
        QFETCH(QString, teclas);
        QFETCH(int, filafinal);
        QFETCH(QString, primera);
        QFETCH(QStringList, guardadas);
        const Factura f = facturaConCola(kBruno);
        if (sinlineas)
            addTemplateVersion(plantillas::desdecodigo(plantilla), {});
        else
            plantillaDeTecleo(plantilla);
        enRejilla(*env, plantilla, [&](VentanaRejilla& w) {
            // The click gives the cell typing permission before the keys are sent.
            clickCell(w.Grid1, fila, columna);
            teclear(w.Grid1, teclas);
            QCOMPARE(w.Grid1->row(), filafinal);
            QCOMPARE(w.Grid1->col(), columna);
            QCOMPARE(w.celda(fila, columna), primera);
            QCOMPARE(w.Grid1->textMatrix(fila, columna), primera);
            // Scans every cell of the sheet, not only the typed one, for characters below code 32.
            for (int r = 1; r < w.Grid1->rows(); ++r) {
                for (int c = 1; c < w.Grid1->cols(); ++c) {
                    for (const QChar ch : w.celda(r, c))
                        QVERIFY2(ch.unicode() >= 32, qPrintable(QStringLiteral("cell %1,%2").arg(r).arg(c)));
                }
            }
            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            w.salir->trigger();
        });
        QVERIFY(abrirhoja(hojanueva(plantillas::desdecodigo(plantilla), f.numero, f.entradas(), {}, {})));
        QCOMPARE(celdas(f.numero), guardadas);
    }

    // A click opens an ended cell again, its first key replacing the value, and the arrow keys move
    // on to type elsewhere.
    void anEndedCellOpensAgainOnAClick() {
        const Factura f = facturaConCola(kBruno);
        plantillaDeTecleo(4);
        env->forms.onModal<Form22>([&](Form22& w) {
            clickCell(w.Grid1, 3, 2);
            // Row 3 is the last chemistry row, so the "7" after Enter is dropped.
            teclear(w.Grid1, QStringLiteral("41\r7"));
            QCOMPARE(w.celda(3, 2), QStringLiteral("41"));
            // The arrows keep typing permission: two Up presses from row 3 reach row 1, where "90"
            // fills the cell.
            QTest::keyClick(w.Grid1, Qt::Key_Up);
            QTest::keyClick(w.Grid1, Qt::Key_Up);
            teclear(w.Grid1, QStringLiteral("90"));
            QCOMPARE(w.celda(1, 2), QStringLiteral("90"));
            // The click reopens the ended cell: "5" replaces "41", and the "6" after Enter is
            // dropped again.
            clickCell(w.Grid1, 3, 2);
            teclear(w.Grid1, QStringLiteral("5\r6"));
            QCOMPARE(w.celda(3, 2), QStringLiteral("5"));
            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            w.salir->trigger();
        });
        QVERIFY(abrirhoja(hojanueva(plantillas::Plantilla::QuimicaClinica, f.numero, f.entradas(), {}, {})));
        QCOMPARE(celdas(f.numero), (QStringList{"B1=90", "B3=5", "C1=70-110", "C3=10-50", "W="}));
    }

    // A sheet holding typed values that were not saved asks before it closes, by "Salir" or by its
    // close box: No, the default, keeps it as it was, Yes drops it. Untouched or saved, it closes without a
    // word.
    void unsavedSheetAsksBeforeClosing_data() {
        QTest::addColumn<bool>("cierre"); // true: the close box; false: "Salir"
        QTest::newRow("Salir") << false;
        QTest::newRow("close box") << true;
    }
    void unsavedSheetAsksBeforeClosing() {
        QFETCH(bool, cierre);
        const Factura f = facturaConCola(kBruno);
        plantillaHematologia();
        // Runs the chosen way of closing, so both paths go through the same checks.
        const auto cerrar = [&](VentanaRejilla& w) {
            if (cierre)
                w.close();
            else
                w.salir->trigger();
        };
        const Hoja hoja = hojanueva(plantillas::Plantilla::Hematologia, f.numero, f.entradas(), {}, {});

        env->forms.onModal<Form20>([&](Form20& w) {
            typeCell(w.Grid1, 1, 2, QStringLiteral("15.2"));
            // No keeps the window open with its typed value.
            env->dialogs.expectMessage(kDescartar, Answer::No);
            cerrar(w);
            QCOMPARE(env->dialogs.last().buttons, tav::dialogs::Buttons::YesNo);
            QCOMPARE(env->dialogs.last().icon, Icon::Question);
            // The question defaults to No.
            QVERIFY(env->dialogs.last().defaultAnswer == Answer::No);
            QVERIFY(w.isLoaded() && w.isVisible());
            QCOMPARE(w.celda(1, 2), QStringLiteral("15.2"));
            // Enter on the real box keeps the sheet.
            QCOMPARE(tavtest::enterOnQtMessageBox([&] { cerrar(w); }), kDescartar);
            QVERIFY(w.isLoaded() && w.isVisible());
            QCOMPARE(w.celda(1, 2), QStringLiteral("15.2"));
            // Four Backspaces erase "15.2", and the window then closes with no question (none is
            // expected).
            typeText(w.Grid1, QStringLiteral("\b\b\b\b")); // typed away: nothing left to lose
            cerrar(w);
        });
        QVERIFY(!abrirhoja(hoja));

        env->forms.onModal<Form20>([&](Form20& w) {
            // Comment text alone makes the sheet unsaved.
            typeText(w.Text1, QStringLiteral("Hemolizada"));
            env->dialogs.expectMessage(kDescartar, Answer::Yes);
            cerrar(w);
        });
        QVERIFY(!abrirhoja(hoja));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM resultados")), 0);

        // A saved sheet closes with no question.
        env->forms.onModal<Form20>([&](Form20& w) {
            typeCell(w.Grid1, 1, 2, QStringLiteral("15.2"));
            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            cerrar(w);
        });
        QVERIFY(abrirhoja(hoja));
        // The three messages raised through expectMessage: the No, the Yes and the save. The
        // question shown on the real box is not among them.
        QCOMPARE(env->dialogs.messages(), (QStringList{kDescartar, kDescartar, kGuardado}));
    }
};

TAV_TEST(TstRejillas);
#include "tst_resultgrids.moc"
