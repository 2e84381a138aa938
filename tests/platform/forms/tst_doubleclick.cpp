#include "platform/forms/form.h"
#include "support/formsharness.h"
#include "support/gestos.h"
#include "support/testmain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace tav;

namespace {

// What stands behind: a drop-down list over a broad button that counts its clicks and the double
// clicks it gets. Without a frame, as the window in front: each stands where it is put, whatever
// frame a window manager would draw.
class Detras : public forms::Form {
public:
    QComboBox* Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    QPushButton* Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Detras"));
    int clics = 0;
    int dobles = 0;
    std::function<void()> abre; // what its click opens, if anything
    Detras() {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        auto* capa = new QVBoxLayout(this);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->setSpacing(0);
        capa->addWidget(Combo1);
        capa->addWidget(Command1, 1);
        Combo1->addItems({QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres")});
        Command1->setMinimumSize(360, 240);
        on(Command1, &QPushButton::clicked, [this] {
            ++clics;
            if (abre)
                abre();
        });
        onEvent(Command1, QEvent::MouseButtonDblClick, [this] { ++dobles; });
    }
};

// A window in front whose "Aceptar" closes it, or hides it and shows it again in its place.
class Delante : public forms::Form {
public:
    QPushButton* Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Aceptar"));
    bool reabre = false;
    int aceptados = 0;
    Delante() {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        auto* capa = new QVBoxLayout(this);
        capa->addWidget(Command1);
        on(Command1, &QPushButton::clicked, [this] {
            ++aceptados;
            if (!reabre) {
                unload();
                return;
            }
            hide();
            showModeless();
        });
    }
};

// The main window: its area holds the child windows.
class Principal : public forms::Form {
public:
    QMdiArea* Area = make<QMdiArea>(QStringLiteral("Area"));
    Principal() {
        auto* capa = new QVBoxLayout(this);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->addWidget(Area);
        resize(640, 440);
        forms::setChildHost(Area);
    }
};

enum class Caso {
    EnUnaVentana,      // a double click on the button behind, nothing in front
    CierraVentana,     // a double click on "Aceptar" of the window in front
    ClicDespues,       // a click on "Aceptar", another at the same point later
    ClicAlLado,        // a click on "Aceptar", another at once a little beside it
    CierraLista,       // a double click on an entry of the drop-down list
    CierraVentanaHija, // a double click on "Aceptar" of a child window in front
    AbreVentana,       // a double click on the button behind, whose click opens a window over it
    AbreVentanaHija,   // the same, a child window opening over a child window
    AbreAlLado,        // the button's click opens a window away from the mouse
    AbreYSeDesvia,     // the click opens a window over it, the mouse strays and comes back
};

QPoint centro(const QWidget* control) {
    return control->mapToGlobal(control->rect().center());
}

QRect enpantalla(const QWidget* control) {
    return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
}

} // namespace

Q_DECLARE_METATYPE(Caso)

class DoubleClickTest : public QObject {
    Q_OBJECT
private slots:
    // A press that completes a double click begun in a window or a list that the first click closed
    // presses nothing under it; one that Qt does not pair with the first, or a double click within one
    // window, acts as it always did.
    void aDoubleClickStaysInTheWindowWhereItBegan_data() {
        QTest::addColumn<Caso>("caso");
        QTest::addColumn<int>("clics");  // of the button behind
        QTest::addColumn<int>("dobles"); // double clicks it got
        QTest::newRow("a double click within one window") << Caso::EnUnaVentana << 2 << 1;
        QTest::newRow("the first click closes its window") << Caso::CierraVentana << 0 << 0;
        QTest::newRow("a click after the double-click interval") << Caso::ClicDespues << 1 << 0;
        QTest::newRow("a click beyond the double-click distance") << Caso::ClicAlLado << 1 << 0;
        QTest::newRow("the first click closes a drop-down list") << Caso::CierraLista << 0 << 0;
        QTest::newRow("the first click closes a child window") << Caso::CierraVentanaHija << 0 << 0;
        // The window the first click opens stays, and was not there when the gesture began.
        for (int vez = 1; vez <= 3; ++vez) {
            QTest::addRow("the first click opens a window under the mouse, try %d", vez)
                << Caso::AbreVentana << 1 << 0;
            QTest::addRow("the first click opens a child window under the mouse, try %d", vez)
                << Caso::AbreVentanaHija << 1 << 0;
        }
        QTest::newRow("the first click opens a window elsewhere") << Caso::AbreAlLado << 2 << 1;
        QTest::newRow("the mouse strays between the presses") << Caso::AbreYSeDesvia << 1 << 0;
    }
    void aDoubleClickStaysInTheWindowWhereItBegan() {
        QFETCH(Caso, caso);
        QFETCH(int, clics);
        QFETCH(int, dobles);
        tavtest::FormsHarness harness;
        const bool hijas = caso == Caso::CierraVentanaHija || caso == Caso::AbreVentanaHija;
        if (hijas) {
            Principal& principal = forms::get<Principal>();
            principal.moveTwips(forms::toTwips(40), forms::toTwips(40));
            principal.showModeless();
            tavtest::waitFramed(principal);
        }
        Detras& detras = forms::get<Detras>();
        detras.moveTwips(forms::toTwips(60), forms::toTwips(60));
        hijas ? detras.showChild() : detras.showModeless();
        tavtest::waitFramed(*detras.window());

        switch (caso) {
        case Caso::EnUnaVentana:
            tavtest::dobleclicdemanoenpantalla(detras.Command1);
            break;
        case Caso::CierraLista: {
            detras.Combo1->showPopup();
            QAbstractItemView* lista = detras.Combo1->view();
            QTRY_VERIFY(lista->isVisible());
            const QRect fila = lista->visualRect(lista->model()->index(1, 0));
            const QPoint donde = tavtest::clicdemanoenpantalla(lista->viewport(), fila.center());
            QVERIFY2(enpantalla(detras.Command1).contains(donde), "the entry stands over the button");
            QCOMPARE(detras.Combo1->currentText(), QStringLiteral("dos"));
            QVERIFY(!lista->isVisible());
            QTRY_COMPARE(QApplication::widgetAt(donde), detras.Command1);
            tavtest::segundoclicdemano(donde);
            break;
        }
        case Caso::AbreVentana:
        case Caso::AbreVentanaHija:
        case Caso::AbreAlLado:
        case Caso::AbreYSeDesvia: {
            // Its "Aceptar" over the middle of the button behind, or away from it.
            Delante& delante = forms::get<Delante>();
            const QPoint esquina = centro(detras.Command1) - QPoint(40, 30) +
                                   (caso == Caso::AbreAlLado ? QPoint(0, 200) : QPoint());
            const QPoint dentro =
                hijas ? forms::get<Principal>().Area->viewport()->mapFromGlobal(esquina) : esquina;
            delante.moveTwips(forms::toTwips(dentro.x()), forms::toTwips(dentro.y()));
            delante.reabre = true;
            detras.abre = [&delante, hijas] { hijas ? delante.showChild() : delante.showModeless(); };
            const QPoint donde = tavtest::clicdemanoenpantalla(detras.Command1);
            QCOMPARE(detras.clics, 1);
            tavtest::waitFramed(*delante.window());
            QWidget* debajo =
                caso == Caso::AbreAlLado ? static_cast<QWidget*>(detras.Command1) : delante.Command1;
            QTRY_COMPARE(QApplication::widgetAt(donde), debajo);
            if (caso == Caso::AbreYSeDesvia) {
                // Far enough for Qt to forget the first press, and back.
                QWindow* ventana = delante.window()->windowHandle();
                QTest::mouseMove(ventana, ventana->mapFromGlobal(donde + QPoint(30, 0)));
                QTest::mouseMove(ventana, ventana->mapFromGlobal(donde));
            }
            tavtest::segundoclicdemano(donde);
            QCOMPARE(delante.aceptados, 0);
            QVERIFY(!delante.Command1->isDown());
            QVERIFY(delante.isVisible());
            break;
        }
        default: {
            // Over the middle of the button behind.
            Delante& delante = forms::get<Delante>();
            const QPoint esquina = centro(detras.Command1) - QPoint(40, 30);
            const QPoint dentro =
                hijas ? forms::get<Principal>().Area->viewport()->mapFromGlobal(esquina) : esquina;
            delante.moveTwips(forms::toTwips(dentro.x()), forms::toTwips(dentro.y()));
            hijas ? delante.showChild() : delante.showModeless();
            tavtest::waitFramed(*delante.window());
            QVERIFY2(enpantalla(detras.Command1).contains(centro(delante.Command1)),
                     "Aceptar stands over the button");
            const QPoint donde = tavtest::clicdemanoenpantalla(delante.Command1);
            QVERIFY(!forms::isLoaded<Delante>());
            // The window manager takes the frame away a moment after the window goes.
            QTRY_COMPARE(QApplication::widgetAt(donde), detras.Command1);
            if (caso == Caso::ClicDespues)
                tavtest::clicdemanoenpantalla(detras.Command1, detras.Command1->mapFromGlobal(donde));
            else
                tavtest::segundoclicdemano(caso == Caso::ClicAlLado ? donde + QPoint(12, 0) : donde);
            break;
        }
        }
        QCOMPARE(detras.clics, clics);
        QCOMPARE(detras.dobles, dobles);
        QVERIFY2(!detras.Command1->isDown(), "no press is left without its release");
    }

    // A window that the first click hides and shows again is another window to the second press.
    void aWindowShownAgainTakesNoSecondPress() {
        tavtest::FormsHarness harness;
        Delante& delante = forms::get<Delante>();
        delante.reabre = true;
        delante.moveTwips(forms::toTwips(120), forms::toTwips(120));
        delante.showModeless();
        tavtest::waitFramed(delante);
        const QPoint donde = tavtest::clicdemanoenpantalla(delante.Command1);
        QCOMPARE(delante.aceptados, 1);
        QTRY_VERIFY(delante.isVisible());
        QTRY_COMPARE(QApplication::widgetAt(donde), delante.Command1);
        tavtest::segundoclicdemano(donde);
        QCOMPARE(delante.aceptados, 1);
        QVERIFY(!delante.Command1->isDown());
    }
};

TAV_TEST(DoubleClickTest);
#include "tst_doubleclick.moc"
