#include "cajafecha.h"
#include "platform/text/dates.h"
#include "platform/text/money.h"
#include "platform/text/number.h"
#include "platform/widgets/datebox.h"
#include "platform/widgets/flexgrid.h"
#include "support/fixedclock.h"
#include "support/gestos.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>

using tav::widgets::DateBox;
using tav::widgets::dateIncompleteText;
using tav::widgets::dateInvalidText;

namespace {

// "Desde" and "Hasta" showing 15/12/2026, a combo, a box and "Buscar", which reads both dates as an
// action does.
struct Rango : QWidget {
    DateBox* desde = new DateBox(this);
    DateBox* hasta = new DateBox(this);
    QComboBox* sexo = new QComboBox(this);
    QLineEdit* despues = new QLineEdit(this);
    QPushButton* buscar = new QPushButton(QStringLiteral("&Buscar"), this);
    // The ranges "Buscar" was given.
    QList<std::pair<QDate, QDate>> buscados;

    Rango() {
        desde->setObjectName(QStringLiteral("desde"));
        hasta->setObjectName(QStringLiteral("hasta"));
        sexo->setObjectName(QStringLiteral("sexo"));
        despues->setObjectName(QStringLiteral("despues"));
        buscar->setObjectName(QStringLiteral("buscar"));
        for (DateBox* d : {desde, hasta})
            d->setDate(QDate(2026, 12, 15));
        sexo->addItems({QStringLiteral("Femenino"), QStringLiteral("Masculino")});
        auto* todo = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{desde, hasta, sexo, despues, buscar})
            todo->addWidget(w);
        QObject::connect(buscar, &QPushButton::clicked, buscar, [this] {
            const std::optional<QDate> d = desde->fecha();
            if (!d)
                return;
            const std::optional<QDate> h = hasta->fecha();
            if (!h)
                return;
            buscados.append({*d, *h});
        });
    }
};

// Leaves the date box as `salida` says: Tab, Shift+Tab, a click into the box after it, a click on
// "Guardar", Enter or the shortcut of "Guardar"; returns once what it does is done.
void salir(Caja& w, const QString& salida) {
    if (salida == QStringLiteral("tab"))
        QTest::keyClick(w.fecha, Qt::Key_Tab);
    else if (salida == QStringLiteral("backtab"))
        QTest::keyClick(w.fecha, Qt::Key_Backtab, Qt::ShiftModifier);
    else if (salida == QStringLiteral("click"))
        QTest::mouseClick(w.despues, Qt::LeftButton);
    else if (salida == QStringLiteral("button"))
        QTest::mouseClick(w.boton, Qt::LeftButton);
    else if (salida == QStringLiteral("enter"))
        QTest::keyClick(w.fecha, Qt::Key_Return);
    else
        QTest::keyClick(w.fecha, Qt::Key_G, Qt::AltModifier);
}

// Tab into the date box, `escrito` typed, and the box left by Tab or "Guardar": refused once with
// `mensaje`.
void rechazarunavez(tavtest::ScriptedDialogs& dialogs, Caja& w, const QString& escrito, const QString& salida,
                    const QString& mensaje) {
    llegar(w, QStringLiteral("tab"));
    tavtest::typeText(w.fecha, escrito);
    dialogs.expectMessage(mensaje);
    salir(w, salida);
    QTRY_VERIFY(dialogs.done());
}

// After a gesture on the date box: it has the keys with `seleccion` selected (the caret at `caret`
// when nothing is, -1 not checked); `escrito` typed there and "Guardar" pressed, `fecha` is the date
// saved.
void tecleartrasgesto(Caja& w, const QString& seleccion, int caret, const QString& escrito, QDate fecha) {
    QCOMPARE(tavtest::foco(), QStringLiteral("fecha"));
    QCOMPARE(w.fecha->selectedText(), seleccion);
    if (caret >= 0)
        QCOMPARE(w.fecha->cursorPosition(), caret);
    tavtest::teclearaqui(escrito);
    QTest::mouseClick(w.boton, Qt::LeftButton);
    QCOMPARE(w.guardadas, QList<QDate>{fecha});
}

// Leaves "Desde" as `via` says, expecting the refusals with `mensaje` that leaving gives.
void dejar(tavtest::ScriptedDialogs& dialogs, Rango& w, const QString& via, const QString& mensaje) {
    if (via == QStringLiteral("tab")) {
        dialogs.expectMessage(mensaje);
        QTest::keyClick(w.desde, Qt::Key_Tab);
    } else if (via == QStringLiteral("click into hasta")) {
        dialogs.expectMessage(mensaje);
        tavtest::clickSeccion(w.hasta, QLatin1Char('d'));
    } else if (via == QStringLiteral("wheel over sexo")) {
        tavtest::rueda(w.sexo);
    } else if (via == QStringLiteral("focus moved")) {
        // As a path nobody pressed: the focus taken by the mouse with no press after it.
        dialogs.expectMessage(mensaje);
        w.sexo->setFocus(Qt::MouseFocusReason);
    }
    QTRY_VERIFY(dialogs.done());
}

// Presses "Buscar" as `como` says.
void pulsar(Rango& w, const QString& como) {
    if (como == QStringLiteral("click"))
        QTest::mouseClick(w.buscar, Qt::LeftButton);
    else if (como == QStringLiteral("alt"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    else if (como == QStringLiteral("space")) {
        w.buscar->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w.buscar, Qt::Key_Space);
    } else {
        w.buscar->click();
    }
}

// A form with its date box showing 15/12/2026, a second date box, "Guardar" which reads the date as
// an action does, "Cancelar" which brings the date back and "Salir" which closes the form; the two
// last only discard. Below them, controls a click lands in a part of: a grid, an editable list, a
// text box with its menu, a calendar whose month buttons hand the focus to its days.
struct Ficha : QWidget {
    DateBox* fecha = new DateBox(this);
    DateBox* otra = new DateBox(this);
    QPushButton* guardar = new QPushButton(QStringLiteral("Guardar"), this);
    QPushButton* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    QPushButton* salir = new QPushButton(QStringLiteral("Salir"), this);
    tav::widgets::FlexGrid* rejilla = new tav::widgets::FlexGrid(this);
    QComboBox* lista = new QComboBox(this);
    QLineEdit* nota = new QLineEdit(this);
    QCalendarWidget* mes = new QCalendarWidget(this);
    QList<QDate> guardadas;
    int canceladas = 0;
    int clicsrejilla = 0;

    Ficha() {
        fecha->setObjectName(QStringLiteral("fecha"));
        otra->setObjectName(QStringLiteral("otra"));
        guardar->setObjectName(QStringLiteral("guardar"));
        cancelar->setObjectName(QStringLiteral("cancelar"));
        salir->setObjectName(QStringLiteral("salir"));
        rejilla->setObjectName(QStringLiteral("rejilla"));
        lista->setObjectName(QStringLiteral("lista"));
        nota->setObjectName(QStringLiteral("nota"));
        mes->setObjectName(QStringLiteral("mes"));
        for (DateBox* d : {fecha, otra})
            d->setDate(QDate(2026, 12, 15));
        tav::widgets::marcarDescarte({cancelar, salir});
        rejilla->setRows(4);
        rejilla->setCols(3);
        lista->setEditable(true);
        lista->addItems({QStringLiteral("Femenino"), QStringLiteral("Masculino")});
        nota->setText(QStringLiteral("Col. Kennedy"));
        mes->setCurrentPage(2026, 12);
        auto* todo = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{fecha, otra, guardar, cancelar, salir, rejilla,
                                                          lista, nota, mes})
            todo->addWidget(w);
        QObject::connect(guardar, &QPushButton::clicked, guardar, [this] {
            if (const std::optional<QDate> d = fecha->fecha())
                guardadas.append(*d);
        });
        QObject::connect(cancelar, &QPushButton::clicked, cancelar, [this] {
            ++canceladas;
            fecha->setDate(QDate(2026, 12, 15));
        });
        QObject::connect(salir, &QPushButton::clicked, this, &QWidget::close);
        QObject::connect(rejilla, &tav::widgets::FlexGrid::click, rejilla, [this] { ++clicsrejilla; });
    }

    // Where `destino` is clicked: the control pressed and the point inside it.
    std::pair<QWidget*, QPoint> sitio(const QString& destino) {
        if (destino == QStringLiteral("rejilla"))
            return {rejilla->cellWidget(2, 1), rejilla->cellRect(2, 1).center()};
        if (destino == QStringLiteral("lista"))
            return {lista->lineEdit(), lista->lineEdit()->rect().center()};
        if (destino == QStringLiteral("lista, flecha"))
            return {lista, QPoint(lista->width() - 6, lista->height() / 2)};
        if (destino == QStringLiteral("mes"))
            return {mes->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")), {}};
        auto* control = findChild<QWidget*>(destino);
        return {control, control ? QPoint(4, control->height() / 2) : QPoint()};
    }
};

// Clicks `control` at `donde` (its middle when none) with `boton`: a hand's click held a tenth of a
// second, a test's pressed and released at once. The right button's press asks for the control's
// menu, as the window system's press does. While a hand holds the button nothing is said.
void clicsinaviso(const tavtest::ScriptedDialogs& dialogs, QWidget* control, Qt::MouseButton boton,
                  QPoint donde, bool mano) {
    QVERIFY(control);
    if (donde.isNull())
        donde = control->rect().center();
    const qsizetype dichos = dialogs.shown().size();
    QTest::mousePress(control, boton, {}, donde);
    if (boton == Qt::RightButton) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, donde, control->mapToGlobal(donde));
        QApplication::sendEvent(control, &menu);
    }
    if (mano) {
        QTest::qWait(100);
        QCOMPARE(dialogs.shown().size(), dichos);
    }
    QTest::mouseRelease(control, boton, {}, donde);
}

// Clicks `control` near its left edge: a hand's click, held a tenth of a second, or a test's, pressed
// and released at once.
void clic(QWidget* control, bool mano) {
    tavtest::clic(control, mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo,
                  QPoint(4, control->height() / 2));
}

// The box as a refusal leaves it for the clerk to finish the date: an incomplete one unselected,
// the caret at `caret`; a whole one (`caret` -1) selected whole.
void comorechazada(const DateBox* box, int caret) {
    if (caret < 0) {
        QCOMPARE(box->selectedText(), box->displayText());
        return;
    }
    QCOMPARE(box->selectedText(), QString());
    QCOMPARE(box->cursorPosition(), caret);
}

} // namespace

class DateBoxTest : public QObject {
    Q_OBJECT

private slots:
    // However the box is left and the action pressed, a date typed half reaches no action: the
    // action refuses it, puts the focus back in the box with its text, at every press, and the
    // clerk finishes it there: the rest of an incomplete date, or a new date over an impossible one.
    void halfTypedDateReachesNoAction_data() {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("resto");
        const QStringList vias{QStringLiteral("stay"), QStringLiteral("tab"),
                               QStringLiteral("click into hasta"), QStringLiteral("wheel over sexo"),
                               QStringLiteral("focus moved")};
        const QStringList comos{QStringLiteral("click"), QStringLiteral("alt"), QStringLiteral("space"),
                                QStringLiteral("program")};
        for (const QString& via : vias)
            for (const QString& como : comos)
                QTest::newRow(qPrintable(via + QStringLiteral(", ") + como))
                    << QStringLiteral("01/08/20") << via << como << dateIncompleteText() << 8
                    << QStringLiteral("26");
        QTest::newRow("no such day, wheel, click")
            << QStringLiteral("31/02/2026") << QStringLiteral("wheel over sexo") << QStringLiteral("click")
            << dateInvalidText() << -1 << QStringLiteral("01/08/2026");
        QTest::newRow("day only, click into hasta, space")
            << QStringLiteral("01") << QStringLiteral("click into hasta") << QStringLiteral("space")
            << dateIncompleteText() << 3 << QStringLiteral("/08/2026");
    }
    void halfTypedDateReachesNoAction() {
        QFETCH(QString, escrito);
        QFETCH(QString, via);
        QFETCH(QString, como);
        QFETCH(QString, mensaje);
        QFETCH(int, caret);
        QFETCH(QString, resto);
        tavtest::ScriptedDialogs dialogs;
        Rango w;
        activar(w);
        w.despues->setFocus();
        QTest::keyClick(w.despues, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(w.sexo, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(w.hasta, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(tavtest::foco(), QStringLiteral("desde"));
        tavtest::typeText(w.desde, escrito);
        const QString typed = w.desde->displayText();
        dejar(dialogs, w, via, mensaje);
        QCOMPARE(w.sexo->currentText(), QStringLiteral("Femenino"));
        for (int vez = 1; vez <= 2; ++vez) {
            dialogs.expectMessage(mensaje);
            pulsar(w, como);
            QTRY_VERIFY(dialogs.done());
            QCOMPARE(tavtest::foco(), QStringLiteral("desde"));
            QCOMPARE(w.desde->displayText(), typed);
            comorechazada(w.desde, caret);
            QVERIFY(w.buscados.isEmpty());
            QVERIFY(!w.buscar->isDown());
        }
        // Finished, the date typed is the one given.
        tavtest::typeText(w.desde, resto);
        QCOMPARE(w.desde->text(), QStringLiteral("01/08/2026"));
        pulsar(w, como);
        QTRY_COMPARE(w.buscados, (QList<std::pair<QDate, QDate>>{{QDate(2026, 8, 1), QDate(2026, 12, 15)}}));
        QVERIFY(dialogs.done());
    }

    // With a date typed half, a click on a control that only discards lets it act without a word; a
    // click on any other control, or on a part of one, refuses the date once on its release, the
    // control not acting (no cell taken, no list or menu opened, no month turned), the focus back in
    // the box with the caret after the digits typed, so that the digits typed next finish it. The
    // same for a hand's click and a test's, by either button, at every click.
    void clickAwayFromAHalfTypedDate_data() {
        QTest::addColumn<bool>("mano");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<Qt::MouseButton>("boton");
        for (const bool mano : {true, false}) {
            const QString como = mano ? QStringLiteral(", hand") : QStringLiteral(", instant");
            for (const char* destino :
                 {"cancelar", "salir", "guardar", "otra", "rejilla", "lista", "lista, flecha", "mes"})
                QTest::newRow(qPrintable(QString::fromLatin1(destino) + como))
                    << mano << QString::fromLatin1(destino) << Qt::LeftButton;
            for (const char* destino : {"guardar", "nota", "rejilla"})
                QTest::newRow(
                    qPrintable(QString::fromLatin1(destino) + QStringLiteral(", right button") + como))
                    << mano << QString::fromLatin1(destino) << Qt::RightButton;
        }
    }
    void clickAwayFromAHalfTypedDate() {
        QFETCH(bool, mano);
        QFETCH(QString, destino);
        QFETCH(Qt::MouseButton, boton);
        tavtest::ScriptedDialogs dialogs;
        Ficha w;
        activar(w);
        const bool descarta = destino == QStringLiteral("cancelar") || destino == QStringLiteral("salir");
        for (int vez = 1; vez <= 2; ++vez) {
            if (!w.isVisible())
                activar(w);
            w.fecha->setDate(QDate(2026, 12, 15));
            w.otra->setFocus();
            QTest::keyClick(w.otra, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(w.fecha->selectedText(), QStringLiteral("15/12/2026"));
            tavtest::typeText(w.fecha, QStringLiteral("01/08/20"));
            if (!descarta)
                dialogs.expectMessage(dateIncompleteText());
            const auto [control, donde] = w.sitio(destino);
            clicsinaviso(dialogs, control, boton, donde, mano);
            QTRY_VERIFY(dialogs.done());
            QTest::qWait(0);
            if (descarta) {
                QVERIFY(dialogs.shown().isEmpty());
                if (destino == QStringLiteral("salir")) {
                    QVERIFY(!w.isVisible());
                } else {
                    QCOMPARE(w.canceladas, vez);
                    QCOMPARE(w.fecha->text(), QStringLiteral("15/12/2026"));
                }
                continue;
            }
            QCOMPARE(dialogs.shown().size(), vez);
            QCOMPARE(dialogs.last().icon, tav::dialogs::Icon::Warning);
            QCOMPARE(tavtest::foco(), QStringLiteral("fecha"));
            QCOMPARE(w.fecha->displayText(), QStringLiteral("01/08/20  "));
            comorechazada(w.fecha, 8);
            QVERIFY(w.guardadas.isEmpty());
            QVERIFY(!w.guardar->isDown());
            QCOMPARE(w.otra->text(), QStringLiteral("15/12/2026"));
            QCOMPARE(std::pair(w.rejilla->row(), w.rejilla->col()), std::pair(1, 1));
            QCOMPARE(w.clicsrejilla, 0);
            QVERIFY(!w.lista->view()->isVisible());
            QCOMPARE(w.lista->currentText(), QStringLiteral("Femenino"));
            QCOMPARE(w.mes->monthShown(), 12);
            QCOMPARE(QApplication::activePopupWidget(), nullptr);
            // The digits typed next finish the date.
            tavtest::typeText(w.fecha, QStringLiteral("26"));
            QCOMPARE(w.fecha->text(), QStringLiteral("01/08/2026"));
            clic(w.guardar, mano);
            QCOMPARE(w.guardadas, QList<QDate>{QDate(2026, 8, 1)});
            w.guardadas.clear();
        }
        QCOMPARE(dialogs.shown().size(), descarta ? 0 : 2);
    }

    // A click whose release never reaches the control it pressed (a message took the mouse, or the
    // release came in another window) leaves nothing behind: the next click acts. Before it, the
    // clerk discards with "Cancelar", clicked or by the keys, or comes back to the box and finishes
    // the date. A release that comes back to the control after another window was active is still
    // that click's: it refuses the date once.
    void aLostReleaseLeavesNothingBehind_data() {
        QTest::addColumn<QString>("perdida");
        QTest::addColumn<QString>("despues");
        QTest::addColumn<bool>("mano");
        const QList<std::pair<const char*, const char*>> casos{
            {"never released", "cancelar clicked"},
            {"never released", "cancelar by the keys"},
            {"released in another window", "cancelar clicked"},
            {"another window activated", "cancelar clicked"},
            {"never released", "the date finished"}};
        for (const auto& [perdida, despues] : casos)
            for (const bool mano : {true, false})
                QTest::newRow(qPrintable(QString::fromLatin1(perdida) + QStringLiteral(", ") +
                                         QString::fromLatin1(despues) +
                                         (mano ? QStringLiteral(", hand") : QStringLiteral(", instant"))))
                    << QString::fromLatin1(perdida) << QString::fromLatin1(despues) << mano;
    }
    void aLostReleaseLeavesNothingBehind() {
        QFETCH(QString, perdida);
        QFETCH(QString, despues);
        QFETCH(bool, mano);
        tavtest::ScriptedDialogs dialogs;
        Ficha w;
        QWidget otraventana;
        otraventana.resize(200, 100);
        activar(w);
        w.otra->setFocus();
        QTest::keyClick(w.otra, Qt::Key_Backtab, Qt::ShiftModifier);
        tavtest::typeText(w.fecha, QStringLiteral("01/08/20"));
        const QPoint donde(4, w.guardar->height() / 2);
        QTest::mousePress(w.guardar, Qt::LeftButton, {}, donde);
        QCOMPARE(tavtest::foco(), QStringLiteral("guardar"));
        if (perdida == QStringLiteral("released in another window")) {
            otraventana.show();
            QVERIFY(QTest::qWaitForWindowExposed(&otraventana));
            QTest::mouseRelease(&otraventana, Qt::LeftButton, {}, QPoint(10, 10));
        } else if (perdida == QStringLiteral("another window activated")) {
            // The release comes once the clerk is back, on the button still under the mouse.
            activar(otraventana);
            activar(w);
            dialogs.expectMessage(dateIncompleteText());
            QTest::mouseRelease(w.guardar, Qt::LeftButton, {}, donde);
            QVERIFY(dialogs.done());
            QCOMPARE(tavtest::foco(), QStringLiteral("fecha"));
        }
        QTest::qWait(0);
        const qsizetype avisos = dialogs.shown().size();
        QCOMPARE(avisos, perdida == QStringLiteral("another window activated") ? 1 : 0);
        QDate esperada(2026, 12, 15);
        if (despues == QStringLiteral("cancelar clicked")) {
            clic(w.cancelar, mano);
        } else if (despues == QStringLiteral("cancelar by the keys")) {
            QTest::keyClick(w.guardar, Qt::Key_Tab);
            QTest::keyClick(w.cancelar, Qt::Key_Space);
            QTest::keyClick(w.cancelar, Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            QTest::keyClick(w.guardar, Qt::Key_Backtab, Qt::ShiftModifier);
            QTest::keyClick(w.otra, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(tavtest::foco(), QStringLiteral("fecha"));
            tavtest::typeText(w.fecha, QStringLiteral("01/08/2026"));
            esperada = QDate(2026, 8, 1);
        }
        QCOMPARE(w.canceladas, despues.startsWith(QStringLiteral("cancelar")) ? 1 : 0);
        QVERIFY(w.guardadas.isEmpty());
        clic(w.guardar, mano);
        QCOMPARE(w.guardadas, QList<QDate>{esperada});
        QCOMPARE(dialogs.shown().size(), avisos);
    }

    // A window that opens with the focus in its date box selects the whole date: a day typed then
    // is a date typed half, not the day of the month shown.
    void firstFocusSelectsTheWholeDate() {
        tavtest::ScriptedDialogs dialogs;
        Rango w;
        w.desde->setFocus();
        activar(w);
        QCOMPARE(tavtest::foco(), QStringLiteral("desde"));
        QCOMPARE(w.desde->selectedText(), QStringLiteral("15/12/2026"));
        tavtest::typeText(w.desde, QStringLiteral("01"));
        for (int vez = 1; vez <= 2; ++vez) {
            dialogs.expectMessage(dateIncompleteText());
            w.buscar->click();
            QVERIFY(dialogs.done());
        }
        QVERIFY(w.buscados.isEmpty());
    }

    // What the box shows is its one state: the calendar opened and closed without a pick, or a
    // digit past a whole date, write no other date over what was typed.
    void noPathWritesOverWhatWasTyped_data() {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("paso");
        QTest::addColumn<QString>("muestra");
        QTest::newRow("calendar closed without a pick")
            << QStringLiteral("14/12/") << QStringLiteral("calendar") << QStringLiteral("14/12/    ");
        QTest::newRow("a digit past the year")
            << QStringLiteral("20/05/1985") << QStringLiteral("5") << QStringLiteral("20/05/1985");
        QTest::newRow("digits past the year")
            << QStringLiteral("20/05/1985") << QStringLiteral("55") << QStringLiteral("20/05/1985");
    }
    void noPathWritesOverWhatWasTyped() {
        QFETCH(QString, escrito);
        QFETCH(QString, paso);
        QFETCH(QString, muestra);
        tavtest::ScriptedDialogs dialogs;
        Rango w;
        activar(w);
        w.despues->setFocus();
        tavtest::clickSeccion(w.desde, QLatin1Char('d'));
        tavtest::typeText(w.desde, escrito);
        if (paso == QStringLiteral("calendar")) {
            QCalendarWidget* calendario = abrircalendario(w.desde);
            QVERIFY(calendario);
            QTRY_VERIFY(calendario->isVisible());
            QTest::keyClick(calendario, Qt::Key_Escape);
            QTRY_VERIFY(!calendario->isVisible());
        } else {
            tavtest::typeText(w.desde, paso);
        }
        QTRY_COMPARE(w.desde->displayText(), muestra);
        const bool whole = !muestra.contains(QLatin1Char(' '));
        for (int vez = 1; vez <= 2; ++vez) {
            if (!whole)
                dialogs.expectMessage(dateIncompleteText());
            tavtest::rueda(w.sexo);
            QTest::mouseClick(w.buscar, Qt::LeftButton);
            QTRY_VERIFY(dialogs.done());
            QCOMPARE(w.desde->displayText(), muestra);
        }
        QCOMPARE(w.buscados.size(), whole ? 2 : 0);
        if (whole)
            QCOMPARE(w.buscados.first().first, QDate(1985, 5, 20));
    }

    // The focus taken from a box typed half with no press after it leaves nothing behind: once the
    // date is finished, the next click anywhere lands.
    void aFocusTakenWithoutAPressLeavesNothing() {
        tavtest::ScriptedDialogs dialogs;
        Rango w;
        activar(w);
        w.despues->setFocus();
        tavtest::clickSeccion(w.desde, QLatin1Char('d'));
        tavtest::typeText(w.desde, QStringLiteral("01/08/20"));
        dejar(dialogs, w, QStringLiteral("focus moved"), dateIncompleteText());
        QCOMPARE(tavtest::foco(), QStringLiteral("desde"));
        tavtest::typeText(w.desde, QStringLiteral("26"));
        QCOMPARE(w.desde->text(), QStringLiteral("01/08/2026"));
        for (int vez = 1; vez <= 2; ++vez) {
            QTest::mouseClick(w.despues, Qt::LeftButton);
            QCOMPARE(tavtest::foco(), QStringLiteral("despues"));
            QTest::mouseClick(w.buscar, Qt::LeftButton);
        }
        QCOMPARE(w.buscados.size(), 2);
        QCOMPARE(w.buscados.first().first, QDate(2026, 8, 1));
        QCOMPARE(dialogs.shown().size(), 1);
    }

    // The first click into the box selects the whole date; a click into the box that has the focus
    // selects the section clicked, and the digits typed then change that section alone.
    void clickIntoTheFocusedBoxEditsOneSection_data() {
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("seleccion");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("muestra");
        QTest::newRow("day") << "d"
                             << "15"
                             << "20"
                             << "20/12/2026";
        QTest::newRow("month") << "M"
                               << "12"
                               << "05"
                               << "15/05/2026";
        QTest::newRow("year") << "y"
                              << "2026"
                              << "1985"
                              << "15/12/1985";
    }
    void clickIntoTheFocusedBoxEditsOneSection() {
        QFETCH(QString, seccion);
        QFETCH(QString, seleccion);
        QFETCH(QString, escrito);
        QFETCH(QString, muestra);
        tavtest::ScriptedDialogs dialogs;
        Caja w;
        activar(w);
        w.antes->setFocus();
        tavtest::clickSeccion(w.fecha, seccion.at(0));
        QCOMPARE(w.fecha->selectedText(), QStringLiteral("15/12/2026"));
        tavtest::clickSeccion(w.fecha, seccion.at(0));
        QCOMPARE(w.fecha->selectedText(), seleccion);
        tavtest::typeText(w.fecha, escrito);
        QTest::mouseClick(w.despues, Qt::LeftButton);
        QCOMPARE(tavtest::foco(), QStringLiteral("despues"));
        QCOMPARE(w.fecha->text(), muestra);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The first press of a gesture decides what it selects, and the second and third press of a
    // double or triple click, or a drag, change nothing: into a box the clerk is not typing in (the
    // focus elsewhere, in this window or in another one, or given back by a refusal) the whole date,
    // or the caret after the digits of a refused incomplete date; into the box being typed in, the
    // section pressed. The digits typed right after are the date "Guardar" takes. The gestures come
    // through the window, as a hand's.
    void aGestureIsDecidedByItsFirstPress_data() {
        // "elsewhere", "another window" (the box typed in, then another window active), "typing",
        // "refused" or "impossible"
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("seleccion"); // selected right after the gesture
        QTest::addColumn<int>("caret");         // where the caret stands when nothing is
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QDate>("fecha");
        const QDate mayo(1985, 5, 20);
        tavtest::filasdegesto([&](tavtest::Gesto gesto, const char* nombre) {
            const std::pair<const char*, const char*> secciones[] = {
                {"d", "day"}, {"M", "month"}, {"y", "year"}};
            for (const auto& [seccion, cual] : secciones) {
                const auto fila = [&](const char* antes) -> QTestData& {
                    return QTest::addRow("%s, %s on the %s", antes, nombre, cual)
                           << QString::fromLatin1(antes) << QString::fromLatin1(seccion);
                };
                fila("elsewhere") << "15/12/2026" << -1 << "20051985" << mayo << gesto;
                fila("another window") << "15/12/2026" << -1 << "20051985" << mayo << gesto;
                fila("impossible") << "31/02/1990" << -1 << "20051985" << mayo << gesto;
                fila("refused") << "" << 8 << "85" << mayo << gesto;
            }
            QTest::addRow("typing, %s on the day", nombre)
                << "typing"
                << "d"
                << "15" << -1 << "20" << QDate(2026, 12, 20) << gesto;
            QTest::addRow("typing, %s on the month", nombre)
                << "typing"
                << "M"
                << "12" << -1 << "05" << QDate(2026, 5, 15) << gesto;
            QTest::addRow("typing, %s on the year", nombre)
                << "typing"
                << "y"
                << "2026" << -1 << "1985" << QDate(1985, 12, 15) << gesto;
        });
    }
    void aGestureIsDecidedByItsFirstPress() {
        QFETCH(QString, antes);
        QFETCH(QString, seccion);
        QFETCH(QString, seleccion);
        QFETCH(int, caret);
        QFETCH(QString, escrito);
        QFETCH(QDate, fecha);
        QFETCH(tavtest::Gesto, gesto);
        tavtest::ScriptedDialogs dialogs;
        Caja w;
        activar(w);
        const bool rechazo = antes == QStringLiteral("refused") || antes == QStringLiteral("impossible");
        if (antes == QStringLiteral("elsewhere")) {
            w.antes->setFocus(Qt::MouseFocusReason);
        } else if (antes == QStringLiteral("typing")) {
            llegar(w, QStringLiteral("tab"));
        } else if (antes == QStringLiteral("another window")) {
            llegar(w, QStringLiteral("tab"));
            QWidget otra;
            otra.resize(200, 100);
            activar(otra);
            activar(w);
            QCOMPARE(tavtest::foco(), QStringLiteral("fecha"));
        } else {
            const bool incompleta = antes == QStringLiteral("refused");
            rechazarunavez(dialogs, w, incompleta ? QStringLiteral("20/05/19") : QStringLiteral("31/02/1990"),
                           QStringLiteral("tab"), incompleta ? dateIncompleteText() : dateInvalidText());
        }
        tavtest::gestoEnSeccion(w.fecha, gesto, seccion.at(0));
        tecleartrasgesto(w, seleccion, caret, escrito, fecha);
        QCOMPARE(dialogs.shown().size(), rechazo ? 1 : 0);
    }

    // The window system may make a window active only after the press that brings it back has
    // reached the box, while the button is held: the press decides as for any box the clerk is not
    // typing in, and the activation after it changes nothing. The box typed in before another window
    // came over it selects the whole date; one a refusal gave back keeps the caret where the refused
    // date goes on, whatever the presses that follow.
    void aWindowActivatedAfterThePressKeepsItsChoice_data() {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("clics");
        QTest::addColumn<QString>("seleccion");
        QTest::addColumn<int>("caret"); // where the caret stands when nothing is selected
        QTest::addColumn<QString>("escrito");
        for (const int clics : {1, 2, 3}) {
            QTest::addRow("another window, %d presses", clics)
                << "another window" << clics << "15/12/2026" << -1 << "20051985";
            QTest::addRow("refused, %d presses", clics) << "refused" << clics << "" << 8 << "85";
        }
    }
    void aWindowActivatedAfterThePressKeepsItsChoice() {
        QFETCH(QString, antes);
        QFETCH(int, clics);
        QFETCH(QString, seleccion);
        QFETCH(int, caret);
        QFETCH(QString, escrito);
        tavtest::ScriptedDialogs dialogs;
        Caja w;
        activar(w);
        if (antes == QStringLiteral("refused"))
            rechazarunavez(dialogs, w, QStringLiteral("20/05/19"), QStringLiteral("tab"),
                           dateIncompleteText());
        else
            llegar(w, QStringLiteral("tab"));
        QWidget otra;
        otra.resize(200, 100);
        activar(otra);
        QCOMPARE(tavtest::foco(), QString());
        // A hand's presses on the year, the window made active while the first one is held.
        const QPoint punto = w.fecha->mapTo(&w, tavtest::puntodeposicion(w.fecha, 7));
        for (int vez = 1; vez <= clics; ++vez) {
            QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, punto);
            if (vez == 1)
                activar(w);
            QTest::qWait(100);
            QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, punto, 100);
            if (vez < clics)
                QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        }
        tecleartrasgesto(w, seleccion, caret, escrito, QDate(1985, 5, 20));
    }

    // A date left incomplete or impossible is refused when the user leaves the box or presses the
    // action, by any way, and again at every later try, by the scripted message or Qt's own box
    // answered with Enter: the message names the form or says the date is not valid, the focus
    // stays, the text typed stays, and the action is given no date. The clerk then finishes the date:
    // the caret after the digits of an incomplete one (where the gap begins in one typed in parts),
    // an impossible one selected whole to be typed over.
    void incompleteDateIsRefused_data() {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("salida");
        QTest::addColumn<bool>("cajaqt");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("resto");
        const QStringList salidas = {QStringLiteral("tab"),   QStringLiteral("backtab"),
                                     QStringLiteral("click"), QStringLiteral("button"),
                                     QStringLiteral("enter"), QStringLiteral("shortcut")};
        const QString vaciada = QStringLiteral("ctrl+a delete");
        for (const bool cajaqt : {false, true}) {
            for (const QString& salida : salidas) {
                const QString fin =
                    QStringLiteral(", ") + salida + (cajaqt ? QStringLiteral(", Qt box") : QString());
                const auto fila = [&](const char* nombre, const QString& antes, const char* seccion,
                                      const char* escrito, const QString& mensaje, int caret,
                                      const char* resto) {
                    QTest::newRow(qPrintable(QString::fromLatin1(nombre) + fin))
                        << antes << QString::fromLatin1(seccion) << QString::fromLatin1(escrito) << salida
                        << cajaqt << mensaje << caret << QString::fromLatin1(resto);
                };
                fila("year half typed", QString(), "", "20/05/19", dateIncompleteText(), 8, "85");
                fila("day only", QString(), "", "2", dateIncompleteText(), 1, "0051985");
                fila("no year", QString(), "", "2005", dateIncompleteText(), 6, "1985");
                fila("no such day", QString(), "", "31021985", dateInvalidText(), -1, "20051985");
                fila("no such day, separators", QString(), "", "31/02/1990", dateInvalidText(), -1,
                     "20/05/1985");
                fila("emptied", vaciada, "", "", dateIncompleteText(), 0, "20051985");
                fila("emptied, a day typed", vaciada, "", "20", dateIncompleteText(), 3, "051985");
                fila("emptied, the day left out", vaciada, "M", "051985", dateIncompleteText(), 0, "20");
            }
        }
    }
    void incompleteDateIsRefused() {
        QFETCH(QString, antes);
        QFETCH(QString, seccion);
        QFETCH(QString, escrito);
        QFETCH(QString, salida);
        QFETCH(bool, cajaqt);
        QFETCH(QString, mensaje);
        QFETCH(int, caret);
        QFETCH(QString, resto);
        tavtest::ScriptedDialogs dialogs;
        Caja w;
        activar(w);
        llegar(w, QStringLiteral("tab"));
        preparar(w.fecha, antes);
        if (!seccion.isEmpty())
            tavtest::clickSeccion(w.fecha, seccion.at(0));
        tavtest::typeText(w.fecha, escrito);
        const QString typed = w.fecha->displayText();
        QVERIFY2(typed != QStringLiteral("15/12/2026"), qPrintable(typed));

        for (int vez = 1; vez <= 3; ++vez) {
            if (cajaqt) {
                QCOMPARE(tavtest::enterOnQtMessageBox([&] { salir(w, salida); }), mensaje);
            } else {
                dialogs.expectMessage(mensaje);
                salir(w, salida);
                QTRY_VERIFY(dialogs.done());
            }
            QTRY_COMPARE(tavtest::foco(), QStringLiteral("fecha"));
            QCOMPARE(w.fecha->displayText(), typed);
            comorechazada(w.fecha, caret);
            QVERIFY(w.guardadas.isEmpty());
            QVERIFY(!w.boton->isDown());
        }

        // Finished, the date is taken and the box is left.
        tavtest::typeText(w.fecha, resto);
        QCOMPARE(w.fecha->text(), QStringLiteral("20/05/1985"));
        QTest::keyClick(w.fecha, Qt::Key_Tab);
        QCOMPARE(tavtest::foco(), QStringLiteral("despues"));
        QCOMPARE(w.fecha->text(), QStringLiteral("20/05/1985"));
        QCOMPARE(dialogs.shown().size(), cajaqt ? 0 : 3);
    }

    // A refused date completed section by section, each clicked and typed, is a date typed whole.
    // The first click into the box the refusal gave back keeps what the refusal left (the caret after
    // the digits of an incomplete date, an impossible one selected whole); the next click picks the
    // section.
    void refusedDateCompletedPartByPart_data() {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("resto");
        QTest::addColumn<QString>("muestra");
        QTest::newRow("the year added") << "1203" << dateIncompleteText() << 6 << "y"
                                        << "1990"
                                        << "12/03/1990";
        QTest::newRow("the day mended") << "31/02/1990" << dateInvalidText() << -1 << "d"
                                        << "28"
                                        << "28/02/1990";
    }
    void refusedDateCompletedPartByPart() {
        QFETCH(QString, escrito);
        QFETCH(QString, mensaje);
        QFETCH(int, caret);
        QFETCH(QString, seccion);
        QFETCH(QString, resto);
        QFETCH(QString, muestra);
        tavtest::ScriptedDialogs dialogs;
        Caja w;
        activar(w);
        rechazarunavez(dialogs, w, escrito, QStringLiteral("tab"), mensaje);
        tavtest::clickSeccion(w.fecha, seccion.at(0));
        comorechazada(w.fecha, caret);
        tavtest::clickSeccion(w.fecha, seccion.at(0));
        tavtest::typeText(w.fecha, resto);
        QTest::keyClick(w.fecha, Qt::Key_Tab);
        QCOMPARE(tavtest::foco(), QStringLiteral("despues"));
        QCOMPARE(w.fecha->text(), muestra);
        QCOMPARE(dialogs.shown().size(), 1);
    }

    // After a refusal, Escape brings back the date shown before, and the box is left without a word.
    void escapeAfterARefusal_data() {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("no year") << QStringLiteral("1203") << dateIncompleteText();
        QTest::newRow("no such day") << QStringLiteral("31/02/1990") << dateInvalidText();
    }
    void escapeAfterARefusal() {
        QFETCH(QString, escrito);
        QFETCH(QString, mensaje);
        tavtest::ScriptedDialogs dialogs;
        Caja w;
        activar(w);
        rechazarunavez(dialogs, w, escrito, QStringLiteral("button"), mensaje);
        QTest::keyClick(w.fecha, Qt::Key_Escape);
        QCOMPARE(w.fecha->text(), QStringLiteral("15/12/2026"));
        QTest::mouseClick(w.despues, Qt::LeftButton);
        QCOMPARE(tavtest::foco(), QStringLiteral("despues"));
        QTest::mouseClick(w.boton, Qt::LeftButton);
        QCOMPARE(w.guardadas, QList<QDate>{QDate(2026, 12, 15)});
        QCOMPARE(dialogs.shown().size(), 1);
    }

    // A box left as it was shown, or after an arrow key (which changes no date), is left without a
    // word.
    void dateLeftWholeIsNotQuestioned_data() {
        QTest::addColumn<bool>("sinfecha");
        QTest::addColumn<bool>("flecha");
        QTest::addColumn<QString>("muestra");
        QTest::newRow("date shown") << false << false << QStringLiteral("15/12/2026");
        QTest::newRow("no date shown") << true << false << QStringLiteral("  /  /    ");
        QTest::newRow("an arrow in the day") << false << true << QStringLiteral("15/12/2026");
    }
    void dateLeftWholeIsNotQuestioned() {
        QFETCH(bool, sinfecha);
        QFETCH(bool, flecha);
        QFETCH(QString, muestra);
        tavtest::ScriptedDialogs dialogs;
        Caja w(sinfecha);
        activar(w);
        llegar(w, QStringLiteral("middle"));
        if (flecha) {
            tavtest::clickSeccion(w.fecha, QLatin1Char('d'));
            QTest::keyClick(w.fecha, Qt::Key_Up);
        }
        QTest::mouseClick(w.despues, Qt::LeftButton);
        QCOMPARE(tavtest::foco(), QStringLiteral("despues"));
        QCOMPARE(w.fecha->displayText(), muestra);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // Escape brings back the date the box showed before it took the focus, typed over whole or not.
    void escapeRestoresTheDateShownBefore_data() {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("escrito");
        QTest::newRow("incomplete") << QString() << QStringLiteral("20/05/19");
        QTest::newRow("whole") << QString() << QStringLiteral("20/05/1985");
        QTest::newRow("emptied") << QStringLiteral("ctrl+a delete") << QString();
        QTest::newRow("backspaces") << QStringLiteral("backspaces") << QString();
    }
    void escapeRestoresTheDateShownBefore() {
        QFETCH(QString, antes);
        QFETCH(QString, escrito);
        tavtest::ScriptedDialogs dialogs;
        Caja w;
        activar(w);
        llegar(w, QStringLiteral("middle"));
        preparar(w.fecha, antes);
        tavtest::typeText(w.fecha, escrito);
        QTest::keyClick(w.fecha, Qt::Key_Escape);
        QCOMPARE(w.fecha->text(), QStringLiteral("15/12/2026"));
        QTest::mouseClick(w.despues, Qt::LeftButton);
        QCOMPARE(tavtest::foco(), QStringLiteral("despues"));
        QCOMPARE(w.fecha->text(), QStringLiteral("15/12/2026"));
        QVERIFY(dialogs.shown().isEmpty());
    }
};

TAV_TEST(DateBoxTest);
#include "tst_datebox.moc"
