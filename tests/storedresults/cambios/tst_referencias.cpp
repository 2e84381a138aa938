// A chemistry sheet keeps the reference values it printed: the reprint prints them again and the
// amendment shows and keeps them, whatever the template's ranges became since.

#include "entorno.h"

#include "platform/print/print.h"
#include "results/form22.h"
#include "storedresults/form25.h"
#include "storedresults/menucambio.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>

using tavtest::addParameter;
using tavtest::clickCell;

namespace {

const QString kGuardado = QStringLiteral("El resultado ha sido guardado exitosamente");

// A chemistry template whose first line, Glucosa, has the range "70-110 mg/dL" and whose right group
// opens with Urea, "10-50 mg/dL"; returns their codes.
std::pair<qint64, qint64> plantillaQuimica() {
    const qint64 glucosa = addParameter(
        {QStringLiteral("Glucosa"), QStringLiteral("mg/dL"), {{4, QStringLiteral("70-110 mg/dL")}}});
    const qint64 urea = addParameter({QStringLiteral("Urea"), {}, {{4, QStringLiteral("10-50 mg/dL")}}});
    QList<qint64> lineas{glucosa};
    while (lineas.size() < 17)
        lineas << tavtest::lineBreak();
    lineas << urea;
    tavtest::addTemplateVersion(plantillas::Plantilla::QuimicaClinica, lineas);
    return {glucosa, urea};
}

// The range the template gives parameter `parametro` from now on.
void cambiarrango(qint64 parametro, const QString& rango) {
    tav::data::exec(QStringLiteral("UPDATE valparametros SET valor_normal = ? WHERE cod_parametro = ?"),
                    {rango, parametro});
}

} // namespace

class TstReferencias : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> env;
    QList<QImage> impresas;

    // Prints the sheet `w` shows on the default printer: what is printed is the window as it stands.
    void imprimir(Form22& w) {
        const qsizetype antes = impresas.size();
        env->dialogs.expectDefaultPrinter(env->pdf());
        w.imprimir->trigger();
        QCOMPARE(impresas.size(), antes + 1);
        QVERIFY(impresas.last() == tav::print::widgetImage(*w.Frame1));
    }

private slots:
    void init() {
        env = std::make_unique<Entorno>();
        tav::print::testing::setPrintHook([this](const QImage& i) { impresas << i; });
    }
    void cleanup() {
        tav::print::testing::setPrintHook({});
        impresas.clear();
        env.reset();
    }

    // A technician flags Glucosa's range with a "*" on a new sheet, saves and prints it; the
    // template's ranges change afterwards. The reprint prints the flagged range and Urea's range as
    // they were printed, and the amendment shows them and stores them again. A sheet stored without
    // its reference cells, as older saves left it, shows the template's ranges of today.
    void theSheetKeepsItsPrintedReferences_data() {
        QTest::addColumn<bool>("sinreferencias");
        QTest::addColumn<QString>("glucosa"); // the ranges shown after the template changed
        QTest::addColumn<QString>("urea");
        QTest::newRow("flagged and printed") << false << "70-110 mg/dL*"
                                             << "10-50 mg/dL";
        QTest::newRow("stored without its ranges") << true << "75-115 mg/dL"
                                                   << "10-45 mg/dL";
    }
    void theSheetKeepsItsPrintedReferences() {
        QFETCH(bool, sinreferencias);
        QFETCH(QString, glucosa);
        QFETCH(QString, urea);
        tavtest::addEmployee();
        const tavtest::Factura f = tavtest::facturaConCola({}, 1, QStringLiteral("Quimica sanguinea"));
        const auto [pglucosa, purea] = plantillaQuimica();
        env->forms.onModal<Form22>([&](Form22& w) {
            tavtest::typeCell(w.Grid1, 1, 2, QStringLiteral("95"));
            tavtest::typeCell(w.Grid1, 1, 3, QStringLiteral("*"));
            QCOMPARE(w.Grid1->textMatrix(1, 3), QStringLiteral("70-110 mg/dL*"));
            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            imprimir(w);
            w.salir->trigger();
        });
        QVERIFY(resultados::abrirhoja(
            resultados::hojanueva(plantillas::Plantilla::QuimicaClinica, f.numero, f.entradas(), {}, {})));
        QCOMPARE(celdas(f.numero), (QStringList{"B1=95", "C1=70-110 mg/dL*", "F1=10-50 mg/dL", "W="}));
        if (sinreferencias)
            tav::data::exec(QStringLiteral("DELETE FROM resultados WHERE celda IN ('C1', 'F1')"));
        cambiarrango(pglucosa, QStringLiteral("75-115 mg/dL"));
        cambiarrango(purea, QStringLiteral("10-45 mg/dL"));

        // The reprint of the invoice's sheets.
        Form25& reimpresion = tavtest::showWindow<Form25>();
        reimpresion.Text1->setFocus();
        tavtest::typeText(reimpresion.Text1, QString::number(f.numero));
        bool reimpresa = false;
        env->forms.onModal<Form22>([&](Form22& w) {
            reimpresa = true;
            QCOMPARE(w.Grid1->textMatrix(1, 2), QStringLiteral("95"));
            QCOMPARE(w.Grid1->textMatrix(1, 3), glucosa);
            QCOMPARE(w.Grid1->textMatrix(1, 6), urea);
            imprimir(w);
            w.salir->trigger();
        });
        clickCell(reimpresion.Grid1, tavtest::rowOf(reimpresion.Grid1, QStringLiteral("1"), 3), 2);
        QVERIFY(reimpresa);
        QVERIFY(env->forms.done());
        tav::forms::unload<Form25>();

        // The amendment shows the sheet's ranges and stores them as they stand.
        elegirhoja(autorizar(tavtest::entrar(), QStringLiteral("admin"), QStringLiteral("clave")), f.numero,
                   1);
        VentanaCambio& cambio = ventana(plantillas::Plantilla::QuimicaClinica);
        QCOMPARE(cambio.celda(1, 3), glucosa);
        QCOMPARE(cambio.Grid1->textMatrix(1, 3), glucosa);
        QCOMPARE(cambio.celda(1, 6), urea);
        clickCell(cambio.Grid1, 1, 2);
        tavtest::typeText(cambio.Grid1, QStringLiteral("96"));
        tavtest::elegir(tav::forms::get<menucambio>().Combo1, QStringLiteral("Error en Digitación"));
        env->dialogs.expectMessage(QStringLiteral("El proceso se Realizo con Exito!!!"));
        tavtest::pulsar(cambio.guardar);
        QCOMPARE(celdas(f.numero), (QStringList{"B1=96", "C1=" + glucosa, "F1=" + urea, "W="}));
    }
};

TAV_TEST(TstReferencias);

#include "tst_referencias.moc"
