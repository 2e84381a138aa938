/*
 * Checks the sales layouts on a fresh database built for each test from kRows. init creates the
 * database, loads the rows and closes every command; cleanup closes the commands again before
 * dropping the database. Each test opens and filters a command as its window would, renders a
 * layout with kOptions, and compares the texts drawn per section or per control, in drawing order.
 * Some tests also check item geometry, colour and alignment. The helpers gather texts by section
 * name, ignoring case, or items by control name across every page, and showsWhole measures text in
 * twips against an item's width.
 */
#include "platform/data/db.h"
#include "platform/report/render.h"
#include "shared/reglas/amb1.h"
#include "shared/reportes/datareport1.h"
#include "shared/reportes/datareport13.h"
#include "shared/reportes/datareport15.h"
#include "shared/reportes/datareport2.h"
#include "shared/reportes/datareport20.h"
#include "shared/reportes/datareport23.h"
#include "shared/reportes/datareport4.h"
#include "shared/reportes/datareport5.h"
#include "shared/reportes/registroreportes.h"
#include "shared/reportes/reporden.h"
#include "shared/reportes/reporventastarjeta.h"
#include "support/testdb.h"
#include "support/testmain.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTest>

#include <cmath>

#include <memory>

using namespace tav::report;

namespace {

// Two patients, three exams (one with a long name), five invoices over two days (101 with an
// adjustment and a balance, 102 and 105 voided, 101 and 104 paid by card) and one order.
const char* const kRows = R"(
INSERT INTO Pacientes (cod_paciente, nombre_paciente, apellido_paciente, direccion_paciente)
  VALUES (1, 'Ana', 'Lopez', 'Col. Centro'), (2, 'Luis', 'Mejia', 'Barrio Abajo');
INSERT INTO Examenes (cod_descripcionexamen, cod_tipo_examen, examen, precio) VALUES
  (1, 1, 'Hemograma', 100), (2, 1, 'Glucosa', 50),
  (3, 1, 'Perfil lipidico completo con colesterol y trigliceridos', 300);
INSERT INTO Factura (factura, fecha, faturado, cod_paciente, sub_total, total, efectivo, tarjeta, cheque, abono,
  adicional, valadicional, anulada, motivo_anulacion, fecha_anulacion, tipo_factura) VALUES
  (101, '2026-12-01', 'maria', 1, 150, 135, 50, 50, 0, 100, 'Descuento', -15, 0, NULL, NULL, 'Contado'),
  (102, '2026-12-01', 'maria', 2, 300, 300, 300, 0, 0, 300, NULL, NULL, 1, 'Error de digitacion', '2026-12-02',
   'Contado'),
  (103, '2026-12-01', 'jose', 1, 1234.5, 1234.5, 0, 0, 1234.5, 1234.5, NULL, NULL, 0, NULL, NULL, 'Contado'),
  (104, '2026-12-02', 'jose', 2, 50.1, 50.1, 0, 50.1, 0, 50.1, NULL, NULL, 0, NULL, NULL, 'Contado'),
  (105, '2026-12-02', 'jose', 2, -20.5, -20.5, -20.5, 0, 0, 0, NULL, NULL, 1, 'Nota de credito', '2026-12-03',
   'Contado');
INSERT INTO FacturaDetalle (factura, cantidad, cod_descripcionexamen, subtotal) VALUES
  (101, 1, 1, 100), (101, 1, 2, 50), (102, 1, 3, 300), (103, 2, 1, 200), (104, 1, 2, 50.1);
INSERT INTO Datostarjeta (factura, num_autorizacion, Num_Tarjeta, num_identidad) VALUES
  (101, 777, 'Ana Lopez', '0801-1990'), (104, 888, 'Luis Mejia', '0802-1985');
UPDATE IST SET IST = 0.035;
INSERT INTO orden (orden, fecha, faturado, cod_paciente, sub_total, total, adicional, valadicional, anulada)
  VALUES (7, '2026-12-05', 'maria', 1, 150, 160, 'Recargo', 10, 0);
INSERT INTO ordenDetalle (orden, cantidad, cod_descripcionexamen, precio, subtotal) VALUES
  (7, 1, 1, 100, 100), (7, 1, 2, 50, 50);
)";

// Every render in this file passes these options, so each layout receives the same fixed date and
// time from the test.
const RenderOptions kOptions{QDateTime(QDate(2026, 12, 14), QTime(10, 30))};

// The texts drawn for the bands named `section`, in drawing order, over every page.
QStringList textsIn(const Document& doc, const QString& section) {
    QStringList out;
    for (const Page& p : doc.pages)
        for (const Item& i : p.items)
            if (i.kind == ItemKind::Text && i.section.compare(section, Qt::CaseInsensitive) == 0)
                out << i.text;
    return out;
}

// The items drawn for `control` over every page.
std::vector<const Item*> itemsOf(const Document& doc, const QString& control) {
    std::vector<const Item*> out;
    // Results keep page order, so front() is taken from the first page that has the control.
    for (const Page& p : doc.pages)
        for (const Item* i : p.find(control))
            out.push_back(i);
    return out;
}

// Same order as itemsOf; used where one control repeats across groups or pages.
QStringList textsOf(const Document& doc, const QString& control) {
    QStringList out;
    for (const Item* i : itemsOf(doc, control))
        out << i->text;
    return out;
}

// Whether `text` shows whole on one line in the font and width of `item`, measured in twips.
bool showsWhole(const Item& item, const QString& text) {
    // The 1x1 image serves only as a paint device with a chosen resolution. 1440 twips per inch
    // over 0.0254 m per inch is about 56,693 dots per metre, so one device pixel is one twip and
    // QFontMetricsF returns widths in twips.
    QImage twips(1, 1, QImage::Format_RGB32);
    twips.setDotsPerMeterX(static_cast<int>(std::lround(1440 / 0.0254)));
    twips.setDotsPerMeterY(twips.dotsPerMeterX());
    // Equality counts as fitting: a text exactly as wide as the box shows whole.
    return QFontMetricsF(item.font.toQFont(), &twips).horizontalAdvance(text) <= item.rect.width();
}

// A long exam name as the catalogue may hold one.
const QString kLongExam = QStringLiteral("Perfil lipidico completo con colesterol HDL, LDL y trigliceridos");

// The conditions line expected first in each invoice foot below.
const QString kConditions = QStringLiteral(
    "ACEPTADAS TODAS LAS CONDICIONES Y PRECIOS DE ESTA FACTURA, NO SE ACEPTAN CAMBIOS NI DEVOLUCIONES");

// The three header texts expected from the Encabezado band of the invoice layouts.
const QStringList kHeader{"Laboratorio", "Direccion", "RTN"};

} // namespace

class VentasTest : public QObject {
    Q_OBJECT
private:
    // Owned per test: init replaces it and cleanup resets it, so rows inserted by one test never
    // reach the next.
    std::unique_ptr<tavtest::TestDb> db_;

private slots:
    // Registration runs once for the whole class, before any lookup by name.
    void initTestCase() { reportesbase::registrarlayouts(); }
    void init() {
        db_ = std::make_unique<tavtest::TestDb>();
        // The rows load right after the database is created. closeAll then makes each test start
        // with its commands closed, so the test's own open and setFilter calls decide what prints.
        tav::data::execScript(QString::fromUtf8(kRows));
        amb1().closeAll();
    }
    void cleanup() {
        // Commands are closed before the database they read is destroyed.
        amb1().closeAll();
        db_.reset();
    }

    // Every layout is found by its name, bound to its command, with the page the invoices and lists
    // print on and the header the header procedure fills.
    void registeredAndBound_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("width");
        QTest::addColumn<QMargins>("margins");
        QTest::addColumn<QSize>("paper");
        QTest::addColumn<QString>("header");
        // Paper sizes in twips: letter is 8.5 by 11 inches (12240 by 15840), half letter is 8.5 by
        // 5.5 inches (12240 by 7920).
        const QSize letter(12240, 15840);
        const QSize half(12240, 7920);
        QTest::newRow("DataReport1") << "DataReport1"
                                     << "rfact1"
                                     << "Factura por Concepto de Servicios." << 8625
                                     << QMargins(1440, 500, 1440, 1440) << half << "Encabezado";
        QTest::newRow("DataReport13")
            << "DataReport13"
            << "rfact1"
            << "Factura" << 8775 << QMargins(1440, 50, 1440, 1440) << letter << "Encabezado";
        QTest::newRow("DataReport15")
            << "DataReport15"
            << "rfact1"
            << "Factura Anulada" << 8655 << QMargins(1440, 50, 1440, 1440) << letter << "Encabezado";
        // The ticket row expects paper 3288 wide with height 0, and no top or side margins.
        QTest::newRow("DataReport20")
            << "DataReport20"
            << "rfact1"
            << "Factura Ticket" << 3330 << QMargins(0, 0, 0, 1440) << QSize(3288, 0) << "Encabezado";
        QTest::newRow("DataReport4") << "DataReport4"
                                     << "Command5"
                                     << "Re-impresion de Factura" << 8790 << QMargins(1440, 500, 1440, 1440)
                                     << letter << "Encabezado";
        QTest::newRow("DataReport2") << "DataReport2"
                                     << "rcorte_Grouping"
                                     << "Corte Diario de Ventas Realizadas." << 8535
                                     << QMargins(1440, 500, 1440, 1440) << letter << "Encabezado";
        QTest::newRow("ReporVentasTarjeta")
            << "ReporVentasTarjeta"
            << "repventastarjeta_Grouping"
            << "Ventas con tarjeta" << 8745 << QMargins(1440, 1440, 1440, 1440) << letter << "encabezado";
        QTest::newRow("DataReport23")
            << "DataReport23"
            << "factanuladas"
            << "Facturas Anuladas" << 8790 << QMargins(1440, 1440, 1440, 1440) << letter << "Encabezado";
        QTest::newRow("reporOrden") << "reporOrden"
                                    << "rorden"
                                    << "Cotizacion / Orden" << 8535 << QMargins(1440, 1440, 1440, 1440)
                                    << letter << "encabezado";
        QTest::newRow("DataReport5") << "DataReport5"
                                     << "Command2"
                                     << "Facturas por Total" << 8535 << QMargins(1440, 1440, 1440, 1440)
                                     << letter << "Encabezado";
    }
    void registeredAndBound() {
        QFETCH(QString, name);
        QFETCH(QString, command);
        QFETCH(QString, title);
        QFETCH(int, width);
        QFETCH(QMargins, margins);
        QFETCH(QSize, paper);
        QFETCH(QString, header);
        // The lookup uses the upper-cased name, yet name() must still return the registered
        // casing, for example reporOrden.
        Layout* l = instance(name.toUpper());
        QVERIFY2(l, qPrintable(name));
        QCOMPARE(l->name(), name);
        QCOMPARE(l->dataMember(), command);
        // The layout's data source must be the very recordset amb1 returns for that command name.
        QCOMPARE(l->dataSource(), amb1().recordset(command));
        QCOMPARE(l->title, title);
        QCOMPARE(l->width, width);
        QCOMPARE(l->margins, margins);
        QCOMPARE(QSize(l->paper.width, l->paper.height), paper);
        QCOMPARE(l->reportHeader().name, header);
        for (const char* c : {"logo", "laboratorio", "direccion", "rtn"}) {
            Control* control = l->reportHeader().control(QString::fromLatin1(c));
            QVERIFY2(control, c);
            // Only logo is expected as a picture, because its first two letters are l and o.
            // laboratorio fails the second test with its a, so it takes the label branch like
            // direccion and rtn.
            QCOMPARE(control->kind, *c == 'l' && c[1] == 'o' ? ControlKind::Picture : ControlKind::Label);
        }
        // Every control except lines must end left of the layout width, for example below 8625 for
        // DataReport1.
        for (const Section* s : l->sections())
            for (const auto& c : s->controls())
                QVERIFY2(c->rect.right() < width || c->kind == ControlKind::Line,
                         qPrintable(s->name + "." + c->name));
        unload(name);
    }

    // The half-letter invoice: head, lines and foot of the filtered invoice, the number in red and
    // the adjustment label as the reprint retitles it.
    void halfLetterInvoice() {
        amb1().rsrfact1.open();
        amb1().rsrfact1.setFilter(QStringLiteral("factura = 101"));
        // The caption of Etiqueta14 is changed on this instance before rendering, so the foot
        // shows Descuento for the adjustment.
        DataReport1 r;
        QVERIFY(r.section(QStringLiteral("rfact1_Footer")));
        r.section(QStringLiteral("rfact1_Footer"))->control(QStringLiteral("Etiqueta14"))->caption =
            QStringLiteral("Descuento");
        const Document doc = render(r, kOptions);
        QCOMPARE(doc.pages.size(), std::size_t(1));
        QCOMPARE(doc.pages[0].size, QSize(12240, 7920));
        QCOMPARE(textsIn(doc, QStringLiteral("Encabezado")), kHeader);
        QCOMPARE(textsIn(doc, QStringLiteral("rfact1_Header")),
                 QStringList({"Fecha:", "01/12/2026", "Factura N°", "101", "Codigo Paciente", "1",
                              "Nombre Paciente", "Ana", "Lopez", "Direccion Paciente", "Col. Centro",
                              "Tipo Factura", "Contado", "Codigo", "Cantidad", "Examen", "Precio"}));
        QCOMPARE(textsIn(doc, QStringLiteral("Detail")),
                 QStringList({"1", "1", "Hemograma", "L. 100.00", "2", "1", "Glucosa", "L. 50.00"}));
        // Invoice 101: a 150 sub total and a -15 adjustment give a 135 total. With 100 paid
        // (abono), the balance is 135 - 100 = 35.
        QCOMPARE(textsIn(doc, QStringLiteral("rfact1_Footer")),
                 QStringList({kConditions, "Facturado por:", "maria", "Sub Total", "L. 150.00", "Descuento",
                              "-L. 15.00", "Total", "L. 135.00", "Pago Realizado", "L. 100.00", "Saldo",
                              "L. 35.00"}));
        // Only the first txt_factura item is checked for red.
        QCOMPARE(itemsOf(doc, QStringLiteral("txt_factura")).front()->color, QColor(Qt::red));
    }

    // The void window's previews: amounts without currency, a fixed tax, the adjustment's own name,
    // no payment and no balance; the voided one carries the red mark between name and address.
    void voidPreviews_data() {
        QTest::addColumn<bool>("voided");
        QTest::newRow("DataReport13") << false;
        QTest::newRow("DataReport15") << true;
    }
    void voidPreviews() {
        QFETCH(bool, voided);
        amb1().rsrfact1.open();
        amb1().rsrfact1.setFilter(QStringLiteral("factura = 101"));
        // Held through the Layout base so one test body renders either derived layout.
        std::unique_ptr<Layout> r;
        if (voided)
            r = std::make_unique<DataReport15>();
        else
            r = std::make_unique<DataReport13>();
        const Document doc = render(*r, kOptions);
        QStringList head{"Fecha:",      "01/12/2026",      "Factura N°", "101",    "Codigo Paciente",
                         "1",           "Nombre Paciente", "Ana",        "Lopez",  "Direccion Paciente",
                         "Col. Centro", "Tipo Factura",    "Contado",    "Codigo", "Cantidad",
                         "Examen",      "Precio"};
        if (voided)
            head.insert(head.indexOf("Direccion Paciente"), "FACTURA ANULADA");
        QCOMPARE(textsIn(doc, QStringLiteral("rfact1_Header")), head);
        QCOMPARE(textsIn(doc, QStringLiteral("Detail")),
                 QStringList({"1", "1", "Hemograma", "100.00", "2", "1", "Glucosa", "50.00"}));
        // Same figures as the half-letter invoice, but without the L. prefix and without payment
        // or balance lines.
        QCOMPARE(textsIn(doc, QStringLiteral("rfact1_Footer")),
                 QStringList({kConditions, "Faturado por:", "maria", "Sub Total", "150.00", "Impuesto %",
                              "0.00", "Descuento", "-15.00", "Total", "135.00"}));
        const auto mark = itemsOf(doc, QStringLiteral("lblAnulada"));
        // Exactly one mark is expected in the voided preview, and none in the other.
        QCOMPARE(mark.size(), std::size_t(voided ? 1 : 0));
        if (voided)
            QCOMPARE(mark.front()->color, QColor(Qt::red));
    }

    // The ticket: no picture however the header procedure sets it, long exam names wrapping in a
    // band-tall box, payment and balance in the foot.
    void ticket() {
        amb1().rsrfact1.open();
        // The two invoices render as two header and foot blocks on one page, 101 first.
        amb1().rsrfact1.setFilter(QStringLiteral("factura = 101 or factura = 102"));
        DataReport20 r;
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        // A picture is assigned to the logo control, yet the assertion below expects no Image item
        // in the output.
        r.control(QStringLiteral("logo"))->picture = logo;
        r.section(QStringLiteral("rfact1_Footer"))->control(QStringLiteral("Etiqueta3"))->caption =
            QStringLiteral("Descuento");
        const Document doc = render(r, kOptions);
        QCOMPARE(doc.pages.size(), std::size_t(1));
        QCOMPARE(doc.pages[0].size.width(), 3288);
        for (const Item& i : doc.pages[0].items)
            QVERIFY(i.kind != ItemKind::Image);
        QCOMPARE(textsIn(doc, QStringLiteral("rfact1_Header")),
                 QStringList({"Factura N°", "101", "01/12/2026", "Nombre del Paciente:", "Ana Lopez",
                              " Cant.", "Examen", "Precio", "Factura N°", "102", "01/12/2026",
                              "Nombre del Paciente:", "Luis Mejia", " Cant.", "Examen", "Precio"}));
        const QStringList foot{"Sub Total",
                               "150.00",
                               "Impuesto",
                               "0.00",
                               "Descuento",
                               "-15.00",
                               "Total",
                               "135.00",
                               "Pago",
                               "100.00",
                               "Saldo",
                               "35.00",
                               "La factura es beneficio de todos EXIJALA!!!"};
        QCOMPARE(textsIn(doc, QStringLiteral("rfact1_Footer")).mid(0, foot.size()), foot);
        // The voided invoice has no adjustment: its amount prints empty, the other lines stay.
        QCOMPARE(
            textsIn(doc, QStringLiteral("rfact1_Footer")).mid(foot.size()),
            QStringList({"Sub Total", "300.00", "Impuesto", "0.00", "Descuento", "Total", "300.00", "Pago",
                         "300.00", "Saldo", "0.00", "La factura es beneficio de todos EXIJALA!!!"}));
        const auto names = itemsOf(doc, QStringLiteral("txt_examen"));
        // Invoice 101 has two lines and 102 has one, so the third txt_examen item is 102's long
        // exam name.
        QCOMPARE(names.size(), std::size_t(3));
        QCOMPARE(names[2]->text, QStringLiteral("Perfil lipidico completo con colesterol y trigliceridos"));
        QVERIFY(names[2]->wordWrap);
        // The wrapped name keeps a box 660 high and 1800 wide.
        QCOMPARE(names[2]->rect.height(), 660);
        QCOMPARE(names[2]->rect.width(), 1800);
    }

    // The daily cut: one group per date and voided flag with its own totals, the general total
    // over what the window selected.
    void dailyCut_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QString>("general");
        // Grouping by date and voided flag gives four groups: 1 Dec valid (101, 103), 1 Dec voided
        // (102), 2 Dec valid (104) and 2 Dec voided (105). Each TOTALES row lists cash, card,
        // cheque and total; for 1 Dec valid that is 50, 50, 1,234.50 and 135 + 1,234.50 =
        // 1,369.50. The general total is 1,369.50 + 300.00 + 50.10 - 20.50 = 1,699.10.
        QTest::newRow("every invoice")
            << QString() << QStringList({"1/12/2026", "1/12/2026", "2/12/2026", "2/12/2026"})
            << QStringList({"TOTALES", "L. 50.00",  "L. 50.00", "L. 1,234.50", "L. 1,369.50", //
                            "TOTALES", "L. 300.00", "L. 0.00",  "L. 0.00",     "L. 300.00",   //
                            "TOTALES", "L. 0.00",   "L. 50.10", "L. 0.00",     "L. 50.10",    //
                            "TOTALES", "-L. 20.50", "L. 0.00",  "L. 0.00",     "-L. 20.50"})
            << "L. 1,699.10";
        // This filter writes the date without quotes. It must select the same group as the quoted
        // range in the next row.
        QTest::newRow("valid invoices of the panel's date")
            << "anulada =0 and fecha =01/12/2026" << QStringList({"1/12/2026"})
            << QStringList({"TOTALES", "L. 50.00", "L. 50.00", "L. 1,234.50", "L. 1,369.50"})
            << "L. 1,369.50";
        QTest::newRow("valid invoices of a date range")
            << "anulada =0 and fecha >= '01/12/2026' and fecha <= '01/12/2026'" << QStringList({"1/12/2026"})
            << QStringList({"TOTALES", "L. 50.00", "L. 50.00", "L. 1,234.50", "L. 1,369.50"})
            << "L. 1,369.50";
    }
    void dailyCut() {
        QFETCH(QString, filter);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, totals);
        QFETCH(QString, general);
        amb1().rsrcorte_Grouping.open();
        amb1().rsrcorte_Grouping.setFilter(filter);
        DataReport2 r;
        const Document doc = render(r, kOptions);
        QCOMPARE(textsOf(doc, QStringLiteral("txt_fecha")), groups);
        QCOMPARE(textsIn(doc, QStringLiteral("rcorte_Grouping_Footer")), totals);
        QCOMPARE(textsIn(doc, QStringLiteral("ReportFooter")), QStringList({"TOTAL GENERAL:", general}));
        const auto sums = itemsOf(doc, QStringLiteral("sum_total"));
        // Only the last sum_total, the report footer's, is checked for the grey fill.
        QCOMPARE(sums.back()->backColor, QColor(0xC0, 0xC0, 0xC0));
        const QStringList head = textsIn(doc, QStringLiteral("rcorte_Grouping_Header"));
        // The group header starts with its caption and the group's date, followed by the column
        // captions.
        QCOMPARE(head.mid(0, 9),
                 QStringList({"Corte de Ventas Diarias", groups.front(), "Factura",
                              "Nombre Paciente:", "Faturado por", "Efectivo", "Tarjeta", "cheque", "Total"}));
        // The first 14 detail texts are invoices 101 and 103 of the first group, seven fields
        // each.
        QCOMPARE(
            textsIn(doc, QStringLiteral("Detail")).mid(0, 14),
            QStringList({"101", "Ana Lopez", "maria", "L. 50.00", "L. 50.00", "L. 0.00", "L. 135.00", "103",
                         "Ana Lopez", "jose", "L. 0.00", "L. 0.00", "L. 1,234.50", "L. 1,234.50"}));
    }

    // Card sales per date: the charge and net amount of each payment rounded per row, their sums
    // per date and over every payment.
    void cardSales() {
        amb1().rsrepventastarjeta_Grouping.open();
        amb1().rsrepventastarjeta_Grouping.setFilter(
            QStringLiteral("fecha >= '01/12/2026' and fecha <= '02/12/2026'"));
        ReporVentasTarjeta r;
        const Document doc = render(r, kOptions);
        QCOMPARE(textsOf(doc, QStringLiteral("txt_fecha")),
                 QStringList({"1/diciembre/2026", "2/diciembre/2026"}));
        // mid(1) skips the first group's date, which txt_fecha already checked.
        QCOMPARE(textsIn(doc, QStringLiteral("repventastarjeta_Grouping_Header")).mid(1),
                 QStringList({"Factura", "Cargo", "Nombre", "Identidad:", "Monto", "%", "Total",
                              "2/diciembre/2026", "Factura", "Cargo", "Nombre", "Identidad:", "Monto", "%",
                              "Total"}));
        // Only invoices with a Datostarjeta row appear: 101 and 104. The charge is 3.5% (IST
        // 0.035) of the card amount, rounded per row. 50.00 gives 1.75 and a net of 48.25; 50.10
        // gives 1.7535, shown as 1.75, with a net of 48.35.
        QCOMPARE(textsIn(doc, QStringLiteral("Detail")),
                 QStringList({"101", "777", "Ana Lopez", "0801-1990", "L. 50.00", "L. 1.75", "L. 48.25",
                              "104", "888", "Luis Mejia", "0802-1985", "L. 50.10", "L. 1.75", "L. 48.35"}));
        QCOMPARE(textsIn(doc, QStringLiteral("repventastarjeta_Grouping_Footer")),
                 QStringList({"L. 50.00", "L. 1.75", "L. 48.25", "L. 50.10", "L. 1.75", "L. 48.35"}));
        // Report foot: 50.00 + 50.10 = 100.10, 1.75 + 1.75 = 3.50, and 48.25 + 48.35 = 96.60.
        QCOMPARE(textsIn(doc, QStringLiteral("ReportFooter")),
                 QStringList({"Sub Total:", "L. 100.10", "Porcentaje:", "L. 3.50", "Total:", "L. 96.60"}));
        // A card holder's full name and a day's large sums show whole.
        QVERIFY(showsWhole(*itemsOf(doc, QStringLiteral("txt_Num_Tarjeta")).front(),
                           QStringLiteral("Ana Maria Lopez Rodriguez")));
        const auto sums = itemsOf(doc, QStringLiteral("sum_tarjeta"));
        // Only the first sum_tarjeta item is measured, against a five-digit amount.
        QVERIFY(showsWhole(*sums.front(), QStringLiteral("L. 99,999.99")));
        // Each sum of a date stands under its column.
        for (const char* field : {"tarjeta", "SUB", "VALTOTAL"}) {
            const Item* column = itemsOf(doc, QStringLiteral("txt_") + field).front();
            const Item* sum = itemsOf(doc, QStringLiteral("sum_") + field).front();
            // Both edges must match, so each sum box has exactly its column's width.
            QCOMPARE(sum->rect.left(), column->rect.left());
            QCOMPARE(sum->rect.right(), column->rect.right());
        }
    }

    // The net amount is the payment less its rounded charge, so the two always add up to the payment.
    void cardNetAddsUpWithItsCharge() {
        tav::data::exec(
            QStringLiteral("INSERT INTO Factura (factura, fecha, faturado, cod_paciente, sub_total, "
                           "total, tarjeta, abono, anulada) VALUES (106, '2026-12-03', 'ana', 1, "
                           "1, 1, 1, 1, 0)"));
        tav::data::exec(QStringLiteral("INSERT INTO Datostarjeta (factura, num_autorizacion, Num_Tarjeta, "
                                       "num_identidad) VALUES (106, 999, 'Ana Lopez', '0801-1990')"));
        // Closed and reopened so the command is read again after invoice 106 and its card row were
        // inserted.
        amb1().rsrepventastarjeta_Grouping.close();
        amb1().rsrepventastarjeta_Grouping.open();
        amb1().rsrepventastarjeta_Grouping.setFilter(QStringLiteral("fecha = '03/12/2026'"));
        ReporVentasTarjeta r;
        const Document doc = render(r, kOptions);
        // A 1.00 payment: 1.00 × 0.035 = 0.035, shown as a 0.04 charge, leaves a net of 1.00 -
        // 0.04 = 0.96. Charge and net add back to 1.00.
        QCOMPARE(textsIn(doc, QStringLiteral("repventastarjeta_Grouping_Footer")),
                 QStringList({"L. 1.00", "L. 0.04", "L. 0.96"}));
    }

    // Voided invoices: blank laboratory name and address, a negative total in parentheses with the
    // currency text inside them, no totals.
    void voidedInvoices() {
        DataReport23 r;
        const Document doc = render(r, kOptions);
        // Only RTN is drawn as header text in this layout.
        QCOMPARE(textsIn(doc, QStringLiteral("Encabezado")), QStringList({"RTN"}));
        QCOMPARE(textsIn(doc, QStringLiteral("PageHeader")),
                 QStringList({"Reporte de Facturas Anuladas", "FACTURA", "FECHA FAC", "TOTAL", "FECHA ANUL",
                              "MOTIVO"}));
        // No filter is set, so both voided invoices print. 105's total of -20.50 is drawn as (L.
        // 20.50).
        QCOMPARE(textsIn(doc, QStringLiteral("Detail")),
                 QStringList({"102", "01/12/2026", "L. 300.00", "02/12/2026", "Error de digitacion", "105",
                              "02/12/2026", "(L. 20.50)", "03/12/2026", "Nota de credito"}));
        QCOMPARE(itemsOf(doc, QStringLiteral("txt_factura")).front()->alignment, Qt::AlignCenter);
        QCOMPARE(itemsOf(doc, QStringLiteral("txt_fecha_anulacion")).front()->alignment, Qt::AlignCenter);
        QVERIFY(textsIn(doc, QStringLiteral("ReportFooter")).isEmpty());
    }

    // The order: its head, lines, adjustment beside its amount, total and who made it.
    void order() {
        // For order 7, the 150 sub total plus the 10 Recargo gives the 160 total.
        amb1().rsrorden.open();
        amb1().rsrorden.setFilter(QStringLiteral("orden = 7"));
        reporOrden r;
        const Document doc = render(r, kOptions);
        QCOMPARE(textsIn(doc, QStringLiteral("encabezado")),
                 QStringList({"Laboratorio", "Direccion", "RTN", "Cotizacion / Orden"}));
        QCOMPARE(
            textsIn(doc, QStringLiteral("rorden_Header")),
            QStringList({"Orden No.", "7", "Fecha:", "05/dic/2026", "Paciente:", "Ana Lopez",
                         "Direccion:", "Col. Centro", "CANT.", "CODIGO", "EXAMEN", "PRECIO", "SUB TOTAL"}));
        QCOMPARE(textsIn(doc, QStringLiteral("Detail")),
                 QStringList({"1", "1", "Hemograma", "L. 100.00", "L. 100.00", "1", "2", "Glucosa",
                              "L. 50.00", "L. 50.00"}));
        QCOMPARE(textsIn(doc, QStringLiteral("rorden_Footer")),
                 QStringList({"SUB-TOTAL:", "L. 150.00", "Recargo", "L. 10.00", "TOTAL:", "L. 160.00",
                              "Orden Elaborada Por:", "maria"}));
        QCOMPARE(itemsOf(doc, QStringLiteral("txt_orden")).front()->color, QColor(Qt::red));
        // The three captions of the foot end together beside their amounts, which share a column.
        const Item* subtotal = itemsOf(doc, QStringLiteral("lbl_sub_total")).front();
        // txt_adicional prints the adjustment's own name (Recargo) and must end and align like the
        // fixed captions.
        for (const char* name : {"txt_adicional", "lbl_total"}) {
            const Item* caption = itemsOf(doc, QString::fromLatin1(name)).front();
            QCOMPARE(caption->rect.right(), subtotal->rect.right());
            QCOMPARE(caption->alignment, Qt::AlignRight);
        }
        QCOMPARE(subtotal->alignment, Qt::AlignRight);
        const Item* amount = itemsOf(doc, QStringLiteral("txt_sub_total")).front();
        // The captions end before the amount column begins, so they never overlap it.
        QVERIFY(subtotal->rect.right() < amount->rect.left());
        for (const char* name : {"txt_valadicional", "txt_total"})
            QCOMPARE(itemsOf(doc, QString::fromLatin1(name)).front()->rect.left(), amount->rect.left());
        // Measured with kLongExam, which is longer than any exam name in kRows.
        QVERIFY(showsWhole(*itemsOf(doc, QStringLiteral("txt_examen")).front(), kLongExam));
    }

    // The blank form repeats its three ruled lines once per exam of the command, at most ten times.
    void blankForm_data() {
        QTest::addColumn<int>("extraExams");
        QTest::addColumn<int>("lines");
        QTest::newRow("three exams") << 0 << 9;
        QTest::newRow("twelve exams") << 9 << 30;
    }
    void blankForm() {
        QFETCH(int, extraExams);
        QFETCH(int, lines);
        // kRows holds 3 exams, so 9 extra rows make 12.
        for (int i = 0; i < extraExams; ++i)
            tav::data::exec(QStringLiteral("INSERT INTO Examenes (examen, precio) VALUES (?, 1)"),
                            {QStringLiteral("Examen %1").arg(i)});
        DataReport4 r;
        const Document doc = render(r, kOptions);
        // Three ruled lines per exam: 3 exams draw 9 lines, while 12 exams are capped at ten
        // repetitions, drawing 30.
        int ruled = 0;
        for (const char* rule : {"renglon1", "renglon2", "renglon3"})
            ruled += static_cast<int>(itemsOf(doc, QString::fromLatin1(rule)).size());
        QCOMPARE(ruled, lines);
        // Ruled lines are not text, so the detail band draws no text at all.
        QCOMPARE(textsIn(doc, QStringLiteral("Detail")), QStringList());
        QCOMPARE(
            textsIn(doc, QStringLiteral("PageHeader")),
            QStringList({"Fecha:", "Factura N°", "Codigo Paciente", "Nombre Paciente", "Direccion Paciente",
                         "Tipo Factura", "Codigo", "Cantidad", "Examen", "Precio", "Sub Total"}));
        QCOMPARE(textsIn(doc, QStringLiteral("PageFooter")),
                 QStringList({"Faturado por:", "Sub Total", "Impuesto %", "Total"}));
        // One caja_lblOtro item is expected per page.
        QCOMPARE(itemsOf(doc, QStringLiteral("caja_lblOtro")).size(), doc.pages.size());
    }

    // Invoices grouped by total: each invoice under every row of its total, the group's total after
    // it, and the sum of the rows' totals.
    void invoicesByTotal() {
        // After these two statements, only invoices 101 and 102 remain, and both total 300.
        tav::data::exec(QStringLiteral("DELETE FROM Factura WHERE factura > 102"));
        tav::data::exec(QStringLiteral("UPDATE Factura SET total = 300 WHERE factura = 101"));
        DataReport5 r;
        const Document doc = render(r, kOptions);
        QCOMPARE(textsOf(doc, QStringLiteral("txt_factura")), QStringList({"101", "102", "101", "102"}));
        // The three exam names print once in each of the two repetitions.
        QCOMPARE(
            textsOf(doc, QStringLiteral("txt_linea_examen")),
            QStringList({"Hemograma", "Glucosa", "Perfil lipidico completo con colesterol y trigliceridos",
                         "Hemograma", "Glucosa", "Perfil lipidico completo con colesterol y trigliceridos"}));
        QCOMPARE(textsIn(doc, QStringLiteral("Command3_Footer")),
                 QStringList({"total:", "300", "total:", "300", "total:", "300", "total:", "300"}));
        // The report foot is 600.00, the two invoices' totals of 300 added.
        QCOMPARE(textsIn(doc, QStringLiteral("ReportFooter")), QStringList({"600.00"}));
    }
};

TAV_TEST(VentasTest);
#include "tst_sales.moc"
