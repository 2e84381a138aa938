#include "billing/fcorteventastarjeta.h"
#include "billing/form8.h"
#include "billing/interfactanuladas.h"

#include "entorno.h"
#include "platform/report/layout.h"
#include "support/rangos.h"
#include "support/testmain.h"

#include "platform/widgets/datebox.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

enum Ventana { Corte, Tarjeta, Anuladas };

const char* const kLayouts[] = {"DataReport2", "ReporVentasTarjeta", "DataReport23"};

// Opens the window, sets the range and presses "Buscar".
template <class W> void buscar(const QDate& desde, const QDate& hasta) {
    W& w = tavtest::showWindow<W>();
    QCOMPARE(w.DT1->text(), QStringLiteral("10/08/2014"));
    QCOMPARE(w.DT2->text(), QStringLiteral("10/08/2014"));
    w.DT1->setDate(desde);
    w.DT2->setDate(hasta);
    tavtest::click(w.Command1);
    tavtest::processDeletes();
}

void buscar(int ventana, const QDate& desde, const QDate& hasta) {
    switch (ventana) {
    case Corte:
        buscar<Form8>(desde, hasta);
        break;
    case Tarjeta:
        buscar<Fcorteventastarjeta>(desde, hasta);
        break;
    default:
        buscar<interfactanuladas>(desde, hasta);
    }
}

VentanaCorte& mostrar(int ventana) {
    switch (ventana) {
    case Corte:
        return tavtest::showWindow<Form8>();
    case Tarjeta:
        return tavtest::showWindow<Fcorteventastarjeta>();
    default:
        return tavtest::showWindow<interfactanuladas>();
    }
}

bool abierta(int ventana) {
    switch (ventana) {
    case Corte:
        return tav::forms::isLoaded<Form8>();
    case Tarjeta:
        return tav::forms::isLoaded<Fcorteventastarjeta>();
    default:
        return tav::forms::isLoaded<interfactanuladas>();
    }
}

// 1: 09/08 cash; 2: 10/08 card; 3: 10/08 card of Bruno, voided on 12/08; 4: 11/08 cash; 5: 12/08
// cash, voided the same day.
void ventasdelasemana(Clientes& c) {
    c = poblar();
    QCOMPARE(facturar(c.ana, QDate(2014, 8, 9)), 1);
    facturar(c.ana, QDate(2014, 8, 10), Pago::Tarjeta);
    facturar(c.bruno, QDate(2014, 8, 10), Pago::Tarjeta);
    facturar(c.ana, QDate(2014, 8, 11));
    QCOMPARE(facturar(c.carla, QDate(2014, 8, 12)), 5);
    anular(3, QDate(2014, 8, 12));
    anular(5, QDate(2014, 8, 12));
}

// The sales cut window shown and active, as a clerk starts typing into it.
Form8& corteactivo() {
    Form8& w = tavtest::showWindow<Form8>();
    QApplication::setActiveWindow(&w);
    [&] { QVERIFY(QTest::qWaitForWindowActive(&w)); }();
    return w;
}

} // namespace

class TstVentas : public QObject {
    Q_OBJECT
private slots:
    void reportsOverARange_data() {
        QTest::addColumn<int>("ventana");
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QStringList>("esperado");
        const QDate d9(2014, 8, 9), d10(2014, 8, 10), d11(2014, 8, 11), d12(2014, 8, 12);
        QTest::newRow("cut of one day leaves out the voided") << int(Corte) << d10 << d10 << QStringList{"2"};
        QTest::newRow("cut, both ends count") << int(Corte) << d9 << d11 << QStringList{"1", "2", "4"};
        QTest::newRow("cut, nothing valid") << int(Corte) << d12 << d12 << QStringList{};
        QTest::newRow("card sales list the voided") << int(Tarjeta) << d10 << d10 << QStringList{"2", "3"};
        QTest::newRow("card sales, none by card") << int(Tarjeta) << d11 << d12 << QStringList{};
        QTest::newRow("voided by invoice date") << int(Anuladas) << d10 << d10 << QStringList{"3"};
        QTest::newRow("voided, one day") << int(Anuladas) << d12 << d12 << QStringList{"5"};
        QTest::newRow("voided, the week") << int(Anuladas) << d9 << d12 << QStringList{"3", "5"};
    }
    void reportsOverARange() {
        QFETCH(int, ventana);
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(QStringList, esperado);
        Entorno e;
        Clientes c;
        ventasdelasemana(c);
        buscar(ventana, desde, hasta);
        QCOMPARE(e.previews->layouts(), QStringList{QString::fromLatin1(kLayouts[ventana])});
        const tav::report::PreviewRequest p = e.previews->last();
        QCOMPARE(facturas(p.document), esperado);
        QVERIFY(p.document.texts().contains(QStringLiteral("Lab Norte"))); // the header was filled
        QVERIFY(!abierta(ventana));
        QVERIFY(e.dialogs.done());
    }

    // A reversed range shows each window's own wording and no report; the window stays open.
    void reversedRange_data() {
        QTest::addColumn<int>("ventana");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("cut") << int(Corte) << "Laprimera fecha no puede ser mayor que la segunda";
        QTest::newRow("card sales") << int(Tarjeta) << "La primera fecha no puede ser mayor que la segunda";
        QTest::newRow("voided") << int(Anuladas) << "Laprimera fecha no puede ser mayor que la segunda";
    }
    void reversedRange() {
        QFETCH(int, ventana);
        QFETCH(QString, mensaje);
        Entorno e;
        Clientes c;
        ventasdelasemana(c);
        e.dialogs.expectMessage(mensaje);
        buscar(ventana, QDate(2014, 8, 11), QDate(2014, 8, 10));
        QVERIFY(e.dialogs.done());
        QCOMPARE(e.dialogs.last().title, QStringLiteral("Tavirelmon"));
        QVERIFY(e.previews->shown().isEmpty());
        QVERIFY(abierta(ventana));
    }

    // "Desde" typed after "Hasta" is refused at every press, by a hand's click or an instant one, and
    // leaves the keys in "Desde" with its whole date selected: the date typed next replaces it and the
    // report runs from it.
    void reversedRangeIsCorrectedInDesde_data() {
        QTest::addColumn<int>("ventana");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("mano");
        QTest::addColumn<QStringList>("esperado"); // from 09/08 to 10/08
        const QString junto = QStringLiteral("Laprimera fecha no puede ser mayor que la segunda");
        const QString separado = QStringLiteral("La primera fecha no puede ser mayor que la segunda");
        for (const bool mano : {true, false}) {
            const char* clic = mano ? "a hand's click" : "an instant click";
            QTest::addRow("cut, %s", clic) << int(Corte) << junto << mano << QStringList{"1", "2"};
            QTest::addRow("card sales, %s", clic)
                << int(Tarjeta) << separado << mano << QStringList{"2", "3"};
            QTest::addRow("voided, %s", clic) << int(Anuladas) << junto << mano << QStringList{"3"};
        }
    }
    void reversedRangeIsCorrectedInDesde() {
        QFETCH(int, ventana);
        QFETCH(QString, mensaje);
        QFETCH(bool, mano);
        QFETCH(QStringList, esperado);
        const tavtest::Clic clic = mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo;
        Entorno e;
        Clientes c;
        ventasdelasemana(c);
        VentanaCorte& w = mostrar(ventana);
        tavtest::corregirDesde(e.dialogs, w.DT1, w.DT2, w.Command1, clic, mensaje, QStringLiteral("11082014"),
                               QStringLiteral("10082014"), QStringLiteral("09082014"));
        QVERIFY(e.previews->shown().isEmpty());
        tavtest::clic(w.Command1, clic);
        tavtest::processDeletes();
        QVERIFY(e.dialogs.done());
        QCOMPARE(e.previews->layouts(), QStringList{QString::fromLatin1(kLayouts[ventana])});
        QCOMPARE(facturas(e.previews->last().document), esperado);
    }

    // Each report reads its command afresh: an invoice saved or voided after a first look shows in
    // the next one.
    void laterRowsShow_data() {
        QTest::addColumn<int>("ventana");
        QTest::newRow("cut") << int(Corte);
        QTest::newRow("card sales") << int(Tarjeta);
        QTest::newRow("voided") << int(Anuladas);
    }
    void laterRowsShow() {
        QFETCH(int, ventana);
        Entorno e;
        Clientes c;
        ventasdelasemana(c);
        const QDate d10(2014, 8, 10);
        buscar(ventana, d10, d10);
        const QStringList antes = facturas(e.previews->last().document);
        const qint64 nueva = facturar(c.ana, d10, Pago::Tarjeta);
        if (ventana == Anuladas)
            anular(nueva, QDate(2014, 8, 13));
        buscar(ventana, d10, d10);
        const QStringList despues = facturas(e.previews->last().document);
        QCOMPARE(despues, antes + QStringList{QString::number(nueva)});
    }

    // The wheel turned over "Hasta" leaves its date, whether the focus is in "Desde" or in "Hasta"
    // itself. The report runs on the range shown.
    void wheelChangesNoDate_data() {
        QTest::addColumn<bool>("enfocada");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("focus in Desde") << false << QStringLiteral("10/08/2014") << QStringList{"2"};
        QTest::newRow("Hasta focused") << true << QStringLiteral("10/08/2014") << QStringList{"2"};
    }
    void wheelChangesNoDate() {
        QFETCH(bool, enfocada);
        QFETCH(QString, hasta);
        QFETCH(QStringList, esperado);
        Entorno e;
        Clientes c;
        ventasdelasemana(c);
        Form8& w = corteactivo();
        // A first click selects the whole date, a second one puts the caret in the day.
        tav::widgets::DateBox* caja = enfocada ? w.DT2 : w.DT1;
        tavtest::clickSeccion(caja, QLatin1Char('d'));
        tavtest::clickSeccion(caja, QLatin1Char('d'));
        tavtest::rueda(w.DT2, 1);
        QCOMPARE(w.DT2->text(), hasta);
        QCOMPARE(w.DT1->text(), QStringLiteral("10/08/2014"));
        QCOMPARE(tavtest::foco(), caja->objectName());
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        tavtest::processDeletes();
        QCOMPARE(facturas(e.previews->last().document), esperado);
        QVERIFY(e.dialogs.done());
    }

    // A range date typed incomplete or impossible is refused at "Buscar", at every press: no report
    // runs and the window stays. Finished, or typed again over an impossible date, the range is the
    // one typed.
    void refusedRangeRunsNoReport_data() {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("resto");
        const QString incompleta = QStringLiteral("La fecha debe escribirse completa en la forma dd/mm/yyyy");
        QTest::newRow("from, no year")
            << QStringLiteral("DT1") << QStringLiteral("0908") << incompleta << QStringLiteral("2014");
        QTest::newRow("from, no such day")
            << QStringLiteral("DT1") << QStringLiteral("31/02/2014")
            << QStringLiteral("La fecha no es valida") << QStringLiteral("09/08/2014");
        QTest::newRow("to, no year") << QStringLiteral("DT2") << QStringLiteral("1108") << incompleta
                                     << QStringLiteral("2014");
        QTest::newRow("to, emptied") << QStringLiteral("DT2") << QString() << incompleta
                                     << QStringLiteral("11/08/2014");
    }
    void refusedRangeRunsNoReport() {
        QFETCH(QString, caja);
        QFETCH(QString, escrito);
        QFETCH(QString, mensaje);
        QFETCH(QString, resto);
        Entorno e;
        Clientes c;
        ventasdelasemana(c);
        Form8& w = corteactivo();
        tav::widgets::DateBox* fecha = caja == QStringLiteral("DT1") ? w.DT1 : w.DT2;
        // A first click into a box without the focus selects its whole date.
        tavtest::clickSeccion(fecha == w.DT1 ? w.DT2 : w.DT1, QLatin1Char('d'));
        tavtest::clickSeccion(fecha, QLatin1Char('d'));
        if (escrito.isEmpty())
            QTest::keyClick(fecha, Qt::Key_Delete);
        tavtest::typeText(fecha, escrito);
        for (int vez = 1; vez <= 2; ++vez) {
            e.dialogs.expectMessage(mensaje);
            QTest::mouseClick(w.Command1, Qt::LeftButton);
            QVERIFY(e.dialogs.done());
            QCOMPARE(tavtest::foco(), caja);
            QVERIFY(e.previews->shown().isEmpty());
            QVERIFY(tav::forms::isLoaded<Form8>());
        }
        tavtest::typeText(fecha, resto);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        tavtest::processDeletes();
        QCOMPARE(e.previews->layouts(), QStringList{QStringLiteral("DataReport2")});
        QCOMPARE(facturas(e.previews->last().document),
                 caja == QStringLiteral("DT1") ? QStringList({"1", "2"}) : QStringList({"2", "4"}));
        QVERIFY(e.dialogs.done());
    }
};

TAV_TEST(TstVentas);

#include "tst_ventas.moc"
