#include "shared/semaforo.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/typeahead.h"
#include "shared/reglas/funciones.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>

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
    // It takes no keys: what the clerk types while it shows goes to the window that has the keys
    // after it, whichever window closes with it.
    tav::forms::passKeysOn(*this);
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
        unload();
        break;
    default:
        break;
    }
}

namespace funciones {

void mostrarsemaforo() {
    tav::forms::get<semaforo>().showModal();
}

} // namespace funciones
