/*
 * Tests the chemistry free-text result window, Form36: each of its 36 analyte items appends a
 * fixed caption and reference line to the text box, lines repeat and go on past the limit on typed
 * Returns, saving stores one results row with its sheet id, and a long stored sheet prints in full
 * and marks the lines of its invoice. Each test builds an Entorno and an invoice from
 * facturaTexto. It opens a sheet through abrir<Form36> or resultados::abrirhoja and drives the
 * window from a callback that runs while the window is open. The tests seed and check the database
 * directly with exec and scalar.
 */
#include "textolibre.h"

#include "platform/print/print.h"
#include "results/form19.h"
#include "results/form36.h"
#include "support/testmain.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace tav;
using resultados::Hoja;
using resultados::Modo;
using tav::data::exec;
using tav::data::scalar;

namespace {

// Builds a new QuimicaTextoLibre sheet for the invoice's entries with a fixed patient and date;
// savingStoresOneRowWithItsSheetId expects that patient name on Label8.
Hoja hojaNueva(const tavtest::Factura& f) {
    Hoja h = resultados::hojanueva(plantillas::Plantilla::QuimicaTextoLibre, f.numero, f.entradas(),
                                   QStringLiteral("Ana, Lopez"), QStringLiteral("01/08/2014"));
    return h;
}

} // namespace

class Form36Test : public QObject {
    Q_OBJECT
private slots:
    // Each data row gives an item index, the text that item must show, and the line it must
    // append: a tab, the analyte name, a tab, then its units and reference range.
    void eachAnalyteItemAppendsItsLine_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("line");
        // Column 0 is the item's caption and column 1 the name written into the text. They differ
        // only for the sex-specific rows: "ACIDO URICO Hombre" appends "\tACIDO URICO\t   mg/dl
        // Valor Normal Hombre: 3.6 - 7.7 mg/dl".
        const QList<QStringList> lines{
            {"ALBUMINA", "ALBUMINA", "   mg/dl    valores Normales: 3.5 - 5.5 mg/dl"},
            {"AMILASA", "AMILASA", "   Ua/dl    valores Normales: 0 - 120 Ua/dl"},
            {"AMONIACO", "AMONIACO", "   mg/dl    Valores Normales: 35 - 100 mcg/dl"},
            {"ACIDO URICO Hombre", "ACIDO URICO", "   mg/dl    Valor Normal Hombre: 3.6 - 7.7 mg/dl"},
            {"ACIDO URICO Mujer", "ACIDO URICO", "   mg/dl    Valor Normal Mujer: 2.5 - 6.8 mg/dl"},
            {"BILIRRUBINA DIRECTA", "BILIRRUBINA DIRECTA", "   mg/dl    Valores Normales: Hasta 0.25 mg/dl"},
            {"BILIRRUBINA INDIRECTA", "BILIRRUBINA INDIRECTA",
             "   mg/dl    Valores Normales: Hasta 0.85 mg/dl"},
            {"BILIRRUBINA TOTAL", "BILIRRUBINA TOTAL", "   mg/dl    Valores Normales: Hasta 1.1 mg/dl"},
            {"CALCIO", "CALCIO", "   mg/dl    valores Normales: 8.5 - 10.5 mg/dl"},
            {"CLORUROS", "CLORUROS", "   mm/l    valores Normales: 98 - 110 mm/l"},
            {"C O 2", "C O 2", "   mm/l    valores Normales: 24 - 30 mm/l"},
            {"COLESTEROL HDL", "COLESTEROL HDL", "   mg/dl    valores Normales: 25 - 75 mg/dl"},
            {"COLESTEROL LDL", "COLESTEROL LDL", "   mg/dl    valores Normales: hasta 100 mg/dl"},
            {"COLESTEROL TOTAL", "COLESTEROL TOTAL", "   mg/dl    valores Normales: hasta 200 mg/dl"},
            {"C.P.K.", "C.P.K.", "   24 - 170"},
            {"CREATININA Hombre", "CREATININA", "   mg/dl    Valor Normal Hombre 0.9 - 1.13 mg/dl"},
            {"CREATININA Mujer", "CREATININA", "   mg/dl    Valor Normal Mujer 0.6 - 1.1 mg/dl"},
            {"DESH.LACTICA", "DESH.LACTICA", "   230 - 460"},
            {"FOSF. ALCALINA", "FOSF. ALCALINA", "   mg/dl    Valores Normales: 65 - 300 mg/dl"},
            {"FOSFORO", "FOSFORO", "   mg/dl    valores Normales: 2.5 - 5.6 mg/dl"},
            {"GAMMA GLUT T. Hombre", "GAMMA GLUT T.", "   mg/dl    Valor Normal Hombre: 11 - 50 mg/dl"},
            {"GAMMA GLUT T. Mujer", "GAMMA GLUT T.", "   mg/dl    Valor Normal Mujer: 7 - 32 mg/dl"},
            {"GLOBULINAS", "GLOBULINAS", "   mg/dl    valores Normales: 2.4 - 3.5 mg/dl"},
            {"GLUCOSA", "GLUCOSA", "   mg/dl    Valores Normales: 70 - 100 mg/dl"},
            {"LIPIDOS TOTALES", "LIPIDOS TOTALES", "   mg/dl    valores Normales: 450 - 1000 mg/dl"},
            {"MAGNESIO", "MAGNESIO", "   mg/dl    valores Normales: 19 - 2.3 mg/dl"},
            {"POTASIO", "POTASIO", "   mm/l    valores Normales: 3.5 - 5.5 mm/l"},
            {"PROT TOTALES", "PROT TOTALES", "   g/dl    valores Normales: 6.0 - 8.5 g/dl"},
            {"RELACION A / G", "RELACION A / G", "   1.1 - 2.2"},
            {"SODIO", "SODIO", "   mm/l    valores Normales: 135 - 155 mm/l"},
            {"TRANS GLUT OXAL Hombre", "TRANS GLUT OXAL", "   mg/dl    Valor Normal Hombre: Hasta 38 mg/dl"},
            {"TRANS GLUT OXAL Mujer", "TRANS GLUT OXAL", "   mg/dl    Valor Normal Mujer: Hasta 31 mg/dl"},
            {"TRANS GLUT PIR. Hombre", "TRANS GLUT PIR.", "   mg/dl    Valor Normal Hombre: Hasta 41 mg/dl"},
            {"TRANS GLUT PIR. Mujer", "TRANS GLUT PIR.", "   mg/dl    Valor Normal Mujer: Hasta 32 mg/dl"},
            {"TRIGLICERIDOS", "TRIGLICERIDOS", "   mg/dl    valores Normales: hasta 150 mg/dl"},
            {"UREA", "UREA", "  mg/dl    Valores Normales: 10 - 50 mg/dl"},
        };
        // Keeps the table in step with the 36 items that the test body checks on the window, so
        // that index i matches w.lineas[i].
        QCOMPARE(lines.size(), 36);
        // Row names are 1-based while the item index stays 0-based. For example, row "24 GLUCOSA"
        // carries index 23, which is also the index linesRepeatAndGoOnPastTheEnterLimit runs.
        for (int i = 0; i < lines.size(); ++i)
            QTest::addRow("%d %s", i + 1, qPrintable(lines[i][0]))
                << i << lines[i][0]
                << QStringLiteral("\t") + lines[i][1] + QStringLiteral("\t") + lines[i][2];
    }
    void eachAnalyteItemAppendsItsLine() {
        QFETCH(int, item);
        QFETCH(QString, caption);
        QFETCH(QString, line);
        Entorno e;
        tavtest::Factura f = facturaTexto();
        abrir<Form36>(e, hojaNueva(f), [&](Form36& w) {
            QCOMPARE(w.lineas.size(), 36);
            // Checks the item's own caption before running it, so a misordered item list fails
            // here rather than as a wrong appended line.
            QCOMPARE(w.lineas[item]->text(), caption);
            // Whatever the cursor position, the line goes to the end, on a line of its own.
            tavtest::typeText(w.Rich1, QStringLiteral("Quimica"));
            // Home leaves the cursor before "Quimica". An insert at the cursor would put the line
            // ahead of the word, so the expected text proves the append goes to the end.
            QTest::keyClick(w.Rich1, Qt::Key_Home);
            run(w.lineas[item]);
            // The only separator is the "\n" the item puts before its line; the typed word keeps
            // no trailing newline of its own.
            QCOMPARE(w.Rich1->toPlainText(), QStringLiteral("Quimica\n") + line);
        });
    }

    // Covers both repetition and typed Returns. After clearing the box, 40 Returns leave only 37
    // newlines, yet an item still appends its whole line after them.
    void linesRepeatAndGoOnPastTheEnterLimit() {
        Entorno e;
        tavtest::Factura f = facturaTexto();
        abrir<Form36>(e, hojaNueva(f), [](Form36& w) {
            // Even on an empty box the item's line starts with "\n", so two runs give two
            // identical lines, each with its own leading newline.
            const QString glucosa =
                QStringLiteral("\n\tGLUCOSA\t   mg/dl    Valores Normales: 70 - 100 mg/dl");
            run(w.lineas[23]);
            run(w.lineas[23]);
            QCOMPARE(w.Rich1->toPlainText(), glucosa + glucosa);
            // Empties the box so that the count of typed newlines starts from zero.
            run(w.borrar);
            tavtest::typeText(w.Rich1, QStringLiteral("\r").repeated(40));
            QCOMPARE(w.Rich1->toPlainText(), QStringLiteral("\n").repeated(37));
            run(w.lineas[35]);
            QVERIFY(w.Rich1->toPlainText().endsWith(
                QStringLiteral("\n\tUREA\t  mg/dl    Valores Normales: 10 - 50 mg/dl")));
            // Typing one more character after the appended line does not put it at the end: the
            // text still ends with the line's "mg/dl".
            tavtest::typeText(w.Rich1, QStringLiteral("x"));
            QVERIFY(w.Rich1->toPlainText().endsWith(QStringLiteral("mg/dl")));
        });
    }

    // The sheet is stored under the invoice it was opened for, numbered from that invoice's own rows,
    // with a sheet id, so that printing it marks its lines.
    void savingStoresOneRowWithItsSheetId() {
        Entorno e;
        tavtest::Factura f = facturaTexto();
        // Seeds two rows. One belongs to this invoice, with NumFormato 4 and id 7; the other
        // belongs to a different invoice (f.numero + 100), with NumFormato 9 and id 8.
        exec(QStringLiteral("INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, celda, valor, "
                            "iduniversalformato) VALUES (?, 4, 1, '1', 'x', 7)"),
             {f.numero});
        exec(QStringLiteral("INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, celda, valor, "
                            "iduniversalformato) VALUES (?, 9, 1, '1', 'x', 8)"),
             {f.numero + 100});
        // The success message must appear once when guardar runs.
        e.dialogs.expectMessage(QStringLiteral("El resultado ha sido guardado exitosamente"));
        // abrir returns the Guardado result of the sheet, which is empty when nothing was saved.
        const std::optional<resultados::Guardado> g = abrir<Form36>(e, hojaNueva(f), [](Form36& w) {
            QCOMPARE(w.Label8->text(), QStringLiteral("Ana, Lopez"));
            QCOMPARE(w.Label1->text(), QStringLiteral("NOMBRE DEL PACIENTE"));
            run(w.lineas[0]);
            run(w.guardar);
        });
        QVERIFY(g);
        // The new sheet id is 9, after the ids 7 and 8 already stored.
        QCOMPARE(g->idformato, 9);
        // NumFormato 5 is 4 + 1 from this invoice's own row. The other invoice's 9 is ignored, so
        // the query would find nothing if 10 were used.
        QSqlQuery q =
            exec(QStringLiteral("SELECT NumFormato, Cod_Plantilla, celda, valor, version, iduniversalformato "
                                "FROM resultados WHERE num_factura = ? AND NumFormato = 5"),
                 {f.numero});
        QVERIFY(q.next());
        // Cod_Plantilla 6 is the same code that the printing test uses for "chemistry free text".
        QCOMPARE(q.value(1).toInt(), 6);
        QCOMPARE(q.value(2).toString(), QStringLiteral("1"));
        // The whole box text goes into the single cell "1", including the newline the item put
        // first.
        QCOMPARE(q.value(3).toString(),
                 QStringLiteral("\n\tALBUMINA\t   mg/dl    valores Normales: 3.5 - 5.5 mg/dl"));
        // The version column is left NULL on save.
        QVERIFY(q.value(4).isNull());
        QCOMPARE(q.value(5).toLongLong(), 9);
        // After saving, no EvaluadoTemporal row remains for the invoice.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM EvaluadoTemporal WHERE factura = ?"), {f.numero})
                     .toInt(),
                 0);
    }

    // A free-text sheet prints its whole text, over as many pages as it takes, and marks the lines of
    // its sheet id, the chemistry one too.
    void aLongStoredSheetPrintsWholeAndMarksItsLines_data() {
        QTest::addColumn<int>("plantilla");
        QTest::newRow("free text") << 1;
        QTest::newRow("chemistry free text") << 6;
    }
    void aLongStoredSheetPrintsWholeAndMarksItsLines() {
        QFETCH(int, plantilla);
        Entorno e;
        QTemporaryDir carpeta;
        const QString pdf = carpeta.filePath(QStringLiteral("hoja.pdf"));
        tavtest::Factura f = facturaTexto();
        tavtest::Factura otra = facturaTexto(QStringLiteral("Otro"));
        QStringList lineas;
        // 150 numbered lines are joined with "\n" and stored as one value in cell "1", far more
        // than the frame on screen can show.
        for (int i = 1; i <= 150; ++i)
            lineas << QStringLiteral("Linea %1").arg(i);
        exec(QStringLiteral("INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, celda, valor, "
                            "iduniversalformato) VALUES (?, 1, ?, '1', ?, 31)"),
             {f.numero, plantilla, lineas.join(QLatin1Char('\n'))});
        // This invoice's lines carry sheet id 31 and another invoice's lines carry 32. Printing
        // sheet 31 must therefore mark only the first.
        exec(QStringLiteral(
                 "UPDATE FacturaDetalle SET evaluado = 1, iduniversalformato = 31 WHERE factura = ?"),
             {f.numero});
        exec(QStringLiteral(
                 "UPDATE FacturaDetalle SET evaluado = 1, iduniversalformato = 32 WHERE factura = ?"),
             {otra.numero});
        // Loads the stored sheet by its id; the test cannot go on without it.
        const std::optional<Hoja> h = resultados::hojaguardada(31);
        QVERIFY(h);
        QList<QImage> impresas;
        // The hook collects every image sent to print so that their count and size can be checked
        // afterwards.
        tav::print::testing::setPrintHook([&](const QImage& i) { impresas << i; });
        int alto = 0;
        // Records the frame's height before printing, then answers the default-printer prompt with
        // the PDF path in the temporary folder.
        auto imprimir = [&](VentanaTextoLibre& w) {
            alto = w.Frame1->height();
            e.dialogs.expectDefaultPrinter(pdf);
            run(w.imprimir);
            // The sheet on screen is as it was.
            QCOMPARE(w.Frame1->height(), alto);
        };
        // Template 1 opens in Form19 and template 6 in Form36. Both are VentanaTextoLibre, so one
        // lambda prints either.
        if (plantilla == 1) {
            e.forms.onModal<Form19>([&](Form19& w) {
                imprimir(w);
                w.salir->trigger();
            });
        } else {
            e.forms.onModal<Form36>([&](Form36& w) {
                imprimir(w);
                w.salir->trigger();
            });
        }
        // Opens the sheet; the registered callback prints and then closes the window while this
        // call runs.
        resultados::abrirhoja(*h);
        // Clears the hook so that later tests do not add to this list.
        tav::print::testing::setPrintHook({});

        QCOMPARE(impresas.size(), 1);
        // The printed image must be more than twice the on-screen frame's height. For a 300 px
        // frame, that means over 600 px, which shows the text was laid out past the visible frame.
        QVERIFY2(impresas[0].deviceIndependentSize().height() > 2 * alto,
                 qPrintable(QStringLiteral("printed %1 of %2")
                                .arg(impresas[0].deviceIndependentSize().height())
                                .arg(alto)));
        QFile archivo(pdf);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        const QString contenido = QString::fromLatin1(archivo.readAll());
        // Counts PDF objects of "/Type /Page" not followed by "s", which excludes the "/Pages"
        // tree node. The test needs at least two, meaning the text ran onto a second page.
        QVERIFY2(contenido.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))) >= 2,
                 "one page only");
        // Printing marks this invoice's line once. The other invoice's line, under sheet id 32,
        // keeps num_impresion 0.
        QCOMPARE(
            scalar(QStringLiteral("SELECT num_impresion FROM FacturaDetalle WHERE factura = ?"), {f.numero})
                .toInt(),
            1);
        QCOMPARE(scalar(QStringLiteral("SELECT num_impresion FROM FacturaDetalle WHERE factura = ?"),
                        {otra.numero})
                     .toInt(),
                 0);
    }
};

TAV_TEST(Form36Test);
#include "tst_form36.moc"
