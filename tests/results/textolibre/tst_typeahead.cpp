/*
 * Checks that digits typed while a "discard?" question is being answered reach the window in front
 * once the chemistry free-text sheet has closed. A Delante form with one line edit is shown first
 * and holds the keys. For each pause row and each of kVecesTecleo rounds, a sheet is opened over
 * it and some text is typed, so that closing it raises the real discard box. Just before Yes is
 * clicked, a Dedos is made with "380" and the pause. The round passes only when Delante has the
 * keys again and its line edit reads exactly "380".
 */
#include "textolibre.h"

#include "results/form36.h"
#include "support/teclado.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The exact question text, matched both by the scripted answer and by the CajaReal that shows the
// box.
const QString kDescartar = QStringLiteral("El resultado no ha sido guardado. Desea descartarlo?");

// The window a sheet is opened from: it stands in front once the sheet has gone.
class Delante : public tav::forms::Form {
public:
    Delante() {
        Text1 = make<QLineEdit>(QStringLiteral("Text1"));
        auto* disposicion = new QVBoxLayout(this);
        disposicion->addWidget(Text1);
        resizeTwips(6000, 3000);
    }
    QLineEdit* Text1;
};

} // namespace

// "Sí" to discard a chemistry free-text sheet, then digits typed at once: they land in the box that
// has the keys in the window in front once the sheet has gone.
class TstTeclasTrasDescartar : public QObject {
    Q_OBJECT
private slots:
    void keysAfterDiscardingReachTheWindowInFront_data() { tavtest::filasdepausa(); }
    void keysAfterDiscardingReachTheWindowInFront() {
        // Skipped when hayteclado reports no keyboard.
        if (!tavtest::hayteclado())
            QSKIP("Only a window system hands the keys from one window to the next as they are typed");
        QFETCH(int, pausa);
        Entorno e;
        const tavtest::Factura factura = facturaTexto();
        const resultados::Hoja hoja = resultados::hojanueva(
            plantillas::Plantilla::QuimicaTextoLibre, factura.numero, factura.entradas(),
            QStringLiteral("Ana, Lopez"), QStringLiteral("01/08/2014"));
        Delante& delante = tav::forms::get<Delante>();
        delante.showModeless();
        QApplication::setActiveWindow(&delante);
        // Waits until Delante really holds the keys before the first round starts.
        QTRY_COMPARE(tavtest::ventanaconteclas(), static_cast<QWidget*>(&delante));
        for (int vez = 1; vez <= tavtest::kVecesTecleo; ++vez) {
            // Clearing and refocusing each round means the final check sees only this round's
            // digits.
            delante.Text1->clear();
            delante.Text1->setFocus();
            std::unique_ptr<tavtest::Dedos> dedos;
            e.forms.onModal<Form36>([&](Form36& w) {
                QTRY_COMPARE(tavtest::ventanaconteclas(), static_cast<QWidget*>(&w));
                // Typing leaves the sheet unsaved, which is what makes closing it ask the discard
                // question.
                tavtest::typeText(w.Rich1, QStringLiteral("GLUCOSA 90"));
                e.dialogs.expectMessage(kDescartar, tav::dialogs::Answer::Yes);
                tavtest::CajaReal caja(e.dialogs, kDescartar, [&](QMessageBox& pregunta) {
                    // The Dedos is created inside the box's handler, so its typing starts while
                    // the question is still up and the sheet has not yet gone.
                    dedos = std::make_unique<tavtest::Dedos>(QStringLiteral("380"), QList<int>{pausa});
                    QTest::mouseClick(pregunta.button(QMessageBox::Yes), Qt::LeftButton);
                });
                w.salir->trigger();
                // After the Yes answer, the sheet window is unloaded.
                QVERIFY(!w.isLoaded());
            });
            tav::forms::guard(&delante, [&hoja] { resultados::abrirhoja(hoja); });
            QVERIFY(e.forms.done());
            QVERIFY(e.dialogs.done());
            // Waits both for the Dedos to exist and for it to report terminado before checking
            // where the digits went.
            QTRY_VERIFY(dedos && dedos->terminado());
            QTRY_COMPARE(tavtest::ventanaconteclas(), static_cast<QWidget*>(&delante));
            // The failure message carries the round number and the text actually received.
            QTRY_VERIFY2(delante.Text1->text() == QStringLiteral("380"),
                         qPrintable(QStringLiteral("try %1: \"%2\"").arg(vez).arg(delante.Text1->text())));
            tavtest::processDeletes();
        }
    }
};

TAV_TEST(TstTeclasTrasDescartar);
#include "tst_typeahead.moc"
