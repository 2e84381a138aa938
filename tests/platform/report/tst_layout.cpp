/*
 * Tests a report layout's registry and its lookups with Factura, a layout subclass that builds all
 * its sections and controls in its constructor. The tests reach one shared default instance
 * through instance<Factura>() or through a registered name. Sections and controls are looked up by
 * name, in any letter case. The section order comes from the data levels. Changes made at run time
 * stay until the instance is unloaded. A separate test builds heading and field pairs with
 * columnTable.
 */
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "support/testmain.h"

#include <QTest>

using namespace tav::report;

namespace {

// A layout as the windows use it: the header section spelled in lower case, a named footer label
// that a window retitles, and a picture set at run time.
class Factura : public Layout {
public:
    Factura() : Layout(QStringLiteral("Factura")) {
        title = QStringLiteral("Factura por Concepto de Servicios.");
        width = 8625;
        margins.setTop(500);
        paper = PaperSize::halfLetter();
        // One data member, rfact1, with one child, Command1, gives two levels and one group. That
        // group's footer is groupFooter(0), named rfact1_Footer.
        setDataMember(QStringLiteral("rfact1"), {QStringLiteral("Command1")});
        reportHeader().name = QStringLiteral("encabezado");
        reportHeader().setHeight(1500);
        reportHeader().picture(QStringLiteral("logo"), {0, 0, 2430, 1080});
        reportHeader().label(QStringLiteral("laboratorio"), {2500, 0, 6000, 400},
                             QStringLiteral("Laboratorio"));
        reportHeader().label(QStringLiteral("direccion"), {0, 1100, 8625, 200}, QStringLiteral("Direccion"));
        groupFooter(0).setHeight(300).label(QStringLiteral("Etiqueta14"), {5000, 0, 1500, 300},
                                            QStringLiteral("Adicional"));
    }
};

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    // Each test starts by unloading, so a caption or picture changed by an earlier test never
    // carries over. The next instance<Factura>() is built anew from the constructor.
    void init() { unload<Factura>(); }

    void lookupIgnoresLetterCase_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::newRow("as spelled") << "encabezado"
                                    << "laboratorio"
                                    << "Laboratorio";
        QTest::newRow("capitalised") << "Encabezado"
                                     << "Laboratorio"
                                     << "Laboratorio";
        QTest::newRow("upper case") << "ENCABEZADO"
                                    << "DIRECCION"
                                    << "Direccion";
        // Generated section names also match in any case. Here rfact1_Footer is found as
        // RFACT1_FOOTER.
        QTest::newRow("group footer") << "RFACT1_FOOTER"
                                      << "etiqueta14"
                                      << "Adicional";
    }
    void lookupIgnoresLetterCase() {
        QFETCH(QString, section);
        QFETCH(QString, control);
        QFETCH(QString, caption);
        Factura& f = instance<Factura>();
        Section* s = f.section(section);
        QVERIFY2(s, qPrintable(section));
        Control* c = s->control(control);
        QVERIFY2(c, qPrintable(control));
        QCOMPARE(c->caption, caption);
        // A lookup across the whole layout returns the same Control object as the lookup inside
        // its section.
        QCOMPARE(f.control(control), c);
    }

    void unknownNamesGiveNothing() {
        Factura& f = instance<Factura>();
        // Names must match whole: a prefix of "encabezado" finds no section.
        QVERIFY(f.section(QStringLiteral("Encabezad")) == nullptr);
        QVERIFY(f.section(QStringLiteral("encabezado"))->control(QStringLiteral("rtn")) == nullptr);
        QVERIFY(instance(QStringLiteral("NoSuchLayout")) == nullptr);
    }

    void sectionsFollowTheDataLevels() {
        Factura& f = instance<Factura>();
        QCOMPARE(f.levels(), QStringList({"rfact1", "Command1"}));
        QCOMPARE(f.groupCount(), 1);
        QStringList names;
        for (Section* s : f.sections())
            names << s->name;
        // The order is the report header (renamed), the page header, one header per group, the
        // detail, the group footers in turn, the page footer and the report footer.
        QCOMPARE(names, QStringList({"encabezado", "PageHeader", "rfact1_Header", "Detail", "rfact1_Footer",
                                     "PageFooter", "ReportFooter"}));
        // The detail sits at level 1, the child level Command1. levelIndex finds that level by
        // name in any case.
        QCOMPARE(f.detail().level(), 1);
        QCOMPARE(f.levelIndex(QStringLiteral("COMMAND1")), 1);
    }

    // The default instance keeps what a caller set until it is unloaded; by name or by type it is
    // the same object.
    void defaultInstanceKeepsRunTimeChangesUntilUnloaded() {
        registerLayout<Factura>(QStringLiteral("Factura"));
        Factura& f = instance<Factura>();
        // A registered name, given in any case, returns the very object that the typed accessor
        // returns.
        QCOMPARE(instance(QStringLiteral("FACTURA")), static_cast<Layout*>(&f));
        QImage logo(20, 10, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        instance(QStringLiteral("factura"))
            ->section(QStringLiteral("Encabezado"))
            ->control(QStringLiteral("logo"))
            ->setPicture(logo);
        f.control(QStringLiteral("Etiqueta14"))->setCaption(QStringLiteral("Descuento"));
        QVERIFY(isLoaded<Factura>());

        const Document doc = render(instance<Factura>(), nullptr, {});
        QCOMPARE(doc.title, QStringLiteral("Factura por Concepto de Servicios."));
        // Half letter is 8.5 by 5.5 inches. At 1440 twips an inch that gives 12240 by 7920.
        QCOMPARE(doc.pages.front().size, QSize(12240, 7920));
        QCOMPARE(doc.pages.front().items.front().kind, ItemKind::Image);
        // The logo at (0,0) is moved by the page margins: 500 down from the top margin Factura
        // set, and 1440 across from a left margin that Factura never sets.
        QCOMPARE(doc.pages.front().items.front().rect, QRect(1440, 500, 2430, 1080));
        QCOMPARE(instance<Factura>().control(QStringLiteral("etiqueta14"))->caption,
                 QStringLiteral("Descuento"));

        // Unloading by a name in a different case drops the instance. The next access then shows
        // the constructor's caption again and an empty picture.
        unload(QStringLiteral("FACTURA"));
        QVERIFY(!isLoaded<Factura>());
        QCOMPARE(instance<Factura>().control(QStringLiteral("etiqueta14"))->caption,
                 QStringLiteral("Adicional"));
        QVERIFY(instance<Factura>().control(QStringLiteral("logo"))->picture.isNull());

        // A name taken back finds nothing; the instance loaded stays until it is unloaded.
        unregisterLayout(QStringLiteral("factura"));
        // Once the name is unregistered, looking it up finds nothing, but the typed instance stays
        // loaded until it is unloaded.
        QCOMPARE(instance(QStringLiteral("Factura")), nullptr);
        QVERIFY(isLoaded<Factura>());
        unload<Factura>();
    }

    void columnTablePlacesHeadingsOverFields() {
        Layout l(QStringLiteral("Columnas"));
        l.setDataMember(QStringLiteral("RepInsumos"));
        // Columns go side by side from x 0, each with its own width. Precio therefore starts at x
        // 1000, right after the 1000-wide Codigo column, and its field is 250 high.
        l.columnTable(l.pageHeader(), 100, l.detail(), 0, 0, 250,
                      {{QStringLiteral("Codigo"), QStringLiteral("Cod_Item"), 1000},
                       {QStringLiteral("Precio"), QStringLiteral("precio_Item"), 1500, QStringLiteral("0.00"),
                        Qt::AlignRight}});
        // One heading label per column is placed in the page header, so two columns give two
        // controls.
        QCOMPARE(l.pageHeader().controls().size(), size_t(2));
        // The field control is found as txt_ followed by the field name, and its heading as lbl_
        // followed by the field name.
        const Control* precio = l.detail().control(QStringLiteral("txt_precio_item"));
        QVERIFY(precio);
        QCOMPARE(precio->rect, QRect(1000, 0, 1500, 250));
        QCOMPARE(precio->format, QStringLiteral("0.00"));
        QCOMPARE(precio->alignment, Qt::Alignment(Qt::AlignRight));
        QCOMPARE(l.pageHeader().control(QStringLiteral("lbl_precio_item"))->caption,
                 QStringLiteral("Precio"));
    }
};

TAV_TEST(LayoutTest);
#include "tst_layout.moc"
