#include "entorno.h"

#include "app/form4.h"
#include "app/mdiform1.h"
#include "platform/forms/registry.h"
#include "results/form19.h"
#include "results/form23.h"
#include "shell/form342.h"
#include "storedresults/form37.h"
#include "storedresults/mdihematologia.h"
#include "storedresults/mdiquimica.h"
#include "storedresults/mdiuroanalisis.h"
#include "storedresults/menucambio.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

using tav::dialogs::Icon;
using tav::forms::get;
using tav::forms::isLoaded;
using tavtest::addParameter;
using tavtest::addTemplateVersion;
using tavtest::clickCell;
using tavtest::escribir;
using tavtest::gridRows;
using tavtest::pulsar;
using tavtest::typeText;

namespace {

constexpr qint64 kFactura = 40000;
const QString kMotivo = QStringLiteral("Debe agregar una descripcion del cambio");
const QString kExito = QStringLiteral("El proceso se Realizo con Exito!!!");
const QString kFrase = QStringLiteral("El usuario modifico el formato de resultado por ");

// Types `teclas` into the grid's current cell; "\r" is Enter.
void teclear(tav::widgets::FlexGrid* g, const QString& teclas) {
    for (const QChar c : teclas) {
        if (c == QLatin1Char('\r'))
            QTest::keyClick(g, Qt::Key_Return);
        else
            typeText(g, QString(c));
    }
}

int twips(int t) {
    return tav::forms::toTwips(tav::forms::toPixels(t));
}

} // namespace

class TstAmendment : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> env;

    // Invoice 40000 of Ana Lopez with two hematology sheets (1 and 2, ids 7 and 8) laid out on
    // version 1, a urinalysis sheet 3 and a parasitology sheet 4.
    void laboratorio() {
        tavtest::addEmployee();
        tavtest::addEmployee({QStringLiteral("jefa"),
                              QStringLiteral("Jefa1"),
                              1,
                              {1, 2, 3},
                              QStringLiteral("Rosa"),
                              QStringLiteral("Jefa")});
        const qint64 hb =
            addParameter({QStringLiteral("Hemoglobina"),
                          QStringLiteral("g/dL"),
                          {{1, QStringLiteral("13-17 g/dL")}, {2, QStringLiteral("12-15 g/dL")}}});
        const qint64 hto = addParameter({QStringLiteral("Hematocrito"), QStringLiteral("%"), {}});
        addTemplateVersion(plantillas::Plantilla::Hematologia, {hb, hto});
        addTemplateVersion(plantillas::Plantilla::Uroanalisis,
                           {addParameter({QStringLiteral("Color"), {}, {}})});
        tavtest::addInvoice({.numero = kFactura, .paciente = tavtest::addPatient(), .lineas = {}});
        guardarhoja(kFactura, 1, 2, 1, 7, {"B1=14", "E1=7000", "W=uno"});
        guardarhoja(kFactura, 2, 2, 1, 8, {"B1=15", "W=dos"});
        guardarhoja(kFactura, 3, 3, 1, 9, {"B1=Amarillo", "B8=     VALORES", "D8=     VALORES", "W=tres"});
        guardarhoja(kFactura, 4, 5, 0, 10, {"1=quistes"});
    }

    // Authorises `usuario` through the main window's item and returns the chooser it opened.
    Form37& autorizar(MDIForm1& principal, const QString& usuario, const QString& clave) {
        principal.modifval->trigger();
        Form342& a = get<Form342>();
        tavtest::choose(a.Combo1, usuario);
        escribir(a.Text1, clave);
        pulsar(a.Command1);
        return get<Form37>();
    }

    // Lists the invoice's sheets in the chooser and clicks the row of sheet `numero`.
    void elegirhoja(Form37& c, qint64 numero) {
        escribir(c.Text1, QString::number(kFactura));
        clickCell(c.Grid1, tavtest::rowOf(c.Grid1, QString::number(numero), 3), 2);
    }

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    // The chooser lists the typed invoice's sheets at every key; two sheets of one template show
    // alike and the hidden column tells them apart.
    void theChooserListsAtEveryKey() {
        laboratorio();
        Form37& c = autorizar(tavtest::entrar(), QStringLiteral("admin"), QStringLiteral("clave"));
        QVERIFY(c.isVisible());
        QCOMPARE(c.leftTwips(), twips(3500));
        QCOMPARE(c.topTwips(), twips(1500));
        c.Text1->setFocus();
        typeText(c.Text1, QStringLiteral("4000"));
        QCOMPARE(c.Grid1->rows(), 1);
        typeText(c.Text1, QStringLiteral("0"));
        QCOMPARE(gridRows(c.Grid1), (QStringList{"|2|Hematologia|1", "|2|Hematologia|2", "|3|Uroanalisis|3",
                                                 "|5|Parasitologia|4"}));
        typeText(c.Text1, QStringLiteral("x"));
        QCOMPARE(c.Grid1->rows(), 1);
        clickCell(c.Grid1, 0, 1);
        QVERIFY(!isLoaded<mdihematologia>());
        QVERIFY(get<Form4>().isVisible());
    }

    // The whole amendment of a hematology sheet: the window laid out at the stored version with the
    // stored values, the reason asked for, the typed cells rewritten under the next number with the
    // sheet's id, the log naming the authorising administrator, and the panel back.
    void amendsAHematologySheet() {
        laboratorio();
        MDIForm1& principal = tavtest::entrar();
        Form37& c = autorizar(principal, QStringLiteral("jefa"), QStringLiteral("Jefa1"));
        elegirhoja(c, 1);

        QVERIFY(!isLoaded<Form37>());
        QVERIFY(!get<Form4>().isVisible());
        menucambio& m = get<menucambio>();
        QVERIFY(m.isVisible());
        QCOMPARE(m.leftTwips(), 0);
        QCOMPARE(m.topTwips(), 0);
        mdihematologia& h = get<mdihematologia>();
        QVERIFY(h.isVisible());
        QVERIFY(principal.Area->isAncestorOf(&h));
        QCOMPARE(h.leftTwips(), 0);
        QCOMPARE(h.topTwips(), twips(1000));
        QCOMPARE(h.Label9->text(), QStringLiteral("Ana Lopez"));
        QCOMPARE(h.Label10->text(), QStringLiteral("14/12/2026"));
        QCOMPARE(h.celda(1, 1), QStringLiteral("Hemoglobina"));
        QCOMPARE(h.celda(1, 3), QStringLiteral("12-15 g/dL"));
        QCOMPARE(h.celda(1, 2), QStringLiteral("14"));
        QCOMPARE(h.celda(1, 5), QStringLiteral("7000"));
        QCOMPARE(h.Text1->toPlainText(), QStringLiteral("uno"));
        QCOMPARE(h.hoja().numformato, 1);
        QCOMPARE(h.hoja().idformato, 7);
        QCOMPARE(h.administrador(), QStringLiteral("jefa"));

        // No reason yet: nothing changes and the window stays.
        const QStringList antes = celdas(kFactura);
        env->dialogs.expectMessage(kMotivo);
        pulsar(h.guardar);
        QCOMPARE(env->dialogs.last().icon, Icon::Information);
        QCOMPARE(celdas(kFactura), antes);
        QVERIFY(historial().isEmpty());
        QVERIFY(h.isVisible());

        // Only a reason chosen from the list makes the sentence; typing in the box is discarded.
        tavtest::elegir(m.Combo1, QStringLiteral("Error de Prueba"));
        tavtest::elegir(m.Combo1, QStringLiteral("Valores no Correspondientes a Fila"));
        m.Text1->setFocus();
        typeText(m.Text1, QStringLiteral("abc\b"));
        const QString frase = kFrase + QStringLiteral("Valores no Correspondientes a Fila");
        QCOMPARE(m.Text1->toPlainText(), frase);

        clickCell(h.Grid1, 1, 2);
        QCOMPARE(h.celda(1, 2), QString());
        teclear(h.Grid1, QStringLiteral("15.2\r45"));
        clickCell(h.Grid1, 12, 2);
        teclear(h.Grid1, QStringLiteral("x"));
        clickCell(h.Grid1, 13, 5);
        teclear(h.Grid1, QStringLiteral("y"));
        h.Text1->clear();
        env->dialogs.expectMessage(kExito);
        pulsar(h.guardar);
        QCOMPARE(env->dialogs.last().icon, Icon::None);

        QList<Fila> nuevas;
        for (const Fila& f : filas(kFactura)) {
            if (f.numero == 5)
                nuevas << f;
        }
        QStringList guardadas;
        for (const Fila& f : nuevas) {
            guardadas << f.celda + QLatin1Char('=') + f.valor.toString();
            QCOMPARE(f.plantilla, 2);
            QCOMPARE(f.version.toLongLong(), 1);
            QCOMPARE(f.id.toLongLong(), 7);
        }
        QCOMPARE(guardadas, (QStringList{"B1=15.2", "B2=45", "E1=7000", "W="}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM resultados WHERE NumFormato = 1")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM resultados WHERE NumFormato = 2")), 2);
        QCOMPARE(historial(), QStringList{QStringLiteral("jefa|2014-08-01|40000|Hematologia|") + frase});

        QVERIFY(!isLoaded<mdihematologia>());
        QVERIFY(!isLoaded<Form342>());
        QVERIFY(get<Form4>().isVisible());
        QCOMPARE(get<Form4>().leftTwips(), 0);
        QCOMPARE(get<Form4>().topTwips(), 0);
        QVERIFY(m.isVisible());
        QCOMPARE(m.Text1->toPlainText(), frase);
    }

    // The urinalysis window stores every non-empty cell of its result columns, the second
    // heading's "VALORES" included.
    void urinalysisStoresItsHeadingCells() {
        laboratorio();
        elegirhoja(autorizar(tavtest::entrar(), QStringLiteral("admin"), QStringLiteral("clave")), 3);
        mdiuroanalisis& u = get<mdiuroanalisis>();
        QCOMPARE(u.celda(1, 2), QStringLiteral("Amarillo"));
        QCOMPARE(u.Text1->toPlainText(), QStringLiteral("tres"));
        tavtest::elegir(get<menucambio>().Combo1, QStringLiteral("Error en Digitación"));
        clickCell(u.Grid1, 1, 1);
        teclear(u.Grid1, QStringLiteral("z"));
        clickCell(u.Grid1, 2, 4);
        teclear(u.Grid1, QStringLiteral("5"));
        env->dialogs.expectMessage(kExito);
        pulsar(u.guardar);
        QStringList guardadas;
        for (const Fila& f : filas(kFactura)) {
            if (f.numero == 5)
                guardadas << f.celda + QLatin1Char('=') + f.valor.toString();
        }
        QCOMPARE(guardadas,
                 (QStringList{"B1=Amarillo", "B8=     VALORES", "D2=5", "D8=     VALORES", "W=tres"}));
        QCOMPARE(historial().value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("admin"));
    }

    // Each amendment window keeps the administrator who authorised its opening; a sheet chosen
    // while its window is open refills it, identity included; "Salir" writes nothing.
    void eachWindowKeepsItsAdministrator() {
        laboratorio();
        MDIForm1& principal = tavtest::entrar();
        elegirhoja(autorizar(principal, QStringLiteral("jefa"), QStringLiteral("Jefa1")), 3);
        elegirhoja(autorizar(principal, QStringLiteral("admin"), QStringLiteral("clave")), 1);
        mdihematologia& h = get<mdihematologia>();
        QCOMPARE(get<mdiuroanalisis>().administrador(), QStringLiteral("jefa"));
        QCOMPARE(h.administrador(), QStringLiteral("admin"));
        QCOMPARE(usuariocambio, QStringLiteral("admin"));

        clickCell(h.Grid1, 2, 2);
        teclear(h.Grid1, QStringLiteral("99"));
        elegirhoja(autorizar(principal, QStringLiteral("jefa"), QStringLiteral("Jefa1")), 2);
        QCOMPARE(&get<mdihematologia>(), &h);
        QCOMPARE(h.hoja().numformato, 2);
        QCOMPARE(h.hoja().idformato, 8);
        QCOMPARE(h.administrador(), QStringLiteral("jefa"));
        QCOMPARE(h.celda(1, 2), QStringLiteral("15"));
        QCOMPARE(h.celda(2, 2), QString());
        QCOMPARE(h.Text1->toPlainText(), QStringLiteral("dos"));

        const QStringList antes = celdas(kFactura);
        pulsar(get<mdiuroanalisis>().salir);
        QVERIFY(!isLoaded<mdiuroanalisis>());
        QVERIFY(get<Form4>().isVisible());
        tavtest::elegir(get<menucambio>().Combo1, QStringLiteral("Error de Prueba"));
        env->dialogs.expectMessage(kExito);
        pulsar(h.guardar);
        QCOMPARE(historial().value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("jefa"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM resultados WHERE NumFormato = 2")), 0);
        QCOMPARE(celdas(kFactura).size(), antes.size());
    }

    // The strip keeps its sentence after a save: the next sheet opened saves under it with no new
    // choice.
    void theStripsSentenceServesTheNextSheet() {
        laboratorio();
        MDIForm1& principal = tavtest::entrar();
        elegirhoja(autorizar(principal, QStringLiteral("admin"), QStringLiteral("clave")), 2);
        tavtest::elegir(get<menucambio>().Combo1, QStringLiteral("Error de Prueba"));
        env->dialogs.expectMessage(kExito);
        pulsar(get<mdihematologia>().guardar);
        QVERIFY(!isLoaded<mdihematologia>());

        elegirhoja(autorizar(principal, QStringLiteral("jefa"), QStringLiteral("Jefa1")), 3);
        env->dialogs.expectMessage(kExito);
        pulsar(get<mdiuroanalisis>().guardar);
        const QString frase = kFrase + QStringLiteral("Error de Prueba");
        QCOMPARE(historial(), (QStringList{QStringLiteral("admin|2014-08-01|40000|Hematologia|") + frase,
                                           QStringLiteral("jefa|2014-08-01|40000|Uroanalisis|") + frase}));
    }

    // A sheet rewritten at another desk while its window was open: the save says so, keeps the
    // window and writes nothing.
    void aSheetChangedMeanwhileIsRefused() {
        laboratorio();
        elegirhoja(autorizar(tavtest::entrar(), QStringLiteral("admin"), QStringLiteral("clave")), 2);
        mdihematologia& h = get<mdihematologia>();
        tavtest::elegir(get<menucambio>().Combo1, QStringLiteral("Error de Prueba"));
        tav::data::exec(QStringLiteral("UPDATE resultados SET NumFormato = 6 WHERE NumFormato = 2"));
        const QStringList antes = celdas(kFactura);
        env->dialogs.expectMessage(QStringLiteral(
            "El formato de resultado fue modificado en otra estacion. No se guardo ningun cambio."));
        pulsar(h.guardar);
        QCOMPARE(env->dialogs.last().icon, Icon::Critical);
        QCOMPARE(celdas(kFactura), antes);
        QVERIFY(historial().isEmpty());
        QVERIFY(h.isVisible());
    }

    // The other templates open read-only for viewing, the chooser staying under them: an unpaid
    // invoice asks nothing and the free-text sheet shows no age.
    void otherTemplatesOpenOnlyForViewing_data() {
        QTest::addColumn<int>("numero");
        QTest::newRow("parasitology") << 4;
        QTest::newRow("free text") << 5;
    }
    void otherTemplatesOpenOnlyForViewing() {
        QFETCH(int, numero);
        laboratorio();
        guardarhoja(kFactura, 5, 1, 0, 11, {"1=Texto libre"});
        tav::data::exec(QStringLiteral("UPDATE Factura SET pagada = 0, edad_paciente = ? WHERE factura = ?"),
                        {QStringLiteral("31 Años"), kFactura});
        Form37& c = autorizar(tavtest::entrar(), QStringLiteral("admin"), QStringLiteral("clave"));
        bool visto = false;
        auto comprobar = [&](VentanaResultado& w, qint64 id) {
            visto = true;
            QCOMPARE(w.estado(), VentanaResultado::Estado::Consulta);
            QVERIFY(!w.guardar->isEnabled());
            QCOMPARE(w.hoja().idformato, id);
            QVERIFY(c.isVisible());
            w.salir->trigger();
        };
        if (numero == 4)
            env->forms.onModal<Form23>([&](Form23& w) {
                QCOMPARE(w.Label21->text(), QStringLiteral("Ana Lopez"));
                QCOMPARE(w.Text1->text(), QStringLiteral("quistes"));
                QVERIFY(w.Text1->isReadOnly());
                comprobar(w, 10);
            });
        else
            env->forms.onModal<Form19>([&](Form19& w) {
                QCOMPARE(w.Label8->text(), QStringLiteral("Ana Lopez"));
                QCOMPARE(w.Label10->text(), QString());
                QCOMPARE(w.Rich1->toPlainText(), QStringLiteral("Texto libre"));
                QVERIFY(w.Rich1->isReadOnly());
                comprobar(w, 11);
            });
        elegirhoja(c, numero);
        QVERIFY(visto);
        QVERIFY(env->forms.done());
        QVERIFY(env->dialogs.messages().isEmpty());
        QVERIFY(isLoaded<Form37>() && c.isVisible());
        QVERIFY(get<menucambio>().isVisible());
        QVERIFY(!get<Form4>().isVisible());
    }
};

TAV_TEST(TstAmendment);
#include "tst_amendment.moc"
