#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "support/formsharness.h"
#include "support/gestos.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

using namespace tav;

namespace {

const QString kAviso = QStringLiteral("no existe ningun paciente creado hasta el momento");

// How the window of these tests is made, set before it loads.
struct Diseno {
    bool rejillaescrita = false; // its grid's cells are typed in, as an invoice's lines
    bool sincaja = false;        // its last box is disabled: no box takes typing
    bool elige = false;          // its load gives the keys to the read-only patient box
    bool avisa = false;          // its load says something before it shows
};
Diseno g_diseno;

// A window as a clerk meets it: an option, a box disabled while it browses, a read-only box showing a
// patient chosen by a search, a grid, then the box typed in first, holding a proposal, and a button.
class Ventana : public forms::Form {
public:
    QRadioButton* Option1 = make<QRadioButton>(QStringLiteral("Option1"));
    QLineEdit* Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    QLineEdit* Text2 = make<QLineEdit>(QStringLiteral("Text2"));
    widgets::FlexGrid* Grid1 = make<widgets::FlexGrid>(QStringLiteral("Grid1"));
    QLineEdit* Text3 = make<QLineEdit>(QStringLiteral("Text3"));
    QPushButton* Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Buscar"));

    Ventana() {
        setWindowTitle(QStringLiteral("Busqueda"));
        auto* raiz = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{Option1, Text1, Text2, Grid1, Text3, Command1})
            raiz->addWidget(w);
        Option1->setText(QStringLiteral("Nombre"));
        Text1->setEnabled(false);
        Text2->setReadOnly(true);
        Text2->setText(QStringLiteral("Lopez, Ana"));
        Grid1->setRows(2);
        Grid1->setCols(2);
        Grid1->setTextMatrix(1, 1, QStringLiteral("150"));
        Grid1->setCellsTyped(g_diseno.rejillaescrita);
        // The cells take digits by appending them, the first one replacing the value shown.
        on(Grid1, &widgets::FlexGrid::keyPress, [this](int& key) {
            if (key >= '0' && key <= '9')
                Grid1->setText(Grid1->takeTypingBase(Grid1->text(), key) + QChar(key));
            key = 0;
        });
        Text3->setText(QStringLiteral("ENERO"));
        Text3->setEnabled(!g_diseno.sincaja);
    }

    void Form_Load() override {
        if (g_diseno.avisa)
            dialogs::msgbox(kAviso);
        if (g_diseno.elige)
            Text2->setFocus();
    }
};

// The main window: hosts child windows.
class Principal : public forms::Form {
public:
    QMdiArea* area = make<QMdiArea>(QStringLiteral("area"));
    QLineEdit* Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Principal() {
        auto* raiz = new QVBoxLayout(this);
        raiz->addWidget(Text1);
        raiz->addWidget(area);
        resize(900, 700);
    }
    void Form_Load() override { forms::setChildHost(area); }
};

// What the clerk finds as the window opens: the control with the keys, what it has selected, and the
// text it shows once "12" is typed there (the cell's, for the grid).
struct Visto {
    QString foco;
    QString seleccion;
    QString tecleado;
};

Visto mirar(Ventana& v) {
    Visto visto;
    visto.foco = tavtest::foco();
    auto* caja = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    visto.seleccion = caja ? caja->selectedText() : QString();
    tavtest::teclearaqui(QStringLiteral("12"));
    visto.tecleado = caja ? caja->text() : v.Grid1->textMatrix(1, 1);
    return visto;
}

} // namespace

// A window gives the keys as it opens to the box the clerk types in first, its value selected as
// after Tab, whether it opens modal, as a window of its own or in the main window, and after a
// message of its load: what is typed at once replaces the value.
class OpeningKeysTest : public QObject {
    Q_OBJECT

private slots:
    void init() { g_diseno = {}; }

    void theKeysGoToTheFirstBoxThatTakesTyping_data() {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("rejillaescrita");
        QTest::addColumn<bool>("sincaja");
        QTest::addColumn<bool>("elige");
        QTest::addColumn<bool>("avisa");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("seleccion");
        QTest::addColumn<QString>("tecleado");
        for (const char* como : {"modal", "modeless", "child"}) {
            // Passed over: the option, the disabled box, the read-only box and the list.
            QTest::addRow("%s, its first box", como) << como << false << false << false << false << "Text3"
                                                     << "ENERO"
                                                     << "12";
            QTest::addRow("%s, after a message of its load", como)
                << como << false << false << false << true << "Text3"
                << "ENERO"
                << "12";
            QTest::addRow("%s, a grid typed in", como) << como << true << false << false << false << "Grid1"
                                                       << ""
                                                       << "12";
            QTest::addRow("%s, the box its load chose", como)
                << como << false << false << true << false << "Text2"
                << ""
                << "Lopez, Ana";
            QTest::addRow("%s, no box to type in", como)
                << como << false << true << false << false << "Option1"
                << ""
                << "150";
        }
    }
    void theKeysGoToTheFirstBoxThatTakesTyping() {
        QFETCH(QString, como);
        QFETCH(bool, rejillaescrita);
        QFETCH(bool, sincaja);
        QFETCH(bool, elige);
        QFETCH(bool, avisa);
        QFETCH(QString, foco);
        QFETCH(QString, seleccion);
        QFETCH(QString, tecleado);
        g_diseno = {rejillaescrita, sincaja, elige, avisa};
        tavtest::FormsHarness forms;
        tavtest::ScriptedDialogs dialogs;
        if (como == QLatin1String("child")) {
            Principal& principal = forms::get<Principal>();
            principal.showModeless();
            QVERIFY(QTest::qWaitForWindowActive(&principal));
            tavtest::teclearen(&principal, {QStringLiteral("Text1"), QStringLiteral("Ana")});
        }
        if (avisa)
            dialogs.expectMessage(kAviso);
        Visto visto;
        if (como == QLatin1String("modal")) {
            forms.onModal<Ventana>([&visto](Ventana& v) {
                tavtest::esperarteclas(v);
                visto = mirar(v);
                v.unload();
            });
            forms::get<Ventana>().showModal();
            QVERIFY(forms.done());
        } else {
            Ventana& v = forms::get<Ventana>();
            como == QLatin1String("child") ? v.showChild() : v.showModeless();
            tavtest::esperarteclas(v);
            visto = mirar(v);
        }
        QVERIFY(dialogs.done());
        QCOMPARE(visto.foco, foco);
        QCOMPARE(visto.seleccion, seleccion);
        QCOMPARE(visto.tecleado, tecleado);
    }

    // A window shown again while it stands open keeps the keys where the clerk left them, with nothing
    // selected: what was typed is not replaced by the next key.
    void aWindowShownAgainKeepsTheKeysWhereTheyWere_data() {
        QTest::addColumn<bool>("hija");
        QTest::newRow("window of its own") << false;
        QTest::newRow("child window") << true;
    }
    void aWindowShownAgainKeepsTheKeysWhereTheyWere() {
        QFETCH(bool, hija);
        tavtest::FormsHarness forms;
        if (hija) {
            forms::get<Principal>().showModeless();
            QVERIFY(QTest::qWaitForWindowActive(&forms::get<Principal>()));
        }
        Ventana& v = forms::get<Ventana>();
        hija ? v.showChild() : v.showModeless();
        tavtest::esperarteclas(v);
        tavtest::teclearaqui(QStringLiteral("MAYO"));
        QCOMPARE(v.Text3->text(), QStringLiteral("MAYO"));
        hija ? v.showChild() : v.showModeless();
        QCOMPARE(tavtest::foco(), QStringLiteral("Text3"));
        QCOMPARE(v.Text3->selectedText(), QString());
        tavtest::teclearaqui(QStringLiteral(" 12"));
        QCOMPARE(v.Text3->text(), QStringLiteral("MAYO 12"));
    }
};

TAV_TEST(OpeningKeysTest);
#include "tst_openingkeys.moc"
