/*
 * Tests report preview and printing against a table recreated for each test in a temporary
 * database. Each test fills the ventas table through addSales and binds a Ventas layout to a
 * recordset grouped by fecha. It then previews or prints that layout and checks one of these: what
 * ReportPreviews records, what ScriptedDialogs was asked, the visible QPrintPreviewDialog windows,
 * or the PDF read back through the external pdftotext and pdfinfo tools. Before each test, init
 * recreates the table and builds a new recordset; after it, cleanup closes open preview windows,
 * then drops the recordset, then closes the connection, in that order.
 */
#include "paintfixture.h"
#include "platform/data/db.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/report/pdfname.h"
#include "platform/report/preview.h"
#include "support/formsharness.h"
#include "support/reportpreviews.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace paintfixture;
using namespace tav;
using tavtest::ReportPreviews;
using tavtest::ScriptedDialogs;

namespace {

// Rows come back ordered by fecha and then factura, so each date's invoices arrive together under
// the "facturas" child level that groupBy on fecha produces.
data::Command ventasCommand() {
    data::Command c;
    c.name = QStringLiteral("dias");
    c.sql = QStringLiteral("SELECT fecha, factura, nombre, total FROM ventas ORDER BY fecha, factura");
    c.lock = data::LockType::ReadOnly;
    c.shape.groupChild = QStringLiteral("facturas");
    c.shape.groupBy = {QStringLiteral("fecha")};
    return c;
}

// Passing "-" as the output sends the text to stdout; it waits up to 30 s and returns whatever was
// written, empty if the tool did not run.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The value pdfinfo gives after `key` (such as "Pages:" or "Page size:").
QString pdfInfo(const QString& pdf, const QString& key) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    // Takes the text after the first occurrence of key up to the end of that line, trimmed:
    // "Pages:          3" gives "3"; an absent key gives an empty string, which toInt turns into
    // 0.
    const qsizetype at = info.indexOf(key);
    return at < 0 ? QString() : info.mid(at + key.size()).section(QLatin1Char('\n'), 0, 0).trimmed();
}

// Only visible preview dialogs count, so a dialog that was closed but not yet deleted is not
// reported as open.
QList<QPrintPreviewDialog*> previewWindows() {
    QList<QPrintPreviewDialog*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible())
            out << d;
    }
    return out;
}

// A main window: it hosts the child windows.
class Principal : public forms::Form {
public:
    QMdiArea* area = make<QMdiArea>(QStringLiteral("area"));
    // Makes the MDI area the host for child forms once this main window loads; the ownership test
    // shows it before previewing from it.
    void Form_Load() override { forms::setChildHost(area); }
};

// An empty form, used only as the modal window in the ownership test.
class Dialogo : public forms::Form {};

// A window's strip of buttons that a preview holds; it counts its unloads.
class Barra : public forms::Form {
public:
    // Shared by every instance and never reset by the class itself; the test that reads it sets it
    // to 0 first.
    static inline int descargas = 0;
    void Form_Unload(int&) override { ++descargas; }
};

} // namespace

class PaintPreviewTest : public QObject {
    Q_OBJECT
private:
    // Lives as long as the test object, so t.db persists between test functions; init drops and
    // recreates the table so that each test starts empty.
    QTemporaryDir dir_;
    // Rebuilt in init and reset in cleanup, before the connection it reads from is closed.
    std::unique_ptr<data::Recordset> rs_;

    // `perDay` sales on each of two days, numbered from `number`.
    void addSales(int perDay, int number = 1001) {
        // One transaction per call, committed at the end. number keeps counting across both days,
        // so addSales(3) inserts 1001–1003 on the first day and 1004–1006 on the second, each with
        // total 100.25.
        data::Transaction t;
        for (const char* day : {"2026-12-14", "2026-12-15"}) {
            for (int i = 0; i < perDay; ++i, ++number)
                data::exec(
                    QStringLiteral("INSERT INTO ventas VALUES (?, ?, ?, ?)"),
                    {QString::fromLatin1(day), number, QStringLiteral("Paciente %1").arg(number), 100.25});
        }
        t.commit();
    }

private slots:
    void init() {
        data::openConnection(dir_.filePath(QStringLiteral("t.db")), data::OpenMode::Create);
        data::exec(QStringLiteral("DROP TABLE IF EXISTS ventas"));
        data::exec(QStringLiteral(
            "CREATE TABLE ventas (fecha TEXT, factura INTEGER PRIMARY KEY, nombre TEXT, total REAL)"));
        rs_ = std::make_unique<data::Recordset>(ventasCommand());
    }
    void cleanup() {
        // Closing preview windows first keeps a modeless window left by one test from being
        // counted by previewWindows in the next.
        for (QPrintPreviewDialog* d : previewWindows())
            d->close();
        rs_.reset();
        data::closeConnection();
    }

    // A preview shows the rows and header as they stand when it is asked for, with the title and
    // placement the caller gives, the layout's own title, or the program's.
    void previewShowsTheRowsAndHeaderOfTheMoment_data() {
        // The rows cover the title fallback: the caller's title wins over the layout's, and with
        // both empty the window shows the program's own title.
        QTest::addColumn<QString>("layoutTitle");
        QTest::addColumn<QString>("callerTitle");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QString>("shownTitle");
        QTest::newRow("own title, modeless") << "Ventas del Dia"
                                             << "" << false << "Ventas del Dia";
        QTest::newRow("caller's title, modal") << "Ventas del Dia"
                                               << "Facturas" << true << "Facturas";
        QTest::newRow("no title") << ""
                                  << "" << false << "Tavirelmon";
    }
    void previewShowsTheRowsAndHeaderOfTheMoment() {
        QFETCH(QString, layoutTitle);
        QFETCH(QString, callerTitle);
        QFETCH(bool, modal);
        QFETCH(QString, shownTitle);
        // Three invoices a day give 1001 to 1006.
        addSales(3);
        Ventas layout;
        layout.title = layoutTitle;
        layout.setDataSource(rs_.get());
        fillHeader(layout);
        // The filter is set after binding and after fillHeader, and the preview must still honour
        // it. Five invoices remain once 1002 is excluded: 5 × 100.25 = 501.25, the "L. 501.25"
        // checked below.
        rs_->setFilter(data::Filter::parse(QStringLiteral("factura <> 1002")));

        ReportPreviews previews;
        report::preview(layout, {callerTitle, modal ? report::Showing(report::Modal{}) : report::Modeless{},
                                 QRect(0, 1600, 14000, 7000)});
        QCOMPARE(previews.shown().size(), 1);
        const report::PreviewRequest shown = previews.last();
        QCOMPARE(shown.layout, QStringLiteral("Ventas"));
        QCOMPARE(shown.title, shownTitle);
        QCOMPARE(shown.modal(), modal);
        QCOMPARE(shown.geometry, std::optional<QRect>(QRect(0, 1600, 14000, 7000)));
        const QStringList texts = shown.document.texts();
        QVERIFY(texts.contains(QStringLiteral("Laboratorio Clinico Central")));
        QVERIFY(texts.contains(QStringLiteral("1001")));
        QVERIFY2(!texts.contains(QStringLiteral("1002")), "the caller's filter holds");
        QVERIFY(texts.contains(QStringLiteral("L. 501.25")));

        // Changing a caption and previewing again shows that the document is rendered anew on each
        // call. The call without options falls back to modeless with no geometry.
        layout.control(QStringLiteral("laboratorio"))->setCaption(QStringLiteral("Otro Laboratorio"));
        report::preview(layout);
        QVERIFY(previews.last().document.texts().contains(QStringLiteral("Otro Laboratorio")));
        QCOMPARE(previews.last().modal(), false);
        QCOMPARE(previews.last().geometry, std::nullopt);
    }

    // Printing asks for the printer first and then prints every page, on the layout's sheet.
    void printPrintsAllPagesAfterThePrinterDialog() {
        // Thirty a day makes 60 invoices, 1001–1060, enough for more than two half-letter pages;
        // "Paciente 1060" shows that the last row was printed.
        addSales(30);
        Ventas layout(report::PaperSize::halfLetter(), {720, 500, 720, 720});
        layout.setDataSource(rs_.get());
        fillHeader(layout);
        const QString pdf = dir_.filePath(QStringLiteral("impreso.pdf"));
        ScriptedDialogs dialogs;
        // Accepts the printer dialog and directs the output to the PDF file.
        dialogs.expectPrinter(true, pdf);
        ReportPreviews previews;

        QVERIFY(report::print(layout));
        QVERIFY(dialogs.done());
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last().kind, ScriptedDialogs::Kind::Printer);
        QVERIFY2(previews.shown().isEmpty(), "printing shows no preview");
        QCOMPARE(previews.printed().size(), 1);
        QCOMPARE(previews.printed().front().layout, QStringLiteral("Ventas"));
        QCOMPARE(previews.printed().front().title, QStringLiteral("Ventas del Dia"));
        // A separate render with default options gives the page count that pdfinfo must match;
        // half-letter paper reads back as 612 x 396 points.
        const report::Document doc = report::render(layout, report::RenderOptions{});
        QVERIFY(doc.pages.size() > 2);
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages:")).toInt(), static_cast<int>(doc.pages.size()));
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Page size:")), QStringLiteral("612 x 396 pts"));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Laboratorio Clinico Central")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Paciente 1060")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("TOTAL GENERAL:")), qPrintable(text));
    }

    // The printer dialog proposes the report's PDF in the data folder (the open database's folder),
    // named after what the report is: the name given for it, else its title, else the layout's name.
    void printProposesThePdfInTheDataFolder_data() {
        // The rows show each fallback: the title as given; a title whose final full stop is
        // dropped rather than doubled before ".pdf"; a slash turned into a hyphen; and, with
        // neither title nor name, the layout's name "Ventas".
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("nombre"); // given for the layout; empty: none
        QTest::addColumn<QString>("propuesto");
        QTest::newRow("its title") << "Ventas del Dia" << QString() << "Ventas del Dia.pdf";
        QTest::newRow("title ending in a full stop")
            << "Corte Diario de Ventas Realizadas." << QString() << "Corte Diario de Ventas Realizadas.pdf";
        QTest::newRow("title with a slash") << "Cotizacion / Orden" << QString() << "Cotizacion - Orden.pdf";
        QTest::newRow("no title, no name") << QString() << QString() << "Ventas.pdf";
        QTest::newRow("no title, a name") << QString() << "Insumos por Agotarse"
                                          << "Insumos por Agotarse.pdf";
    }
    void printProposesThePdfInTheDataFolder() {
        QFETCH(QString, titulo);
        QFETCH(QString, nombre);
        QFETCH(QString, propuesto);
        addSales(2);
        Ventas layout;
        layout.title = titulo;
        layout.setDataSource(rs_.get());
        // The name is registered under the layout's name and cleared right after print, before any
        // check can fail and return, so it cannot carry over into later rows.
        report::setDocumentName(QStringLiteral("Ventas"), nombre);
        ScriptedDialogs dialogs;
        // Cancelling is enough here, since the proposal is read from what the dialog was shown
        // with.
        dialogs.expectPrinter(false);
        QVERIFY(!report::print(layout));
        report::setDocumentName(QStringLiteral("Ventas"), QString());
        QVERIFY(dialogs.done());
        QCOMPARE(dialogs.last().kind, ScriptedDialogs::Kind::Printer);
        // The proposed folder is the directory that holds the open t.db, compared as an absolute
        // path.
        QCOMPARE(dialogs.last().file.folder, QDir(dir_.path()).absolutePath());
        QCOMPARE(dialogs.last().file.proposedName, propuesto);
    }

    void cancelledPrinterDialogPrintsNothing() {
        addSales(2);
        Ventas layout;
        layout.setDataSource(rs_.get());
        const QString pdf = dir_.filePath(QStringLiteral("cancelado.pdf"));
        ScriptedDialogs dialogs;
        // A cancelled dialog, even with a target file given, leaves print returning false, writes
        // no file and records nothing as printed.
        dialogs.expectPrinter(false, pdf);
        ReportPreviews previews;
        QVERIFY(!report::print(layout));
        QVERIFY(dialogs.done());
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(previews.printed().isEmpty());
    }

    // Under the test recorder a print to the printer itself is recorded and sent nowhere.
    void recordedPrintReachesNoPrinter() {
        addSales(2);
        Ventas layout;
        layout.setDataSource(rs_.get());
        fillHeader(layout);
        ScriptedDialogs dialogs;
        // Accepted with no file, so the job goes to the printer path, which ReportPreviews
        // captures in printed().
        dialogs.expectPrinter(true);
        ReportPreviews previews;
        QVERIFY(report::print(layout));
        QCOMPARE(previews.printed().size(), 1);
        QVERIFY(previews.printed().front().document.texts().contains(
            QStringLiteral("Laboratorio Clinico Central")));
    }

    // Without the hook the program's preview window opens without waiting, where the caller puts
    // it; previewing the layout again refreshes that one window where it stands, and closing it by
    // the layout's name takes it away.
    // A preview stands above the window that shows it, which owns it: the modal window that has the
    // keys (its windows alone answer), else the main window.
    void previewIsOwnedByTheWindowThatShowsIt() {
        tavtest::FormsHarness forms;
        addSales(1);
        Ventas layout;
        layout.setDataSource(rs_.get());
        Principal& main = forms::get<Principal>();
        main.showModeless();
        forms::guard(&main, [&layout] { report::preview(layout); });
        QCOMPARE(previewWindows().size(), 1);
        QCOMPARE(previewWindows().front()->parentWidget(), &main);
        // Matching on the layout's name ignores case: "VENTAS" closes the preview of the "Ventas"
        // layout.
        report::closePreview(QStringLiteral("VENTAS"));
        const QWidget* dueno = nullptr;
        const QWidget* modal = nullptr;
        // The callback runs while Dialogo is shown modally. It notes the dialog and the preview's
        // parent, closes the preview, and unloads the dialog so that the showModal call below
        // returns.
        forms.onModal<Dialogo>([&](Dialogo& d) {
            modal = &d;
            forms::guard(&d, [&layout] { report::preview(layout); });
            QCOMPARE(previewWindows().size(), 1);
            dueno = previewWindows().front()->parentWidget();
            report::closePreview(QStringLiteral("VENTAS"));
            d.unload();
        });
        forms::guard(&main, [] { forms::get<Dialogo>().showModal(); });
        QVERIFY(forms.done());
        QVERIFY(modal);
        QCOMPARE(dueno, modal);
    }

    void modelessPreviewWindowIsOnePerLayout() {
        addSales(2);
        Ventas layout;
        layout.setDataSource(rs_.get());
        // The rect is given in twips; forms::toPixels converts it for the expected position and
        // size.
        report::preview(layout, {QString(), report::Modeless{}, QRect(1500, 1600, 9000, 6000)});
        QList<QPrintPreviewDialog*> open = previewWindows();
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.front()->windowTitle(), QStringLiteral("Ventas del Dia"));
        QCOMPARE(open.front()->pos(), QPoint(forms::toPixels(1500), forms::toPixels(1600)));
        QCOMPARE(open.front()->size(), QSize(forms::toPixels(9000), forms::toPixels(6000)));

        // Events are processed first so the preview widget has laid out its pages before they are
        // counted.
        const auto shownPages = [](QPrintPreviewDialog* d) {
            QApplication::processEvents();
            return d->findChild<QPrintPreviewWidget*>()->pageCount();
        };
        QCOMPARE(shownPages(open.front()), 1);

        // Moved by the user, it stays where it was put, whatever place the caller gives again.
        open.front()->move(40, 50);
        // Forty more a day, numbered from 2001, push the report past one page. Closing the
        // recordset lets the next preview open it again and pick up the new rows.
        addSales(40, 2001);
        rs_->close();
        report::preview(layout,
                        {QStringLiteral("Otra vez"), report::Modeless{}, QRect(1500, 1600, 9000, 6000)});
        open = previewWindows();
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.front()->windowTitle(), QStringLiteral("Otra vez"));
        QCOMPARE(open.front()->pos(), QPoint(40, 50));
        const auto pages = report::render(layout, report::RenderOptions{}).pages.size();
        QVERIFY(pages > 1);
        QCOMPARE(shownPages(open.front()), static_cast<int>(pages));

        report::closePreview(QStringLiteral("VENTAS"));
        QVERIFY(previewWindows().isEmpty());
    }

    // A preview taken away with the window it belongs to (an instalments window unloaded under it)
    // lets its bar go first: the bar unloads as a window of its own, and is destroyed once idle,
    // never inside the preview while it is loaded.
    void aPreviewTakenAwayWithItsOwnerUnloadsItsBar() {
        addSales(2);
        Ventas layout;
        layout.setDataSource(rs_.get());
        tavtest::FormsHarness forms;
        Barra::descargas = 0;
        // A shown application-modal widget becomes the window that owns the next preview, as the
        // parentWidget check confirms.
        auto dueno = std::make_unique<QWidget>();
        dueno->setWindowModality(Qt::ApplicationModal);
        dueno->show();
        // The QPointer turns null once the bar is deleted, which lets the test tell whether the
        // bar outlived its preview.
        const QPointer<Barra> barra = &forms::get<Barra>();
        report::preview(layout, {QString(), report::WithBar{barra.data()}, std::nullopt});
        const QList<QPrintPreviewDialog*> open = previewWindows();
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.front()->parentWidget(), dueno.get());
        QCOMPARE(barra->window(), open.front());

        // Destroying the owner takes the preview with it. The bar must then be unloaded exactly
        // once, hidden and without a parent, and be deleted only when deferred deletions run.
        dueno.reset();
        QVERIFY(previewWindows().isEmpty());
        QVERIFY2(barra, "the bar was destroyed with its preview, loaded");
        QCOMPARE(Barra::descargas, 1);
        QVERIFY(!barra->isLoaded());
        QVERIFY(barra->isHidden());
        QCOMPARE(barra->parentWidget(), nullptr);
        tavtest::processDeletes();
        QVERIFY(!barra);
        QVERIFY(!forms::isLoaded<Barra>());
    }
};

TAV_TEST(PaintPreviewTest);
#include "tst_paintpreview.moc"
