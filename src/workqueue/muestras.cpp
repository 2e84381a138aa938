/*
 * Draws at run time the small sheet pictures shown beside the bench's template choice. Every
 * picture is a white 481 by 313 pixmap with a frame, a letterhead carrying the title from
 * titulo(), a body drawn per template and a short line at the foot. titulo() also decides which
 * templates get a picture at all: an empty title makes plantilla() return a null pixmap before
 * anything is drawn, so its switch and the body switch must list the same templates. The tables in
 * the body come from tabla().
 */
#include "workqueue/muestras.h"

#include <QFont>
#include <QPainter>
#include <QStringList>

namespace muestras {

namespace {

constexpr int kAncho = 481;
constexpr int kAlto = 313;

// A table of `columnas` columns and `filas` rows below a shaded heading, the names in the columns
// listed in `nombres`.
void tabla(QPainter& p, const QRect& area, int columnas, int filas, const QList<int>& nombres,
           int subtitulo) {
    // Each of the filas rows, plus the heading, gets an equal share of the height; for Hematologia
    // the body is 457 by 193, so rows are about 16 px high and the six columns about 76 px wide.
    const double ancho = double(area.width()) / columnas;
    const double alto = double(area.height()) / (filas + 1);
    p.fillRect(QRectF(area.left(), area.top(), area.width(), alto), QColor(210, 220, 235));
    // A subtitulo of 0 means no second shaded band; Uroanalisis passes 8, which shades row 8 as
    // well.
    if (subtitulo > 0)
        p.fillRect(QRectF(area.left(), area.top() + alto * subtitulo, area.width(), alto),
                   QColor(210, 220, 235));
    p.setPen(QColor(150, 150, 150));
    // There are filas + 2 horizontal lines: the top edge, the heading's foot and each row's foot.
    for (int f = 0; f <= filas + 1; ++f)
        p.drawLine(QPointF(area.left(), area.top() + alto * f), QPointF(area.right(), area.top() + alto * f));
    for (int c = 0; c <= columnas; ++c)
        p.drawLine(QPointF(area.left() + ancho * c, area.top()),
                   QPointF(area.left() + ancho * c, area.bottom()));
    p.setPen(QColor(90, 90, 90));
    for (int f = 1; f <= filas; ++f) {
        // The shaded subtitle row carries no name strokes.
        if (f == subtitulo)
            continue;
        for (int c : nombres) {
            // Varies the stroke between 0.45 and 0.77 of a column width by row and column; for row
            // 1, column 0 the remainder is 2, giving 0.61, about 46 px in a hematology table.
            const double largo = ancho * (0.45 + 0.4 * ((f * 7 + c * 3) % 5) / 5.0);
            const double y = area.top() + alto * f + alto / 2;
            p.drawLine(QPointF(area.left() + ancho * c + 4, y), QPointF(area.left() + ancho * c + largo, y));
        }
    }
}

// The title a picture shows; empty for a template without a picture.
QString titulo(plantillas::Plantilla plantilla) {
    using plantillas::Plantilla;
    switch (plantilla) {
    case Plantilla::FormatoEnBlanco:
        return QStringLiteral("FORMATO EN BLANCO");
    case Plantilla::Hematologia:
        return QStringLiteral("HEMATOLOGIA");
    case Plantilla::Uroanalisis:
        return QStringLiteral("UROANALISIS");
    case Plantilla::QuimicaClinica:
        return QStringLiteral("QUIMICA CLINICA");
    case Plantilla::Parasitologia:
        return QStringLiteral("PARASITOLOGIA");
    case Plantilla::Ninguna:
    case Plantilla::QuimicaTextoLibre:
        break;
    }
    return {};
}

} // namespace

QPixmap plantilla(plantillas::Plantilla plantilla) {
    using plantillas::Plantilla;
    const QString encabezado = titulo(plantilla);
    if (encabezado.isEmpty())
        return {};
    QPixmap pixmap(kAncho, kAlto);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(60, 60, 60));
    p.drawRect(0, 0, kAncho - 1, kAlto - 1);

    // Letterhead: the logo's place, the laboratory's lines and the sheet's title.
    p.fillRect(QRect(12, 10, 44, 36), QColor(40, 90, 160));
    p.setPen(QColor(110, 110, 110));
    for (int i = 0; i < 3; ++i)
        p.drawLine(70, 16 + i * 11, 300 - i * 60, 16 + i * 11);
    QFont fuente = p.font();
    fuente.setBold(true);
    fuente.setPixelSize(15);
    p.setFont(fuente);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 50, kAncho, 22), Qt::AlignCenter, encabezado);
    p.setPen(QColor(110, 110, 110));
    p.drawLine(12, 80, 200, 80);
    p.drawLine(320, 80, 468, 80);

    const QRect cuerpo(12, 90, kAncho - 24, kAlto - 120);
    switch (plantilla) {
    case Plantilla::FormatoEnBlanco:
        for (int y = cuerpo.top() + 6, i = 0; y < cuerpo.bottom(); y += 14, ++i)
            p.drawLine(cuerpo.left() + 6, y, cuerpo.right() - 6 - (i % 4) * 40, y);
        break;
    case Plantilla::Hematologia:
        tabla(p, cuerpo, 6, 11, {0, 3}, 0);
        break;
    case Plantilla::Uroanalisis:
        tabla(p, cuerpo, 4, 17, {0, 2}, 8);
        break;
    case Plantilla::QuimicaClinica:
        tabla(p, cuerpo, 6, 17, {0, 3}, 0);
        break;
    case Plantilla::Parasitologia:
        for (int i = 0; i < 10; ++i) {
            // Ten cells in two columns of five rows: i % 2 picks the column and i / 2 the row;
            // each cell has a label stroke and a box of 128 by 28 px.
            const int x = cuerpo.left() + (i % 2) * (cuerpo.width() / 2);
            const int y = cuerpo.top() + (i / 2) * (cuerpo.height() / 5);
            p.setPen(QColor(90, 90, 90));
            p.drawLine(x + 4, y + 14, x + 80, y + 14);
            p.setPen(QColor(150, 150, 150));
            p.drawRect(x + 90, y + 4, cuerpo.width() / 2 - 100, cuerpo.height() / 5 - 10);
        }
        break;
    case Plantilla::Ninguna:
    case Plantilla::QuimicaTextoLibre:
        break;
    }
    p.setPen(QColor(110, 110, 110));
    p.drawLine(170, kAlto - 14, 310, kAlto - 14);
    return pixmap;
}

} // namespace muestras
