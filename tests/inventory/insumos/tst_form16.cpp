/*
 * Drives the supplies catalogue window through its grid, boxes and buttons, and checks what it
 * lists, what it refuses and what it writes to Insumos and Examenes. Each test seeds rows inside a
 * tavtest::Mundo with the inventario helpers before showWindow, so the window's first read of the
 * list already sees them. Every dialog a click should raise is queued on mundo.dialogs before that
 * click, and then checked with done(), last() or shown(). Stored values are read back with SQL
 * through value and count, and the grid is read back with gridRows as pipe-joined rows.
 */
#include "inventory/form16.h"
#include "inventory/inventario.h"
#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "support/anchos.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using inventario::addSupply;
using inventario::addUse;
using inventario::value;
using tav::dialogs::Answer;
using tav::dialogs::Icon;

namespace {

// Reads the stored cost of exam `examen` from Examenes.valor; the Modificar tests compare it with
// the sum of price times quantity over the supplies the exam uses.
double cost(qint64 examen) {
    return value(QStringLiteral("SELECT valor FROM Examenes WHERE cod_descripcionexamen = ?"), {examen})
        .toDouble();
}

// Sends a single Return key click to `w`; in the price box this acts as a press of Guardar, but
// only while Guardar is enabled.
void pressEnter(QWidget* w) {
    QTest::keyClick(w, Qt::Key_Return);
}

} // namespace

// Each private slot is one QtTest case; a slot ending in _data builds the rows that QFETCH reads
// in the slot of the same name, which then runs once per row.
class Form16Test : public QObject {
    Q_OBJECT
private slots:
    // The two supplies are added out of name order, getting codes 1 and 2, and the grid lists them
    // by name, so Agujas with code 2 comes first.
    void listsEverySupplyByNameWithAnEmptyRowBelow() {
        tavtest::Mundo mundo;
        addSupply(QStringLiteral("Tubos"), 1234.5, 0, QStringLiteral("caja"));
        addSupply(QStringLiteral("Agujas"), 0.25, 0, QStringLiteral("unidad"));
        Form16& w = tavtest::showWindow<Form16>();
        QCOMPARE(w.windowTitle(), QStringLiteral("Pantalla para Agrerar Insumos"));
        QCOMPARE(w.Grid1->textMatrix(0, 2), QStringLiteral("       DESCRIPCION"));
        // Each row is an empty first cell, then code, name, price as "L." money with thousands
        // separators and two decimals, unit, and the minimum 1 that addSupply always stores; the
        // trailing empty row is the one left for a new entry.
        QCOMPARE(tavtest::gridRows(w.Grid1),
                 QStringList({QStringLiteral("|2|Agujas|L. 0.25|unidad|1"),
                              QStringLiteral("|1|Tubos|L. 1,234.50|caja|1"), QStringLiteral("|||||")}));
        // Before a row is chosen or Agregar (Command5) is pressed, the boxes are disabled and
        // Agregar is the only one of these buttons that is enabled.
        QVERIFY(!w.Text1->isEnabled() && !w.Text3->isEnabled());
        QVERIFY(w.Command5->isEnabled() && !w.Command1->isEnabled());
        QVERIFY(!w.Command3->isEnabled() && !w.Command2->isEnabled());
        // The header and the empty last row choose nothing.
        tavtest::clickCell(w.Grid1, 3, 2);
        // Row 3 here is the empty last row, so Modificar, Eliminar and the name box must all stay
        // disabled after the click.
        QVERIFY(!w.Command3->isEnabled() && !w.Command2->isEnabled() && !w.Text1->isEnabled());
    }

    // The catalogue opens with room for what its columns hold: a unit longer than its heading whole.
    void theUnitShowsWhole_data() {
        QTest::addColumn<QString>("unidad");
        QTest::newRow("short") << QStringLiteral("caja");
        QTest::newRow("long") << QStringLiteral("paquete de 100");
    }
    // The long name sorts after Agujas, so its unit sits in grid row 2, column 4; both the unit
    // column and the name column must show their text uncut.
    void theUnitShowsWhole() {
        QFETCH(QString, unidad);
        tavtest::Mundo mundo;
        addSupply(QStringLiteral("Tubos de ensayo con tapa roja"), 12.5, 0, unidad);
        addSupply(QStringLiteral("Agujas"), 0.25, 0, QStringLiteral("unidad"));
        Form16& w = tavtest::showWindow<Form16>();
        QCOMPARE(w.Grid1->textMatrix(2, 4), unidad);
        // QTRY_COMPARE keeps retrying for a while, so a column width that is applied only after
        // the window is shown still passes.
        QTRY_COMPARE(tavtest::columnaCortada(w.Grid1, 4), QString());
        QCOMPARE(tavtest::columnaCortada(w.Grid1, 2), QString());
    }

    // Each row gives the three boxes, the message expected at Guardar and the object name of the
    // box that must hold the focus after that message.
    void guardarChecksNamePriceAndUnit_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no name") << ""
                                 << "5"
                                 << "caja"
                                 << "Debe ingresar el nombre"
                                 << "Text1";
        QTest::newRow("no price") << "Tubos"
                                  << ""
                                  << "caja"
                                  << "Debe ingresar el precio"
                                  << "Text3";
        QTest::newRow("no unit") << "Tubos"
                                 << "5"
                                 << ""
                                 << "Debe ingresar la unidad"
                                 << "Text4";
        // The price box accepts '/' and '.', so "12/5" and "1.2.5" can be typed in full and are
        // refused only when saving.
        QTest::newRow("two numbers") << "Tubos"
                                     << "12/5"
                                     << "caja"
                                     << "El precio no es un numero valido"
                                     << "Text3";
        QTest::newRow("two points") << "Tubos"
                                    << "1.2.5"
                                    << "caja"
                                    << "El precio no es un numero valido"
                                    << "Text3";
    }
    // Enter in the price box presses Guardar while it is enabled.
    void guardarChecksNamePriceAndUnit() {
        QFETCH(QString, nombre);
        QFETCH(QString, precio);
        QFETCH(QString, unidad);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        tavtest::Mundo mundo;
        Form16& w = tavtest::showWindow<Form16>();
        tavtest::click(w.Command5);
        tavtest::typeText(w.Text1, nombre);
        tavtest::typeText(w.Text4, unidad);
        // The price is typed last and Text3 is focused, so the Enter key lands in the price box
        // and acts as Guardar.
        tavtest::typeText(w.Text3, precio);
        w.Text3->setFocus();
        mundo.dialogs.expectMessage(message);
        pressEnter(w.Text3);
        // The refusal carries the program's own title.
        QCOMPARE(mundo.dialogs.last().title, tav::dialogs::programTitle());
        QCOMPARE(w.focusWidget()->objectName(), focus);
        // Nothing is written and Guardar stays enabled, so the clerk can correct the box and press
        // it again.
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM Insumos")), 0);
        QVERIFY(w.Command1->isEnabled());
    }

    // A price or a minimum typed "1.2.3" is refused at every press, by a hand's click or an instant
    // one, though another box was typed after it: the keys go back to the refused box with its value
    // selected, the digits typed next replace it, and the supply is saved with them.
    void aRefusedNumberIsReplacedByTheNextDigits_data() {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<bool>("modificar");
        QTest::addColumn<bool>("mano");
        QTest::addColumn<QString>("mensaje");
        // Two kinds of click times Guardar or Modificar times the price or minimum box gives eight
        // rows.
        for (const bool mano : {true, false})
            for (const bool modificar : {false, true}) {
                const char* clic = mano ? "a hand's click" : "an instant click";
                const char* boton = modificar ? "Modificar" : "Guardar";
                QTest::addRow("price, %s, %s", boton, clic)
                    << "Text3" << modificar << mano << "El precio no es un numero valido";
                QTest::addRow("minimum, %s, %s", boton, clic)
                    << "Text5" << modificar << mano << "La cantidad minima no es un numero valido";
            }
    }
    void aRefusedNumberIsReplacedByTheNextDigits() {
        QFETCH(QString, caja);
        QFETCH(bool, modificar);
        QFETCH(bool, mano);
        QFETCH(QString, mensaje);
        const tavtest::Clic clic = mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo;
        tavtest::Mundo mundo;
        // For Modificar one supply is needed in grid row 1; its name is overwritten with
        // "Reactivo" below, so the final query finds exactly one row in either mode.
        if (modificar)
            addSupply(QStringLiteral("Tubos"), 10);
        Form16& w = tavtest::showWindow<Form16>();
        // The window is made active and waited on, because the focus checks through foco() depend
        // on it holding keyboard focus.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QPushButton* boton = w.Command1;
        if (modificar) {
            tavtest::clickCell(w.Grid1, 1, 2);
            boton = w.Command3;
        } else {
            tavtest::click(w.Command5);
        }
        // Only the box under test gets "1.2.3"; every other box gets its normal text from the list
        // below.
        QLineEdit* rechazada = caja == QStringLiteral("Text3") ? w.Text3 : w.Text5;
        // The clerk types every box, the unit last.
        for (const auto& [box, texto] :
             {std::pair{w.Text1, QStringLiteral("Reactivo")}, std::pair{w.Text3, QStringLiteral("7.5")},
              std::pair{w.Text5, QStringLiteral("3")}, std::pair{w.Text4, QStringLiteral("ml")}}) {
            QTest::mouseClick(box, Qt::LeftButton);
            tavtest::escribir(box, box == rechazada ? QStringLiteral("1.2.3") : texto);
        }
        // The unit is typed last, so the focus has already left the refused box before the first
        // press.
        QCOMPARE(tavtest::foco(), QStringLiteral("Text4"));
        // Two presses in a row show that the refusal, the return of focus and the selection hold
        // at every press, not only at the first.
        for (int vez = 1; vez <= 2; ++vez) {
            mundo.dialogs.expectMessage(mensaje);
            tavtest::clic(boton, clic);
            QVERIFY(mundo.dialogs.done());
            QCOMPARE(tavtest::foco(), caja);
            QCOMPARE(rechazada->selectedText(), QStringLiteral("1.2.3"));
        }
        // No row named Reactivo exists yet; for Modificar this also shows that the renamed supply
        // was not written.
        QCOMPARE(
            tavtest::count(QStringLiteral("SELECT count(*) FROM Insumos WHERE nombre_Item = 'Reactivo'")), 0);
        // The digit goes to whatever holds the focus; because the whole refused text is selected,
        // "2" replaces it.
        tavtest::typeText(QApplication::focusWidget(), QStringLiteral("2"));
        QCOMPARE(rechazada->text(), QStringLiteral("2"));
        // Only Modificar announces its success; Guardar saves without a dialog.
        if (modificar)
            mundo.dialogs.expectMessage(QStringLiteral("Registro modificado satisfactoriamente"));
        tavtest::clic(boton, clic);
        QVERIFY(mundo.dialogs.done());
        QSqlQuery q = tav::data::exec(QStringLiteral(
            "SELECT precio_Item, cminima, unidad FROM Insumos WHERE nombre_Item = 'Reactivo'"));
        QVERIFY(q.next());
        // Worked case: a refused price ends as price 2.0 and minimum 3.0; a refused minimum ends
        // as price 7.5 and minimum 2.0.
        QCOMPARE(q.value(0).toDouble(), rechazada == w.Text3 ? 2.0 : 7.5);
        QCOMPARE(q.value(1).toDouble(), rechazada == w.Text5 ? 2.0 : 3.0);
        QCOMPARE(q.value(2).toString(), QStringLiteral("ml"));
        QVERIFY(!q.next());
    }

    void priceBoxTakesDigitsPointAndSlashOnly() {
        tavtest::Mundo mundo;
        Form16& w = tavtest::showWindow<Form16>();
        tavtest::click(w.Command5);
        // Characters outside digits, '.' and '/' are dropped as typed: "1a2-.5/L," keeps 1, 2,
        // '.', 5 and '/', giving "12.5/".
        tavtest::typeText(w.Text3, QStringLiteral("1a2-.5/L,"));
        QCOMPARE(w.Text3->text(), QStringLiteral("12.5/"));
    }

    // "Agregar" opens the boxes with the keys in the name: a blank typed there is typed, never a press
    // of "Guardar", the button next to it.
    void agregarPutsTheKeysInTheName() {
        tavtest::Mundo mundo;
        addSupply(QStringLiteral("Agujas"), 1);
        Form16& w = tavtest::showWindow<Form16>();
        tavtest::esperarteclas(w);
        tavtest::click(w.Command5);
        QCOMPARE(tavtest::foco(), QStringLiteral("Text1"));
        // The space goes to the focused widget; had a button held the focus, a space would have
        // pressed it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        tavtest::teclearaqui(QStringLiteral("Reactivo"));
        QCOMPARE(w.Text1->text(), QStringLiteral(" Reactivo"));
        // One row stored, Guardar still enabled and no dialog shown together prove that the space
        // pressed nothing.
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM Insumos")), 1);
        QVERIFY(w.Command1->isEnabled());
        QVERIFY(mundo.dialogs.shown().isEmpty());
    }

    // The price is kept as typed, unrounded; the list shows it as money.
    void guardarAddsTheSupplyBelowTheList() {
        tavtest::Mundo mundo;
        addSupply(QStringLiteral("Agujas"), 1);
        Form16& w = tavtest::showWindow<Form16>();
        tavtest::click(w.Command5);
        tavtest::typeText(w.Text1, QStringLiteral("Reactivo"));
        tavtest::typeText(w.Text3, QStringLiteral("12.345"));
        tavtest::typeText(w.Text4, QStringLiteral("ml"));
        tavtest::click(w.Command1);
        const qint64 codigo =
            value(QStringLiteral("SELECT Cod_Item FROM Insumos WHERE nombre_Item = 'Reactivo'")).toLongLong();
        QCOMPARE(
            value(QStringLiteral("SELECT precio_Item FROM Insumos WHERE Cod_Item = ?"), {codigo}).toDouble(),
            12.345);
        QCOMPARE(value(QStringLiteral("SELECT cminima FROM Insumos WHERE Cod_Item = ?"), {codigo}).toDouble(),
                 0.0);
        // mid(1) skips the Agujas row; 12.345 is shown rounded as "L. 12.35", and the minimum is 0
        // because the minimum box was left empty.
        QCOMPARE(
            tavtest::gridRows(w.Grid1).mid(1),
            QStringList({QStringLiteral("|%1|Reactivo|L. 12.35|ml|0").arg(codigo), QStringLiteral("|||||")}));
        // After a save the name box stays enabled and empty, Agregar comes back and Guardar is
        // disabled.
        QVERIFY(w.Text1->isEnabled() && w.Text1->text().isEmpty());
        QVERIFY(w.Command5->isEnabled() && !w.Command1->isEnabled());
        QVERIFY(!w.Command3->isEnabled() && !w.Command2->isEnabled());
        QVERIFY(mundo.dialogs.shown().isEmpty());
    }

    // A change recomputes every exam's cost at once; a price left as shown keeps its unrounded value.
    void modificarRecomputesTheCostOfEveryExam_data() {
        QTest::addColumn<QString>("precio");
        QTest::addColumn<double>("guardado");
        QTest::addColumn<double>("costo");
        // Hemograma uses 2 Tubos and 2 Agujas: with the new price 2×12.5 + 2×1.5 = 28.
        QTest::newRow("new price") << "12.5" << 12.5 << 25.0 + 3.0;
        // With the price box left as shown ("L. 10.13"), the stored 10.125 is kept, so the cost is
        // 2×10.125 + 3 = 23.25.
        QTest::newRow("price as shown") << "" << 10.125 << 20.25 + 3.0;
    }
    void modificarRecomputesTheCostOfEveryExam() {
        QFETCH(QString, precio);
        QFETCH(double, guardado);
        QFETCH(double, costo);
        tavtest::Mundo mundo;
        const qint64 tubos = addSupply(QStringLiteral("Tubos"), 10.125);
        const qint64 agujas = addSupply(QStringLiteral("Agujas"), 1.5);
        const qint64 hemograma = tavtest::addExam();
        const qint64 glucosa = tavtest::addExam({.examen = QStringLiteral("Glucosa")});
        addUse(hemograma, tubos, 2);
        addUse(hemograma, agujas, 2);
        addUse(glucosa, agujas, 1);
        Form16& w = tavtest::showWindow<Form16>();
        // rowOf finds the row whose column 1 holds Tubos' code, which avoids depending on the sort
        // order, and the click then lands on its name cell.
        tavtest::clickCell(w.Grid1, tavtest::rowOf(w.Grid1, QString::number(tubos), 1), 2);
        QCOMPARE(w.Text1->text(), QStringLiteral("Tubos"));
        QCOMPARE(w.Text3->text(), QStringLiteral("L. 10.13"));
        QVERIFY(w.Command3->isEnabled() && w.Command2->isEnabled() && !w.Command1->isEnabled());
        // Enter in the price box does nothing while Guardar is disabled.
        pressEnter(w.Text3);
        QVERIFY(mundo.dialogs.shown().isEmpty());
        if (!precio.isEmpty())
            tavtest::escribir(w.Text3, precio);
        // The name is changed in both rows, so the save always has something to write, even when
        // the price is left alone.
        tavtest::escribir(w.Text1, QStringLiteral("Tubos rojos"));
        mundo.dialogs.expectMessage(QStringLiteral("Registro modificado satisfactoriamente"));
        tavtest::click(w.Command3);
        QCOMPARE(
            value(QStringLiteral("SELECT precio_Item FROM Insumos WHERE Cod_Item = ?"), {tubos}).toDouble(),
            guardado);
        QCOMPARE(
            value(QStringLiteral("SELECT nombre_Item FROM Insumos WHERE Cod_Item = ?"), {tubos}).toString(),
            QStringLiteral("Tubos rojos"));
        QCOMPARE(cost(hemograma), costo);
        // Glucosa uses no Tubos but still reads 1.5, one Agujas at its price, which shows that
        // every exam's cost is recomputed.
        QCOMPARE(cost(glucosa), 1.5);
        // After the change the form goes back to having no row chosen: boxes empty and disabled,
        // and no save, change or delete button enabled.
        QVERIFY(!w.Text1->isEnabled() && w.Text1->text().isEmpty());
        QVERIFY(!w.Command3->isEnabled() && !w.Command2->isEnabled() && !w.Command1->isEnabled());
    }

    // A supply deleted at another desk: nothing is written, the failure is said, no success.
    void changeOrDeleteOfASupplyGoneWritesNothing_data() {
        QTest::addColumn<bool>("borrar");
        QTest::newRow("change") << false;
        QTest::newRow("delete") << true;
    }
    void changeOrDeleteOfASupplyGoneWritesNothing() {
        QFETCH(bool, borrar);
        tavtest::Mundo mundo;
        const qint64 tubos = addSupply(QStringLiteral("Tubos"), 10);
        const qint64 examen = tavtest::addExam();
        addUse(examen, tubos, 1);
        // Every exam's cost is set to 7, so any recompute after the failure would show up as a
        // different value.
        tav::data::exec(QStringLiteral("UPDATE Examenes SET valor = 7"));
        Form16& w = tavtest::showWindow<Form16>();
        tavtest::clickCell(w.Grid1, 1, 2);
        // The rows are deleted after the row was chosen, as another desk would delete them.
        tav::data::exec(QStringLiteral("DELETE FROM Insumos"));
        tavtest::escribir(w.Text3, QStringLiteral("20"));
        if (borrar)
            mundo.dialogs.expectMessage(QStringLiteral("Desea borrar el Item Seleccionado"), Answer::Yes);
        // For a delete the confirmation is answered Yes first, and only then does the failure
        // follow.
        mundo.dialogs.expectMessage(tav::forms::failureText());
        tavtest::click(borrar ? w.Command2 : w.Command3);
        QCOMPARE(int(mundo.dialogs.last().icon), int(Icon::Critical));
        // A cost still at 7 shows that no recompute ran after the failed write.
        QCOMPARE(cost(examen), 7.0);
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM Insumos")), 0);
    }

    // Yes deletes the supply alone; No deletes nothing; both read the list again.
    void eliminarAsksFirst_data() {
        QTest::addColumn<bool>("si");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void eliminarAsksFirst() {
        QFETCH(bool, si);
        tavtest::Mundo mundo;
        const qint64 tubos = addSupply(QStringLiteral("Tubos"), 10);
        const qint64 examen = tavtest::addExam();
        addUse(examen, tubos, 1);
        Form16& w = tavtest::showWindow<Form16>();
        tavtest::clickCell(w.Grid1, 1, 2);
        mundo.dialogs.expectMessage(QStringLiteral("Desea borrar el Item Seleccionado"),
                                    si ? Answer::Yes : Answer::No);
        if (si)
            mundo.dialogs.expectMessage(QStringLiteral("El insumo ha sido borrado satisfactoriamente"));
        tavtest::click(w.Command2);
        // The question offers Yes and No with No as the default, so an Enter key alone does not
        // delete.
        QCOMPARE(mundo.dialogs.shown().first().buttons, tav::dialogs::Buttons::YesNo);
        QVERIFY(mundo.dialogs.shown().first().defaultAnswer == Answer::No);
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM Insumos")), si ? 0 : 1);
        // The Relacion row survives: deleting a supply removes the supply alone and leaves its
        // uses in exams.
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM Relacion")), 1);
        // The header, the one supply and the empty row make 3 rows; after a Yes the list is read
        // again without the supply, giving 2.
        QCOMPARE(w.Grid1->rows(), si ? 2 : 3);
        QVERIFY(!w.Text1->isEnabled() && w.Text1->text().isEmpty());
        QVERIFY(!w.Command3->isEnabled() && !w.Command2->isEnabled() && w.Command5->isEnabled());
    }
};

TAV_TEST(Form16Test);
#include "tst_form16.moc"
