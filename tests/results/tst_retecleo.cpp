#include "entorno.h"
#include "support/hojas.h"

using tavtest::addParameter;

namespace {

// The stored cells of a new two-line sheet: empty values are not stored, the comment is empty.
QStringList guardadas(int plantilla, const QStringList& valores) {
    return tavtest::hojadedoslineas(plantilla, valores, QString(), false);
}

} // namespace

// What a technician types over a value already in a cell of the grid result windows.
class TstRetecleo : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> env;

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    // Gestures on a new sheet of two lines: "a" and "b" click rows 1 and 2 of the first result
    // column, "A" and "B" of the second; "^" "v" "<" ">" are the arrows, "\b" Backspace, "\r" Enter.
    void theFirstKeyReplacesTheValue_data() {
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<QString>("gestos");
        QTest::addColumn<QStringList>("valores");
        const QList<std::pair<const char*, int>> ventanas{
            {"hematology", 2}, {"urinalysis", 3}, {"clinical chemistry", 4}};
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
        for (const auto& [ventana, plantilla] : ventanas) {
            for (const auto& [caso, gestos, valores] : casos)
                QTest::addRow("%s, %s", ventana, caso) << plantilla << gestos << valores;
        }
    }
    // The first key typed into a cell right after it became current replaces what the cell holds,
    // the next ones append; what the window shows is what the save stores.
    void theFirstKeyReplacesTheValue() {
        QFETCH(int, plantilla);
        QFETCH(QString, gestos);
        QFETCH(QStringList, valores);
        const tavtest::Factura f = facturaConCola(kBruno);
        const plantillas::Plantilla tipo = plantillas::desdecodigo(plantilla);
        tavtest::addTemplateVersion(tipo, {addParameter({QStringLiteral("Primera"), {}, {}}),
                                           addParameter({QStringLiteral("Segunda"), {}, {}})});
        const int s = plantilla == 3 ? 4 : 5;
        enRejilla(*env, plantilla, [&](VentanaRejilla& w) {
            tavtest::gestosRejilla(w.Grid1, gestos,
                                   {{QLatin1Char('a'), {1, 2}},
                                    {QLatin1Char('b'), {2, 2}},
                                    {QLatin1Char('A'), {1, s}},
                                    {QLatin1Char('B'), {2, s}}});
            const QList<std::pair<int, int>> vistas{{1, 2}, {2, 2}, {1, s}, {2, s}};
            for (qsizetype i = 0; i < vistas.size(); ++i) {
                const auto [fila, columna] = vistas[i];
                QCOMPARE(w.celda(fila, columna), valores[i]);
                QCOMPARE(w.Grid1->textMatrix(fila, columna), valores[i]);
            }
            env->dialogs.expectMessage(QStringLiteral("El resultado ha sido guardado exitosamente"));
            w.guardar->trigger();
            w.salir->trigger();
        });
        QVERIFY(resultados::abrirhoja(resultados::hojanueva(tipo, f.numero, f.entradas(), {}, {})));
        QCOMPARE(celdas(f.numero), guardadas(plantilla, valores));
    }
};

TAV_TEST(TstRetecleo);
#include "tst_retecleo.moc"
