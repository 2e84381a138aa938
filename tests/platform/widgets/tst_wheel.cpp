#include "platform/widgets/datebox.h"
#include "platform/widgets/flexgrid.h"
#include "support/gestos.h"
#include "support/testmain.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using tav::widgets::FlexGrid;

namespace {

// A window holding one control of each kind the wheel steps or scrolls, and a box "Text1" where the
// clerk is typing.
struct Ventana {
    QWidget window;
    QLineEdit* text1 = new QLineEdit(&window);
    FlexGrid* grid1 = new FlexGrid(&window);

    Ventana() {
        auto* layout = new QVBoxLayout(&window);
        text1->setObjectName(QStringLiteral("Text1"));
        layout->addWidget(text1);

        auto* combo = new QComboBox(&window);
        combo->setObjectName(QStringLiteral("Combo1"));
        combo->addItems({QStringLiteral("Masculino"), QStringLiteral("Femenino"), QStringLiteral("Otro")});
        combo->setCurrentIndex(1);
        layout->addWidget(combo);

        // As the patients window's sex box: editable with its text read-only.
        auto* editable = new QComboBox(&window);
        editable->setObjectName(QStringLiteral("Combo2"));
        editable->setEditable(true);
        editable->lineEdit()->setReadOnly(true);
        editable->addItems({QStringLiteral("Masculino"), QStringLiteral("Femenino"), QStringLiteral("Otro")});
        editable->setCurrentIndex(1);
        layout->addWidget(editable);

        auto* date = new tav::widgets::DateBox(&window);
        date->setObjectName(QStringLiteral("DT2"));
        date->setDate(QDate(2026, 12, 15));
        layout->addWidget(date);

        auto* spin = new QSpinBox(&window);
        spin->setObjectName(QStringLiteral("Cantidad"));
        spin->setValue(5);
        layout->addWidget(spin);

        auto* decimal = new QDoubleSpinBox(&window);
        decimal->setObjectName(QStringLiteral("Monto"));
        decimal->setValue(2.5);
        layout->addWidget(decimal);

        auto* list = new QListWidget(&window);
        list->setObjectName(QStringLiteral("List1"));
        for (int i = 1; i <= 40; ++i)
            list->addItem(QStringLiteral("Examen %1").arg(i));
        list->setCurrentRow(0);
        list->setFixedHeight(80);
        layout->addWidget(list);

        grid1->setObjectName(QStringLiteral("Grid1"));
        grid1->setRows(2);
        grid1->setFixedRows(1);
        grid1->setFixedCols(0);
        grid1->setCols(2);
        grid1->setRows(1);
        for (int i = 1; i <= 40; ++i)
            grid1->addItem(QStringLiteral("%1\tPaciente %1").arg(i));
        grid1->setRow(1);
        grid1->setFixedHeight(100);
        layout->addWidget(grid1);

        window.resize(300, 500);
        window.show();
        tavtest::waitExposed(window);
        QApplication::setActiveWindow(&window);
        [&] { QVERIFY(QTest::qWaitForWindowActive(&window)); }();
    }

    QWidget* control(const QString& name) const { return window.findChild<QWidget*>(name); }
};

// What the control holds: the entry chosen, the date shown, the number, the current row.
QString valor(const QWidget* w) {
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return line->displayText();
    if (const auto* decimal = qobject_cast<const QDoubleSpinBox*>(w))
        return QString::number(decimal->value(), 'f', 2);
    if (const auto* box = qobject_cast<const QAbstractSpinBox*>(w))
        return box->text();
    if (const auto* list = qobject_cast<const QListWidget*>(w))
        return list->currentItem()->text();
    if (const auto* grid = qobject_cast<const FlexGrid*>(w))
        return grid->textMatrix(grid->row(), 1);
    return {};
}

// How far the rows of a list or grid are scrolled; 0 for other controls.
int desplazado(const QWidget* w) {
    if (const auto* list = qobject_cast<const QListWidget*>(w))
        return list->verticalScrollBar()->value();
    if (const auto* grid = qobject_cast<const FlexGrid*>(w))
        return grid->topRow();
    return 0;
}

void casos() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("pasos");
    QTest::addColumn<QString>("despues");
    QTest::newRow("combo box, up") << "Combo1" << 1 << "Masculino";
    QTest::newRow("combo box, down") << "Combo1" << -1 << "Otro";
    QTest::newRow("editable combo box") << "Combo2" << -1 << "Otro";
    // A date box is typed into: the wheel changes nothing in it, with the focus or without.
    QTest::newRow("date box, up") << "DT2" << 1 << "15/12/2026";
    QTest::newRow("date box, down") << "DT2" << -1 << "15/12/2026";
    QTest::newRow("number box") << "Cantidad" << 1 << "6";
    QTest::newRow("decimal box") << "Monto" << -1 << "1.50";
    // A list scrolls its rows; the row chosen stays.
    QTest::newRow("list") << "List1" << -2 << "Examen 1";
    QTest::newRow("grid") << "Grid1" << -2 << "Paciente 1";
}

} // namespace

class TstWheel : public QObject {
    Q_OBJECT
private slots:
    // Over a control without the focus the wheel changes nothing and the focus stays in the box
    // being typed in; a list still scrolls its rows.
    void unfocusedControlKeepsItsValue_data() { casos(); }
    void unfocusedControlKeepsItsValue() {
        QFETCH(QString, control);
        QFETCH(int, pasos);
        Ventana v;
        QWidget* w = v.control(control);
        v.text1->setFocus();
        QCOMPARE(tavtest::foco(), QStringLiteral("Text1"));
        const QString antes = valor(w);
        const bool lista = qobject_cast<QListWidget*>(w) || qobject_cast<FlexGrid*>(w);
        for (int vez = 1; vez <= 2; ++vez) {
            tavtest::rueda(w, pasos);
            QCOMPARE(valor(w), antes);
            QCOMPARE(tavtest::foco(), QStringLiteral("Text1"));
        }
        if (lista)
            QVERIFY(desplazado(w) > 0);
    }

    // With the focus the control answers the wheel as before; a date box changes nothing.
    void focusedControlSteps_data() { casos(); }
    void focusedControlSteps() {
        QFETCH(QString, control);
        QFETCH(int, pasos);
        QFETCH(QString, despues);
        Ventana v;
        QWidget* w = v.control(control);
        w->setFocus(Qt::OtherFocusReason);
        QCOMPARE(tavtest::foco(), control);
        tavtest::rueda(w, pasos);
        QCOMPARE(valor(w), despues);
        QCOMPARE(tavtest::foco(), control);
    }

    // The wheel over a box without the focus scrolls the area that holds the box.
    void scrolledAreaScrollsOverAnUnfocusedBox_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("combo box") << "Combo1";
        QTest::newRow("date box") << "DT2";
        QTest::newRow("number box") << "Cantidad";
    }
    void scrolledAreaScrollsOverAnUnfocusedBox() {
        QFETCH(QString, control);
        Ventana v;
        QWidget* w = v.control(control);
        // The controls laid out in a long page, seen through a short area.
        auto* pagina = new QWidget;
        auto* layout = new QVBoxLayout(pagina);
        layout->addWidget(v.text1);
        layout->addWidget(w);
        layout->addSpacing(1000);
        auto* area = new QScrollArea(&v.window);
        area->setWidget(pagina);
        area->setGeometry(0, 0, 300, 200);
        area->raise();
        area->show();
        v.text1->setFocus();
        const QString antes = valor(w);
        tavtest::rueda(w, -1);
        QTRY_VERIFY(area->verticalScrollBar()->value() > 0);
        QCOMPARE(valor(w), antes);
        QCOMPARE(tavtest::foco(), QStringLiteral("Text1"));
    }
};

TAV_TEST(TstWheel);

#include "tst_wheel.moc"
