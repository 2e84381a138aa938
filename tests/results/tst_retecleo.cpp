#include "entorno.h"
#include "support/hojas.h"

namespace {

// The stored cells of a new two-line sheet: empty values are not stored, the comment is empty, a
// chemistry sheet's reference values are `referencias`.
QStringList guardadas(int plantilla, const QStringList& valores,
                      const QStringList& referencias = tavtest::referenciasdedoslineas()) {
    return tavtest::hojadedoslineas(plantilla, valores, QString(), false, referencias);
}

const QList<std::pair<const char*, int>> kVentanas{
    {"hematology", 2}, {"urinalysis", 3}, {"clinical chemistry", 4}};

// The result cells of a two-line sheet, in the order hojadedoslineas() takes their values.
QList<std::pair<int, int>> celdasresultado(int plantilla) {
    const auto clics = tavtest::clicsdedoslineas(plantilla);
    return {clics[QLatin1Char('a')], clics[QLatin1Char('b')], clics[QLatin1Char('A')],
            clics[QLatin1Char('B')]};
}

} // namespace

// What a technician types over a value already in a cell of the grid result windows.
class TstRetecleo : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> env;

    // Works a new sheet of template `plantilla` for invoice `f` as `gestos` says, checks it with
    // `comprobar` and saves it; false when the sheet did not open.
    bool trabajar(int plantilla, const tavtest::Factura& f, const QString& gestos,
                  const std::function<void(VentanaRejilla&)>& comprobar) {
        tavtest::plantilladedoslineas(plantilla);
        enRejilla(*env, plantilla, [&](VentanaRejilla& w) {
            tavtest::gestosRejilla(w.Grid1, gestos, tavtest::clicsdedoslineas(plantilla));
            comprobar(w);
            env->dialogs.expectMessage(QStringLiteral("El resultado ha sido guardado exitosamente"));
            w.guardar->trigger();
            w.salir->trigger();
        });
        return resultados::abrirhoja(
                   resultados::hojanueva(plantillas::desdecodigo(plantilla), f.numero, f.entradas(), {}, {}))
            .has_value();
    }

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    // Gestures on a new sheet of two lines a group: "a" and "b" click rows 1 and 2 of the first result
    // column, "A" and "B" of the second; "^" "v" "<" ">" are the arrows, "\b" Backspace, "\r" Enter.
    void theFirstKeyReplacesTheValue_data() {
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<QString>("gestos");
        QTest::addColumn<QStringList>("valores");
        const QList<std::tuple<const char*, QString, QStringList>> casos{
            {"first column clicked again", "a180a190", {"190", "", "", ""}},
            {"second column clicked again", "A180A190", {"", "", "190", ""}},
            {"after the arrow up", "A180B^190", {"", "", "190", ""}},
            {"after arrows away and back", "A180<>190", {"", "", "190", ""}},
            {"Backspace after the first key", "A180A5\b190", {"", "", "190", ""}},
            {"Backspace first", "A180A\b5", {"", "", "185", ""}},
            {"after Enter's move", "b95a180\r96", {"180", "96", "", ""}},
            {"a word over a word", "ARojoAVerde", {"", "", "Verde", ""}},
        };
        for (const auto& [ventana, plantilla] : kVentanas) {
            for (const auto& [caso, gestos, valores] : casos)
                QTest::addRow("%s, %s", ventana, caso) << plantilla << gestos << valores;
        }
    }
    // The first key typed into a result cell right after it became current replaces what the cell
    // holds, the next ones append; what the window shows is what the save stores.
    void theFirstKeyReplacesTheValue() {
        QFETCH(int, plantilla);
        QFETCH(QString, gestos);
        QFETCH(QStringList, valores);
        const tavtest::Factura f = facturaConCola(kBruno);
        QVERIFY(trabajar(plantilla, f, gestos, [&](VentanaRejilla& w) {
            const QList<std::pair<int, int>> vistas = celdasresultado(plantilla);
            for (qsizetype i = 0; i < vistas.size(); ++i) {
                const auto [fila, columna] = vistas[i];
                QCOMPARE(w.celda(fila, columna), valores[i]);
                QCOMPARE(w.Grid1->textMatrix(fila, columna), valores[i]);
            }
        }));
        QCOMPARE(celdas(f.numero), guardadas(plantilla, valores));
    }

    // Keys typed into a parameter's name or its reference value, reached by the arrows or by a
    // click, each twice: see tavtest::tecleosfueraderesultados().
    void keysAppendToNamesAndReferences_data() {
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<QString>("gestos");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("primera");
        for (const auto& [ventana, plantilla] : kVentanas) {
            for (const tavtest::Tecleo& t : tavtest::tecleosfueraderesultados(plantilla))
                QTest::addRow("%s, %s", ventana, qPrintable(t.caso))
                    << plantilla << t.gestos << t.fila << t.columna << t.valor << t.primera;
        }
    }
    // A name or a reference value keeps what it holds and every key appends to it, as a "*" that
    // flags a range; a chemistry sheet stores its reference values as they stand, and the results
    // keep the rule of the first key.
    void keysAppendToNamesAndReferences() {
        QFETCH(int, plantilla);
        QFETCH(QString, gestos);
        QFETCH(int, fila);
        QFETCH(int, columna);
        QFETCH(QString, valor);
        QFETCH(QString, primera);
        const QStringList valores{primera, QString(), QString(), QString()};
        const tavtest::Factura f = facturaConCola(kBruno);
        QVERIFY(trabajar(plantilla, f, gestos, [&](VentanaRejilla& w) {
            QCOMPARE(w.celda(fila, columna), valor);
            QCOMPARE(w.Grid1->textMatrix(fila, columna), valor);
            const QList<std::pair<int, int>> vistas = celdasresultado(plantilla);
            for (qsizetype i = 0; i < vistas.size(); ++i)
                QCOMPARE(w.celda(vistas[i].first, vistas[i].second), valores[i]);
        }));
        QCOMPARE(celdas(f.numero),
                 guardadas(plantilla, valores, tavtest::referenciasdedoslineas(fila, columna, valor)));
    }
};

TAV_TEST(TstRetecleo);
#include "tst_retecleo.moc"
