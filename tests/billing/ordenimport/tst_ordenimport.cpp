#include "../entorno.h"
#include "billing/fcobrar.h"
#include "orders/fbuscarorden.h"
#include "platform/data/db.h"
#include "platform/text/dates.h"
#include "shared/reglas/sesion.h"
#include "support/otramesa.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

using tav::dialogs::Answer;
using tav::dialogs::Icon;
using tav::forms::state;
using tavtest::rowOf;

namespace {

const QString kCerrada = QStringLiteral("La orden ya fue facturada o cancelada");
const QString kSeguro =
    QStringLiteral("el paciente es ASEGURADO\rDesea cargar la factura a la cuenta del seguro?");
const QString kSeguroDeLosDatos = QStringLiteral("esta seguro de los datos ");
const QString kDeseaGuardar = QStringLiteral("Desea Guardar la factura. ");
const QString kExito = QStringLiteral("La factura se guardo Satisfactoriamente.");
// The buttons and boxes of an imported invoice: "+/-", "+", "-" and "Guardar", the lines locked.
const QString kImportada = QStringLiteral("11101001 0000");

struct LineaOrden {
    qint64 cantidad;
    qint64 examen;
    double precio;
};

// The lines of order 30: Hemograma at 120 (the catalogue says 150), Creatinina and Glucosa.
const QList<LineaOrden> kTresLineas{{2, 10, 120}, {1, 7, 90}, {1, 15, 75.5}};

// Stores an order as the orders window does: the amounts as given, the lines in order.
void agregarorden(qint64 numero, qint64 paciente, double subtotal, double total,
                  const QList<LineaOrden>& lineas, const QVariant& valadicional = {},
                  const QVariant& adicional = {}, const QVariant& doctor = {}) {
    tav::data::exec(
        QStringLiteral("INSERT INTO orden (orden, fecha, faturado, cod_paciente, sub_total, total, "
                       "cod_doctor, valadicional, adicional, anulada) "
                       "VALUES (?, '2014-08-01', 'jose', ?, ?, ?, ?, ?, ?, 0)"),
        {numero, paciente, subtotal, total, doctor, valadicional, adicional});
    for (const LineaOrden& l : lineas)
        tav::data::exec(QStringLiteral("INSERT INTO ordenDetalle (orden, cantidad, cod_descripcionexamen, "
                                       "precio, subtotal) VALUES (?, ?, ?, ?, ?)"),
                        {numero, l.cantidad, l.examen, l.precio, double(l.cantidad) * l.precio});
}

// The rows of `sql`, each as its values joined by "|": NULL as "NULL", amounts with two decimals.
QStringList filas(const QString& sql, const QVariantList& valores = {}) {
    QSqlQuery q = tav::data::exec(sql, valores);
    QStringList out;
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            if (v.isNull())
                campos << QStringLiteral("NULL");
            else if (v.typeId() == QMetaType::Double)
                campos << QString::number(v.toDouble(), 'f', 2);
            else
                campos << v.toString();
        }
        out << campos.join(QLatin1Char('|'));
    }
    return out;
}

QStringList marca(qint64 orden) {
    return filas(QStringLiteral("SELECT anulada, anulacion, quien_anulo FROM orden WHERE orden = ?"),
                 {orden});
}

// Every row an invoice save writes.
qint64 filasfactura() {
    return tav::data::scalar(
               QStringLiteral(
                   "SELECT (SELECT COUNT(*) FROM Factura) + (SELECT COUNT(*) FROM FacturaDetalle) + "
                   "(SELECT COUNT(*) FROM cxc) + (SELECT COUNT(*) FROM creditos) + "
                   "(SELECT COUNT(*) FROM EvaluadoTemporal)"))
        .toLongLong();
}

// What the window shows of the invoice's header and amounts.
QString cabecera(const factura3& f) {
    return QStringList{f.clinom->text(),        f.clidir->text(),   f.Label12->text(),
                       f.Combo1->currentText(), f.subtfact->text(), f.impfact->text(),
                       f.Label10->text(),       f.Text1->text(),    f.totfact->text()}
        .join(QLatin1Char('|'));
}

} // namespace

// "Importar Orden": the order picked in the search fills the invoice with its stored amounts and
// lines; the save bills it in the invoice's own transaction, and an order closed at another desk is
// refused at the pick and at the save.
class TstOrdenImport : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;
    qint64 ana = 0;   // no insurer, born 15/03/1980
    qint64 bruno = 0; // Seguros Atlas (3), born 02/01/1950

    // "Importar Orden" with a click on order `orden` in the search; `antes` runs in the search just
    // before the click.
    void importar(factura3& f, qint64 orden, const std::function<void()>& antes = {}) {
        env->forms.onModal<FbuscarOrden>([orden, antes](FbuscarOrden& b) {
            const int fila = rowOf(b.Grid1, QString::number(orden));
            QVERIFY2(fila > 0, "the order is not listed");
            if (antes)
                antes();
            clickCell(b.Grid1, fila, 1);
        });
        click(f.importaOrden);
        QVERIFY(env->forms.done());
    }

    // Ana chosen, with one line of Glucosa typed and priced.
    factura3& conlinea() {
        factura3& f = abrirfactura();
        elegirpaciente(*env, f, ana);
        escribirlinea(f, QStringLiteral("1"), QStringLiteral("15"));
        return f;
    }

    // "Guardar" as the cashier saves: Bruno's insurer is charged, anyone else pays the total in cash
    // in the payment dialog. `resultado` is the last message.
    void guardar(factura3& f, bool seguro, const QString& resultado) {
        if (seguro) {
            env->dialogs.expectMessage(kSeguro, Answer::Yes).expectMessage(resultado);
        } else {
            env->dialogs.expectMessage(kSeguroDeLosDatos, Answer::Yes)
                .expectMessage(kDeseaGuardar, Answer::Yes)
                .expectMessage(resultado);
            const QString total = f.totfact->text();
            env->forms.onModal<Fcobrar>([total](Fcobrar& d) {
                tavtest::typeText(d.Text2, total);
                tavtest::dejar(d.Text2);
                click(d.guardar);
            });
        }
        if (resultado == kExito)
            tavtest::cerrarsemaforo(env->forms);
        click(f.guardarfact);
        QVERIFY(env->forms.done());
        QVERIFY(env->dialogs.done());
    }

private slots:
    void init() {
        env = std::make_unique<Entorno>();
        sesion::iniciar(QStringLiteral("cajera"), 5, 2);
        std::tie(ana, bruno) = poblarfacturacion();
    }
    void cleanup() { env.reset(); }

    // The header, the amounts and the lines as the order stored them, none priced again, and the
    // lines locked.
    void importFillsTheWindow_data() {
        QTest::addColumn<bool>("asegurado");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<double>("total");
        QTest::addColumn<QVariant>("valadicional");
        QTest::addColumn<QVariant>("adicional");
        QTest::addColumn<QVariant>("doctor");
        QTest::addColumn<int>("lineas");
        QTest::addColumn<QString>("cabecera");
        QTest::addColumn<QStringList>("grilla");
        const QVariant nada;
        const QStringList tres{"2|10|Hemograma|120.00|240.00", "1|7|Creatinina|90.00|90.00",
                               "1|15|Glucosa|75.50|75.50", "||||"};
        QTest::newRow("no insurer, three lines, no doctor")
            << false << 405.5 << 405.5 << nada << nada << nada << 3
            << "Ana Lopez||Precios Normales||405.50|.00|Extras:|.00|405.50" << tres;
        QTest::newRow("insured, no extra amount")
            << true << 240.0 << 240.0 << QVariant(0.0) << QVariant(QString()) << nada << 1
            << "Bruno Diaz||Seguros Atlas||240.00|.00|Extras:|.00|240.00"
            << QStringList{"2|10|Hemograma|120.00|240.00", "||||"};
        QTest::newRow("a surcharge, doctor 2")
            << false << 330.0 << 363.0 << QVariant(33.0) << QVariant(QStringLiteral("Recargo")) << QVariant(2)
            << 2 << "Ana Lopez||Precios Normales|2 - Juan Perez|330.00|.00|Recargo:|33.00|363.00"
            << QStringList{"2|10|Hemograma|120.00|240.00", "1|7|Creatinina|90.00|90.00", "||||"};
        QTest::newRow("a discount, doctor 1")
            << true << 240.0 << 216.0 << QVariant(24.0) << QVariant(QStringLiteral("Descuento"))
            << QVariant(1) << 1
            << "Bruno Diaz||Seguros Atlas|1 - Rosa Mejia Paz|240.00|.00|Descuento:|24.00|216.00"
            << QStringList{"2|10|Hemograma|120.00|240.00", "||||"};
        QTest::newRow("a doctor added after the window opened")
            << false << 240.0 << 240.0 << nada << nada << QVariant(3) << 1
            << "Ana Lopez||Precios Normales|3 - Luis Mora|240.00|.00|Extras:|.00|240.00"
            << QStringList{"2|10|Hemograma|120.00|240.00", "||||"};
    }
    void importFillsTheWindow() {
        QFETCH(bool, asegurado);
        QFETCH(double, subtotal);
        QFETCH(double, total);
        QFETCH(QVariant, valadicional);
        QFETCH(QVariant, adicional);
        QFETCH(QVariant, doctor);
        QFETCH(int, lineas);
        QFETCH(QString, cabecera);
        QFETCH(QStringList, grilla);
        const qint64 paciente = asegurado ? bruno : ana;
        agregarorden(30, paciente, subtotal, total, kTresLineas.mid(0, lineas), valadicional, adicional,
                     doctor);
        agregarorden(31, ana, 90, 90, {{1, 7, 90}});

        factura3& f = conlinea();
        if (doctor == QVariant(3))
            addDoctor(QStringLiteral("Luis"), QStringLiteral("Mora"));
        importar(f, 30);

        QCOMPARE(::cabecera(f), cabecera);
        QCOMPARE(gridRows(f.Factura), grilla);
        QCOMPARE(f.Factura->rows(), lineas + 2);
        QCOMPARE(f.Factura->textMatrix(0, 2), QStringLiteral("DESCRIPCIÓN"));
        QCOMPARE(botonesfactura(f), kImportada);
        QCOMPARE(f.modo(), factura3::Modo::Importada);
        QCOMPARE(f.ordenimportada().value_or(0), 30);
        QCOMPARE(state<factura3>().coor, 30);
        QCOMPARE(f.paciente().codigo, paciente);
        QCOMPARE(f.paciente().seguro, asegurado ? 3 : 0);
        QCOMPARE(tav::text::dateText(f.paciente().nacimiento),
                 asegurado ? QStringLiteral("02/01/1950") : QStringLiteral("15/03/1980"));
        QCOMPARE(f.edadtexto(),
                 asegurado ? QStringLiteral("64 Años 7 meses") : QStringLiteral("34 Años 5 meses"));
        QVERIFY(env->dialogs.shown().isEmpty());
        QCOMPARE(marca(30), QStringList{"0|NULL|NULL"});
    }

    // An order without lines fills the header, says so, and leaves the lines empty.
    void orderWithoutLines() {
        agregarorden(30, bruno, 0, 0, {});
        factura3& f = abrirfactura();
        env->dialogs.expectMessage(QStringLiteral("no hay Ordenes creadas"));
        importar(f, 30);
        QVERIFY(env->dialogs.done());
        QCOMPARE(env->dialogs.last().title, tav::dialogs::programTitle());
        QCOMPARE(::cabecera(f), QStringLiteral("Bruno Diaz||Seguros Atlas||.00|.00|Extras:|.00|.00"));
        QCOMPARE(gridRows(f.Factura), QStringList{"||||"});
        QCOMPARE(botonesfactura(f), kImportada);
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.guardarfact));
    }

    // An order listed without its patient, or whose patient's insurer is gone, imports nothing and
    // says nothing: the window keeps what it held.
    void orderWithoutItsPatientChangesNothing_data() {
        QTest::addColumn<bool>("sinpaciente");
        QTest::newRow("patient deleted") << true;
        QTest::newRow("insurer deleted") << false;
    }
    void orderWithoutItsPatientChangesNothing() {
        QFETCH(bool, sinpaciente);
        agregarorden(30, bruno, 240, 240, kTresLineas.mid(0, 1));
        factura3& f = conlinea();
        const QString antes = ::cabecera(f);
        const QStringList lineas = gridRows(f.Factura);
        if (sinpaciente)
            tav::data::exec(QStringLiteral("DELETE FROM Pacientes WHERE cod_paciente = ?"), {bruno});
        else
            tav::data::exec(QStringLiteral("DELETE FROM seguros WHERE cod_seguro = 3"));
        importar(f, 30);
        QCOMPARE(::cabecera(f), antes);
        QCOMPARE(gridRows(f.Factura), lineas);
        QCOMPARE(f.modo(), factura3::Modo::Lineas);
        QCOMPARE(f.paciente().codigo, ana);
        QVERIFY(!f.ordenimportada());
        QVERIFY(env->dialogs.shown().isEmpty());
    }

    // The search opens with the keys in its order number box: "12" typed at once lists order 12, whose
    // click imports it; with no order pending it says so first, and the keys are there all the same.
    void theSearchTakesTheOrderNumberTypedAsItOpens_data() {
        QTest::addColumn<bool>("pendientes");
        QTest::newRow("orders pending") << true;
        QTest::newRow("no order pending") << false;
    }
    void theSearchTakesTheOrderNumberTypedAsItOpens() {
        QFETCH(bool, pendientes);
        if (pendientes) {
            agregarorden(30, bruno, 240, 240, kTresLineas.mid(0, 1));
            agregarorden(12, ana, 90, 90, kTresLineas.mid(1, 1));
        } else {
            env->dialogs.expectMessage(QStringLiteral("No hay ordenes pendientes"));
        }
        factura3& f = abrirfactura();
        QString foco;
        QString numero;
        QStringList listadas;
        env->forms.onModal<FbuscarOrden>([&](FbuscarOrden& b) {
            tavtest::esperarteclas(b);
            foco = tavtest::foco();
            tavtest::teclearaqui(QStringLiteral("12"));
            numero = b.Textb->text();
            listadas = tavtest::column(b.Grid1, 0);
            if (pendientes)
                clickCell(b.Grid1, 1, 1);
            else
                b.unload();
        });
        click(f.importaOrden);
        QVERIFY(env->forms.done());
        QVERIFY(env->dialogs.done());
        QCOMPARE(foco, QStringLiteral("Textb"));
        QCOMPARE(numero, QStringLiteral("12"));
        QCOMPARE(listadas, pendientes ? QStringList{"12"} : QStringList());
        QCOMPARE(f.ordenimportada().value_or(0), pendientes ? 12 : 0);
        QCOMPARE(f.paciente().codigo, pendientes ? ana : 0);
    }

    // A search closed without a pick imports nothing, not even the order an earlier pick left.
    void closedSearchImportsNothing() {
        agregarorden(30, bruno, 240, 240, kTresLineas.mid(0, 1));
        state<factura3>().coor = 30;
        factura3& f = conlinea();
        const QString antes = ::cabecera(f);
        const QStringList lineas = gridRows(f.Factura);
        env->forms.onModal<FbuscarOrden>([](FbuscarOrden& b) { b.unload(); });
        click(f.importaOrden);
        QVERIFY(env->forms.done());
        QCOMPARE(::cabecera(f), antes);
        QCOMPARE(gridRows(f.Factura), lineas);
        QCOMPARE(f.modo(), factura3::Modo::Lineas);
        QVERIFY(!f.ordenimportada());
        QCOMPARE(f.paciente().codigo, ana);
        QVERIFY(env->dialogs.shown().isEmpty());
    }

    // An order billed or cancelled at another desk while it was listed is refused at the pick.
    void orderClosedBeforeThePick() {
        agregarorden(30, bruno, 240, 240, kTresLineas.mid(0, 1));
        factura3& f = conlinea();
        const QString antes = ::cabecera(f);
        env->dialogs.expectMessage(kCerrada);
        importar(f, 30, [] {
            tav::data::exec(QStringLiteral("UPDATE orden SET anulada = 1, anulacion = '2014-08-10', "
                                           "quien_anulo = 'pedro' WHERE orden = 30"));
        });
        QVERIFY(env->dialogs.done());
        QCOMPARE(env->dialogs.last().icon, Icon::Warning);
        QCOMPARE(::cabecera(f), antes);
        QCOMPARE(f.modo(), factura3::Modo::Lineas);
        QVERIFY(!f.ordenimportada());
        QCOMPARE(f.paciente().codigo, ana);
    }

    // The invoice stores the order's amounts, doctor and lines, and the order is marked billed by
    // the cashier today in the same save; no other order changes.
    void savingBillsTheOrder_data() {
        QTest::addColumn<bool>("seguro");
        QTest::addColumn<QStringList>("factura");
        QTest::newRow("paid in cash") << false
                                      << QStringList{"1|2014-08-10|cajera|1|330.00|363.00|1|0|363.00|33.00|"
                                                     "Recargo|2"};
        QTest::newRow("charged to the insurer")
            << true << QStringList{"1|2014-08-10|cajera|2|330.00|363.00|0|1|0.00|33.00|Recargo|2"};
    }
    void savingBillsTheOrder() {
        QFETCH(bool, seguro);
        QFETCH(QStringList, factura);
        agregarorden(30, seguro ? bruno : ana, 330, 363, kTresLineas.mid(0, 2), 33.0,
                     QStringLiteral("Recargo"), 2);
        agregarorden(31, ana, 90, 90, {{1, 7, 90}});
        factura3& f = abrirfactura();
        importar(f, 30);
        guardar(f, seguro, kExito);

        QCOMPARE(
            filas(QStringLiteral("SELECT factura, fecha, faturado, cod_paciente, sub_total, total, pagada, "
                                 "credito, abono, valadicional, adicional, cod_doctor FROM Factura")),
            factura);
        QCOMPARE(filas(QStringLiteral(
                     "SELECT cantidad, cod_descripcionexamen, subtotal FROM FacturaDetalle ORDER BY id")),
                 QStringList({"2|10|240.00", "1|7|90.00"}));
        QCOMPARE(tavtest::count(QStringLiteral("SELECT COUNT(*) FROM EvaluadoTemporal")), 3);
        QCOMPARE(marca(30), QStringList{"1|2014-08-10|cajera"});
        QCOMPARE(marca(31), QStringList{"0|NULL|NULL"});
        QCOMPARE(f.modo(), factura3::Modo::Guardada);
        QVERIFY(!f.ordenimportada());
        QVERIFY(!f.importaOrden->isEnabled());
    }

    // An order closed at another desk between the pick and the save: nothing of the invoice is
    // written, the order keeps the other desk's mark, and the window stays as it was.
    void orderClosedBeforeTheSave_data() {
        QTest::addColumn<bool>("seguro");
        QTest::addColumn<QString>("otradesk");
        QTest::newRow("cancelled, paid in cash") << false
                                                 << "UPDATE orden SET anulada = 1, anulacion = '2014-08-09', "
                                                    "quien_anulo = 'pedro' WHERE orden = 30";
        QTest::newRow("billed, charged to the insurer")
            << true
            << "UPDATE orden SET anulada = 1, anulacion = '2014-08-09', quien_anulo = 'pedro' WHERE orden = "
               "30";
        QTest::newRow("deleted") << false << "DELETE FROM orden WHERE orden = 30";
    }
    void orderClosedBeforeTheSave() {
        QFETCH(bool, seguro);
        QFETCH(QString, otradesk);
        agregarorden(30, seguro ? bruno : ana, 240, 240, kTresLineas.mid(0, 1));
        factura3& f = abrirfactura();
        importar(f, 30);
        tav::data::exec(otradesk);
        guardar(f, seguro, kCerrada);

        QCOMPARE(env->dialogs.last().icon, Icon::Warning);
        QCOMPARE(filasfactura(), 0);
        QCOMPARE(marca(30), otradesk.startsWith(QLatin1String("DELETE")) ? QStringList()
                                                                         : QStringList{"1|2014-08-09|pedro"});
        QCOMPARE(f.modo(), factura3::Modo::Importada);
        QCOMPARE(botonesfactura(f), kImportada);
        QCOMPARE(f.ordenimportada().value_or(0), 30);
    }

    // The order's patient deleted at another desk after the import, his name still shown: "Guardar"
    // says the save failed, asks nothing, writes nothing and leaves the order pending.
    void patientGoneAfterTheImport_data() {
        QTest::addColumn<bool>("seguro");
        QTest::newRow("not insured") << false;
        QTest::newRow("insured") << true;
    }
    void patientGoneAfterTheImport() {
        QFETCH(bool, seguro);
        const qint64 paciente = seguro ? bruno : ana;
        agregarorden(30, paciente, 240, 240, kTresLineas.mid(0, 1));
        factura3& f = abrirfactura();
        importar(f, 30);
        tavtest::OtraMesa().exec(QStringLiteral("DELETE FROM Pacientes WHERE cod_paciente = ?"), {paciente});
        env->dialogs.expectMessage(tav::forms::failureText());
        click(f.guardarfact);
        QVERIFY(env->dialogs.done());
        QCOMPARE(env->dialogs.messages(), QStringList{tav::forms::failureText()});
        QCOMPARE(env->dialogs.last().icon, Icon::Critical);
        QCOMPARE(filasfactura(), 0);
        QCOMPARE(marca(30), QStringList{"0|NULL|NULL"});
        QCOMPARE(f.modo(), factura3::Modo::Importada);
        QCOMPARE(botonesfactura(f), kImportada);
    }

    // The imported lines keep the order's prices: after "+" and "Generar" the totals come from them,
    // never from the catalogue, and the invoice still bills the order.
    void generarKeepsTheOrderPrices() {
        agregarorden(30, ana, 405.5, 405.5, kTresLineas);
        factura3& f = abrirfactura();
        importar(f, 30);
        click(f.agregar);
        QCOMPARE(f.modo(), factura3::Modo::Lineas);
        click(f.generar);
        QCOMPARE(f.subtfact->text(), QStringLiteral("405.50"));
        QCOMPARE(gridRows(f.Factura).first(), QStringLiteral("2|10|Hemograma|120.00|240.00"));
        QCOMPARE(f.ordenimportada().value_or(0), 30);

        // "Cancelar" drops the order with the lines: a later invoice bills no order.
        click(f.limpiar);
        QVERIFY(!f.ordenimportada());
    }
};

QTEST_MAIN(TstOrdenImport)
#include "tst_ordenimport.moc"
