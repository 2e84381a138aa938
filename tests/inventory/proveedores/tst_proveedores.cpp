/*
 * Drives the suppliers window, a catalogue with Agregar, Modificar, Eliminar, Guardar, Cancelar
 * and Salir, against suppliers, supply links and purchases seeded with the inventario helpers.
 * Each test seeds rows inside a tavtest::Mundo before showWindow, so the window's first read sees
 * them. It queues on mundo.dialogs the messages it expects before the click that raises them, then
 * checks the stored rows with SQL along with the window's mode, boxes and enabled buttons. With no
 * supplier stored, opening the window itself shows a message, so those tests queue it before
 * showWindow.
 */
#include "inventory/inventario.h"
#include "inventory/proveedores.h"
#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "platform/widgets/datagrid.h"
#include "support/catalogo.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using inventario::addLink;
using inventario::addPurchase;
using inventario::addSupplier;
using inventario::value;
using tav::dialogs::Answer;
using tav::dialogs::Icon;

class ProveedoresTest : public QObject {
    Q_OBJECT
private slots:
    void proposesTheHighestCodePlusOne_data() {
        QTest::addColumn<QList<qint64>>("codes");
        QTest::addColumn<QString>("proposal");
        // An empty table proposes 1; codes 1, 2 and 7 propose 8, the highest code plus one and not
        // the count plus one, which would give 4.
        QTest::newRow("none stored") << QList<qint64>{} << "1";
        QTest::newRow("1, 2 and 7") << QList<qint64>{1, 2, 7} << "8";
    }
    void proposesTheHighestCodePlusOne() {
        QFETCH(QList<qint64>, codes);
        QFETCH(QString, proposal);
        tavtest::Mundo mundo;
        for (qint64 c : codes)
            addSupplier(c, QStringLiteral("PROVEEDOR %1").arg(c));
        // The empty-table message comes as the window opens, so it must be queued before
        // showWindow.
        if (codes.isEmpty())
            mundo.dialogs.expectMessage(
                QStringLiteral("No existe ningun proveedor ingresado hasta el momento "));
        Proveedores& w = tavtest::showWindow<Proveedores>();
        QCOMPARE(w.windowTitle(), QStringLiteral("      Proveedores"));
        QVERIFY(mundo.dialogs.done());
        QVERIFY(w.agregar->isEnabled() && w.modificar->isEnabled() && w.eliminar->isEnabled());
        QVERIFY(!w.guardar->isEnabled() && !w.cancelar->isEnabled() && !w.Text2->isEnabled());
        // The window keeps its size.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        tavtest::click(w.agregar);
        QCOMPARE(w.Text1->text(), proposal);
        // While adding, the code box and the grid are disabled, so neither the proposed code nor
        // the current row can change halfway; the keys go into the name box.
        QVERIFY((w.focusWidget() == w.Text2) && !w.Text1->isEnabled() && !w.DataGrid1->isEnabled());
    }

    // The name box takes letters, Spanish ones included, and the blank, in capitals; the row keeps it
    // trimmed under the code taken at the save.
    void addingStoresTheNameInCapitalsUnderTheCodeTakenThen() {
        tavtest::Mundo mundo;
        addSupplier(1, QStringLiteral("UNO"));
        Proveedores& w = tavtest::showWindow<Proveedores>();
        tavtest::click(w.agregar);
        QCOMPARE(w.Text1->text(), QStringLiteral("2"));
        // Another desk takes code 2 after the proposal; the save stores the new supplier under
        // code 3, the next free code at the moment of saving.
        addSupplier(2, QStringLiteral("OTRA ESTACION"));
        // The digit is dropped and the letters, accents and ñ included, become capitals; the
        // trailing blank stays in the box but is trimmed when stored.
        tavtest::typeText(w.Text2, QStringLiteral("droguería ñandú 7"));
        QCOMPARE(w.Text2->text(), QStringLiteral("DROGUERÍA ÑANDÚ "));
        // The cursor stays at the end of the text after each key is capitalised.
        QCOMPARE(w.Text2->cursorPosition(), int(w.Text2->text().size()));
        tavtest::typeText(w.Text3, QStringLiteral("  Ref 1 "));
        tavtest::typeText(w.Text6, QStringLiteral("ventas@example.org"));
        mundo.dialogs.expectMessage(QStringLiteral("El nuevo proveedor se ha sido ingresado a sus datos"));
        tavtest::click(w.guardar);
        QCOMPARE(mundo.dialogs.last().title, tav::dialogs::programTitle());
        QCOMPARE(value(QStringLiteral("SELECT prvnom FROM proveedor WHERE prvcod = 3")).toString(),
                 QStringLiteral("DROGUERÍA ÑANDÚ"));
        QCOMPARE(value(QStringLiteral("SELECT prvref FROM proveedor WHERE prvcod = 3")).toString(),
                 QStringLiteral("Ref 1"));
        QCOMPARE(value(QStringLiteral("SELECT prvcor FROM proveedor WHERE prvcod = 3")).toString(),
                 QStringLiteral("ventas@example.org"));
        // The grid is read again after the save and now holds codes 1, 2 and 3.
        QCOMPARE(w.DataGrid1->rowCount(), 3);
        QVERIFY(w.agregar->isEnabled() && !w.guardar->isEnabled() && w.DataGrid1->isEnabled());
    }

    void addingChecksTheName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("suppliers");
        // Empty and blank-only names get a warning titled "UXA"; a stored name typed with blanks
        // around it and in small letters is refused as a duplicate, under the program title and
        // with no icon.
        QTest::newRow("empty") << ""
                               << "Debe Ingresar el Nombre."
                               << "UXA" << int(Icon::Warning) << 1;
        QTest::newRow("blanks") << "   "
                                << "Debe Ingresar el Nombre."
                                << "UXA" << int(Icon::Warning) << 1;
        // " drogueria " matches the stored "DROGUERIA" once it is trimmed and capitalised.
        QTest::newRow("stored name with blanks around")
            << " drogueria "
            << "El nombre de ese Proveedor ya existe, verifique el nombre"
            << "" << int(Icon::None) << 1;
    }
    void addingChecksTheName() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(int, suppliers);
        tavtest::Mundo mundo;
        addSupplier(1, QStringLiteral("DROGUERIA"));
        Proveedores& w = tavtest::showWindow<Proveedores>();
        tavtest::click(w.agregar);
        tavtest::typeText(w.Text2, typed);
        mundo.dialogs.expectMessage(message);
        tavtest::click(w.guardar);
        QCOMPARE(mundo.dialogs.last().title, title.isEmpty() ? tav::dialogs::programTitle() : title);
        QCOMPARE(int(mundo.dialogs.last().icon), icon);
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM proveedor")), suppliers);
        // After any refusal the focus goes back to the name box and the window stays in Agregando
        // with Guardar enabled, so the clerk can retry.
        QVERIFY((w.focusWidget() == w.Text2) && w.guardar->isEnabled());
        QVERIFY(w.modo() == VentanaCatalogo::Modo::Agregando);
    }

    // A name refused at "Guardar" after the clerk went on to the reference: the keys go back into the
    // name box, and the name typed next is the one stored.
    void aRefusedNameIsTypedOver_data() {
        tavtest::filasdenombre(QStringLiteral("Debe Ingresar el Nombre."),
                               QStringLiteral("El nombre de ese Proveedor ya existe, verifique el nombre"),
                               QStringLiteral("drogueria"));
    }
    void aRefusedNameIsTypedOver() {
        tavtest::Mundo mundo;
        addSupplier(1, QStringLiteral("DROGUERIA"));
        Proveedores& w = tavtest::showWindow<Proveedores>();
        tavtest::nombrecorregido(mundo.dialogs, w, w.Text3, QStringLiteral("Ref 9"),
                                 QStringLiteral("farmacia sur"),
                                 QStringLiteral("El nuevo proveedor se ha sido ingresado a sus datos"));
        // Two rows: the seeded one and the corrected name under code 2.
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM proveedor")), 2);
        QCOMPARE(value(QStringLiteral("SELECT prvnom FROM proveedor WHERE prvcod = 2")).toString(),
                 QStringLiteral("FARMACIA SUR"));
        QCOMPARE(value(QStringLiteral("SELECT prvref FROM proveedor WHERE prvcod = 2")).toString(),
                 QStringLiteral("Ref 9"));
    }

    // A name stored in small letters is another name than the same in capitals.
    void aNameDifferingInLetterCaseIsAccepted() {
        tavtest::Mundo mundo;
        addSupplier(1, QStringLiteral("drogueria"));
        Proveedores& w = tavtest::showWindow<Proveedores>();
        // The shown name is in capitals although it is stored in small letters.
        QCOMPARE(w.Text2->text(), QStringLiteral("DROGUERIA"));
        tavtest::click(w.agregar);
        tavtest::typeText(w.Text2, QStringLiteral("drogueria"));
        mundo.dialogs.expectMessage(QStringLiteral("El nuevo proveedor se ha sido ingresado a sus datos"));
        tavtest::click(w.guardar);
        // "DROGUERIA" is stored beside "drogueria": the duplicate check compares against the
        // stored names with letter case counted.
        QCOMPARE(value(QStringLiteral("SELECT prvnom FROM proveedor WHERE prvcod = 2")).toString(),
                 QStringLiteral("DROGUERIA"));
    }

    void modifyingStoresTheBoxesOfTheRowShown() {
        tavtest::Mundo mundo;
        addSupplier(1, QStringLiteral("UNO"));
        addSupplier(2, QStringLiteral("DOS"));
        Proveedores& w = tavtest::showWindow<Proveedores>();
        // Grid row 1 is the second supplier, whose code 2 the code box then shows.
        tavtest::selectRow(w.DataGrid1, 1);
        QCOMPARE(w.Text1->text(), QStringLiteral("2"));
        tavtest::click(w.modificar);
        // Renaming to "uno" is accepted and stored as "UNO" even though supplier 1 already has
        // that name.
        tavtest::escribir(w.Text2, QStringLiteral("uno"));
        // The phone is stored trimmed, as "2222-0000".
        tavtest::escribir(w.Text5, QStringLiteral(" 2222-0000 "));
        mundo.dialogs.expectMessage(QStringLiteral("El proveedor ha sido modificado exitosamente"));
        tavtest::click(w.guardar);
        QCOMPARE(value(QStringLiteral("SELECT prvnom FROM proveedor WHERE prvcod = 2")).toString(),
                 QStringLiteral("UNO"));
        QCOMPARE(value(QStringLiteral("SELECT prvtel FROM proveedor WHERE prvcod = 2")).toString(),
                 QStringLiteral("2222-0000"));
        QCOMPARE(value(QStringLiteral("SELECT prvnom FROM proveedor WHERE prvcod = 1")).toString(),
                 QStringLiteral("UNO"));
        QVERIFY(w.modo() == VentanaCatalogo::Modo::Consulta);
    }

    // With no supplier shown Modificar does nothing; one deleted meanwhile is written nowhere.
    void modifyingNothingOrARowGone() {
        tavtest::Mundo mundo;
        mundo.dialogs.expectMessage(QStringLiteral("No existe ningun proveedor ingresado hasta el momento "));
        Proveedores& w = tavtest::showWindow<Proveedores>();
        tavtest::click(w.modificar);
        // With no supplier shown, Modificar neither enables Guardar nor enters Modificando.
        QVERIFY(!w.guardar->isEnabled() && w.modo() != VentanaCatalogo::Modo::Modificando);

        tavtest::click(w.agregar);
        tavtest::typeText(w.Text2, QStringLiteral("UNO"));
        mundo.dialogs.expectMessage(QStringLiteral("El nuevo proveedor se ha sido ingresado a sus datos"));
        tavtest::click(w.guardar);
        tavtest::click(w.modificar);
        // The row disappears after Modificar is pressed, so the save finds nothing to update.
        tav::data::exec(QStringLiteral("DELETE FROM proveedor"));
        tavtest::escribir(w.Text2, QStringLiteral("DOS"));
        mundo.dialogs.expectMessage(tav::forms::failureText());
        tavtest::click(w.guardar);
        QCOMPARE(int(mundo.dialogs.last().icon), int(Icon::Critical));
        // The failure is critical, and no row comes back under the new name.
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM proveedor")), 0);
    }

    // A purchase keeps its supplier: no question is even asked.
    void aSupplierWithPurchasesIsNotDeleted() {
        tavtest::Mundo mundo;
        addSupplier(1, QStringLiteral("UNO"));
        addPurchase(10, 1);
        Proveedores& w = tavtest::showWindow<Proveedores>();
        mundo.dialogs.expectMessage(
            QStringLiteral("No puede eliminar el proveedor porque tiene compras relacionadas"));
        tavtest::click(w.eliminar);
        // The refusal is the only dialog: no confirmation is asked and nothing is deleted.
        QCOMPARE(mundo.dialogs.shown().size(), 1);
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM proveedor")), 1);
    }

    void deletingTakesTheSupplysLinksWithIt_data() {
        QTest::addColumn<bool>("si");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void deletingTakesTheSupplysLinksWithIt() {
        QFETCH(bool, si);
        tavtest::Mundo mundo;
        addSupplier(1, QStringLiteral("UNO"));
        addSupplier(2, QStringLiteral("DOS"));
        // Supply 5 is linked to both suppliers; deleting supplier 1 must remove its own link and
        // leave supplier 2's.
        addLink(1, 5);
        addLink(2, 5);
        Proveedores& w = tavtest::showWindow<Proveedores>();
        mundo.dialogs.expectMessage(QStringLiteral("Esta seguro que desea eliminar"),
                                    si ? Answer::Yes : Answer::No);
        if (si)
            mundo.dialogs.expectMessage(QStringLiteral("El Proveedor a sido eliminado ha sido Eliminado"));
        tavtest::click(w.eliminar);
        // No is the default answer of the question.
        QVERIFY(mundo.dialogs.shown().first().defaultAnswer == Answer::No);
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM proveedor WHERE prvcod = 1")),
                 si ? 0 : 1);
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM proveedoresinsumos WHERE prvcod = 1")),
                 si ? 0 : 1);
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM proveedoresinsumos WHERE prvcod = 2")),
                 1);
        // After a delete the code and name show the list's new current row, the other boxes stay.
        QCOMPARE(w.Text1->text(), si ? QStringLiteral("2") : QStringLiteral("1"));
        QCOMPARE(w.Text2->text(), si ? QStringLiteral("DOS") : QStringLiteral("UNO"));
    }

    void deletingARowGoneSaysItFailed() {
        tavtest::Mundo mundo;
        addSupplier(1, QStringLiteral("UNO"));
        Proveedores& w = tavtest::showWindow<Proveedores>();
        // The row is deleted after the window shows it; only the failure text is queued, so no
        // confirmation dialog is expected ahead of it.
        tav::data::exec(QStringLiteral("DELETE FROM proveedor"));
        mundo.dialogs.expectMessage(tav::forms::failureText());
        tavtest::click(w.eliminar);
        QCOMPARE(int(mundo.dialogs.last().icon), int(Icon::Critical));
    }

    void focusColoursOfTheNameBoxAndTheButtons() {
        tavtest::Mundo mundo;
        addSupplier(1, QStringLiteral("UNO"));
        Proveedores& w = tavtest::showWindow<Proveedores>();
        tavtest::click(w.agregar);
        // The FocusIn event is sent straight to the widgets, so their focus handlers run whether
        // or not the window holds the keyboard focus.
        QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w.Text2, &entrada);
        const QColor enfocado = w.Label4->palette().color(QPalette::WindowText);
        // On focus the name's label takes a colour other than black, and the name box's background
        // takes that same colour.
        QVERIFY(enfocado != QColor(Qt::black));
        QCOMPARE(w.Text2->palette().color(QPalette::Base), enfocado);
        // Leaving the box restores a black label and a white box.
        tavtest::dejar(w.Text2);
        QCOMPARE(w.Label4->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(w.Text2->palette().color(QPalette::Base), QColor(Qt::white));
        QCoreApplication::sendEvent(w.salir, &entrada);
        // A focused button takes the application palette's Light colour, and gets back its Button
        // colour when left.
        QCOMPARE(w.salir->palette().color(QPalette::Button), QApplication::palette().color(QPalette::Light));
        tavtest::dejar(w.salir);
        QCOMPARE(w.salir->palette().color(QPalette::Button), QApplication::palette().color(QPalette::Button));
    }

    // Salir and Cancelar during an add write nothing.
    void cancelarAndSalirWriteNothing() {
        tavtest::Mundo mundo;
        addSupplier(1, QStringLiteral("UNO"));
        Proveedores& w = tavtest::showWindow<Proveedores>();
        tavtest::click(w.agregar);
        tavtest::typeText(w.Text2, QStringLiteral("DOS"));
        tavtest::click(w.cancelar);
        // Cancelar drops the typed name and shows the current supplier's name again.
        QCOMPARE(w.Text2->text(), QStringLiteral("UNO"));
        tavtest::click(w.agregar);
        tavtest::typeText(w.Text2, QStringLiteral("DOS"));
        tavtest::click(w.salir);
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM proveedor")), 1);
        // Salir closes the window without storing the name typed during the add.
        QVERIFY(!tav::forms::isLoaded<Proveedores>());
    }
};

TAV_TEST(ProveedoresTest);
#include "tst_proveedores.moc"
