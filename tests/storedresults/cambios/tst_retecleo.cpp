#include "entorno.h"
#include "support/hojas.h"

#include "storedresults/menucambio.h"

#include <QPushButton>

using tavtest::addParameter;

namespace {

constexpr qint64 kFactura = 40000;

// The column of the second group's results: "D" cells on urinalysis, "E" cells on the others.
int segundacolumna(int plantilla) {
    return plantilla == 3 ? 4 : 5;
}

// A sheet of two lines as its amendment window stores it, the comment "x".
QStringList hoja(int plantilla, const QStringList& valores) {
    return tavtest::hojadedoslineas(plantilla, valores, QStringLiteral("x"), true);
}

} // namespace

// What an administrator types over a stored value in the amendment windows.
class TstRetecleo : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> env;

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    // Gestures on a sheet holding 180 and 95 in the first result column and 7000 and 8000 in the
    // second: "a" and "b" click rows 1 and 2 of the first, "A" and "B" of the second; "^" "v" "<" ">"
    // are the arrows, "\b" Backspace, "\r" Enter.
    void theFirstKeyReplacesTheValue_data() {
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<QString>("gestos");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("nombre"); // the template as the chooser lists it
        const QList<std::tuple<const char*, int, QString>> ventanas{
            {"hematology", 2, "Hematologia"},
            {"urinalysis", 3, "Uroanalisis"},
            {"clinical chemistry", 4, "Quimica - Clinica"}};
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
        for (const auto& [ventana, plantilla, nombre] : ventanas) {
            for (const auto& [caso, gestos, valores] : casos)
                QTest::addRow("%s, %s", ventana, caso) << plantilla << gestos << valores << nombre;
        }
    }
    // The first key typed into a cell right after it became current replaces the stored value, the
    // next ones append; what the window shows is what "Guardar Cambios" stores, also when the first
    // press is refused for want of a reason, with its log row.
    void theFirstKeyReplacesTheValue() {
        QFETCH(int, plantilla);
        QFETCH(QString, gestos);
        QFETCH(QStringList, valores);
        QFETCH(QString, nombre);
        const plantillas::Plantilla tipo = plantillas::desdecodigo(plantilla);
        tavtest::addEmployee();
        const qint64 version =
            tavtest::addTemplateVersion(tipo, {addParameter({QStringLiteral("Primera"), {}, {}}),
                                               addParameter({QStringLiteral("Segunda"), {}, {}})});
        tavtest::addInvoice({.numero = kFactura, .paciente = tavtest::addPatient(), .lineas = {}});
        guardarhoja(kFactura, 1, plantilla, version, 7, hoja(plantilla, {"180", "95", "7000", "8000"}));
        elegirhoja(autorizar(tavtest::entrar(), QStringLiteral("admin"), QStringLiteral("clave")), kFactura,
                   1);
        VentanaCambio& w = ventana(tipo);
        const int s = segundacolumna(plantilla);

        tavtest::gestosRejilla(w.Grid1, gestos,
                               {{QLatin1Char('a'), {1, 2}},
                                {QLatin1Char('b'), {2, 2}},
                                {QLatin1Char('A'), {1, s}},
                                {QLatin1Char('B'), {2, s}}});
        const QList<std::pair<int, int>> celdasvistas{{1, 2}, {2, 2}, {1, s}, {2, s}};
        for (qsizetype i = 0; i < celdasvistas.size(); ++i) {
            const auto [fila, columna] = celdasvistas[i];
            QCOMPARE(w.celda(fila, columna), valores[i]);
            QCOMPARE(w.Grid1->textMatrix(fila, columna), valores[i]);
        }

        const QStringList antes = celdas(kFactura);
        env->dialogs.expectMessage(QStringLiteral("Debe agregar una descripcion del cambio"));
        tavtest::pulsar(w.guardar);
        QCOMPARE(celdas(kFactura), antes);
        QVERIFY(historial().isEmpty());
        tavtest::elegir(tav::forms::get<menucambio>().Combo1, QStringLiteral("Error en Digitación"));
        env->dialogs.expectMessage(QStringLiteral("El proceso se Realizo con Exito!!!"));
        tavtest::pulsar(w.guardar);
        QCOMPARE(celdas(kFactura), hoja(plantilla, valores));
        QCOMPARE(historial(),
                 QStringList{
                     QStringLiteral("admin|2014-08-01|40000|") + nombre +
                     QStringLiteral("|El usuario modifico el formato de resultado por Error en Digitación")});
    }
};

TAV_TEST(TstRetecleo);
#include "tst_retecleo.moc"
