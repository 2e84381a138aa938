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
#include "storedresults/reglas/cambios.h"
#include "support/anchos.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTextEdit>

using tav::dialogs::Icon;
using tav::forms::get;
using tav::forms::isLoaded;
using tavtest::addParameter;
using tavtest::addTemplateVersion;
using tavtest::clickCell;
using tavtest::escribir;
using tavtest::gridRows;
using tavtest::kAnchos;
using tavtest::pulsar;
using tavtest::typeText;

namespace {

constexpr qint64 kFactura = 40000;
const QString kMotivo = QStringLiteral("Debe agregar una descripcion del cambio");
const QString kExito = QStringLiteral("El proceso se Realizo con Exito!!!");
const QString kFrase = QStringLiteral("El usuario modifico el formato de resultado por ");
const QString kOtraEstacion =
    QStringLiteral("El formato de resultado fue modificado en otra estacion. No se guardo ningun cambio.");

// Types `teclas` into the grid's current cell; "\r" is Enter.
void teclear(tav::widgets::FlexGrid* g, const QString& teclas) {
    for (const QChar c : teclas) {
        if (c == QLatin1Char('\r'))
            QTest::keyClick(g, Qt::Key_Return);
        else
            typeText(g, QString(c));
    }
}

// Chooses from the list of `combo` with the keyboard: the list opened with `abrir` in the box's
// field, `bajadas` presses of Down, then `tomar`. While the list is open the window system sends
// the keys to it.
void elegirConTeclado(QComboBox* combo, Qt::Key abrir, Qt::KeyboardModifiers modificador, int bajadas,
                      Qt::Key tomar) {
    combo->lineEdit()->setFocus();
    QTest::keyClick(combo->lineEdit(), abrir, modificador);
    QTRY_VERIFY(combo->view()->isVisible());
    QWidget* lista = QApplication::activePopupWidget();
    QVERIFY(lista);
    QWidget* foco = lista->focusWidget() ? lista->focusWidget() : lista;
    for (int i = 0; i < bajadas; ++i)
        QTest::keyClick(foco, Qt::Key_Down);
    QTest::keyClick(foco, tomar);
}

int twips(int t) {
    return tav::forms::toTwips(tav::forms::toPixels(t));
}

// Parameters as a laboratory names them, with a woman's reference values.
const QList<std::pair<const char*, const char*>> kParametros = {
    {"Hemoglobina", "12.0 - 16.0 g/dL"},
    {"Hematocrito", "37 - 47 %"},
    {"Glóbulos rojos", "4.2 - 5.4 mill/mm3"},
    {"Volumen corpuscular medio", "80 - 100 fL"},
    {"Hemoglobina corpuscular media", "27 - 31 pg"},
    {"Concentración de HB corpuscular", "32 - 36 g/dL"},
    {"Plaquetas", "150,000 - 400,000"},
    {"Reticulocitos", "0.5 - 1.5 %"},
    {"Eritrosedimentación", "0 - 20 mm/h"},
    {"Grupo sanguíneo", ""},
    {"Factor Rh", ""},
    {"Glóbulos blancos", "5,000 - 10,000 /mm3"},
    {"Neutrófilos segmentados", "55 - 65 %"},
    {"Neutrófilos en banda", "0 - 5 %"},
    {"Linfocitos", "25 - 35 %"},
    {"Monocitos", "4 - 8 %"},
    {"Eosinófilos", "0.5 - 4 %"},
    {"Basófilos", "0 - 1 %"},
    {"Linfocitos atípicos", "0 %"},
    {"Glucosa en ayunas", "70 - 110 mg/dL"},
    {"Colesterol total", "menor de 200 mg/dL"},
    {"Triglicéridos", "menor de 150 mg/dL"},
    {"Colesterol HDL", "mayor de 45 mg/dL"},
    {"Colesterol LDL", "menor de 130 mg/dL"},
    {"Nitrógeno ureico", "7 - 18 mg/dL"},
    {"Creatinina", "0.6 - 1.1 mg/dL"},
    {"Ácido úrico", "2.6 - 6.0 mg/dL"},
    {"Transaminasa oxalacética", "hasta 31 U/L"},
    {"Transaminasa pirúvica", "hasta 32 U/L"},
    {"Fosfatasa alcalina", "64 - 306 U/L"},
    {"Bilirrubina total", "hasta 1.1 mg/dL"},
    {"Bilirrubina directa", "hasta 0.25 mg/dL"},
    {"Proteínas totales", "6.6 - 8.7 g/dL"},
    {"Albúmina", "3.5 - 5.0 g/dL"},
};

} // namespace

class TstAmendment : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> env;

    // Invoice 40000 of Ana Lopez with two hematology sheets (1 and 2, ids 7 and 8) laid out on
    // version 1, a urinalysis sheet 3 and a parasitology sheet 4.
    void laboratorio() {
        sinhojas();
        guardarhoja(kFactura, 1, 2, 1, 7, {"B1=14", "E1=7000", "W=uno"});
        guardarhoja(kFactura, 2, 2, 1, 8, {"B1=15", "W=dos"});
        guardarhoja(kFactura, 3, 3, 1, 9, {"B1=Amarillo", "B8=     VALORES", "D8=     VALORES", "W=tres"});
        guardarhoja(kFactura, 4, 5, 0, 10, {"1=quistes"});
    }

    // The administrators, the grid templates at version 1 and invoice 40000 of Ana Lopez, no sheet.
    void sinhojas() {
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
        addTemplateVersion(plantillas::Plantilla::QuimicaClinica,
                           {addParameter({QStringLiteral("Glucosa"), QStringLiteral("mg/dL"), {}})});
        tavtest::addInvoice({.numero = kFactura, .paciente = tavtest::addPatient(), .lineas = {}});
    }

    // Another desk's amendment of sheet `numero`, read now: its comment becomes `comentario`.
    static std::optional<qint64> otramesa(qint64 numero, const QString& comentario) {
        cambios::Cambio c;
        c.hoja = *resultados::hojaguardada(kFactura, numero);
        for (const resultados::Celda& celda : c.hoja.celdas)
            c.celdas.append({celda.celda, celda.celda == QLatin1String("W") ? comentario : celda.valor});
        c.administrador = QStringLiteral("admin");
        c.plantilla = plantillas::descripcion(c.hoja.plantilla).titulo;
        c.motivo = kFrase + QStringLiteral("Error de Prueba");
        c.fecha = QDate(2014, 8, 1);
        return cambios::guardarcambio(c);
    }

    // Saves the hematology amendment that the administrator "admin" opened: accepted, its log
    // holding `frase`.
    void guardadoconfrase(mdihematologia& h, const QString& frase) {
        env->dialogs.expectMessage(kExito);
        pulsar(h.guardar);
        QCOMPARE(historial(), QStringList{QStringLiteral("admin|2014-08-01|40000|Hematologia|") + frase});
    }

    // Lists the invoice's sheets in the chooser and clicks the row of sheet `numero`.
    void elegirhoja(Form37& c, qint64 numero) { ::elegirhoja(c, kFactura, numero); }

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

    // Each amendment window opened on a full sheet of its template shows its grid whole: every
    // heading fits its column, every row and column is in view without scrolling, the window is
    // not squeezed below its layout's size, and the comment box stands below the grid's rows.
    // The reason list opens wide enough for its longest reason while the box keeps its width.
    void amendmentWindowsShowTheirGridWhole_data() {
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<int>("lineas");
        QTest::newRow("hematology") << 2 << 22;
        QTest::newRow("urinalysis") << 3 << 32;
        QTest::newRow("clinical chemistry") << 4 << 34;
    }
    void amendmentWindowsShowTheirGridWhole() {
        QFETCH(int, plantilla);
        QFETCH(int, lineas);
        laboratorio();
        QList<qint64> codigos;
        for (int i = 0; i < lineas; ++i) {
            const auto& [nombre, referencia] = kParametros.at(i % kParametros.size());
            codigos << addParameter({QString::fromUtf8(nombre), {}, {{2, QString::fromUtf8(referencia)}}});
        }
        const auto cual = plantillas::Plantilla(plantilla);
        const qint64 version = addTemplateVersion(cual, codigos);
        guardarhoja(kFactura, 6, plantilla, version, 12, {"B1=13.5", "W=Muestra hemolizada"});
        elegirhoja(autorizar(tavtest::entrar(), QStringLiteral("admin"), QStringLiteral("clave")), 6);

        VentanaCambio* ventana = nullptr;
        if (cual == plantillas::Plantilla::Hematologia)
            ventana = &get<mdihematologia>();
        else if (cual == plantillas::Plantilla::Uroanalisis)
            ventana = &get<mdiuroanalisis>();
        else
            ventana = &get<mdiquimica>();
        QVERIFY(ventana->isVisible());
        QCOMPARE(ventana->celda(1, 1), QString::fromUtf8(kParametros.at(0).first));
        auto* vista = ventana->Grid1->findChild<QTableView*>();
        QVERIFY(vista);
        QHeaderView* cabecera = vista->horizontalHeader();
        QFont negrita = cabecera->font();
        negrita.setBold(true);
        const int margen = 2 * cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
        for (int c = 1; c < ventana->Grid1->cols(); ++c) {
            const QString texto = ventana->Grid1->textMatrix(0, c);
            const int necesita = QFontMetrics(negrita).horizontalAdvance(texto) + margen;
            QVERIFY2(cabecera->sectionSize(c) >= necesita,
                     qPrintable(QStringLiteral("column %1 \"%2\": %3 < %4")
                                    .arg(c)
                                    .arg(texto)
                                    .arg(cabecera->sectionSize(c))
                                    .arg(necesita)));
        }
        QCOMPARE(vista->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(vista->verticalScrollBar()->maximum(), 0);
        const QSize minimo = ventana->minimumSizeHint();
        QVERIFY2(ventana->width() >= minimo.width() && ventana->height() >= minimo.height(),
                 qPrintable(QStringLiteral("%1x%2 < %3x%4")
                                .arg(ventana->width())
                                .arg(ventana->height())
                                .arg(minimo.width())
                                .arg(minimo.height())));
        const QRect rejilla(ventana->Grid1->mapTo(ventana, QPoint(0, 0)), ventana->Grid1->size());
        const QRect comentario(ventana->Text1->mapTo(ventana, QPoint(0, 0)), ventana->Text1->size());
        QVERIFY(ventana->rect().contains(rejilla));
        QVERIFY2(
            comentario.top() > rejilla.bottom(),
            qPrintable(
                QStringLiteral("comment at %1, grid to %2").arg(comentario.top()).arg(rejilla.bottom())));

        // Below the reason strip in a main window of its designed size, the window's foot is
        // reached by scrolling the area.
        QMdiArea* area = get<MDIForm1>().Area;
        const QRect marco = ventana->parentWidget()->geometry();
        QVERIFY2(marco.bottom() < area->viewport()->height() + area->verticalScrollBar()->maximum(),
                 qPrintable(QStringLiteral("%1 past %2 + %3")
                                .arg(marco.bottom())
                                .arg(area->viewport()->height())
                                .arg(area->verticalScrollBar()->maximum())));

        QComboBox* motivos = get<menucambio>().Combo1;
        const int ancho = motivos->width();
        motivos->showPopup();
        QAbstractItemView* lista = motivos->view();
        for (int i = 0; i < motivos->count(); ++i) {
            const QString texto = motivos->itemText(i);
            const int necesita = QFontMetrics(lista->font()).horizontalAdvance(texto);
            const QRect fila = lista->visualRect(lista->model()->index(i, 0));
            QVERIFY2(fila.width() >= necesita && lista->viewport()->rect().contains(fila),
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(texto).arg(fila.width()).arg(necesita)));
        }
        motivos->hidePopup();
        QCOMPARE(motivos->width(), ancho);
        // As wide as designed, or as its widest reason where that is wider.
        QVERIFY(motivos->width() >= tav::forms::toPixels(3135));
    }

    // Each amendment window shows every reference value, stored value and typed value of its sheet
    // whole: a column grows past its designed width as far as its widest text needs, and the window
    // grows with its grid, its foot reached by scrolling the main window's area.
    void everyTextIsShownWhole_data() {
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<int>("lineas");
        QTest::addColumn<QList<int>>("minimos");
        QTest::newRow("hematology") << 2 << 22 << QList<int>{0, 2300, 1300, 1700, 2200, 1400, 1700};
        QTest::newRow("urinalysis") << 3 << 32 << QList<int>{0, 3700, 1600, 3700, 1600};
        QTest::newRow("clinical chemistry") << 4 << 34 << QList<int>{0, 2300, 1300, 1400, 2200, 1800, 1600};
    }
    void everyTextIsShownWhole() {
        QFETCH(int, plantilla);
        QFETCH(int, lineas);
        QFETCH(QList<int>, minimos);
        laboratorio();
        QList<qint64> codigos;
        for (int i = 0; i < lineas; ++i) {
            const auto& [nombre, referencia] = kAnchos.at(i % kAnchos.size());
            codigos << addParameter({QString::fromUtf8(nombre), {}, {{2, QString::fromUtf8(referencia)}}});
        }
        const auto cual = plantillas::Plantilla(plantilla);
        const qint64 version = addTemplateVersion(cual, codigos);
        guardarhoja(kFactura, 6, plantilla, version, 12, {"B1=Muestra coagulada, repetir", "W=Hemolizada"});
        elegirhoja(autorizar(tavtest::entrar(), QStringLiteral("admin"), QStringLiteral("clave")), 6);
        VentanaCambio& v = ventana(cual);
        QVERIFY(v.isVisible());
        QCOMPARE(v.celda(1, 2), QStringLiteral("Muestra coagulada, repetir"));
        if (cual != plantillas::Plantilla::Uroanalisis)
            QCOMPARE(v.celda(1, 3), QStringLiteral("4.5 - 11.0 x10^3/µL"));

        auto todoCabe = [&] {
            tavtest::todoCabe(v.Grid1, minimos);
            if (QTest::currentTestFailed())
                return;
            const QSize minimo = v.minimumSizeHint();
            QVERIFY2(v.width() >= minimo.width() && v.height() >= minimo.height(),
                     qPrintable(QStringLiteral("%1x%2 < %3x%4")
                                    .arg(v.width())
                                    .arg(v.height())
                                    .arg(minimo.width())
                                    .arg(minimo.height())));
            const QRect rejilla(v.Grid1->mapTo(&v, QPoint(0, 0)), v.Grid1->size());
            QVERIFY(v.rect().contains(rejilla));
            QMdiArea* area = get<MDIForm1>().Area;
            const QRect marco = v.parentWidget()->geometry();
            QVERIFY2(marco.right() < area->viewport()->width() + area->horizontalScrollBar()->maximum() &&
                         marco.bottom() < area->viewport()->height() + area->verticalScrollBar()->maximum(),
                     qPrintable(QStringLiteral("%1x%2 past %3x%4")
                                    .arg(marco.right())
                                    .arg(marco.bottom())
                                    .arg(area->viewport()->width() + area->horizontalScrollBar()->maximum())
                                    .arg(area->viewport()->height() + area->verticalScrollBar()->maximum())));
        };
        todoCabe();
        // A value typed wider than its column widens it, and the window with it.
        clickCell(v.Grid1, 2, 2);
        teclear(v.Grid1, QStringLiteral("Repetir con muestra nueva en ayunas de ocho horas"));
        QCOMPARE(v.celda(2, 2), QStringLiteral("Repetir con muestra nueva en ayunas de ocho horas"));
        todoCabe();
    }

    // Only a reason chosen from the list makes the sentence: a reason typed into the box's own field,
    // completed from its start or typed whole, with Enter or Tab, makes none, and cannot replace the
    // sentence of a reason chosen.
    void aTypedReasonMakesNoSentence_data() {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<int>("tecla");
        QTest::newRow("start of a reason and Enter") << QStringLiteral("Err") << int(Qt::Key_Return);
        QTest::newRow("whole reason and Enter") << QStringLiteral("Error de Prueba") << int(Qt::Key_Return);
        QTest::newRow("whole reason and Tab") << QStringLiteral("Error de Prueba") << int(Qt::Key_Tab);
        QTest::newRow("start of a reason and Tab") << QStringLiteral("Valores no") << int(Qt::Key_Tab);
    }
    void aTypedReasonMakesNoSentence() {
        QFETCH(QString, tecleado);
        QFETCH(int, tecla);
        laboratorio();
        elegirhoja(autorizar(tavtest::entrar(), QStringLiteral("admin"), QStringLiteral("clave")), 1);
        mdihematologia& h = get<mdihematologia>();
        menucambio& m = get<menucambio>();
        QLineEdit* campo = m.Combo1->lineEdit();
        auto teclearmotivo = [&] {
            campo->setFocus();
            campo->selectAll();
            typeText(campo, tecleado);
            QTest::keyClick(campo, Qt::Key(tecla));
            if (tecla == Qt::Key_Tab)
                tavtest::dejar(campo);
        };
        teclearmotivo();
        QCOMPARE(m.Text1->toPlainText(), QString());
        env->dialogs.expectMessage(kMotivo);
        pulsar(h.guardar);
        QVERIFY(historial().isEmpty());
        QVERIFY(h.isVisible());

        tavtest::elegir(m.Combo1, QStringLiteral("Valores no Correspondientes a Columna"));
        const QString frase = kFrase + QStringLiteral("Valores no Correspondientes a Columna");
        QCOMPARE(m.Text1->toPlainText(), frase);
        teclearmotivo();
        QCOMPARE(m.Text1->toPlainText(), frase);
        guardadoconfrase(h, frase);
    }

    // A reason chosen from the open list with the keyboard writes its sentence as a click does: the
    // list opened on its first reason with F4 or Alt+Down, the reason reached with Down, taken with Enter.
    // The amendment refused without a reason is then accepted, its log holding the sentence.
    void aReasonChosenByKeyboardWritesItsSentence_data() {
        QTest::addColumn<int>("abrir");
        QTest::addColumn<int>("modificador");
        QTest::addColumn<int>("bajadas");
        QTest::addColumn<int>("tomar");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("F4, Down, Enter") << int(Qt::Key_F4) << int(Qt::NoModifier) << 1 << int(Qt::Key_Return)
                                         << QStringLiteral("Valores no Correspondientes a Fila");
        QTest::newRow("Alt+Down, Down, Enter")
            << int(Qt::Key_Down) << int(Qt::AltModifier) << 1 << int(Qt::Key_Return)
            << QStringLiteral("Valores no Correspondientes a Fila");
        QTest::newRow("F4, Down x3, keypad Enter") << int(Qt::Key_F4) << int(Qt::NoModifier) << 3
                                                   << int(Qt::Key_Enter) << QStringLiteral("Error de Prueba");
    }
    void aReasonChosenByKeyboardWritesItsSentence() {
        QFETCH(int, abrir);
        QFETCH(int, modificador);
        QFETCH(int, bajadas);
        QFETCH(int, tomar);
        QFETCH(QString, motivo);
        laboratorio();
        elegirhoja(autorizar(tavtest::entrar(), QStringLiteral("admin"), QStringLiteral("clave")), 1);
        mdihematologia& h = get<mdihematologia>();
        menucambio& m = get<menucambio>();
        env->dialogs.expectMessage(kMotivo);
        pulsar(h.guardar);
        QVERIFY(historial().isEmpty());

        elegirConTeclado(m.Combo1, Qt::Key(abrir), Qt::KeyboardModifiers(modificador), bajadas,
                         Qt::Key(tomar));
        QTRY_VERIFY(!m.Combo1->view()->isVisible());
        QCOMPARE(m.Combo1->currentText(), motivo);
        const QString frase = kFrase + motivo;
        QCOMPARE(m.Text1->toPlainText(), frase);
        guardadoconfrase(h, frase);
    }

    // The strip's box shows its text from the first character, though the text is wider than the
    // box: its prompt, and a long reason chosen from the list by a click or by the keyboard.
    // The reason box is as wide as its texts: the design text and every reason show whole.
    void theReasonBoxShowsEveryTextWhole() {
        laboratorio();
        elegirhoja(autorizar(tavtest::entrar(), QStringLiteral("admin"), QStringLiteral("clave")), 1);
        menucambio& m = get<menucambio>();
        QCOMPARE(m.Combo1->currentText(), QStringLiteral(">>>Seleccione un Motivo<<<"));
        for (QComboBox* combo : m.findChildren<QComboBox*>()) {
            QCOMPARE(tavtest::comboCorta(combo, combo->currentText()), QString());
            for (int i = 0; i < combo->count(); ++i)
                QCOMPARE(tavtest::comboCorta(combo, combo->itemText(i)), QString());
        }
        QCOMPARE(m.Combo1->itemText(2), QStringLiteral("Valores no Correspondientes a Columna"));
        // Inside the window, beside the sentence box.
        QTRY_VERIFY(m.Combo1->geometry().right() < m.Text1->geometry().left());
        QVERIFY(m.rect().contains(m.Combo1->geometry()));
        QVERIFY(m.rect().contains(m.Text1->geometry()));
    }

    void theBoxShowsItsTextFromItsStart_data() {
        QTest::addColumn<QString>("eleccion");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("prompt") << QString() << QStringLiteral(">>>Seleccione un Motivo<<<");
        QTest::newRow("reason clicked")
            << QStringLiteral("click") << QStringLiteral("Valores no Correspondientes a Fila");
        QTest::newRow("reason taken with Enter")
            << QStringLiteral("teclado") << QStringLiteral("Valores no Correspondientes a Fila");
    }
    void theBoxShowsItsTextFromItsStart() {
        QFETCH(QString, eleccion);
        QFETCH(QString, mostrado);
        laboratorio();
        elegirhoja(autorizar(tavtest::entrar(), QStringLiteral("admin"), QStringLiteral("clave")), 1);
        QComboBox* motivos = get<menucambio>().Combo1;
        QLineEdit* campo = motivos->lineEdit();
        if (eleccion == QLatin1String("click")) {
            tavtest::elegir(motivos, mostrado);
        } else if (eleccion == QLatin1String("teclado")) {
            elegirConTeclado(motivos, Qt::Key_F4, Qt::NoModifier, 1, Qt::Key_Return);
        }
        QTRY_VERIFY(!motivos->view()->isVisible());
        QCOMPARE(motivos->currentText(), mostrado);
        QCOMPARE(tavtest::comboCorta(motivos, campo->text()), QString());
        QCOMPARE(campo->cursorPosition(), 0);
        // The caret before the first character stands at the field's left edge: nothing scrolled
        // out of view.
        QVERIFY2(campo->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() <
                     campo->fontMetrics().horizontalAdvance(QStringLiteral(">")),
                 qPrintable(QString::number(campo->inputMethodQuery(Qt::ImCursorRectangle).toRect().left())));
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

    // Enter in an amendment grid moves down to the same column of the next row that takes a result;
    // on the last one, or on a sheet with no lines, what is typed next never joins the value Enter
    // ended. The window shows and stores what it holds.
    void enterEndsTheCell_data() {
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<bool>("sinlineas");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<int>("filafinal");
        QTest::addColumn<QString>("primera"); // what the first cell holds and shows at the end
        QTest::addColumn<QStringList>("guardadas");
        QTest::newRow("hematology, middle row")
            << 2 << false << 1 << "15.2\r45" << 2 << "15.2" << QStringList{"B1=15.2", "B2=45", "W="};
        QTest::newRow("hematology, last row")
            << 2 << false << 2 << "41\r7" << 2 << "41" << QStringList{"B2=41", "W="};
        QTest::newRow("hematology, no lines")
            << 2 << true << 1 << "15.2\r45" << 1 << "15.2" << QStringList{"B1=15.2", "W="};
        QTest::newRow("urinalysis, middle row")
            << 3 << false << 1 << "15.2\r45" << 2 << "15.2"
            << QStringList{"B1=15.2", "B2=45", "B8=     VALORES", "D8=     VALORES", "W="};
        QTest::newRow("urinalysis, last row")
            << 3 << false << 2 << "41\r7" << 2 << "41"
            << QStringList{"B2=41", "B8=     VALORES", "D8=     VALORES", "W="};
        QTest::newRow("urinalysis, no lines")
            << 3 << true << 1 << "15.2\r45" << 1 << "15.2"
            << QStringList{"B1=15.2", "B8=     VALORES", "D8=     VALORES", "W="};
        QTest::newRow("chemistry, past a line break")
            << 4 << false << 1 << "90\r1.2" << 3 << "90" << QStringList{"B1=90", "B3=1.2", "W="};
        QTest::newRow("chemistry, last row")
            << 4 << false << 3 << "41\r7" << 3 << "41" << QStringList{"B3=41", "W="};
        QTest::newRow("chemistry, no lines")
            << 4 << true << 1 << "15.2\r45" << 1 << "15.2" << QStringList{"B1=15.2", "W="};
    }
    void enterEndsTheCell() {
        QFETCH(int, plantilla);
        QFETCH(bool, sinlineas);
        QFETCH(int, fila);
        QFETCH(QString, teclas);
        QFETCH(int, filafinal);
        QFETCH(QString, primera);
        QFETCH(QStringList, guardadas);
        tavtest::addEmployee();
        const auto tipo = plantillas::desdecodigo(plantilla);
        QList<qint64> lineas;
        if (!sinlineas) {
            lineas << addParameter({QStringLiteral("Primera"), {}, {}});
            if (tipo == plantillas::Plantilla::QuimicaClinica)
                lineas << tavtest::lineBreak();
            lineas << addParameter({QStringLiteral("Segunda"), {}, {}});
        }
        const qint64 version = addTemplateVersion(tipo, lineas);
        tavtest::addInvoice({.numero = kFactura, .paciente = tavtest::addPatient(), .lineas = {}});
        guardarhoja(kFactura, 1, plantilla, version, 7, {"W="});
        elegirhoja(autorizar(tavtest::entrar(), QStringLiteral("admin"), QStringLiteral("clave")), 1);
        tavtest::elegir(get<menucambio>().Combo1, QStringLiteral("Error de Prueba"));
        VentanaCambio& w =
            tipo == plantillas::Plantilla::Hematologia   ? static_cast<VentanaCambio&>(get<mdihematologia>())
            : tipo == plantillas::Plantilla::Uroanalisis ? static_cast<VentanaCambio&>(get<mdiuroanalisis>())
                                                         : static_cast<VentanaCambio&>(get<mdiquimica>());
        clickCell(w.Grid1, fila, 2);
        teclear(w.Grid1, teclas);
        QCOMPARE(w.Grid1->row(), filafinal);
        QCOMPARE(w.Grid1->col(), 2);
        QCOMPARE(w.celda(fila, 2), primera);
        QCOMPARE(w.Grid1->textMatrix(fila, 2), primera);
        env->dialogs.expectMessage(kExito);
        pulsar(w.guardar);
        QCOMPARE(celdas(kFactura), guardadas);
    }

    void twoDesksAmendingOneSheet_data() {
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<QStringList>("hoja");
        QTest::newRow("hematology") << int(plantillas::Plantilla::Hematologia)
                                    << QStringList{"B1=14", "E1=7000", "W=uno"};
        QTest::newRow("urinalysis") << int(plantillas::Plantilla::Uroanalisis)
                                    << QStringList{"B1=Amarillo", "B8=     VALORES", "D8=     VALORES",
                                                   "W=tres"};
        QTest::newRow("clinical chemistry")
            << int(plantillas::Plantilla::QuimicaClinica) << QStringList{"B1=90", "W=cuatro"};
    }
    // Two desks amend the invoice's only sheet, which an amendment stores under its own number
    // again: the desk that saves second is told the sheet changed, its window stays, and the first
    // desk's rows and log row are all there is.
    void twoDesksAmendingOneSheet() {
        QFETCH(int, plantilla);
        QFETCH(QStringList, hoja);
        sinhojas();
        guardarhoja(kFactura, 1, plantilla, 1, 7, hoja);
        elegirhoja(autorizar(tavtest::entrar(), QStringLiteral("jefa"), QStringLiteral("Jefa1")), 1);
        VentanaCambio& w = ventana(plantillas::desdecodigo(plantilla));
        QCOMPARE(w.hoja().numformato, 1);
        tavtest::elegir(get<menucambio>().Combo1, QStringLiteral("Error en Digitación"));
        w.Text1->setPlainText(QStringLiteral("segunda mesa"));

        QCOMPARE(otramesa(1, QStringLiteral("primera mesa")).value_or(-1), 1);
        const QStringList primera = celdas(kFactura);
        QVERIFY(primera.contains(QStringLiteral("W=primera mesa")));
        env->dialogs.expectMessage(kOtraEstacion);
        pulsar(w.guardar);
        QCOMPARE(env->dialogs.last().icon, Icon::Critical);
        QCOMPARE(celdas(kFactura), primera);
        QCOMPARE(historial().size(), 1);
        QVERIFY(historial().constFirst().startsWith(QStringLiteral("admin|")));
        QVERIFY(w.isVisible());
        QCOMPARE(w.Text1->toPlainText(), QStringLiteral("segunda mesa"));
    }

    // The sheet as an older window of this desk read it, before this desk amended it: that
    // window's save is refused as another desk's is.
    void anOlderWindowOfThisDeskIsRefused() {
        sinhojas();
        guardarhoja(kFactura, 1, 2, 1, 7, {"B1=14", "E1=7000", "W=uno"});
        MDIForm1& principal = tavtest::entrar();
        elegirhoja(autorizar(principal, QStringLiteral("jefa"), QStringLiteral("Jefa1")), 1);
        const resultados::Hoja vieja = get<mdihematologia>().hoja();
        tavtest::elegir(get<menucambio>().Combo1, QStringLiteral("Error de Prueba"));
        get<mdihematologia>().Text1->setPlainText(QStringLiteral("nueva"));
        env->dialogs.expectMessage(kExito);
        pulsar(get<mdihematologia>().guardar);
        QVERIFY(!isLoaded<mdihematologia>());
        const QStringList guardada = celdas(kFactura);
        QCOMPARE(guardada, (QStringList{"B1=14", "E1=7000", "W=nueva"}));

        mdihematologia& h = get<mdihematologia>();
        h.showChild();
        h.abrircambio(vieja, QStringLiteral("Hematologia"), QStringLiteral("jefa"));
        h.ponermotivo(get<menucambio>().motivo());
        QCOMPARE(h.Text1->toPlainText(), QStringLiteral("uno"));
        h.Text1->setPlainText(QStringLiteral("vieja"));
        env->dialogs.expectMessage(kOtraEstacion);
        pulsar(h.guardar);
        QCOMPARE(env->dialogs.last().icon, Icon::Critical);
        QCOMPARE(celdas(kFactura), guardada);
        QCOMPARE(historial().size(), 1);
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
                QVERIFY(w.edit->menuAction()->isEnabled());
                QVERIFY(w.admonformats->menuAction()->isEnabled());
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
