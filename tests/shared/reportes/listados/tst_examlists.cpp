/*
 * Checks the exam-list layouts by printing each default instance over the fixture's rows,
 * comparing the texts that named controls print, and then checking a few geometry and style
 * values. examsByType and examListForDoctors read the same four exam rows. The letterhead test
 * first adds rows to TipoExamen, then checks that the one empty band per type decides how many
 * pages are printed.
 */
#include "fixture.h"
#include "platform/data/db.h"
#include "platform/report/layout.h"
#include "shared/reportes/datareport14.h"
#include "shared/reportes/datareport19.h"
#include "shared/reportes/datareport3.h"
#include "support/testmain.h"

#include <QTest>

using namespace listados;
using tav::report::instance;

class ExamListLayoutsTest : public LayoutTest {
    Q_OBJECT
private slots:
    // Every exam type heads its exams; a type without exams prints its heading alone.
    void examsByType() {
        const auto doc = print(instance<DataReport3>());
        QCOMPARE(doc.title, QStringLiteral("Lista de Examenes brindados."));
        // Each column heading is expected three times, once per exam type, including "Vacio",
        // which has no exam rows. The four exam rows print their code, name, price and delivery
        // time.
        const QString diff =
            mismatch(doc, {{"titulo", {"Listado de Examenes y Tipos de Examenes"}},
                           {"txt_cod_tipo_examen", {"1", "2", "3"}},
                           {"txt_tipo_examen", {"Hematologia", "Quimica", "Vacio"}},
                           {"lbl_cod_descripcionexamen", QStringList(3, "CODIGO")},
                           {"lbl_examen", QStringList(3, "EXAMEN")},
                           {"lbl_precio", QStringList(3, "PRECIO")},
                           {"lbl_tiempo_entrega", QStringList(3, "TIEMPO DE ENTREGA")},
                           {"txt_cod_descripcionexamen", {"1", "2", "3", "4"}},
                           {"txt_examen", {"Hemograma", "Glucosa", "r.Cultivo", "Colesterol"}},
                           {"txt_precio", {"150.00", "80.00", "300.00", "95.50"}},
                           {"txt_tiempo_entrega", {"1 dia", "2 horas", "5 dias", "1 dia"}}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // The top margin is read from the layout itself, not from the printed document.
        QCOMPARE(instance<DataReport3>().margins.top(), 500);
        // A 64-character exam name must fit in the exam column of the first page.
        QVERIFY(
            showsWhole(*doc.pages.front().find(QStringLiteral("txt_examen")).front(),
                       QStringLiteral("Perfil lipidico completo con colesterol HDL, LDL y trigliceridos")));
    }

    // The doctors' list: code and name, and an empty box to tick beside every exam.
    void examListForDoctors() {
        const auto doc = print(instance<DataReport14>());
        const QString diff =
            mismatch(doc, {{"titulo", {"Listado de Examenes y Tipos de Examenes"}},
                           {"lbl_SELECCIONADO", QStringList(3, "SELECCIONADO")},
                           {"txt_examen", {"Hemograma", "Glucosa", "r.Cultivo", "Colesterol"}},
                           {"txt_precio", {}}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // There is one tick box per exam row, so the four fixture exams give four boxes.
        QCOMPARE(itemsOf(doc, QStringLiteral("casilla")), 4);
        const auto* box = doc.pages.front().find(QStringLiteral("casilla")).front();
        QCOMPARE(box->kind, tav::report::ItemKind::Box);
        // The box has no fill colour and a border wider than zero, so it prints as an empty
        // outlined square for the doctor to mark.
        QVERIFY(!box->backColor.isValid());
        QVERIFY(box->lineWidth > 0);
    }

    // The letterhead prints the header and one empty band of 1440 twips per exam type: ten types run
    // onto a second page.
    void letterheadBandPerExamType_data() {
        QTest::addColumn<int>("types");
        QTest::addColumn<int>("pages");
        QTest::newRow("three types") << 3 << 1;
        QTest::newRow("ten types") << 10 << 2;
    }
    void letterheadBandPerExamType() {
        QFETCH(int, types);
        QFETCH(int, pages);
        // The fixture already holds types 1 to 3, so this loop adds types 4 through the row's
        // count. For "three types" it never runs. For "ten types" it inserts seven rows.
        for (int i = 4; i <= types; ++i)
            tav::data::exec(QStringLiteral("INSERT INTO TipoExamen (tipo_examen) VALUES (?)"),
                            {QString::number(i)});
        const DataReport19& layout = instance<DataReport19>();
        // The detail band is 1440 twips tall with no controls, so each type row prints only blank
        // space.
        QCOMPARE(layout.detail().height, 1440);
        QVERIFY(layout.detail().controls().empty());
        QCOMPARE(layout.margins.top(), 900);
        const auto doc = print(layout);
        // Three bands add 4320 twips of detail and are expected to fit on one page. Ten bands add
        // 14400 twips under the 900-twip top margin and the header, and are expected to spill onto
        // a second page.
        QCOMPARE(int(doc.pages.size()), pages);
        // Even when the letterhead runs over two pages, the laboratory name and address are
        // printed only once in the whole document.
        QCOMPARE(textsOf(doc, QStringLiteral("laboratorio")).size(), 1);
        QCOMPARE(textsOf(doc, QStringLiteral("direccion")).size(), 1);
        // The letterhead has no tax-number control, unlike the other layouts' headers.
        QVERIFY(layout.control(QStringLiteral("rtn")) == nullptr);
    }
};

TAV_TEST(ExamListLayoutsTest);
#include "tst_examlists.moc"
