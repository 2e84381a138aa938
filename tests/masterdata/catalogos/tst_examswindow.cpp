/*
 * Drives the exam catalogue window (Form6) and the exam-type dialog (Form3) through simulated
 * clicks, keys and clipboard pastes, then checks both the widgets and the Examenes, TipoExamen and
 * RelSeguroPrecios tables. Each test function gets a fresh Entorno from init(), seeds types and
 * exams through catalogue() or the tavtest helpers, and opens the window with abrir(). Every
 * message an action must raise is queued with env->dialogs.expectMessage before the click that
 * raises it. The window's modo reads 1 while adding, 2 while modifying and 0 once the edit ends.
 * Stored values are read back through the small SQL helpers in the anonymous namespace.
 */
#include "entorno.h"
#include "masterdata/form3.h"
#include "masterdata/form6.h"
#include "platform/widgets/datagrid.h"
#include "shared/reglas/sesion.h"
#include "support/rechazos.h"
#include "workqueue/form3view.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

using tav::dialogs::Answer;
using tav::forms::get;
using tavtest::addExam;
using tavtest::addExamType;
using tavtest::Exam;

namespace {

// Fetches the one Form6 instance through get<> and shows it modeless, so the test keeps control
// and can drive the window as soon as the load has filled the grid and boxes.
Form6& abrir() {
    Form6& f = get<Form6>();
    f.showModeless();
    return f;
}

// Reads one column of the exam with the given code. The column name is spliced into the SQL text
// and only the code is bound, so callers pass fixed column names. When no row matches, the result
// is an invalid QVariant, which deleteRules uses to tell that an exam was removed.
QVariant examField(qint64 code, const QString& column) {
    return tav::data::scalar(QStringLiteral("SELECT ") + column +
                                 QStringLiteral(" FROM Examenes WHERE cod_descripcionexamen = ?"),
                             {code});
}

// Looks up an exam's code by its exact name; the tests keep names unique, so the row found is the
// one just added or renamed.
qint64 examCode(const QString& name) {
    return tav::data::scalar(QStringLiteral("SELECT cod_descripcionexamen FROM Examenes WHERE examen = ?"),
                             {name})
        .toLongLong();
}

// Counts every exam row. Tests compare it with 2, the number catalogue() adds, to show that a
// refused save stored nothing.
qint64 countExams() {
    return tav::data::scalar(QStringLiteral("SELECT COUNT(*) FROM Examenes")).toLongLong();
}

// Clicks the centre of a row's column-1 cell in the types dialog's grid. An empty rect means the
// row is not laid out; QVERIFY2 then fails the test and returns from this helper before the click.
void clickType(Form3& t, int row) {
    const QRect rect = t.DataGrid1->cellRect(row, 1);
    QVERIFY2(!rect.isEmpty(), "the type row is not shown");
    QTest::mouseClick(t.DataGrid1->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

// Each private slot is a QtTest function, and each slot ending in _data supplies the rows for the
// slot of the same name.
class TstExamenes : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;
    // Codes of the two types that catalogue() creates. They stay on the object between test
    // functions, so every test that uses them sets them first, through catalogue() or addExamType.
    qint64 hematologia = 0;
    qint64 quimica = 0;

    // Hemograma (type 1, fills results), Glucosa (type 2, no results, price 0).
    void catalogue() {
        // Types go in before exams because each exam stores its type's code. With a fresh Entorno
        // these come back as 1 and 2, which is why a third type gets 3 in
        // savesTheCodeOfATypeWhoseNameBeginsWithDigits.
        hematologia = addExamType(QStringLiteral("Hematologia"));
        quimica = addExamType(QStringLiteral("Quimica"));
        addExam({hematologia, QStringLiteral("Hemograma"), 150.0, true});
        addExam({quimica, QStringLiteral("Glucosa"), 0.0, false});
    }

private slots:
    // QtTest calls init() and cleanup() around every test function and every data row, so each one
    // starts with empty tables and no queued dialogs.
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    // With no exams, the load raises the "no existe ningun examen" message, so it must be queued
    // before abrir(). The grid then holds only its header row (row 0) and one blank row, and the
    // name box stays empty.
    void emptyCatalogueSaysSo() {
        env->dialogs.expectMessage(QStringLiteral("no existe ningun examen creado hasta el momento"));
        Form6& f = abrir();
        // The load records 6 in the global pantallaactual.
        QCOMPARE(pantallaactual, 6);
        QCOMPARE(f.Grid1->rows(), 2);
        QCOMPARE(f.Grid1->textMatrix(0, 5), QStringLiteral("PRECIO OTROS"));
        QCOMPARE(f.Text2->text(), QString());
    }

    void listAndFlagFollowTheExamShown() {
        catalogue();
        Form6& f = abrir();
        // The list comes in name order, with Glucosa before Hemograma, and ends with a blank row
        // that has no exam.
        QCOMPARE(column(f.Grid1, 2), (QStringList{"Glucosa", "Hemograma", ""}));
        // Prices show two decimals: 0 shows as ".00" and 150 as "150.00".
        QCOMPARE(f.Grid1->textMatrix(1, 3), QStringLiteral(".00"));
        QCOMPARE(f.Grid1->textMatrix(2, 3), QStringLiteral("150.00"));
        // Column 6 stays in the grid but has zero width, so the user never sees it.
        QCOMPARE(f.Grid1->colWidth(6), 0);
        // The first exam is shown with its own flag.
        QCOMPARE(f.Text2->text(), QStringLiteral("Glucosa"));
        // The type box shows "<code>_<name>" of the shown exam's type; for example, "2_Quimica"
        // when quimica is 2.
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("%1_Quimica").arg(quimica));
        QCOMPARE(f.Combo2->currentText(), QStringLiteral("No"));

        // Row 2 is Hemograma. Selecting it refills the price, type and flag boxes from that exam.
        clickCell(f.Grid1, 2);
        QCOMPARE(f.Text3->text(), QStringLiteral("150.00"));
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("%1_Hematologia").arg(hematologia));
        QCOMPARE(f.Combo2->currentText(), QStringLiteral("Si"));

        // The empty last row: no exam, empty boxes and flag; the type box keeps its text.
        clickCell(f.Grid1, 3);
        // examen and tipo hold the codes of the shown exam and its type; 0 means that none is
        // shown.
        QCOMPARE(f.examen, 0);
        QCOMPARE(f.tipo, 0);
        QCOMPARE(f.Text2->text(), QString());
        QCOMPARE(f.Text3->text(), QString());
        QCOMPARE(f.Combo2->currentText(), QString());
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("%1_Hematologia").arg(hematologia));

        // "Cancelar" after an edit shows the flag of the exam shown, not the one typed.
        clickCell(f.Grid1, 1);
        // Modificar starts an edit of Glucosa, whose stored flag is No; the Si chosen during the
        // edit is dropped by Cancelar.
        click(f.modificar);
        choose(f.Combo2, QStringLiteral("Si"));
        click(f.cancelar);
        QCOMPARE(f.Combo2->currentText(), QStringLiteral("No"));
    }

    // Each row gives the search text typed and the sorted names that the filtered grid must list.
    void searchTakesTypedTextLiterally_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("examenes");
        // "GLU" also finds "r.Glucosa 100%", so the match ignores case and may fall anywhere in
        // the name.
        QTest::newRow("part of the name") << "GLU" << QStringList{"Glucosa", "r.Glucosa 100%"};
        // The "%" matches only a literal percent sign, so only the one name holding "100%" is
        // listed.
        QTest::newRow("percent") << "100%" << QStringList{"r.Glucosa 100%"};
        // The underscore matches only itself, so "T_4" finds "T_4 libre" and not "TX4 libre".
        QTest::newRow("underscore") << "T_4" << QStringList{"T_4 libre"};
        // A single quote in the search text must neither break the query nor be dropped.
        QTest::newRow("quote") << "O'" << QStringList{"Factor O'Neil"};
        QTest::newRow("nothing") << "zz" << QStringList{};
    }
    void searchTakesTypedTextLiterally() {
        QFETCH(QString, texto);
        QFETCH(QStringList, examenes);
        catalogue();
        // These four extra Hematologia exams have names holding characters that mean something in
        // SQL patterns or quoting. "TX4 libre" is the name a wildcard "_" would also match.
        for (const char* n : {"r.Glucosa 100%", "T_4 libre", "TX4 libre", "Factor O'Neil"})
            addExam({hematologia, QString::fromLatin1(n)});
        Form6& f = abrir();
        tavtest::typeText(f.Text1, texto);
        QStringList listados = column(f.Grid1, 2);
        // The names are sorted here because order is not what this test checks.
        listados.sort();
        QCOMPARE(listados, examenes);
        // The filtered grid has the header plus one row per match and, unlike the full list, no
        // blank row. "zz" leaves the header alone, which gives 1 row.
        QCOMPARE(f.Grid1->rows(), examenes.size() + 1);
    }

    void saveChecksInOrder() {
        catalogue();
        Form6& f = abrir();
        click(f.agregar);
        // Agregar puts the focus on the type box, the first field the save checks.
        QCOMPARE(f.focusWidget(), f.Combo1);
        env->dialogs.expectMessage(QStringLiteral("Debe especificar el tipo de Examen"));
        click(f.guardar);
        // A refusal uses the critical icon and sends the focus back to the box at fault.
        QCOMPARE(env->dialogs.last().icon, tav::dialogs::Icon::Critical);
        QCOMPARE(f.focusWidget(), f.Combo1);
        choose(f.Combo1, QStringLiteral("%1_Quimica").arg(quimica));
        env->dialogs.expectMessage(QStringLiteral("Debe especificar un Nombre de Examen"));
        click(f.guardar);
        QCOMPARE(env->dialogs.last().icon, tav::dialogs::Icon::Critical);
        QCOMPARE(f.focusWidget(), f.Text2);
        // The refused saves leave the window in add mode (1) with nothing stored, so the user can
        // correct the fields and save again.
        QCOMPARE(f.modo, 1);
        QCOMPARE(countExams(), 2);
    }

    // Each row gives the price text typed into Text3 and the value that must land in the precio
    // column.
    void addsExamWithTypedPrices_data() {
        QTest::addColumn<QString>("precio");
        QTest::addColumn<double>("guardado");
        QTest::newRow("decimals") << "12.5" << 12.5;
        QTest::newRow("empty") << "" << 0.0;
        // The box's key filter drops typed letters, so "a1b2" reaches the save as "12".
        QTest::newRow("letters discarded") << "a1b2" << 12.0;
        // The stored price is rounded to the cent: 12.345 becomes 12.35.
        QTest::newRow("rounded to the cent") << "12.345" << 12.35;
    }
    void addsExamWithTypedPrices() {
        QFETCH(QString, precio);
        QFETCH(double, guardado);
        catalogue();
        Form6& f = abrir();
        click(f.agregar);
        choose(f.Combo1, QStringLiteral("%1_Quimica").arg(quimica));
        choose(f.Combo2, QStringLiteral("No"));
        tavtest::typeText(f.Text2, QStringLiteral("r.Ácido úrico"));
        tavtest::typeText(f.Text3, precio);
        // Text5 feeds the precioo column and Text4 feeds tiempo_entrega, as the checks below read
        // them.
        tavtest::typeText(f.Text5, QStringLiteral("20"));
        tavtest::typeText(f.Text4, QStringLiteral("2 días"));
        env->dialogs.expectMessage(QStringLiteral("Proceso exitoso"));
        click(f.guardar);
        const qint64 nuevo =
            tav::data::scalar(QStringLiteral("SELECT MAX(cod_descripcionexamen) FROM Examenes")).toLongLong();
        QCOMPARE(examField(nuevo, QStringLiteral("examen")).toString(), QStringLiteral("r.Ácido úrico"));
        QCOMPARE(examField(nuevo, QStringLiteral("cod_tipo_examen")).toLongLong(), quimica);
        QCOMPARE(examField(nuevo, QStringLiteral("precio")).toDouble(), guardado);
        QCOMPARE(examField(nuevo, QStringLiteral("precioo")).toDouble(), 20.0);
        QCOMPARE(examField(nuevo, QStringLiteral("tiempo_entrega")).toString(), QStringLiteral("2 días"));
        // The flag chosen as "No" is stored as 0 in llenaresultado.
        QCOMPARE(examField(nuevo, QStringLiteral("llenaresultado")).toInt(), 0);
        // A successful save ends the edit: Agregar comes back on, while Guardar and the name box
        // go off.
        QVERIFY(f.agregar->isEnabled() && !f.guardar->isEnabled() && !f.Text2->isEnabled());
        QCOMPARE(column(f.Grid1, 2), (QStringList{"Glucosa", "Hemograma", "r.Ácido úrico", ""}));
    }

    // The type box shows "code_name"; the code a save stores is the chosen entry's, never read out
    // of the text, so a name that begins with digits changes nothing.
    void savesTheCodeOfATypeWhoseNameBeginsWithDigits() {
        catalogue();
        // With a fresh Entorno the third type gets code 3, so its entry reads "3_12 Horas", and
        // the digits of the name follow straight after the code.
        const qint64 horas = addExamType(QStringLiteral("12 Horas"));
        QCOMPARE(horas, 3);
        Form6& f = abrir();
        click(f.agregar);
        choose(f.Combo1, QStringLiteral("3_12 Horas"));
        tavtest::typeText(f.Text2, QStringLiteral("Cortisol"));
        tavtest::typeText(f.Text3, QStringLiteral("40"));
        env->dialogs.expectMessage(QStringLiteral("Proceso exitoso"));
        click(f.guardar);
        const qint64 cortisol = examCode(QStringLiteral("Cortisol"));
        QCOMPARE(examField(cortisol, QStringLiteral("cod_tipo_examen")).toLongLong(), horas);

        // Modified with the type only shown, as looked up for the exam picked from the list.
        clickCell(f.Grid1, 1);
        QCOMPARE(f.examen, cortisol);
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("3_12 Horas"));
        click(f.modificar);
        // The box is cleared first because typeText appends to what the box already holds.
        f.Text2->clear();
        tavtest::typeText(f.Text2, QStringLiteral("Cortisol AM"));
        env->dialogs.expectMessage(QStringLiteral("Proceso exitoso"));
        click(f.guardar);
        QCOMPARE(examField(cortisol, QStringLiteral("examen")).toString(), QStringLiteral("Cortisol AM"));
        // The rename alone, with no new type chosen, keeps the type code that was shown when the
        // exam was picked.
        QCOMPARE(examField(cortisol, QStringLiteral("cod_tipo_examen")).toLongLong(), horas);

        // And moved to another type by choosing it.
        clickCell(f.Grid1, 1);
        click(f.modificar);
        choose(f.Combo1, QStringLiteral("%1_Quimica").arg(quimica));
        env->dialogs.expectMessage(QStringLiteral("Proceso exitoso"));
        click(f.guardar);
        QCOMPARE(examField(cortisol, QStringLiteral("cod_tipo_examen")).toLongLong(), quimica);
    }

    void modifyKeepsAZeroPriceAndWritesTheFlag() {
        catalogue();
        const qint64 glucosa =
            tav::data::scalar(
                QStringLiteral("SELECT cod_descripcionexamen FROM Examenes WHERE examen = 'Glucosa'"))
                .toLongLong();
        Form6& f = abrir();
        // A search text when saving: the list afterwards is the list alone, in name order.
        tavtest::typeText(f.Text1, QStringLiteral("gluc"));
        // With the filter on, Glucosa is the only row, and it sits at row 1.
        clickCell(f.Grid1, 1);
        QCOMPARE(f.examen, glucosa);
        click(f.modificar);
        // The grid is disabled during Modificar, so the shown exam cannot change mid-edit.
        QVERIFY(!f.Grid1->isEnabled());
        choose(f.Combo2, QStringLiteral("Si"));
        f.Text2->clear();
        tavtest::typeText(f.Text2, QStringLiteral("Glucosa en ayunas"));
        env->dialogs.expectMessage(QStringLiteral("Proceso exitoso"));
        click(f.guardar);
        QCOMPARE(examField(glucosa, QStringLiteral("examen")).toString(),
                 QStringLiteral("Glucosa en ayunas"));
        // The price box was left as shown (".00"), and the stored price stays 0.
        QCOMPARE(examField(glucosa, QStringLiteral("precio")).toDouble(), 0.0);
        QCOMPARE(examField(glucosa, QStringLiteral("llenaresultado")).toInt(), 1);
        QCOMPARE(countExams(), 2);
        // The save clears the search text and reloads the full list, which now holds the new name.
        QCOMPARE(f.Text1->text(), QString());
        QCOMPARE(column(f.Grid1, 2), (QStringList{"Glucosa en ayunas", "Hemograma", ""}));
        QCOMPARE(f.Combo2->currentText(), QStringLiteral("Si"));
    }

    // Each row gives whether the exam is billed, the answer to the confirmation and whether the
    // exam row must be gone. The billed row's -1 is never used, because no confirmation is shown
    // then.
    void deleteRules_data() {
        QTest::addColumn<bool>("facturado");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("borrado");
        QTest::newRow("billed") << true << -1 << false;
        QTest::newRow("answered no") << false << int(Answer::No) << false;
        QTest::newRow("answered yes") << false << int(Answer::Yes) << true;
    }
    void deleteRules() {
        QFETCH(bool, facturado);
        QFETCH(int, respuesta);
        QFETCH(bool, borrado);
        catalogue();
        const qint64 glucosa =
            tav::data::scalar(
                QStringLiteral("SELECT cod_descripcionexamen FROM Examenes WHERE examen = 'Glucosa'"))
                .toLongLong();
        // A price row for the exam in RelSeguroPrecios, with cod_seguro 0, lets the test check
        // that deleting the exam leaves that row in place.
        tav::data::exec(
            QStringLiteral("INSERT INTO RelSeguroPrecios (cod_seguro, Cod_descripcionexamen, precio) "
                           "VALUES (0, ?, 10)"),
            {glucosa});
        if (facturado) {
            tavtest::Invoice inv;
            inv.lineas = {{glucosa, 1, 0}};
            // One invoice line for Glucosa is enough to make it billed.
            tavtest::addInvoice(inv);
        }
        Form6& f = abrir();
        // On load the first exam, Glucosa, is already shown, so Eliminar acts on it without any
        // click on the grid.
        QCOMPARE(f.examen, glucosa);
        if (facturado) {
            env->dialogs.expectMessage(
                QStringLiteral("No se puede eliminar el Examen, tiene facturas creadas a su nombre"));
        } else {
            env->dialogs.expectMessage(QStringLiteral("Esta seguro de eliminar el examen"),
                                       Answer(respuesta));
        }
        click(f.eliminar);
        if (!facturado) {
            QCOMPARE(env->dialogs.last().title, QStringLiteral("Confirme"));
            QCOMPARE(env->dialogs.last().buttons, tav::dialogs::Buttons::YesNo);
            // The confirmation defaults to No, so a stray Enter does not delete.
            QVERIFY(env->dialogs.last().defaultAnswer == tav::dialogs::Answer::No);
        }
        // Only one dialog appears in each case: the billed refusal comes without a confirmation,
        // and a confirmed delete shows no further message.
        QCOMPARE(env->dialogs.shown().size(), 1);
        QCOMPARE(examField(glucosa, QStringLiteral("examen")).isValid(), !borrado);
        // Prices of the exam stay.
        QCOMPARE(tav::data::scalar(QStringLiteral("SELECT COUNT(*) FROM RelSeguroPrecios")).toInt(), 1);
        // After the delete the list reloads without Glucosa.
        if (borrado)
            QCOMPARE(column(f.Grid1, 2), (QStringList{"Hemograma", ""}));
    }

    void plusOpensTypesAndEndsTheEdit() {
        catalogue();
        Form6& f = abrir();
        click(f.agregar);
        tavtest::typeText(f.Text2, QStringLiteral("Nuevo"));
        // onModal registers the handler that runs while Form3 is shown modal, so it must be in
        // place before the click that opens the dialog.
        env->forms.onModal<Form3>([](Form3& t) {
            // In Form3, Command2 stays disabled until a type is picked. Command1 adds the typed
            // name, lists it and clears the box. Command3 leaves the dialog.
            QVERIFY(!t.Command2->isEnabled());
            QCOMPARE(t.DataGrid1->rowCount(), 2);
            tavtest::typeText(t.Text1, QStringLiteral("Serología"));
            click(t.Command1);
            QCOMPARE(t.DataGrid1->rowCount(), 3);
            QCOMPARE(t.Text1->text(), QString());
            click(t.Command3);
        });
        click(f.Command1);
        // done() confirms that the registered handler ran.
        QVERIFY(env->forms.done());
        // Opening the types dialog ends the add in progress: the window goes back to mode 0, and
        // the typed "Nuevo" is never saved.
        QCOMPARE(f.modo, 0);
        QVERIFY(f.agregar->isEnabled() && !f.guardar->isEnabled());
        // The boxes show the grid's current row again: the first exam, highlighted since the load.
        QCOMPARE(f.Text2->text(), QStringLiteral("Glucosa"));
        QCOMPARE(tav::data::scalar(
                     QStringLiteral("SELECT COUNT(*) FROM TipoExamen WHERE tipo_examen = 'Serología'"))
                     .toInt(),
                 1);
        // The new type is offered at once.
        QCOMPARE(f.Combo1->count(), 3);
        // The count is still 2, so the aborted add stored nothing.
        QCOMPARE(countExams(), 2);
        const qint64 serologia =
            tav::data::scalar(QStringLiteral("SELECT MAX(cod_tipo_examen) FROM TipoExamen")).toLongLong();
        click(f.agregar);
        // The type added in the dialog can be picked at once under its new code.
        choose(f.Combo1, QStringLiteral("%1_Serología").arg(serologia));
        tavtest::typeText(f.Text2, QStringLiteral("VDRL"));
        env->dialogs.expectMessage(QStringLiteral("Proceso exitoso"));
        click(f.guardar);
        QCOMPARE(
            tav::data::scalar(QStringLiteral("SELECT cod_tipo_examen FROM Examenes WHERE examen = 'VDRL'"))
                .toLongLong(),
            serologia);
    }

    // "Llena Resultado" shows the flag of the exam shown; "Agregar" starts the new exam at "Si",
    // whatever the exam shown before, until the user changes it.
    void newExamFillsResultsUnlessChanged_data() {
        // Each row gives whether exams exist at load, the flag chosen after Agregar (empty means
        // left as offered) and the llenaresultado value expected.
        QTest::addColumn<bool>("conCatalogo");
        QTest::addColumn<QString>("elegido");
        QTest::addColumn<int>("guardado");
        QTest::newRow("first exam") << false << QString() << 1;
        QTest::newRow("after an exam without results") << true << QString() << 1;
        QTest::newRow("changed to No") << true << QStringLiteral("No") << 0;
        QTest::newRow("changed to Si") << true << QStringLiteral("Si") << 1;
    }
    void newExamFillsResultsUnlessChanged() {
        QFETCH(bool, conCatalogo);
        QFETCH(QString, elegido);
        QFETCH(int, guardado);
        // Without catalogue() only the Quimica type exists, so the empty-catalogue message is
        // queued.
        if (conCatalogo) {
            catalogue();
        } else {
            quimica = addExamType(QStringLiteral("Quimica"));
            env->dialogs.expectMessage(QStringLiteral("no existe ningun examen creado hasta el momento"));
        }
        Form6& f = abrir();
        // With exams, the flag shown is Glucosa's No; with none, the box shows Si on load.
        const QString mostrado = conCatalogo ? QStringLiteral("No") : QStringLiteral("Si");
        QCOMPARE(f.Combo2->currentText(), mostrado);
        click(f.agregar);
        // Agregar always offers Si, whatever was shown before.
        QCOMPARE(f.Combo2->currentText(), QStringLiteral("Si"));
        if (!elegido.isEmpty())
            choose(f.Combo2, elegido);
        choose(f.Combo1, QStringLiteral("%1_Quimica").arg(quimica));
        tavtest::typeText(f.Text2, QStringLiteral("Colesterol"));
        env->dialogs.expectMessage(QStringLiteral("Proceso exitoso"));
        click(f.guardar);
        QCOMPARE(tav::data::scalar(
                     QStringLiteral("SELECT llenaresultado FROM Examenes WHERE examen = 'Colesterol'"))
                     .toInt(),
                 guardado);
    }

    // An exam added while one without results is shown is billed and waits on the work bench; the
    // box still shows the flag of the exam shown afterwards, and a second "Agregar" starts at "Si"
    // again.
    void newExamAfterOneWithoutResultsReachesTheWorkBench() {
        catalogue();
        Form6& f = abrir();
        QCOMPARE(f.Text2->text(), QStringLiteral("Glucosa"));
        QCOMPARE(f.Combo2->currentText(), QStringLiteral("No"));
        // The loop runs twice, so the second Agregar follows a save and a return to Glucosa's No
        // flag.
        for (const QString& nombre : {QStringLiteral("Colesterol"), QStringLiteral("Trigliceridos")}) {
            click(f.agregar);
            QCOMPARE(f.Combo2->currentText(), QStringLiteral("Si"));
            choose(f.Combo1, QStringLiteral("%1_Quimica").arg(quimica));
            tavtest::typeText(f.Text2, nombre);
            env->dialogs.expectMessage(QStringLiteral("Proceso exitoso"));
            click(f.guardar);
            // Back on the first exam of the list, with its own flag.
            QCOMPARE(f.Text2->text(), QStringLiteral("Colesterol"));
            QCOMPARE(f.Combo2->currentText(), QStringLiteral("Si"));
            // Row 2 is Glucosa in both passes: Colesterol, Glucosa, Hemograma, then Trigliceridos.
            clickCell(f.Grid1, 2);
            QCOMPARE(f.Text2->text(), QStringLiteral("Glucosa"));
            QCOMPARE(f.Combo2->currentText(), QStringLiteral("No"));
        }
        const qint64 colesterol = examCode(QStringLiteral("Colesterol"));
        QCOMPARE(examField(colesterol, QStringLiteral("llenaresultado")).toInt(), 1);

        tavtest::Invoice factura;
        // One invoice bills both exams, and addQueueRows must create one queue row for each line.
        factura.lineas = {{colesterol, 1, 0}, {examCode(QStringLiteral("Glucosa")), 1, 0}};
        QCOMPARE(tavtest::addQueueRows(tavtest::addInvoice(factura)).size(), 2);
        // The work bench window is opened and its tree is read as text lines by tavtest::arbol.
        Form3view& mesa = get<Form3view>();
        mesa.showModeless();
        const QStringList arbol = tavtest::arbol(mesa.TreeView1);
        // Colesterol, saved with llenaresultado 1, is listed, while Glucosa, stored with 0, is
        // not.
        QVERIFY2(arbol.contains(QStringLiteral("  Colesterol")), qPrintable(arbol.join(u'|')));
        QVERIFY2(!arbol.contains(QStringLiteral("  Glucosa")), qPrintable(arbol.join(u'|')));
    }

    // After loading, saving or deleting, the highlighted row is the exam the boxes show, so
    // "Modificar" changes the row the user sees selected.
    void highlightedRowIsTheExamShown_data() {
        // Each row names the action done before the highlighted row is checked; "load" does
        // nothing beyond opening the window.
        QTest::addColumn<QString>("accion");
        QTest::newRow("load") << "load";
        QTest::newRow("add") << "add";
        QTest::newRow("modify") << "modify";
        QTest::newRow("delete") << "delete";
    }
    void highlightedRowIsTheExamShown() {
        QFETCH(QString, accion);
        catalogue();
        // With Urocultivo added, the list reads Glucosa, Hemograma, Urocultivo, so row 3 is
        // Urocultivo for modify and delete.
        addExam({hematologia, QStringLiteral("Urocultivo"), 80.0, true});
        Form6& f = abrir();
        if (accion == QLatin1String("add")) {
            click(f.agregar);
            choose(f.Combo1, QStringLiteral("%1_Quimica").arg(quimica));
            tavtest::typeText(f.Text2, QStringLiteral("Zinc"));
            env->dialogs.expectMessage(QStringLiteral("Proceso exitoso"));
            click(f.guardar);
        } else if (accion == QLatin1String("modify")) {
            clickCell(f.Grid1, 3);
            click(f.modificar);
            tavtest::typeText(f.Text4, QStringLiteral("1 día"));
            env->dialogs.expectMessage(QStringLiteral("Proceso exitoso"));
            click(f.guardar);
        } else if (accion == QLatin1String("delete")) {
            clickCell(f.Grid1, 3);
            env->dialogs.expectMessage(QStringLiteral("Esta seguro de eliminar el examen"), Answer::Yes);
            click(f.eliminar);
        }
        // Whatever the action, row 1 is highlighted again, and it holds Glucosa, the first name in
        // order.
        const int fila = f.Grid1->row();
        QCOMPARE(fila, 1);
        // Column 1 of the grid holds the exam code, which must match the form's examen.
        QCOMPARE(f.Grid1->textMatrix(fila, 1).toLongLong(), f.examen);
        QCOMPARE(f.Text2->text(), f.Grid1->textMatrix(fila, 2));

        // The code is kept so that the rename can be checked against the exam the user saw
        // highlighted.
        const qint64 visto = f.examen;
        click(f.modificar);
        f.Text2->clear();
        tavtest::typeText(f.Text2, QStringLiteral("Glucosa basal"));
        env->dialogs.expectMessage(QStringLiteral("Proceso exitoso"));
        click(f.guardar);
        QCOMPARE(examField(visto, QStringLiteral("examen")).toString(), QStringLiteral("Glucosa basal"));
    }

    // Enter adds or renames, as the state allows; Escape leaves as "Salir" does.
    void typesDialogKeys() {
        catalogue();
        Form3& t = get<Form3>();
        t.showModeless();
        // A trailing "\r" acts as Enter. With no type picked, Enter adds the typed name and clears
        // the box.
        tavtest::typeText(t.Text1, QStringLiteral("Serología\r"));
        QCOMPARE(t.DataGrid1->rowCount(), 3);
        QCOMPARE(t.Text1->text(), QString());
        // DataGrid1 rows start at 0 with no header row, so row 1 is Quimica, the second of
        // Hematologia, Quimica and Serología.
        clickType(t, 1);
        t.Text1->clear();
        env->dialogs.expectMessage(QStringLiteral("Se ha modificado el registro"));
        tavtest::typeText(t.Text1, QStringLiteral("Química\r"));
        // With a type picked, Enter renames it rather than adding one, so the count stays 3.
        QCOMPARE(tav::data::scalar(QStringLiteral("SELECT COUNT(*) FROM TipoExamen")).toInt(), 3);
        // After the rename, the add button is enabled again.
        QVERIFY(t.Command1->isEnabled());
        QCOMPARE(
            tav::data::scalar(QStringLiteral("SELECT tipo_examen FROM TipoExamen WHERE cod_tipo_examen = ?"),
                              {quimica})
                .toString(),
            QStringLiteral("Química"));
        QTest::keyClick(t.Text1, Qt::Key_Escape);
        // Escape unloads the dialog, the same as Salir does.
        QVERIFY(!tav::forms::isLoaded<Form3>());
    }

    void typesAreRenamedByCode() {
        catalogue();
        Form3& t = get<Form3>();
        t.showModeless();
        click(t.Command1); // empty name: nothing
        QCOMPARE(t.DataGrid1->rowCount(), 2);
        // The caption of column 1 keeps its leading spaces.
        QCOMPARE(t.DataGrid1->caption(1), QStringLiteral("     Tipo de Examen"));
        clickType(t, 1);
        QCOMPARE(t.codigo, quimica);
        QCOMPARE(t.Text1->text(), QStringLiteral("Quimica"));
        // Picking a type fills the box and the form's codigo, and switches from adding (Command1)
        // to renaming (Command2).
        QVERIFY(t.Command2->isEnabled() && !t.Command1->isEnabled());
        t.Text1->clear();
        tavtest::typeText(t.Text1, QStringLiteral("Química"));
        env->dialogs.expectMessage(QStringLiteral("Se ha modificado el registro"));
        click(t.Command2);
        QCOMPARE(
            tav::data::scalar(QStringLiteral("SELECT tipo_examen FROM TipoExamen WHERE cod_tipo_examen = ?"),
                              {quimica})
                .toString(),
            QStringLiteral("Química"));
        // Hematologia is unchanged because the rename goes by the picked code, not by the name.
        QCOMPARE(
            tav::data::scalar(QStringLiteral("SELECT tipo_examen FROM TipoExamen WHERE cod_tipo_examen = ?"),
                              {hematologia})
                .toString(),
            QStringLiteral("Hematologia"));
        // After the rename, the dialog returns to add mode with an empty box.
        QVERIFY(!t.Command2->isEnabled() && t.Command1->isEnabled());
        QCOMPARE(t.Text1->text(), QString());

        // The exams window shows the new name where it looks the type up.
        Form6& f = abrir();
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("%1_Química").arg(quimica));
    }

    // Neither a paste (key or menu) nor typing leaves a negative price or one above 99,999,999.99.
    void priceBoxesRefuseAmountsOutOfRange_data() {
        // Each row gives the text typed first, the text pasted after it and what the box must hold
        // afterwards.
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("queda");
        QTest::newRow("negative") << ""
                                  << "-5"
                                  << "";
        // Leading blanks do not hide the minus sign.
        QTest::newRow("negative after blanks") << ""
                                               << "  -5"
                                               << "";
        QTest::newRow("above the ceiling") << ""
                                           << "100000000"
                                           << "";
        QTest::newRow("beyond any number") << ""
                                           << "99999999999999999999999"
                                           << "";
        // The paste lands after "1000" and would make "100000000", one above the ceiling, so the
        // whole paste is refused and "1000" stays.
        QTest::newRow("digits that take it above") << "1000"
                                                   << "00000"
                                                   << "1000";
        QTest::newRow("the ceiling itself") << ""
                                            << "99999999.99"
                                            << "99999999.99";
        // "1" followed by the pasted "50.25" gives "150.25", which is within range, so the paste
        // is kept.
        QTest::newRow("a price") << "1"
                                 << "50.25"
                                 << "150.25";
    }
    void priceBoxesRefuseAmountsOutOfRange() {
        QFETCH(QString, antes);
        QFETCH(QString, pegado);
        QFETCH(QString, queda);
        catalogue();
        Form6& f = abrir();
        click(f.agregar);
        // Pass 0 pastes into Text3 with Shift+Insert, and pass 1 pastes into Text5 through
        // QLineEdit::paste, so both paste routes meet the same rows.
        for (int ruta = 0; ruta < 2; ++ruta) {
            QLineEdit* caja = ruta == 0 ? f.Text3 : f.Text5;
            caja->setFocus();
            tavtest::typeText(caja, antes);
            QApplication::clipboard()->setText(pegado);
            if (ruta == 0)
                QTest::keyClick(caja, Qt::Key_Insert, Qt::ShiftModifier); // the paste key the filter lets by
            else
                caja->paste(); // what the box's menu item does
            QCOMPARE(caja->text(), queda);
        }
        // Typing stops at the ceiling too.
        f.Text3->clear();
        // Typing stops after eight digits: a ninth would give 123456789, above 99,999,999.99, so
        // that key and the ones after it are refused.
        tavtest::typeText(f.Text3, QStringLiteral("1234567890"));
        QCOMPARE(f.Text3->text(), QStringLiteral("12345678"));
    }

    // A box filled by any other route is read once at the save: out of range, nothing is stored.
    void saveRefusesAmountsOutOfRange_data() {
        // Each row gives a text that is set straight into Text5, out of range in its own way.
        QTest::addColumn<QString>("precio");
        QTest::newRow("negative") << "-12";
        QTest::newRow("saturated") << "99999999999999999999999";
        QTest::newRow("above the ceiling") << "100000000.00";
    }
    void saveRefusesAmountsOutOfRange() {
        QFETCH(QString, precio);
        catalogue();
        Form6& f = abrir();
        click(f.agregar);
        choose(f.Combo1, QStringLiteral("%1_Quimica").arg(quimica));
        tavtest::typeText(f.Text2, QStringLiteral("Urea"));
        // setText passes neither the key filter nor the paste check, so only the check made at the
        // save can refuse the text.
        f.Text5->setText(precio);
        env->dialogs.expectMessage(QStringLiteral("El monto debe ser un numero entre 0 y 99999999.99"));
        click(f.guardar);
        QCOMPARE(env->dialogs.last().icon, tav::dialogs::Icon::Critical);
        // The focus goes to the box at fault, and Guardar stays enabled so the price can be
        // corrected and saved.
        QCOMPARE(f.focusWidget(), f.Text5);
        QCOMPARE(countExams(), 2);
        QVERIFY(f.guardar->isEnabled());
    }

    // A price box holding ".00" is selected with Ctrl+A and typed over: the price typed is stored.
    void modifiedPriceIsTypedOverTheOldOne() {
        catalogue();
        const qint64 glucosa = examCode(QStringLiteral("Glucosa"));
        Form6& f = abrir();
        clickCell(f.Grid1, tavtest::rowOf(f.Grid1, QStringLiteral("Glucosa"), 2));
        click(f.modificar);
        // Glucosa's stored price of 0 shows as ".00" when the edit starts.
        QCOMPARE(f.Text3->text(), QStringLiteral(".00"));
        QTest::mouseClick(f.Text3, Qt::LeftButton);
        // Ctrl+A selects the whole box, so the typed text replaces ".00" instead of following it.
        QTest::keyClick(f.Text3, Qt::Key_A, Qt::ControlModifier);
        tavtest::typeText(f.Text3, QStringLiteral("250.50"));
        QCOMPARE(f.Text3->text(), QStringLiteral("250.50"));
        env->dialogs.expectMessage(QStringLiteral("Proceso exitoso"));
        click(f.guardar);
        QCOMPARE(examField(glucosa, QStringLiteral("precio")).toDouble(), 250.5);
    }

    // A price box is read whole: a text that is not one amount, typed after the old price or
    // pasted, is refused with the focus on its box, and nothing is stored.
    void priceThatIsNotOneNumberIsRefused_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("pegado"); // pasted over the whole box; typed after the old price otherwise
        QTest::addColumn<int>("caja");    // 3 "Precio Normal", 5 "Precio Otros"
        // Typed after the old ".00", this row gives ".00250.50", which holds two points.
        QTest::newRow("typed after the old price") << "250.50" << false << 3;
        QTest::newRow("a slash") << "12/5" << true << 3;
        QTest::newRow("two points") << "1.2.3" << true << 5;
        QTest::newRow("letters") << "abc" << true << 3;
        QTest::newRow("a point alone") << "." << true << 5;
    }
    void priceThatIsNotOneNumberIsRefused() {
        QFETCH(QString, texto);
        QFETCH(bool, pegado);
        QFETCH(int, caja);
        catalogue();
        const qint64 glucosa = examCode(QStringLiteral("Glucosa"));
        Form6& f = abrir();
        clickCell(f.Grid1, tavtest::rowOf(f.Grid1, QStringLiteral("Glucosa"), 2));
        click(f.modificar);
        QLineEdit* precio = caja == 3 ? f.Text3 : f.Text5;
        QTest::mouseClick(precio, Qt::LeftButton);
        if (pegado) {
            QApplication::clipboard()->setText(texto);
            QTest::keyClick(precio, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(precio, Qt::Key_V, Qt::ControlModifier);
        } else {
            // End puts the cursor after the old ".00", so the typed text follows it.
            QTest::keyClick(precio, Qt::Key_End);
            tavtest::typeText(precio, texto);
        }
        const QString mostrado = precio->text();
        // The box holds each of these texts exactly as given, so only the whole-box check at the
        // save can refuse them.
        QVERIFY2(mostrado == (pegado ? texto : QStringLiteral(".00") + texto), qPrintable(mostrado));
        f.Text2->clear();
        tavtest::typeText(f.Text2, QStringLiteral("Glucosa en ayunas"));
        env->dialogs.expectMessage(QStringLiteral("El monto debe ser un numero entre 0 y 99999999.99"));
        click(f.guardar);
        QCOMPARE(env->dialogs.last().icon, tav::dialogs::Icon::Critical);
        QCOMPARE(f.focusWidget(), precio);
        // The refusal keeps the window modifying (mode 2) with the bad text still in the box, and
        // the stored name and both prices stay as they were.
        QCOMPARE(f.modo, 2);
        QCOMPARE(precio->text(), mostrado);
        QCOMPARE(examField(glucosa, QStringLiteral("examen")).toString(), QStringLiteral("Glucosa"));
        QCOMPARE(examField(glucosa, QStringLiteral("precio")).toDouble(), 0.0);
        QCOMPARE(examField(glucosa, QStringLiteral("precioo")).toDouble(), 0.0);
    }

    // A price refused at "Guardar" after the clerk went on to the delivery time: the refusal names
    // the price, the keys go back into it with its text selected, and the digit typed next replaces
    // it ("9", never "1/29"); the save then stores what was typed.
    void aRefusedPriceIsTypedOver_data() {
        // Each row gives the object name of the box that gets the bad paste, the pasted text, that
        // box's column, the other price's column and the value typed into the other price.
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QString>("otra"); // the other price's column, which keeps what was typed
        QTest::addColumn<double>("enlaotra");
        // Text5 gets "1/2", while Text3 keeps the 150 typed earlier, which must land in precio.
        QTest::newRow("Precio Otros") << "Text5"
                                      << "1/2"
                                      << "precioo"
                                      << "precio" << 150.0;
        QTest::newRow("Precio Normal") << "Text3"
                                       << "12/5"
                                       << "precio"
                                       << "precioo" << 120.0;
    }
    void aRefusedPriceIsTypedOver() {
        QFETCH(QString, caja);
        QFETCH(QString, pegado);
        QFETCH(QString, columna);
        QFETCH(QString, otra);
        QFETCH(double, enlaotra);
        catalogue();
        Form6& f = abrir();
        // Every click in this test goes through tavtest::clic with Clic::Mano.
        tavtest::clic(f.agregar, tavtest::Clic::Mano);
        choose(f.Combo1, QStringLiteral("%1_Quimica").arg(quimica));
        tavtest::typeText(f.Text2, QStringLiteral("Urea"));
        tavtest::typeText(f.Text3, QStringLiteral("150"));
        tavtest::typeText(f.Text5, QStringLiteral("120"));
        // The price box is found by the object name given in the data row.
        auto* precio = f.findChild<QLineEdit*>(caja);
        tavtest::clic(precio, tavtest::Clic::Mano);
        QApplication::clipboard()->setText(pegado);
        QTest::keyClick(precio, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(precio, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(precio->text(), pegado);
        tavtest::clic(f.Text4, tavtest::Clic::Mano);
        tavtest::typeText(f.Text4, QStringLiteral("2 días"));

        const QString aviso = QStringLiteral("El monto debe ser un numero entre 0 y 99999999.99");
        // The refusal check runs through tavtest::rechazadoenlacaja with the Guardar button, the
        // message listed twice and the name of the box that holds the bad text.
        tavtest::rechazadoenlacaja(env->dialogs, f.guardar, tavtest::Clic::Mano, {aviso, aviso}, caja);
        QCOMPARE(env->dialogs.last().icon, tav::dialogs::Icon::Critical);
        // The refused text comes back selected, so the next key replaces it.
        QCOMPARE(precio->selectedText(), pegado);
        QCOMPARE(countExams(), 2);
        // teclearaqui types into whatever holds the focus. A box reading "9" proves that the focus
        // returned to the refused price and that the selection was replaced.
        tavtest::teclearaqui(QStringLiteral("9"));
        QCOMPARE(precio->text(), QStringLiteral("9"));
        // The delivery time typed before the refusal is kept.
        QCOMPARE(f.Text4->text(), QStringLiteral("2 días"));

        env->dialogs.expectMessage(QStringLiteral("Proceso exitoso"));
        tavtest::clic(f.guardar, tavtest::Clic::Mano);
        const qint64 urea = examCode(QStringLiteral("Urea"));
        // The refused column now stores the 9, and the other price keeps its typed value.
        QCOMPARE(examField(urea, columna).toDouble(), 9.0);
        QCOMPARE(examField(urea, otra).toDouble(), enlaotra);
        QCOMPARE(examField(urea, QStringLiteral("tiempo_entrega")).toString(), QStringLiteral("2 días"));
    }

    void priceKeysAndTypeKeysAreFiltered() {
        catalogue();
        Form6& f = abrir();
        click(f.agregar);
        // The key filter drops the letter, the comma and the minus, and lets points, digits and
        // "/" through, so "L.1,5-0./9" becomes ".150./9".
        tavtest::typeText(f.Text3, QStringLiteral("L.1,5-0./9"));
        QCOMPARE(f.Text3->text(), QStringLiteral(".150./9"));
        // Typed text does not reach the type box, so a type can only be chosen from its list.
        tavtest::typeText(f.Combo1, QStringLiteral("3_x"));
        QCOMPARE(f.Combo1->currentText(), QString());
    }
};

TAV_TEST(TstExamenes);
#include "tst_examswindow.moc"
