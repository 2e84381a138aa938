// The grid sheets on the screen of a small laptop: every text of the grid shown and printed whole.

#include "../entorno.h"
#include "platform/print/print.h"
#include "results/form20.h"
#include "results/form21.h"
#include "results/form22.h"
#include "support/anchos.h"
#include "support/titulos.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QScreen>

#include <memory>

using namespace resultados;
using tav::dialogs::Answer;
using tavtest::addParameter;
using tavtest::addTemplateVersion;
using tavtest::kAnchos;
using tavtest::todoCabe;

namespace {

const QString kDescartar = QStringLiteral("El resultado no ha sido guardado. Desea descartarlo?");

// A template of `lineas` lines that fills both groups of its grid, each line with one of the wide
// reference values for everyone and the unit `unidad`.
QList<qint64> plantillaAncha(plantillas::Plantilla plantilla, int lineas, const QString& unidad) {
    QList<qint64> codigos;
    for (int i = 0; i < lineas; ++i) {
        const auto& [nombre, referencia] = kAnchos.at(i % kAnchos.size());
        codigos << addParameter({QString::fromUtf8(nombre) + QStringLiteral(" %1").arg(i + 1),
                                 unidad,
                                 {{4, QString::fromUtf8(referencia)}}});
    }
    addTemplateVersion(plantilla, codigos);
    return codigos;
}

} // namespace

class TstAnchos : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    // The grid of each sheet shows every reference value, unit and typed value whole, on screen and
    // on the printed sheet: a column grows past its designed width as far as its widest text needs,
    // the grid grows with it, and the window still shows the whole grid on a 1366x768 screen.
    void everyTextIsShownWhole_data() {
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<bool>("vistaprevia");
        QTest::addColumn<QList<int>>("minimos");
        QTest::addColumn<QString>("referencia"); // the text expected in cell (1, 3) or (1, 2)
        QTest::addColumn<QString>("tecleado");   // cell (2, 2) once a long value is typed; none on a preview
        const QString unidad = QStringLiteral("x10^3 células por µL");
        const QString valor = QStringLiteral("Muestra coagulada, repetir");
        QTest::newRow("hematology sheet") << 2 << false << QList<int>{0, 2300, 1300, 1700, 2200, 1500, 1700}
                                          << QStringLiteral("4.5 - 11.0 x10^3/µL") << valor;
        QTest::newRow("hematology preview")
            << 2 << true << QList<int>{0, 2300, 1300, 1700, 2200, 1500, 1700} << unidad << QString();
        QTest::newRow("urinalysis sheet") << 3 << false << QList<int>{0, 3700, 1600, 3700, 1600} << unidad
                                          << valor; // the value typed replaces the unit the cell showed
        QTest::newRow("chemistry sheet") << 4 << false << QList<int>{0, 2300, 1800, 1400, 2200, 2000, 1600}
                                         << QStringLiteral("4.5 - 11.0 x10^3/µL") << valor;
    }
    void everyTextIsShownWhole() {
        QFETCH(int, plantilla);
        QFETCH(bool, vistaprevia);
        QFETCH(QList<int>, minimos);
        QFETCH(QString, referencia);
        QFETCH(QString, tecleado);
        const Factura f = facturaConCola(kBruno);
        const int lineas[] = {0, 0, 22, 32, 34};
        const QList<qint64> codigos = plantillaAncha(plantillas::desdecodigo(plantilla), lineas[plantilla],
                                                     QStringLiteral("x10^3 células por µL"));
        QList<QImage> impresas;
        tav::print::testing::setPrintHook([&](const QImage& i) { impresas << i; });
        bool visto = false;
        enRejilla(*env, plantilla, [&](VentanaRejilla& w) {
            visto = true;
            const bool unidad = vistaprevia || plantilla == 3;
            QCOMPARE(w.Grid1->textMatrix(1, unidad ? 2 : 3), referencia);
            todoCabe(w.Grid1, minimos);
            if (!vistaprevia) {
                // A value typed wider than its column widens it too.
                typeCell(w.Grid1, 2, 2, QStringLiteral("Muestra coagulada, repetir"));
                QCOMPARE(w.celda(2, 2), tecleado);
                todoCabe(w.Grid1, minimos);
            }
            // The window shows the whole grid on the screen of a small laptop, the grown one too,
            // once the window has taken its new layout.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCOMPARE(w.screen()->geometry().size(), QSize(1366, 768));
            const QRect rejilla(w.Grid1->mapTo(&w, QPoint(0, 0)), w.Grid1->size());
            QVERIFY2(w.rect().contains(rejilla), qPrintable(QStringLiteral("grid %1,%2 %3x%4 in %5x%6")
                                                                .arg(rejilla.x())
                                                                .arg(rejilla.y())
                                                                .arg(rejilla.width())
                                                                .arg(rejilla.height())
                                                                .arg(w.width())
                                                                .arg(w.height())));
            QVERIFY2(w.width() <= 1366 && w.height() <= 768,
                     qPrintable(QStringLiteral("%1x%2").arg(w.width()).arg(w.height())));
            // The printed sheet is the whole frame, the grid whole inside it.
            env->dialogs.expectPrinter(true, env->pdf());
            w.pdf->trigger();
            QCOMPARE(impresas.size(), 1);
            const QImage papel = tav::print::widgetImage(*w.Frame1);
            QVERIFY(impresas[0] == papel);
            const QRect enpapel(w.Grid1->mapTo(w.Frame1, QPoint(0, 0)), w.Grid1->size());
            QVERIFY(w.Frame1->rect().contains(enpapel));
            QCOMPARE(papel.size(), w.Frame1->size() * 3);
            if (!vistaprevia)
                env->dialogs.expectMessage(kDescartar, Answer::Yes);
            w.salir->trigger();
        });
        if (vistaprevia)
            abrirhoja(resultados::vistaprevia(plantillas::desdecodigo(plantilla), codigos));
        else
            abrirhoja(hojanueva(plantillas::desdecodigo(plantilla), f.numero, f.entradas(), {}, {}));
        tav::print::testing::setPrintHook({});
        QVERIFY(visto);
        QVERIFY(pdfEscrito(env->pdf()));
    }

    // Each result window shows every menu of its menu bar whole on the screen of a small laptop,
    // none behind the bar's overflow button.
    void everyMenuIsShownWhole_data() {
        QTest::addColumn<int>("plantilla");
        QTest::newRow("free text") << 1;
        QTest::newRow("hematology") << 2;
        QTest::newRow("urinalysis") << 3;
        QTest::newRow("chemistry") << 4;
        QTest::newRow("parasitology") << 5;
        QTest::newRow("chemistry free text") << 6;
    }
    void everyMenuIsShownWhole() {
        QFETCH(int, plantilla);
        const Factura f = facturaConCola(kBruno);
        plantillaAncha(plantillas::desdecodigo(plantilla), 2, QStringLiteral("mg/dL"));
        QString ventana;
        QStringList cortados;
        env->forms.onAnyModal([&](tav::forms::Form& w) {
            ventana = QString::fromLatin1(w.metaObject()->className());
            cortados = tavtest::menusCortados();
            w.unload();
        });
        abrirhoja(hojanueva(plantillas::desdecodigo(plantilla), f.numero, f.entradas(), {}, {}));
        QVERIFY(!ventana.isEmpty());
        QCOMPARE(cortados, QStringList());
    }
};

TAV_TEST(TstAnchos);
#include "tst_sheetwidths.moc"
