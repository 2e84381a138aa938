#include "shared/semaforo.h"

#include "platform/dialogs/dialogs.h"
#include "shared/reglas/funciones.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QWindow>

namespace {

// A small traffic light drawn once, in place of a picture file.
QPixmap trafficLight() {
    QPixmap pixmap(47, 40);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 40, 40));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 43, 36), 6, 6);
    const QColor lights[] = {QColor(220, 50, 40), QColor(240, 190, 30), QColor(60, 180, 75)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(lights[i]);
        p.drawEllipse(QPointF(10.5 + i * 13, 20), 5.5, 5.5);
    }
    return pixmap;
}

// How long the window manager may take to give the keys to a window that asked for them.
constexpr int kEsperaTeclas = 1000;

// Waits until `window` has the keys it asked for, or for at most kEsperaTeclas ms. The clerk's keys
// and clicks wait meanwhile.
void esperarteclas(QWidget* window) {
    const QPointer<QWidget> ventana(window);
    const auto llegaron = [&ventana] {
        return !ventana || !ventana->isVisible() || QApplication::activeWindow() == ventana;
    };
    if (llegaron())
        return;
    QEventLoop espera;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &espera, [&] {
        if (llegaron())
            espera.quit();
    });
    limite.start(kEsperaTeclas);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

semaforo::semaforo() {
    setWindowTitle(tav::dialogs::programTitle());
    Image1 = make<QLabel>(QStringLiteral("Image1"));
    Image1->setPixmap(trafficLight());
    Image1->setFixedSize(47, 40);
    ProgressBar1 = make<QProgressBar>(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    Timer1 = new tav::forms::Timer(this, QStringLiteral("Timer1"), 200);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Image1);
    layout->addWidget(ProgressBar1, 1);
    resizeTwips(4800, 900);

    on(Timer1, &tav::forms::Timer::timeout, &semaforo::Timer1_Timer);
}

void semaforo::Timer1_Timer() {
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    switch (ProgressBar1->value()) {
    case 1:
        Image1->setVisible(false);
        break;
    case 2:
        Image1->setVisible(true);
        break;
    case 3:
        cerrar();
        break;
    default:
        break;
    }
}

void semaforo::cerrar() {
    // Hidden with the keys, the window hands them to the window it stands over, which the window
    // manager gives them a moment later. That window may close right after this one (the payment
    // window does): closed before it has them, it would leave them with nobody. The caller goes on
    // once they are there.
    QWidget* dueno = isActiveWindow() && parentWidget() ? parentWidget()->window() : nullptr;
    unload();
    if (dueno)
        esperarteclas(dueno);
}

namespace funciones {

void mostrarsemaforo() {
    tav::forms::get<semaforo>().showModal();
}

} // namespace funciones
