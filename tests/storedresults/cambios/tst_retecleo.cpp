#include "entorno.h"
#include "support/hojas.h"

#include "storedresults/menucambio.h"

#include <QPushButton>

#include <functional>

namespace {

constexpr qint64 kFactura = 40000;

// The sheet as stored before the amendment: 180 and 95 in the first result column, 7000 and 8000 in
// the second.
const QStringList kAntes{"180", "95", "7000", "8000"};

const QList<std::tuple<const char*, int, QString>> kVentanas{{"hematology", 2, "Hematologia"},
                                                             {"urinalysis", 3, "Uroanalisis"},
                                                             {"clinical chemistry", 4, "Quimica - Clinica"}};

// A sheet of two lines a group as its amendment window stores it, the comment "x", a chemistry
// sheet's reference values `referencias`.
QStringList hoja(int plantilla, const QStringList& valores,
                 const QStringList& referencias = tavtest::referenciasdedoslineas()) {
    return tavtest::hojadedoslineas(plantilla, valores, QStringLiteral("x"), true, referencias);
}

// The result cells of a two-line sheet, in the order hojadedoslineas() takes their values.
QList<std::pair<int, int>> celdasresultado(int plantilla) {
    const auto clics = tavtest::clicsdedoslineas(plantilla);
    return {clics[QLatin1Char('a')], clics[QLatin1Char('b')], clics[QLatin1Char('A')],
            clics[QLatin1Char('B')]};
}

} // namespace

// What an administrator types over a stored value in the amendment windows.
class TstRetecleo : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> env;

    // Opens the amendment window of the stored sheet of template `plantilla` (`nombre` as the chooser
    // lists it), works its grid as `gestos` says and checks it with `comprobar`; then "Guardar
    // Cambios", refused for want of a reason with nothing stored, and again with one: the sheet
    // stored holds `valores` (and on chemistry the reference values `referencias`) and the log its
    // row.
    void cambiar(int plantilla, const QString& nombre, const QString& gestos,
                 const std::function<void(VentanaCambio&)>& comprobar, const QStringList& valores,
                 const QStringList& referencias = tavtest::referenciasdedoslineas()) {
        const plantillas::Plantilla tipo = plantillas::desdecodigo(plantilla);
        tavtest::addEmployee();
        const qint64 version = tavtest::plantilladedoslineas(plantilla);
        tavtest::addInvoice({.numero = kFactura, .paciente = tavtest::addPatient(), .lineas = {}});
        guardarhoja(kFactura, 1, plantilla, version, 7, hoja(plantilla, kAntes));
        elegirhoja(autorizar(tavtest::entrar(), QStringLiteral("admin"), QStringLiteral("clave")), kFactura,
                   1);
        VentanaCambio& w = ventana(tipo);
        tavtest::gestosRejilla(w.Grid1, gestos, tavtest::clicsdedoslineas(plantilla));
        comprobar(w);
        if (QTest::currentTestFailed())
            return;

        const QStringList antes = celdas(kFactura);
        env->dialogs.expectMessage(QStringLiteral("Debe agregar una descripcion del cambio"));
        tavtest::pulsar(w.guardar);
        QCOMPARE(celdas(kFactura), antes);
        QVERIFY(historial().isEmpty());
        tavtest::elegir(tav::forms::get<menucambio>().Combo1, QStringLiteral("Error en Digitación"));
        env->dialogs.expectMessage(QStringLiteral("El proceso se Realizo con Exito!!!"));
        tavtest::pulsar(w.guardar);
        QCOMPARE(celdas(kFactura), hoja(plantilla, valores, referencias));
        QCOMPARE(historial(),
                 QStringList{
                     QStringLiteral("admin|2014-08-01|40000|") + nombre +
                     QStringLiteral("|El usuario modifico el formato de resultado por Error en Digitación")});
    }

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    // Gestures on the stored sheet: "a" and "b" click rows 1 and 2 of the first result column, "A" and
    // "B" of the second; "^" "v" "<" ">" are the arrows, "\b" Backspace, "\r" Enter.
    void theFirstKeyReplacesTheValue_data() {
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<QString>("gestos");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("nombre"); // the template as the chooser lists it
        const QList<std::tuple<const char*, QString, QStringList>> casos{
            {"first column", "a190", {"190", "95", "7000", "8000"}},
            {"second column", "A6500", {"180", "95", "6500", "8000"}},
            {"clicked twice", "A1A6500", {"180", "95", "6500", "8000"}},
            {"after the arrow up", "B^6500", {"180", "95", "6500", "8000"}},
            {"after arrows away and back", "A<>6500", {"180", "95", "6500", "8000"}},
            {"Backspace after the first digit", "A5\b6500", {"180", "95", "6500", "8000"}},
            {"Backspace first", "A\b5", {"180", "95", "7005", "8000"}},
            {"after Enter's move", "a190\r96", {"190", "96", "7000", "8000"}},
            {"a word", "AVerde", {"180", "95", "Verde", "8000"}},
        };
        for (const auto& [ventana, plantilla, nombre] : kVentanas) {
            for (const auto& [caso, gestos, valores] : casos)
                QTest::addRow("%s, %s", ventana, caso) << plantilla << gestos << valores << nombre;
        }
    }
    // The first key typed into a result cell right after it became current replaces the stored
    // value, the next ones append; what the window shows is what "Guardar Cambios" stores, also when
    // the first press is refused for want of a reason, with its log row.
    void theFirstKeyReplacesTheValue() {
        QFETCH(int, plantilla);
        QFETCH(QString, gestos);
        QFETCH(QStringList, valores);
        QFETCH(QString, nombre);
        cambiar(
            plantilla, nombre, gestos,
            [&](VentanaCambio& w) {
                const QList<std::pair<int, int>> vistas = celdasresultado(plantilla);
                for (qsizetype i = 0; i < vistas.size(); ++i) {
                    const auto [fila, columna] = vistas[i];
                    QCOMPARE(w.celda(fila, columna), valores[i]);
                    QCOMPARE(w.Grid1->textMatrix(fila, columna), valores[i]);
                }
            },
            valores);
    }

    // Keys typed into a parameter's name or its reference value, reached by the arrows or by a
    // click, each twice: see tavtest::tecleosfueraderesultados().
    void keysAppendToNamesAndReferences_data() {
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<QString>("gestos");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("nombre");
        for (const auto& [ventana, plantilla, nombre] : kVentanas) {
            for (const tavtest::Tecleo& t : tavtest::tecleosfueraderesultados(plantilla)) {
                QStringList valores = kAntes;
                if (!t.primera.isEmpty())
                    valores[0] = t.primera;
                QTest::addRow("%s, %s", ventana, qPrintable(t.caso))
                    << plantilla << t.gestos << t.fila << t.columna << t.valor << valores << nombre;
            }
        }
    }
    // A name or a reference value keeps what it holds and every key appends to it; the chemistry
    // amendment stores its reference values as they stand, and the results keep the rule of the
    // first key.
    void keysAppendToNamesAndReferences() {
        QFETCH(int, plantilla);
        QFETCH(QString, gestos);
        QFETCH(int, fila);
        QFETCH(int, columna);
        QFETCH(QString, valor);
        QFETCH(QStringList, valores);
        QFETCH(QString, nombre);
        cambiar(
            plantilla, nombre, gestos,
            [&](VentanaCambio& w) {
                QCOMPARE(w.celda(fila, columna), valor);
                QCOMPARE(w.Grid1->textMatrix(fila, columna), valor);
                const QList<std::pair<int, int>> vistas = celdasresultado(plantilla);
                for (qsizetype i = 0; i < vistas.size(); ++i)
                    QCOMPARE(w.celda(vistas[i].first, vistas[i].second), valores[i]);
            },
            valores, tavtest::referenciasdedoslineas(fila, columna, valor));
    }
};

TAV_TEST(TstRetecleo);
#include "tst_retecleo.moc"
