/*
 * Checks for tests whether grids, combo boxes and printed report pages show their text whole. Grid
 * and combo checks measure text with QFontMetrics in the font the view or header draws it in, bold
 * where the cell is, add the style's margins, and compare the sum with the width on screen. Report
 * checks measure in twips through a 1x1 image set to 1440 dpi; etiquetasEnteras also paints the
 * page at 300 dpi and scans its pixels for ink. The QString functions return empty on success and
 * describe the first shortfall otherwise, while the void ones fail the running test through
 * QVERIFY2. No state is kept between calls.
 */
#include "support/anchos.h"

#include "platform/forms/form.h"
#include "platform/report/pages.h"
#include "platform/report/painter.h"
#include "platform/report/textfit.h"
#include "platform/widgets/flexgrid.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace tavtest {

void todoCabe(const tav::widgets::FlexGrid* g, const QList<int>& minimos) {
    auto* vista = g->findChild<QTableView*>();
    QVERIFY(vista);
    QHeaderView* cabecera = vista->horizontalHeader();
    // The header margin counts on both sides of the heading text.
    const int margenCabecera = 2 * cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
    // A cell leaves the focus frame's horizontal margin plus one pixel on each side of its text.
    const int margenCelda =
        2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1);
    // `minimos` needs one entry per column, because it is indexed by column number below.
    QCOMPARE(g->cols(), minimos.size());
    // Starts at column 1, so neither the width nor the texts of column 0 are checked.
    for (int c = 1; c < g->cols(); ++c) {
        const int ancho = cabecera->sectionSize(c);
        // `minimos` holds twips, so it is converted to pixels before it is compared with the
        // header section's size.
        QVERIFY2(ancho >= tav::forms::toPixels(minimos[c]),
                 qPrintable(QStringLiteral("column %1: %2 < %3").arg(c).arg(ancho).arg(minimos[c])));
        for (int r = 0; r < g->rows(); ++r) {
            const QString texto = g->textMatrix(r, c);
            if (texto.isEmpty())
                continue;
            // Row 0 is measured as a heading, in the header's font and with its margins; every
            // other row is measured in the view's font.
            QFont letra = r == 0 ? cabecera->font() : vista->font();
            letra.setBold(g->cellFontBold(r, c));
            const int necesita =
                QFontMetrics(letra).horizontalAdvance(texto) + (r == 0 ? margenCabecera : margenCelda);
            QVERIFY2(ancho >= necesita, qPrintable(QStringLiteral("cell %1,%2 \"%3\": %4 < %5")
                                                       .arg(r)
                                                       .arg(c)
                                                       .arg(texto)
                                                       .arg(ancho)
                                                       .arg(necesita)));
        }
    }
    // A scroll bar maximum of 0 means the contents fit; overflow in either direction fails.
    QCOMPARE(vista->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(vista->verticalScrollBar()->maximum(), 0);
}

// Only rows below the fixed rows are read, and each cell's width comes from its own cellRect. When
// no table view is found, the result is the non-empty "no view", so a caller still sees a failure.
QString columnaCortada(const tav::widgets::FlexGrid* g, int col) {
    auto* vista = g->findChild<QTableView*>();
    if (!vista)
        return QStringLiteral("no view");
    const int margenCelda =
        2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1);
    for (int r = g->fixedRows(); r < g->rows(); ++r) {
        const QString texto = g->textMatrix(r, col);
        if (texto.isEmpty())
            continue;
        QFont letra = vista->font();
        letra.setBold(g->cellFontBold(r, col));
        const int necesita = QFontMetrics(letra).horizontalAdvance(texto) + margenCelda;
        const int ancho = g->cellRect(r, col).width();
        if (ancho < necesita)
            return QStringLiteral("cell %1,%2 \"%3\": %4 < %5")
                .arg(r)
                .arg(col)
                .arg(texto)
                .arg(ancho)
                .arg(necesita);
    }
    return {};
}

// The style is asked for the edit field of a box set up like `combo`. For example, a text 60 px
// wide needs 64, so a 62 px field yields a message.
QString comboCorta(const QComboBox* combo, const QString& texto) {
    QStyleOptionComboBox opcion;
    opcion.initFrom(combo);
    opcion.editable = combo->isEditable();
    opcion.frame = combo->hasFrame();
    const QRect campo =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, combo);
    // A line edit keeps two pixels beside its text on either side; a closed box's label one.
    const int necesita = QFontMetrics(combo->font()).horizontalAdvance(texto) + 4;
    if (campo.width() >= necesita)
        return {};
    return QStringLiteral("%1 \"%2\": field %3 < %4 (box %5)")
        .arg(combo->objectName(), texto)
        .arg(campo.width())
        .arg(necesita)
        .arg(combo->width());
}

void cabecerasEnteras(const tav::widgets::FlexGrid* g, const QString& donde) {
    auto* vista = g->findChild<QTableView*>();
    QVERIFY(vista);
    QHeaderView* cabecera = vista->horizontalHeader();
    // A grid without fixed rows has no headings to check.
    if (g->fixedRows() == 0)
        return;
    for (int c = 0; c < g->cols(); ++c) {
        const QString texto = g->textMatrix(0, c);
        // Hidden sections draw nothing, so their headings are skipped.
        if (texto.isEmpty() || cabecera->isSectionHidden(c))
            continue;
        QStyleOptionHeader opcion;
        opcion.initFrom(cabecera);
        opcion.orientation = Qt::Horizontal;
        opcion.text = texto;
        opcion.rect = g->cellRect(0, c);
        // The section rect is moved to the origin; only its size matters for the label's room.
        opcion.rect.moveTopLeft({0, 0});
        const QRect etiqueta = cabecera->style()->subElementRect(QStyle::SE_HeaderLabel, &opcion, cabecera);
        QFont letra = cabecera->font();
        letra.setBold(g->cellFontBold(0, c));
        const int necesita = QFontMetrics(letra).horizontalAdvance(texto);
        QVERIFY2(necesita <= etiqueta.width(), qPrintable(QStringLiteral("%1, heading %2 \"%3\": %4 > %5")
                                                              .arg(donde)
                                                              .arg(c)
                                                              .arg(texto)
                                                              .arg(necesita)
                                                              .arg(etiqueta.width())));
    }
}

void etiquetasEnteras(const tav::report::Page& page, const QString& donde) {
    constexpr int kPuntos = 300;
    // Converts dots per inch to dots per meter; 300 dpi gives lround(300 / 0.0254) = 11811.
    auto resolucion = [](QImage& imagen, int dpi) {
        imagen.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
        imagen.setDotsPerMeterY(imagen.dotsPerMeterX());
    };
    // Used as the paint device for QFontMetricsF, so that advances come out in twips.
    QImage twips(1, 1, QImage::Format_RGB32);
    resolucion(twips, 1440);
    // 300 / 1440 pixels per twip; a page 12240 twips wide becomes a sheet of ceil(2550) = 2550
    // pixels.
    const double escala = kPuntos / 1440.0;
    QImage hoja(int(std::ceil(page.size.width() * escala)), int(std::ceil(page.size.height() * escala)),
                QImage::Format_RGB32);
    resolucion(hoja, kPuntos);
    hoja.fill(Qt::white);
    {
        QPainter pintor(&hoja);
        tav::report::paintPage(pintor, page);
    }
    // Only one-line, non-blank text items whose control name starts with "lbl_" in any case are
    // checked.
    for (const tav::report::Item& item : page.items) {
        if (item.kind != tav::report::ItemKind::Text || item.wordWrap || item.text.trimmed().isEmpty() ||
            !item.control.startsWith(QStringLiteral("lbl_"), Qt::CaseInsensitive))
            continue;
        const QString cual = QStringLiteral("%1, %2 \"%3\"").arg(donde, item.control, item.text);
        const QFont letra = item.font.toQFont();
        const double avance = QFontMetricsF(letra, &twips).horizontalAdvance(item.text);
        QVERIFY2(avance <= item.rect.width(),
                 qPrintable(cual + QStringLiteral(": %1 > %2 twips").arg(avance).arg(item.rect.width())));
        // The ink inside the box, left to right, its smoothed edges included; the grey ground is no ink.
        const QRect caja(int(item.rect.x() * escala), int(item.rect.y() * escala),
                         int(item.rect.width() * escala), int(item.rect.height() * escala));
        // Starting inverted means a box with no ink gives a negative ink width below, and the
        // check fails.
        int izquierda = caja.right() + 1;
        int derecha = caja.left() - 1;
        // Clamped to the sheet, so a box reaching past the page reads no pixel outside the image.
        for (int y = std::max(caja.top(), 0); y <= std::min(caja.bottom(), hoja.height() - 1); ++y) {
            for (int x = std::max(caja.left(), 0); x <= std::min(caja.right(), hoja.width() - 1); ++x) {
                // A pixel counts as ink when its gray level is under 200.
                if (qGray(hoja.pixel(x, y)) < 200) {
                    izquierda = std::min(izquierda, x);
                    derecha = std::max(derecha, x);
                }
            }
        }
        // The glyphs are drawn as wide as the layout measured them, at any resolution.
        const double contorno = QFontMetricsF(tav::report::textfit::twipsFont(item.font))
                                    .tightBoundingRect(item.text.trimmed())
                                    .width() *
                                escala;
        // Two pixels of slack are allowed between the ink and the scaled outline width.
        QVERIFY2(derecha - izquierda + 1 >= contorno - 2,
                 qPrintable(cual +
                            QStringLiteral(": ink %1 px of %2").arg(derecha - izquierda + 1).arg(contorno)));
    }
}

// Unlike etiquetasEnteras, every non-empty text item is checked here, wrapping or not and whatever
// its control name.
void textosEnteros(const tav::report::Page& page, const QString& donde) {
    namespace textfit = tav::report::textfit;
    QImage twips(1, 1, QImage::Format_RGB32);
    twips.setDotsPerMeterX(static_cast<int>(std::lround(1440 / 0.0254)));
    twips.setDotsPerMeterY(twips.dotsPerMeterX());
    for (const tav::report::Item& item : page.items) {
        if (item.kind != tav::report::ItemKind::Text || item.text.isEmpty())
            continue;
        const QString cual = QStringLiteral("%1, %2 \"%3\" at %4,%5 %6x%7")
                                 .arg(donde, item.control, item.text)
                                 .arg(item.rect.x())
                                 .arg(item.rect.y())
                                 .arg(item.rect.width())
                                 .arg(item.rect.height());
        // The box's right edge is not tested here; the horizontal reach of the text itself is
        // tested at the end instead.
        QVERIFY2(item.rect.left() >= 0 && item.rect.top() >= 0 && item.rect.bottom() < page.size.height(),
                 qPrintable(cual + QStringLiteral(": off the page")));
        const QFont letra = item.font.toQFont();
        // Where the text's lines reach across: a box may run past a narrow roll's edge, its text not.
        double desde = 0;
        double hasta = 0;
        // For wrapping text, the lines are laid out within the box width less the inset on both
        // sides, and their height may exceed the box by half a twip at most.
        if (item.wordWrap) {
            const double margen = textfit::wrapInset(item.rect.width(), textfit::kInset);
            const double ancho = item.rect.width() - 2 * margen;
            const double alto = textfit::wrappedHeight(item.text, letra, ancho, &twips);
            QVERIFY2(alto <= item.rect.height() + 0.5,
                     qPrintable(cual + QStringLiteral(": %1 twips of lines").arg(alto)));
            desde = item.rect.left() + margen;
            hasta = desde + ancho;
        } else {
            const double avance = QFontMetricsF(letra, &twips).horizontalAdvance(item.text);
            // A one-line item that contains a line break fails, whatever its width.
            QVERIFY2(!item.text.contains(u'\n') && avance <= item.rect.width(),
                     qPrintable(cual + QStringLiteral(": %1 twips wide").arg(avance)));
            const double libre = item.rect.width() - avance;
            // The free space goes before the text when right-aligned, and half of it when
            // centered. For example, a 2000-twip box holding 1500 twips of centered text runs from
            // left + 250 to left + 1750.
            desde = item.rect.left() + (item.alignment & Qt::AlignRight     ? libre
                                        : item.alignment & Qt::AlignHCenter ? libre / 2
                                                                            : 0.0);
            hasta = desde + avance;
        }
        // Only the span the text covers must lie on the page, so a box wider than a narrow page
        // still passes when its text fits.
        QVERIFY2(desde >= 0 && hasta <= page.size.width(),
                 qPrintable(cual + QStringLiteral(": off the page")));
    }
}

// Collects the text items of each page's find(control) in page order, dropping every item of
// another kind.
std::vector<const tav::report::Item*> textosDe(const tav::report::Document& doc, const QString& control) {
    std::vector<const tav::report::Item*> out;
    for (const tav::report::Page& page : doc.pages) {
        for (const tav::report::Item* item : page.find(control)) {
            if (item->kind == tav::report::ItemKind::Text)
                out.push_back(item);
        }
    }
    return out;
}

} // namespace tavtest
