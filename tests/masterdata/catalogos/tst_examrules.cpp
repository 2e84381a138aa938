/*
 * Tests the exam rules apart from their windows. revisar checks the typed boxes and either builds
 * an Examen or names the box that fails. agregar and modificar write an exam, and eliminar removes
 * one unless it is billed. The list, search and exam-type calls read the table back. Each test
 * starts from a fresh Entorno, adds the rows it needs through tavtest helpers, and reads the
 * tables back through the helpers in the anonymous namespace. Money is compared in cents.
 */
#include "entorno.h"
#include "masterdata/reglas/examenes.h"
#include "support/queryplan.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

using examenes::Datos;
using examenes::Examen;
using examenes::Falta;
using tav::data::DbError;
using tavtest::addExam;
using tavtest::addExamType;

Q_DECLARE_METATYPE(Datos)
Q_DECLARE_METATYPE(Examen)
Q_DECLARE_METATYPE(Falta)

namespace {

// The columns a save writes and the supply cost it leaves alone, as stored.
QStringList stored(qint64 codigo) {
    // Returns the seven columns as text in the order selected, or an empty list when no exam has
    // the code.
    QSqlQuery q = tav::data::exec(QStringLiteral("SELECT cod_tipo_examen, examen, precio, precioo, "
                                                 "tiempo_entrega, llenaresultado, valor FROM Examenes "
                                                 "WHERE cod_descripcionexamen = ?"),
                                  {codigo});
    QStringList out;
    if (!q.next())
        return out;
    for (int c = 0; c < q.record().count(); ++c)
        out << q.value(c).toString();
    return out;
}

tav::text::Money centavos(qint64 c) {
    return tav::text::Money::fromCents(c);
}

// A found row gives the valid value 1; with no row the result is an invalid QVariant, which reads
// as absent.
bool exists(qint64 codigo) {
    return tav::data::scalar(QStringLiteral("SELECT 1 FROM Examenes WHERE cod_descripcionexamen = ?"),
                             {codigo})
        .isValid();
}

// The table name is pasted into the SQL, so only the fixed table names the tests pass belong here.
int count(const QString& table) {
    return tav::data::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

QString typeName(qint64 codigo) {
    return tav::data::scalar(QStringLiteral("SELECT tipo_examen FROM TipoExamen WHERE cod_tipo_examen = ?"),
                             {codigo})
        .toString();
}

// Urea priced 12.50 (1250 cents), second price 20.00 (2000 cents), delivered in "2 días", and
// filling results.
Examen urea(qint64 tipo) {
    return {tipo,
            QStringLiteral("Urea"),
            tav::text::Money::fromCents(1250),
            tav::text::Money::fromCents(2000),
            QStringLiteral("2 días"),
            true};
}

} // namespace

// The rules of the exams and exam types windows, apart from their widgets.
class TstReglasExamenes : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    void checksReadEachBoxOnce_data() {
        QTest::addColumn<Datos>("cajas");
        QTest::addColumn<Falta>("falta");
        QTest::addColumn<Examen>("examen");
        // Datos fields in order: type, name, price, second price, delivery, fill-results text.
        // With nothing typed, the type is the box reported.
        QTest::newRow("nothing typed")
            << Datos{std::nullopt, "", "-1", "", "", "Si"} << Falta::Tipo << Examen{};
        QTest::newRow("no name") << Datos{2, "", "-1", "", "", "Si"} << Falta::Nombre << Examen{};
        QTest::newRow("negative price") << Datos{2, "Urea", "-5", "", "", "Si"} << Falta::Precio << Examen{};
        // Both prices are out of range, but only Precio is reported: the price is checked before
        // the second price. 100000000 is above the ceiling and -1 is below zero.
        QTest::newRow("both prices out of range")
            << Datos{2, "Urea", "100000000", "-1", "", "Si"} << Falta::Precio << Examen{};
        QTest::newRow("second price above the ceiling")
            << Datos{2, "Urea", "1", "100000000", "", "Si"} << Falta::PrecioOtros << Examen{};
        QTest::newRow("empty prices are 0") << Datos{2, "Urea", "", "", "1 día", "Si"} << Falta::Nada
                                            << Examen{2, "Urea", centavos(0), centavos(0), "1 día", true};
        // Rounded half upward to the cent: 12.345 becomes 1235 cents and 0.005 becomes 1 cent.
        QTest::newRow("rounded to the cent") << Datos{2, "Urea", "12.345", "0.005", "", "Si"} << Falta::Nada
                                             << Examen{2, "Urea", centavos(1235), centavos(1), "", true};
        QTest::newRow("two-digit type") << Datos{12, "Urea", "1", "20", "", "No"} << Falta::Nada
                                        << Examen{12, "Urea", centavos(100), centavos(2000), "", false};
        // A price is its whole box: a text that holds more than one number is no price at all.
        QTest::newRow("a slash in the price")
            << Datos{12, "Urea", "1/2", "20", "", "No"} << Falta::Precio << Examen{};
        QTest::newRow("typed after the price it held")
            << Datos{2, "Urea", ".00250.50", "20", "", "No"} << Falta::Precio << Examen{};
        QTest::newRow("letters in the price")
            << Datos{2, "Urea", "abc", "20", "", "No"} << Falta::Precio << Examen{};
        QTest::newRow("two points in the second price")
            << Datos{2, "Urea", "1", "1.2.3", "", "No"} << Falta::PrecioOtros << Examen{};
        // Blanks around a price are ignored, and a box of blanks counts as empty, so it is 0.
        QTest::newRow("blanks around a price") << Datos{2, "Urea", " 250.50 ", "   ", "", "No"} << Falta::Nada
                                               << Examen{2, "Urea", centavos(25050), centavos(0), "", false};
        // Only the exact text Si fills results, so "si" reads as false.
        QTest::newRow("only Si fills results") << Datos{2, "Urea", "1", "1", "", "si"} << Falta::Nada
                                               << Examen{2, "Urea", centavos(100), centavos(100), "", false};
    }
    void checksReadEachBoxOnce() {
        QFETCH(Datos, cajas);
        QFETCH(Falta, falta);
        QFETCH(Examen, examen);
        const examenes::Revision r = examenes::revisar(cajas);
        QCOMPARE(r.falta, falta);
        // The expected Examen is compared only when the check passes; failing rows carry an empty
        // one.
        if (falta != Falta::Nada)
            return;
        QCOMPARE(r.examen.tipo, examen.tipo);
        QCOMPARE(r.examen.nombre, examen.nombre);
        QCOMPARE(r.examen.precio.cents(), examen.precio.cents());
        QCOMPARE(r.examen.precioo.cents(), examen.precioo.cents());
        QCOMPARE(r.examen.entrega, examen.entrega);
        QCOMPARE(r.examen.llena, examen.llena);
    }

    // A save writes its six columns; the supply cost stays what the cost procedure computed.
    void savesWriteTheirColumnsOnly() {
        const qint64 quimica = addExamType(QStringLiteral("Quimica"));
        const qint64 codigo = examenes::agregar(urea(quimica));
        // 12.50 reads back as "12.5" and 20.00 as "20". The fill flag stores 1, and a new exam's
        // supply cost stores 0.
        QCOMPARE(stored(codigo),
                 (QStringList{QString::number(quimica), "Urea", "12.5", "20", "2 días", "1", "0"}));
        // valor is written straight to the table, so the change below can be seen to leave it at
        // 3.125.
        tav::data::exec(QStringLiteral("UPDATE Examenes SET valor = 3.125 WHERE cod_descripcionexamen = ?"),
                        {codigo});
        Examen cambio = urea(quimica);
        cambio.nombre = QStringLiteral("Urea en sangre");
        // An empty Money stores as 0, and a cleared delivery stores as an empty text.
        cambio.precio = tav::text::Money();
        cambio.entrega.clear();
        cambio.llena = false;
        examenes::modificar(codigo, cambio);
        QCOMPARE(stored(codigo),
                 (QStringList{QString::number(quimica), "Urea en sangre", "0", "20", "", "0", "3.125"}));
    }

    void changeOfAGoneExamFails() {
        const qint64 codigo = addExam();
        tav::data::exec(QStringLiteral("DELETE FROM Examenes"));
        // Changing a deleted code throws DbError and adds no row in its place.
        QVERIFY_THROWS_EXCEPTION(DbError, examenes::modificar(codigo, urea(1)));
        QCOMPARE(count(QStringLiteral("Examenes")), 0);
    }

    // An exam on an invoice line stays, also when the line was written after the question; its
    // insurer prices and supplies stay either way.
    void deleteRules_data() {
        QTest::addColumn<bool>("facturado");
        QTest::newRow("not billed") << false;
        QTest::newRow("billed") << true;
    }
    void deleteRules() {
        QFETCH(bool, facturado);
        // Glucosa gets one price, for insurer 0. The invoice line bills Glucosa only in the billed
        // row; otherwise it bills the other exam, with quantity 1.
        const qint64 glucosa = addExam({0, QStringLiteral("Glucosa")});
        const qint64 otro = addExam();
        tav::data::exec(
            QStringLiteral("INSERT INTO RelSeguroPrecios (cod_seguro, Cod_descripcionexamen, precio) "
                           "VALUES (0, ?, 10)"),
            {glucosa});
        tavtest::Invoice inv;
        inv.lineas = {{facturado ? glucosa : otro, 1, 0}};
        tavtest::addInvoice(inv);
        QCOMPARE(examenes::tienefacturas(glucosa), facturado);
        if (facturado)
            QVERIFY_THROWS_EXCEPTION(DbError, examenes::eliminar(glucosa));
        else
            examenes::eliminar(glucosa);
        QCOMPARE(exists(glucosa), facturado);
        QVERIFY(exists(otro));
        QCOMPARE(count(QStringLiteral("RelSeguroPrecios")), 1);
    }

    void deleteOfAGoneExamFails() {
        const qint64 codigo = addExam();
        examenes::eliminar(codigo);
        // Deleting a code that is already gone throws DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, examenes::eliminar(codigo));
    }

    void fillsResults_data() {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<bool>("llena");
        QTest::newRow("fills results") << true << true;
        QTest::newRow("no results") << true << false;
        QTest::newRow("no such exam") << false << false;
    }
    void fillsResults() {
        QFETCH(bool, existe);
        QFETCH(bool, llena);
        const qint64 codigo = addExam({0, QStringLiteral("Glucosa"), 10.0, llena});
        if (!existe)
            tav::data::exec(QStringLiteral("DELETE FROM Examenes"));
        // An existing exam gives its fill flag, and a missing code gives nullopt rather than
        // false.
        QCOMPARE(examenes::llenaresultado(codigo), existe ? std::optional<bool>(llena) : std::nullopt);
    }

    void listTakesFirstHundredByName() {
        const qint64 tipo = addExamType();
        // Exams are inserted from E120 down to E001, so insert order is the reverse of name order.
        // A second E001 follows with the newest code.
        for (int i = 120; i > 0; --i)
            addExam({tipo, QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0'))});
        const qint64 segundo = addExam({tipo, QStringLiteral("E001")});
        QSqlQuery q = tav::data::exec(examenes::lista().sql);
        QStringList nombres;
        QList<qint64> codigos;
        while (q.next()) {
            codigos << q.value(1).toLongLong();
            nombres << q.value(2).toString();
        }
        // 100 rows: both E001 codes plus E002 to E099, so E100 to E120 fall outside the list.
        QCOMPARE(nombres.size(), 100);
        QCOMPARE(nombres.mid(0, 3), (QStringList{"E001", "E001", "E002"}));
        // The two E001 rows tie on name, and the one added later comes second.
        QCOMPARE(codigos[1], segundo);
        QCOMPARE(nombres.last(), QStringLiteral("E099"));
        QCOMPARE(tavtest::queryPlan(examenes::lista().sql),
                 QStringLiteral("SCAN Examenes USING INDEX Examenes_examen"));
    }

    void searchFindsTheTextInsideTheName_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("examenes");
        // COSA matches "Glucosa" and "r.Glucosa 100%", whatever the case.
        QTest::newRow("inside, any case") << "COSA" << QStringList{"Glucosa", "r.Glucosa 100%"};
        QTest::newRow("percent typed") << "100%" << QStringList{"r.Glucosa 100%"};
        // An empty text finds every exam.
        QTest::newRow("empty") << "" << QStringList{"Glucosa", "Hemograma", "r.Glucosa 100%"};
    }
    void searchFindsTheTextInsideTheName() {
        QFETCH(QString, texto);
        QFETCH(QStringList, examenes);
        for (const char* n : {"Glucosa", "Hemograma", "r.Glucosa 100%"})
            addExam({0, QString::fromLatin1(n)});
        const tav::data::Statement c = examenes::busqueda(texto);
        QSqlQuery q = tav::data::exec(c.sql, c.values);
        QStringList encontrados;
        while (q.next())
            encontrados << q.value(2).toString();
        // Sorted because only which exams are found is checked, not the order the query returns
        // them in.
        encontrados.sort();
        QCOMPARE(encontrados, examenes);
    }

    void typesAreAddedAndRenamedByCode() {
        const qint64 hematologia = addExamType(QStringLiteral("Hematologia"));
        const qint64 quimica = examenes::agregartipo(QStringLiteral("Quimica"));
        QVERIFY(quimica > hematologia);
        // tipos lists the types in code order, each text made of the code, an underscore and the
        // name, as in "2_Quimica" for code 2.
        const QList<examenes::EntradaTipo> tipos = examenes::tipos();
        QCOMPARE(tipos.size(), 2);
        QCOMPARE(tipos[0].codigo, hematologia);
        QCOMPARE(tipos[0].texto, QStringLiteral("%1_Hematologia").arg(hematologia));
        QCOMPARE(tipos[1].codigo, quimica);
        QCOMPARE(tipos[1].texto, QStringLiteral("%1_Quimica").arg(quimica));
        QCOMPARE(examenes::tipo(quimica), std::optional<QString>(QStringLiteral("%1_Quimica").arg(quimica)));
        // A code with no type gives an empty optional.
        QCOMPARE(examenes::tipo(quimica + 1), std::optional<QString>());

        QVERIFY(examenes::renombrartipo(quimica, QStringLiteral("Química")));
        QCOMPARE(typeName(quimica), QStringLiteral("Química"));
        QCOMPARE(typeName(hematologia), QStringLiteral("Hematologia"));
        // Renaming an unknown code returns false and adds no type, so the count stays at 2.
        QVERIFY(!examenes::renombrartipo(quimica + 1, QStringLiteral("Otra")));
        QCOMPARE(count(QStringLiteral("TipoExamen")), 2);
    }
};

TAV_TEST(TstReglasExamenes);
#include "tst_examrules.moc"
