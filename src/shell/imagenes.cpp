/*
 * Paints the shell's pictures with QPainter at run time instead of loading image files. Each
 * public function draws on a fresh pixmap and builds its picture from a few private shape helpers:
 * a rounded gradient tile, a head-and-shoulders figure and a flask. Every size and position is a
 * fraction of the requested pixels, so each picture scales with the size it is asked for.
 */
#include "shell/imagenes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace imagenes {

namespace {

// Filled transparent because a new QPixmap's content is undefined and the icons leave their
// rounded corners unpainted.
QPixmap lienzo(int ancho, int alto) {
    QPixmap p(ancho, alto);
    p.fill(Qt::transparent);
    return p;
}

void mosaico(QPainter& p, const QRectF& r, const QColor& color) {
    // A vertical gradient from a lighter top to a darker bottom; the border is darker still and
    // 1/40 of the tile wide, so 1.2 px for a 48 px tile.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, color.lighter(135));
    g.setColorAt(1, color.darker(115));
    p.setPen(QPen(color.darker(140), r.width() / 40.0));
    p.setBrush(g);
    // Inset by one pixel so the border is not cut off at the pixmap's edge; the corner radius is a
    // fifth of the width.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.width() * 0.2, r.width() * 0.2);
}

void persona(QPainter& p, QPointF centro, qreal escala, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(centro.x(), centro.y() - escala * 0.35), escala * 0.22, escala * 0.22);
    QPainterPath cuerpo;
    // The path starts on the left 0.25·escala above the box bottom, rises to the arc, goes over
    // the top and back down on the right, giving a dome with short straight sides. With escala
    // 100, the sides run from 32 to 47 below the centre.
    const QRectF torso(centro.x() - escala * 0.42, centro.y() - escala * 0.08, escala * 0.84, escala * 0.8);
    cuerpo.moveTo(torso.left(), torso.bottom() - escala * 0.25);
    cuerpo.arcTo(torso, 180, -180);
    cuerpo.lineTo(torso.right(), torso.bottom() - escala * 0.25);
    cuerpo.closeSubpath();
    p.drawPath(cuerpo);
}

// An Erlenmeyer flask standing in `r`, filled to two fifths with `liquido`.
void matraz(QPainter& p, const QRectF& r, const QColor& liquido, const QColor& vidrio, const QColor& borde) {
    QPainterPath forma;
    // The neck is 28% of the width, and its straight sides run down 35% of the height before the
    // body widens to the full width.
    const qreal cuello = r.width() * 0.28;
    const qreal cx = r.center().x();
    forma.moveTo(cx - cuello / 2, r.top());
    forma.lineTo(cx - cuello / 2, r.top() + r.height() * 0.35);
    forma.lineTo(r.left(), r.bottom() - r.height() * 0.06);
    forma.quadTo(r.left(), r.bottom(), r.left() + r.width() * 0.08, r.bottom());
    forma.lineTo(r.right() - r.width() * 0.08, r.bottom());
    forma.quadTo(r.right(), r.bottom(), r.right(), r.bottom() - r.height() * 0.06);
    forma.lineTo(cx + cuello / 2, r.top() + r.height() * 0.35);
    forma.lineTo(cx + cuello / 2, r.top());
    forma.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vidrio);
    p.drawPath(forma);
    // Clipping to the outline gives the liquid rectangle and the bubbles the flask's shape;
    // restore removes the clip before the outline is stroked.
    p.save();
    p.setClipPath(forma);
    p.setBrush(liquido);
    p.drawRect(QRectF(r.left(), r.bottom() - r.height() * 0.4, r.width(), r.height() * 0.4));
    p.setBrush(liquido.lighter(150));
    p.drawEllipse(QPointF(cx - r.width() * 0.12, r.bottom() - r.height() * 0.22), r.width() * 0.05,
                  r.width() * 0.05);
    p.drawEllipse(QPointF(cx + r.width() * 0.1, r.bottom() - r.height() * 0.3), r.width() * 0.035,
                  r.width() * 0.035);
    p.restore();
    p.setBrush(Qt::NoBrush);
    // The outline is 1/18 of the width but at least 1 px, so small icons still show an edge.
    p.setPen(QPen(borde, qMax<qreal>(1.0, r.width() / 18.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(forma);
    p.drawLine(QPointF(cx - cuello * 0.75, r.top()), QPointF(cx + cuello * 0.75, r.top()));
}

} // namespace

QPixmap atajo(Atajo cual, int lado) {
    QPixmap pix = lienzo(lado, lado);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes are placed as fractions of `s`: for a 32 px icon, the patient figure is centred at
    // 16,16 with escala about 19.8.
    const QRectF r(0, 0, lado, lado);
    const qreal s = lado;
    switch (cual) {
    case Atajo::Pacientes:
        mosaico(p, r, QColor(0x2f, 0x6f, 0xb8));
        persona(p, QPointF(s * 0.5, s * 0.5), s * 0.62, Qt::white);
        break;
    case Atajo::Examenes:
        mosaico(p, r, QColor(0x2e, 0x8b, 0x57));
        matraz(p, QRectF(s * 0.24, s * 0.16, s * 0.52, s * 0.68), QColor(0xff, 0xd2, 0x4a),
               QColor(255, 255, 255, 210), Qt::white);
        break;
    case Atajo::Empleados:
        mosaico(p, r, QColor(0xd9, 0x7b, 0x1f));
        // The left figure is smaller and partly transparent, and the right one is drawn after it
        // so it overlaps it.
        persona(p, QPointF(s * 0.36, s * 0.52), s * 0.5, QColor(255, 255, 255, 190));
        persona(p, QPointF(s * 0.62, s * 0.56), s * 0.56, Qt::white);
        break;
    case Atajo::Facturacion: {
        mosaico(p, r, QColor(0x1f, 0x8a, 0x8a));
        const QRectF hoja(s * 0.26, s * 0.16, s * 0.48, s * 0.68);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(hoja, s * 0.04, s * 0.04);
        p.setPen(QPen(QColor(0x1f, 0x8a, 0x8a), qMax<qreal>(1.0, s / 22.0), Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 4; ++i) {
            const qreal y = hoja.top() + hoja.height() * (0.2 + 0.15 * i);
            p.drawLine(QPointF(hoja.left() + s * 0.07, y),
                       QPointF(hoja.right() - s * (i == 3 ? 0.2 : 0.07), y));
        }
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(qMax(6, int(s * 0.2)));
        p.setFont(f);
        p.drawText(QRectF(hoja.left(), hoja.bottom() - s * 0.24, hoja.width() - s * 0.05, s * 0.22),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("L."));
        break;
    }
    case Atajo::Resultados: {
        mosaico(p, r, QColor(0x7a, 0x4b, 0xa8));
        const QRectF tabla(s * 0.24, s * 0.2, s * 0.52, s * 0.64);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(tabla, s * 0.05, s * 0.05);
        p.setBrush(QColor(0xcf, 0xb8, 0xe6));
        // A tab straddling the sheet's top edge, from 0.14 to 0.26 of `s`.
        p.drawRoundedRect(QRectF(s * 0.38, s * 0.14, s * 0.24, s * 0.12), s * 0.03, s * 0.03);
        p.setPen(QPen(QColor(0x3c, 0xa0, 0x4a), qMax<qreal>(1.5, s / 12.0), Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath marca;
        marca.moveTo(s * 0.34, s * 0.54);
        marca.lineTo(s * 0.46, s * 0.66);
        marca.lineTo(s * 0.66, s * 0.4);
        p.drawPath(marca);
        break;
    }
    }
    return pix;
}

QPixmap logo(int ancho, int alto) {
    QPixmap pix = lienzo(ancho, alto);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Sized by the shorter side so the round halo fits; on a wide pixmap the picture stays centred
    // with transparent sides.
    const qreal lado = qMin(ancho, alto);
    const QPointF centro(ancho / 2.0, alto / 2.0);
    QRadialGradient halo(centro, lado / 2.0);
    halo.setColorAt(0, QColor(0xe3, 0xf0, 0xfb));
    halo.setColorAt(1, QColor(0x9c, 0xc4, 0xe8));
    p.setPen(QPen(QColor(0x1d, 0x4f, 0x86), lado / 40.0));
    p.setBrush(halo);
    // The radius is reduced by the pen width, lado/40, so the outline stays inside the pixmap.
    p.drawEllipse(centro, lado / 2.0 - lado / 40.0, lado / 2.0 - lado / 40.0);
    matraz(p, QRectF(centro.x() - lado * 0.24, centro.y() - lado * 0.3, lado * 0.48, lado * 0.6),
           QColor(0x2f, 0x8f, 0xd8), QColor(255, 255, 255, 220), QColor(0x1d, 0x4f, 0x86));
    // The cross of a clinical laboratory beside the flask.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc6, 0x28, 0x28));
    const qreal c = lado * 0.05;
    const QPointF cruz(centro.x() + lado * 0.25, centro.y() - lado * 0.22);
    // Two bars, c wide and 3c long, cross at `cruz`; with lado 100, c is 5 and each bar is 15
    // long.
    p.drawRect(QRectF(cruz.x() - c / 2, cruz.y() - c * 1.5, c, c * 3));
    p.drawRect(QRectF(cruz.x() - c * 1.5, cruz.y() - c / 2, c * 3, c));
    return pix;
}

QPixmap fondo(int ancho, int alto) {
    // Left unfilled because the gradient below covers every pixel.
    QPixmap pix(ancho, alto);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, alto);
    g.setColorAt(0, QColor(0x3a, 0x6e, 0xa5));
    g.setColorAt(1, QColor(0x1b, 0x3a, 0x5c));
    p.fillRect(pix.rect(), g);
    // A faint flask as watermark, and the program's name under it.
    p.setOpacity(0.12);
    const qreal lado = alto * 0.55;
    matraz(p, QRectF(ancho / 2.0 - lado * 0.4, alto * 0.2, lado * 0.8, lado), QColor(255, 255, 255),
           QColor(255, 255, 255, 120), Qt::white);
    p.setOpacity(0.25);
    QFont f = p.font();
    f.setPixelSize(qMax(12, alto / 14));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The text box starts 2% of the height below the flask's bottom edge, which is at alto·0.2 +
    // lado.
    p.drawText(QRectF(0, alto * 0.2 + lado + alto * 0.02, ancho, alto / 10.0),
               Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Tavirelmon"));
    return pix;
}

} // namespace imagenes
