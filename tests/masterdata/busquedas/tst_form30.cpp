/*
 * Tests the patient picker Form30, which lists every patient in a four-column grid sorted by first
 * name. The list filters in memory once Option1 (first name) or Option2 (surname) is picked. A
 * click on a patient asks a Yes/No question and, on Yes, previews the DataReport11 report for that
 * patient. For each test, init builds a fresh Entorno with fixed patients and invoices, and
 * cleanup drops it and calls amb1().closeAll().
 */
#include "app/mdiform1.h"
#include "dobles.h"
#include "masterdata/form30.h"
#include "platform/dialogs/dialogs.h"
#include "shared/reglas/amb1.h"
#include "support/reportpreviews.h"

#include <QAction>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalSpy>

#include <memory>

using tav::dialogs::Answer;

// The patient picker of the exams-by-patient report: its list, its in-memory filter and the report
// it previews for the clicked patient.
class TstForm30 : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;
    // Codes of the fixture rows, set by init and used to find their grid rows through column 1.
    qint64 ana = 0;
    qint64 luis = 0;
    qint64 hemograma = 0;
    qint64 glucosa = 0;

    // Takes the form through tav::forms::get and shows it modeless, so tests can read and click
    // its widgets directly.
    static Form30& open() {
        Form30& f = tav::forms::get<Form30>();
        f.showModeless();
        return f;
    }

    // The exact confirmation text the dialog double must see, where name is "first last", for
    // example "Ana Lopez".
    static QString question(const QString& name) {
        return QStringLiteral("Quiere mostrar el reporte del cliente ") + name + QStringLiteral(" ?");
    }

private slots:
    // O'Hara (a quote) and Mar_ia (an underscore) prove that typed characters are matched
    // literally. Ana is billed Hemograma and Luis Glucosa, so a report's exam names tell which
    // patient it shows.
    void init() {
        env = std::make_unique<Entorno>();
        // The lab name that the report is expected to carry among its texts.
        tav::data::exec(QStringLiteral("INSERT INTO datos (nombre_lab) VALUES ('Laboratorio Central')"));
        ana = tavtest::addPatient({QStringLiteral("Ana"), QStringLiteral("Lopez")});
        luis = tavtest::addPatient({QStringLiteral("Luis"), QStringLiteral("Martinez")});
        tavtest::addPatient({QStringLiteral("Rosa"), QStringLiteral("Castro")});
        tavtest::addPatient({QStringLiteral("Pedro"), QStringLiteral("O'Hara")});
        tavtest::addPatient({QStringLiteral("Mar_ia"), QStringLiteral("Diaz")});
        tavtest::addPatient({QStringLiteral("Maria"), QStringLiteral("Sosa")});
        const qint64 tipo = tavtest::addExamType();
        hemograma = tavtest::addExam({tipo, QStringLiteral("Hemograma")});
        glucosa = tavtest::addExam({tipo, QStringLiteral("Glucosa")});
        tavtest::addInvoice({.numero = 501, .paciente = ana, .lineas = {{.examen = hemograma}}});
        tavtest::addInvoice({.numero = 502, .paciente = luis, .lineas = {{.examen = glucosa}}});
    }
    void cleanup() {
        env.reset();
        amb1().closeAll();
    }

    // Before any option is checked the box stays disabled. Row 0 is the header and column 0 is
    // only 300 wide. The six names are in first-name order, with Mar_ia ahead of Maria.
    void loadListsEveryPatientByFirstName() {
        Form30& f = open();
        QCOMPARE(f.windowTitle(), QString());
        QCOMPARE(f.Label1->text(), QStringLiteral("Seleccione el Paciente a consultar"));
        QCOMPARE(f.Frame1->title(), QStringLiteral("Seleccione el criterio de Busqueda"));
        QCOMPARE(f.Option1->text(), QStringLiteral("Nombre"));
        QCOMPARE(f.Option2->text(), QStringLiteral("Apellido"));
        QVERIFY(!f.Option1->isChecked());
        QVERIFY(!f.Option2->isChecked());
        QVERIFY(!f.Text1->isEnabled());
        QCOMPARE(f.Grid1->cols(), 4);
        QCOMPARE(
            (QStringList{f.Grid1->textMatrix(0, 1), f.Grid1->textMatrix(0, 2), f.Grid1->textMatrix(0, 3)}),
            (QStringList{"CODIGO", "NOMBRE", "APELLIDO"}));
        QCOMPARE((QList<int>{f.Grid1->colWidth(0), f.Grid1->colWidth(1), f.Grid1->colWidth(2),
                             f.Grid1->colWidth(3)}),
                 (QList<int>{300, 1000, 2300, 2300}));
        QCOMPARE(column(f.Grid1, 2), (QStringList{"Ana", "Luis", "Mar_ia", "Maria", "Pedro", "Rosa"}));
        // Row 1 is Ana's, and column 1 holds the patient code.
        QCOMPARE(f.Grid1->textMatrix(1, 1), QString::number(ana));
    }

    // Every patient is listed on loading: the rows are copied into the grid once, not twice.
    void loadCopiesThePatientsOnce() {
        Form30& f = open();
        // The model that is a direct child of the grid; each modelReset on it counts as one copy
        // of the rows into the grid.
        auto* model = f.Grid1->findChild<QAbstractItemModel*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(model);
        QSignalSpy copias(model, &QAbstractItemModel::modelReset);
        f.Form_Load();
        // Seven rows: the header plus the six patients.
        QCOMPARE(f.Grid1->rows(), 7);
        QCOMPARE(copias.count(), 1);
    }

    void typingWaitsForAnOption() {
        Form30& f = open();
        // With no option checked the keys are not taken, so the text stays empty and all rows
        // remain.
        tavtest::typeText(f.Text1, QStringLiteral("ez"));
        QCOMPARE(f.Text1->text(), QString());
        QCOMPARE(f.Grid1->rows(), 7);
        clickOption(f.Option2);
        QVERIFY(f.Text1->isEnabled());
        // Checking an option enables the box but does not refilter until a key is typed.
        QCOMPARE(f.Grid1->rows(), 7);
        tavtest::typeText(f.Text1, QStringLiteral("ez"));
        // By surname, "ez" keeps Lopez and Martinez, which are Ana's and Luis's rows.
        QCOMPARE(column(f.Grid1, 3), (QStringList{"Lopez", "Martinez"}));
    }

    // The text is looked for anywhere in the name, letter case ignored; it is never filter syntax.
    void filterFindsThePartAnywhere_data() {
        QTest::addColumn<bool>("bySurname");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        // "RI" matches Maria but not Mar_ia, because case is ignored while the underscore still
        // breaks "ri". No name contains "*" or "%", so those rows find nothing.
        QTest::newRow("surname ending in ez") << true << "ez" << QStringList{"Ana", "Luis"};
        QTest::newRow("first name, any case") << false << "RI" << QStringList{"Maria"};
        QTest::newRow("quote") << true << "o'h" << QStringList{"Pedro"};
        QTest::newRow("underscore is itself") << false << "r_i" << QStringList{"Mar_ia"};
        QTest::newRow("asterisk is itself") << false << "*" << QStringList{};
        QTest::newRow("percent is itself") << false << "%" << QStringList{};
        // Text shaped like a filter expression is searched for as plain text, so it finds nothing.
        QTest::newRow("filter syntax is text") << false << "a' or NOMBRE like '*" << QStringList{};
    }
    void filterFindsThePartAnywhere() {
        QFETCH(bool, bySurname);
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        Form30& f = open();
        clickOption(bySurname ? f.Option2 : f.Option1);
        tavtest::typeText(f.Text1, typed);
        QCOMPARE(column(f.Grid1, 2), names);
    }

    void emptyingTheBoxKeepsTheLastFilter() {
        Form30& f = open();
        clickOption(f.Option2);
        tavtest::typeText(f.Text1, QStringLiteral("sa"));
        QCOMPARE(column(f.Grid1, 3), QStringList{"Sosa"});
        // The first backspace leaves "s" and refilters. The second empties the box but does not
        // apply an empty filter.
        tavtest::typeText(f.Text1, QStringLiteral("\b\b"));
        QCOMPARE(f.Text1->text(), QString());
        // The last text that filtered was "s".
        QCOMPARE(column(f.Grid1, 3), (QStringList{"Sosa", "Castro"}));
    }

    // Checking the other option does not refilter. The next key then makes "as", which is searched
    // in surnames and keeps only Castro.
    void switchingOptionsWaitsForTheNextKey() {
        Form30& f = open();
        clickOption(f.Option1);
        tavtest::typeText(f.Text1, QStringLiteral("a"));
        const QStringList byName = column(f.Grid1, 2);
        QCOMPARE(byName, (QStringList{"Ana", "Mar_ia", "Maria", "Rosa"}));
        clickOption(f.Option2);
        QCOMPARE(column(f.Grid1, 2), byName);
        tavtest::typeText(f.Text1, QStringLiteral("s"));
        QCOMPARE(column(f.Grid1, 3), QStringList{"Castro"});
    }

    // The list is the window's own: the shared patients recordset that another window holds keeps its
    // rows and its filter while this one loads and narrows its list.
    void sharedPatientsRecordsetIsLeftAlone() {
        // The shared recordset is opened and narrowed to Rosa before the form opens, so any change
        // the form makes to it would show up below.
        tav::data::Recordset& compartido = amb1().rsPacientes;
        compartido.open(QStringLiteral("SELECT nombre_paciente FROM Pacientes ORDER BY cod_paciente"));
        compartido.setFilter(QStringLiteral("nombre_paciente = 'Rosa'"));
        Form30& f = open();
        clickOption(f.Option1);
        tavtest::typeText(f.Text1, QStringLiteral("ar"));
        // By first name, "ar" keeps only Mar_ia and Maria.
        QCOMPARE(column(f.Grid1, 2), (QStringList{"Mar_ia", "Maria"}));
        QVERIFY(compartido.isOpen());
        QCOMPARE(compartido.recordCount(), 1);
        QCOMPARE(compartido.field(QStringLiteral("nombre_paciente")).toString(), QStringLiteral("Rosa"));
    }

    // Each patient confirmed gets a report of his own; No previews nothing and keeps the filter.
    void pickAsksThenPreviewsThePatientsReport() {
        // Records every report preview shown while it is alive.
        tavtest::ReportPreviews previews;
        Form30& f = open();
        env->dialogs.expectMessage(question(QStringLiteral("Ana Lopez")), Answer::Yes);
        // The row is found by Ana's code, so it does not depend on the list order; column 2 is
        // clicked.
        clickCell(f.Grid1, rowOf(f.Grid1, QString::number(ana), 1), 2);
        QCOMPARE(env->dialogs.last().buttons, tav::dialogs::Buttons::YesNo);
        QCOMPARE(env->dialogs.last().title, tav::dialogs::programTitle());
        // After the pick, the grid's current column is moved back to 1.
        QCOMPARE(f.Grid1->col(), 1);
        // Exactly one preview is shown. It is modal, uses layout DataReport11, and has the lab
        // name and Ana's Hemograma but not Luis's Glucosa.
        QCOMPARE(previews.layouts(), QStringList{"DataReport11"});
        QVERIFY(previews.last().modal());
        QStringList texts = previews.last().document.texts();
        QVERIFY2(texts.contains(QStringLiteral("Laboratorio Central")), qPrintable(texts.join('|')));
        QVERIFY2(texts.contains(QStringLiteral("Hemograma")), qPrintable(texts.join('|')));
        QVERIFY(!texts.contains(QStringLiteral("Glucosa")));
        QVERIFY(f.isVisible());

        env->dialogs.expectMessage(question(QStringLiteral("Luis Martinez")), Answer::Yes);
        // A click in the surname column picks the row just as a click in the first-name column
        // does.
        clickCell(f.Grid1, rowOf(f.Grid1, QString::number(luis), 1), 3);
        texts = previews.last().document.texts();
        QVERIFY2(texts.contains(QStringLiteral("Glucosa")), qPrintable(texts.join('|')));
        QVERIFY(!texts.contains(QStringLiteral("Hemograma")));

        // Saves the report recordset's filter so the test can show that answering No leaves it as
        // it was.
        const QString filtro = amb1().rsRepClienteexamen_Grouping.filter().text();
        env->dialogs.expectMessage(question(QStringLiteral("Ana Lopez")), Answer::No);
        clickCell(f.Grid1, rowOf(f.Grid1, QString::number(ana), 1), 2);
        // Answering No adds no third preview.
        QCOMPARE(previews.shown().size(), 2);
        QCOMPARE(amb1().rsRepClienteexamen_Grouping.filter().text(), filtro);
        QVERIFY(f.isVisible());
    }

    // A second preview of one patient shows what was billed to him since the first.
    void previewShowsInvoicesBilledSince() {
        tavtest::ReportPreviews previews;
        Form30& f = open();
        env->dialogs.expectMessage(question(QStringLiteral("Ana Lopez")), Answer::Yes);
        clickCell(f.Grid1, 1, 2);
        // Invoice 503 is billed to Ana after her first preview. Only the second preview lists
        // Glucosa, so the report reads the invoices again on each pick.
        tavtest::addInvoice({.numero = 503, .paciente = ana, .lineas = {{.examen = glucosa}}});
        env->dialogs.expectMessage(question(QStringLiteral("Ana Lopez")), Answer::Yes);
        clickCell(f.Grid1, 1, 2);
        QVERIFY(!previews.shown().first().document.texts().contains(QStringLiteral("Glucosa")));
        QVERIFY(previews.last().document.texts().contains(QStringLiteral("Glucosa")));
    }

    void headerClickTakesTheFirstPatientListed() {
        Form30& f = open();
        clickOption(f.Option2);
        tavtest::typeText(f.Text1, QStringLiteral("ez"));
        // Row 2 (Luis) is made current before the header click.
        f.Grid1->setRow(2);
        env->dialogs.expectMessage(question(QStringLiteral("Ana Lopez")), Answer::No);
        // A click on header row 0 moves the current row to 1 and asks about its patient, Ana.
        clickCell(f.Grid1, 0, 2);
        QCOMPARE(f.Grid1->row(), 1);
    }

    void emptyListAsksNothing() {
        Form30& f = open();
        clickOption(f.Option1);
        // "zz" matches no first name, leaving only the header row.
        tavtest::typeText(f.Text1, QStringLiteral("zz"));
        QCOMPARE(f.Grid1->rows(), 1);
        clickCell(f.Grid1, 0, 2);
        // With no patient listed, a header click shows no dialog at all.
        QVERIFY(env->dialogs.shown().isEmpty());
    }

    void mainWindowItemShowsItModally() {
        bool shown = false;
        // Runs when Form30 is shown modally: it records whether the form was visible and then
        // unloads it, which lets the modal call return.
        env->forms.onModal<Form30>([&](Form30& f) {
            shown = f.isVisible();
            f.unload();
        });
        // The main window's repexpa action is the one that opens the picker.
        tav::forms::get<MDIForm1>().repexpa->trigger();
        QVERIFY(shown);
        QVERIFY(env->forms.done());
    }
};

TAV_TEST(TstForm30);
#include "tst_form30.moc"
