/*
 * Tests the parameter window `mparametros`, which proposes codes and stores names, units and
 * per-category reference values. Each test builds its own `Entorno` with a fresh database, then
 * seeds rows with `addParameter` and `addReference`. It opens the window with `showWindow` and
 * drives it by clicks and typing, then checks the stored rows with SQL. A fresh database already
 * holds one parameter with code 1: the line break. That is why adding one parameter gives two grid
 * rows and an empty-looking database proposes code 2. Each message box is scripted with
 * `expectMessage` before the click or `showWindow` that raises it, in the order the window shows
 * them.
 */
#include "plantillas.h"

#include "platform/widgets/datagrid.h"
#include "results/mparametros.h"
#include "support/catalogo.h"
#include "support/gestos.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QLineEdit>
#include <QSqlQuery>

using namespace tav;
using tav::data::exec;
using tav::data::scalar;
using tav::dialogs::Answer;
using tav::dialogs::Icon;

namespace {

// The four reference boxes in category order: man, woman, child, everyone.
QList<QLineEdit*> referenceBoxes(mparametros& w) {
    // Index i holds category i + 1, as the stored rows show: the first box's value is saved as
    // "1=…" and the last as "4=…".
    return {w.Text5, w.Text6, w.Text7, w.Text4};
}

// The box texts in the order of `referenceBoxes`, so index 3 is the value for everyone (category
// 4).
QStringList shownReferences(mparametros& w) {
    QStringList out;
    for (QLineEdit* box : referenceBoxes(w))
        out << box->text();
    return out;
}

// The stored reference rows of a parameter as "category=text".
QStringList storedReferences(qint64 code) {
    // Ordered by category so the list compares against fixed expectations. It is empty when no row
    // is left, which is how deletes are checked.
    QSqlQuery q = exec(
        QStringLiteral(
            "SELECT cod_sexo, valor_normal FROM valparametros WHERE cod_parametro = ? ORDER BY cod_sexo"),
        {code});
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
    return out;
}

// Each box is cleared before typing. `values.value(i)` gives an empty string past the end of a
// short list, so such a box is left empty.
void typeReferences(mparametros& w, const QStringList& values) {
    const QList<QLineEdit*> boxes = referenceBoxes(w);
    for (int i = 0; i < boxes.size(); ++i) {
        boxes[i]->clear();
        tavtest::typeText(boxes[i], values.value(i));
    }
}

} // namespace

class MparametrosTest : public QObject {
    Q_OBJECT
private slots:
    // The proposal is the highest stored code plus one, not the first free code. For example {2,
    // 7} proposes 8, not 1 or 3, and 40000 proposes 40001, so codes are not held to 16 bits.
    void proposesTheHighestCodePlusOne_data() {
        QTest::addColumn<QList<qint64>>("codes");
        QTest::addColumn<QString>("proposal");
        QTest::newRow("no parameter at all") << QList<qint64>{} << "1";
        QTest::newRow("gap below the highest") << QList<qint64>{2, 7} << "8";
        QTest::newRow("beyond 16 bits") << QList<qint64>{40000} << "40001";
    }
    void proposesTheHighestCodePlusOne() {
        QFETCH(QList<qint64>, codes);
        QFETCH(QString, proposal);
        Entorno e;
        // Removes the line break too, so only the listed codes decide the proposal.
        exec(QStringLiteral("DELETE FROM parametros"));
        for (qint64 c : codes)
            addParameter({QStringLiteral("Parametro%1").arg(QChar('A' + int(c % 26))), {}, {}, c});
        // With an empty table the window reports it as it opens, so the message is scripted before
        // `showWindow`.
        if (codes.isEmpty())
            e.dialogs.expectMessage(QStringLiteral("No existe ningun parametro ingresado hasta el momento "));
        mparametros& w = tavtest::showWindow<mparametros>();
        click(w.agregar);
        QCOMPARE(w.Text1->text(), proposal);
        // In adding mode the code box is locked while name and reference boxes open, and browsing
        // through the grid or the other actions is shut until save or cancel.
        QVERIFY(!w.Text1->isEnabled());
        QVERIFY(w.Text2->isEnabled() && w.Text4->isEnabled());
        QVERIFY(!w.DataGrid1->isEnabled());
        QVERIFY(!w.agregar->isEnabled() && !w.modificar->isEnabled() && !w.eliminar->isEnabled());
        QVERIFY(w.guardar->isEnabled() && w.cancelar->isEnabled());
    }

    void deletingTheHighestCodeProposesItAgainWithoutItsValues() {
        Entorno e;
        addParameter({QStringLiteral("Glucosa"), QStringLiteral("mg/dl"), {}, 2});
        // Category 4 is everyone; the stored text ends with the unit, which the window strips when
        // showing it.
        addReference(2, 4, QStringLiteral("70 - 100 mg/dl"));
        mparametros& w = tavtest::showWindow<mparametros>();
        // Names sort by their characters: the line break's underscores come after capital letters.
        QCOMPARE(w.DataGrid1->rowCount(), 2);
        QCOMPARE(w.Text2->text(), QStringLiteral("Glucosa"));
        QCOMPARE(shownReferences(w), (QStringList{"", "", "", "70 - 100"}));
        // Two messages in order: the confirmation answered Yes, then the notice that the deletion
        // is done.
        e.dialogs.expectMessage(QStringLiteral("Esta seguro que desea eliminar el parametro"), Answer::Yes);
        e.dialogs.expectMessage(QStringLiteral("El Parametro a sido eliminado ha sido Eliminado"));
        click(w.eliminar);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM parametros WHERE Cod_parametro = 2")), 0);
        // Deleting a parameter also removes its reference rows.
        QCOMPARE(storedReferences(2), QStringList());

        click(w.agregar);
        QCOMPARE(w.Text1->text(), QStringLiteral("2"));
        tavtest::typeText(w.Text2, QStringLiteral("Urea"));
        e.dialogs.expectMessage(QStringLiteral("El nuevo parametro ha sido ingresado a sus datos"));
        click(w.guardar);
        QCOMPARE(
            scalar(QStringLiteral("SELECT Parametro FROM parametros WHERE Cod_parametro = 2")).toString(),
            QStringLiteral("Urea"));
        // The reused code 2 starts with no reference rows; nothing of the deleted Glucosa comes
        // back.
        QCOMPARE(storedReferences(2), QStringList());
    }

    // The code shown while adding is a proposal: the save takes the highest plus one again.
    void storesTheCodeTakenAtSave() {
        Entorno e;
        mparametros& w = tavtest::showWindow<mparametros>();
        click(w.agregar);
        QCOMPARE(w.Text1->text(), QStringLiteral("2"));
        // Another writer takes code 2 after the proposal was shown. The save must then compute the
        // code again, so Hemoglobina lands on 3 and the other row is left alone.
        addParameter({QStringLiteral("Otra Estacion"), {}, {}, 2});
        tavtest::typeText(w.Text2, QStringLiteral("Hemoglobina"));
        e.dialogs.expectMessage(QStringLiteral("El nuevo parametro ha sido ingresado a sus datos"));
        click(w.guardar);
        QCOMPARE(
            scalar(QStringLiteral("SELECT Parametro FROM parametros WHERE Cod_parametro = 3")).toString(),
            QStringLiteral("Hemoglobina"));
        QCOMPARE(
            scalar(QStringLiteral("SELECT Parametro FROM parametros WHERE Cod_parametro = 2")).toString(),
            QStringLiteral("Otra Estacion"));
    }

    // A stored reference is the box text, one space, then the trimmed unit. An empty unit leaves a
    // trailing space ("Negativo "). A box counts as filled when its text is not empty, even if it
    // is only blanks: "  " becomes "2=   mg" with three spaces. All boxes empty stores no row.
    void addingStoresTrimmedTextsAndOneRowPerFilledCategory_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("storedUnit");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("man only") << " g/dL " << QStringList{"13.5 - 17.5", "", "", ""} << "g/dL"
                                  << QStringList{"1=13.5 - 17.5 g/dL"};
        QTest::newRow("every category")
            << "g/dL" << QStringList{"13 - 17", "12 - 16", "11 - 14", "12 - 17"} << "g/dL"
            << QStringList{"1=13 - 17 g/dL", "2=12 - 16 g/dL", "3=11 - 14 g/dL", "4=12 - 17 g/dL"};
        QTest::newRow("empty unit") << "" << QStringList{"", "", "", "Negativo"} << ""
                                    << QStringList{"4=Negativo "};
        QTest::newRow("a box of blanks counts")
            << "mg" << QStringList{"", "  ", "", ""} << "mg" << QStringList{"2=   mg"};
        QTest::newRow("no value at all") << "mg" << QStringList{"", "", "", ""} << "mg" << QStringList{};
    }
    void addingStoresTrimmedTextsAndOneRowPerFilledCategory() {
        QFETCH(QString, unit);
        QFETCH(QStringList, typed);
        QFETCH(QString, storedUnit);
        QFETCH(QStringList, stored);
        Entorno e;
        mparametros& w = tavtest::showWindow<mparametros>();
        // The new parameter takes code 2, one above the line break.
        click(w.agregar);
        tavtest::typeText(w.Text2, QStringLiteral(" Hemoglobina "));
        tavtest::typeText(w.Text3, unit);
        typeReferences(w, typed);
        e.dialogs.expectMessage(QStringLiteral("El nuevo parametro ha sido ingresado a sus datos"));
        click(w.guardar);

        QCOMPARE(
            scalar(QStringLiteral("SELECT Parametro FROM parametros WHERE Cod_parametro = 2")).toString(),
            QStringLiteral("Hemoglobina"));
        QCOMPARE(scalar(QStringLiteral("SELECT unidad FROM parametros WHERE Cod_parametro = 2")).toString(),
                 storedUnit);
        QCOMPARE(storedReferences(2), stored);
        // Back to browsing on the first parameter by name.
        QCOMPARE(w.Text2->text(), QStringLiteral("Hemoglobina"));
        QVERIFY(w.modificar->isEnabled() && !w.guardar->isEnabled() && !w.Text2->isEnabled());
        // The boxes show each value as typed, the unit taken off again.
        QCOMPARE(shownReferences(w), typed);
    }

    // The three refusals run both when adding and when modifying. The name is trimmed before the
    // duplicate check, so " Glucosa " is refused. A name differing only in letter case is
    // accepted. A parameter modified to its own name plus blanks is not counted as a duplicate.
    void namesMustBeFilledAndUnique_data() {
        QTest::addColumn<bool>("modifying");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("stored"); // empty: the name of parameter 3 stays "Urea"
        const QString empty = QStringLiteral("Debe Ingresar el Nombre.");
        const QString repeated = QStringLiteral("El nombre de ese Parametro ya existe, verifique el nombre");
        for (bool modifying : {false, true}) {
            const char* how = modifying ? "modifying" : "adding";
            // An empty or blank name raises a warning icon, while a repeated name raises no icon;
            // both carry the title "Tavirelmon".
            QTest::addRow("%s empty", how)
                << modifying << "" << empty << "Tavirelmon" << int(Icon::Warning) << "";
            QTest::addRow("%s blanks", how)
                << modifying << "   " << empty << "Tavirelmon" << int(Icon::Warning) << "";
            QTest::addRow("%s repeated with blanks", how)
                << modifying << " Glucosa " << repeated << "Tavirelmon" << int(Icon::None) << "";
        }
        QTest::newRow("adding another letter case") << false << "GLUCOSA"
                                                    << "El nuevo parametro ha sido ingresado a sus datos"
                                                    << "Tavirelmon" << int(Icon::None) << "GLUCOSA";
        QTest::newRow("modifying to its own name with blanks")
            << true << " Urea "
            << "El parametro ha sido modificado exitosamente"
            << "Tavirelmon" << int(Icon::None) << "Urea";
    }
    void namesMustBeFilledAndUnique() {
        QFETCH(bool, modifying);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(QString, stored);
        Entorno e;
        // With the line break there are three rows, which is the count a refused save must leave.
        addParameter({QStringLiteral("Glucosa"), {}, {}, 2});
        addParameter({QStringLiteral("Urea"), {}, {}, 3});
        mparametros& w = tavtest::showWindow<mparametros>();
        click(w.agregar);
        // Modifying is reached through adding then cancelling, because Modificar stays disabled
        // until that first reset.
        if (modifying) {
            click(w.cancelar);
            tavtest::selectRow(w.DataGrid1, 1); // Glucosa, Urea, then the line break
            QCOMPARE(w.Text2->text(), QStringLiteral("Urea"));
            click(w.modificar);
        }
        w.Text2->clear();
        tavtest::typeText(w.Text2, typed);
        e.dialogs.expectMessage(message);
        click(w.guardar);
        QCOMPARE(e.dialogs.last().title, title);
        QCOMPARE(int(e.dialogs.last().icon), icon);

        if (stored.isEmpty()) {
            // Refused: nothing written, still editing.
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM parametros")), 3);
            QCOMPARE(
                scalar(QStringLiteral("SELECT Parametro FROM parametros WHERE Cod_parametro = 3")).toString(),
                QStringLiteral("Urea"));
            QVERIFY(w.guardar->isEnabled() && w.Text2->isEnabled());
            // After a refusal the name box holds nothing but blanks, ready for a new name.
            QVERIFY(w.Text2->text().trimmed().isEmpty());
        } else {
            // An accepted new name takes code 4, one above Urea's 3.
            const qint64 code = modifying ? 3 : 4;
            QCOMPARE(
                scalar(QStringLiteral("SELECT Parametro FROM parametros WHERE Cod_parametro = ?"), {code})
                    .toString(),
                stored);
            QVERIFY(!w.guardar->isEnabled());
        }
    }

    // A name refused at "Guardar" after the clerk went on to the unit: the keys go back into the name
    // box, and the name typed next is the one stored.
    void aRefusedNameIsTypedOver_data() {
        // Rows for the empty and the repeated name, with Glucosa as the name already stored.
        tavtest::filasdenombre(QStringLiteral("Debe Ingresar el Nombre."),
                               QStringLiteral("El nombre de ese Parametro ya existe, verifique el nombre"),
                               QStringLiteral("Glucosa"));
    }
    void aRefusedNameIsTypedOver() {
        Entorno e;
        addParameter({QStringLiteral("Glucosa"), {}, {}, 2});
        mparametros& w = tavtest::showWindow<mparametros>();
        // The unit typed after the refused name survives the refusal. The corrected name is stored
        // at code 3 with unit mg/dL, beside the line break and Glucosa.
        tavtest::nombrecorregido(e.dialogs, w, w.Text3, QStringLiteral("mg/dL"), QStringLiteral("Creatinina"),
                                 QStringLiteral("El nuevo parametro ha sido ingresado a sus datos"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM parametros")), 3);
        QCOMPARE(
            scalar(QStringLiteral("SELECT Parametro FROM parametros WHERE Cod_parametro = 3")).toString(),
            QStringLiteral("Creatinina"));
        QCOMPARE(scalar(QStringLiteral("SELECT unidad FROM parametros WHERE Cod_parametro = 3")).toString(),
                 QStringLiteral("mg/dL"));
    }

    void modifyingRewritesTheReferenceValues_data() {
        QTest::addColumn<QString>("unit");
        // A null entry leaves the box as shown, while an empty string clears it and so deletes
        // that category's row.
        QTest::addColumn<QStringList>("typed"); // null entries keep the box as shown
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("saved unchanged") << "g/dL" << QStringList{QString(), QString(), QString(), QString()}
                                         << QStringList{"1=13.5 - 17.5 g/dL", "2=12 - 16 g/dL"};
        QTest::newRow("woman box emptied") << "g/dL" << QStringList{QString(), "", QString(), QString()}
                                           << QStringList{"1=13.5 - 17.5 g/dL"};
        // The old unit is taken off every shown value and the new one appended on save: "13.5 -
        // 17.5" is stored as "13.5 - 17.5 g/L".
        QTest::newRow("new unit on every value")
            << "g/L" << QStringList{QString(), QString(), "10", QString()}
            << QStringList{"1=13.5 - 17.5 g/L", "2=12 - 16 g/L", "3=10 g/L"};
    }
    void modifyingRewritesTheReferenceValues() {
        QFETCH(QString, unit);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, stored);
        Entorno e;
        addParameter({QStringLiteral("Hemoglobina"), QStringLiteral("g/dL"), {}, 2});
        addReference(2, 1, QStringLiteral("13.5 - 17.5 g/dL"));
        addReference(2, 2, QStringLiteral("12 - 16 g/dL"));
        // Category 7 lies outside the four boxes. It is never shown, and no case keeps it after a
        // save, so saving rewrites the parameter's reference rows from the boxes alone.
        addReference(2, 7, QStringLiteral("fuera de las categorias g/dL"));
        mparametros& w = tavtest::showWindow<mparametros>();
        QCOMPARE(w.Text2->text(), QStringLiteral("Hemoglobina"));
        QCOMPARE(shownReferences(w), (QStringList{"13.5 - 17.5", "12 - 16", "", ""}));
        // Modificar waits for the first reset after the window opens.
        QVERIFY(!w.modificar->isEnabled());
        click(w.agregar);
        click(w.cancelar);
        click(w.modificar);
        QVERIFY(w.Text2->isEnabled() && !w.Text1->isEnabled() && !w.DataGrid1->isEnabled());
        w.Text3->clear();
        tavtest::typeText(w.Text3, unit);
        const QList<QLineEdit*> boxes = referenceBoxes(w);
        for (int i = 0; i < boxes.size(); ++i) {
            // `isNull` tells the QString() entries, which keep the box, from "" entries, which
            // empty it.
            if (!typed[i].isNull()) {
                boxes[i]->clear();
                tavtest::typeText(boxes[i], typed[i]);
            }
        }
        e.dialogs.expectMessage(QStringLiteral("El parametro ha sido modificado exitosamente"));
        click(w.guardar);
        QCOMPARE(storedReferences(2), stored);
        QCOMPARE(scalar(QStringLiteral("SELECT unidad FROM parametros WHERE Cod_parametro = 2")).toString(),
                 unit);
    }

    void cancelShowsTheFirstParameterWithItsOwnValues() {
        Entorno e;
        addParameter({QStringLiteral("Albumina"), QStringLiteral("g/dl"), {}, 2});
        addReference(2, 4, QStringLiteral("3.5 - 5.5 g/dl"));
        mparametros& w = tavtest::showWindow<mparametros>();
        click(w.agregar);
        // The typed values and name are dropped by cancel and never reach the table.
        typeReferences(w, {"1", "2", "3", "4"});
        tavtest::typeText(w.Text2, QStringLiteral("Calcio"));
        click(w.cancelar);
        QCOMPARE(w.Text1->text(), QStringLiteral("2"));
        QCOMPARE(w.Text2->text(), QStringLiteral("Albumina"));
        // After cancel the boxes show the first parameter's own stored value, not the values typed
        // while adding.
        QCOMPARE(shownReferences(w), (QStringList{"", "", "", "3.5 - 5.5"}));
        // Two rows: the line break and Albumina; the cancelled Calcio was not written.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM parametros")), 2);
        QVERIFY(!w.Text2->isEnabled() && w.DataGrid1->isEnabled() && w.modificar->isEnabled());
    }

    void nameBoxTakesLettersOfSpanishAndTheSignsBetween() {
        Entorno e;
        mparametros& w = tavtest::showWindow<mparametros>();
        click(w.agregar);
        // The name box drops digits, '-', '.' and the carriage return. It keeps letters including
        // accented ones, ñ and Ü, and keeps the space, '_' and '['.
        tavtest::typeText(w.Text2, QStringLiteral("Glu7có-sa ñ_Ü.[\r1"));
        QCOMPARE(w.Text2->text(), QStringLiteral("Glucósa ñ_Ü["));
        // Two backspaces remove '[' and 'Ü' from "Glucósa ñ_Ü[".
        tavtest::typeText(w.Text2, QStringLiteral("\b\b"));
        QCOMPARE(w.Text2->text(), QStringLiteral("Glucósa ñ_"));
        // The unit box takes digits and signs as typed.
        tavtest::typeText(w.Text3, QStringLiteral("10^3/uL"));
        QCOMPARE(w.Text3->text(), QStringLiteral("10^3/uL"));
    }

    void aParameterAnyVersionUsesCannotBeDeleted() {
        Entorno e;
        addParameter({QStringLiteral("Albumina"), {}, {}, 2});
        addReference(2, 4, QStringLiteral("3.5 "));
        addParameter({QStringLiteral("Calcio"), {}, {}, 3});
        // Albumina (2) is used only by version 1; version 2 uses Calcio alone.
        addTemplateVersion(Plantilla::QuimicaClinica, {2, 3}, 1);
        addTemplateVersion(Plantilla::QuimicaClinica, {3}, 2); // Albumina is used by the old version only
        mparametros& w = tavtest::showWindow<mparametros>();
        QCOMPARE(w.Text2->text(), QStringLiteral("Albumina"));
        e.dialogs.expectMessage(
            QStringLiteral("No puede eliminar el parametro porque tiene formato aplicado"));
        click(w.eliminar);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM parametros WHERE Cod_parametro = 2")), 1);
        // The refused delete keeps the parameter row and its reference row, trailing space
        // included.
        QCOMPARE(storedReferences(2), QStringList{"4=3.5 "});
    }

    void deleteAskedNoChangesNothing() {
        Entorno e;
        addParameter({QStringLiteral("Albumina"), {}, {}, 2});
        mparametros& w = tavtest::showWindow<mparametros>();
        e.dialogs.expectMessage(QStringLiteral("Esta seguro que desea eliminar el parametro"), Answer::No);
        click(w.eliminar);
        // The confirmation's default answer is No, so a plain Enter would not delete.
        QVERIFY(e.dialogs.last().defaultAnswer == Answer::No);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM parametros")), 2);
        QCOMPARE(w.Text2->text(), QStringLiteral("Albumina"));
    }

    void deletingTheLastParameterLeavesNothingToChange() {
        Entorno e;
        // Clearing the table first makes Albumina the only parameter, at code 5.
        exec(QStringLiteral("DELETE FROM parametros"));
        addParameter({QStringLiteral("Albumina"), QStringLiteral("g/dl"), {}, 5});
        addReference(5, 1, QStringLiteral("3 g/dl"));
        mparametros& w = tavtest::showWindow<mparametros>();
        // Adding then cancelling leaves the window browsing Albumina, which lets the delete go
        // through.
        click(w.agregar);
        click(w.cancelar);
        e.dialogs.expectMessage(QStringLiteral("Esta seguro que desea eliminar el parametro"), Answer::Yes);
        e.dialogs.expectMessage(QStringLiteral("El Parametro a sido eliminado ha sido Eliminado"));
        click(w.eliminar);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM parametros")), 0);
        QCOMPARE(storedReferences(5), QStringList());
        // With no parameter left, every box is empty. Only Agregar stays enabled, since nothing
        // remains to change or delete.
        QVERIFY(w.Text1->text().isEmpty() && w.Text2->text().isEmpty() && w.Text5->text().isEmpty());
        QVERIFY(!w.modificar->isEnabled() && !w.eliminar->isEnabled() && w.agregar->isEnabled());
    }

    void deleteWithNoParameterShownAsksForOne() {
        Entorno e;
        exec(QStringLiteral("DELETE FROM parametros"));
        e.dialogs.expectMessage(QStringLiteral("No existe ningun parametro ingresado hasta el momento "));
        mparametros& w = tavtest::showWindow<mparametros>();
        // With nothing shown, Eliminar asks for a selection. That message has an empty title and a
        // warning icon, unlike the "Tavirelmon" messages.
        e.dialogs.expectMessage(QStringLiteral("Debe seleccionar el dato a eliminar."));
        click(w.eliminar);
        QCOMPARE(e.dialogs.last().title, QString());
        QCOMPARE(int(e.dialogs.last().icon), int(Icon::Warning));
    }

    // Another desk deleted the parameter being changed: nothing is written, and the list is read again.
    void modifyingAParameterDeletedMeanwhileWritesNothing() {
        Entorno e;
        addParameter({QStringLiteral("Albumina"), {}, {}, 2});
        mparametros& w = tavtest::showWindow<mparametros>();
        click(w.agregar);
        click(w.cancelar);
        click(w.modificar);
        // The row disappears between Modificar and Guardar.
        exec(QStringLiteral("DELETE FROM parametros WHERE Cod_parametro = 2"));
        tavtest::typeText(w.Text5, QStringLiteral("3"));
        // The save reports the failure with a critical icon instead of writing.
        e.dialogs.expectMessage(forms::failureText());
        click(w.guardar);
        QCOMPARE(int(e.dialogs.last().icon), int(Icon::Critical));
        // No reference row is written for the vanished code.
        QCOMPARE(storedReferences(2), QStringList());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM parametros")), 1);
        // The grid is read again and shows only the line break; the window leaves editing with
        // Guardar disabled.
        QCOMPARE(w.DataGrid1->rowCount(), 1);
        QVERIFY(!w.guardar->isEnabled());
    }
};

TAV_TEST(MparametrosTest);
#include "tst_mparametros.moc"
