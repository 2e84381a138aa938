/*
 * Tests how result sheets are laid out and filled, together with the queries behind them.
 * lugarlinea places a template line by its index, while categoria and valorreferencia choose which
 * reference value a patient sees. celdarejilla and direccioncelda convert between cell addresses
 * and row/column pairs, and disponerhoja, disponerlineas, valoresguardados and pintar turn
 * template versions and stored values into grid cells. Each test gets a fresh Entorno from init(),
 * so parameters and template versions added by one test never reach another. The last test reads
 * the query plan of each layout and save query to check that none of them reads a whole table or
 * sorts without an index.
 */
#include "entorno.h"
#include "results/edicionrejilla.h"
#include "results/reglas/disposicion.h"
#include "support/queryplan.h"

#include <QSqlRecord>

#include <memory>

using namespace resultados;
using plantillas::Linea;
using plantillas::lineasparametros;
using tavtest::addParameter;
using tavtest::addTemplateVersion;
using tavtest::lineBreak;

using Referencias = QMap<int, QString>;
using Celdas = QList<CeldaRejilla>;
// These declarations let QTest::addColumn and QFETCH carry the aliases, Modo and the optional
// Lugar as data columns.
Q_DECLARE_METATYPE(Referencias)
Q_DECLARE_METATYPE(Celdas)
Q_DECLARE_METATYPE(resultados::Modo)
Q_DECLARE_METATYPE(std::optional<Lugar>)

// Where template lines land, which reference value a patient sees, and how a sheet is laid out.
class TstDisposicion : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    // Hematology holds 11 rows per group and chemistry 17, in two groups, so indexes 0-21 and 0-33
    // fit. Urinalysis skips row 8, so index 7 lands on row 9 and each group of 16 ends on row 17.
    // The right group shifts the last three values by three in hematology and chemistry (1,2,3 to
    // 4,5,6) and by two in urinalysis, whose last value is -1. Template code 5 has no grid place
    // at all.
    void linePlaces_data() {
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<int>("n");
        QTest::addColumn<std::optional<Lugar>>("lugar");
        using L = std::optional<Lugar>;
        QTest::newRow("hematology first") << 2 << 0 << L(Lugar{1, 1, 2, 3});
        QTest::newRow("hematology 11th") << 2 << 10 << L(Lugar{11, 1, 2, 3});
        QTest::newRow("hematology 12th: right group") << 2 << 11 << L(Lugar{1, 4, 5, 6});
        QTest::newRow("hematology 22nd") << 2 << 21 << L(Lugar{11, 4, 5, 6});
        QTest::newRow("hematology 23rd: no room") << 2 << 22 << L();
        QTest::newRow("urinalysis 7th") << 3 << 6 << L(Lugar{7, 1, 2, -1});
        QTest::newRow("urinalysis 8th passes row 8") << 3 << 7 << L(Lugar{9, 1, 2, -1});
        QTest::newRow("urinalysis 16th") << 3 << 15 << L(Lugar{17, 1, 2, -1});
        QTest::newRow("urinalysis 17th: right group") << 3 << 16 << L(Lugar{1, 3, 4, -1});
        QTest::newRow("urinalysis 24th passes row 8") << 3 << 23 << L(Lugar{9, 3, 4, -1});
        QTest::newRow("urinalysis 32nd") << 3 << 31 << L(Lugar{17, 3, 4, -1});
        QTest::newRow("urinalysis 33rd: no room") << 3 << 32 << L();
        QTest::newRow("chemistry 17th") << 4 << 16 << L(Lugar{17, 1, 2, 3});
        QTest::newRow("chemistry 18th: right group") << 4 << 17 << L(Lugar{1, 4, 5, 6});
        QTest::newRow("chemistry 34th") << 4 << 33 << L(Lugar{17, 4, 5, 6});
        QTest::newRow("chemistry 35th: no room") << 4 << 34 << L();
        QTest::newRow("parasitology has no grid") << 5 << 0 << L();
    }
    void linePlaces() {
        QFETCH(int, plantilla);
        QFETCH(int, n);
        QFETCH(std::optional<Lugar>, lugar);
        QCOMPARE(lugarlinea(plantillas::desdecodigo(plantilla), n), lugar);
    }

    // The reference value: a child's row first, then the man's or the woman's, then everyone's.
    void referenceValue_data() {
        QTest::addColumn<Referencias>("referencias");
        QTest::addColumn<QString>("hombre");
        QTest::addColumn<QString>("mujer");
        QTest::addColumn<QString>("nino");
        QTest::addColumn<QString>("nina");
        const QString h = QStringLiteral("13-17 g/dL"), m = QStringLiteral("12-15 g/dL"),
                      n = QStringLiteral("11-14 g/dL"), t = QStringLiteral("4-10 mil");
        // Reference codes as these rows use them: 1 for the man, 2 for the woman, 3 for a child
        // and 4 for everyone.
        QTest::newRow("everyone only") << Referencias{{4, t}} << t << t << t << t;
        QTest::newRow("man and woman") << Referencias{{1, h}, {2, m}} << h << m << h << m;
        QTest::newRow("man, woman and child") << Referencias{{1, h}, {2, m}, {3, n}} << h << m << n << n;
        QTest::newRow("all four") << Referencias{{1, h}, {2, m}, {3, n}, {4, t}} << h << m << n << n;
        QTest::newRow("child and everyone") << Referencias{{3, n}, {4, t}} << t << t << n << n;
        // With no woman's and no everyone's text, an adult woman gets an empty value, while a girl
        // still gets the child's.
        QTest::newRow("man and child") << Referencias{{1, h}, {3, n}} << h << "" << n << n;
        // A boy without a child's row falls back to the man's value and a girl to everyone's, so
        // the child category still follows the sex.
        QTest::newRow("man and everyone") << Referencias{{1, h}, {4, t}} << h << t << h << t;
        QTest::newRow("woman only") << Referencias{{2, m}} << "" << m << "" << m;
        QTest::newRow("woman and everyone") << Referencias{{2, m}, {4, t}} << t << m << t << m;
        QTest::newRow("child only") << Referencias{{3, n}} << ""
                                    << "" << n << n;
        QTest::newRow("none") << Referencias{} << ""
                              << ""
                              << ""
                              << "";
        // An empty text counts as a missing row: the man falls through to everyone's value, and so
        // does the boy.
        QTest::newRow("empty man's text falls through")
            << Referencias{{1, QString()}, {2, m}, {4, t}} << t << m << t << m;
    }
    void referenceValue() {
        QFETCH(Referencias, referencias);
        QFETCH(QString, hombre);
        QFETCH(QString, mujer);
        QFETCH(QString, nino);
        QFETCH(QString, nina);
        // The category is {child, man}: {false, true} is an adult man and {true, false} a girl.
        QCOMPARE(valorreferencia(referencias, {false, true}), hombre);
        QCOMPARE(valorreferencia(referencias, {false, false}), mujer);
        QCOMPARE(valorreferencia(referencias, {true, true}), nino);
        QCOMPARE(valorreferencia(referencias, {true, false}), nina);
    }

    void patientCategory_data() {
        QTest::addColumn<QString>("sexo");
        QTest::addColumn<QDate>("nacimiento");
        QTest::addColumn<bool>("eadulto");
        QTest::addColumn<bool>("nino");
        QTest::addColumn<bool>("hombre");
        // The age is counted in calendar years against the fixed date 2014-08-01. 2014 - 1999 = 15
        // makes an adult, although that patient has not yet turned 15, and 2014 - 2000 = 14 makes
        // a child.
        QTest::newRow("born 15 calendar years ago: adult")
            << "Masculino" << QDate(1999, 12, 31) << false << false << true;
        QTest::newRow("born 14 calendar years ago: child")
            << "Masculino" << QDate(2000, 1, 1) << false << true << true;
        // eadulto forces the adult category whatever the birth date says.
        QTest::newRow("child evaluated as adult")
            << "Femenino" << QDate(2010, 3, 3) << true << false << false;
        QTest::newRow("no birth date: adult") << "Femenino" << QDate() << false << false << false;
        // The sex must match "Masculino" exactly, so a lowercase or empty sex counts as no man.
        QTest::newRow("sex in other letter case is no man")
            << "masculino" << QDate(1980, 1, 1) << false << false << false;
        QTest::newRow("no sex") << "" << QDate(1980, 1, 1) << false << false << false;
    }
    void patientCategory() {
        QFETCH(QString, sexo);
        QFETCH(QDate, nacimiento);
        QFETCH(bool, eadulto);
        QFETCH(bool, nino);
        QFETCH(bool, hombre);
        // Passing a fixed evaluation date keeps these rows independent of today's date.
        QCOMPARE(categoria(sexo, nacimiento, eadulto, QDate(2014, 8, 1)), (Categoria{nino, hombre}));
    }

    // The invoice's patient gives the category; a missing invoice gives an adult who is no man.
    void categoryOfAnInvoice() {
        const Factura nino =
            facturaConCola({QStringLiteral("Luis"), QStringLiteral("Mejia"), QStringLiteral("Masculino"),
                            QStringLiteral("2005-02-01"), 0, false});
        QCOMPARE(categoriadefactura(nino.numero), (Categoria{true, true}));
        // Invoice 999 is not stored in this fresh environment.
        QCOMPARE(categoriadefactura(999), (Categoria{false, false}));
    }

    void cellAddresses_data() {
        QTest::addColumn<QString>("celda");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        // The column is the capital letter's place counting from A as 1 (B is 2, F is 6), and the
        // row is the number after it.
        QTest::newRow("B1") << "B1" << 1 << 2;
        QTest::newRow("E11") << "E11" << 11 << 5;
        QTest::newRow("D17") << "D17" << 17 << 4;
        QTest::newRow("F3") << "F3" << 3 << 6;
        // "W" names the comment and a bare number has no cell, so neither yields a grid address; a
        // lowercase letter is refused as well.
        QTest::newRow("comment") << "W" << -1 << -1;
        QTest::newRow("box number") << "7" << -1 << -1;
        QTest::newRow("lower case") << "b1" << -1 << -1;
        QTest::newRow("empty") << "" << -1 << -1;
    }
    void cellAddresses() {
        QFETCH(QString, celda);
        QFETCH(int, fila);
        QFETCH(int, columna);
        const auto lugar = celdarejilla(celda);
        if (fila < 0) {
            QVERIFY(!lugar);
            return;
        }
        QVERIFY(lugar);
        QCOMPARE(*lugar, (std::pair<int, int>{fila, columna}));
        // For every valid address, direccioncelda turns the pair back into the same text.
        QCOMPARE(direccioncelda(fila, columna), celda);
    }

    // Lines come by parameter code in their order; a line break leaves its row's name empty and a
    // line beyond the sheet's room is dropped.
    void hematologyLayout() {
        const qint64 hb =
            addParameter({QStringLiteral("Hemoglobina"),
                          QStringLiteral("g/dL"),
                          {{1, QStringLiteral("13-17 g/dL")}, {2, QStringLiteral("12-15 g/dL")}}});
        const qint64 gb =
            addParameter({QStringLiteral("Globulos Blancos"), {}, {{4, QStringLiteral("4-10 mil")}}});
        // The list gives 25 lines in all: hb, a break, gb, then P3 to P24, so that line index i is
        // named Pi from index 3 on.
        QList<qint64> lineas{hb, lineBreak(), gb};
        for (int i = 3; i < 25; ++i)
            lineas << addParameter({QStringLiteral("P%1").arg(i), {}, {}});
        const qint64 version = addTemplateVersion(plantillas::Plantilla::Hematologia, lineas);

        // The category {false, false} is an adult woman, so hemoglobin shows the woman's range,
        // 12-15.
        const Celdas celdas =
            disponerhoja(plantillas::Plantilla::Hematologia, version, {false, false}, Modo::Nueva);
        QCOMPARE(celdas.value(0), (CeldaRejilla{1, 1, QStringLiteral("Hemoglobina"), false}));
        QCOMPARE(celdas.value(1), (CeldaRejilla{1, 3, QStringLiteral("12-15 g/dL"), true}));
        // The break used row 2 but added no cell, so Globulos Blancos lands on row 3 with
        // everyone's value.
        QCOMPARE(celdas.value(2), (CeldaRejilla{3, 1, QStringLiteral("Globulos Blancos"), false}));
        QCOMPARE(celdas.value(3), (CeldaRejilla{3, 3, QStringLiteral("4-10 mil"), true}));
        QCOMPARE(celdas.value(4), (CeldaRejilla{4, 1, QStringLiteral("P3"), false}));
        // Index 21 is the last place hematology has, the right group's row 11, so P22 to P24 are
        // dropped. That gives 2 cells each for hb and gb plus 19 name cells for P3 to P21;
        // parameters without reference values add no reference cell.
        QCOMPARE(celdas.last(), (CeldaRejilla{11, 4, QStringLiteral("P21"), false}));
        QCOMPARE(celdas.size(), 4 + 19);
    }

    // What stands beside a line: reference values on new and stored hematology and chemistry sheets,
    // units on new urinalysis sheets and on every preview, nothing beside a stored urinalysis line.
    void besideEachLine_data() {
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<Modo>("modo");
        QTest::addColumn<Celdas>("celdas");
        const QString nombre = QStringLiteral("Glucosa");
        const QString unidad = QStringLiteral("mg/dL");
        const QString ref = QStringLiteral("70-110 mg/dL");
        QTest::newRow("new hematology")
            << 2 << Modo::Nueva << Celdas{{1, 1, nombre, false}, {1, 3, ref, true}};
        // A new chemistry sheet writes the reference value with its flag false, while a stored one
        // writes it with true; for each template, the mode alone decides what stands beside a
        // line.
        QTest::newRow("new chemistry")
            << 4 << Modo::Nueva << Celdas{{1, 1, nombre, false}, {1, 3, ref, false}};
        QTest::newRow("stored chemistry")
            << 4 << Modo::Consulta << Celdas{{1, 1, nombre, false}, {1, 3, ref, true}};
        QTest::newRow("new urinalysis")
            << 3 << Modo::Nueva << Celdas{{1, 1, nombre, false}, {1, 2, unidad, false}};
        QTest::newRow("stored urinalysis") << 3 << Modo::Consulta << Celdas{{1, 1, nombre, false}};
        // A preview shows the unit in column 2 even on a hematology sheet, in place of the
        // reference value.
        QTest::newRow("hematology preview")
            << 2 << Modo::VistaPrevia << Celdas{{1, 1, nombre, false}, {1, 2, unidad, false}};
    }
    void besideEachLine() {
        QFETCH(int, plantilla);
        QFETCH(Modo, modo);
        QFETCH(Celdas, celdas);
        const qint64 glucosa = addParameter(
            {QStringLiteral("Glucosa"), QStringLiteral("mg/dL"), {{4, QStringLiteral("70-110 mg/dL")}}});
        const qint64 version = addTemplateVersion(plantillas::desdecodigo(plantilla), {glucosa});
        QCOMPARE(disponerhoja(plantillas::desdecodigo(plantilla), version, {}, modo), celdas);
    }

    // A preview lays out parameters by code, in the order given, whether saved in a version or not.
    void previewOfAComposition() {
        const qint64 a = addParameter({QStringLiteral("Color"), QStringLiteral("-"), {}});
        const qint64 b = addParameter({QStringLiteral("pH"), {}, {}});
        // lineasparametros keeps the order given and keeps an unknown code such as 999 as a line
        // with an empty name and unit.
        const QList<Linea> lineas = lineasparametros({b, lineBreak(), a, 999});
        QCOMPARE(lineas.size(), 4);
        QCOMPARE(lineas[0], (Linea{b, QStringLiteral("pH"), QString()}));
        QCOMPARE(lineas[3], (Linea{999, QString(), QString()}));
        // pH takes row 1 and has no unit, so it adds no unit cell. The break takes row 2, Color
        // row 3 with its unit "-", and code 999 row 4 with an empty name.
        QCOMPARE(disponerlineas(plantillas::Plantilla::Uroanalisis, lineas, {}, {}, Modo::VistaPrevia),
                 (Celdas{{1, 1, QStringLiteral("pH"), false},
                         {3, 1, QStringLiteral("Color"), false},
                         {3, 2, QStringLiteral("-"), false},
                         {4, 1, QString(), false}}));
    }

    // The line break is its parameter's code, whatever its name: renamed, it still leaves an empty
    // row; another parameter given its old name is an ordinary line.
    void theLineBreakIsKnownByItsCode() {
        // The rename shows that the break is recognized by kSaltoDeLinea alone, not by the
        // parameter's name.
        tav::data::exec(QStringLiteral("UPDATE parametros SET Parametro = 'Salto' WHERE Cod_parametro = ?"),
                        {plantillas::kSaltoDeLinea});
        const qint64 otro = addParameter({QStringLiteral("_____SALTO DE LINEA_____"), {}, {}});
        const QList<Linea> lineas = lineasparametros({plantillas::kSaltoDeLinea, otro});
        QVERIFY(lineas[0].essalto());
        QVERIFY(!lineas[1].essalto());
        // The break uses hematology row 1 without a cell, so the other parameter lands on row 2 as
        // an ordinary name cell.
        QCOMPARE(disponerlineas(plantillas::Plantilla::Hematologia, lineas, {}, {}, Modo::Nueva),
                 (Celdas{{2, 1, QStringLiteral("_____SALTO DE LINEA_____"), false}}));
    }

    // Stored values go by address; the comment by "W"; addresses off the grid are dropped.
    void storedValues() {
        // For an 18 by 5 grid, "B18" falls past the last row (rows are 0-17), "A0" is row 0, which
        // holds no values, and "3" is no address, so all three are dropped. Every kept value is
        // marked true.
        const Valores v = valoresguardados(plantillas::Plantilla::Uroanalisis,
                                           {{"B1", "Amarillo"},
                                            {"W", "Sin comentario"},
                                            {"D17", "Escasas"},
                                            {"B18", "x"},
                                            {"A0", "y"},
                                            {"3", "z"}},
                                           18, 5);
        QCOMPARE(v.comentario, QStringLiteral("Sin comentario"));
        QCOMPARE(v.celdas, (Celdas{{1, 2, QStringLiteral("Amarillo"), true},
                                   {17, 4, QStringLiteral("Escasas"), true}}));
    }

    // Writing a sheet's cells leaves the current cell and the selection where they were: a cell is
    // written and top-aligned by its row and column, and a cell off the grid is skipped.
    void paintingLeavesTheCurrentCell() {
        tav::widgets::FlexGrid grid;
        grid.setRows(18);
        grid.setCols(5);
        // The current cell (3,2) and the selection reaching (5,4) are set apart from the written
        // cells so that any move made by pintar would show.
        grid.setRow(3);
        grid.setCol(2);
        grid.setRowSel(5);
        grid.setColSel(4);
        // Row 18 does not exist in an 18-row grid, so the third cell must be skipped without
        // error. The flag selects the alignment: true gives code 0 and false code 1.
        pintar(grid, {{1, 2, QStringLiteral("Amarillo"), true},
                      {17, 4, QStringLiteral("Escasas"), false},
                      {18, 1, QStringLiteral("fuera"), true}});
        QCOMPARE(grid.row(), 3);
        QCOMPARE(grid.col(), 2);
        QCOMPARE(grid.rowSel(), 5);
        QCOMPARE(grid.colSel(), 4);
        QCOMPARE(grid.textMatrix(1, 2), QStringLiteral("Amarillo"));
        QCOMPARE(grid.cellAlignment(1, 2), tav::widgets::alignmentFromCode(0));
        QCOMPARE(grid.textMatrix(17, 4), QStringLiteral("Escasas"));
        QCOMPARE(grid.cellAlignment(17, 4), tav::widgets::alignmentFromCode(1));
        // The current cell itself is not written and keeps code 1, the alignment seen on any cell
        // written with false.
        QCOMPARE(grid.textMatrix(3, 2), QString());
        QCOMPARE(grid.cellAlignment(3, 2), tav::widgets::alignmentFromCode(1));
    }

    // Every query of the layout and of the save reads an index, so a sheet opens and saves at once
    // among millions of stored cells.
    void queriesReadIndexes_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("args");
        QTest::newRow("current version")
            << "SELECT MAX(version) FROM PlantillaParametro WHERE Cod_Plantilla = ?" << QVariantList{2};
        QTest::newRow("lines of a version")
            << "SELECT p.Cod_parametro, p.Parametro, p.unidad FROM PlantillaParametro pp INNER JOIN "
               "parametros p "
               "ON p.Cod_parametro = pp.cod_Parametro WHERE pp.Cod_Plantilla = ? AND pp.version = ? ORDER BY "
               "pp.orden"
            << QVariantList{2, 1};
        QTest::newRow("reference values of a version")
            << "SELECT v.cod_parametro, v.cod_sexo, v.valor_normal FROM PlantillaParametro pp INNER JOIN "
               "valparametros v ON v.cod_parametro = pp.cod_Parametro WHERE pp.Cod_Plantilla = ? AND "
               "pp.version = ?"
            << QVariantList{2, 1};
        QTest::newRow("next sheet id")
            << "SELECT COALESCE(MAX(iduniversalformato), 0) + 1 FROM resultados" << QVariantList{};
        QTest::newRow("next sheet number")
            << "SELECT COALESCE(MAX(NumFormato), 0) + 1 FROM resultados WHERE num_factura = ?"
            << QVariantList{1};
        QTest::newRow("a stored sheet by id")
            << "SELECT num_factura FROM resultados WHERE iduniversalformato = ? ORDER BY diferenciador"
            << QVariantList{1};
    }
    void queriesReadIndexes() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, args);
        const QString plan = tavtest::queryPlan(sql, args);
        // "SCAN" in the plan means a whole table is read, and "TEMP B-TREE" means a sort or
        // grouping with no index behind it; the plan text is printed when either appears.
        QVERIFY2(!plan.contains(QStringLiteral("SCAN")) && !plan.contains(QStringLiteral("TEMP B-TREE")),
                 qPrintable(plan));
    }
};

TAV_TEST(TstDisposicion);
#include "tst_sheetlayout.moc"
