// The sheets of an invoice: listed at every key, reopened read-only by their own number, the unpaid
// question of this window, and the invoice search beside the box.

#include "app/mdiform1.h"
#include "billing/form9.h"
#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "results/form19.h"
#include "results/form20.h"
#include "results/form23.h"
#include "shared/reglas/sesion.h"
#include "storedresults/form25.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using tav::data::exec;
using tav::dialogs::Answer;
using tavtest::clickCell;
using tavtest::gridRows;
using tavtest::typeText;

namespace {

constexpr qint64 kFactura = 40000;

// Stores one sheet as the result windows store it: "celda=valor" cells in order, with the template,
// version 1 and the sheet id.
void hoja(qint64 factura, qint64 numero, int plantilla, qint64 id, const QStringList& celdas) {
    for (const QString& cv : celdas) {
        const qsizetype igual = cv.indexOf(QLatin1Char('='));
        exec(QStringLiteral("INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, celda, valor, "
                            "version, iduniversalformato) VALUES (?, ?, ?, ?, ?, 1, ?)"),
             {factura, numero, plantilla, cv.left(igual), cv.mid(igual + 1), id});
    }
}

void pagada(qint64 factura, bool si) {
    exec(QStringLiteral("UPDATE Factura SET pagada = ? WHERE factura = ?"), {si ? 1 : 0, factura});
}

} // namespace

class TstForm25 : public QObject {
    Q_OBJECT
    std::unique_ptr<tavtest::Mundo> m;

    // Invoice 40000 of Ana Lopez (age "31 Años") with two hematology sheets (1 and 2, ids 7 and 8), a
    // free-text sheet 3 and a parasitology sheet 4; invoice 4 with one urinalysis sheet.
    void laboratorio() {
        tavtest::addEmployee();
        tavtest::addTemplateVersion(
            plantillas::Plantilla::Hematologia,
            {tavtest::addParameter({QStringLiteral("Hemoglobina"), QStringLiteral("g/dL"), {}})});
        tavtest::addInvoice({.numero = kFactura, .paciente = tavtest::addPatient(), .lineas = {}});
        exec(QStringLiteral("UPDATE Factura SET edad_paciente = ? WHERE factura = ?"),
             {QStringLiteral("31 Años"), kFactura});
        tavtest::addInvoice({.numero = 4, .paciente = tavtest::addPatient(), .lineas = {}});
        hoja(kFactura, 1, 2, 7, {"B1=14", "W=uno"});
        hoja(kFactura, 2, 2, 8, {"B1=15", "W=dos"});
        hoja(kFactura, 3, 1, 9, {"1=Texto de la hoja"});
        hoja(kFactura, 4, 5, 10, {"1=quistes"});
        hoja(4, 1, 3, 11, {"B1=Amarillo"});
    }

    Form25& finder(const QString& texto = QString::number(kFactura)) {
        Form25& f = tavtest::showWindow<Form25>();
        f.Text1->setFocus();
        typeText(f.Text1, texto);
        return f;
    }

    // Clicks the row of sheet `numero` (the hidden column) as a user clicks its template name.
    static void elegir(Form25& f, qint64 numero) {
        clickCell(f.Grid1, tavtest::rowOf(f.Grid1, QString::number(numero), 3), 2);
    }

private slots:
    void init() { m = std::make_unique<tavtest::Mundo>(tavtest::Escena{.ventanas = true}); }
    void cleanup() { m.reset(); }

    // Every key lists the invoice the box then holds; an invoice above 32767 lists too, two sheets of
    // one template look alike, text that is no plain number lists nothing and a click then opens
    // nothing.
    void everyKeyListsTheTypedInvoice() {
        laboratorio();
        Form25& f = tavtest::showWindow<Form25>();
        QCOMPARE(f.windowTitle(), QStringLiteral("Impresion de Resultados de Factura"));
        QCOMPARE(f.Grid1->rows(), 1);
        QCOMPARE(f.Grid1->textMatrix(0, 2), QStringLiteral("FORMATO DE EXAMEN"));
        f.Text1->setFocus();
        typeText(f.Text1, QStringLiteral("4"));
        QCOMPARE(gridRows(f.Grid1), QStringList{"|3|Uroanalisis|1"});
        typeText(f.Text1, QStringLiteral("000"));
        QCOMPARE(f.Grid1->rows(), 1);
        typeText(f.Text1, QStringLiteral("0"));
        QCOMPARE(gridRows(f.Grid1), (QStringList{"|2|Hematologia|1", "|2|Hematologia|2",
                                                 "|1|Formato en Blanco|3", "|5|Parasitologia|4"}));
        QCOMPARE(f.Grid1->row(), 4);
        QCOMPARE(f.Grid1->colWidth(3), 1);
        typeText(f.Text1, QStringLiteral("x"));
        QCOMPARE(f.Grid1->rows(), 1);
        clickCell(f.Grid1, 0, 1);
        QVERIFY(m->dialogs.messages().isEmpty());
        QVERIFY(m->forms.done());
    }

    // A click reopens the clicked sheet by its number, read-only, with the invoice patient's name and
    // date; the free-text sheet shows the invoice's age.
    void aClickReopensTheClickedSheet_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<qint64>("id");
        QTest::newRow("first hematology") << 1 << qint64(7);
        QTest::newRow("second hematology") << 2 << qint64(8);
        QTest::newRow("free text") << 3 << qint64(9);
        QTest::newRow("parasitology") << 4 << qint64(10);
    }
    void aClickReopensTheClickedSheet() {
        QFETCH(int, numero);
        QFETCH(qint64, id);
        laboratorio();
        Form25& f = finder();
        bool visto = false;
        auto comprobar = [&](VentanaResultado& w) {
            visto = true;
            QCOMPARE(w.estado(), VentanaResultado::Estado::Consulta);
            QVERIFY(!w.guardar->isEnabled());
            QCOMPARE(w.hoja().idformato, id);
            QCOMPARE(w.hoja().numformato, qint64(numero));
            QCOMPARE(w.hoja().facturas, QList<qint64>{kFactura});
            w.salir->trigger();
        };
        switch (numero) {
        case 1:
        case 2:
            m->forms.onModal<Form20>([&](Form20& w) {
                QCOMPARE(w.Label9->text(), QStringLiteral("Ana Lopez"));
                QCOMPARE(w.Label10->text(), QStringLiteral("14/12/2026"));
                QCOMPARE(w.Grid1->textMatrix(1, 2),
                         numero == 1 ? QStringLiteral("14") : QStringLiteral("15"));
                QVERIFY(!w.Grid1->isEnabled());
                comprobar(w);
            });
            break;
        case 3:
            m->forms.onModal<Form19>([&](Form19& w) {
                QCOMPARE(w.Label8->text(), QStringLiteral("Ana Lopez"));
                QCOMPARE(w.Label10->text(), QStringLiteral("31 Años"));
                QCOMPARE(w.Rich1->toPlainText(), QStringLiteral("Texto de la hoja"));
                QVERIFY(w.Rich1->isReadOnly());
                // Only the lists of pending prints and of a patient's history take these away.
                QVERIFY(w.edit->menuAction()->isEnabled());
                QVERIFY(w.admonformats->menuAction()->isEnabled());
                comprobar(w);
            });
            break;
        default:
            m->forms.onModal<Form23>([&](Form23& w) {
                QCOMPARE(w.Label21->text(), QStringLiteral("Ana Lopez"));
                QCOMPARE(w.Text1->text(), QStringLiteral("quistes"));
                QVERIFY(w.Text1->isReadOnly() || !w.Text1->isEnabled());
                comprobar(w);
            });
        }
        elegir(f, numero);
        QVERIFY(visto);
        QVERIFY(m->forms.done());
        QCOMPARE(idformatoactual, id);
        // Back at the same list, not rebuilt.
        QCOMPARE(f.Grid1->rows(), 5);
        QVERIFY(m->dialogs.messages().isEmpty());
    }

    // An unpaid invoice asks this window's own question first: No opens nothing and leaves the list
    // and the last sheet id as they were; a paid one asks nothing.
    void anUnpaidInvoiceAsksFirst_data() {
        QTest::addColumn<bool>("pagada");
        QTest::addColumn<Answer>("respuesta");
        QTest::addColumn<bool>("abre");
        QTest::newRow("paid") << true << Answer::Yes << true;
        QTest::newRow("unpaid, yes") << false << Answer::Yes << true;
        QTest::newRow("unpaid, no") << false << Answer::No << false;
    }
    void anUnpaidInvoiceAsksFirst() {
        QFETCH(bool, pagada);
        QFETCH(Answer, respuesta);
        QFETCH(bool, abre);
        laboratorio();
        ::pagada(kFactura, pagada);
        idformatoactual = 99;
        Form25& f = finder();
        if (!pagada)
            m->dialogs.expectMessage(
                QStringLiteral("La factura aun no ha sido cancelada en su totalidad. decea continuar"),
                respuesta);
        bool visto = false;
        if (abre)
            m->forms.onModal<Form20>([&](Form20& w) {
                visto = true;
                w.salir->trigger();
            });
        elegir(f, 2);
        QCOMPARE(visto, abre);
        QVERIFY(m->forms.done());
        QCOMPARE(m->dialogs.messages().size(), pagada ? 0 : 1);
        if (!pagada) {
            QCOMPARE(m->dialogs.last().buttons, tav::dialogs::Buttons::YesNo);
            QCOMPARE(m->dialogs.last().title, tav::dialogs::programTitle());
        }
        QCOMPARE(idformatoactual, abre ? qint64(8) : qint64(99));
        QCOMPARE(f.Grid1->rows(), 5);
        QCOMPARE(f.Text1->text(), QString::number(kFactura));
    }

    // A sheet rewritten under another number after the listing opens nothing.
    void aSheetGoneSinceTheListingOpensNothing() {
        laboratorio();
        Form25& f = finder();
        exec(QStringLiteral("UPDATE resultados SET NumFormato = 9 WHERE iduniversalformato = 8"));
        elegir(f, 2);
        QVERIFY(m->forms.done());
        QVERIFY(m->dialogs.messages().isEmpty());
    }

    // "Buscar " shows the invoice search modally; the box and the list are as they were after it.
    // The menu item "Re-impresion de Resultados" opens this window modally.
    void searchAndMenu() {
        laboratorio();
        MDIForm1& principal = tavtest::entrar();
        bool buscado = false;
        bool abierta = false;
        m->forms.onModal<Form25>([&](Form25& f) {
            abierta = true;
            f.Text1->setFocus();
            typeText(f.Text1, QStringLiteral("4"));
            m->forms.onModal<Form9>([&](Form9& b) {
                buscado = true;
                b.unload();
            });
            tavtest::pulsar(f.Command2);
            QCOMPARE(f.Command2->text(), QStringLiteral("Buscar "));
            QCOMPARE(f.Text1->text(), QStringLiteral("4"));
            QCOMPARE(gridRows(f.Grid1), QStringList{"|3|Uroanalisis|1"});
            tavtest::pulsar(f.Command4);
        });
        principal.impresul->trigger();
        QVERIFY(abierta);
        QVERIFY(buscado);
        QVERIFY(!tav::forms::isLoaded<Form25>());
        QVERIFY(m->forms.done());
    }
};

TAV_TEST(TstForm25);
#include "tst_form25.moc"
