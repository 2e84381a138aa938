/*
 * Checks the structure of every registered layout rather than particular printed values. This
 * covers lookup by name, data command, width, the laboratory header, controls staying inside their
 * sections and the page width, caption widths in twips, PDF names, long exam names and group sums
 * under their columns. The fixture is built once for the whole class. cleanup unloads the layouts
 * whose default instances some tests change, and tests that open commands or edit rows undo that
 * through a local object's destructor on every exit.
 */
#include "fixture.h"
#include "platform/data/db.h"
#include "platform/report/pdfname.h"
#include "platform/report/render.h"
#include "shared/reglas/amb1.h"
#include "shared/reportes/datareport17.h"
#include "shared/reportes/datareport19.h"
#include "shared/reportes/datareport24.h"
#include "shared/reportes/registroreportes.h"
#include "support/anchos.h"
#include "support/testmain.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QTest>

#include <cmath>

#include <memory>

using namespace listados;

class LayoutsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Fixture> db_;

private slots:
    void initTestCase() {
        reportesbase::registrarlayouts();
        db_ = std::make_unique<Fixture>();
    }
    void cleanupTestCase() { db_.reset(); }
    void cleanup() {
        // These four layouts are unloaded after each test function, so a caption or picture set on
        // a default instance, as in headerCaptionsAndPicturePrint, does not leak into later tests.
        for (const char* name : {"DataReport17", "DataReport19", "DataReport24", "ReporComision"})
            tav::report::unload(QString::fromLatin1(name));
    }

    // Every layout is found by its name, shows the command it names from the data environment and
    // opens with the laboratory header that the header procedure fills.
    void everyLayoutByName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("rtn");
        // Each row gives the command the layout reads, its printable width in twips and whether
        // its header has a tax-number line. DataReport19 is the only row without one.
        QTest::newRow("DataReport17") << "DataReport17"
                                      << "rcuentas" << 8655 << true;
        QTest::newRow("DataReport18") << "DataReport18"
                                      << "rcpagadas" << 8670 << true;
        QTest::newRow("DataReport24") << "DataReport24"
                                      << "cuentascliente_Grouping" << 8535 << true;
        QTest::newRow("ReporComision") << "ReporComision"
                                       << "comision_Grouping" << 8625 << true;
        QTest::newRow("DataReport11") << "DataReport11"
                                      << "RepClienteexamen_Grouping" << 8610 << true;
        QTest::newRow("DataReport21") << "DataReport21"
                                      << "Repremitidos" << 8535 << true;
        QTest::newRow("DataReport22") << "DataReport22"
                                      << "repcambios" << 8655 << true;
        QTest::newRow("DataReport16") << "DataReport16"
                                      << "tempo" << 8535 << true;
        QTest::newRow("DataReport3") << "DataReport3"
                                     << "rexamenes" << 8565 << true;
        QTest::newRow("DataReport14") << "DataReport14"
                                      << "rexamenes" << 8670 << true;
        QTest::newRow("DataReport19") << "DataReport19"
                                      << "tipoexamen" << 8745 << false;
        QTest::newRow("DataReport6") << "DataReport6"
                                     << "InsuProv_Grouping" << 8535 << true;
        QTest::newRow("DataReport7") << "DataReport7"
                                     << "RepCompras_Grouping" << 8625 << true;
        QTest::newRow("DataReport8") << "DataReport8"
                                     << "RepInsumos" << 8595 << true;
        QTest::newRow("DataReport9") << "DataReport9"
                                     << "Repcomp_Grouping" << 8535 << true;
        QTest::newRow("DataReport10") << "DataReport10"
                                      << "RepFacgan" << 8640 << true;
        QTest::newRow("DataReport12") << "DataReport12"
                                      << "RepAgotado" << 8535 << true;
    }
    void everyLayoutByName() {
        QFETCH(QString, name);
        QFETCH(QString, command);
        QFETCH(int, width);
        QFETCH(bool, rtn);
        // The name is looked up in upper case, yet name() must return it in its registered case,
        // so lookup ignores case.
        tav::report::Layout* layout = tav::report::instance(name.toUpper());
        QVERIFY2(layout, qPrintable(name));
        QCOMPARE(layout->name(), name);
        QCOMPARE(layout->dataMember(), command);
        // The layout's data source must be the same recordset object that the data environment
        // holds for that command.
        QCOMPARE(layout->dataSource(), amb1().recordset(command));
        QCOMPARE(layout->width, width);

        tav::report::Section* header = layout->section(QStringLiteral("Encabezado"));
        QVERIFY(header);
        // The section found as "Encabezado" must be the report header itself, not a separate
        // section with the same name.
        QCOMPARE(header, &layout->reportHeader());
        QCOMPARE(header->control(QStringLiteral("logo"))->kind, tav::report::ControlKind::Picture);
        for (const char* label : {"laboratorio", "direccion"})
            QCOMPARE(header->control(QString::fromLatin1(label))->kind, tav::report::ControlKind::Label);
        QCOMPARE(header->control(QStringLiteral("rtn")) != nullptr, rtn);

        // Every control stays inside the printable width.
        for (tav::report::Section* s : layout->sections()) {
            for (const auto& c : s->controls()) {
                // A line's right edge is its larger x. For other controls, QRect::right() is
                // inclusive, so 1 is added: a box at left 100 and width 200 has right() 299 and
                // ends at 300.
                const int right = c->kind == tav::report::ControlKind::Line
                                      ? std::max(c->line.x1(), c->line.x2())
                                      : c->rect.right() + 1;
                QVERIFY2(right <= width, qPrintable(s->name + QStringLiteral(".") + c->name));
                // Lines are exempt. Every other control must end inside its section: in a section
                // 300 tall, a box at top 200 and height 100 has bottom 299 and passes.
                QVERIFY2(c->kind == tav::report::ControlKind::Line || c->rect.bottom() < s->height,
                         qPrintable(s->name + QStringLiteral(".") + c->name));
            }
        }
    }

    // A report without a title of its own proposes its PDF under the name registered with its
    // layout; one registered without a name, under the layout's name.
    void pdfNamesRegisteredWithTheirLayouts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pdf");
        QTest::newRow("DataReport6") << "DataReport6"
                                     << "Insumos por Proveedor.pdf";
        QTest::newRow("DataReport12") << "DataReport12"
                                      << "Insumos por Agotarse.pdf";
        QTest::newRow("DataReport19") << "DataReport19"
                                      << "Membrete.pdf";
        QTest::newRow("DataReport24") << "DataReport24"
                                      << "Cuentas por Cobrar por Seguro y Paciente.pdf";
        QTest::newRow("ReporComision") << "ReporComision"
                                       << "Comisiones de Medicos.pdf";
        QTest::newRow("DataReport20, no name") << "DataReport20"
                                               << "DataReport20.pdf";
    }
    void pdfNamesRegisteredWithTheirLayouts() {
        QFETCH(QString, name);
        QFETCH(QString, pdf);
        // An empty Document has no title, so the proposed name can only come from the layout's
        // registration. fileName() drops the folder part of the path.
        QCOMPARE(QFileInfo(tav::report::proposedPdf(tav::report::Document{}, name)).fileName(), pdf);
    }

    // No fixed caption is cut off: each one-line label is as wide as its text in its font, measured
    // as the printer draws it (twips).
    void captionsFitTheirBoxes_data() { addEveryLayoutRow(); }
    void captionsFitTheirBoxes() {
        QFETCH(QString, name);
        // The 1×1 image serves only as a paint device with 1440 dots per inch, which is 1440 /
        // 0.0254 ≈ 56693 dots per meter. Font metrics on it therefore come out in twips, the units
        // of the layout rectangles.
        QImage twips(1, 1, QImage::Format_RGB32);
        twips.setDotsPerMeterX(static_cast<int>(std::lround(1440 / 0.0254)));
        twips.setDotsPerMeterY(twips.dotsPerMeterX());
        const tav::report::Layout* layout = tav::report::instance(name);
        QVERIFY(layout);
        for (const tav::report::Section* s : layout->sections()) {
            for (const auto& c : s->controls()) {
                // Only one-line fixed labels are measured. Wrapping labels may break their text
                // over several lines, and captions starting with '%' are skipped.
                if (c->kind != tav::report::ControlKind::Label || c->wordWrap || c->caption.startsWith(u'%'))
                    continue;
                const double width = QFontMetricsF(c->font.toQFont(), &twips).horizontalAdvance(c->caption);
                QVERIFY2(width <= c->rect.width(), qPrintable(QStringLiteral("%1.%2 \"%3\": %4 > %5")
                                                                  .arg(s->name, c->name, c->caption)
                                                                  .arg(width)
                                                                  .arg(c->rect.width())));
            }
        }
        tav::report::unload(name);
    }

    // Every heading and caption prints whole on the layout's first page, over the fixture's rows.
    void headingsPrintWhole_data() { addEveryLayoutRow(); }
    void headingsPrintWhole() {
        QFETCH(QString, name);
        // The destructor closes the commands however the function returns, including an early
        // return from a failed QVERIFY. The queries opened below then do not stay open into later
        // rows.
        struct Cerrar {
            ~Cerrar() { amb1().closeAll(); }
        } cerrar;
        // These two commands print nothing until opened, so they are opened over their whole
        // tables so that those layouts have rows.
        amb1().rsrepcambios.open(QStringLiteral("SELECT * FROM historialcambios"));
        amb1().rsRepAgotado.open(QStringLiteral("SELECT * FROM Insumos"));
        tav::report::Layout* layout = tav::report::instance(name);
        QVERIFY(layout);
        const tav::report::Document doc = tav::report::render(*layout, {printedAt()});
        QVERIFY(!doc.pages.empty());
        tavtest::etiquetasEnteras(doc.pages.front(), name);
        tav::report::unload(name);
    }

    // A long exam name prints whole in its column: a listing's row grows to hold its lines and the
    // next row starts under it; the invoice form keeps its lines in place and prints the name smaller.
    void longExamNamesPrintWhole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QString>("filter");
        QTest::newRow("profit") << "DataReport10" << false << "anulada=0";
        QTest::newRow("exams per patient") << "DataReport11" << false << QString();
        QTest::newRow("invoice") << "DataReport1" << true << "factura = 10";
        QTest::newRow("void preview") << "DataReport13" << true << "factura = 10";
    }
    void longExamNamesPrintWhole() {
        QFETCH(QString, name);
        QFETCH(bool, fixed);
        QFETCH(QString, filter);
        const QString largo = QStringLiteral(
            "Perfil Lipidico Completo con Colesterol Total HDL LDL VLDL y Trigliceridos Sericos");
        // On every exit, this closes the commands and renames exam 1 back to "Hemograma". Later
        // rows and other tests expect the fixture's original name.
        struct Restaurar {
            ~Restaurar() {
                amb1().closeAll();
                tav::data::exec(QStringLiteral(
                    "UPDATE Examenes SET examen = 'Hemograma' WHERE cod_descripcionexamen = 1"));
            }
        } restaurar;
        tav::data::exec(QStringLiteral("UPDATE Examenes SET examen = ? WHERE cod_descripcionexamen = 1"),
                        {largo});
        tav::report::Layout* layout = tav::report::instance(name);
        QVERIFY(layout);
        // Rows with an empty filter print their command as it stands. The others open the layout's
        // own command and then narrow it to the rows wanted.
        if (!filter.isEmpty()) {
            layout->dataSource()->open();
            layout->dataSource()->setFilter(filter);
        }
        const tav::report::Control* column = layout->detail().control(QStringLiteral("txt_examen"));
        QVERIFY(column);
        const tav::report::Document doc = tav::report::render(*layout, {printedAt()});
        for (const tav::report::Page& page : doc.pages)
            tavtest::textosEnteros(page, name);
        const auto names = tavtest::textosDe(doc, QStringLiteral("txt_examen"));
        int found = 0;
        // The loop stops one short of the end so that names[i + 1] exists. A long name printed
        // last is therefore not checked, which is why found must be positive at the end.
        for (size_t i = 0; i + 1 < names.size(); ++i) {
            const tav::report::Item& item = *names[i];
            if (item.text != largo)
                continue;
            ++found;
            // The printed item is placed at the page's left margin plus the column's left edge and
            // keeps the column's width.
            QCOMPARE(item.rect.left(), layout->margins.left() + column->rect.left());
            QCOMPARE(item.rect.width(), column->rect.width());
            // The invoice forms keep the column's height and shrink the font instead, to no
            // smaller than 5 points.
            if (fixed) {
                QCOMPARE(item.rect.height(), column->rect.height());
                QVERIFY2(item.font.pointSize < column->font.pointSize && item.font.pointSize >= 5,
                         qPrintable(QString::number(item.font.pointSize)));
            } else {
                // Listings keep the font and let the row grow taller than the column's design
                // height.
                QVERIFY(item.rect.height() > column->rect.height());
                QCOMPARE(item.font.pointSize, column->font.pointSize);
            }
            // The next line of the same bill comes right under it.
            QCOMPARE(names[i + 1]->rect.top(), item.rect.bottom() + 1);
        }
        QVERIFY(found > 0);
        tav::report::unload(name);
    }

    // A group's sum of a field that the rows print stands under that field's column.
    void groupSumsUnderTheirColumns_data() { captionsFitTheirBoxes_data(); }
    void groupSumsUnderTheirColumns() {
        QFETCH(QString, name);
        tav::report::Layout* layout = tav::report::instance(name);
        QVERIFY(layout);
        // For each group level, each Function control in the footer is paired with each detail
        // Field control that has the same data field, ignoring case.
        for (int level = 0; level < layout->groupCount(); ++level) {
            for (const auto& sum : layout->groupFooter(level).controls()) {
                if (sum->kind != tav::report::ControlKind::Function)
                    continue;
                for (const auto& field : layout->detail().controls()) {
                    if (field->kind != tav::report::ControlKind::Field ||
                        field->dataField.compare(sum->dataField, Qt::CaseInsensitive) != 0)
                        continue;
                    // The sum must share the field's right edge and may be narrower, but must not
                    // start left of the field.
                    QVERIFY2(sum->rect.right() == field->rect.right() &&
                                 sum->rect.left() >= field->rect.left(),
                             qPrintable(sum->name));
                }
            }
        }
        tav::report::unload(name);
    }

    // What the header procedure sets stays on the default instance and prints until it is unloaded.
    void headerCaptionsAndPicturePrint() {
        QImage logo(24, 12, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        DataReport24& layout = tav::report::instance<DataReport24>();
        // The header is named in lower case, yet section("Encabezado") finds it. Lookup by name
        // also returns the same default instance as instance<DataReport24>(), so captions set
        // through either show in the render below.
        QCOMPARE(layout.reportHeader().name, QStringLiteral("encabezado"));
        tav::report::Section* header =
            tav::report::instance(QStringLiteral("DataReport24"))->section(QStringLiteral("Encabezado"));
        header->control(QStringLiteral("logo"))->setPicture(logo);
        header->control(QStringLiteral("laboratorio"))->setCaption(QStringLiteral("Laboratorio Central"));
        header->control(QStringLiteral("direccion"))
            ->setCaption(QStringLiteral("Calle 1 telefono: 2222-0000 fax: 2222-0001"));
        header->control(QStringLiteral("rtn"))->setCaption(QStringLiteral("08019999"));

        const auto doc = tav::report::render(tav::report::instance<DataReport24>(), {printedAt()});
        const auto& first = doc.pages.front();
        QCOMPARE(first.find(QStringLiteral("logo")).front()->kind, tav::report::ItemKind::Image);
        // The logo prints as an image at the expected position and size in twips.
        QCOMPARE(first.find(QStringLiteral("logo")).front()->rect, QRect(1440, 1440, 2430, 1080));
        const QString diff = mismatch(doc, {{"laboratorio", {"Laboratorio Central"}},
                                            {"direccion", {"Calle 1 telefono: 2222-0000 fax: 2222-0001"}},
                                            {"rtn", {"08019999"}}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));

        // Unloading discards the default instance, so the next instance<DataReport24>() is built
        // afresh with its design caption "Laboratorio" and no picture.
        tav::report::unload<DataReport24>();
        QCOMPARE(tav::report::instance<DataReport24>().control(QStringLiteral("laboratorio"))->caption,
                 QStringLiteral("Laboratorio"));
        QVERIFY(tav::report::instance<DataReport24>().control(QStringLiteral("logo"))->picture.isNull());
    }

    // The commission layout's header: a narrower logo, the tax line under the name.
    void commissionHeaderVariant() {
        tav::report::Layout* layout = tav::report::instance(QStringLiteral("ReporComision"));
        const tav::report::Control* logo = layout->control(QStringLiteral("logo"));
        const tav::report::Control* name = layout->control(QStringLiteral("laboratorio"));
        const tav::report::Control* rtn = layout->control(QStringLiteral("rtn"));
        const tav::report::Control* address = layout->control(QStringLiteral("direccion"));
        QCOMPARE(logo->rect.width(), 2100);
        // The tax line sits below the top of the laboratory name and to the right of the logo. The
        // address comes under the tax line and spans the full layout width.
        QVERIFY(rtn->rect.top() > name->rect.top() && rtn->rect.left() >= logo->rect.right());
        QVERIFY(address->rect.top() > rtn->rect.bottom());
        QCOMPARE(address->rect.width(), layout->width);
    }
};

TAV_TEST(LayoutsTest);
#include "tst_layouts.moc"
