#include "entorno.h"
#include "results/form19.h"
#include "results/form20.h"
#include "results/form21.h"
#include "results/form23.h"
#include "workqueue/form3view.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <memory>

using tav::dialogs::Icon;
using tav::forms::get;
using tavtest::addExam;
using tavtest::addExamType;
using tavtest::addPatient;
using tavtest::Patient;

namespace {

const QString kOtroPaciente =
    QStringLiteral("No puede agregar examenes de un paciente distinto, intente nuevamente");
const QString kOtraFactura =
    QStringLiteral("Ha seleccionado examenes de diferente factura, solo puede usar formato en blanco");

// Exam types Hematologia, Uroanalisis and Quimica (nothing pending); Ana Lopez billed two
// Hemogramas, an Examen de Orina and a Consulta (no result sheet) on invoice 1; Bruno Diaz one
// Hemograma on invoice 2. Queue rows 1 and 2 Hemograma, 3 Orina, 4 Consulta, 5 Bruno's Hemograma.
struct Mundo {
    qint64 hematologia = addExamType(QStringLiteral("Hematologia"));
    qint64 uroanalisis = addExamType(QStringLiteral("Uroanalisis"));
    qint64 quimica = addExamType(QStringLiteral("Quimica"));
    qint64 hemograma = addExam({hematologia, QStringLiteral("Hemograma"), 150, true});
    qint64 orina = addExam({uroanalisis, QStringLiteral("Examen de Orina"), 80, true});
    qint64 consulta = addExam({hematologia, QStringLiteral("Consulta"), 50, false});
    qint64 glucosa = addExam({quimica, QStringLiteral("Glucosa"), 60, true});
    qint64 ana = addPatient();
    qint64 bruno = addPatient({QStringLiteral("Bruno"), QStringLiteral("Diaz"), QStringLiteral("Masculino"),
                               QStringLiteral("1980-06-15"), 0, false});
    qint64 f1 = facturar(ana, {{hemograma, 2, 0}, {orina, 1, 0}, {consulta, 1, 0}});
    qint64 f2 = facturar(bruno, {{hemograma, 1, 0}}, QStringLiteral("34 Años 1 meses"));
};

const QStringList kPorExamen{"Hematologia*",      "  Hemograma",       "    1  Ana Lopez",
                             "    2  Ana Lopez",  "    5  Bruno Diaz", "Uroanalisis*",
                             "  Examen de Orina", "    3  Ana Lopez",  "Quimica*"};

Form3view& abrirMesa() {
    Form3view& f = get<Form3view>();
    f.showModeless();
    return f;
}

void click(QAbstractButton* b) {
    QVERIFY2(b->isVisible() && b->isEnabled(),
             qPrintable(b->objectName() + QStringLiteral(" cannot be clicked")));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Shows the queue row `texto` and adds it.
void agregar(Form3view& f, const QString& texto) {
    clickNodo(f.TreeView1, texto);
    click(f.Command4);
}

QStringList detalle(const Form3view& f) {
    return {f.Label8->text(), f.Label4->text(),  f.Label6->text(),
            f.Label5->text(), f.Label11->text(), f.Label12->text()};
}

bool mismaImagen(const QPixmap& a, const QPixmap& b) {
    return !a.isNull() && a.toImage() == b.toImage();
}

} // namespace

// The work bench driven as a technician drives it: the two trees, the detail, the selection and
// its rules, the template choice, the reset and the opening of a new sheet.
class TstForm3view : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    void opensOnThePendingExams() {
        Mundo m;
        QCOMPARE(mesaabierta, 0);
        Form3view& f = abrirMesa();
        QCOMPARE(mesaabierta, 1);
        QCOMPARE(f.windowTitle(), QStringLiteral("Mesa de Trabajo"));
        QVERIFY(f.Option1->isChecked());
        QCOMPARE(arbol(f.TreeView1), kPorExamen);
        QCOMPARE(f.segundoniveltree, 5);
        QVERIFY(!f.TreeView1->isHidden());
        QCOMPARE(f.TreeView1->currentItem()->text(0), QStringLiteral("Hematologia"));
        for (const char* grupo : {"Hematologia", "Hemograma", "Uroanalisis", "Examen de Orina"})
            QVERIFY2(!nodo(f.TreeView1, QString::fromUtf8(grupo))->isExpanded(), grupo);

        QCOMPARE(f.Grid1->rows(), 2);
        QCOMPARE(f.Grid1->cols(), 6);
        const QStringList encabezados{
            "", "                    EXAMEN", "        NOMBRE PACIENTE", "            EDAD", "", ""};
        const int anchos[] = {300, 3000, 2700, 2000, 0, 0};
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(f.Grid1->textMatrix(0, c), encabezados[c]);
            QCOMPARE(f.Grid1->colWidth(c), anchos[c]);
        }
        QStringList entradas;
        for (int i = 0; i < f.Combo1->count(); ++i)
            entradas << f.Combo1->itemText(i);
        QCOMPARE(entradas, (QStringList{"1  Formato en Blanco", "2  Hematologia", "3  Uroanalisis",
                                        "4  Quimica - Clinica", "5  Parasitologia"}));
        QCOMPARE(f.Combo1->currentText(), QStringLiteral(">>> Seleccione la Plantilla a Utilizar <<<"));
        for (QWidget* w : {static_cast<QWidget*>(f.Label10), static_cast<QWidget*>(f.Combo1),
                           static_cast<QWidget*>(f.Command6), static_cast<QWidget*>(f.List1),
                           static_cast<QWidget*>(f.Label11), static_cast<QWidget*>(f.Label12)})
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QCOMPARE(f.Label10->text(), QStringLiteral("Seleccione la Plantilla"));
        QVERIFY(f.Image1->pixmap().isNull());
        QCOMPARE(detalle(f), (QStringList{"", "", "", "", "", ""}));
        QVERIFY(f.Command3->isEnabled());

        f.unload();
        QCOMPARE(mesaabierta, 0);
    }

    // The patient view lists only patients with pending rows, by first names; an empty queue leaves
    // it empty and hidden, while the exam view still shows every exam type.
    void patientViewAndAnEmptyQueue() {
        Mundo m;
        const qint64 zoe = addPatient({QStringLiteral("Abel"), QStringLiteral("Zelaya")});
        facturar(zoe, {{m.orina, 1, 0}});
        Form3view& f = abrirMesa();
        QTest::mouseClick(f.Option2, Qt::LeftButton);
        QCOMPARE(arbol(f.TreeView1).first(),
                 QStringLiteral("Hematologia*")); // a view takes effect at the next rebuild
        click(f.Command3);
        QCOMPARE(arbol(f.TreeView1),
                 (QStringList{QStringLiteral("%1 Abel Zelaya*").arg(zoe), "  6  Examen de Orina",
                              QStringLiteral("%1 Ana Lopez*").arg(m.ana), "  1  Hemograma", "  2  Hemograma",
                              "  3  Examen de Orina", QStringLiteral("%1 Bruno Diaz*").arg(m.bruno),
                              "  5  Hemograma"}));
        QCOMPARE(f.segundoniveltree, 3);

        mesatrabajo::limpiarcola();
        click(f.Command3);
        QVERIFY(arbol(f.TreeView1).isEmpty());
        QVERIFY(f.TreeView1->isHidden());
        QTest::mouseClick(f.Option1, Qt::LeftButton);
        click(f.Command3);
        QCOMPARE(arbol(f.TreeView1), (QStringList{"Hematologia*", "Uroanalisis*", "Quimica*"}));
        QVERIFY(!f.TreeView1->isHidden());
    }

    void collapseAndExpand() {
        Mundo m;
        Form3view& f = abrirMesa();
        f.TreeView1->setCurrentItem(nodo(f.TreeView1, QStringLiteral("1  Ana Lopez")));
        click(f.Command2);
        for (const char* grupo : {"Hematologia", "Hemograma", "Uroanalisis", "Examen de Orina", "Quimica"})
            QVERIFY2(nodo(f.TreeView1, QString::fromUtf8(grupo))->isExpanded(), grupo);
        QCOMPARE(f.TreeView1->currentItem()->text(0), QStringLiteral("Hematologia"));
        click(f.Command1);
        for (const char* grupo : {"Hematologia", "Hemograma", "Uroanalisis", "Examen de Orina"})
            QVERIFY2(!nodo(f.TreeView1, QString::fromUtf8(grupo))->isExpanded(), grupo);
    }

    // A click on a queue row shows it; a click on a group clears the detail while nothing is
    // selected; a row that left the queue meanwhile shows nothing.
    void clickShowsTheRow() {
        Mundo m;
        Form3view& f = abrirMesa();
        clickNodo(f.TreeView1, QStringLiteral("3  Ana Lopez"));
        QCOMPARE(detalle(f),
                 (QStringList{"Examen de Orina", "Ana Lopez", "Femenino", "34 Años 1 meses", "1", "3"}));
        clickNodo(f.TreeView1, QStringLiteral("Hematologia"));
        QCOMPARE(detalle(f), (QStringList{"", "", "", "", "1", "3"}));
        clickNodo(f.TreeView1, QStringLiteral("5  Bruno Diaz"));
        QCOMPARE(detalle(f),
                 (QStringList{"Hemograma", "Bruno Diaz", "Masculino", "34 Años 1 meses", "2", "5"}));
        tav::data::exec(QStringLiteral("DELETE FROM EvaluadoTemporal WHERE correlativo = 1"));
        clickNodo(f.TreeView1, QStringLiteral("1  Ana Lopez"));
        QCOMPARE(detalle(f), (QStringList{"", "", "", "", "2", "5"}));
        click(f.Command4); // nothing shown: nothing to add
        QCOMPARE(f.Grid1->rows(), 2);
    }

    // An added row goes into the grid and out of the tree; a second unit of a selected exam cannot
    // join; rows of another patient, also one of the same name, are not shown.
    void addingRowsOfOnePatient() {
        Mundo m;
        const qint64 tocaya = addPatient();
        facturar(tocaya, {{m.orina, 1, 0}});
        Form3view& f = abrirMesa();
        agregar(f, QStringLiteral("1  Ana Lopez"));
        QCOMPARE(filasGrid(f.Grid1), (QStringList{"Hemograma|Ana Lopez|34 Años 1 meses|1|1", "||||"}));
        QVERIFY(!nodo(f.TreeView1, QStringLiteral("1  Ana Lopez")));
        QVERIFY(!f.Command3->isEnabled());
        for (QWidget* w : {static_cast<QWidget*>(f.Label10), static_cast<QWidget*>(f.Combo1),
                           static_cast<QWidget*>(f.Command6)})
            QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
        QCOMPARE(tavtest::listItems(f.List1), QStringList{"1"});

        click(f.Command4);
        agregar(f, QStringLiteral("2  Ana Lopez"));
        QCOMPARE(f.Grid1->rows(), 3);
        QVERIFY(nodo(f.TreeView1, QStringLiteral("2  Ana Lopez")));

        clickNodo(f.TreeView1, QStringLiteral("5  Bruno Diaz"));
        QCOMPARE(detalle(f),
                 (QStringList{"Hemograma", "Ana Lopez", "Femenino", "34 Años 1 meses", "1", "2"}));
        clickNodo(f.TreeView1, QStringLiteral("6  Ana Lopez"));
        QCOMPARE(f.Label12->text(), QStringLiteral("2"));
        clickNodo(f.TreeView1, QStringLiteral("Hematologia"));
        QCOMPARE(f.Label12->text(), QStringLiteral("2"));

        agregar(f, QStringLiteral("3  Ana Lopez"));
        QCOMPARE(filasGrid(f.Grid1), (QStringList{"Hemograma|Ana Lopez|34 Años 1 meses|1|1",
                                                  "Examen de Orina|Ana Lopez|34 Años 1 meses|3|1", "||||"}));
        QCOMPARE(tavtest::listItems(f.List1), QStringList{"1"});
        QVERIFY(env->dialogs.shown().isEmpty());
    }

    // An added row leaves the tree; the current node stays with its patient: on a row of theirs
    // beside it, else on its group, never on another patient's row.
    void theSelectionStaysWithThePatient() {
        Mundo m;
        Form3view& f = abrirMesa();
        agregar(f, QStringLiteral("2  Ana Lopez"));
        QCOMPARE(f.TreeView1->currentItem()->text(0), QStringLiteral("1  Ana Lopez"));
        QCOMPARE(f.TreeView1->selectedItems().value(0), f.TreeView1->currentItem());
        agregar(f, QStringLiteral("3  Ana Lopez"));
        QCOMPARE(f.TreeView1->currentItem()->text(0), QStringLiteral("Examen de Orina"));
        QCOMPARE(f.seleccion().filas().size(), 2);

        click(f.Command5);
        QTest::mouseClick(f.Option2, Qt::LeftButton);
        click(f.Command3);
        agregar(f, QStringLiteral("1  Hemograma"));
        QCOMPARE(f.TreeView1->currentItem()->text(0), QStringLiteral("2  Hemograma"));
        agregar(f, QStringLiteral("3  Examen de Orina"));
        QCOMPARE(f.TreeView1->currentItem()->text(0), QStringLiteral("2  Hemograma"));
        QCOMPARE(f.TreeView1->selectedItems().value(0), f.TreeView1->currentItem());
    }

    // Rows of two invoices of one patient share only a free-text sheet.
    void twoInvoicesTakeOnlyFreeText() {
        Mundo m;
        const qint64 f3 = facturar(m.ana, {{m.glucosa, 1, 0}});
        Form3view& f = abrirMesa();
        agregar(f, QStringLiteral("1  Ana Lopez"));
        agregar(f, QStringLiteral("6  Ana Lopez"));
        QCOMPARE(tavtest::listItems(f.List1), (QStringList{"1", QString::number(f3)}));
        env->dialogs.expectMessage(kOtraFactura);
        elegir(f.Combo1, QStringLiteral("2  Hematologia"));
        QCOMPARE(env->dialogs.last().icon, Icon::Information);
        QCOMPARE(env->dialogs.last().about, QStringLiteral("Combo1"));
        QCOMPARE(tavtest::foco(), QStringLiteral("Combo1"));
        QCOMPARE(env->dialogs.last().title, tav::dialogs::programTitle());
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("1  Formato en Blanco"));
        QVERIFY(f.Image1->pixmap().isNull());
        elegir(f.Combo1, QStringLiteral("1  Formato en Blanco"));
        QVERIFY(mismaImagen(f.Image1->pixmap(), f.ImageList1[1]));
    }

    void sampleOfEachTemplate_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<int>("codigo");
        QTest::newRow("free text") << "1  Formato en Blanco" << 1;
        QTest::newRow("hematology") << "2  Hematologia" << 2;
        QTest::newRow("urinalysis") << "3  Uroanalisis" << 3;
        QTest::newRow("chemistry") << "4  Quimica - Clinica" << 4;
        QTest::newRow("parasitology") << "5  Parasitologia" << 5;
    }
    void sampleOfEachTemplate() {
        QFETCH(QString, entrada);
        QFETCH(int, codigo);
        Mundo m;
        Form3view& f = abrirMesa();
        agregar(f, QStringLiteral("1  Ana Lopez"));
        elegir(f.Combo1, entrada);
        QCOMPARE(f.Combo1->currentText(), entrada);
        // The choice shows "code  name" and carries the code as its data.
        QCOMPARE(f.Combo1->currentData().toLongLong(), qint64(codigo));
        QCOMPARE(plantillas::codigo(f.plantillaelegida()), qint64(codigo));
        QVERIFY(mismaImagen(f.Image1->pixmap(), f.ImageList1[codigo]));
        for (int otro = 1; otro <= 5; ++otro)
            QCOMPARE(f.ImageList1[otro].toImage() == f.ImageList1[codigo].toImage(), otro == codigo);
    }

    // Keys typed into the tree or the template choice change nothing.
    void typingIsDiscarded() {
        Mundo m;
        Form3view& f = abrirMesa();
        tavtest::typeText(f.TreeView1, QStringLiteral("U5"));
        QCOMPARE(f.TreeView1->currentItem()->text(0), QStringLiteral("Hematologia"));
        agregar(f, QStringLiteral("1  Ana Lopez"));
        tavtest::typeText(f.Combo1, QStringLiteral("2\b"));
        QCOMPARE(f.Combo1->currentText(), QStringLiteral(">>> Seleccione la Plantilla a Utilizar <<<"));
    }

    // "Cancelar" empties the selection and brings the bench back to the exam view.
    void cancelResets() {
        Mundo m;
        Form3view& f = abrirMesa();
        agregar(f, QStringLiteral("1  Ana Lopez"));
        elegir(f.Combo1, QStringLiteral("2  Hematologia"));
        QTest::mouseClick(f.Option2, Qt::LeftButton);
        resultadoguardado = 1;
        click(f.Command5);
        QCOMPARE(resultadoguardado, 0);
        QVERIFY(f.Option1->isChecked());
        QCOMPARE(arbol(f.TreeView1), kPorExamen);
        QCOMPARE(filasGrid(f.Grid1), QStringList{"||||"});
        QCOMPARE(f.Grid1->textMatrix(0, 2), QStringLiteral("        NOMBRE PACIENTE"));
        QCOMPARE(f.Grid1->colWidth(1), 3000);
        for (QWidget* w : {static_cast<QWidget*>(f.Label10), static_cast<QWidget*>(f.Combo1),
                           static_cast<QWidget*>(f.Command6)})
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QVERIFY(f.Image1->pixmap().isNull());
        QVERIFY(f.Command3->isEnabled());
        QCOMPARE(detalle(f), (QStringList{"", "", "", "", "", "1"}));
        QVERIFY(tavtest::listItems(f.List1).isEmpty());
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("Seleccione el Formato de Resultado"));

        // The bench works on as before.
        agregar(f, QStringLiteral("5  Bruno Diaz"));
        QCOMPARE(filasGrid(f.Grid1), (QStringList{"Hemograma|Bruno Diaz|34 Años 1 meses|5|2", "||||"}));
        click(f.Command6); // no template chosen: nothing opens
    }

    // With no template chosen nothing opens. The bench takes no sheet id ahead of a save (the sheet
    // takes its own inside its save): the ids it hands on stay 0.
    void fillWithoutATemplate() {
        Mundo m;
        Form3view& f = abrirMesa();
        agregar(f, QStringLiteral("1  Ana Lopez"));
        tav::data::exec(
            QStringLiteral("INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, celda, "
                           "iduniversalformato) VALUES (9, 1, 2, 'W', 41)"));
        nuevoidformato = 7;
        idformatoactual = 7;
        click(f.Command6);
        QCOMPARE(nuevoidformato, 0);
        QCOMPARE(idformatoactual, 0);
        QCOMPARE(f.Grid1->rows(), 3);
    }

    // The chosen window opens on the selection's patient, laid out for the invoice patient's
    // category; closed unsaved, the bench keeps its selection and choice.
    void fillOpensTheChosenSheet() {
        Mundo m;
        tavtest::addTemplateVersion(plantillas::Plantilla::Hematologia,
                                    {tavtest::addParameter({QStringLiteral("Hemoglobina"),
                                                            QStringLiteral("g/dL"),
                                                            {{1, QStringLiteral("13-17 g/dL")},
                                                             {2, QStringLiteral("12-15 g/dL")}}})});
        Form3view& f = abrirMesa();
        agregar(f, QStringLiteral("5  Bruno Diaz"));
        elegir(f.Combo1, QStringLiteral("2  Hematologia"));
        env->forms.onModal<Form20>([&](Form20& w) {
            QCOMPARE(w.Label9->text(), QStringLiteral("Bruno Diaz"));
            QCOMPARE(w.Label10->text(), QStringLiteral("01/08/2014"));
            QCOMPARE(w.Grid1->textMatrix(1, 1), QStringLiteral("Hemoglobina"));
            QCOMPARE(w.Grid1->textMatrix(1, 3), QStringLiteral("13-17 g/dL"));
            QCOMPARE(w.hoja().facturas, QList<qint64>{m.f2});
            QCOMPARE(w.hoja().entradas, (QList<resultados::EntradaCola>{{m.f2, 5}}));
            w.salir->trigger();
        });
        click(f.Command6);
        QVERIFY(env->forms.done());
        QCOMPARE(filasGrid(f.Grid1), (QStringList{"Hemograma|Bruno Diaz|34 Años 1 meses|5|2", "||||"}));
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("2  Hematologia"));
        QCOMPARE(f.Grid1->row(), 1);
        QCOMPARE(f.Grid1->col(), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EvaluadoTemporal")), 5);
    }

    // A template that has no version yet opens without lines; parasitology shows name and date.
    void sheetsWithoutLines() {
        Mundo m;
        Form3view& f = abrirMesa();
        agregar(f, QStringLiteral("3  Ana Lopez"));
        elegir(f.Combo1, QStringLiteral("3  Uroanalisis"));
        env->forms.onModal<Form21>([&](Form21& w) {
            QCOMPARE(w.Label9->text(), QStringLiteral("Ana Lopez"));
            QCOMPARE(w.hoja().version, 0);
            for (int r = 1; r < w.Grid1->rows(); ++r) {
                if (r == 8)
                    continue;
                for (int c : {1, 2, 3, 4})
                    QVERIFY2(w.Grid1->textMatrix(r, c).isEmpty(),
                             qPrintable(QStringLiteral("%1,%2").arg(r).arg(c)));
            }
            w.salir->trigger();
        });
        click(f.Command6);
        elegir(f.Combo1, QStringLiteral("5  Parasitologia"));
        env->forms.onModal<Form23>([&](Form23& w) {
            QCOMPARE(w.Label21->text(), QStringLiteral("Ana Lopez"));
            QCOMPARE(w.Label22->text(), QStringLiteral("01/08/2014"));
            w.salir->trigger();
        });
        click(f.Command6);
        QVERIFY(env->forms.done());
    }

    // A free-text sheet covers the rows of two invoices: it opens on the first row's patient and
    // age, stores its text under each invoice with one sheet id, and the saved sheet resets the
    // bench.
    void freeTextSheetOfTwoInvoices() {
        Mundo m;
        const qint64 f3 = facturar(m.ana, {{m.glucosa, 1, 0}}, QStringLiteral("35 Años 0 meses"));
        Form3view& f = abrirMesa();
        agregar(f, QStringLiteral("1  Ana Lopez"));
        agregar(f, QStringLiteral("6  Ana Lopez"));
        elegir(f.Combo1, QStringLiteral("1  Formato en Blanco"));
        env->forms.onModal<Form19>([&](Form19& w) {
            QCOMPARE(w.Label8->text(), QStringLiteral("Ana Lopez"));
            QCOMPARE(w.Label9->text(), QStringLiteral("01/08/2014"));
            QCOMPARE(w.Label10->text(), QStringLiteral("34 Años 1 meses"));
            tavtest::typeText(w.Rich1, QStringLiteral("Glucosa: 90 mg/dL"));
            env->dialogs.expectMessage(QStringLiteral("El resultado ha sido guardado exitosamente"))
                .expectMessage(QStringLiteral("El resultado ha sido guardado exitosamente"));
            w.guardar->trigger();
            w.salir->trigger();
        });
        click(f.Command6);
        QVERIFY(env->forms.done());
        QCOMPARE(celdas(m.f1), QStringList{"1=Glucosa: 90 mg/dL"});
        QCOMPARE(celdas(f3), QStringList{"1=Glucosa: 90 mg/dL"});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT iduniversalformato) FROM resultados")), 1);
        QCOMPARE(cola(m.f1), (QList<qint64>{2, 3, 4}));
        QVERIFY(cola(f3).isEmpty());
        QCOMPARE(filasGrid(f.Grid1), QStringList{"||||"});
        QVERIFY(tavtest::listItems(f.List1).isEmpty());
        QVERIFY(!nodo(f.TreeView1, QStringLiteral("6  Ana Lopez")));
        QVERIFY(nodo(f.TreeView1, QStringLiteral("2  Ana Lopez")));
    }

    // A grid template chosen while the rows were of one invoice is refused once rows of a second
    // invoice have joined: no sheet of one invoice closes another's exams.
    void choiceMadeBeforeASecondInvoice() {
        Mundo m;
        facturar(m.ana, {{m.glucosa, 1, 0}});
        Form3view& f = abrirMesa();
        agregar(f, QStringLiteral("1  Ana Lopez"));
        elegir(f.Combo1, QStringLiteral("2  Hematologia"));
        agregar(f, QStringLiteral("6  Ana Lopez"));
        env->dialogs.expectMessage(kOtraFactura);
        click(f.Command6);
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("1  Formato en Blanco"));
        QCOMPARE(f.Grid1->rows(), 4);
    }
};

TAV_TEST(TstForm3view);
#include "tst_form3view.moc"
