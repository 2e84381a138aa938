#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "support/formsharness.h"
#include "support/gestos.h"
#include "support/testmain.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

using namespace tav;

namespace {

// A catalogue as a clerk meets it: a box disabled and a read-only one while the clerk browses, the
// buttons that open them for typing, and a list.
class Ventana : public forms::Form {
public:
    QMenuBar* barra = new QMenuBar(this);
    QMenu* mnuEdicion = makeMenu(barra, QStringLiteral("mnuEdicion"), QStringLiteral("Edicion"));
    QAction* mnuModificar =
        makeMenuItem(mnuEdicion, QStringLiteral("mnuModificar"), QStringLiteral("Modificar"));
    QRadioButton* Option1 = make<QRadioButton>(QStringLiteral("Option1"));
    QLineEdit* Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    QLineEdit* Text2 = make<QLineEdit>(QStringLiteral("Text2"));
    QPushButton* Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Agregar"));
    QPushButton* Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Guardar"));
    QPushButton* Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Modificar"));
    QPushButton* Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("Buscar"));
    QPushButton* Command5 = makeButton(QStringLiteral("Command5"), QStringLiteral("Editar"));
    QPushButton* Command6 = makeButton(QStringLiteral("Command6"), QStringLiteral("Ver"));
    QPushButton* Command7 = makeButton(QStringLiteral("Command7"), QStringLiteral("Nuevo"));
    widgets::FlexGrid* Grid1 = make<widgets::FlexGrid>(QStringLiteral("Grid1"));
    int guardados = 0;

    Ventana() {
        setWindowTitle(QStringLiteral("Catalogo"));
        auto* raiz = new QVBoxLayout(this);
        raiz->setMenuBar(barra);
        for (QWidget* w : std::initializer_list<QWidget*>{Option1, Text1, Text2, Command1, Command2, Command3,
                                                          Command4, Command5, Command6, Command7, Grid1})
            raiz->addWidget(w);
        Option1->setText(QStringLiteral("Activo"));
        Text1->setText(QStringLiteral("ENERO"));
        Text2->setText(QStringLiteral("FEBRERO"));
        Grid1->setRows(2);
        Grid1->setCols(2);
        Grid1->setTextMatrix(1, 1, QStringLiteral("150"));
        // "Agregar" enables "Guardar" and then itself no more: Qt hands the keys on to "Guardar".
        on(Command1, &QPushButton::clicked, [this] {
            Command2->setEnabled(true);
            Command1->setEnabled(false);
            abrir();
        });
        on(Command2, &QPushButton::clicked, [this] { ++guardados; });
        // Opens only the read-only box; the button stays enabled.
        on(Command3, &QPushButton::clicked, [this] { Text2->setReadOnly(false); });
        // Opens the boxes and hands the keys to a button of its choice.
        on(Command4, &QPushButton::clicked, [this] {
            abrir();
            Command6->setFocus();
        });
        // Opens the boxes and hands the keys to the second one.
        on(Command5, &QPushButton::clicked, [this] {
            abrir();
            Text2->setFocus();
        });
        on(Command6, &QPushButton::clicked, [] {});
        // Disables itself, opens the boxes and hands the keys to the option: Qt's move off the button
        // comes first, the action's own after it.
        on(Command7, &QPushButton::clicked, [this] {
            Command7->setEnabled(false);
            abrir();
            Option1->setFocus();
        });
        on(mnuModificar, &QAction::triggered, [this] { abrir(); });
        on(Option1, &QRadioButton::clicked, [this] { abrir(); });
        on(Grid1, &widgets::FlexGrid::click, [this] { abrir(); });
    }

    void Form_Load() override {
        Text1->setEnabled(false);
        Text2->setReadOnly(true);
        Command2->setEnabled(false);
    }

    void abrir() {
        Text1->setEnabled(true);
        Text2->setReadOnly(false);
    }
};

} // namespace

// An action that opens boxes for typing puts the keys in the first box it opened, in tab order, its
// value selected as after Tab: what is typed replaces it. An action that puts the keys somewhere
// itself, a value chosen (an option, a row of a list) and an action that opens nothing leave them.
class ActionKeysTest : public QObject {
    Q_OBJECT

private slots:
    void theKeysGoToTheFirstBoxTheActionOpened_data() {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("seleccion");
        QTest::addColumn<QString>("cajas");
        QTest::newRow("a button that disables itself") << "Command1"
                                                       << "Text1"
                                                       << "ENERO"
                                                       << "12|FEBRERO";
        QTest::newRow("a button that stays, a read-only box opened") << "Command3"
                                                                     << "Text2"
                                                                     << "FEBRERO"
                                                                     << "ENERO|12";
        QTest::newRow("a menu item") << "mnuModificar"
                                     << "Text1"
                                     << "ENERO"
                                     << "12|FEBRERO";
        QTest::newRow("the action's own choice of a box") << "Command5"
                                                          << "Text2"
                                                          << "FEBRERO"
                                                          << "ENERO|12";
        QTest::newRow("the action's own choice of a button") << "Command4"
                                                             << "Command6"
                                                             << ""
                                                             << "ENERO|FEBRERO";
        QTest::newRow("the own choice of an action that disables itself") << "Command7"
                                                                          << "Option1"
                                                                          << ""
                                                                          << "ENERO|FEBRERO";
        QTest::newRow("an option chosen") << "Option1"
                                          << "Option1"
                                          << ""
                                          << "ENERO|FEBRERO";
        QTest::newRow("a row of the list chosen") << "Grid1"
                                                  << "Grid1"
                                                  << ""
                                                  << "ENERO|FEBRERO";
        QTest::newRow("an action that opens nothing") << "Command6"
                                                      << "Command6"
                                                      << ""
                                                      << "ENERO|FEBRERO";
    }
    void theKeysGoToTheFirstBoxTheActionOpened() {
        QFETCH(QString, accion);
        QFETCH(QString, foco);
        QFETCH(QString, seleccion);
        QFETCH(QString, cajas);
        tavtest::FormsHarness forms;
        Ventana& v = forms::get<Ventana>();
        v.showModeless();
        tavtest::esperarteclas(v);
        if (accion == QLatin1String("mnuModificar")) {
            v.Command6->setFocus();
            tavtest::run(v.mnuModificar);
        } else if (accion == QLatin1String("Grid1")) {
            tavtest::clickCell(v.Grid1, 1, 1);
        } else if (accion == QLatin1String("Option1")) {
            tavtest::clickOption(v.Option1);
        } else {
            tavtest::click(v.findChild<QPushButton*>(accion));
        }
        // Where the keys stand, what they have selected, and what "12" typed there leaves in the boxes.
        QCOMPARE(tavtest::foco(), foco);
        const auto* caja = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QCOMPARE(caja ? caja->selectedText() : QString(), seleccion);
        tavtest::teclearaqui(QStringLiteral("12"));
        QCOMPARE(v.Text1->text() + QLatin1Char('|') + v.Text2->text(), cajas);
    }

    // After "Agregar" the keys left its button for a box: a blank typed is typed, never a press of
    // "Guardar", the next button, which Qt would have handed them to.
    void aBlankAfterAgregarIsTypedNotPressed() {
        tavtest::FormsHarness forms;
        Ventana& v = forms::get<Ventana>();
        v.showModeless();
        tavtest::esperarteclas(v);
        tavtest::click(v.Command1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(v.guardados, 0);
        QCOMPARE(v.Text1->text(), QStringLiteral(" "));
    }
};

TAV_TEST(ActionKeysTest);
#include "tst_actionkeys.moc"
