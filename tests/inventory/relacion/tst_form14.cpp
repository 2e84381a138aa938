#include "app/form7.h"
#include "app/mdiform1.h"
#include "inventory/descargo.h"
#include "inventory/form14.h"
#include "inventory/form15.h"
#include "inventory/form16.h"
#include "inventory/form26.h"
#include "inventory/ingresocompra.h"
#include "inventory/inventario.h"
#include "inventory/proveedores.h"
#include "inventory/provinsumos.h"
#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/cantidades.h"
#include "shared/reglas/sesion.h"
#include "support/anchos.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using inventario::addSupply;
using inventario::addUse;
using inventario::value;
using tav::dialogs::Answer;
using tav::dialogs::Buttons;
using tav::dialogs::Icon;

namespace {

double cost(qint64 examen) {
    return value(QStringLiteral("SELECT valor FROM Examenes WHERE cod_descripcionexamen = ?"), {examen})
        .toDouble();
}

void setCost(qint64 examen, double valor) {
    tav::data::exec(QStringLiteral("UPDATE Examenes SET valor = ? WHERE cod_descripcionexamen = ?"),
                    {valor, examen});
}

// "supply=quantity" of every relation row of `examen`, in stored order.
QStringList uses(qint64 examen) {
    QSqlQuery q = tav::data::exec(
        QStringLiteral("SELECT Cod_Item, cantidad FROM Relacion WHERE cod_descripcionexamen = ? ORDER BY id"),
        {examen});
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
    return out;
}

// Clicks the entry of `list` whose text starts with `code` and eight blanks.
void clickSupply(QListWidget* list, qint64 code) {
    const QString prefix = QString::number(code) + QStringLiteral("        ");
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        if (item->text().startsWith(prefix)) {
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("supply %1 is not listed").arg(code)));
}

// Double-clicks a cell as a mouse does: a click, then the second press that the system reports as
// a double click, and its release.
void doubleClickCell(tav::widgets::FlexGrid* grid, int row, int col) {
    tavtest::clickCell(grid, row, col);
    const QRect rect = grid->cellRect(row, col);
    QVERIFY(!rect.isEmpty());
    QTest::mouseDClick(grid->cellWidget(row, col), Qt::LeftButton, {}, rect.center());
    QTest::mouseRelease(grid->cellWidget(row, col), Qt::LeftButton, {}, rect.center());
}

} // namespace

class Form14Test : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<tavtest::Mundo> m_;
    qint64 tipo_ = 0;
    qint64 otroTipo_ = 0;
    qint64 glucosa_ = 0;
    qint64 urea_ = 0;
    qint64 tubos_ = 0;
    qint64 jeringas_ = 0;
    qint64 reactivo_ = 0;

    // The inventory window with the exams of the first type listed.
    form14& examsListed() {
        form14& w = tavtest::showWindow<form14>();
        tavtest::click(w.Command1);
        m_->dialogs.expectMessage(QStringLiteral("Desea presentar la subcategoria"), Answer::Yes);
        tavtest::clickCell(w.Grid1, 1, 2);
        return w;
    }

    // The inventory window with exam `examen` chosen.
    form14& examChosen(qint64 examen) {
        form14& w = examsListed();
        tavtest::clickCell(w.Grid1, tavtest::rowOf(w.Grid1, QString::number(examen), 1), 2);
        return w;
    }

    // Adds supply `code` through "Agregar Insumos" and the picker.
    void addThroughPicker(form14& w, qint64 code) {
        m_->forms.onModal<Form15>([code](Form15& p) { clickSupply(p.List1, code); });
        tavtest::click(w.Command3);
        QVERIFY(m_->forms.done());
    }

private slots:
    void init() {
        m_ = std::make_unique<tavtest::Mundo>(tavtest::Escena{.ventanas = true, .previews = true});
        tipo_ = tavtest::addExamType(QStringLiteral("Quimica"));
        otroTipo_ = tavtest::addExamType(QStringLiteral("Hematologia"));
        glucosa_ = tavtest::addExam({.tipo = tipo_, .examen = QStringLiteral("Glucosa")});
        tavtest::addExam({.tipo = otroTipo_, .examen = QStringLiteral("Hemograma")});
        urea_ = tavtest::addExam({.tipo = tipo_, .examen = QStringLiteral("Urea")});
        tubos_ = addSupply(QStringLiteral("Tubos"), 0.125, 0, QStringLiteral("unidad"));
        jeringas_ = addSupply(QStringLiteral("Jeringas"), 1.1, 0, QStringLiteral("caja"));
        reactivo_ = addSupply(QStringLiteral("Reactivo"), 0.333, 0, QStringLiteral("ml"));
        addUse(glucosa_, tubos_, 2);
        addUse(urea_, jeringas_, 5);
    }
    void cleanup() { m_.reset(); }

    // Both lists show every heading whole at every step: opened, a type double-clicked, an exam
    // chosen, supplies headed by "Agregar Insumos", and the code heading and a code double-clicked.
    void everyHeadingWhole() {
        form14& w = tavtest::showWindow<form14>();
        auto todas = [&w](const QString& paso) {
            tavtest::cabecerasEnteras(w.Grid1, paso + QStringLiteral(", exams"));
            tavtest::cabecerasEnteras(w.Grid2, paso + QStringLiteral(", supplies"));
        };
        todas(QStringLiteral("opened"));
        tavtest::click(w.Command1);
        m_->dialogs.expectMessage(QStringLiteral("Desea presentar la subcategoria"), Answer::Yes);
        doubleClickCell(w.Grid1, 1, 2);
        QVERIFY(m_->dialogs.done());
        QCOMPARE(tavtest::column(w.Grid1, 2), QStringList({"Glucosa", "Urea", ""}));
        todas(QStringLiteral("a type double-clicked"));
        // The list keeps still: the codes at its left stay in sight, whole.
        const QRect codigo = w.Grid1->cellRect(1, 1);
        QVERIFY2(codigo.left() >= 0 && codigo.right() < w.Grid1->viewport()->width(),
                 qPrintable(QStringLiteral("code cell at %1 to %2").arg(codigo.left()).arg(codigo.right())));
        tavtest::clickCell(w.Grid1, 1, 2);
        QCOMPARE(w.Text2->text(), QStringLiteral("Glucosa"));
        todas(QStringLiteral("an exam chosen"));
        addThroughPicker(w, reactivo_);
        QCOMPARE(w.Grid2->textMatrix(0, 3), QStringLiteral(" CANTIDAD"));
        QCOMPARE(w.Grid2->textMatrix(0, 1), QStringLiteral("  CODIGO"));
        todas(QStringLiteral("supplies headed"));
        doubleClickCell(w.Grid2, 0, 1);
        doubleClickCell(w.Grid2, 2, 1);
        doubleClickCell(w.Grid1, 2, 2);
        QCOMPARE(w.Text2->text(), QStringLiteral("Urea"));
        todas(QStringLiteral("codes double-clicked"));
        QVERIFY(w.Grid1->cellRect(2, 1).left() >= 0);
        QVERIFY(m_->dialogs.done());
    }

    // After Yes the exam list opens at its left with the codes whole, however the clerk's mouse took
    // the type: a click, a double click, or a click whose hand moved a little while pressed.
    void theExamListOpensAtItsLeft_data() {
        QTest::addColumn<QString>("gesto");
        QTest::newRow("click") << QStringLiteral("click");
        QTest::newRow("double click") << QStringLiteral("doble");
        QTest::newRow("hand moving while pressed") << QStringLiteral("movida");
    }
    void theExamListOpensAtItsLeft() {
        QFETCH(QString, gesto);
        form14& w = tavtest::showWindow<form14>();
        tavtest::click(w.Command1);
        QCOMPARE(tavtest::column(w.Grid1, 2), QStringList({"Quimica", "Hematologia", ""}));
        // The window as narrow as its layout lets it (a screen's title font may have made it wider):
        // the name column runs past the list's right edge, only its left part in sight.
        w.resize(w.minimumSizeHint());
        QWidget* vista = w.Grid1->viewport();
        QTRY_VERIFY(w.Grid1->cellRect(1, 2).right() >= vista->width());
        const QPoint punto = w.Grid1->cellRect(1, 2).intersected(vista->rect()).center();
        m_->dialogs.expectMessage(QStringLiteral("Desea presentar la subcategoria"), Answer::Yes);
        if (gesto == QLatin1String("click")) {
            QTest::mouseClick(vista, Qt::LeftButton, {}, punto);
        } else if (gesto == QLatin1String("doble")) {
            QTest::mouseClick(vista, Qt::LeftButton, {}, punto);
            QTest::mouseDClick(vista, Qt::LeftButton, {}, punto);
            QTest::mouseRelease(vista, Qt::LeftButton, {}, punto);
        } else {
            QTest::mousePress(vista, Qt::LeftButton, {}, punto);
            const QPointF luego(punto + QPoint(3, 1));
            QMouseEvent mueve(QEvent::MouseMove, luego, vista->mapToGlobal(luego), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vista, &mueve);
            QTest::mouseRelease(vista, Qt::LeftButton, {}, luego.toPoint());
        }
        QVERIFY(m_->dialogs.done());
        QCOMPARE(tavtest::column(w.Grid1, 2), QStringList({"Glucosa", "Urea", ""}));
        QCOMPARE(w.Grid1->cellRect(1, 0).left(), 0);
        const QRect codigo = w.Grid1->cellRect(1, 1);
        QVERIFY2(codigo.left() >= 0 && codigo.right() < vista->width(),
                 qPrintable(QStringLiteral("code cell at %1 to %2").arg(codigo.left()).arg(codigo.right())));
    }

    // Types by code, then the exams of one type after Yes; a click on an exam lists its supplies.
    void browsesTypesThenExamsThenSupplies() {
        form14& w = tavtest::showWindow<form14>();
        QCOMPARE(w.windowTitle(), QStringLiteral("Pantalla para Deficinion de Insumos por examen."));
        QVERIFY(!w.Command3->isEnabled() && !w.Command4->isEnabled() && !w.Command5->isEnabled());
        QVERIFY(w.Text1->isReadOnly() && w.Text2->isReadOnly());
        tavtest::click(w.Command1);
        QVERIFY(!w.Command1->isVisible());
        QCOMPARE(tavtest::gridRows(w.Grid1),
                 QStringList({QStringLiteral("|%1|Quimica").arg(tipo_),
                              QStringLiteral("|%1|Hematologia").arg(otroTipo_), QStringLiteral("||")}));

        m_->dialogs.expectMessage(QStringLiteral("Desea presentar la subcategoria"), Answer::No);
        tavtest::clickCell(w.Grid1, 2, 2);
        QCOMPARE(m_->dialogs.last().buttons, Buttons::YesNo);
        QCOMPARE(m_->dialogs.last().title, tav::dialogs::programTitle());
        QCOMPARE(tavtest::column(w.Grid1, 2), QStringList({"Quimica", "Hematologia", ""}));

        // The empty row below the entries chooses nothing and asks nothing.
        tavtest::clickCell(w.Grid1, 3, 2);
        m_->dialogs.expectMessage(QStringLiteral("Desea presentar la subcategoria"), Answer::Yes);
        tavtest::clickCell(w.Grid1, 1, 2);
        QCOMPARE(tavtest::gridRows(w.Grid1),
                 QStringList({QStringLiteral("|%1|Glucosa").arg(glucosa_),
                              QStringLiteral("|%1|Urea").arg(urea_), QStringLiteral("||")}));

        // A supply deleted since shows its code alone.
        addUse(urea_, 999, 1);
        tavtest::clickCell(w.Grid1, 2, 2);
        QCOMPARE(w.Text1->text(), QString::number(urea_));
        QCOMPARE(w.Text2->text(), QStringLiteral("Urea"));
        QCOMPARE(
            tavtest::gridRows(w.Grid2),
            QStringList({QStringLiteral("|%1|Jeringas|5|caja").arg(jeringas_), QStringLiteral("|999||1|")}));
        QVERIFY(w.Command3->isEnabled() && w.Command4->isEnabled() && w.Command5->isEnabled());

        // An exam without supplies: an empty list, nothing to save or delete yet.
        tav::data::exec(QStringLiteral("DELETE FROM Relacion WHERE cod_descripcionexamen = ?"), {glucosa_});
        tavtest::clickCell(w.Grid1, 1, 2);
        QCOMPARE(w.Text2->text(), QStringLiteral("Glucosa"));
        QCOMPARE(w.Grid2->rows(), 1);
        QVERIFY(w.Command3->isEnabled() && !w.Command4->isEnabled() && !w.Command5->isEnabled());

        // The reset and "Mostrar Tipos de Examenes" list the types again.
        tavtest::click(w.Command2);
        QVERIFY(w.Command1->isVisible());
        tavtest::click(w.Command1);
        m_->dialogs.expectMessage(QStringLiteral("Desea presentar la subcategoria"), Answer::Yes);
        tavtest::clickCell(w.Grid1, 2, 2);
        QCOMPARE(tavtest::column(w.Grid1, 2), QStringList({"Hemograma", ""}));
    }

    // A second click on the exam already chosen reloads nothing and leaves the relation buttons off.
    void secondClickOnTheSameExam() {
        form14& w = examChosen(glucosa_);
        QVERIFY(w.Command4->isEnabled());
        tavtest::typeCell(w.Grid2, 1, 3, QStringLiteral("7"));
        tavtest::clickCell(w.Grid1, 1, 2);
        QCOMPARE(w.Grid2->textMatrix(1, 3), QStringLiteral("7"));
        QVERIFY(!w.Command4->isEnabled() && !w.Command5->isEnabled());
    }

    // Every key types into the quantity of the current row (2 as loaded): the first digit replaces it,
    // the next ones append, one point and two decimals at most; Backspace empties.
    void quantityKeys_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("quantity");
        QTest::newRow("digits") << 3 << "15"
                                << "15";
        QTest::newRow("from the name column") << 2 << "4"
                                              << "4";
        QTest::newRow("letters and signs") << 3 << "a.-,/ 3"
                                           << ".3";
        QTest::newRow("a decimal quantity") << 3 << "0.5"
                                            << "0.5";
        QTest::newRow("a second point dropped") << 3 << "1.2.5"
                                                << "1.25";
        QTest::newRow("a third decimal dropped") << 3 << "1.255"
                                                 << "1.25";
        QTest::newRow("a point after two decimals dropped") << 3 << "12.50."
                                                            << "12.50";
        QTest::newRow("backspace empties") << 1 << "9\b"
                                           << "";
        QTest::newRow("typing after backspace") << 3 << "\b40"
                                                << "40";
    }
    void quantityKeys() {
        QFETCH(int, col);
        QFETCH(QString, keys);
        QFETCH(QString, quantity);
        form14& w = examChosen(glucosa_);
        tavtest::clickCell(w.Grid2, 1, col);
        for (const QChar c : keys) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(w.Grid2, Qt::Key_Backspace);
            else
                tavtest::typeText(w.Grid2, QString(c));
        }
        QCOMPARE(w.Grid2->textMatrix(1, 3), quantity);
        QCOMPARE(w.Grid2->textMatrix(1, 2), QStringLiteral("Tubos"));
    }

    // The picker lists every supply by name; a supply already listed is refused and the picker stays
    // open; another goes below the others and the picker closes.
    void pickerRefusesASupplyAlreadyListed() {
        form14& w = examChosen(glucosa_);
        bool stayedOpen = false;
        m_->forms.onModal<Form15>([&](Form15& p) {
            QCOMPARE(p.windowTitle(), QStringLiteral("Catalogo de Insumos"));
            QCOMPARE(tavtest::listItems(p.List1),
                     QStringList({QStringLiteral("%1        Jeringas").arg(jeringas_),
                                  QStringLiteral("%1        Reactivo").arg(reactivo_),
                                  QStringLiteral("%1        Tubos").arg(tubos_)}));
            clickSupply(p.List1, tubos_);
            stayedOpen = tav::forms::isLoaded<Form15>();
            QCOMPARE(w.Grid2->rows(), 2);
            clickSupply(p.List1, reactivo_);
        });
        tavtest::click(w.Command3);
        QVERIFY(m_->forms.done());
        QVERIFY(stayedOpen);
        QVERIFY(!tav::forms::isLoaded<Form15>());
        QCOMPARE(tavtest::gridRows(w.Grid2),
                 QStringList({QStringLiteral("|%1|Tubos|2|unidad").arg(tubos_),
                              QStringLiteral("|%1|Reactivo||ml").arg(reactivo_)}));
        QCOMPARE(w.Grid2->textMatrix(0, 1), QStringLiteral("  CODIGO"));
        QCOMPARE(w.Grid2->textMatrix(0, 2), QStringLiteral("        INSUMO NECESARIO"));
        QCOMPARE(w.Grid2->textMatrix(0, 3), QStringLiteral(" CANTIDAD"));
        QCOMPARE(w.Grid2->textMatrix(0, 4), QStringLiteral("UNIDAD"));
        QCOMPARE(uses(glucosa_), QStringList({QStringLiteral("%1=2").arg(tubos_)}));
    }

    // A supply added to an exam without supplies turns the relation buttons on.
    void pickerEnablesTheRelationButtons() {
        tav::data::exec(QStringLiteral("DELETE FROM Relacion"));
        form14& w = examChosen(urea_);
        QVERIFY(!w.Command4->isEnabled() && !w.Command5->isEnabled());
        addThroughPicker(w, jeringas_);
        QVERIFY(w.Command4->isEnabled() && w.Command5->isEnabled());
        QCOMPARE(tavtest::column(w.Grid2, 1), QStringList({QString::number(jeringas_)}));
    }

    // The save replaces this exam's rows only, an empty quantity stores 0, the cost is stored
    // unrounded, and the window resets.
    void saveStoresZeroForAnEmptyQuantityAndTheCost() {
        setCost(urea_, 99);
        form14& w = examChosen(glucosa_);
        tavtest::typeCell(w.Grid2, 1, 3, QStringLiteral("1"));
        addThroughPicker(w, reactivo_);
        addThroughPicker(w, jeringas_);
        tavtest::typeCell(w.Grid2, 3, 3, QStringLiteral("3"));
        m_->dialogs.expectMessage(QStringLiteral("Insumos relacionados con el examen exitosamente"));
        tavtest::click(w.Command4);
        QCOMPARE(m_->dialogs.last().icon, Icon::Information);
        QCOMPARE(m_->dialogs.last().title, tav::dialogs::programTitle());
        QCOMPARE(uses(glucosa_),
                 QStringList({QStringLiteral("%1=1").arg(tubos_), QStringLiteral("%1=0").arg(reactivo_),
                              QStringLiteral("%1=3").arg(jeringas_)}));
        QCOMPARE(cost(glucosa_), 1 * 0.125 + 3 * 1.1);
        QCOMPARE(uses(urea_), QStringList({QStringLiteral("%1=5").arg(jeringas_)}));
        QCOMPARE(cost(urea_), 99.0);
        // Reset: the exam list empty under its button, no exam, the relation list empty.
        QVERIFY(w.Command1->isVisible() && w.Command1->isEnabled());
        QCOMPARE(tavtest::gridRows(w.Grid1), QStringList({QStringLiteral("||")}));
        QVERIFY(w.Text1->text().isEmpty() && w.Text2->text().isEmpty());
        QCOMPARE(w.Grid2->rows(), 1);
        QVERIFY(w.Grid2->textMatrix(0, 1).isEmpty());
        QVERIFY(!w.Command3->isEnabled());
    }

    // A quantity typed with decimals is stored as typed, and the exam's cost from it; the first digit
    // typed replaces the quantity loaded (2 tubes).
    void decimalQuantitiesAreStoredAsTyped_data() {
        QTest::addColumn<QString>("tubos");    // typed into the tubes' cell
        QTest::addColumn<QString>("reactivo"); // typed into the reagent's cell, just added
        QTest::addColumn<QString>("guardado"); // Relacion, "supply=quantity" in stored order
        QTest::addColumn<double>("costo");
        QTest::newRow("half a tube") << "0.5"
                                     << "1.25"
                                     << "T=0.5 R=1.25" << 0.5 * 0.125 + 1.25 * 0.333;
        QTest::newRow("a second point dropped") << "1.2.5"
                                                << ".5"
                                                << "T=1.25 R=0.5" << 1.25 * 0.125 + 0.5 * 0.333;
        QTest::newRow("a third decimal dropped") << "0.555"
                                                 << "2.001"
                                                 << "T=0.55 R=2" << 0.55 * 0.125 + 2 * 0.333;
        QTest::newRow("whole numbers") << "3"
                                       << "10"
                                       << "T=3 R=10" << 3 * 0.125 + 10 * 0.333;
    }
    void decimalQuantitiesAreStoredAsTyped() {
        QFETCH(QString, tubos);
        QFETCH(QString, reactivo);
        QFETCH(QString, guardado);
        QFETCH(double, costo);
        form14& w = examChosen(glucosa_);
        addThroughPicker(w, reactivo_);
        tavtest::typeCell(w.Grid2, 1, 3, tubos);
        tavtest::typeCell(w.Grid2, 2, 3, reactivo);
        m_->dialogs.expectMessage(QStringLiteral("Insumos relacionados con el examen exitosamente"));
        tavtest::click(w.Command4);
        QVERIFY(m_->dialogs.done());
        QString esperado = guardado;
        esperado.replace(QLatin1Char('T'), QString::number(tubos_))
            .replace(QLatin1Char('R'), QString::number(reactivo_));
        QCOMPARE(uses(glucosa_), esperado.split(QLatin1Char(' ')));
        QCOMPARE(cost(glucosa_), costo);
    }

    // A quantity is one number from 0 to 99999.99 with two decimals at most, an emptied cell 0:
    // anything else, typed or loaded, is refused naming the range, that cell current with the focus,
    // and nothing is written.
    void quantityBounds_data() {
        QTest::addColumn<double>("guardada");  // the first supply's quantity as stored
        QTest::addColumn<QString>("tecleada"); // typed for a second supply, just added
        QTest::addColumn<int>("mala");         // the row refused; 0 when saved
        QTest::newRow("largest, stored") << 99999.99 << "1" << 0;
        QTest::newRow("two decimals, stored") << 2.25 << "1" << 0;
        QTest::newRow("0 typed") << 2.0 << "0" << 0;
        QTest::newRow("nothing typed counts as 0") << 2.0 << "" << 0;
        QTest::newRow("100000 typed") << 2.0 << "100000" << 2;
        QTest::newRow("19 digits typed") << 2.0 << "5000000000000000000" << 2;
        QTest::newRow("20 digits typed") << 2.0 << QString(20, QLatin1Char('9')) << 2;
        QTest::newRow("309 digits typed") << 2.0 << QStringLiteral("1") + QString(308, QLatin1Char('0')) << 2;
        QTest::newRow("401 digits typed") << 2.0 << QString(401, QLatin1Char('9')) << 2;
        QTest::newRow("three decimals, stored") << 1.005 << "1" << 1;
        QTest::newRow("negative, stored") << -5.0 << "1" << 1;
    }
    void quantityBounds() {
        QFETCH(double, guardada);
        QFETCH(QString, tecleada);
        QFETCH(int, mala);
        tav::data::exec(QStringLiteral("UPDATE Relacion SET cantidad = ? WHERE cod_descripcionexamen = ?"),
                        {guardada, glucosa_});
        setCost(glucosa_, 50);
        form14& w = examChosen(glucosa_);
        addThroughPicker(w, reactivo_);
        tavtest::typeCell(w.Grid2, 2, 3, tecleada);
        // Another cell current: the refusal brings the wrong one back.
        tavtest::clickCell(w.Grid2, mala == 2 ? 1 : 2, 2);
        const QString guardado = QStringLiteral("%1=%2").arg(tubos_).arg(QVariant(guardada).toString());
        if (mala == 0) {
            m_->dialogs.expectMessage(QStringLiteral("Insumos relacionados con el examen exitosamente"));
            tavtest::click(w.Command4);
            const double segunda = tecleada.isEmpty() ? 0 : tecleada.toDouble();
            QCOMPARE(uses(glucosa_), QStringList({guardado, QStringLiteral("%1=%2").arg(reactivo_).arg(
                                                                QVariant(segunda).toString())}));
            QCOMPARE(cost(glucosa_), guardada * 0.125 + segunda * 0.333);
            return;
        }
        const QString rango = QStringLiteral(
            "La cantidad debe ser un numero entre 0 y 99999.99, con dos decimales como maximo");
        const qsizetype antes = m_->dialogs.messages().size();
        m_->dialogs.expectMessage(rango);
        tavtest::click(w.Command4);
        QCOMPARE(m_->dialogs.messages().mid(antes), QStringList{rango});
        QCOMPARE(uses(glucosa_), QStringList{guardado});
        QCOMPARE(cost(glucosa_), 50.0);
        // The window keeps the exam and its list to be corrected.
        QCOMPARE(w.Text1->text(), QString::number(glucosa_));
        QCOMPARE(w.Grid2->rows(), 3);
        QCOMPARE(w.Grid2->row(), mala);
        QCOMPARE(w.Grid2->col(), 3);
        QWidget* foco = w.focusWidget();
        QVERIFY(foco == w.Grid2 || w.Grid2->isAncestorOf(foco));
    }

    // Saving an exam with no supply left deletes its rows and stores a cost of 0; a quantity times an
    // odd price keeps every decimal.
    void saveCosts_data() {
        QTest::addColumn<bool>("vaciar");
        QTest::addColumn<double>("esperado");
        QTest::newRow("no supply") << true << 0.0;
        QTest::newRow("unrounded") << false << 2 * 0.125 + 7 * 0.333;
    }
    void saveCosts() {
        QFETCH(bool, vaciar);
        QFETCH(double, esperado);
        setCost(glucosa_, 50);
        form14& w = examChosen(glucosa_);
        if (vaciar) {
            m_->dialogs.expectMessage(QStringLiteral("Desea borrar la presente relacion"), Answer::Yes);
            tavtest::click(w.Command5);
        } else {
            addThroughPicker(w, reactivo_);
            tavtest::typeCell(w.Grid2, 2, 3, QStringLiteral("7"));
        }
        m_->dialogs.expectMessage(QStringLiteral("Insumos relacionados con el examen exitosamente"));
        tavtest::click(w.Command4);
        QCOMPARE(cost(glucosa_), esperado);
        QCOMPARE(uses(glucosa_).size(), vaciar ? 0 : 2);
    }

    // "Borrar Relacion" asks first; Yes deletes this exam's rows and empties the list, its cost stays;
    // No keeps the list, and a supply added afterwards goes below it.
    void deleteAsksFirst() {
        setCost(glucosa_, 0.25);
        form14& w = examChosen(glucosa_);
        m_->dialogs.expectMessage(QStringLiteral("Desea borrar la presente relacion"), Answer::No);
        tavtest::click(w.Command5);
        QCOMPARE(m_->dialogs.last().buttons, Buttons::YesNo);
        QVERIFY(m_->dialogs.last().defaultAnswer == Answer::No);
        QCOMPARE(uses(glucosa_).size(), 1);
        addThroughPicker(w, reactivo_);
        QCOMPARE(tavtest::column(w.Grid2, 2), QStringList({"Tubos", "Reactivo"}));

        m_->dialogs.expectMessage(QStringLiteral("Desea borrar la presente relacion"), Answer::Yes);
        tavtest::click(w.Command5);
        QVERIFY(uses(glucosa_).isEmpty());
        QCOMPARE(uses(urea_).size(), 1);
        QCOMPARE(cost(glucosa_), 0.25);
        QCOMPARE(w.Grid2->rows(), 1);
        QVERIFY(w.Command4->isEnabled() && w.Command5->isEnabled());
    }

    // After the reset the relation buttons stay enabled with no exam chosen: they do nothing, ask
    // nothing and write nothing.
    void relationButtonsNeedAnExam_data() {
        QTest::addColumn<QString>("boton");
        QTest::newRow("Guardar Relacion") << "Command4";
        QTest::newRow("Borrar Relacion") << "Command5";
    }
    void relationButtonsNeedAnExam() {
        QFETCH(QString, boton);
        form14& w = examChosen(glucosa_);
        tavtest::click(w.Command2);
        QVERIFY(w.Text1->text().isEmpty());
        QVERIFY(w.Command4->isEnabled() && w.Command5->isEnabled());
        setCost(glucosa_, 4);
        m_->dialogs.clearShown();
        tavtest::click(w.findChild<QPushButton*>(boton));
        QVERIFY(m_->dialogs.shown().isEmpty());
        QCOMPARE(uses(glucosa_), QStringList({QStringLiteral("%1=2").arg(tubos_)}));
        QCOMPARE(uses(urea_).size(), 1);
        QCOMPARE(cost(glucosa_), 4.0);
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM Relacion")), 2);
    }

    // An exam deleted at another desk: the save writes nothing, says so, and the window stays as it was.
    void saveOfAnExamGoneWritesNothing() {
        form14& w = examChosen(glucosa_);
        addThroughPicker(w, reactivo_);
        tav::data::exec(QStringLiteral("DELETE FROM Examenes WHERE cod_descripcionexamen = ?"), {glucosa_});
        m_->dialogs.expectMessage(tav::forms::failureText());
        tavtest::click(w.Command4);
        QCOMPARE(m_->dialogs.last().icon, Icon::Critical);
        QCOMPARE(uses(glucosa_), QStringList({QStringLiteral("%1=2").arg(tubos_)}));
        QCOMPARE(w.Text1->text(), QString::number(glucosa_));
        QCOMPARE(w.Grid2->rows(), 3);
    }

    // The menu opens the supplies, suppliers and purchases windows modally and the three reports with
    // their headers.
    void menuItemsOpenTheirWindowsAndReports() {
        tavtest::addLab();
        inventario::addSupplier(1, QStringLiteral("DROGUERIA"));
        form14& w = tavtest::showWindow<form14>();
        QCOMPARE(tavtest::visibleItems(w.archivo), QStringList({"Cerrar Sesion", "Salir"}));
        QCOMPARE(tavtest::visibleItems(w.reportes),
                 QStringList({"Compras por Proveedor", "Detalle de Compras por Proveedor",
                              "Insumos por Proveedor", "Recuento de Insumos"}));
        QCOMPARE(tavtest::visibleItems(w.proveedores),
                 QStringList({"Ingreso de Proveedores", "Relacion Proveedor Insumo"}));
        QCOMPARE(tavtest::visibleItems(w.manejo),
                 QStringList({"Agregar Insumos", "Ingreso de Compras", "Descargo de Insumo"}));
        auto opens = [this](auto* tipo, QAction* item) {
            using W = std::remove_pointer_t<decltype(tipo)>;
            bool shown = false;
            m_->forms.onModal<W>([&](W& v) {
                shown = true;
                v.unload();
            });
            tavtest::run(item);
            QVERIFY2(shown, qPrintable(item->objectName()));
        };
        opens(static_cast<Form26*>(nullptr), w.compprv);
        opens(static_cast<Proveedores*>(nullptr), w.newprov);
        opens(static_cast<Form16*>(nullptr), w.insumos);
        opens(static_cast<ProvInsumos*>(nullptr), w.relprovins);
        opens(static_cast<Ingresocompra*>(nullptr), w.mancompras);
        opens(static_cast<descargo*>(nullptr), w.DesIns);
        QVERIFY(m_->forms.done());

        tavtest::run(w.insuprovv);
        tavtest::run(w.compprov);
        tavtest::run(w.stock);
        QCOMPARE(m_->previews->layouts(), QStringList({"DataReport6", "DataReport7", "DataReport8"}));
        for (const tav::report::PreviewRequest& p : m_->previews->shown()) {
            QVERIFY2(p.modal(), qPrintable(p.layout));
            QVERIFY2(p.document.texts().contains(tavtest::Lab().nombre), qPrintable(p.layout));
        }
        // A supply added since the last preview shows in the next one.
        addSupply(QStringLiteral("Guantes de latex"), 3);
        tavtest::run(w.stock);
        QVERIFY(m_->previews->last().document.texts().contains(QStringLiteral("Guantes de latex")));
        QVERIFY(tav::forms::isLoaded<form14>());
    }

    // "Cerrar Sesion" ends the session as the main window's does; "Salir" closes this window only.
    void sessionItems() {
        tavtest::addEmployee();
        MDIForm1& principal = tavtest::entrar();
        QCOMPARE(principal.FMinsumosexamen->text(), QStringLiteral("Insumos por Examen"));
        m_->forms.onModal<form14>([](form14& w) { tavtest::run(w.salir); });
        tavtest::run(principal.FMinsumosexamen);
        QVERIFY(m_->forms.done());
        QVERIFY(!tav::forms::isLoaded<form14>());
        QVERIFY(tav::forms::isLoaded<MDIForm1>());

        m_->forms.onModal<form14>([](form14& w) { tavtest::run(w.serrses); });
        tavtest::run(principal.FMinsumosexamen);
        tavtest::processDeletes();
        QVERIFY(m_->forms.done());
        QVERIFY(!tav::forms::isLoaded<form14>());
        QVERIFY(!tav::forms::isLoaded<MDIForm1>());
        QVERIFY(!sesion::activa());
        QVERIFY(tav::forms::get<Form7>().isVisible());
    }
};

TAV_TEST(Form14Test);
#include "tst_form14.moc"
