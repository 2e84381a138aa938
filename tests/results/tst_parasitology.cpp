/*
 * Tests the parasitology window, Form23: the discard question on close, which boxes are stored and
 * how, the refusal of an empty sheet, and reopening a stored sheet. init gives each test a fresh
 * Entorno and cleanup drops it. Each window is driven from an onModal callback, which runs only
 * once abrirhoja opens the sheet. abrirhoja returns a Guardado that in these tests is empty when
 * the sheet closed without saving. Results are read back through celdas, filas and count.
 */
#include "entorno.h"
#include "results/form23.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>

using namespace resultados;
using tav::dialogs::Icon;
using tavtest::typeText;

namespace {

const QString kGuardado = QStringLiteral("El resultado ha sido guardado exitosamente");

Factura coproparasitologico() {
    // The invoice carries a queued line for the sample "Heces", which is what storesTheFilledBoxes
    // expects to see cleared.
    return facturaConCola({}, 1, QStringLiteral("Heces"));
}

} // namespace

// The parasitology window: ten boxes stored as cells "1" to "10", never an empty sheet.
class TstParasitologia : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    // A box typed into and not saved asks before the sheet closes; No keeps it, Yes drops it. Once
    // saved, the boxes take nothing more.
    void typedBoxesAskBeforeClosing() {
        const QString descartar = QStringLiteral("El resultado no ha sido guardado. Desea descartarlo?");
        const Factura f = coproparasitologico();
        const Hoja hoja = hojanueva(plantillas::Plantilla::Parasitologia, f.numero, f.entradas(), {}, {});
        env->forms.onModal<Form23>([&](Form23& w) {
            typeText(w.Text3, QStringLiteral("Pastosa"));
            env->dialogs.expectMessage(descartar, tav::dialogs::Answer::No);
            // Answering No to the close keeps the window loaded and the typed text in place.
            w.close();
            QVERIFY(w.isLoaded());
            QCOMPARE(w.textocaja(3), QStringLiteral("Pastosa"));
            env->dialogs.expectMessage(descartar, tav::dialogs::Answer::Yes);
            w.salir->trigger();
        });
        // After the discard, abrirhoja returns nothing and no cell is written.
        QVERIFY(!abrirhoja(hoja));
        env->forms.onModal<Form23>([&](Form23& w) {
            typeText(w.Text3, QStringLiteral("Pastosa"));
            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            // Once saved, the box refuses more typing, so it still reads "Pastosa".
            typeText(w.Text3, QStringLiteral(" y amarilla"));
            QCOMPARE(w.textocaja(3), QStringLiteral("Pastosa"));
            w.salir->trigger();
        });
        QVERIFY(abrirhoja(hoja));
        // celdas lists stored cells as "number=value". Only box 3 was written, by the second
        // opening.
        QCOMPARE(celdas(f.numero), QStringList{"3=Pastosa"});
    }

    // Only the boxes typed into are stored, blanks as typed, in box order, with no version and the
    // sheet id; the queue entry closes.
    void storesTheFilledBoxes() {
        const Factura f = coproparasitologico();
        env->forms.onModal<Form23>([&](Form23& w) {
            QCOMPARE(w.Label8->text(), QStringLiteral("PARASITOLOGICO"));
            QCOMPARE(w.Label21->text(), QStringLiteral("Ana Lopez"));
            QCOMPARE(w.Label22->text(), QStringLiteral("01/08/2014"));
            QCOMPARE(w.Label14->text(), QStringLiteral("Sangre Macroscópica"));
            QCOMPARE(w.Label10->text(), QStringLiteral("Exámen Microscópico"));
            // Box 9 is typed first so that the stored order can be shown to follow box number, not
            // typing order.
            typeText(w.Text9, QStringLiteral("No se observan"));
            typeText(w.Text3, QStringLiteral("Pastosa"));
            // Two spaces count as typed. They are stored as "5=  ", not trimmed away or skipped.
            typeText(w.Text5, QStringLiteral("  "));
            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            // Saving disables guardar, so the same sheet cannot be stored twice.
            QVERIFY(!w.guardar->isEnabled());
            w.salir->trigger();
        });
        // The patient and date given here are what the label checks above expect.
        const std::optional<Guardado> g =
            abrirhoja(hojanueva(plantillas::Plantilla::Parasitologia, f.numero, f.entradas(),
                                QStringLiteral("Ana Lopez"), QStringLiteral("01/08/2014")));
        QVERIFY(g);
        QCOMPARE(celdas(f.numero), (QStringList{"3=Pastosa", "5=  ", "9=No se observan"}));
        for (const Fila& r : filas(f.numero)) {
            // Each stored row has template code 5, NumFormato 1, no version, and the id abrirhoja
            // returned.
            QCOMPARE(r.plantilla, 5);
            QVERIFY(r.version.isNull());
            QCOMPARE(r.id.toLongLong(), g->idformato);
            QCOMPARE(r.numero, 1);
        }
        // Saving removes the EvaluadoTemporal entry.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EvaluadoTemporal")), 0);
    }

    // All ten boxes empty: refused, nothing written, the queue untouched, and saving still possible.
    void emptySheetIsRefused() {
        const Factura f = coproparasitologico();
        env->forms.onModal<Form23>([&](Form23& w) {
            env->dialogs.expectMessage(QStringLiteral("Debe ingresar al menos un resultado."));
            w.guardar->trigger();
            // The refusal uses a warning icon and leaves guardar enabled, so the user can fill a
            // box and save again.
            QCOMPARE(env->dialogs.last().icon, Icon::Warning);
            QVERIFY(w.guardar->isEnabled());
            typeText(w.Text1, QStringLiteral("Cafe"));
            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            w.salir->trigger();
        });
        // This runs before abrirhoja on the next line opens the window, so it checks that the
        // invoice's queue entry exists to begin with.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EvaluadoTemporal")), 1);
        QVERIFY(abrirhoja(hojanueva(plantillas::Plantilla::Parasitologia, f.numero, f.entradas(), {}, {})));
        QCOMPARE(celdas(f.numero), (QStringList{"1=Cafe"}));
    }

    // A stored sheet puts each value into the box of its number, locked, with nothing to save.
    void storedSheetFillsItsBoxes() {
        const Factura f = coproparasitologico();
        env->forms.onModal<Form23>([&](Form23& w) {
            typeText(w.Text1, QStringLiteral("Cafe"));
            typeText(w.Text10, QStringLiteral("Blastocystis"));
            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            w.salir->trigger();
        });
        const std::optional<Guardado> g =
            abrirhoja(hojanueva(plantillas::Plantilla::Parasitologia, f.numero, f.entradas(), {}, {}));
        QVERIFY(g);

        // hojaguardada rebuilds the sheet from its stored id.
        std::optional<Hoja> hoja = hojaguardada(g->idformato);
        QVERIFY(hoja);
        QCOMPARE(hoja->plantilla, plantillas::Plantilla::Parasitologia);
        // The stored sheet does not supply the patient name here, so it is set by hand and then
        // expected on Label21.
        hoja->paciente = QStringLiteral("Ana Lopez");
        env->forms.onModal<Form23>([&](Form23& w) {
            QCOMPARE(w.Label21->text(), QStringLiteral("Ana Lopez"));
            QCOMPARE(w.Text1->text(), QStringLiteral("Cafe"));
            QCOMPARE(w.Text10->toPlainText(), QStringLiteral("Blastocystis"));
            // A box with no stored cell stays empty.
            QCOMPARE(w.Text2->text(), QString());
            QVERIFY(w.Text1->isReadOnly());
            QVERIFY(w.Text10->isReadOnly());
            QVERIFY(!w.guardar->isEnabled());
            w.salir->trigger();
        });
        // Closing a stored sheet without saving returns no Guardado.
        QVERIFY(!abrirhoja(*hoja));
    }
};

TAV_TEST(TstParasitologia);
#include "tst_parasitology.moc"
