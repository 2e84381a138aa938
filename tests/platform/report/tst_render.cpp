/*
 * Tests the layout engine on in-memory rows from paintfixture::MemoryRows, with no database.
 * Layout subclasses describe bands and their controls in twips: report, page and group headers and
 * footers, and the detail band. render lays these out into a Document of pages whose items carry
 * text, rects, lines, images and fonts. The tests check text order, positions on letter paper with
 * 1440-twip margins, page breaks, totals and counts at each level, and how long texts either grow
 * rows or shrink. Every render gets a fixed printing time through at(), except one that sets the
 * clock through ClockScope.
 */
#include "paintfixture.h"
#include "platform/report/format.h"
#include "platform/report/render.h"
#include "support/anchos.h"
#include "support/fixedclock.h"
#include "support/testmain.h"

#include <QTest>

#include <algorithm>
#include <limits>
#include <map>

using namespace tav::report;

namespace {

using paintfixture::kMoney;
using paintfixture::MemoryRows;
using paintfixture::Row;

// A detail row with no children, holding only its invoice number and total.
Row invoice(int number, double total) {
    return {{{QStringLiteral("factura"), number}, {QStringLiteral("total"), total}}, {}};
}

// Insurer > patient > invoice, with sums at both group levels and over the report.
class Receivables : public Layout {
public:
    // Three data levels: "cuentas" rows form group 0, their "pacientes" children form group 1, and
    // "facturas" is the detail. Sum and count level names match regardless of case, so "FACTURAS"
    // finds the facturas level. A count with no level named counts the top-level rows.
    Receivables() : Layout(QStringLiteral("Receivables")) {
        width = 8000;
        setDataMember(QStringLiteral("cuentas"), {QStringLiteral("pacientes"), QStringLiteral("facturas")});
        reportHeader().setHeight(600).label(QStringLiteral("laboratorio"), {0, 0, 8000, 300},
                                            QStringLiteral("LAB"));
        pageHeader().setHeight(300).label(QStringLiteral("titulo"), {0, 0, 8000, 300},
                                          QStringLiteral("CUENTAS"));
        groupHeader(0).setHeight(300).field(QStringLiteral("txtEmpresa"), {0, 0, 4000, 300},
                                            QStringLiteral("Empresa"));
        groupHeader(1).setHeight(300).field(QStringLiteral("txtNombre"), {300, 0, 4000, 300},
                                            QStringLiteral("nombre"));
        detail().setHeight(250);
        detail().field(QStringLiteral("txtFactura"), {600, 0, 1000, 250}, QStringLiteral("factura"));
        detail().field(QStringLiteral("txtTotal"), {6000, 0, 2000, 250}, QStringLiteral("total"), kMoney);
        groupFooter(1).setHeight(300).sum(QStringLiteral("sumPaciente"), {6000, 0, 2000, 300},
                                          QStringLiteral("total"), QStringLiteral("facturas"), kMoney);
        groupFooter(0).setHeight(300).sum(QStringLiteral("sumSeguro"), {6000, 0, 2000, 300},
                                          QStringLiteral("total"), QStringLiteral("FACTURAS"), kMoney);
        groupFooter(0).count(QStringLiteral("cntPacientes"), {0, 0, 1000, 300}, QStringLiteral("pacientes"));
        reportFooter().setHeight(300).sum(QStringLiteral("sumGeneral"), {6000, 0, 2000, 300},
                                          QStringLiteral("total"), QStringLiteral("facturas"), kMoney);
        reportFooter().count(QStringLiteral("cntFacturas"), {0, 0, 1000, 300}, QStringLiteral("facturas"));
        reportFooter().count(QStringLiteral("cntSeguros"), {1000, 0, 1000, 300});
        // "%d %t" prints the printing date and time, "14/12/2026 08:30:05" with the default at().
        pageFooter().setHeight(300).label(QStringLiteral("impreso"), {0, 0, 4000, 300},
                                          QStringLiteral("%d %t"));
    }
};

// One plain level of numbered rows.
class Listing : public Layout {
public:
    // A single detail level with a 500-twip report header and page header and footer of 300 each;
    // the row counts in the page-break tests rest on these heights.
    Listing() : Layout(QStringLiteral("Listing")) {
        width = 8000;
        setDataMember(QStringLiteral("lista"));
        reportHeader().setHeight(500).label(QStringLiteral("laboratorio"), {0, 0, 8000, 500},
                                            QStringLiteral("LAB"));
        pageHeader().setHeight(300).label(QStringLiteral("titulo"), {0, 0, 8000, 300},
                                          QStringLiteral("LISTADO"));
        detail().setHeight(250).field(QStringLiteral("txtN"), {0, 0, 1000, 250}, QStringLiteral("n"));
        detail().field(QStringLiteral("txtMonto"), {1000, 0, 2000, 250}, QStringLiteral("monto"), kMoney);
        detail().field(QStringLiteral("txtFecha"), {3000, 0, 1500, 250}, QStringLiteral("fecha"),
                       QStringLiteral("dd/MMM/yyyy"));
        detail().field(QStringLiteral("txtNombre"), {4500, 0, 3500, 250}, QStringLiteral("nombre"));
        pageFooter().setHeight(300).label(QStringLiteral("pie"), {0, 0, 8000, 300}, QStringLiteral("pie"));
        reportFooter().setHeight(400).sum(QStringLiteral("sumMonto"), {1000, 0, 2000, 400},
                                          QStringLiteral("monto"), {}, kMoney);
    }
};

// Row i has n = i and monto = i + 0.25, so the monto sum over n rows is n(n+1)/2 + n/4.
std::vector<Row> numbered(int n) {
    std::vector<Row> rows;
    rows.reserve(n);
    for (int i = 1; i <= n; ++i) {
        rows.push_back({{{QStringLiteral("n"), i},
                         {QStringLiteral("monto"), i + 0.25},
                         {QStringLiteral("fecha"), QStringLiteral("2026-12-14")},
                         {QStringLiteral("nombre"), QStringLiteral("Paciente %1").arg(i)}},
                        {}});
    }
    return rows;
}

// An exam whose name runs over two lines of a 4000-twip column.
const QString kLargo =
    QStringLiteral("Perfil Lipidico Completo con Colesterol Total HDL LDL VLDL y Trigliceridos Sericos");

// A row of three cells with a rule under it and a note below the rule.
class Renglones : public Layout {
public:
    // fixed goes to setFixedLines: false lets a row grow for long text, while true keeps every
    // place and shrinks the font. Inside the 520-twip band the rule sits at y 250 and the note at
    // 260.
    explicit Renglones(bool fixed) : Layout(QStringLiteral("Renglones")) {
        width = 8000;
        setDataMember(QStringLiteral("lista"));
        Section& d = detail().setHeight(520).setFixedLines(fixed);
        d.field(QStringLiteral("txtN"), {0, 0, 1000, 250}, QStringLiteral("n"));
        d.field(QStringLiteral("txtNombre"), {1000, 0, 4000, 250}, QStringLiteral("nombre"));
        d.field(QStringLiteral("txtMonto"), {5000, 0, 2000, 250}, QStringLiteral("monto"), kMoney);
        d.line(QStringLiteral("raya"), {0, 250, 8000, 250});
        d.label(QStringLiteral("lblNota"), {0, 260, 2000, 250}, QStringLiteral("nota"));
    }
};

// A fixed printing time keeps the %d and %t labels identical on every run.
RenderOptions at(const QDateTime& when = QDateTime(QDate(2026, 12, 14), QTime(8, 30, 5))) {
    return {when};
}

} // namespace

class RenderTest : public QObject {
    Q_OBJECT
private slots:
    // Bands print header-before-children, footers innermost first, with their sums and counts;
    // a patient without invoices still gets its header and a zero footer.
    void bandOrderAndTotalsOverTwoGroupLevels() {
        // Two insurers: Seguro A, with patients Ana (two invoices) and Luis (one), and Seguro B,
        // with Eva, who has none.
        std::vector<Row> data = {
            {{{QStringLiteral("Empresa"), QStringLiteral("Seguro A")}},
             {{{{QStringLiteral("nombre"), QStringLiteral("Ana")}}, {invoice(1, 10.10), invoice(2, 20.205)}},
              {{{QStringLiteral("nombre"), QStringLiteral("Luis")}}, {invoice(3, 1000.0)}}}},
            {{{QStringLiteral("Empresa"), QStringLiteral("Seguro B")}},
             {{{{QStringLiteral("nombre"), QStringLiteral("Eva")}}, {}}}},
        };
        MemoryRows rows(&data);
        Receivables layout;
        const Document doc = render(layout, &rows, at());

        QCOMPARE(doc.pages.size(), size_t(1));
        // Ana: 10.10 + 20.205 = 30.305, shown "L. 30.31". Seguro A: 1,030.305, shown "L.
        // 1,030.31", with patient count 2. Eva's and Seguro B's footers are 0.00, with count 1.
        // The report footer gives the grand sum, 3 invoices and 2 insurers. Within a band, texts
        // follow the order in which the controls were added, not their x position.
        const QStringList expected = {
            "LAB",         "CUENTAS",     "Seguro A",    "Ana",      "1",   "L. 10.10",
            "2",           "L. 20.21",    "L. 30.31",    "Luis",     "3",   "L. 1,000.00",
            "L. 1,000.00", "L. 1,030.31", "2",           "Seguro B", "Eva", "L. 0.00",
            "L. 0.00",     "1",           "L. 1,030.31", "3",        "2",   "14/12/2026 08:30:05",
        };
        QCOMPARE(doc.texts(), expected);
        // The bands stack down the page in that order.
        const Page& page = doc.pages.front();
        int lastTop = 0;
        // The page footer is pinned to the page bottom, so it is skipped when checking that each
        // other item lies at or below the one before it.
        for (const Item& i : page.items) {
            if (i.section == QLatin1String("PageFooter"))
                continue;
            QVERIFY2(i.rect.top() >= lastTop, qPrintable(i.control));
            lastTop = i.rect.top();
        }
        // One patient footer each for Ana, Luis and Eva, found through a name in different case.
        QCOMPARE(page.find(QStringLiteral("SUMPACIENTE")).size(), size_t(3));
    }

    // A purchase of three lines adds its total once to the grand total at the group level, while
    // a sum at the line level adds every line; the group footer reads the group's own field.
    void sumsAtTheGroupLevelCountOncePerGroup() {
        Layout l(QStringLiteral("Compras"));
        l.width = 8000;
        l.setDataMember(QStringLiteral("RepCompras_Grouping"), {QStringLiteral("RepCompras")});
        l.groupHeader(0).setHeight(300).field(QStringLiteral("txtCompra"), {0, 0, 2000, 300},
                                              QStringLiteral("numcompra"));
        l.detail().setHeight(250).field(QStringLiteral("txtSub"), {0, 0, 2000, 250},
                                        QStringLiteral("subtotal"), kMoney);
        l.groupFooter(0).setHeight(300).field(QStringLiteral("txtTotal"), {0, 0, 2000, 300},
                                              QStringLiteral("total"), kMoney);
        // sumCompras reads total at the grouping level, so each purchase counts once: 60 + 5.5 =
        // 65.50. sumLineas reads subtotal at the line level: 10 + 20 + 30 + 5.5 = 65.50. cntLineas
        // counts 4 lines.
        l.reportFooter().setHeight(300).sum(QStringLiteral("sumCompras"), {0, 0, 2000, 300},
                                            QStringLiteral("total"), QStringLiteral("repcompras_grouping"),
                                            kMoney);
        l.reportFooter().sum(QStringLiteral("sumLineas"), {2000, 0, 2000, 300}, QStringLiteral("subtotal"),
                             QStringLiteral("RepCompras"), kMoney);
        l.reportFooter().count(QStringLiteral("cntLineas"), {4000, 0, 1000, 300},
                               QStringLiteral("RepCompras"));
        auto line = [](double subtotal) { return Row{{{QStringLiteral("subtotal"), subtotal}}, {}}; };
        std::vector<Row> data = {
            {{{QStringLiteral("numcompra"), 7}, {QStringLiteral("total"), 60.0}},
             {line(10), line(20), line(30)}},
            {{{QStringLiteral("numcompra"), 8}, {QStringLiteral("total"), 5.5}}, {line(5.5)}},
        };
        MemoryRows rows(&data);
        const Document doc = render(l, &rows, at());
        QCOMPARE(doc.texts(), QStringList({"7", "L. 10.00", "L. 20.00", "L. 30.00", "L. 60.00", "8",
                                           "L. 5.50", "L. 5.50", "L. 65.50", "L. 65.50", "4"}));
    }

    // Hidden and empty bands take no room; a band taller than a page still prints, one a page.
    void hiddenBandsAndOversizedBands() {
        Listing layout;
        layout.reportHeader().visible = false;
        layout.pageFooter().setHeight(0);
        layout.detail().control(QStringLiteral("txtNombre"))->setVisible(false);
        std::vector<Row> data = numbered(2);
        MemoryRows rows(&data);
        Document doc = render(layout, &rows, at());
        QCOMPARE(doc.texts(), QStringList({"LISTADO", "1", "L. 1.25", "14/dic/2026", "2", "L. 2.25",
                                           "14/dic/2026", "L. 3.50"}));
        // With the report header hidden, the first row sits right under the 300-twip page header,
        // at 1440 + 300. The two rows' amounts, 1.25 + 2.25, give the footer "L. 3.50".
        QCOMPARE(doc.pages.front().find(QStringLiteral("txtN")).front()->rect.top(), 1440 + 300);

        // A 20000-twip detail band is taller than the 12960-twip body. Each row still prints, one
        // per page, giving three pages in all.
        layout.detail().setHeight(20000);
        doc = render(layout, &rows, at());
        QCOMPARE(doc.pages.size(), size_t(3));
        QCOMPARE(doc.pages[1].texts().mid(0, 2), QStringList({"LISTADO", "2"}));
    }

    void noRowsPrintsHeadersAndFooters() {
        std::vector<Row> none;
        MemoryRows rows(&none);
        Receivables layout;
        const Document doc = render(layout, &rows, at());
        // With no rows there are no group or detail bands. The report footer sums to 0.00 and both
        // counts are 0, while the headers and page footer still print.
        QCOMPARE(doc.texts(), QStringList({"LAB", "CUENTAS", "L. 0.00", "0", "0", "14/12/2026 08:30:05"}));
    }

    // Letter paper, 1440 margins: 12960 twips of body. Page 1 loses the report header (500), and
    // every page its page header and footer (300 each): 47 rows of 250 on page 1, then 49 a page.
    void pageBreaksRepeatPageHeaderAndFooter() {
        // The body is 15840 - 2 × 1440 = 12960. Page 1 gets 12960 - 500 - 300 - 300 = 11860, and
        // 11860 / 250 = 47 rows; later pages get 12360 / 250 = 49; 120 = 47 + 49 + 24. The sum is
        // 120·121/2 + 120 × 0.25 = 7,260 + 30 = 7,290.00.
        std::vector<Row> data = numbered(120);
        MemoryRows rows(&data);
        Listing layout;
        const Document doc = render(layout, &rows, at());

        QCOMPARE(doc.pages.size(), size_t(3));
        const int perPage[] = {47, 49, 24};
        int n = 0;
        for (size_t p = 0; p < doc.pages.size(); ++p) {
            const Page& page = doc.pages[p];
            QCOMPARE(page.size, QSize(12240, 15840));
            const auto headers = page.find(QStringLiteral("titulo"));
            QCOMPARE(headers.size(), size_t(1));
            // On page 1 the page header sits under the report header, at 1440 + 500 = 1940; after
            // that it sits at the top margin.
            QCOMPARE(headers.front()->rect.top(), p == 0 ? 1940 : 1440);
            const auto footers = page.find(QStringLiteral("pie"));
            QCOMPARE(footers.size(), size_t(1));
            // The footer top is 15840 - 1440 - 300 = 14100 on every page.
            QCOMPARE(footers.front()->rect.top(), 15840 - 1440 - 300);
            const auto numbers = page.find(QStringLiteral("txtN"));
            QCOMPARE(int(numbers.size()), perPage[p]);
            for (const Item* i : numbers) {
                QCOMPARE(i->text, QString::number(++n));
                QVERIFY2(i->rect.bottom() < footers.front()->rect.top(), qPrintable(i->text));
            }
            QCOMPARE(page.find(QStringLiteral("laboratorio")).size(), size_t(p == 0 ? 1 : 0));
        }
        // Report footer after the last row, on the last page: sum of n + 0.25 over 120 rows.
        QCOMPARE(doc.pages.back().find(QStringLiteral("sumMonto")).front()->text,
                 QStringLiteral("L. 7,290.00"));
        QCOMPARE(doc.pages.back().find(QStringLiteral("txtFecha")).front()->text,
                 QStringLiteral("14/dic/2026"));
    }

    // A report footer that no longer fits goes to a page of its own, under the page header.
    void reportFooterThatDoesNotFitStartsAPage() {
        // 47 + 49 rows fill two pages exactly. Page 2 has 12360 - 49 × 250 = 110 twips left, short
        // of the 400-twip report footer, so the footer moves to page 3 with the page header and
        // footer. Its sum: 96·97/2 + 96 × 0.25 = 4,656 + 24 = 4,680.00.
        std::vector<Row> data = numbered(47 + 49);
        MemoryRows rows(&data);
        Listing layout;
        const Document doc = render(layout, &rows, at());
        QCOMPARE(doc.pages.size(), size_t(3));
        QCOMPARE(doc.pages.back().texts(), QStringList({"LISTADO", "L. 4,680.00", "pie"}));
    }

    // The ticket roll is one page as long as its content; a zero-width picture prints nothing, and
    // a word-wrapped box keeps its band's height.
    void ticketRollAndPictures() {
        Layout ticket(QStringLiteral("Ticket"));
        ticket.width = 3330;
        ticket.paper = PaperSize::ticket58();
        // With no top or side margins, report-header controls keep their design coordinates, as
        // the sello rect shows; the 1440-twip bottom margin adds to the roll's length.
        ticket.margins = QMargins(0, 0, 0, 1440);
        ticket.setDataMember(QStringLiteral("lineas"));
        QImage logo(10, 10, QImage::Format_RGB32);
        logo.fill(Qt::red);
        ticket.reportHeader()
            .setHeight(1000)
            .picture(QStringLiteral("logo"), {0, 300, 0, 700})
            .setPicture(logo);
        ticket.reportHeader().picture(QStringLiteral("sello"), {2000, 0, 700, 700}).setPicture(logo);
        ticket.detail()
            .setHeight(660)
            .field(QStringLiteral("examen"), {400, 0, 1800, 660}, QStringLiteral("nombre"))
            .setWordWrap();
        std::vector<Row> data = numbered(100);
        MemoryRows rows(&data);
        const Document doc = render(ticket, &rows, at());

        QCOMPARE(doc.pages.size(), size_t(1));
        // The page is as long as its content: a 1000 header, plus 100 rows of 660, plus the 1440
        // margin, makes 68,440 twips, all on one page.
        QCOMPARE(doc.pages.front().size, QSize(3288, 1000 + 100 * 660 + 1440));
        // The logo picture has zero width and produces no item.
        QVERIFY(doc.pages.front().find(QStringLiteral("logo")).empty());
        const auto sello = doc.pages.front().find(QStringLiteral("sello"));
        QCOMPARE(sello.size(), size_t(1));
        QCOMPARE(sello.front()->kind, ItemKind::Image);
        QCOMPARE(sello.front()->rect, QRect(2000, 0, 700, 700));
        QCOMPARE(sello.front()->image.pixelColor(0, 0), QColor(Qt::red));
        const Item* last = doc.pages.front().find(QStringLiteral("examen")).back();
        QVERIFY(last->wordWrap);
        // The last of the 100 rows starts at 1000 + 99 × 660; the word-wrapped field keeps the
        // band's 660 height.
        QCOMPARE(last->rect, QRect(400, 1000 + 99 * 660, 1800, 660));
    }

    // Rules, boxes and shaded grounds land on the page at the band's place, inside the margins.
    void linesBoxesAndGroundsSitOnThePage() {
        Layout l(QStringLiteral("Reglas"));
        l.width = 8000;
        l.pageHeader().setHeight(400).label(QStringLiteral("t"), {0, 0, 100, 100}, QStringLiteral("T"));
        l.reportFooter().setHeight(500).setBackColor(QColor(Qt::lightGray));
        l.reportFooter().line(QStringLiteral("regla"), {0, 10, 8000, 10}).setLineWidth(30);
        l.reportFooter().box(QStringLiteral("caja"), {100, 50, 2000, 400}).setBackColor(Qt::gray);
        l.reportFooter()
            .label(QStringLiteral("total"), {2200, 50, 2000, 400}, QStringLiteral("TOTAL"))
            .setForeColor(Qt::red)
            .setBold()
            .setAlignment(Qt::AlignRight);
        // With no data source, only the page header and report footer print.
        const Page page = render(l, nullptr, at()).pages.front();
        // The band top is the 1440 margin plus the 400-twip page header.
        const int top = 1440 + 400;
        // The footer's back colour becomes a box item of its own, right after the header label. It
        // covers the band's full width and height from the left margin.
        QCOMPARE(page.items[1].kind, ItemKind::Box);
        QCOMPARE(page.items[1].rect, QRect(1440, top, 8000, 500));
        QCOMPARE(page.items[1].backColor, QColor(Qt::lightGray));
        const Item* regla = page.find(QStringLiteral("regla")).front();
        QCOMPARE(regla->kind, ItemKind::Line);
        QCOMPARE(regla->line, QLine(1440, top + 10, 1440 + 8000, top + 10));
        QCOMPARE(regla->lineWidth, 30);
        const Item* caja = page.find(QStringLiteral("caja")).front();
        QCOMPARE(caja->kind, ItemKind::Box);
        QCOMPARE(caja->rect, QRect(1540, top + 50, 2000, 400));
        QCOMPARE(caja->backColor, QColor(Qt::gray));
        const Item* total = page.find(QStringLiteral("total")).front();
        QCOMPARE(total->color, QColor(Qt::red));
        QVERIFY(total->font.bold);
        QCOMPARE(total->alignment, Qt::Alignment(Qt::AlignRight));
    }

    void labelsPrintTheDateAndTimeOfPrinting() {
        Layout l(QStringLiteral("Fechas"));
        l.width = 8000;
        l.reportHeader().setHeight(300).label(QStringLiteral("lblFecha"), {0, 0, 2000, 300},
                                              QStringLiteral("%d"));
        l.reportHeader().label(QStringLiteral("lblHora"), {2000, 0, 2000, 300}, QStringLiteral("%t"));
        l.reportHeader().label(QStringLiteral("lblFijo"), {4000, 0, 2000, 300},
                               QStringLiteral("Fecha Impresion"));
        // %d prints dd/MM/yyyy and %t HH:mm:ss; a label without either prints as given.
        const Document doc = render(l, nullptr, at(QDateTime(QDate(2027, 1, 2), QTime(16, 4, 0))));
        QCOMPARE(doc.texts(), QStringList({"02/01/2027", "16:04:00", "Fecha Impresion"}));

        // With no time in RenderOptions, render reads the clock, which ClockScope fixes for as
        // long as it lives.
        tavtest::FixedClock clock(QDateTime(QDate(2026, 5, 3), QTime(7, 8, 9)));
        tavtest::ClockScope scope(clock);
        QCOMPARE(render(l, nullptr, {}).texts(), QStringList({"03/05/2026", "07:08:09", "Fecha Impresion"}));
    }

    // A text wider than its column wraps inside it and its row grows as one: the other cells reach
    // its new bottom, what stood below moves down as much and the next row starts under it. A band
    // with fixed lines keeps every place and prints the text smaller instead.
    void longTextsPrintWhole_data() {
        QTest::addColumn<bool>("fixed");
        QTest::newRow("row grows") << false;
        QTest::newRow("fixed lines") << true;
    }
    void longTextsPrintWhole() {
        QFETCH(bool, fixed);
        std::vector<Row> data = numbered(3);
        // Only the middle row gets the long name, so rows 0 and 2 show the design untouched.
        data[1].fields[QStringLiteral("nombre")] = kLargo;
        MemoryRows rows(&data);
        Renglones layout(fixed);
        const Document doc = render(layout, &rows, at());
        QCOMPARE(doc.pages.size(), size_t(1));
        const Page& page = doc.pages.front();
        tavtest::textosEnteros(page, QStringLiteral("Renglones"));
        const auto names = page.find(QStringLiteral("txtNombre"));
        const auto numbers = page.find(QStringLiteral("txtN"));
        const auto amounts = page.find(QStringLiteral("txtMonto"));
        const auto rules = page.find(QStringLiteral("raya"));
        const auto notes = page.find(QStringLiteral("lblNota"));
        QCOMPARE(names.size(), size_t(3));
        const Item& largo = *names[1];
        QCOMPARE(largo.text, kLargo);
        QCOMPARE(largo.rect.left(), 1440 + 1000);
        QCOMPARE(largo.rect.width(), 4000);
        const int top = largo.rect.top();
        // The long row starts one band height, 520, below the first row.
        QCOMPARE(top, numbers[0]->rect.top() + 520);
        // grown is how far the long cell exceeds its designed 250 height: 0 with fixed lines, and
        // at least 150 when the text wraps.
        const int grown = largo.rect.height() - 250;
        if (fixed) {
            QCOMPARE(grown, 0);
            QVERIFY2(largo.font.pointSize < 8 && largo.font.pointSize >= 5,
                     qPrintable(QString::number(largo.font.pointSize)));
            QVERIFY(!largo.wordWrap);
        } else {
            QVERIFY2(grown >= 150, qPrintable(QString::number(grown)));
            QCOMPARE(largo.font.pointSize, 8.0);
            QVERIFY(largo.wordWrap);
        }
        // The cells beside the long one stretch to its height. The rule, the note and the next
        // row's top all shift down by the same grown amount.
        for (const auto* cells : {&numbers, &amounts}) {
            QCOMPARE((*cells)[1]->rect.top(), top);
            QCOMPARE((*cells)[1]->rect.height(), 250 + grown);
        }
        QCOMPARE(rules[1]->line, QLine(1440, top + 250 + grown, 1440 + 8000, top + 250 + grown));
        QCOMPARE(notes[1]->rect.top(), top + 260 + grown);
        QCOMPARE(numbers[2]->rect.top(), top + 520 + grown);
        // The short rows around it keep their design.
        for (int i : {0, 2}) {
            QCOMPARE(names[i]->rect.height(), 250);
            QCOMPARE(names[i]->font.pointSize, 8.0);
            QVERIFY(!names[i]->wordWrap);
        }
    }

    // Rows that grow still break pages where the bands end: none runs into the page footer, every
    // row prints once and in order, and a later page starts under its page header.
    void grownRowsBreakPages() {
        // Every row wraps, so each row is taller than 250 and a page holds fewer rows than the
        // plain 47 and 49.
        std::vector<Row> data = numbered(120);
        for (Row& r : data)
            r.fields[QStringLiteral("nombre")] = kLargo;
        MemoryRows rows(&data);
        Listing layout;
        const Document doc = render(layout, &rows, at());
        QVERIFY(doc.pages.size() > 3);
        int n = 0;
        for (const Page& page : doc.pages) {
            tavtest::textosEnteros(page, QStringLiteral("Listing"));
            const int foot = page.find(QStringLiteral("pie")).front()->rect.top();
            const auto names = page.find(QStringLiteral("txtNombre"));
            const auto numbers = page.find(QStringLiteral("txtN"));
            QCOMPARE(names.size(), numbers.size());
            for (size_t i = 0; i < names.size(); ++i) {
                QCOMPARE(numbers[i]->text, QString::number(++n));
                QVERIFY(names[i]->rect.height() > 250);
                QVERIFY2(names[i]->rect.bottom() < foot, qPrintable(numbers[i]->text));
                // Rows adjoin: a QRect's bottom is top + height - 1, so the next row's top is that
                // bottom + 1.
                if (i > 0)
                    QCOMPARE(names[i]->rect.top(), names[i - 1]->rect.bottom() + 1);
            }
            // Later pages have no report header, so their first row starts at 1440 + 300.
            if (&page != &doc.pages.front())
                QCOMPARE(numbers.front()->rect.top(), 1440 + 300);
        }
        QCOMPARE(n, 120);
    }

    void tenThousandRowsLayOut() {
        std::vector<Row> data = numbered(10000);
        MemoryRows rows(&data);
        Listing layout;
        const Document doc = render(layout, &rows, at());
        // 47 rows on page 1, then 49 a page: 1 + ceil(9953 / 49) = 1 + 204 = 205 pages. Adding 48
        // before the integer division rounds up.
        QCOMPARE(doc.pages.size(), size_t(1 + (10000 - 47 + 48) / 49));
        QCOMPARE(doc.pages.back().find(QStringLiteral("txtN")).back()->text, QStringLiteral("10000"));
    }
};

TAV_TEST(RenderTest);
#include "tst_render.moc"
