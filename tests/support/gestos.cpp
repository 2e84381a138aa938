#include "support/gestos.h"

#include "platform/widgets/datagrid.h"
#include "platform/widgets/datebox.h"
#include "platform/widgets/flexgrid.h"
#include "support/typing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <xcb/xcb.h>

#include <algorithm>

namespace tavtest {

QStringList tapan(const QWidget* control) {
    const QWidget* propia = control->window();
    const QRect area(control->mapToGlobal(QPoint(0, 0)), control->size());
    QStringList out;
    auto nombre = [](const QWidget* w) {
        if (!w->windowTitle().isEmpty())
            return w->windowTitle();
        const QWidget* dentro = w->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        return dentro && !dentro->objectName().isEmpty() ? dentro->objectName() : w->objectName();
    };
    // Inside its window: a later sibling of the control or of any of its ancestors is drawn over it
    // (a child window shown in front of the control's own in the main window's area).
    for (const QWidget* w = control; w != propia; w = w->parentWidget()) {
        const QObjectList& hermanos = w->parentWidget()->children();
        for (qsizetype i = hermanos.indexOf(w) + 1; i < hermanos.size(); ++i) {
            const auto* otro = qobject_cast<const QWidget*>(hermanos.at(i));
            if (otro && otro->isVisible() && !otro->isWindow() &&
                QRect(otro->mapToGlobal(QPoint(0, 0)), otro->size()).intersects(area))
                out << nombre(otro);
        }
    }
    // The windows that own the control's window, directly or through the windows they own, stay
    // under it; any other may stand above.
    QList<const QWidget*> duenos;
    for (const QWidget* d = propia->parentWidget(); d; d = d->window()->parentWidget())
        duenos << d->window();
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == propia || !w->isVisible() || w->windowType() == Qt::ToolTip)
            continue;
        if (!duenos.contains(w) && w->frameGeometry().intersects(area))
            out << w->windowTitle();
    }
    return out;
}

namespace {

// A hand's click on `control` at `donde` (its middle when none): pressed, held a tenth of a second,
// released.
void presionarysoltar(QWidget* control, QPoint donde = {}) {
    if (donde.isNull())
        donde = control->rect().center();
    QTest::mousePress(control, Qt::LeftButton, {}, donde);
    QTest::qWait(100);
    QTest::mouseRelease(control, Qt::LeftButton, {}, donde);
}

} // namespace

void click(QAbstractButton* b) {
    QVERIFY2(b->isEnabled(), qPrintable(b->objectName() + QStringLiteral(" is disabled")));
    QTest::mouseClick(b, Qt::LeftButton);
}

namespace {

struct Manera {
    Clic clic;
    const char* nombre;
};
constexpr Manera kManeras[] = {{Clic::Mano, "a hand's click"}, {Clic::Instantaneo, "an instant click"}};

} // namespace

void filasdeclic() {
    QTest::addColumn<Clic>("clic");
    for (const Manera& m : kManeras)
        QTest::newRow(m.nombre) << m.clic;
}

void filasdeclic(const std::function<void(Clic, const char*)>& filas) {
    QTest::addColumn<Clic>("clic");
    for (const Manera& m : kManeras)
        filas(m.clic, m.nombre);
}

void clic(QWidget* control, Clic clic, QPoint donde) {
    QVERIFY2(control->isEnabled(), qPrintable(control->objectName() + QStringLiteral(" is disabled")));
    if (clic == Clic::Mano)
        return presionarysoltar(control, donde);
    QTest::mouseClick(control, Qt::LeftButton, {}, donde.isNull() ? control->rect().center() : donde);
}

void pulsar(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void clickOption(QAbstractButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

void run(QAction* item) {
    QVERIFY2(item->isEnabled(), qPrintable(item->objectName() + QStringLiteral(" is disabled")));
    item->trigger();
}

void escribir(QLineEdit* box, const QString& text) {
    box->clear();
    typeText(box, text);
}

void dejar(QWidget* box) {
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &salida);
}

void teclearaqui(const QString& text) {
    QWidget* aqui = QApplication::focusWidget();
    QVERIFY2(aqui, "no control has the keyboard focus");
    typeText(aqui, text);
}

void teclearen(const QWidget* ventana, const QStringList& tecleo) {
    for (qsizetype i = 0; i + 1 < tecleo.size(); i += 2) {
        auto* caja = ventana->findChild<QWidget*>(tecleo[i]);
        QVERIFY2(caja, qPrintable(QStringLiteral("no box ") + tecleo[i]));
        QTest::mouseClick(caja, Qt::LeftButton);
        teclearaqui(tecleo[i + 1]);
    }
}

QPoint puntodeposicion(QLineEdit* box, int posicion) {
    const int y = box->height() / 2;
    for (int x = 0; x < box->width(); ++x) {
        if (box->cursorPositionAt(QPoint(x, y)) == posicion)
            return {x, y};
    }
    return {};
}

void clickSeccion(tav::widgets::DateBox* box, QChar section) {
    // The box lays its text out as dd/MM/yyyy.
    const int desde = QStringLiteral("dd/MM/yyyy").indexOf(section);
    QVERIFY2(desde >= 0, qPrintable(QStringLiteral("no section %1 in a date").arg(section)));
    const QPoint punto = puntodeposicion(box, desde + 1);
    QVERIFY2(!punto.isNull(), qPrintable(QStringLiteral("section %1 is not shown").arg(section)));
    QTest::mouseClick(box, Qt::LeftButton, {}, punto);
}

namespace {

// Where a point of `control` stands in its window, for a gesture sent through the window.
QPoint enventana(const QWidget* control, const QWindow* ventana, QPoint punto) {
    return ventana->mapFromGlobal(control->mapToGlobal(punto));
}

} // namespace

void clicsdemano(QWidget* control, int clics, QPoint donde) {
    QWindow* ventana = control->window()->windowHandle();
    QVERIFY2(ventana, qPrintable(control->objectName() + QStringLiteral(" is on no window")));
    const QPoint punto = enventana(control, ventana, donde.isNull() ? control->rect().center() : donde);
    for (int vez = 1; vez <= clics; ++vez) {
        QTest::mousePress(ventana, Qt::LeftButton, {}, punto);
        QTest::qWait(100);
        QTest::mouseRelease(ventana, Qt::LeftButton, {}, punto, 100);
        // Qt Test moves its clock past the double-click interval after every release, so that its
        // clicks never join; the hand's next press comes right after this release.
        if (vez < clics)
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    }
}

void arrastredemano(QWidget* control, QPoint desde, QPoint hasta) {
    QWindow* ventana = control->window()->windowHandle();
    QVERIFY2(ventana, qPrintable(control->objectName() + QStringLiteral(" is on no window")));
    QTest::mousePress(ventana, Qt::LeftButton, {}, enventana(control, ventana, desde));
    QTest::mouseMove(ventana, enventana(control, ventana, (desde + hasta) / 2), 50);
    QTest::qWait(50);
    QTest::mouseMove(ventana, enventana(control, ventana, hasta), 50);
    QTest::qWait(50);
    QTest::mouseRelease(ventana, Qt::LeftButton, {}, enventana(control, ventana, hasta));
}

void filasdegesto(const std::function<void(Gesto, const char*)>& filas) {
    QTest::addColumn<Gesto>("gesto");
    const std::pair<Gesto, const char*> gestos[] = {{Gesto::Clic, "a click"},
                                                    {Gesto::Doble, "a double click"},
                                                    {Gesto::Triple, "a triple click"},
                                                    {Gesto::Arrastre, "a drag"}};
    for (const auto& [gesto, nombre] : gestos)
        filas(gesto, nombre);
}

void gestoEnSeccion(tav::widgets::DateBox* box, Gesto gesto, QChar section) {
    const int desde = QStringLiteral("dd/MM/yyyy").indexOf(section);
    QVERIFY2(desde >= 0, qPrintable(QStringLiteral("no section %1 in a date").arg(section)));
    const QPoint punto = puntodeposicion(box, desde + 1);
    QVERIFY2(!punto.isNull(), qPrintable(QStringLiteral("section %1 is not shown").arg(section)));
    switch (gesto) {
    case Gesto::Clic:
    case Gesto::Doble:
    case Gesto::Triple:
        clicsdemano(box, gesto == Gesto::Clic ? 1 : gesto == Gesto::Doble ? 2 : 3, punto);
        break;
    case Gesto::Arrastre: {
        // The year is dragged to the start of the date, the day and the month to its end.
        const QPoint hasta = puntodeposicion(box, section == QLatin1Char('y') ? 0 : 10);
        QVERIFY2(!hasta.isNull(), "the end of the date is not shown");
        arrastredemano(box, punto, hasta);
        break;
    }
    }
}

void rueda(QWidget* control, int pasos) {
    QWidget* ventana = control->window();
    QWindow* nativa = ventana->windowHandle();
    QVERIFY2(nativa, "the control's window is not shown");
    const QPoint centro = control->rect().center();
    QWheelEvent giro(control->mapTo(ventana, centro), control->mapToGlobal(centro), QPoint(),
                     QPoint(0, QWheelEvent::DefaultDeltasPerStep * pasos), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    // As from the window system: the window finds the widget under the pointer and hands it on.
    // sendEvent() would make the wheel a synthetic one, which Qt neither focuses by nor propagates.
    QSpontaneKeyEvent::setSpontaneous(&giro);
    QCoreApplication::instance()->notify(nativa, &giro);
    QCoreApplication::processEvents();
}

QString foco() {
    // A grid's focus sits in its view, which has no name of its own.
    const QWidget* w = QApplication::focusWidget();
    while (w && w->objectName().isEmpty())
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

void choose(QComboBox* combo, const QString& text) {
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(QStringLiteral("no entry ") + text));
    combo->setCurrentIndex(i);
}

void elegir(QComboBox* combo, const QString& texto) {
    const int i = combo->findText(texto);
    QVERIFY2(i >= 0, qPrintable(QStringLiteral("no entry \"%1\"").arg(texto)));
    combo->showPopup();
    QAbstractItemView* lista = combo->view();
    const QRect rect = lista->visualRect(lista->model()->index(i, 0));
    QVERIFY2(!rect.isEmpty(), qPrintable(QStringLiteral("entry \"%1\" is not shown").arg(texto)));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, rect.center());
}

void clickCell(tav::widgets::FlexGrid* grid, int row, int col) {
    const QRect rect = grid->cellRect(row, col);
    QVERIFY2(!rect.isEmpty(), qPrintable(QStringLiteral("cell %1,%2 is not shown").arg(row).arg(col)));
    QTest::mouseClick(grid->cellWidget(row, col), Qt::LeftButton, {}, rect.center());
}

void typeCell(tav::widgets::FlexGrid* grid, int row, int col, const QString& text) {
    clickCell(grid, row, col);
    typeText(grid, text);
}

void gestosRejilla(tav::widgets::FlexGrid* grid, const QString& gestos,
                   const QHash<QChar, std::pair<int, int>>& clics) {
    static const QHash<QChar, Qt::Key> teclas{{QLatin1Char('^'), Qt::Key_Up},
                                              {QLatin1Char('v'), Qt::Key_Down},
                                              {QLatin1Char('<'), Qt::Key_Left},
                                              {QLatin1Char('>'), Qt::Key_Right}};
    for (const QChar g : gestos) {
        if (clics.contains(g))
            clickCell(grid, clics[g].first, clics[g].second);
        else if (teclas.contains(g))
            QTest::keyClick(grid, teclas[g]);
        else
            typeText(grid, QString(g));
    }
}

QStringList column(const tav::widgets::FlexGrid* grid, int col) {
    QStringList out;
    for (int r = 1; r < grid->rows(); ++r)
        out << grid->textMatrix(r, col);
    return out;
}

int rowOf(const tav::widgets::FlexGrid* grid, const QString& text, int col) {
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->textMatrix(r, col) == text)
            return r;
    return -1;
}

QStringList gridRows(const tav::widgets::FlexGrid* grid) {
    QStringList out;
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->cols(); ++c)
            cells << grid->textMatrix(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList arbol(const QTreeWidget* tree) {
    QStringList out;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        int nivel = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++nivel;
        out << QString(nivel * 2, QLatin1Char(' ')) + (*it)->text(0) +
                   ((*it)->font(0).bold() ? QStringLiteral("*") : QString());
    }
    return out;
}

QTreeWidgetItem* nodo(const QTreeWidget* tree, const QString& texto) {
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        if ((*it)->text(0) == texto)
            return *it;
    }
    return nullptr;
}

void clickNodo(QTreeWidget* tree, const QString& texto) {
    QTreeWidgetItem* item = nodo(tree, texto);
    QVERIFY2(item, qPrintable(QStringLiteral("no node \"%1\"").arg(texto)));
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    tree->scrollToItem(item);
    const QRect rect = tree->visualItemRect(item);
    QVERIFY2(!rect.isEmpty(), qPrintable(QStringLiteral("node \"%1\" is not shown").arg(texto)));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
}

QStringList visibleItems(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions()) {
        if (a->isVisible() && !a->isSeparator())
            out << a->text();
    }
    return out;
}

void chooseItem(const QMenu* menu, const QString& caption, int nth) {
    for (QAction* a : menu->actions()) {
        if (a->isVisible() && a->text() == caption && nth-- == 0) {
            QVERIFY2(a->isEnabled() && menu->isEnabled(),
                     qPrintable(caption + QStringLiteral(" is disabled")));
            a->trigger();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no item ") + caption));
}

QStringList listItems(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void clicenpantalla(const QWidget* control) {
    QWindow* ventana = control->window()->windowHandle();
    QVERIFY2(ventana, qPrintable(control->objectName() + QStringLiteral(" is on no window")));
    // A user clicks on a window seen whole, its frame drawn.
    waitFramed(*control->window());
    const QPoint donde = ventana->mapFromGlobal(control->mapToGlobal(control->rect().center()));
    QTest::mouseClick(ventana, Qt::LeftButton, {}, donde);
}

void waitExposed(QWidget& window) {
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("window not exposed");
}

void esperarteclas(const QWidget& control) {
    const QWidget* ventana = control.window();
    QTRY_VERIFY2(
        QApplication::activeWindow() == ventana,
        qPrintable(QStringLiteral("the keys go to %1, not to %2")
                       .arg(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle()
                                                         : QStringLiteral("no window"),
                            ventana->windowTitle())));
}

QWidget* alavista(const QWidget* control) {
    return QApplication::widgetAt(control->mapToGlobal(control->rect().center()));
}

void clicvisible(const QWidget* control) {
    // A user clicks on a window seen whole, its frame drawn.
    waitFramed(*control->window());
    const QPoint donde = control->mapToGlobal(control->rect().center());
    const QWidget* visto = QApplication::widgetAt(donde);
    QVERIFY2(visto, qPrintable(control->objectName() + QStringLiteral(": nothing on the screen there")));
    QWindow* ventana = visto->window()->windowHandle();
    QTest::mouseClick(ventana, Qt::LeftButton, {}, ventana->mapFromGlobal(donde));
}

QRect marco(const QWidget& window) {
    const QWindow* ventana = window.windowHandle();
    return ventana ? ventana->frameGeometry() : window.frameGeometry();
}

void waitFramed(const QWidget& window) {
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    // A frame half built reads as margins of 0 on some side, a title bar on another; a window being
    // framed reads for a moment as standing at the screen's corner, its frame past the screen.
    auto enmarcada = [&window] {
        const QWindow* ventana = window.windowHandle();
        if (!ventana || ventana->geometry() != window.geometry())
            return false;
        const QMargins m = ventana->frameMargins();
        const QRect pantalla = window.screen()->geometry();
        const QRect marco = ventana->frameGeometry();
        return m.top() > 0 && m.left() >= 0 && m.right() >= 0 && m.bottom() >= 0 && m.top() >= m.bottom() &&
               m.left() <= m.top() && m.right() <= m.top() &&
               (pantalla.contains(marco.topLeft()) || !pantalla.contains(window.geometry().topLeft()));
    };
    QTRY_VERIFY2(enmarcada(), qPrintable(window.windowTitle() + QStringLiteral(" has no frame")));
}

namespace {

// Sends the window manager the request `tipo` about `window`: `datos`, the atoms named `atomos`,
// then who asks (2: a pager or a task bar, for the user's own gesture). False where no window
// manager is (headless).
bool pedirgestor(const QWidget& window, const char* tipo, std::initializer_list<const char*> atomos,
                 std::initializer_list<quint32> datos) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window.windowHandle())
        return false;
    xcb_connection_t* c = x11->connection();
    auto atomo = [c](const char* nombre) {
        const xcb_intern_atom_cookie_t pedido = xcb_intern_atom(c, 0, quint16(qstrlen(nombre)), nombre);
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, pedido, nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    };
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = xcb_window_t(window.windowHandle()->winId());
    e.type = atomo(tipo);
    int i = 0;
    for (quint32 d : datos)
        e.data.data32[i++] = d;
    for (const char* a : atomos)
        e.data.data32[i++] = atomo(a);
    e.data.data32[i] = 2;
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, raiz, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
    return true;
}

} // namespace

void maximizarporeltitulo(QWidget& window) {
    // _NET_WM_STATE_ADD of both maximised states.
    if (!pedirgestor(window, "_NET_WM_STATE",
                     {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}, {1}))
        window.showMaximized();
}

void cerrarporlacasilla(QWidget& window) {
    // The time of the gesture unknown (0), then who asks.
    if (!pedirgestor(window, "_NET_CLOSE_WINDOW", {}, {0}))
        window.close();
}

void clicdemano(QWidget* control, QPoint donde) {
    pedirgestor(*control->window(), "_NET_ACTIVE_WINDOW", {}, {});
    presionarysoltar(control, donde);
}

namespace {

// The client windows the window manager stacks above `window`, as it tells them
// (_NET_CLIENT_LIST_STACKING, bottom to top, rewritten after every restacking it makes).
QList<xcb_window_t> apiladasencima(xcb_connection_t* c, const QWidget& window) {
    const char nombre[] = "_NET_CLIENT_LIST_STACKING";
    const xcb_intern_atom_cookie_t pedido = xcb_intern_atom(c, 0, quint16(qstrlen(nombre)), nombre);
    xcb_intern_atom_reply_t* atomo = xcb_intern_atom_reply(c, pedido, nullptr);
    const xcb_atom_t lista = atomo ? atomo->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(atomo);
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, raiz, lista, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    QList<xcb_window_t> out;
    if (r) {
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        const int n = xcb_get_property_value_length(r) / int(sizeof(xcb_window_t));
        const auto propia = xcb_window_t(window.windowHandle() ? window.windowHandle()->winId() : 0);
        bool encima = false;
        for (int i = 0; i < n; ++i) {
            if (encima)
                out << ids[i];
            encima = encima || ids[i] == propia;
        }
        free(r);
    }
    return out;
}

// True when the window system knows the window `id` as `dueno`'s, directly or through another: its
// WM_TRANSIENT_FOR leads there.
bool transitoriade(xcb_connection_t* c, xcb_window_t id, xcb_window_t dueno) {
    for (int paso = 0; paso < 16 && id != XCB_WINDOW_NONE; ++paso) {
        if (id == dueno)
            return true;
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr);
        const bool hay = r && xcb_get_property_value_length(r) >= int(sizeof(xcb_window_t));
        id = hay ? *static_cast<const xcb_window_t*>(xcb_get_property_value(r))
                 : xcb_window_t(XCB_WINDOW_NONE);
        free(r);
    }
    return false;
}

// The event time of the release of the last hand's click.
int g_soltado = 0;

// A hand's click at the point `enpantalla` of the screen, its press `espera` ms of event time after
// the event before, sent to the window the window system hands it to: an open popup holds the
// pointer, else the window under the point.
void presionarysoltaren(QPoint enpantalla, int espera) {
    QWidget* destino = QApplication::activePopupWidget();
    if (!destino)
        destino = QApplication::widgetAt(enpantalla);
    QVERIFY2(destino, "nothing of the program there");
    QWindow* ventana = destino->window()->windowHandle();
    const QPoint donde = ventana->mapFromGlobal(enpantalla);
    QTest::mousePress(ventana, Qt::LeftButton, {}, donde, espera);
    QTest::qWait(100);
    // Known before the release is sent: what the release does (a window it opens) may be where the
    // next press goes.
    g_soltado = QTest::lastMouseTimestamp + 100;
    QTest::mouseRelease(ventana, Qt::LeftButton, {}, donde, 100);
}

} // namespace

void clicquelevanta(QWidget* control, QPoint donde) {
    clicdemano(control, donde);
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWidget& ventana = *control->window();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !ventana.windowHandle())
        return;
    // Raised once no window stands above it in the window manager's stacking but those the window
    // system knows as its own, which it keeps above it: the titles of the others (a window not the
    // program's by its number).
    xcb_connection_t* c = x11->connection();
    const auto propia = xcb_window_t(ventana.windowHandle()->winId());
    auto otrasencima = [&] {
        QStringList otras;
        const QWidgetList todas = QApplication::topLevelWidgets();
        for (const xcb_window_t id : apiladasencima(c, ventana)) {
            if (transitoriade(c, id, propia))
                continue;
            const auto suya = std::find_if(todas.begin(), todas.end(), [id](const QWidget* w) {
                return w->windowHandle() && xcb_window_t(w->windowHandle()->winId()) == id;
            });
            otras << (suya == todas.end() ? QString::number(id) : (*suya)->windowTitle().trimmed());
        }
        return otras.join(QLatin1String(", "));
    };
    QTRY_COMPARE(otrasencima(), QString());
}

QStringList encima(const QWidget& window) {
    const QRect r(window.mapToGlobal(QPoint(0, 0)), window.size());
    QStringList out;
    for (const QPoint p : {r.center(), r.topLeft() + QPoint(4, 4), r.topRight() + QPoint(-4, 4),
                           r.bottomLeft() + QPoint(4, -4), r.bottomRight() + QPoint(-4, -4)}) {
        const QWidget* visto = QApplication::widgetAt(p);
        const QWidget* suya = visto ? visto->window() : nullptr;
        // Its own window, or one it owns.
        bool propia = false;
        for (const QWidget* w = suya; w && !propia; w = w->parentWidget())
            propia = w == &window;
        const QString quien = suya ? suya->windowTitle().trimmed() : QStringLiteral("nothing");
        if (!propia && !out.contains(quien))
            out << quien;
    }
    return out;
}

QPoint clicdemanoenpantalla(const QWidget* control, QPoint donde) {
    const QPoint enpantalla = control->mapToGlobal(donde.isNull() ? control->rect().center() : donde);
    const QString nombre = control->objectName();
    const QPointer<const QWidget> vivo(control);
    const auto* boton = qobject_cast<const QAbstractButton*>(control);
    [&] {
        for (int intento = 0; intento < 3; ++intento) {
            QVERIFY2(vivo, qPrintable(nombre + QStringLiteral(" is gone")));
            // The window manager raises the window and gives it the keys as the press goes into it
            // (a window just shown may stand below the active one). Headless, Qt does.
            QWidget* ventana = control->window();
            if ((!control->isActiveWindow() || QApplication::widgetAt(enpantalla) != control) &&
                !pedirgestor(*ventana, "_NET_ACTIVE_WINDOW", {}, {}))
                ventana->activateWindow();
            QTRY_VERIFY2(control->isActiveWindow(),
                         qPrintable(nombre + QStringLiteral(" is in no active window")));
            QTRY_VERIFY2(vivo && QApplication::widgetAt(enpantalla) == control,
                         qPrintable(nombre + QStringLiteral(" is not seen there")));
            int clics = 0;
            QMetaObject::Connection contar;
            if (boton)
                contar = QObject::connect(boton, &QAbstractButton::clicked, [&clics] { ++clics; });
            presionarysoltaren(enpantalla, -1);
            QObject::disconnect(contar);
            // A window manager still settling the windows it has just mapped may take the keys from
            // the window for a moment while the button is held, and the button goes up unclicked: the
            // hand clicks again, as a user whose click did nothing does.
            if (!boton || clics > 0 || !vivo)
                return;
        }
        QFAIL(qPrintable(nombre + QStringLiteral(" never took the click")));
    }();
    return enpantalla;
}

void segundoclicdemano(QPoint enpantalla) {
    // QTest moves its clock a double-click interval on once a release has been handled, so that its
    // clicks never pair; a hand presses again on the clock of the release, also while the release is
    // still being handled (a window it opened waits for an answer).
    QTest::lastMouseTimestamp = g_soltado;
    QTest::qWait(100);
    presionarysoltaren(enpantalla, 100);
}

void dobleclicdemanoenpantalla(const QWidget* control, QPoint donde) {
    const QPoint enpantalla = clicdemanoenpantalla(control, donde);
    if (!QTest::currentTestFailed())
        segundoclicdemano(enpantalla);
}

void selectRow(tav::widgets::DataGrid* grid, int row) {
    const QRect cell = grid->cellRect(row, 1);
    QVERIFY(!cell.isEmpty());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace tavtest
