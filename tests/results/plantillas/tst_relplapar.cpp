/*
 * Tests for the relplapar window, which builds a template's composition in List2 from the
 * parameters in List1 and stores it as that template's next version. Each test makes a fresh
 * Entorno, seeds parameters and stored versions with the plantillas.h helpers, and opens the
 * window through tavtest::showWindow. The helpers below drive the widgets as a user does: choose a
 * template, pick a parameter and press add, press Guardar. Checks cover List2's rows and
 * selection, whether Command8 (Guardar) is enabled, the dialogs shown and the codes stored per
 * version. Dialog answers must be queued with expectMessage before the click that raises them.
 */
#include "plantillas.h"

#include "platform/widgets/datagrid.h"
#include "platform/widgets/flexgrid.h"
#include "results/form20.h"
#include "results/form21.h"
#include "results/form22.h"
#include "results/mparametros.h"
#include "results/relplapar.h"
#include "support/testmain.h"
#include "support/typing.h"

#include "support/gestos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

using namespace tav;
using tav::data::exec;
using tav::data::scalar;
using tav::dialogs::Answer;
using tav::dialogs::Icon;

namespace {

// The confirmation every save asks first; save() and the tests that answer it No or Yes themselves
// queue this same text, so a change of the window's wording, spacing or \r breaks must be made
// here too.
const QString kQuestion = QStringLiteral("                      Modificacion Critica del Sistema\r\r"
                                         "Usted esta a punto de modificar su formato de resultados\r"
                                         "                   ¿Esta seguro que desea continuar?");

// Picks a template from the drop-down list as the user does.
void chooseTemplate(relplapar& w, const QString& name) {
    // Looks the template up by its visible text, so a renamed template is chosen by its new name.
    const int i = w.Combo1->findText(name);
    // A QVERIFY2 failure here returns only from this helper; the failure is recorded but the
    // calling test goes on with its next step.
    QVERIFY2(i >= 0, qPrintable(QStringLiteral("no entry ") + name));
    w.Combo1->setCurrentIndex(i);
    // setCurrentIndex alone does not emit activated, which Qt sends only on user interaction, so
    // the signal is emitted by hand to reach what the window connects to it.
    emit w.Combo1->activated(i);
}

// Clicks the centre of the row's visual rectangle; scrolling first keeps rows beyond the visible
// area, as in the 25-line composition, inside the viewport.
void clickItem(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    QVERIFY2(item, qPrintable(QStringLiteral("no row %1 in %2").arg(row).arg(list->objectName())));
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Selects `name` in the parameter list and presses the add button.
void addLine(relplapar& w, const QString& name) {
    // An exact match keeps "Hemoglobina" from also finding "Hemoglobina Total"; if two rows share
    // a name the first one is clicked.
    const QList<QListWidgetItem*> found = w.List1->findItems(name, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(QStringLiteral("no parameter ") + name));
    clickItem(w.List1, w.List1->row(found.first()));
    click(w.Command4);
}

// Returns -1 when nothing is selected, the same value the move-and-remove data table uses for
// "none".
int selectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// Saves the composition, answering Yes, and expects the closing message.
void save(Entorno& e, relplapar& w, const QString& closing) {
    // Both answers are queued before the click and in order: the question answered Yes, then the
    // closing message naming the version.
    e.dialogs.expectMessage(kQuestion, Answer::Yes);
    e.dialogs.expectMessage(closing);
    click(w.Command8);
}

} // namespace

// Each slot builds its own Entorno, so no test sees the parameters, versions or dialogs of
// another.
class RelplaparTest : public QObject {
    Q_OBJECT
private slots:
    // A template is chosen by its code, which its item carries: a renamed template is still offered
    // and its version is stored under its code.
    void aTemplateIsChosenByItsCode() {
        Entorno e;
        // Only the name of code 3 changes: the combo must still list codes 2, 3 and 4 in that
        // order, read from each item's data.
        exec(QStringLiteral("UPDATE Plantilla SET Plantilla = 'Orina' WHERE Cod_Plantilla = 3"));
        // The last field is the parameter's code, as the stored version codes show, here {2} for
        // Color.
        addParameter({QStringLiteral("Color"), {}, {}, 2});
        relplapar& w = tavtest::showWindow<relplapar>();
        QList<qint64> codes;
        for (int i = 0; i < w.Combo1->count(); ++i)
            codes << w.Combo1->itemData(i).toLongLong();
        QCOMPARE(codes, (QList<qint64>{2, 3, 4}));
        chooseTemplate(w, QStringLiteral("Orina"));
        addLine(w, QStringLiteral("Color"));
        // The closing message still says Uroanalisis although the combo shows Orina, so the
        // message is not taken from the item's text.
        save(e, w, QStringLiteral("El formato de Uroanalisis se ha guardado con la version 1"));
        QCOMPARE(versionCodes(Plantilla::Uroanalisis, 1), QList<qint64>{2});
    }

    // Opens with no template chosen, Guardar disabled and List2 empty.
    void offersTheGridTemplatesAndEveryParameter() {
        Entorno e;
        addParameter({QStringLiteral("Hemoglobina"), {}, {}, 2});
        addParameter({QStringLiteral("Albumina"), {}, {}, 3});
        relplapar& w = tavtest::showWindow<relplapar>();
        QStringList templates;
        for (int i = 0; i < w.Combo1->count(); ++i)
            templates << w.Combo1->itemText(i);
        QCOMPARE(templates, (QStringList{"Hematologia", "Uroanalisis", "Quimica - Clinica"}));
        QCOMPARE(w.Combo1->currentIndex(), -1);
        QCOMPARE(w.Combo1->placeholderText(), QStringLiteral(">>> Seleccione un valor <<<"));
        // Albumina was added after Hemoglobina but comes first: parameters are listed by name, and
        // the line-break entry follows them at the end.
        QCOMPARE(tavtest::listItems(w.List1),
                 (QStringList{"Albumina", "Hemoglobina", "_____SALTO DE LINEA_____"}));
        QVERIFY(tavtest::listItems(w.List2).isEmpty());
        QVERIFY(!w.Command8->isEnabled());
        // Typed keys never choose a template.
        tavtest::typeText(w.Combo1, QStringLiteral("Hu"));
        // Typing into the combo leaves the index at -1, so only activation through chooseTemplate
        // selects a template.
        QCOMPARE(w.Combo1->currentIndex(), -1);
    }

    void choosingATemplateListsItsCurrentVersionWithTodaysNames() {
        Entorno e;
        addParameter({QStringLiteral("Hemoglobina"), {}, {}, 2});
        addParameter({QStringLiteral("Hematocrito"), {}, {}, 3});
        // Version 2 is the highest, so choosing Hematologia lists its lines, Hematocrito, break,
        // Hemoglobina, and not version 1's single line.
        addTemplateVersion(Plantilla::Hematologia, {2}, 1);
        addTemplateVersion(Plantilla::Hematologia, {3, lineBreak(), 2}, 2);
        // The rename comes after both versions were stored; List2 shows the new name because a
        // stored line holds the parameter's code.
        exec(QStringLiteral("UPDATE parametros SET Parametro = 'Hemoglobina Total' WHERE Cod_parametro = 2"));
        relplapar& w = tavtest::showWindow<relplapar>();
        chooseTemplate(w, QStringLiteral("Hematologia"));
        QCOMPARE(tavtest::listItems(w.List2),
                 (QStringList{"Hematocrito", "_____SALTO DE LINEA_____", "Hemoglobina Total"}));
        // Loading a stored version is not a change, so Guardar stays disabled.
        QVERIFY(!w.Command8->isEnabled());
        // A template with no version lists nothing, whatever was listed before.
        chooseTemplate(w, QStringLiteral("Uroanalisis"));
        QVERIFY(tavtest::listItems(w.List2).isEmpty());
    }

    void addingRefusesARepeatedParameterButNotTheLineBreak() {
        Entorno e;
        addParameter({QStringLiteral("Hemoglobina"), {}, {}, 2});
        relplapar& w = tavtest::showWindow<relplapar>();
        // With no template chosen, adding shows this information message and leaves List2 empty.
        e.dialogs.expectMessage(QStringLiteral("Seleccione un formato antes de agregar parametros"));
        addLine(w, QStringLiteral("Hemoglobina"));
        QCOMPARE(int(e.dialogs.last().icon), int(Icon::Information));
        QVERIFY(tavtest::listItems(w.List2).isEmpty());
        QVERIFY(!w.Command8->isEnabled());

        chooseTemplate(w, QStringLiteral("Hematologia"));
        addLine(w, QStringLiteral("Hemoglobina"));
        // The line break may be added any number of times; the newest line, row 2 here, becomes
        // the selection.
        addLine(w, QStringLiteral("_____SALTO DE LINEA_____"));
        addLine(w, QStringLiteral("_____SALTO DE LINEA_____"));
        QCOMPARE(selectedRow(w.List2), 2);
        QCOMPARE(tavtest::listItems(w.List2),
                 (QStringList{"Hemoglobina", "_____SALTO DE LINEA_____", "_____SALTO DE LINEA_____"}));
        // Choosing the same template again reloads it from storage: Hematologia has no version, so
        // the unsaved lines are dropped and Guardar is disabled again.
        chooseTemplate(w, QStringLiteral("Hematologia")); // drops the composition
        QVERIFY(tavtest::listItems(w.List2).isEmpty());
        QVERIFY(!w.Command8->isEnabled());
        addLine(w, QStringLiteral("Hemoglobina"));
        addLine(w, QStringLiteral("_____SALTO DE LINEA_____"));
        clickItem(w.List2, 1);
        // Cancelar clears the template choice as well as the composition.
        click(w.Command6); // Cancelar
        QCOMPARE(w.Combo1->currentIndex(), -1);
        QVERIFY(tavtest::listItems(w.List2).isEmpty());
        QVERIFY(!w.Command8->isEnabled());

        chooseTemplate(w, QStringLiteral("Hematologia"));
        addLine(w, QStringLiteral("Hemoglobina"));
        addLine(w, QStringLiteral("_____SALTO DE LINEA_____"));
        // Guardar is disabled by hand so the next check shows that the refused add itself enables
        // it again.
        w.Command8->setEnabled(false);
        // A repeated parameter is refused without a message: List2 keeps two rows and the
        // selection moves to the existing Hemoglobina at row 0.
        addLine(w, QStringLiteral("Hemoglobina"));
        QCOMPARE(tavtest::listItems(w.List2), (QStringList{"Hemoglobina", "_____SALTO DE LINEA_____"}));
        QCOMPARE(selectedRow(w.List2), 0);
        QVERIFY(w.Command8->isEnabled());
        // The single dialog shown is the earlier "Seleccione un formato" message.
        QCOMPARE(e.dialogs.shown().size(), 1);
    }

    void movingAndRemovingLines_data() {
        // Each row gives the List2 row clicked first, the button's object name, the rows expected
        // after the press and the selection expected after it.
        QTest::addColumn<int>("selected"); // -1: none
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("selectedAfter");
        // A moved line stays selected: pressing up on B at row 1 gives B, A, C with row 0
        // selected; up at the first row and down at the last change nothing.
        QTest::newRow("up") << 1 << "Command1" << QStringList{"B", "A", "C"} << 0;
        QTest::newRow("first up") << 0 << "Command1" << QStringList{"A", "B", "C"} << 0;
        QTest::newRow("down") << 1 << "Command2" << QStringList{"A", "C", "B"} << 2;
        QTest::newRow("last down") << 2 << "Command2" << QStringList{"A", "B", "C"} << 2;
        QTest::newRow("down with none") << -1 << "Command2" << QStringList{"A", "B", "C"} << -1;
        QTest::newRow("up with none") << -1 << "Command1" << QStringList{"A", "B", "C"} << -1;
        // Removing clears the selection, so a second press would remove nothing.
        QTest::newRow("remove") << 1 << "Command5" << QStringList{"A", "C"} << -1;
        QTest::newRow("remove with none") << -1 << "Command5" << QStringList{"A", "B", "C"} << -1;
    }
    void movingAndRemovingLines() {
        QFETCH(int, selected);
        QFETCH(QString, button);
        QFETCH(QStringList, after);
        QFETCH(int, selectedAfter);
        Entorno e;
        addParameter({QStringLiteral("A"), {}, {}, 2});
        addParameter({QStringLiteral("B"), {}, {}, 3});
        addParameter({QStringLiteral("C"), {}, {}, 4});
        addTemplateVersion(Plantilla::QuimicaClinica, {2, 3, 4}, 1);
        relplapar& w = tavtest::showWindow<relplapar>();
        chooseTemplate(w, QStringLiteral("Quimica - Clinica"));
        if (selected >= 0)
            clickItem(w.List2, selected);
        // Loading the stored version left Guardar disabled, so the enabled check below can only
        // come from the press.
        QVERIFY(!w.Command8->isEnabled());
        // Buttons are found by object name, so the data column must match each button's
        // objectName.
        click(w.findChild<QPushButton*>(button));
        QCOMPARE(tavtest::listItems(w.List2), after);
        QCOMPARE(selectedRow(w.List2), selectedAfter);
        // Every press enables Guardar, also when it changed nothing.
        QVERIFY(w.Command8->isEnabled());
    }

    void savingWritesTheNextVersionAndKeepsTheOlderOnes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("code");
        // highest is the number of versions already stored; the save must write version highest +
        // 1, e.g. 4 gives version 5.
        QTest::addColumn<qint64>("highest"); // 0: no version yet
        QTest::addColumn<QString>("closing");
        QTest::newRow("urinalysis after version 4")
            << "Uroanalisis" << qint64(3) << qint64(4)
            << "El formato de Uroanalisis se ha guardado con la version 5";
        QTest::newRow("first hematology version")
            << "Hematologia" << qint64(2) << qint64(0)
            << "El formato de Hematologia se ha guardado con la version 1";
        QTest::newRow("chemistry") << "Quimica - Clinica" << qint64(4) << qint64(1)
                                   << "El formato de Quimica Clinica se ha guardado con la version 2";
    }
    void savingWritesTheNextVersionAndKeepsTheOlderOnes() {
        QFETCH(QString, name);
        QFETCH(qint64, code);
        QFETCH(qint64, highest);
        QFETCH(QString, closing);
        Entorno e;
        addParameter({QStringLiteral("Color"), {}, {}, 2});
        addParameter({QStringLiteral("Aspecto"), {}, {}, 3});
        addParameter({QStringLiteral("Densidad"), {}, {}, 4});
        for (qint64 v = 1; v <= highest; ++v)
            addTemplateVersion(plantillas::desdecodigo(code), {4, 2}, v);
        // Versions of a different template are seeded up to 9: code 3 gets template 2's and the
        // others get template 3's, and the save must still number from the chosen template's own
        // highest.
        addTemplateVersion(plantillas::desdecodigo(code == 2 ? 3 : 2), {3},
                           9); // another template's versions count for nothing
        relplapar& w = tavtest::showWindow<relplapar>();
        chooseTemplate(w, name);
        if (highest) { // the older lines are kept but the first
            // The loaded version lists Densidad, Color; removing row 0 leaves Color, so the
            // expected composition starts with Color only when a version existed.
            clickItem(w.List2, 0);
            click(w.Command5);
        }
        addLine(w, QStringLiteral("Aspecto"));
        addLine(w, QStringLiteral("_____SALTO DE LINEA_____"));
        addLine(w, QStringLiteral("Densidad"));
        QStringList expected = highest ? QStringList{"Color"} : QStringList{};
        expected << "Aspecto"
                 << "_____SALTO DE LINEA_____"
                 << "Densidad";
        QCOMPARE(tavtest::listItems(w.List2), expected);
        save(e, w, closing);
        // The first dialog shown is the question, with Yes and No buttons and no icon.
        QCOMPARE(int(e.dialogs.shown().first().buttons), int(tav::dialogs::Buttons::YesNo));
        QCOMPARE(int(e.dialogs.shown().first().icon), int(Icon::None));
        // A completed save disables Guardar until the composition changes again.
        QVERIFY(!w.Command8->isEnabled());

        QList<qint64> codes = highest ? QList<qint64>{2} : QList<qint64>{};
        // The new version's codes follow the composition: Color 2 when kept, then Aspecto 3, the
        // line break's code and Densidad 4; e.g. urinalysis version 5 is {2, 3, break, 4}.
        codes << 3 << lineBreak() << 4;
        QCOMPARE(versionCodes(plantillas::desdecodigo(code), highest + 1), codes);
        // Versions 1 to highest are left as they were, {4, 2} each.
        for (qint64 v = 1; v <= highest; ++v)
            QCOMPARE(versionCodes(plantillas::desdecodigo(code), v), (QList<qint64>{4, 2}));
        // Choosing the template again lists the saved version.
        chooseTemplate(w, name);
        QCOMPARE(tavtest::listItems(w.List2), expected);
    }

    void saveAnsweredNoOrWithNoLineWritesNothing() {
        Entorno e;
        addParameter({QStringLiteral("Color"), {}, {}, 2});
        relplapar& w = tavtest::showWindow<relplapar>();
        chooseTemplate(w, QStringLiteral("Uroanalisis"));
        // Remove with nothing selected still enables Guardar, leaving an empty composition to
        // save.
        click(w.Command5);
        e.dialogs.expectMessage(QStringLiteral("Seleccione un formato antes de Guardar"));
        // An empty composition gets this information message and writes nothing; Guardar stays
        // enabled.
        click(w.Command8);
        QCOMPARE(int(e.dialogs.last().icon), int(Icon::Information));
        QVERIFY(w.Command8->isEnabled());

        addLine(w, QStringLiteral("Color"));
        e.dialogs.expectMessage(kQuestion, Answer::No);
        // Answering No writes no row and keeps the list, yet Guardar is disabled as after a save.
        click(w.Command8);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM PlantillaParametro")), 0);
        QCOMPARE(tavtest::listItems(w.List2), QStringList{"Color"});
        QVERIFY(!w.Command8->isEnabled());
    }

    void aLongCompositionIsSavedWhole() {
        Entorno e;
        relplapar& w = tavtest::showWindow<relplapar>();
        chooseTemplate(w, QStringLiteral("Hematologia"));
        for (int i = 0; i < 25; ++i)
            addLine(w, QStringLiteral("_____SALTO DE LINEA_____"));
        save(e, w, QStringLiteral("El formato de Hematologia se ha guardado con la version 1"));
        QCOMPARE(versionCodes(Plantilla::Hematologia, 1), QList<qint64>(25, lineBreak()));
    }

    // A line is its parameter's code: renaming the parameter, or giving its old name to another one,
    // leaves the template on the same parameter.
    void aParameterRenamedAfterATemplateUsedItStaysTheSameLine() {
        Entorno e;
        // The second field is the unit; the preview test below reads units back from the grid.
        addParameter({QStringLiteral("Hemoglobina"), QStringLiteral("g/dL"), {}, 2});
        addParameter({QStringLiteral("Hematocrito"), QStringLiteral("%"), {}, 3});
        {
            relplapar& w = tavtest::showWindow<relplapar>();
            chooseTemplate(w, QStringLiteral("Hematologia"));
            addLine(w, QStringLiteral("Hemoglobina"));
            addLine(w, QStringLiteral("Hematocrito"));
            save(e, w, QStringLiteral("El formato de Hematologia se ha guardado con la version 1"));
            click(w.Command3);
        }
        {
            mparametros& m = forms::get<mparametros>();
            m.showModeless();
            // Pressing agregar then cancelar leaves Text2 showing Hematocrito; clicking cell (1,
            // 1) of the grid loads Hemoglobina for editing.
            click(m.agregar);
            click(m.cancelar);
            QCOMPARE(m.Text2->text(), QStringLiteral("Hematocrito"));
            const QRect second = m.DataGrid1->cellRect(1, 1);
            QTest::mouseClick(m.DataGrid1->viewport(), Qt::LeftButton, {}, second.center());
            QCOMPARE(m.Text2->text(), QStringLiteral("Hemoglobina"));
            click(m.modificar);
            // "Modificar" selects the name, as Tab does: the caret goes to its end to add to it.
            QTest::keyClick(m.Text2, Qt::Key_End);
            tavtest::typeText(m.Text2, QStringLiteral(" Total"));
            e.dialogs.expectMessage(QStringLiteral("El parametro ha sido modificado exitosamente"));
            click(m.guardar);
            click(m.agregar);
            // A new parameter takes the old name Hemoglobina and gets code 4, as the query below
            // checks.
            tavtest::typeText(m.Text2, QStringLiteral("Hemoglobina"));
            e.dialogs.expectMessage(QStringLiteral("El nuevo parametro ha sido ingresado a sus datos"));
            click(m.guardar);
            click(m.salir);
        }
        QCOMPARE(
            scalar(QStringLiteral("SELECT Cod_parametro FROM parametros WHERE Parametro = 'Hemoglobina'")),
            QVariant(qint64(4)));
        tavtest::processDeletes();

        relplapar& w = tavtest::showWindow<relplapar>();
        chooseTemplate(w, QStringLiteral("Hematologia"));
        QCOMPARE(tavtest::listItems(w.List2), (QStringList{"Hemoglobina Total", "Hematocrito"}));
        // The new parameter of the old name is another parameter: it may join the same version.
        addLine(w, QStringLiteral("Hemoglobina"));
        addLine(w, QStringLiteral("Hemoglobina Total"));
        QCOMPARE(tavtest::listItems(w.List2),
                 (QStringList{"Hemoglobina Total", "Hematocrito", "Hemoglobina"}));
        QCOMPARE(selectedRow(w.List2), 0);
        save(e, w, QStringLiteral("El formato de Hematologia se ha guardado con la version 2"));
        QCOMPARE(versionCodes(Plantilla::Hematologia, 2), (QList<qint64>{2, 3, 4}));
        // Version 1 keeps codes {2, 3}: the rename reached it only through today's names.
        QCOMPARE(versionCodes(Plantilla::Hematologia, 1), (QList<qint64>{2, 3}));
    }

    // The preview lays the unsaved composition into the template's result window, as names and units
    // in their places, without a sheet: nothing can be saved from it, and the composition stays.
    void thePreviewShowsTheUnsavedComposition_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QList<QList<int>>>("cells"); // line, row, name column
        QTest::newRow("hematology, 25 lines")
            << "Hematologia" << 25 << QList<QList<int>>{{0, 1, 1}, {10, 11, 1}, {11, 1, 4}, {21, 11, 4}};
        QTest::newRow("urinalysis around its heading row")
            << "Uroanalisis" << 32
            << QList<QList<int>>{{6, 7, 1}, {7, 9, 1}, {16, 1, 3}, {23, 9, 3}, {31, 17, 3}};
        QTest::newRow("chemistry") << "Quimica - Clinica" << 34
                                   << QList<QList<int>>{{0, 1, 1}, {16, 17, 1}, {17, 1, 4}, {33, 17, 4}};
    }
    void thePreviewShowsTheUnsavedComposition() {
        QFETCH(QString, name);
        QFETCH(int, lines);
        QFETCH(QList<QList<int>>, cells);
        Entorno e;
        for (int i = 0; i < lines; ++i)
            addParameter({QStringLiteral("P") + QString(QChar('A' + i / 26)) + QString(QChar('a' + i % 26)),
                          QStringLiteral("u%1").arg(i),
                          {},
                          10 + i});
        relplapar& w = tavtest::showWindow<relplapar>();
        chooseTemplate(w, name);
        for (int i = 0; i < lines; ++i)
            addLine(w, QStringLiteral("P") + QString(QChar('A' + i / 26)) + QString(QChar('a' + i % 26)));
        const QStringList before = tavtest::listItems(w.List2);
        // Compares each name and unit cell with the composition, checks the result window cannot
        // save, and triggers salir so the modal run ends and the click returns.
        auto check = [&](tav::widgets::FlexGrid* grid, VentanaResultado& v) {
            for (const QList<int>& c : cells) {
                const int line = c[0];
                QCOMPARE(grid->textMatrix(c[1], c[2]), before[line]);
                QCOMPARE(grid->textMatrix(c[1], c[2] + 1), QStringLiteral("u%1").arg(line));
            }
            QVERIFY(!v.guardar->isEnabled());
            v.salir->trigger();
        };
        // The handler must be queued before Command7 because the result window runs modally inside
        // that click.
        if (name == QStringLiteral("Hematologia"))
            e.forms.onModal<Form20>([&](Form20& v) { check(v.Grid1, v); });
        else if (name == QStringLiteral("Uroanalisis"))
            e.forms.onModal<Form21>([&](Form21& v) {
                check(v.Grid1, v);
                // The heading row stays as the window made it.
                QVERIFY(!v.Grid1->textMatrix(8, 1).startsWith(QStringLiteral("P")));
            });
        else
            e.forms.onModal<Form22>([&](Form22& v) { check(v.Grid1, v); });
        click(w.Command7);
        // The preview leaves the composition and Guardar as they were and writes no template line
        // and no result.
        QCOMPARE(tavtest::listItems(w.List2), before);
        QVERIFY(w.Command8->isEnabled());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM PlantillaParametro")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM resultados")), 0);
    }

    void thePreviewWithNoTemplateChosenDoesNothing() {
        Entorno e;
        relplapar& w = tavtest::showWindow<relplapar>();
        click(w.Command7);
        // With no template chosen the preview opens nothing and shows no message; no modal handler
        // is queued, so a window here would not be answered.
        QVERIFY(e.dialogs.shown().isEmpty());
    }

    void aParameterDeletedWhileComposingWritesNothing() {
        Entorno e;
        addParameter({QStringLiteral("Color"), {}, {}, 2});
        addParameter({QStringLiteral("Aspecto"), {}, {}, 3});
        relplapar& w = tavtest::showWindow<relplapar>();
        chooseTemplate(w, QStringLiteral("Uroanalisis"));
        addLine(w, QStringLiteral("Aspecto"));
        addLine(w, QStringLiteral("Color"));
        // The parameter disappears after it was added, so the window still lists it when saving.
        exec(QStringLiteral("DELETE FROM parametros WHERE Cod_parametro = 2")); // another desk
        e.dialogs.expectMessage(kQuestion, Answer::Yes);
        e.dialogs.expectMessage(forms::failureText());
        click(w.Command8);
        // The failure is shown with a critical icon, and no line is stored, not even Aspecto,
        // which comes before the deleted Color.
        QCOMPARE(int(e.dialogs.last().icon), int(Icon::Critical));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM PlantillaParametro")), 0);
        QCOMPARE(tavtest::listItems(w.List2), (QStringList{"Aspecto", "Color"}));
        // The composition and Guardar stay as they were, so the user can change the lines and save
        // again.
        QVERIFY(w.Command8->isEnabled());
    }
};

TAV_TEST(RelplaparTest);
#include "tst_relplapar.moc"
