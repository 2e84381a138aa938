/*
 * Takes PNG pictures of the four result windows, Form20 to Form23, for a fixed patient and lab,
 * each as shown on screen and as printed. The one test function builds everything itself after the
 * TAV_SCREENSHOTS check: the environment, the lab, the invoice and a template version per grid
 * template, filled by parametros(). For each window, capturar() registers a modal handler and then
 * opens a new sheet. The handler fills the window, writes both pictures through guardar(), answers
 * the discard question when something was typed, and unloads the window.
 */
#include "entorno.h"
#include "platform/print/print.h"
#include "results/form20.h"
#include "results/form21.h"
#include "results/form22.h"
#include "results/form23.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>

using namespace resultados;
using tavtest::addParameter;
using tavtest::addTemplateVersion;

// Pictures of the result windows and of what they print, for looking over the layouts.
// Runs only when TAV_SCREENSHOTS names the folder to write the PNG files into.
class TstCapturasResultados : public QObject {
    Q_OBJECT

    QString carpeta;
    // Created only once the skip check has passed, not in init(), and released in cleanup().
    std::unique_ptr<Entorno> env;

    // Pending events are processed first so the window is laid out and painted before grab(); the
    // printed picture comes from Frame1 at scale 1.5 and goes beside the screen one as
    // "<nombre>.impreso.png".
    void guardar(VentanaResultado& w, const QString& nombre) {
        QApplication::processEvents();
        QVERIFY(w.grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png"))));
        QVERIFY(tav::print::widgetImage(*w.Frame1, 1.5)
                    .save(QDir(carpeta).filePath(nombre + QStringLiteral(".impreso.png"))));
    }

    // The handler captures nombre and llenar by reference, so it has to be called while capturar
    // is still running, that is, inside abrirhoja(); registering it after the call would leave the
    // window unhandled.
    template <class T>
    void capturar(const Hoja& hoja, const QString& nombre, std::function<void(T&)> llenar = {}) {
        env->forms.onModal<T>([&](T& w) {
            if (llenar)
                llenar(w);
            guardar(w, nombre);
            // What was typed for the picture is dropped unsaved.
            if (llenar)
                env->dialogs.expectMessage(
                    QStringLiteral("El resultado no ha sido guardado. Desea descartarlo?"),
                    tav::dialogs::Answer::Yes);
            // Unloading and checking isLoaded() closes each window before the next one is opened.
            w.unload();
            QVERIFY(!w.isLoaded());
        });
        abrirhoja(hoja);
    }

    static QList<qint64> parametros(int cuantos, const QString& prefijo, bool unidades) {
        static const QStringList nombres = {
            QStringLiteral("Hemoglobina"), QStringLiteral("Hematocrito"),  QStringLiteral("Globulos Rojos"),
            QStringLiteral("VCM"),         QStringLiteral("HCM"),          QStringLiteral("CHCM"),
            QStringLiteral("Plaquetas"),   QStringLiteral("Reticulocitos")};
        QList<qint64> out;
        for (int i = 0; i < cuantos; ++i) {
            const QString nombre =
                i < nombres.size() && prefijo.isEmpty() ? nombres[i] : prefijo + QString::number(i + 1);
            out << addParameter(
                {nombre,
                 unidades ? QStringLiteral("mg/dL") : QString(),
                 {{1, QStringLiteral("13.5-17.5 g/dL")}, {2, QStringLiteral("12.0-15.5 g/dL")}}});
        }
        return out;
    }

private slots:
    void cleanup() { env.reset(); }

    void savesAPictureOfEachResultSheet() {
        // A skip before the first test function would stop the other classes of this program.
        carpeta = qEnvironmentVariable("TAV_SCREENSHOTS");
        if (carpeta.isEmpty())
            QSKIP("set TAV_SCREENSHOTS to a folder to take the pictures");
        QDir().mkpath(carpeta);
        env = std::make_unique<Entorno>();
        tavtest::addLab();
        const Factura f =
            facturaConCola({QStringLiteral("Maria Jose"), QStringLiteral("Rodriguez Mejia"),
                            QStringLiteral("Femenino"), QStringLiteral("1985-03-02"), 0, false});
        // 22, 32 and 34 lines are exactly the room that linePlaces in tst_sheetlayout gives
        // hematology, urinalysis and chemistry, so each grid is full.
        addTemplateVersion(plantillas::Plantilla::Hematologia, parametros(22, {}, false));
        addTemplateVersion(plantillas::Plantilla::Uroanalisis,
                           parametros(32, QStringLiteral("Orina "), true));
        addTemplateVersion(plantillas::Plantilla::QuimicaClinica,
                           parametros(34, QStringLiteral("Quimica "), false));
        const QString nombre = QStringLiteral("Maria Jose Rodriguez Mejia");
        const QString fecha = QStringLiteral("01/08/2014");
        // Typing a grid value and a comment makes the window dirty, which is why capturar expects
        // the discard question for this window.
        capturar<Form20>(hojanueva(plantillas::Plantilla::Hematologia, f.numero, f.entradas(), nombre, fecha),
                         QStringLiteral("Form20"), [](Form20& w) {
                             w.Grid1->setTextMatrix(1, 2, QStringLiteral("14.2"));
                             w.Text1->setPlainText(QStringLiteral("Muestra lipemica"));
                         });
        // With no llenar, neither this window nor Form22 asks about discarding, so no answer is
        // queued for them.
        capturar<Form21>(hojanueva(plantillas::Plantilla::Uroanalisis, f.numero, f.entradas(), nombre, fecha),
                         QStringLiteral("Form21"));
        capturar<Form22>(
            hojanueva(plantillas::Plantilla::QuimicaClinica, f.numero, f.entradas(), nombre, fecha),
            QStringLiteral("Form22"));
        // Parasitology gets no template version here; its window is filled only through Text1.
        capturar<Form23>(
            hojanueva(plantillas::Plantilla::Parasitologia, f.numero, f.entradas(), nombre, fecha),
            QStringLiteral("Form23"), [](Form23& w) { w.Text1->setText(QStringLiteral("Cafe")); });
    }
};

TAV_TEST(TstCapturasResultados);
#include "tst_screenshots.moc"
