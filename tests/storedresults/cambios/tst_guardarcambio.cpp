#include "entorno.h"
#include "storedresults/reglas/cambios.h"

using plantillas::Plantilla;

namespace {

constexpr qint64 kFactura = 40000;

// Invoice 40000 holds two hematology sheets (numbers 1 and 2, ids 7 and 8, version 3) and a
// parasitology sheet 3 of id 9.
void dosHojas() {
    guardarhoja(kFactura, 1, 2, 3, 7, {"B1=14", "E1=7000", "W=uno"});
    guardarhoja(kFactura, 2, 2, 3, 8, {"B1=15", "W=dos"});
    guardarhoja(kFactura, 3, 5, 0, 9, {"1=quistes"});
}

cambios::Cambio cambio(qint64 numero, qint64 id) {
    cambios::Cambio c;
    c.hoja = *resultados::hojaguardada(kFactura, numero);
    c.hoja.idformato = id;
    c.celdas = {{QStringLiteral("B1"), QStringLiteral("15.2")},
                {QStringLiteral("B2"), QStringLiteral(" ")},
                {QStringLiteral("W"), QString()}};
    c.administrador = QStringLiteral("admin");
    c.plantilla = QStringLiteral("Hematologia");
    c.motivo = QStringLiteral("El usuario modifico el formato de resultado por Error de Prueba");
    c.fecha = QDate(2014, 8, 1);
    return c;
}

} // namespace

class TstGuardarCambio : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> env;

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    // Each sheet is listed once with its template's name, two sheets of one template apart.
    void listsEachSheetOfAnInvoice() {
        dosHojas();
        guardarhoja(kFactura + 1, 1, 3, 1, 10, {"B1=x"});
        QCOMPARE(
            resultados::hojasdefactura(kFactura),
            (QList<resultados::HojaListada>{{1, Plantilla::Hematologia, QStringLiteral("Hematologia")},
                                            {2, Plantilla::Hematologia, QStringLiteral("Hematologia")},
                                            {3, Plantilla::Parasitologia, QStringLiteral("Parasitologia")}}));
        QVERIFY(resultados::hojasdefactura(0).isEmpty());
    }

    void rewritesTheSheet_data() {
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<qint64>("nuevo");
        QTest::addColumn<QStringList>("otras");
        // Sheet 1 is rewritten after the highest remaining sheet; sheet 2 keeps the number after 1's
        // because sheet 3 is of another template and stays too.
        QTest::newRow("first of two") << qint64(1) << qint64(4) << QStringList{"B1=15", "W=dos", "1=quistes"};
        QTest::newRow("second of two")
            << qint64(2) << qint64(4) << QStringList{"B1=14", "E1=7000", "W=uno", "1=quistes"};
    }
    // The sheet's rows are replaced by the given cells in order under the next sheet number, with
    // the sheet's id and stored version; the other sheets stay; the log row is written.
    void rewritesTheSheet() {
        QFETCH(qint64, numero);
        QFETCH(qint64, nuevo);
        QFETCH(QStringList, otras);
        dosHojas();
        const qint64 id = numero == 1 ? 7 : 8;
        QCOMPARE(cambios::guardarcambio(cambio(numero, id)).value_or(-1), nuevo);

        QStringList restantes;
        QList<Fila> reescritas;
        for (const Fila& f : filas(kFactura)) {
            if (f.numero == nuevo)
                reescritas << f;
            else
                restantes << f.celda + QLatin1Char('=') + f.valor.toString();
        }
        QCOMPARE(restantes, otras);
        QCOMPARE(reescritas.size(), 3);
        const QStringList esperadas{"B1=15.2", "B2= ", "W="};
        for (int i = 0; i < reescritas.size(); ++i) {
            const Fila& f = reescritas[i];
            QCOMPARE(f.celda + QLatin1Char('=') + f.valor.toString(), esperadas[i]);
            QCOMPARE(f.plantilla, 2);
            QCOMPARE(f.version.toLongLong(), 3);
            QCOMPARE(f.id.toLongLong(), id);
            QVERIFY2(!f.valor.isNull(), "an empty comment is stored as empty text");
        }
        QCOMPARE(historial(),
                 QStringList{"admin|2014-08-01|40000|Hematologia|El usuario modifico el formato de "
                             "resultado por Error de Prueba"});
    }

    // The only sheet of its invoice comes back as number 1; a sheet without id stays without one.
    void theOnlySheetIsNumberOne() {
        guardarhoja(kFactura, 5, 2, 3, 0, {"B1=14"});
        tav::data::exec(QStringLiteral("UPDATE resultados SET iduniversalformato = NULL"));
        QCOMPARE(cambios::guardarcambio(cambio(5, 0)).value_or(-1), 1);
        for (const Fila& f : filas(kFactura)) {
            QCOMPARE(f.numero, 1);
            QVERIFY(f.id.isNull());
        }
    }

    // A sheet deleted or rewritten at another desk since the window opened: nothing is written.
    void aSheetChangedMeanwhileWritesNothing() {
        dosHojas();
        const cambios::Cambio c = cambio(1, 7);
        tav::data::exec(QStringLiteral("DELETE FROM resultados WHERE NumFormato = 1"));
        const QStringList antes = celdas(kFactura);
        QVERIFY(!cambios::guardarcambio(c));
        QCOMPARE(celdas(kFactura), antes);
        QVERIFY(historial().isEmpty());
    }

    void twoDesksSavingOneReadKeepTheFirst_data() {
        QTest::addColumn<bool>("sola");
        QTest::addColumn<bool>("iguales");
        QTest::addColumn<qint64>("nuevo");
        // The only sheet of its invoice is its highest and comes back under its own number, where
        // no number tells the fresh rows from the ones read; nor do the values when the first desk
        // stored those it read.
        QTest::newRow("only sheet, new values") << true << false << qint64(1);
        QTest::newRow("only sheet, the values read") << true << true << qint64(1);
        QTest::newRow("one of three, new number") << false << false << qint64(4);
    }
    // Two desks read one sheet and both save: the first save stands; the second writes nothing, and
    // once it reads the sheet again it saves over the first desk's rows.
    void twoDesksSavingOneReadKeepTheFirst() {
        QFETCH(bool, sola);
        QFETCH(bool, iguales);
        QFETCH(qint64, nuevo);
        if (sola)
            guardarhoja(kFactura, 1, 2, 3, 7, {"B1=14", "E1=7000", "W=uno"});
        else
            dosHojas();
        cambios::Cambio primera = cambio(1, 7);
        if (iguales)
            primera.celdas = primera.hoja.celdas;
        cambios::Cambio segunda = cambio(1, 7);
        segunda.celdas = {{QStringLiteral("B1"), QStringLiteral("99")},
                          {QStringLiteral("W"), QStringLiteral("dos")}};
        segunda.administrador = QStringLiteral("jefa");

        QCOMPARE(cambios::guardarcambio(primera).value_or(-1), nuevo);
        const QStringList tras = celdas(kFactura);
        QVERIFY(!cambios::guardarcambio(segunda));
        QCOMPARE(celdas(kFactura), tras);
        QCOMPARE(historial().size(), 1);
        QVERIFY(historial().constFirst().startsWith(QStringLiteral("admin|")));

        segunda.hoja = *resultados::hojaguardada(kFactura, nuevo);
        QVERIFY(cambios::guardarcambio(segunda));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM resultados WHERE valor = '99'")), 1);
        QCOMPARE(historial().size(), 2);
    }

    // A save that fails at its last write keeps the old sheet as it was.
    void aFailedSaveKeepsTheOldSheet() {
        dosHojas();
        const QStringList antes = celdas(kFactura);
        // The log refuses the row, after the sheet's rows were deleted and written again.
        tav::data::exec(QStringLiteral("CREATE TRIGGER sinhistorial BEFORE INSERT ON historialcambios "
                                       "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        QVERIFY_THROWS_EXCEPTION(tav::data::DbError, cambios::guardarcambio(cambio(1, 7)));
        QCOMPARE(celdas(kFactura), antes);
        QVERIFY(historial().isEmpty());
    }
};

TAV_TEST(TstGuardarCambio);
#include "tst_guardarcambio.moc"
