#include "app/form7.h"
#include "app/mdiform1.h"
#include "billing/reglas/anulacion.h"
#include "masterdata/reglas/pacientes.h"
#include "platform/forms/registry.h"
#include "results/reglas/hoja.h"
#include "ruta.h"
#include "shared/interfaces.h"
#include "shared/reglas/funciones.h"
#include "shared/reglas/llenado.h"
#include "support/otramesa.h"
#include "support/queryplan.h"
#include "support/statements.h"
#include "workqueue/form17.h"
#include "workqueue/form18.h"
#include "workqueue/form27.h"
#include "workqueue/reglas/mesatrabajo.h"
#include "workqueue/reglas/rutapendiente.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <limits>

using tav::forms::get;
using tavtest::clickCell;
using tavtest::gridRows;

namespace {

// What another desk or window does to the pending invoices between two ticks of the list.
enum class Cambio {
    Facturada,              ///< an invoice saved
    Anulada,                ///< an invoice voided
    Cerrada,                ///< the stored-format list closes an invoice
    ResultadoGuardado,      ///< a result saved
    UnidadCerrada,          ///< a result saved for a unit whose line was evaluated before
    Decrementada,           ///< the last unit of an invoice decremented
    ColaLimpia,             ///< the work queue cleared
    AnuladaYOtraFacturada,  ///< one invoice voided while another is saved
    SalenTantasComoEntran,  ///< a result saved, the queue cleared, a void and a save: every count as before
    UnidadCerradaYEncolada, ///< a result saved for a unit whose line was evaluated, another invoice queued
    Renombrado,             ///< the patient renamed
};

// What another desk writes between two ticks, through its own connection.
enum class Escritura {
    Renombrado, ///< the patient renamed
    Facturada,  ///< an invoice saved
    Anulada,    ///< an invoice voided
    Evaluada,   ///< an invoice evaluated
    Resultado,  ///< a line evaluated
    Decremento, ///< a unit decremented
};

} // namespace

// The pending-invoice list and the lists of the older path it opens.
class PendingListsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Entorno> e_;
    qint64 hemograma_ = 0;
    qint64 glucosa_ = 0;
    qint64 consulta_ = 0; ///< takes no result sheet
    qint64 ana_ = 0;

    qint64 factura(const QList<tavtest::InvoiceLine>& lineas, qint64 paciente = 0) {
        return tavtest::addInvoice({0, paciente ? paciente : ana_, QStringLiteral("2014-07-30"),
                                    QStringLiteral("admin"), lineas, false});
    }

    static void guardarresultado(qint64 factura, qint64 unidad) {
        tav::data::Transaction t;
        QVERIFY(funciones::marcarevaluado(factura, unidad, 9));
        t.commit();
    }

    // The rows the list shows of the invoices `nombres` (keys of `facturas`) of Ana Lopez, her first
    // name `nombre`: "n" saved on 01/08/2014, the others on 30/07/2014.
    static QStringList filas(const QHash<QString, qint64>& facturas, const QStringList& nombres,
                             const QString& nombre = QStringLiteral("Ana")) {
        QStringList out;
        for (const QString& n : nombres)
            out << QStringLiteral("|%1|%2|%3|Lopez")
                       .arg(facturas.value(n))
                       .arg(n == QLatin1String("n") ? QStringLiteral("01/08/2014")
                                                    : QStringLiteral("30/07/2014"))
                       .arg(nombre);
        return out;
    }

    // Saves `n` invoices of Ana Lopez, each a hemogram of `cantidad` units, in one save: their numbers.
    QList<qint64> muchasfacturas(int n, int cantidad) {
        QList<qint64> numeros;
        tav::data::Transaction t;
        for (int i = 0; i < n; ++i)
            numeros << factura({{hemograma_, cantidad, 0}});
        t.commit();
        return numeros;
    }

    // The rows the list shows of the invoices `numeros` of Ana Lopez, her first name `nombre`.
    static QStringList filasde(const QList<qint64>& numeros, const QString& nombre = QStringLiteral("Ana")) {
        QStringList out;
        for (qint64 n : numeros)
            out << QStringLiteral("|%1|30/07/2014|%2|Lopez").arg(n).arg(nombre);
        return out;
    }

private slots:
    void init() {
        e_ = std::make_unique<Entorno>();
        hemograma_ = tavtest::addExam({0, QStringLiteral("Hemograma"), 150, true});
        glucosa_ = tavtest::addExam({0, QStringLiteral("Glucosa"), 80, true});
        consulta_ = tavtest::addExam({0, QStringLiteral("Consulta"), 50, false});
        ana_ = tavtest::addPatient();
    }
    void cleanup() { e_.reset(); }

    // The three fillers: the units still to decrement, the decremented ones and the stored sheets.
    void fillersOfOneInvoice() {
        const qint64 f = factura({{hemograma_, 2, 0}, {consulta_, 1, 0}});
        const QList<qint64> c = tavtest::addQueueRows(f);
        tav::data::exec(QStringLiteral("UPDATE EvaluadoTemporal SET decrementado = 1 WHERE correlativo = ?"),
                        {c[1]});
        QStringList pendientes;
        for (const funciones::UnidadCola& u : funciones::llenarpendientes(f))
            pendientes << u.entrada();
        QCOMPARE(pendientes, QStringList({QStringLiteral("%1/%2   Hemograma").arg(hemograma_).arg(c[0]),
                                          QStringLiteral("%1/%2   Consulta").arg(consulta_).arg(c[2])}));
        const QList<funciones::UnidadCola> hechas = funciones::mostrardecrementados(f);
        QCOMPARE(hechas.size(), 1);
        QCOMPARE(hechas[0].correlativo, c[1]);
        QVERIFY(hechas[0].decrementado);
        QCOMPARE(funciones::unidadescola(f).size(), 3);
        QVERIFY(funciones::llenarpendientes(0).isEmpty());

        QVERIFY(resultados::hojasdefactura(f).isEmpty());
        const auto celda = [f](qint64 numero, qint64 plantilla) {
            tav::data::exec(QStringLiteral("INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, "
                                           "celda, valor) VALUES (?, ?, ?, 'B1', 'x')"),
                            {f, numero, plantilla});
        };
        celda(2, 4);
        celda(1, 2);
        celda(1, 2);
        celda(3, 9); // a template the laboratory does not have
        QCOMPARE(resultados::hojasdefactura(f),
                 (QList<resultados::HojaListada>{
                     {1, plantillas::Plantilla::Hematologia, QStringLiteral("Hematologia")},
                     {2, plantillas::Plantilla::QuimicaClinica, QStringLiteral("Quimica - Clinica")}}));
    }

    // Listed: not voided, not evaluated, with a line not evaluated or a unit not decremented, and
    // with its patient; by number, the date as DD/MM/YYYY.
    void listsInvoicesWithWorkLeft() {
        const qint64 sinCola = factura({{hemograma_, 1, 0}});
        const qint64 evaluada = factura({{hemograma_, 1, 0}});
        tav::data::exec(QStringLiteral("UPDATE Factura SET evaluada = 1 WHERE factura = ?"), {evaluada});
        tavtest::addInvoice(
            {0, ana_, QStringLiteral("2014-07-30"), QStringLiteral("admin"), {{hemograma_, 1, 0}}, true});
        const qint64 sinPaciente = factura({{hemograma_, 1, 0}}, 999);
        const qint64 terminada = factura({{consulta_, 1, 0}});
        tavtest::addQueueRows(terminada);
        ruta::evaluar(terminada, consulta_);
        tav::data::exec(QStringLiteral("UPDATE EvaluadoTemporal SET decrementado = 1 WHERE factura = ?"),
                        {terminada});
        const qint64 porDecrementar = factura({{consulta_, 1, 0}});
        tavtest::addQueueRows(porDecrementar);
        ruta::evaluar(porDecrementar, consulta_);
        Q_UNUSED(sinPaciente)

        Form17& f = tavtest::showWindow<Form17>();
        QCOMPARE(f.windowTitle(), QStringLiteral("Facturas Pendientes de Diagnosticar."));
        QStringList encabezados;
        for (int c = 1; c < 5; ++c)
            encabezados << f.Grid1->textMatrix(0, c);
        QCOMPARE(encabezados, QStringList({QStringLiteral("Factura"), QStringLiteral("     Fecha"),
                                           QStringLiteral("         Nombre Paciente"),
                                           QStringLiteral("         Apellido Paciente")}));
        QCOMPARE(gridRows(f.Grid1),
                 QStringList({QStringLiteral("|%1|30/07/2014|Ana|Lopez").arg(sinCola),
                              QStringLiteral("|%1|30/07/2014|Ana|Lopez").arg(porDecrementar)}));
        QCOMPARE(f.Label6->text(), QStringLiteral("01/08/2014"));
        e_->clock.advance(65 * 1000);
        f.Timer1->fire();
        QCOMPARE(f.Label7->text(), QStringLiteral("09:01:05"));

        // The refresh shows what changed since.
        tav::data::exec(QStringLiteral("UPDATE Factura SET evaluada = 1 WHERE factura = ?"), {sinCola});
        QCOMPARE(f.Grid1->rows(), 3);
        f.Timer2->fire();
        QCOMPARE(gridRows(f.Grid1),
                 QStringList({QStringLiteral("|%1|30/07/2014|Ana|Lopez").arg(porDecrementar)}));
    }

    // The 15-second tick rebuilds the list after whatever changed the invoices it lists, done by
    // the functions the other windows save through: each change below shows at the next tick.
    void aTickAfterAChangeRebuilds_data() {
        QTest::addColumn<int>("cambio");
        // Of the invoices "a" (a line not evaluated, no queue row), "b" (its line evaluated, its
        // unit not decremented) and "c" (its unit decremented, its line not evaluated), and "n" saved
        // meanwhile.
        QTest::addColumn<QStringList>("listadas");
        QTest::newRow("an invoice saved") << int(Cambio::Facturada) << QStringList{"a", "b", "c", "n"};
        QTest::newRow("an invoice voided") << int(Cambio::Anulada) << QStringList{"b", "c"};
        QTest::newRow("the stored-format list closes an invoice")
            << int(Cambio::Cerrada) << QStringList{"a", "c"};
        QTest::newRow("a result saved") << int(Cambio::ResultadoGuardado) << QStringList{"a", "b"};
        QTest::newRow("a result saved for a line evaluated before")
            << int(Cambio::UnidadCerrada) << QStringList{"a", "c"};
        QTest::newRow("the last unit decremented") << int(Cambio::Decrementada) << QStringList{"a", "c"};
        QTest::newRow("the queue cleared") << int(Cambio::ColaLimpia) << QStringList{"a", "c"};
        QTest::newRow("one voided while another is saved")
            << int(Cambio::AnuladaYOtraFacturada) << QStringList{"b", "c", "n"};
        QTest::newRow("as many leave as come") << int(Cambio::SalenTantasComoEntran) << QStringList{"n"};
        QTest::newRow("a result saved for a line evaluated before while another invoice is queued")
            << int(Cambio::UnidadCerradaYEncolada) << QStringList{"a", "c"};
        QTest::newRow("the patient renamed") << int(Cambio::Renombrado) << QStringList{"a", "b", "c"};
    }
    void aTickAfterAChangeRebuilds() {
        QFETCH(int, cambio);
        QFETCH(QStringList, listadas);
        QHash<QString, qint64> facturas;
        facturas[QStringLiteral("a")] = factura({{consulta_, 1, 0}});
        const qint64 b = factura({{hemograma_, 1, 0}});
        const qint64 unidadB = tavtest::addQueueRows(b).first();
        ruta::evaluar(b, hemograma_);
        facturas[QStringLiteral("b")] = b;
        const qint64 c = factura({{glucosa_, 1, 0}});
        const qint64 unidadC = tavtest::addQueueRows(c).first();
        tav::data::exec(QStringLiteral("UPDATE EvaluadoTemporal SET decrementado = 1 WHERE factura = ?"),
                        {c});
        facturas[QStringLiteral("c")] = c;
        // Done with, so not listed.
        const qint64 d = factura({{hemograma_, 1, 0}});
        tavtest::addQueueRows(d);
        ruta::evaluar(d, hemograma_);
        tav::data::exec(QStringLiteral("UPDATE EvaluadoTemporal SET decrementado = 1 WHERE factura = ?"),
                        {d});
        QString nombre = QStringLiteral("Ana");
        Form17& f = tavtest::showWindow<Form17>();
        QCOMPARE(gridRows(f.Grid1), filas(facturas, {"a", "b", "c"}));

        const QDate hoy(2014, 8, 1);
        switch (Cambio(cambio)) {
        case Cambio::Facturada:
            facturas[QStringLiteral("n")] = facturar(ana_, {{hemograma_, 1, 0}});
            break;
        case Cambio::Anulada:
            QCOMPARE(anulacion::anular(facturas.value(QStringLiteral("a")), QStringLiteral("Error"), hoy),
                     anulacion::Resultado::Anulada);
            break;
        case Cambio::Cerrada:
            rutapendiente::cerrarfactura(b);
            break;
        case Cambio::ResultadoGuardado:
            guardarresultado(c, unidadC);
            break;
        case Cambio::UnidadCerrada:
            guardarresultado(b, unidadB);
            break;
        case Cambio::Decrementada:
            QCOMPARE(rutapendiente::decrementar(b, unidadB, {}, hoy), rutapendiente::Decremento::Hecho);
            break;
        case Cambio::ColaLimpia:
            QCOMPARE(mesatrabajo::limpiarcola(), 3);
            break;
        case Cambio::AnuladaYOtraFacturada:
            QCOMPARE(anulacion::anular(facturas.value(QStringLiteral("a")), QStringLiteral("Error"), hoy),
                     anulacion::Resultado::Anulada);
            facturas[QStringLiteral("n")] = facturar(ana_, {{hemograma_, 1, 0}});
            break;
        case Cambio::SalenTantasComoEntran:
            guardarresultado(c, unidadC);
            QCOMPARE(mesatrabajo::limpiarcola(), 2);
            QCOMPARE(anulacion::anular(facturas.value(QStringLiteral("a")), QStringLiteral("Error"), hoy),
                     anulacion::Resultado::Anulada);
            facturas[QStringLiteral("n")] = facturar(ana_, {{hemograma_, 1, 0}});
            break;
        case Cambio::UnidadCerradaYEncolada:
            guardarresultado(b, unidadB);
            QCOMPARE(rutapendiente::encolar(facturas.value(QStringLiteral("a"))).size(), 1);
            break;
        case Cambio::Renombrado: {
            pacientes::Datos datos;
            datos.nombre = nombre = QStringLiteral("Rosa");
            datos.apellido = QStringLiteral("Lopez");
            datos.sexo = QStringLiteral("Femenino");
            QCOMPARE(pacientes::modificar(ana_, datos).cambio, pacientes::Cambio::Guardado);
            break;
        }
        }
        f.Timer2->fire();
        QCOMPARE(gridRows(f.Grid1), filas(facturas, listadas, nombre));
    }

    // Another desk's save shows at the next tick, whatever it wrote: a patient's name as well as the
    // invoices that come and go.
    void anotherDesksWriteShowsAtTheNextTick_data() {
        QTest::addColumn<int>("escritura");
        // Of the invoices "a" (a line not evaluated, no queue row) and "b" (its line evaluated, its
        // unit not decremented), and "n" saved at the other desk.
        QTest::addColumn<QStringList>("listadas");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("the patient renamed") << int(Escritura::Renombrado) << QStringList{"a", "b"} << "Rosa";
        QTest::newRow("an invoice saved") << int(Escritura::Facturada) << QStringList{"a", "b", "n"} << "Ana";
        QTest::newRow("an invoice voided") << int(Escritura::Anulada) << QStringList{"b"} << "Ana";
        QTest::newRow("an invoice evaluated") << int(Escritura::Evaluada) << QStringList{"a"} << "Ana";
        QTest::newRow("a line evaluated") << int(Escritura::Resultado) << QStringList{"b"} << "Ana";
        QTest::newRow("a unit decremented") << int(Escritura::Decremento) << QStringList{"a"} << "Ana";
    }
    void anotherDesksWriteShowsAtTheNextTick() {
        QFETCH(int, escritura);
        QFETCH(QStringList, listadas);
        QFETCH(QString, nombre);
        QHash<QString, qint64> facturas;
        const qint64 a = factura({{consulta_, 1, 0}});
        const qint64 b = factura({{hemograma_, 1, 0}});
        tavtest::addQueueRows(b);
        ruta::evaluar(b, hemograma_);
        facturas[QStringLiteral("a")] = a;
        facturas[QStringLiteral("b")] = b;
        facturas[QStringLiteral("n")] = b + 1;
        Form17& f = tavtest::showWindow<Form17>();
        QCOMPARE(gridRows(f.Grid1), filas(facturas, {"a", "b"}));

        tavtest::OtraMesa otra;
        switch (Escritura(escritura)) {
        case Escritura::Renombrado:
            otra.exec(QStringLiteral("UPDATE Pacientes SET nombre_paciente = 'Rosa' WHERE cod_paciente = ?"),
                      {ana_});
            break;
        case Escritura::Facturada:
            otra.exec(QStringLiteral("INSERT INTO Factura (factura, fecha, cod_paciente) VALUES (?, ?, ?)"),
                      {b + 1, QStringLiteral("2014-08-01"), ana_});
            otra.exec(QStringLiteral("INSERT INTO FacturaDetalle (factura, cantidad, cod_descripcionexamen) "
                                     "VALUES (?, 1, ?)"),
                      {b + 1, glucosa_});
            break;
        case Escritura::Anulada:
            otra.exec(QStringLiteral("UPDATE Factura SET anulada = 1 WHERE factura = ?"), {a});
            break;
        case Escritura::Evaluada:
            otra.exec(QStringLiteral("UPDATE Factura SET evaluada = 1 WHERE factura = ?"), {b});
            break;
        case Escritura::Resultado:
            otra.exec(QStringLiteral("UPDATE FacturaDetalle SET evaluado = 1 WHERE factura = ?"), {a});
            break;
        case Escritura::Decremento:
            otra.exec(QStringLiteral("UPDATE EvaluadoTemporal SET decrementado = 1 WHERE factura = ?"), {b});
            break;
        }
        // The list stands as it was read until its tick.
        QCOMPARE(gridRows(f.Grid1), filas(facturas, {"a", "b"}));
        f.Timer2->fire();
        QCOMPARE(gridRows(f.Grid1), filas(facturas, listadas, nombre));
    }

    // A tick reads the list again after any write, here or at another desk, even one the list does
    // not show; with nothing written since the last reading it reads no invoice.
    void aTickWithNothingWrittenReadsNoInvoice() {
        const qint64 a = factura({{consulta_, 1, 0}});
        tavtest::addQueueRows(factura({{hemograma_, 2, 0}}));
        Form17& f = tavtest::showWindow<Form17>();
        const QStringList antes = gridRows(f.Grid1);
        QCOMPARE(antes.size(), 2);
        const auto leeFacturas = [&f] {
            const tavtest::StatementLog log;
            f.Timer2->fire();
            return log.texts().filter(QStringLiteral("Factura")).size();
        };
        QCOMPARE(leeFacturas(), 0);
        // A line printed, here and then at another desk.
        tav::data::exec(QStringLiteral("UPDATE FacturaDetalle SET num_impresion = 1 WHERE factura = ?"), {a});
        QVERIFY(leeFacturas() > 0);
        QCOMPARE(leeFacturas(), 0);
        tavtest::OtraMesa().exec(
            QStringLiteral("UPDATE FacturaDetalle SET num_impresion = 0 WHERE factura = ?"), {a});
        QVERIFY(leeFacturas() > 0);
        QCOMPARE(leeFacturas(), 0);
        QCOMPARE(gridRows(f.Grid1), antes);
    }

    // The list counts nothing: opening it reads its first page alone, and each page comes from
    // indexes, the first and any later one: the pending invoices in number order from the one after
    // the last read, each probed for its work and its patient; no table read row after row, nothing
    // sorted. The statement checked is the one the list runs.
    void theListReadsAPageFromIndexes_data() {
        QTest::addColumn<QString>("lectura");
        QTest::addColumn<qint64>("despues");
        QTest::addColumn<QString>("clave"); // how the index of the pending invoices is entered
        QTest::newRow("the first page") << "next" << std::numeric_limits<qint64>::min() << "rowid>?";
        QTest::newRow("a later page") << "next" << qint64(5000) << "rowid>?";
        QTest::newRow("the last page") << "previous" << std::numeric_limits<qint64>::max() << "rowid<?";
        QTest::newRow("the page before the rows held from the end")
            << "previous" << qint64(5000) << "rowid<?";
        QTest::newRow("the rows held, read again") << "stretch" << qint64(5000) << "rowid>? AND rowid<?";
    }
    void theListReadsAPageFromIndexes() {
        QFETCH(QString, lectura);
        QFETCH(qint64, despues);
        QFETCH(QString, clave);
        factura({{consulta_, 1, 0}});
        tavtest::addQueueRows(factura({{hemograma_, 1, 0}}));
        using tav::data::PagedRows;
        const PagedRows::Query q = rutapendiente::consultapendientes();
        const tav::data::Statement primera =
            PagedRows::nextStatement(q, std::numeric_limits<qint64>::min(), 200);
        const tavtest::StatementLog log;
        Form17& f = tavtest::showWindow<Form17>();
        QCOMPARE(f.Grid1->rows(), 3);
        QCOMPARE(log.texts().filter(QStringLiteral("Factura")), QStringList{primera.sql});

        const tav::data::Statement pagina = lectura == QLatin1String("next")
                                                ? PagedRows::nextStatement(q, despues, 200)
                                            : lectura == QLatin1String("previous")
                                                ? PagedRows::previousStatement(q, despues, 200)
                                                : PagedRows::stretchStatement(q, despues, despues + 300, 400);
        const QStringList pasos = tavtest::queryPlanSteps(pagina.sql, pagina.values);
        const QString plan = pasos.join(QLatin1String(" | "));
        for (const QString& paso : pasos)
            QVERIFY2(!paso.startsWith(QLatin1String("SCAN ")), qPrintable(plan));
        QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")), qPrintable(plan));
        for (const QString& indice :
             {QStringLiteral("SEARCH f USING INDEX Factura_pendiente (evaluada=? AND anulada=? AND %1)")
                  .arg(clave),
              QStringLiteral("SEARCH t USING COVERING INDEX EvaluadoTemporal_pordecrementar (factura=?"),
              QStringLiteral("SEARCH d USING COVERING INDEX FacturaDetalle_porevaluar (factura=?"),
              QStringLiteral("SEARCH q USING INTEGER PRIMARY KEY"),
              QStringLiteral("SEARCH p USING INTEGER PRIMARY KEY")})
            QVERIFY2(plan.contains(indice), qPrintable(plan));
    }

    // A list longer than a page opens with its first page and grows as the clerk scrolls to its last
    // invoice read, by the wheel or the keys; an invoice read late is clicked as any other: its lines
    // are queued and the decrement opens for it.
    void aLongListGrowsAndAnInvoiceReadLateIsChosen_data() {
        QTest::addColumn<QString>("gesto");
        QTest::newRow("the wheel") << "wheel";
        QTest::newRow("Page Down") << "pagedown";
        QTest::newRow("Down") << "down";
    }
    void aLongListGrowsAndAnInvoiceReadLateIsChosen() {
        QFETCH(QString, gesto);
        const QList<qint64> numeros = muchasfacturas(230, 2);
        Form17& f = tavtest::showWindow<Form17>();
        QCOMPARE(f.Grid1->rows(), 201);
        f.Grid1->setFocus();
        if (gesto == QLatin1String("wheel")) {
            for (int i = 0; i < 200 && f.Grid1->rows() == 201; ++i)
                tavtest::rueda(f.Grid1->viewport(), -1);
        } else if (gesto == QLatin1String("pagedown")) {
            for (int i = 0; i < 200 && f.Grid1->rows() == 201; ++i)
                QTest::keyClick(f.Grid1, Qt::Key_PageDown);
            QVERIFY(f.Grid1->row() > 190);
        } else {
            for (int i = 0; i < 200; ++i)
                QTest::keyClick(f.Grid1, Qt::Key_Down);
            QCOMPARE(f.Grid1->row(), 201);
        }
        QCOMPARE(f.Grid1->rows(), 231);
        QCOMPARE(gridRows(f.Grid1), filasde(numeros));

        // The last invoice, read with the second page.
        QTest::keyClick(f.Grid1, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(f.Grid1->row(), 230);
        const qint64 ultima = numeros.last();
        QVERIFY(cola(ultima).isEmpty());
        QString abierta;
        e_->forms.onModal<Form18>([&](Form18& d) {
            abierta = d.Label10->text();
            d.Command3->click();
        });
        QVERIFY(f.Grid1->cellRect(230, 1).isValid());
        tavtest::clicdemano(f.Grid1->cellWidget(230, 1), f.Grid1->cellRect(230, 1).center());
        QVERIFY(e_->forms.done());
        QCOMPARE(abierta, QString::number(ultima));
        QCOMPARE(cola(ultima).size(), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT factura) FROM EvaluadoTemporal")), 1);
    }

    // A tick reads the list again as far as the clerk had scrolled it: the invoices read, the current
    // one and the place in the list stay, each row as the database holds it now.
    void aTickKeepsTheClerksPlace() {
        const QList<qint64> numeros = muchasfacturas(230, 1);
        Form17& f = tavtest::showWindow<Form17>();
        f.Grid1->setFocus();
        for (int i = 0; i < 214; ++i)
            QTest::keyClick(f.Grid1, Qt::Key_Down);
        QCOMPARE(f.Grid1->row(), 215);
        QCOMPARE(f.Grid1->rows(), 231);
        const int arriba = f.Grid1->topRow();
        QVERIFY(arriba > 100);

        tavtest::OtraMesa().exec(
            QStringLiteral("UPDATE Pacientes SET nombre_paciente = 'Rosa' WHERE cod_paciente = ?"), {ana_});
        f.Timer2->fire();
        QCOMPARE(f.Grid1->rows(), 231);
        QCOMPARE(f.Grid1->row(), 215);
        QCOMPARE(f.Grid1->topRow(), arriba);
        QCOMPARE(gridRows(f.Grid1), filasde(numeros, QStringLiteral("Rosa")));
    }

    // A page the database refuses is told to the clerk, the invoices read stay listed, and the next
    // key that reaches the last of them reads that page.
    void aRefusedPageIsReadAtTheNextKey() {
        const QList<qint64> numeros = muchasfacturas(230, 1);
        Form17& f = tavtest::showWindow<Form17>();
        f.Grid1->setFocus();
        const QStringList primeras = gridRows(f.Grid1);
        QCOMPARE(primeras.size(), 200);

        tav::data::exec(QStringLiteral("ALTER TABLE Pacientes RENAME TO Fuera"));
        e_->dialogs.expectMessage(tav::forms::failureText());
        QTest::keyClick(f.Grid1, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(e_->dialogs.done());
        QCOMPARE(f.Grid1->row(), 200);
        QCOMPARE(gridRows(f.Grid1), primeras);

        tav::data::exec(QStringLiteral("ALTER TABLE Fuera RENAME TO Pacientes"));
        QTest::keyClick(f.Grid1, Qt::Key_Down);
        QCOMPARE(f.Grid1->row(), 201);
        QCOMPARE(gridRows(f.Grid1), filasde(numeros));
    }

    // A tick after a write at another desk, one that voids an invoice above the clerk's or one the
    // list does not show, keeps the clerk on the same invoice and the same invoices in view, wherever
    // the wheel had scrolled the list: a click at the same place opens the invoice shown there.
    void aTickKeepsTheInvoiceAndTheInvoicesInView_data() {
        QTest::addColumn<bool>("anulada");
        QTest::newRow("an invoice above voided") << true;
        QTest::newRow("a write the list does not show") << false;
    }
    void aTickKeepsTheInvoiceAndTheInvoicesInView() {
        QFETCH(bool, anulada);
        QList<qint64> numeros = muchasfacturas(230, 1);
        Form17& f = tavtest::showWindow<Form17>();
        f.Grid1->setFocus();
        for (int i = 0; i < 14; ++i)
            QTest::keyClick(f.Grid1, Qt::Key_Down);
        tavtest::rueda(f.Grid1->viewport(), -12);
        QCOMPARE(f.Grid1->rowKey(f.Grid1->row()), std::optional<qint64>(numeros[14]));
        QVERIFY(!f.Grid1->viewport()->rect().intersects(f.Grid1->cellRect(f.Grid1->row(), 1)));
        const std::optional<qint64> tope = f.Grid1->rowKey(f.Grid1->topRow());
        QVERIFY(tope > std::optional<qint64>(numeros[15]));
        const QPoint punto = f.Grid1->cellRect(f.Grid1->topRow() + 2, 1).center();
        const std::optional<qint64> bajoPunto = f.Grid1->rowKey(f.Grid1->topRow() + 2);

        if (anulada) {
            tavtest::OtraMesa().exec(QStringLiteral("UPDATE Factura SET anulada = 1 WHERE factura = ?"),
                                     {numeros.takeAt(4)});
        } else {
            tavtest::OtraMesa().exec(
                QStringLiteral("UPDATE FacturaDetalle SET num_impresion = 1 WHERE factura = ?"),
                {numeros[0]});
        }
        f.Timer2->fire();
        QCOMPARE(f.Grid1->rowKey(f.Grid1->row()), std::optional<qint64>(numeros[anulada ? 13 : 14]));
        QCOMPARE(f.Grid1->rowKey(f.Grid1->topRow()), tope);
        QCOMPARE(gridRows(f.Grid1), filasde(numeros.mid(0, anulada ? 199 : 200)));

        QString abierta;
        e_->forms.onModal<Form18>([&](Form18& d) {
            abierta = d.Label10->text();
            d.Command3->click();
        });
        tavtest::clicdemano(f.Grid1->viewport(), punto);
        QVERIFY(e_->forms.done());
        QCOMPARE(abierta, QString::number(bajoPunto.value_or(0)));
        QCOMPARE(cola(*bajoPunto).size(), 1);
    }

    // A tick that falls between the press and the release of a click waits for the release: the click
    // opens, and queues, the invoice pressed; then the list read shows, the clerk on that invoice.
    void aTickBetweenPressAndReleaseWaitsForTheRelease() {
        QList<qint64> numeros = muchasfacturas(30, 1);
        Form17& f = tavtest::showWindow<Form17>();
        const QPoint punto = f.Grid1->cellRect(20, 1).center();
        const qint64 pulsada = numeros[19];
        tavtest::OtraMesa().exec(QStringLiteral("UPDATE Factura SET anulada = 1 WHERE factura = ?"),
                                 {numeros.takeAt(2)});
        QString abierta;
        e_->forms.onModal<Form18>([&](Form18& d) {
            abierta = d.Label10->text();
            d.Command3->click();
        });
        QTest::mousePress(f.Grid1->viewport(), Qt::LeftButton, {}, punto);
        f.Timer2->fire();
        // Under the hand the list stays as it was.
        QCOMPARE(f.Grid1->rows(), 31);
        QCOMPARE(f.Grid1->rowKey(20), std::optional<qint64>(pulsada));
        QTest::mouseRelease(f.Grid1->viewport(), Qt::LeftButton, {}, punto);
        QVERIFY(e_->forms.done());
        QCOMPARE(abierta, QString::number(pulsada));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT factura) FROM EvaluadoTemporal")), 1);
        QCOMPARE(cola(pulsada).size(), 1);
        QCOMPARE(gridRows(f.Grid1), filasde(numeros));
        QCOMPARE(f.Grid1->rowKey(f.Grid1->row()), std::optional<qint64>(pulsada));
    }

    // Ctrl+End goes to the last invoice of the list, the newest, at once however many pages it holds:
    // one page read, from the end; a click there opens that invoice.
    void ctrlEndReachesTheLastInvoice() {
        const QList<qint64> numeros = muchasfacturas(450, 1);
        Form17& f = tavtest::showWindow<Form17>();
        f.Grid1->setFocus();
        const tavtest::StatementLog log;
        QTest::keyClick(f.Grid1, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(log.texts().filter(QStringLiteral("Factura")).size(), 1);
        QCOMPARE(f.Grid1->rowKey(f.Grid1->row()), std::optional<qint64>(numeros.last()));
        QCOMPARE(gridRows(f.Grid1), filasde(numeros.mid(250)));
        const int fila = f.Grid1->row();
        QVERIFY(f.Grid1->cellRect(fila, 1).isValid());
        QString abierta;
        e_->forms.onModal<Form18>([&](Form18& d) {
            abierta = d.Label10->text();
            d.Command3->click();
        });
        tavtest::clicdemano(f.Grid1->cellWidget(fila, 1), f.Grid1->cellRect(fila, 1).center());
        QVERIFY(e_->forms.done());
        QCOMPARE(abierta, QString::number(numeros.last()));
    }

    // A page the database refuses again and again ends each key that reaches it, Down or Page Down,
    // with the failure told once a key: the window answers, on the last invoice read. End, which goes
    // to the last column only, reads nothing.
    void aPageRefusedAgainAndAgainEndsEachKey_data() {
        QTest::addColumn<int>("tecla");
        QTest::newRow("Down") << int(Qt::Key_Down);
        QTest::newRow("Page Down") << int(Qt::Key_PageDown);
    }
    void aPageRefusedAgainAndAgainEndsEachKey() {
        QFETCH(int, tecla);
        muchasfacturas(230, 1);
        Form17& f = tavtest::showWindow<Form17>();
        f.Grid1->setFocus();
        const QStringList primeras = gridRows(f.Grid1);
        tav::data::exec(QStringLiteral("ALTER TABLE Pacientes RENAME TO Fuera"));
        e_->dialogs.expectMessage(tav::forms::failureText());
        for (int i = 0; i < 300 && f.Grid1->row() < 200; ++i)
            QTest::keyClick(f.Grid1, Qt::Key(tecla));
        QTRY_VERIFY(e_->dialogs.done());
        for (int vez = 0; vez < 3; ++vez) {
            e_->dialogs.expectMessage(tav::forms::failureText());
            QTest::keyClick(f.Grid1, Qt::Key(tecla));
            QTRY_VERIFY(e_->dialogs.done());
            QCOMPARE(f.Grid1->row(), 200);
        }
        const int dichos = int(e_->dialogs.messages().size());
        const tavtest::StatementLog log;
        QTest::keyClick(f.Grid1, Qt::Key_End);
        QCoreApplication::processEvents();
        QVERIFY(log.texts().filter(QStringLiteral("Factura")).isEmpty());
        QCOMPARE(e_->dialogs.messages().size(), dichos);
        QCOMPARE(f.Grid1->row(), 200);
        QCOMPARE(f.Grid1->col(), 4);
        QCOMPARE(gridRows(f.Grid1), primeras);
        tav::data::exec(QStringLiteral("ALTER TABLE Fuera RENAME TO Pacientes"));
    }

    // A click queues the units of the lines not yet evaluated (a quantity of 3 gives three, of 0 one;
    // an exam missing from the catalogue none) and opens the decrement for that invoice.
    void clickQueuesTheLinesNotEvaluated() {
        const qint64 f = factura({{hemograma_, 3, 0}, {glucosa_, 1, 0}, {consulta_, 0, 0}, {12345, 1, 0}});
        ruta::evaluar(f, glucosa_);
        Form17& lista = tavtest::showWindow<Form17>();
        QStringList vistas;
        e_->forms.onModal<Form18>([&](Form18& d) {
            QCOMPARE(d.Label10->text(), QString::number(f));
            QCOMPARE(d.Label11->text(), QStringLiteral("Ana Lopez"));
            QCOMPARE(d.Label13->text(), QStringLiteral("30/07/2014"));
            vistas = tavtest::listItems(d.List1);
            d.Command3->click();
        });
        // A click on the heading row takes the first invoice.
        clickCell(lista.Grid1, 0, 1);
        QVERIFY(e_->forms.done());
        const QList<qint64> c = cola(f);
        QCOMPARE(c.size(), 4);
        QCOMPARE(vistas, QStringList({QStringLiteral("%1/%2   Hemograma").arg(hemograma_).arg(c[0]),
                                      QStringLiteral("%1/%2   Hemograma").arg(hemograma_).arg(c[1]),
                                      QStringLiteral("%1/%2   Hemograma").arg(hemograma_).arg(c[2]),
                                      QStringLiteral("%1/%2   Consulta").arg(consulta_).arg(c[3])}));

        // An invoice with a queue row gets no more.
        e_->forms.onModal<Form18>([](Form18& d) { d.Command3->click(); });
        clickCell(lista.Grid1, 1, 3);
        QVERIFY(e_->forms.done());
        QCOMPARE(cola(f), c);
    }

    void clickOnAnEmptyListOpensNothing() {
        Form17& lista = tavtest::showWindow<Form17>();
        QCOMPARE(lista.Grid1->rows(), 1);
        clickCell(lista.Grid1, 0, 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EvaluadoTemporal")), 0);
    }

    // "Llenar formatos de Resultados" lists each invoice with queue rows once, by number.
    void formatsListTheInvoicesWithQueueRows() {
        const qint64 a = factura({{consulta_, 2, 0}});
        const qint64 b = factura({{hemograma_, 1, 0}});
        const qint64 c = factura({{glucosa_, 1, 0}});
        tavtest::addQueueRows(c);
        tavtest::addQueueRows(a);
        tav::data::exec(QStringLiteral("UPDATE EvaluadoTemporal SET decrementado = 1 WHERE factura = ?"),
                        {a});
        Q_UNUSED(b)
        Form17& lista = tavtest::showWindow<Form17>();
        QStringList listadas;
        e_->forms.onModal<Form27>([&](Form27& w) {
            listadas = ruta::entradas(w.List1);
            QCOMPARE(w.windowTitle(), QStringLiteral("Formatos de Impresion"));
            QCOMPARE(w.Label8->text(), QStringLiteral("000000"));
            w.Command3->click();
        });
        tavtest::run(lista.llenar);
        QVERIFY(e_->forms.done());
        QCOMPARE(listadas, QStringList({QString::number(a), QString::number(c)}));
    }

    // Many invoices: the list reads them a page at a time, in order, each once.
    void formatsListIsPaged() {
        QList<qint64> numeros;
        for (int i = 0; i < 450; ++i) {
            const qint64 f = factura({{consulta_, 1, 0}});
            tavtest::addQueueRows(f);
            numeros << f;
        }
        QStringList esperadas;
        for (qint64 n : numeros)
            esperadas << QString::number(n);
        QCOMPARE(ruta::entradas(get<Form27>().List1), esperadas);
    }

    // "Cerrar Sesion" ends the session as the main window's does; "Salir" closes the list only.
    void sessionItems() {
        tavtest::addEmployee();
        tav::forms::Registry<CierreSesion>::add<MDIForm1>();
        MDIForm1& principal = tavtest::entrar();
        QCOMPARE(principal.FMpendientes->text(), QStringLiteral("Facturas Pendientes de Diagnosticar"));
        e_->forms.onModal<Form17>([](Form17& w) { tavtest::run(w.slir); });
        tavtest::run(principal.FMpendientes);
        QVERIFY(e_->forms.done());
        QVERIFY(!tav::forms::isLoaded<Form17>());
        QVERIFY(tav::forms::isLoaded<MDIForm1>());

        e_->forms.onModal<Form17>([](Form17& w) { tavtest::run(w.cerrses); });
        tavtest::run(principal.FMpendientes);
        tavtest::processDeletes();
        QVERIFY(e_->forms.done());
        QVERIFY(!tav::forms::isLoaded<Form17>());
        QVERIFY(!tav::forms::isLoaded<MDIForm1>());
        QVERIFY(!sesion::activa());
        QVERIFY(get<Form7>().isVisible());
    }
};

TAV_TEST(PendingListsTest);
#include "tst_pendinglists.moc"
