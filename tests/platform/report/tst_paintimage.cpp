#include "paintfixture.h"
#include "platform/report/painter.h"
#include "platform/report/render.h"
#include "platform/report/textfit.h"
#include "support/testmain.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QTest>

#include <climits>

using namespace tav::report;

namespace {

Item box(const QRect& rect, const QColor& fill, int lineWidth = 0) {
    Item i;
    i.kind = ItemKind::Box;
    i.rect = rect;
    i.backColor = fill;
    i.lineWidth = lineWidth;
    return i;
}

// A text laid out in its box at its own size, as a layout leaves it for the painter.
Item text(const QRect& rect, const QString& s, bool wrap = false) {
    Item i;
    i.kind = ItemKind::Text;
    i.rect = rect;
    i.text = s;
    i.font.pointSize = 10;
    i.wordWrap = wrap;
    textfit::place(i);
    return i;
}

bool isInk(QRgb c) {
    return qGray(c) < 160;
}

// Dark pixels inside `area` of `image`.
int ink(const QImage& image, const QRect& area) {
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            n += isInk(image.pixel(x, y));
    }
    return n;
}

// The first pixel row of `area` that holds ink, its smoothed edge included (glyphs placed between
// pixel rows shade the row above them more or less with the letter's shape), or -1.
int firstInkRow(const QImage& image, const QRect& area) {
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return y;
        }
    }
    return -1;
}

// A twips rectangle in the pixels of an image at `dpi`.
QRect pixels(const QRect& twips, int dpi) {
    const auto px = [dpi](int t) { return t * dpi / 1440; };
    return QRect(QPoint(px(twips.left()), px(twips.top())),
                 QPoint(px(twips.right()) - 1, px(twips.bottom()) - 1));
}

// Runs of pixel rows of `area` that hold ink: the lines of text drawn there.
int inkLines(const QImage& image, const QRect& area) {
    int lines = 0;
    bool inLine = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const bool inked = ink(image, QRect(area.left(), y, area.width(), 1)) > 0;
        lines += inked && !inLine;
        inLine = inked;
    }
    return lines;
}

// A device of any resolution that keeps the texts a painter draws on it, as drawn: each text item's
// text, font and baseline in the painter's own units, and the scale it was drawn at.
class TextRecorder : public QPaintDevice {
public:
    struct Drawn {
        QString text;
        QFont font;
        QPointF baseline;
        double scale;
    };

    TextRecorder(const QSize& twips, int dpi) : twips_(twips), dpi_(dpi) {}
    const std::vector<Drawn>& drawn() const { return engine_.drawn; }
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return twips_.width() * dpi_ / 1440;
        case PdmHeight:
            return twips_.height() * dpi_ / 1440;
        case PdmWidthMM:
            return twips_.width() * 254 / 14400;
        case PdmHeightMM:
            return twips_.height() * 254 / 14400;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & QPaintEngine::DirtyTransform)
                transform_ = state.transform();
        }
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            drawn.push_back({item.text(), item.font(), at, transform_.m11()});
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        Type type() const override { return QPaintEngine::User; }

        std::vector<Drawn> drawn;

    private:
        QTransform transform_;
    };

    QSize twips_;
    int dpi_;
    mutable Engine engine_;
};

} // namespace

class PaintImageTest : public QObject {
    Q_OBJECT
private slots:
    // Twips land on the same place of the sheet at any resolution: a box, a rule, a picture that
    // keeps its proportions, and texts that stay inside their boxes.
    void itemsLandWhereTheirTwipsSay_data() {
        QTest::addColumn<int>("dpi");
        QTest::newRow("screen") << 96;
        QTest::newRow("printer") << 300;
    }
    void itemsLandWhereTheirTwipsSay() {
        QFETCH(int, dpi);
        Page page;
        page.size = QSize(4320, 4320); // three inches square
        page.items.push_back(box({720, 720, 1440, 720}, Qt::red));
        Item rule;
        rule.kind = ItemKind::Line;
        rule.line = QLine(0, 2160, 4320, 2160);
        rule.lineWidth = 30;
        page.items.push_back(rule);
        // A 2:1 green picture in a square: a band across the middle, white above and below.
        QImage green(200, 100, QImage::Format_RGB32);
        green.fill(Qt::green);
        Item picture;
        picture.kind = ItemKind::Image;
        picture.rect = QRect(2880, 0, 1440, 1440);
        picture.image = green;
        page.items.push_back(picture);
        page.items.push_back(text({0, 2880, 1440, 300}, QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW")));

        const QImage image = pageImage(page, dpi);
        QCOMPARE(image.size(), QSize(3 * dpi, 3 * dpi));
        const auto at = [&](int x, int y) { return image.pixelColor(x * dpi / 1440, y * dpi / 1440); };
        QCOMPARE(at(1440, 1080), QColor(Qt::red));
        QCOMPARE(at(2100, 1080), QColor(Qt::red));
        QCOMPARE(at(600, 1080), QColor(Qt::white));
        QCOMPARE(at(1440, 1500), QColor(Qt::white));
        QVERIFY(isInk(at(1000, 2160).rgb()));
        QCOMPARE(at(1000, 2000), QColor(Qt::white));
        QCOMPARE(at(3600, 720), QColor(Qt::green));
        QCOMPARE(at(3600, 200), QColor(Qt::white));
        QCOMPARE(at(3600, 1300), QColor(Qt::white));
        // The long line of text is cut at its box: nothing right of it.
        QVERIFY(ink(image, pixels({0, 2880, 1440, 300}, dpi)) > 0);
        QCOMPARE(ink(image, pixels({1460, 2880, 2860, 300}, dpi)), 0);
    }

    // A wrapping text shows the lines that fit whole and no cut half line; the alignment across and
    // the ground colour apply.
    void wrappedTextShowsWholeLines() {
        const int dpi = 192;
        const int lineHeight = 10 * dpi / 72; // a 10-point line
        const QString words = QStringLiteral("HEMOGRAMA COMPLETO CON RECUENTO DE PLAQUETAS Y FROTIS");
        Page page;
        page.size = QSize(2880, 3600);
        page.items.push_back(text({0, 0, 1440, 1440}, words, true));   // room for all lines
        page.items.push_back(text({1440, 0, 1440, 330}, words, true)); // room for one and a bit
        Item right = text({0, 2000, 2880, 300}, QStringLiteral("L. 1,250.50"));
        right.alignment = Qt::AlignRight;
        right.backColor = QColor(Qt::yellow);
        page.items.push_back(right);
        // Entries that the text breaks itself print one per line.
        page.items.push_back(
            text({0, 2500, 2880, 700}, QStringLiteral("WBC 3.5 - 10.0\r\nLY % 17 - 48"), true));
        // Cells of one row start on one line, whatever vertical flag their alignment carries.
        Item centred = text({0, 3250, 600, 330}, QStringLiteral("1"));
        centred.alignment = Qt::AlignCenter;
        page.items.push_back(centred);
        page.items.push_back(text({600, 3250, 2280, 330}, QStringLiteral("HEMOGRAMA")));
        const QImage image = pageImage(page, dpi);

        const int cellTop = firstInkRow(image, pixels({0, 3250, 600, 330}, dpi));
        QVERIFY(cellTop >= 0);
        QCOMPARE(cellTop, firstInkRow(image, pixels({600, 3250, 2280, 330}, dpi)));

        const QRect entries = pixels({0, 2500, 2880, 700}, dpi);
        QVERIFY(ink(image, entries.adjusted(0, lineHeight + 4, 0, 0)) > 0);
        QCOMPARE(ink(image, entries.adjusted(entries.width() / 2, 0, 0, 0)), 0);

        const QRect roomy = pixels({0, 0, 1440, 1440}, dpi);
        QVERIFY(ink(image, roomy.adjusted(0, 2 * lineHeight, 0, 0)) > 0);

        const QRect tight = pixels({1440, 0, 1440, 330}, dpi);
        QVERIFY(ink(image, tight.adjusted(0, 0, 0, -(tight.height() - lineHeight))) > 0);
        QCOMPARE(ink(image, tight.adjusted(0, lineHeight + 2, 0, 0)), 0);

        const QRect row = pixels({0, 2000, 2880, 300}, dpi);
        QCOMPARE(image.pixelColor(row.left() + 2, row.top() + 2), QColor(Qt::yellow));
        QCOMPARE(ink(image, row.adjusted(0, 0, -row.width() / 2, 0)), 0);
        QVERIFY(ink(image, row.adjusted(row.width() / 2, 0, 0, 0)) > 0);
    }

    // A name that grew its row shows every one of its lines on a screen, a printer and a fine
    // printer alike.
    void grownRowShowsEveryLine_data() {
        QTest::addColumn<int>("dpi");
        QTest::newRow("screen") << 96;
        QTest::newRow("printer") << 300;
        QTest::newRow("fine printer") << 600;
    }
    void grownRowShowsEveryLine() {
        QFETCH(int, dpi);
        const QString largo = QStringLiteral(
            "Perfil Lipidico Completo con Colesterol Total HDL LDL VLDL y Trigliceridos Sericos en Ayunas "
            "de Doce Horas Segun Indicacion Medica con Toma de Muestra en Laboratorio Central y Entrega en "
            "Sucursal Norte");
        std::vector<paintfixture::Row> data = paintfixture::ventas(1, 3);
        data[0].children[1].fields[QStringLiteral("nombre")] = largo;
        paintfixture::MemoryRows rows(&data);
        paintfixture::Ventas layout;
        const Document doc = render(layout, &rows, {QDateTime(QDate(2026, 12, 14), QTime(9, 0))});
        const Page& page = doc.pages.front();
        const Item& grown = *page.find(QStringLiteral("txt_nombre"))[1];
        QCOMPARE(grown.text, largo);
        QImage twips(1, 1, QImage::Format_RGB32);
        twips.setDotsPerMeterX(static_cast<int>(std::lround(1440 / 0.0254)));
        twips.setDotsPerMeterY(twips.dotsPerMeterX());
        const QFontMetricsF metrics(grown.font.toQFont(), &twips);
        const double width = grown.rect.width() - 2 * textfit::wrapInset(grown.rect.width(), textfit::kInset);
        const double height = textfit::wrappedHeight(largo, grown.font.toQFont(), width, &twips);
        const int lines = static_cast<int>(std::lround((height + metrics.leading()) / metrics.lineSpacing()));
        QVERIFY2(lines >= 3, qPrintable(QString::number(lines)));
        const QImage image = pageImage(page, dpi);
        QVERIFY2(
            inkLines(image, pixels(grown.rect, dpi)) >= lines,
            qPrintable(QStringLiteral("%1 of %2").arg(inkLines(image, pixels(grown.rect, dpi))).arg(lines)));
    }

    // The painter draws what the pages decided, on a screen and on printers alike: each text's lines
    // as the layout broke them, in the size it took (smaller in a band with fixed lines), each line
    // where the layout put it.
    void paintedTextsAreThoseThePagesHold_data() {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<int>("dpi");
        for (const bool fixed : {false, true}) {
            for (const int dpi : {96, 300, 1200})
                QTest::addRow("%s at %d dpi", fixed ? "fixed lines" : "rows grow", dpi) << fixed << dpi;
        }
    }
    void paintedTextsAreThoseThePagesHold() {
        QFETCH(bool, fixed);
        QFETCH(int, dpi);
        const QString largo = QStringLiteral(
            "Perfil Lipidico Completo con Colesterol Total HDL LDL VLDL y Trigliceridos Sericos en Ayunas "
            "de Doce Horas Segun Indicacion Medica");
        const QString numero = QStringLiteral("1002-001-01-000000123 Pendiente de Pago");
        std::vector<paintfixture::Row> data = paintfixture::ventas(1, 3);
        data[0].children[1].fields[QStringLiteral("nombre")] = largo;
        data[0].children[1].fields[QStringLiteral("factura")] = numero;
        paintfixture::MemoryRows rows(&data);
        paintfixture::Ventas layout;
        paintfixture::fillHeader(layout);
        layout.detail().setFixedLines(fixed);
        const Document doc = render(layout, &rows, {QDateTime(QDate(2026, 12, 14), QTime(9, 0))});
        const Page& page = doc.pages.front();

        const Item& nombre = *page.find(QStringLiteral("txt_nombre"))[1];
        const Item& factura = *page.find(QStringLiteral("txt_factura"))[1];
        QCOMPARE(nombre.text, largo);
        QCOMPARE(factura.text, numero);
        QVERIFY2(nombre.lines.size() >= 2, qPrintable(nombre.lines.join(u'|')));
        QCOMPARE(nombre.lines.join(u' '), largo);
        if (fixed) {
            QVERIFY2(nombre.font.pointSize < 8, qPrintable(QString::number(nombre.font.pointSize)));
            QVERIFY2(factura.font.pointSize < 8, qPrintable(QString::number(factura.font.pointSize)));
            QCOMPARE(factura.lines, QStringList{numero});
        } else {
            QCOMPARE(nombre.font.pointSize, 8.0);
        }

        TextRecorder device(page.size, dpi);
        {
            QPainter painter(&device);
            paintPage(painter, page);
        }
        const auto& drawn = device.drawn();
        size_t next = 0;
        for (const Item& item : page.items) {
            if (item.kind != ItemKind::Text)
                continue;
            const QFont font = textfit::twipsFont(item.font);
            const double ascent = QFontMetricsF(font).ascent();
            for (qsizetype i = 0; i < item.lines.size(); ++i, ++next) {
                const QString which =
                    QStringLiteral("%1 line %2 \"%3\"").arg(item.control).arg(i).arg(item.lines[i]);
                QVERIFY2(next < drawn.size(), qPrintable(which + QStringLiteral(": not drawn")));
                const TextRecorder::Drawn& d = drawn[next];
                QCOMPARE(d.text, item.lines[i]);
                QCOMPARE(d.font.pixelSize(), qRound(item.font.pointSize * 20));
                QCOMPARE(d.font.bold(), item.font.bold);
                QCOMPARE(d.scale, dpi / 1440.0);
                const double top = item.rect.top() + item.top + i * item.lineStep;
                QVERIFY2(qAbs(d.baseline.y() - ascent - top) < 0.5,
                         qPrintable(which +
                                    QStringLiteral(": at %1, not %2").arg(d.baseline.y() - ascent).arg(top)));
                if (!(item.alignment & (Qt::AlignRight | Qt::AlignHCenter)))
                    QVERIFY2(qAbs(d.baseline.x() - item.rect.left() - item.inset) < 0.5, qPrintable(which));
            }
        }
        QCOMPARE(next, drawn.size());
    }
};

TAV_TEST(PaintImageTest);
#include "tst_paintimage.moc"
