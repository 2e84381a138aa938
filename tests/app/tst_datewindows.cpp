#include "billing/fcorteventastarjeta.h"
#include "billing/fcxc.h"
#include "billing/form8.h"
#include "billing/interfactanuladas.h"
#include "inventory/form29.h"
#include "masterdata/form5.h"
#include "orders/fbuscarorden.h"
#include "orders/freporcomision.h"
#include "platform/data/db.h"
#include "platform/widgets/datebox.h"
#include "shell/festadistico.h"
#include "shell/form38.h"
#include "storedresults/datosimprimir.h"
#include "storedresults/historial.h"
#include "support/gestos.h"
#include "support/mundo.h"
#include "support/rechazos.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>
#include <functional>

using tav::widgets::DateBox;

namespace {

// A window with a date box, as a test drives it: the box, another control of the window and the
// action that reads the date.
struct Abierta {
    DateBox* caja = nullptr;
    QWidget* otra = nullptr;
    QPushButton* accion = nullptr;
};

template <class W> W& abrir() {
    W& w = tavtest::showWindow<W>();
    QApplication::setActiveWindow(&w);
    [&] { QVERIFY(QTest::qWaitForWindowActive(&w)); }();
    return w;
}

// The two date boxes of a range window and its action: the first box typed half, or the second.
template <class W> Abierta rango(W& w, bool segunda, QPushButton* accion) {
    return segunda ? Abierta{w.DT2, w.DT1, accion} : Abierta{w.DT1, w.DT2, accion};
}

// A range window opened, its action "Buscar" (Command1).
template <class W> Abierta buscar(bool segunda) {
    W& w = abrir<W>();
    return rango(w, segunda, w.Command1);
}

// Each window opened as a test drives it.
std::function<Abierta(bool)> ventana(const QString& nombre) {
    const QHash<QString, std::function<Abierta(bool)>> ventanas{
        {QStringLiteral("Form8"), buscar<Form8>},
        {QStringLiteral("Fcorteventastarjeta"), buscar<Fcorteventastarjeta>},
        {QStringLiteral("interfactanuladas"), buscar<interfactanuladas>},
        {QStringLiteral("Form38"), buscar<Form38>},
        {QStringLiteral("FreporComision"), buscar<FreporComision>},
        {QStringLiteral("FESTADISTICO"), buscar<FESTADISTICO>},
        {QStringLiteral("Form29"), buscar<Form29>},
        {QStringLiteral("historial"), buscar<historial>},
        {QStringLiteral("Fcxc"),
         [](bool s) {
             Fcxc& w = abrir<Fcxc>();
             tavtest::clickOption(w.Option2);
             return rango(w, s, w.Command2);
         }},
        {QStringLiteral("FbuscarOrden"),
         [](bool s) {
             FbuscarOrden& w = abrir<FbuscarOrden>();
             tavtest::clickOption(w.Option2);
             return rango(w, s, w.Command1);
         }},
        {QStringLiteral("datosimprimir"),
         [](bool) {
             datosimprimir& w = abrir<datosimprimir>();
             return Abierta{w.DTP, w.Text1, w.Command1};
         }},
    };
    return ventanas.value(nombre);
}

// What the window's own state shows of an action run: rows listed, a row written for the report.
int hecho() {
    return int(tavtest::count(QStringLiteral("SELECT COUNT(*) FROM tempo")));
}

// The desk's clock set to the zone `zona` while it lives, as TZ sets it for the program.
class Zona {
public:
    explicit Zona(const QByteArray& zona) : antes_(qgetenv("TZ")), habia_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zona);
        tzset();
    }
    ~Zona() {
        if (habia_)
            qputenv("TZ", antes_);
        else
            qunsetenv("TZ");
        tzset();
    }
    Zona(const Zona&) = delete;
    Zona& operator=(const Zona&) = delete;

private:
    QByteArray antes_;
    bool habia_;
};

} // namespace

class DateWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // A date typed whole is the date shown and stored at a desk whose clock is set to any zone: east
    // of UTC, or on a day whose clocks skipped midnight. A patient's birth date, and the day of a
    // sales cut.
    void typedDateAtAnyDesk_data() {
        QTest::addColumn<QByteArray>("zona");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QDate>("fecha");
        for (const char* zona : {"UTC", "Europe/Madrid", "Pacific/Auckland"})
            QTest::newRow(zona) << QByteArray(zona) << QStringLiteral("20/05/1985") << QDate(1985, 5, 20);
        QTest::newRow("America/Tegucigalpa, 03/05/1987")
            << QByteArray("America/Tegucigalpa") << QStringLiteral("03/05/1987") << QDate(1987, 5, 3);
        QTest::newRow("America/Tegucigalpa, 07/05/2006")
            << QByteArray("America/Tegucigalpa") << QStringLiteral("07/05/2006") << QDate(2006, 5, 7);
        QTest::newRow("America/Santiago, 08/09/2019")
            << QByteArray("America/Santiago") << QStringLiteral("08/09/2019") << QDate(2019, 9, 8);
    }
    void typedDateAtAnyDesk() {
        QFETCH(QByteArray, zona);
        QFETCH(QString, escrito);
        QFETCH(QDate, fecha);
        const Zona reloj(zona);
        // Qt's local time follows the zone set.
        const QDateTime mediodia(fecha, QTime(12, 0));
        QCOMPARE(mediodia.offsetFromUtc(), QTimeZone(zona).offsetFromUtc(mediodia));
        tavtest::Mundo m({.usuario = QStringLiteral("admin"), .codigo = 1, .rol = 1, .previews = true});
        m.clock.setDate(QDate(2026, 12, 14)); // every date of the table has come
        tavtest::addPatient();
        const qint64 examen = tavtest::addExam();
        const QString iso = fecha.toString(Qt::ISODate);
        for (const auto& [numero, dia] :
             {std::pair{qint64(601), fecha.addDays(-1)}, std::pair{qint64(602), fecha},
              std::pair{qint64(603), fecha.addDays(1)}})
            tavtest::addInvoice(
                {.numero = numero, .fecha = dia.toString(Qt::ISODate), .lineas = {{.examen = examen}}});

        Form5& f = abrir<Form5>();
        tavtest::click(f.agregar);
        tavtest::typeText(f.Text2, QStringLiteral("Zoe"));
        tavtest::typeText(f.Text3, QStringLiteral("Pena"));
        tavtest::clickSeccion(f.DT, QLatin1Char('d'));
        tavtest::typeText(f.DT, escrito);
        QCOMPARE(f.DT->text(), escrito);
        m.dialogs.expectMessage(QStringLiteral("El paciente se ingreso exitosamente"));
        tavtest::click(f.guardar);
        QVERIFY(m.dialogs.done());
        QCOMPARE(tav::data::scalar(
                     QStringLiteral("SELECT fecha_nacimiento FROM Pacientes WHERE apellido_paciente = "
                                    "'Pena'"))
                     .toString(),
                 iso);

        Form8& w = abrir<Form8>();
        for (DateBox* caja : {w.DT1, w.DT2}) {
            tavtest::clickSeccion(caja, QLatin1Char('d'));
            tavtest::typeText(caja, escrito);
            QCOMPARE(caja->text(), escrito);
        }
        tavtest::click(w.Command1);
        QVERIFY(m.dialogs.done());
        QCOMPARE(m.previews->layouts(), QStringList{QStringLiteral("DataReport2")});
        QCOMPARE(tavtest::campo(m.previews->last().document, QStringLiteral("txt_factura")),
                 QStringList{QStringLiteral("602")});
    }

    // The date a hand gives a window's date box by any gesture is the date the window uses: a click,
    // a double or triple click on the year, or a drag from the day, into the box from elsewhere or
    // into it as a refusal left it, then the digits typed. The birth date of a new patient in
    // "Control Pacientes" is the date stored; "Hasta" of "Corte por intervalo de fechas" is where its
    // report ends. The desk's day is 17/12/2026, the date both boxes show.
    void aGestureGivesTheDateTyped_data() {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<bool>("rechazada"); // typed half and refused before the gesture
        for (const char* ventana : {"Form5", "Form8"})
            for (const bool rechazada : {false, true})
                tavtest::filasdegesto([&](tavtest::Gesto gesto, const char* nombre) {
                    QTest::addRow("%s, %s, %s", ventana, rechazada ? "refused" : "from elsewhere", nombre)
                        << QString::fromLatin1(ventana) << rechazada << gesto;
                });
    }
    void aGestureGivesTheDateTyped() {
        QFETCH(QString, ventana);
        QFETCH(bool, rechazada);
        QFETCH(tavtest::Gesto, gesto);
        tavtest::Mundo m({.usuario = QStringLiteral("admin"), .codigo = 1, .rol = 1, .previews = true});
        m.clock.setDate(QDate(2026, 12, 17));
        const qint64 examen = tavtest::addExam();
        const qint64 dentro =
            tavtest::addInvoice({.fecha = QStringLiteral("2012-12-20"), .lineas = {{examen, 1, 80}}});
        tavtest::addInvoice({.fecha = QStringLiteral("2020-06-01"), .lineas = {{examen, 1, 320}}});
        const bool paciente = ventana == QStringLiteral("Form5");
        DateBox* caja = nullptr;
        QPushButton* accion = nullptr;
        if (paciente) {
            Form5& f = abrir<Form5>();
            tavtest::click(f.agregar);
            tavtest::typeText(f.Text2, QStringLiteral("Zoe"));
            tavtest::typeText(f.Text3, QStringLiteral("Pena"));
            caja = f.DT;
            accion = f.guardar;
        } else {
            Form8& w = abrir<Form8>();
            tavtest::clickSeccion(w.DT1, QLatin1Char('d'));
            tavtest::typeText(w.DT1, QStringLiteral("01012012"));
            caja = w.DT2;
            accion = w.Command1;
        }
        QCOMPARE(caja->text(), QStringLiteral("17/12/2026"));
        // The birth date 20/05/1985, the range's end 31/12/2012.
        tavtest::fechaporgesto(m.dialogs, caja, accion, rechazada, gesto,
                               paciente ? QStringLiteral("20051985") : QStringLiteral("31122012"));
        if (paciente)
            m.dialogs.expectMessage(QStringLiteral("El paciente se ingreso exitosamente"));
        tavtest::click(accion);
        QVERIFY(m.dialogs.done());
        if (paciente) {
            QCOMPARE(tav::data::scalar(QStringLiteral("SELECT fecha_nacimiento FROM Pacientes WHERE "
                                                      "apellido_paciente = 'Pena'"))
                         .toString(),
                     QStringLiteral("1985-05-20"));
        } else {
            QCOMPARE(m.previews->layouts(), QStringList{QStringLiteral("DataReport2")});
            QCOMPARE(tavtest::campo(m.previews->last().document, QStringLiteral("txt_factura")),
                     QStringList{QString::number(dentro)});
        }
    }

    // In every window that reads a date box, a date typed half reaches no search, report or save by
    // any way the box is left and the action pressed, at every press; the keys left after its
    // digits, the clerk finishes it.
    void halfTypedDateReachesNoAction_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("segunda");
        QTest::addColumn<QString>("via");
        const QStringList ventanas{QStringLiteral("Form8"),
                                   QStringLiteral("Fcorteventastarjeta"),
                                   QStringLiteral("interfactanuladas"),
                                   QStringLiteral("Form38"),
                                   QStringLiteral("FreporComision"),
                                   QStringLiteral("FESTADISTICO"),
                                   QStringLiteral("Fcxc"),
                                   QStringLiteral("Form29"),
                                   QStringLiteral("historial"),
                                   QStringLiteral("FbuscarOrden"),
                                   QStringLiteral("datosimprimir")};
        const QStringList vias{QStringLiteral("click into the other box"), QStringLiteral("wheel"),
                               QStringLiteral("tab"), QStringLiteral("space")};
        for (const QString& nombre : ventanas)
            for (const QString& via : vias) {
                QTest::newRow(qPrintable(nombre + QStringLiteral(", ") + via)) << nombre << false << via;
                if (nombre != QStringLiteral("datosimprimir") && via == vias.first())
                    QTest::newRow(qPrintable(nombre + QStringLiteral(", Hasta, ") + via))
                        << nombre << true << via;
            }
    }
    void halfTypedDateReachesNoAction() {
        QFETCH(QString, nombre);
        QFETCH(bool, segunda);
        QFETCH(QString, via);
        tavtest::Mundo m({.usuario = QStringLiteral("admin"), .codigo = 1, .rol = 1, .previews = true});
        tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Perez"));
        if (nombre == QStringLiteral("FbuscarOrden"))
            m.dialogs.expectMessage(QStringLiteral("No hay ordenes pendientes"));
        const Abierta a = ventana(nombre)(segunda);
        QVERIFY(a.caja);
        QWidget* ventana = a.caja->window();
        const int antes = hecho();
        tavtest::clickSeccion(a.caja, QLatin1Char('d'));
        tavtest::typeText(a.caja, QStringLiteral("01/08/20"));
        const QString typed = a.caja->displayText();
        const QString refused = tav::widgets::dateIncompleteText();
        for (int vez = 1; vez <= 2; ++vez) {
            if (via == QStringLiteral("click into the other box")) {
                m.dialogs.expectMessage(refused);
                QTest::mouseClick(a.otra, Qt::LeftButton, {}, QPoint(4, a.otra->height() / 2));
            } else if (via == QStringLiteral("wheel")) {
                tavtest::rueda(a.otra);
            } else if (via == QStringLiteral("tab")) {
                m.dialogs.expectMessage(refused);
                QTest::keyClick(a.caja, Qt::Key_Tab);
            }
            QTRY_VERIFY(m.dialogs.done());
            m.dialogs.expectMessage(refused);
            if (via == QStringLiteral("space")) {
                a.accion->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(a.accion, Qt::Key_Space);
            } else {
                QTest::mouseClick(a.accion, Qt::LeftButton);
            }
            QTRY_VERIFY(m.dialogs.done());
            QCOMPARE(a.caja->displayText(), typed);
            QCOMPARE(QApplication::focusWidget(), a.caja);
            QCOMPARE(a.caja->selectedText(), QString());
            QVERIFY(m.previews->shown().isEmpty());
            QCOMPARE(hecho(), antes);
            QVERIFY(ventana->isVisible());
        }
        // The clerk finishes the date from where the keys were left.
        tavtest::typeText(a.caja, QStringLiteral("26"));
        QCOMPARE(a.caja->text(), QStringLiteral("01/08/2026"));
    }

    // With a birth date typed half, "Cancelar" and "Salir" of the patients window do what they say
    // without a word; "Guardar" refuses the date once, stores nothing and puts the focus back on it,
    // the caret after the digits typed.
    // The same for a hand's click and a test's, at every click.
    void discardingButtonsActOnAHalfTypedDate_data() {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<bool>("mano");
        for (const char* boton : {"cancelar", "salir", "guardar"})
            for (const bool mano : {true, false})
                QTest::newRow(qPrintable(QString::fromLatin1(boton) +
                                         (mano ? QStringLiteral(", hand") : QStringLiteral(", instant"))))
                    << QString::fromLatin1(boton) << mano;
    }
    void discardingButtonsActOnAHalfTypedDate() {
        QFETCH(QString, boton);
        QFETCH(bool, mano);
        tavtest::Mundo m({.usuario = QStringLiteral("admin"), .codigo = 1, .rol = 1});
        const qint64 ana = tavtest::addPatient();
        const QString refused = tav::widgets::dateIncompleteText();
        for (int vez = 1; vez <= 2; ++vez) {
            Form5& f = abrir<Form5>();
            tavtest::click(f.modificar);
            tavtest::clickSeccion(f.DT, QLatin1Char('d'));
            tavtest::typeText(f.DT, QStringLiteral("01/08/20"));
            auto* pulsado = f.findChild<QPushButton*>(boton);
            QVERIFY(pulsado);
            if (boton == QStringLiteral("guardar"))
                m.dialogs.expectMessage(refused);
            tavtest::clic(pulsado, mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo);
            QTRY_VERIFY(m.dialogs.done());
            QTest::qWait(0);
            QCOMPARE(tav::data::scalar(QStringLiteral("SELECT fecha_nacimiento FROM Pacientes WHERE "
                                                      "cod_paciente = ?"),
                                       {ana})
                         .toString(),
                     QStringLiteral("1990-05-14"));
            if (boton == QStringLiteral("salir")) {
                QTRY_VERIFY(!tav::forms::isLoaded<Form5>());
                QVERIFY(m.dialogs.shown().isEmpty());
            } else if (boton == QStringLiteral("cancelar")) {
                QVERIFY(!f.guardar->isEnabled());
                QCOMPARE(f.DT->text(), QStringLiteral("14/05/1990"));
                QVERIFY(m.dialogs.shown().isEmpty());
            } else {
                QCOMPARE(m.dialogs.shown().size(), vez);
                QCOMPARE(QApplication::focusWidget(), f.DT);
                QCOMPARE(f.DT->selectedText(), QString());
                QCOMPARE(f.DT->cursorPosition(), 8);
                QVERIFY(f.guardar->isEnabled());
                tavtest::click(f.cancelar);
            }
        }
    }

    // A press on "Guardar" whose release another window took leaves nothing behind in the patients
    // window: after "Cancelar" and "Modificar", "Guardar" stores the change, by a hand's click or a
    // test's.
    void aLostReleaseLeavesGuardarWorking_data() { tavtest::filasdeclic(); }
    void aLostReleaseLeavesGuardarWorking() {
        QFETCH(tavtest::Clic, clic);
        tavtest::Mundo m({.usuario = QStringLiteral("admin"), .codigo = 1, .rol = 1});
        const qint64 ana = tavtest::addPatient();
        Form5& f = abrir<Form5>();
        tavtest::click(f.modificar);
        tavtest::clickSeccion(f.DT, QLatin1Char('d'));
        tavtest::typeText(f.DT, QStringLiteral("01/08/20"));
        QTest::mousePress(f.guardar, Qt::LeftButton);
        // A window shows in front and takes the mouse: the release lands there.
        QWidget aviso;
        aviso.resize(200, 100);
        aviso.show();
        QApplication::setActiveWindow(&aviso);
        QVERIFY(QTest::qWaitForWindowActive(&aviso));
        QTest::mouseRelease(&aviso, Qt::LeftButton, {}, QPoint(10, 10));
        aviso.close();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QVERIFY(m.dialogs.shown().isEmpty());
        tavtest::clic(f.cancelar, clic);
        QCOMPARE(f.DT->text(), QStringLiteral("14/05/1990"));
        tavtest::clic(f.modificar, clic);
        tavtest::escribir(f.Text2, QStringLiteral("Zoe"));
        m.dialogs.expectMessage(QStringLiteral("El paciente se modifico exitosamente"));
        tavtest::clic(f.guardar, clic);
        QVERIFY(m.dialogs.done());
        QCOMPARE(tav::data::scalar(
                     QStringLiteral("SELECT nombre_paciente FROM Pacientes WHERE cod_paciente = ?"), {ana})
                     .toString(),
                 QStringLiteral("Zoe"));
    }
};

TAV_TEST(DateWindowsTest);
#include "tst_datewindows.moc"
