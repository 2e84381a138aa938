// Reopening a stored sheet: the unpaid question first, then the sheet's own window in view mode with
// the caller's name and date and the invoice's age; printing marks only that sheet's lines.

#include "platform/data/db.h"
#include "platform/widgets/flexgrid.h"
#include "results/abrirformatoguardado.h"
#include "results/form19.h"
#include "results/form20.h"
#include "results/form21.h"
#include "results/form22.h"
#include "results/form23.h"
#include "results/form36.h"
#include "support/mundo.h"

#include <QLabel>
#include <QTest>

using namespace resultados;
using tav::data::exec;
using tav::dialogs::Answer;
using tavtest::count;

namespace {

// An invoice of one line of patient `paciente`, paid or not, with its age text.
qint64 factura(bool pagada, const QString& edad = QStringLiteral("24 Años 2 meses")) {
    const qint64 examen = tavtest::addExam();
    const qint64 numero = tavtest::addInvoice({.lineas = {{examen}, {examen}}});
    exec(QStringLiteral("UPDATE Factura SET pagada = ?, edad_paciente = ? WHERE factura = ?"),
         {pagada ? 1 : 0, edad, numero});
    return numero;
}

// Stores one cell of sheet `id` (number `numero` of `factura`, template `plantilla`).
void celda(qint64 factura, qint64 numero, int plantilla, const QString& celda, const QString& valor,
           qint64 id) {
    exec(QStringLiteral("INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, celda, valor, "
                        "iduniversalformato) VALUES (?, ?, ?, ?, ?, ?)"),
         {factura, numero, plantilla, celda, valor, id});
}

QString etiqueta(const QWidget& w, const char* nombre) {
    const QLabel* l = w.findChild<QLabel*>(QLatin1String(nombre));
    return l ? l->text() : QStringLiteral("<no %1>").arg(QLatin1String(nombre));
}

// Queues a check of the window of template `plantilla`: its class, labels, read-only state and value.
void alabrir(tavtest::Mundo& m, int plantilla, std::function<void(VentanaResultado&)> comprobar) {
    auto cerrar = [comprobar](VentanaResultado& w) {
        comprobar(w);
        w.salir->trigger();
    };
    switch (plantilla) {
    case 1:
        m.forms.onModal<Form19>(cerrar);
        break;
    case 2:
        m.forms.onModal<Form20>(cerrar);
        break;
    case 3:
        m.forms.onModal<Form21>(cerrar);
        break;
    case 4:
        m.forms.onModal<Form22>(cerrar);
        break;
    case 5:
        m.forms.onModal<Form23>(cerrar);
        break;
    case 6:
        m.forms.onModal<Form36>(cerrar);
        break;
    default:
        QFAIL("no window");
    }
}

} // namespace

class AbrirFormatoGuardadoTest : public QObject {
    Q_OBJECT
private slots:
    // Each template opens in its own window, read-only, with the caller's name and date, the stored
    // value in its place and the invoice's age only where the template shows one.
    void eachTemplateOpensInItsWindow_data() {
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<QString>("celda");
        QTest::addColumn<QByteArray>("nombre");
        QTest::addColumn<QByteArray>("fecha");
        QTest::newRow("1 free text") << 1 << "1" << QByteArray("Label8") << QByteArray("Label9");
        QTest::newRow("2 hematology") << 2 << "B3" << QByteArray("Label9") << QByteArray("Label10");
        QTest::newRow("3 urinalysis") << 3 << "D4" << QByteArray("Label9") << QByteArray("Label10");
        QTest::newRow("4 chemistry") << 4 << "E2" << QByteArray("Label9") << QByteArray("Label10");
        QTest::newRow("5 parasitology") << 5 << "7" << QByteArray("Label21") << QByteArray("Label22");
        QTest::newRow("6 chemistry text") << 6 << "1" << QByteArray("Label8") << QByteArray("Label9");
    }
    void eachTemplateOpensInItsWindow() {
        QFETCH(int, plantilla);
        QFETCH(QString, celda);
        QFETCH(QByteArray, nombre);
        QFETCH(QByteArray, fecha);
        tavtest::Mundo m;
        const qint64 f = factura(true);
        ::celda(f, 1, plantilla, celda, QStringLiteral("Valor guardado"), 40);
        ::celda(f, 1, plantilla, QStringLiteral("W"), QStringLiteral("Comentario"), 40);
        bool visto = false;
        alabrir(m, plantilla, [&](VentanaResultado& w) {
            visto = true;
            QCOMPARE(etiqueta(w, nombre.constData()), QStringLiteral("Rosa Perez"));
            QCOMPARE(etiqueta(w, fecha.constData()), QStringLiteral("03/02/2014"));
            if (plantilla == 1)
                QCOMPARE(etiqueta(w, "Label10"), QStringLiteral("24 Años 2 meses"));
            QCOMPARE(w.estado(), VentanaResultado::Estado::Consulta);
            QVERIFY(!w.guardar->isEnabled());
            QCOMPARE(w.hoja().idformato, 40);
            QCOMPARE(w.hoja().facturas, QList<qint64>{f});
            if (auto* g = w.findChild<tav::widgets::FlexGrid*>(QStringLiteral("Grid1"))) {
                const auto rc = celdarejilla(celda);
                QVERIFY(rc);
                QVERIFY2(g->textMatrix(rc->first, rc->second).contains(QStringLiteral("Valor guardado")),
                         qPrintable(g->textMatrix(rc->first, rc->second)));
                QVERIFY(!g->isEnabled());
            }
        });
        const Reapertura r = abrirformatoguardado(f, hojaguardada(40), QStringLiteral("Rosa Perez"),
                                                  QStringLiteral("03/02/2014"));
        QCOMPARE(r, Reapertura::Mostrada);
        QVERIFY(visto);
        QVERIFY(m.dialogs.messages().isEmpty());
    }

    // The unpaid question comes before anything opens: No opens nothing, Yes and a paid invoice open
    // the sheet, an invoice without a row asks nothing; a missing sheet or one of an unknown template
    // opens nothing after the question.
    void unpaidQuestionComesFirst_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<bool>("pregunta");
        QTest::addColumn<Answer>("respuesta");
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<Reapertura>("esperado");
        QTest::newRow("paid") << 0 << false << Answer::Yes << 2 << Reapertura::Mostrada;
        QTest::newRow("unpaid, yes") << 1 << true << Answer::Yes << 2 << Reapertura::Mostrada;
        QTest::newRow("unpaid, no") << 1 << true << Answer::No << 2 << Reapertura::Rechazada;
        QTest::newRow("no invoice row") << 2 << false << Answer::Yes << 2 << Reapertura::Mostrada;
        QTest::newRow("unpaid, no sheet") << 1 << true << Answer::Yes << 0 << Reapertura::SinHoja;
        QTest::newRow("unknown template") << 1 << true << Answer::Yes << 7 << Reapertura::SinHoja;
    }
    void unpaidQuestionComesFirst() {
        QFETCH(int, caso);
        QFETCH(bool, pregunta);
        QFETCH(Answer, respuesta);
        QFETCH(int, plantilla);
        QFETCH(Reapertura, esperado);
        tavtest::Mundo m;
        const qint64 f = caso == 2 ? 777 : factura(caso == 0);
        if (plantilla > 0)
            celda(f, 1, plantilla, QStringLiteral("B1"), QStringLiteral("12"), 5);
        if (pregunta)
            m.dialogs.expectMessage(kFacturaPendiente, respuesta);
        if (esperado == Reapertura::Mostrada)
            alabrir(m, plantilla, [](VentanaResultado&) {});
        QCOMPARE(abrirformatoguardado(f, hojaguardada(5), QStringLiteral("Ana Lopez"), QString()), esperado);
        if (pregunta) {
            const auto visto = m.dialogs.last();
            QCOMPARE(visto.buttons, tav::dialogs::Buttons::YesNo);
            QCOMPARE(visto.icon, tav::dialogs::Icon::None);
            QCOMPARE(visto.title, tav::dialogs::programTitle());
        }
        QVERIFY(m.forms.done());
    }

    // Printing a reopened sheet marks the lines of its own sheet id, not the invoice's other lines.
    void printingMarksOnlyTheSheetsLines() {
        tavtest::Mundo m;
        const qint64 f = factura(true);
        exec(QStringLiteral("UPDATE FacturaDetalle SET evaluado = 1, iduniversalformato = "
                            "CASE WHEN rowid = (SELECT MIN(rowid) FROM FacturaDetalle WHERE factura = ?) "
                            "THEN 8 ELSE 9 END WHERE factura = ?"),
             {f, f});
        celda(f, 1, 1, QStringLiteral("1"), QStringLiteral("Negativo"), 8);
        celda(f, 2, 1, QStringLiteral("1"), QStringLiteral("Positivo"), 9);
        m.forms.onModal<Form19>([&](Form19& w) {
            m.dialogs.expectDefaultPrinter(m.pdf());
            w.imprimir->trigger();
            w.salir->trigger();
        });
        QCOMPARE(abrirformatoguardado(f, hojaguardada(8), {}, {}), Reapertura::Mostrada);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FacturaDetalle WHERE num_impresion = 1 "
                                      "AND iduniversalformato = 8")),
                 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FacturaDetalle WHERE num_impresion = 0 "
                                      "AND iduniversalformato = 9")),
                 1);
    }
};

TAV_TEST(AbrirFormatoGuardadoTest);
#include "tst_abrirformatoguardado.moc"
