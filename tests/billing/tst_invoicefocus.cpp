#include "app/form4.h"
#include "app/mdiform1.h"
#include "billing/factura3.h"
#include "billing/fcobrar.h"
#include "entorno.h"
#include "masterdata/fbuscarcliente.h"
#include "platform/widgets/clickablelabel.h"

#include "platform/widgets/datebox.h"
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using tav::dialogs::Answer;
using tav::forms::get;

namespace {

enum Apertura { IconoPanel, MenuFacturacion, OtraFactura };

} // namespace

// Where the keys go in the invoice window on the main window: the patient's name box has the focus
// when the window opens and after a click into it, so that keys meant for the patient never change
// the invoice's date.
class TstFocoFactura : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;
    qint64 ana = 0;

    // The invoice window opened as `como` says; "Otra Factura" follows an invoice saved before.
    factura3& abrir(int como) {
        switch (como) {
        case IconoPanel:
            QTest::mouseClick(get<Form4>().Image4, Qt::LeftButton);
            break;
        case MenuFacturacion:
            tavtest::run(get<MDIForm1>().fac);
            break;
        case OtraFactura: {
            QTest::mouseClick(get<Form4>().Image4, Qt::LeftButton);
            factura3& anterior = get<factura3>();
            elegirpaciente(*env, anterior, ana);
            escribirlinea(anterior, QStringLiteral("1"), QStringLiteral("10"));
            click(anterior.generar);
            anterior.marcarguardada(1);
            env->dialogs.expectMessage(QStringLiteral("Desea Ingresar Otra factura"), Answer::Yes);
            click(anterior.Otrafact);
            break;
        }
        }
        tavtest::processDeletes();
        return get<factura3>();
    }

    // Enter in the focused control, the patient search answering with Ana.
    void enterEligeAna() {
        env->forms.onModal<FBuscarCliente>([this](FBuscarCliente& b) {
            const int fila = tavtest::rowOf(b.Grid1, QString::number(ana));
            QVERIFY(fila > 0);
            clickCell(b.Grid1, fila, 1);
        });
        tavtest::typeText(QApplication::focusWidget(), QStringLiteral("\r"));
        QVERIFY(env->forms.done());
    }

private slots:
    void init() {
        env = std::make_unique<Entorno>();
        tavtest::addEmployee();
        ana = poblarfacturacion().first;
        MDIForm1& principal = tavtest::entrar();
        QApplication::setActiveWindow(&principal);
        QVERIFY(QTest::qWaitForWindowActive(&principal));
    }
    void cleanup() { env.reset(); }

    void patientBoxHasTheFocusOnOpening_data() {
        QTest::addColumn<int>("como");
        QTest::newRow("panel icon") << int(IconoPanel);
        QTest::newRow("menu item") << int(MenuFacturacion);
        QTest::newRow("Otra Factura") << int(OtraFactura);
    }
    void patientBoxHasTheFocusOnOpening() {
        QFETCH(int, como);
        factura3& f = abrir(como);
        QCOMPARE(tavtest::foco(), QStringLiteral("clinom"));
        // Digits typed for the patient are discarded there; the date stays today's.
        tavtest::typeText(QApplication::focusWidget(), QStringLiteral("0112"));
        QCOMPARE(f.DT->text(), QStringLiteral("10/08/2014"));
        QCOMPARE(f.clinom->text(), QString());

        enterEligeAna();
        QCOMPARE(f.clinom->text(), QStringLiteral("Ana, Lopez"));
        QCOMPARE(f.Label12->text(), QStringLiteral("Precios Normales"));
        QCOMPARE(f.DT->text(), QStringLiteral("10/08/2014"));
    }

    // The date changes only when the user goes to it; a click back into the patient box takes the
    // focus there again, and Enter opens the patient search.
    void clickIntoThePatientBoxTakesTheFocus() {
        factura3& f = abrir(OtraFactura);
        // The first click selects the whole date, the second one its day.
        tavtest::clickSeccion(f.DT, QLatin1Char('d'));
        tavtest::clickSeccion(f.DT, QLatin1Char('d'));
        QCOMPARE(tavtest::foco(), QStringLiteral("DT"));
        tavtest::typeText(QApplication::focusWidget(), QStringLiteral("09"));
        QCOMPARE(f.DT->text(), QStringLiteral("09/08/2014"));

        QTest::mouseClick(f.clinom, Qt::LeftButton);
        QCOMPARE(tavtest::foco(), QStringLiteral("clinom"));
        enterEligeAna();
        QCOMPARE(f.clinom->text(), QStringLiteral("Ana, Lopez"));
        QCOMPARE(f.DT->text(), QStringLiteral("09/08/2014"));
    }

    // A digit typed into the lines before a patient is chosen asks for the name, naming the patient
    // box: the keys go there at each digit, and Enter typed right after opens the patient search.
    void aLineBeforeThePatientAsksForTheName_data() { tavtest::filasdeclic(); }
    void aLineBeforeThePatientAsksForTheName() {
        QFETCH(tavtest::Clic, clic);
        factura3& f = abrir(IconoPanel);
        for (int vez = 0; vez < 2; ++vez) {
            tavtest::clic(f.Factura->cellWidget(1, 0), clic, f.Factura->cellRect(1, 0).center());
            QCOMPARE(tavtest::foco(), QStringLiteral("Factura"));
            env->dialogs.expectMessage(QStringLiteral("Debe ingresar el nombre."));
            tavtest::teclearaqui(QStringLiteral("2"));
            QVERIFY(env->dialogs.done());
            QCOMPARE(env->dialogs.last().about, QStringLiteral("clinom"));
            QCOMPARE(tavtest::foco(), QStringLiteral("clinom"));
        }
        QCOMPARE(gridRows(f.Factura), QStringList{"||||"});
        enterEligeAna();
        QCOMPARE(f.clinom->text(), QStringLiteral("Ana, Lopez"));
        QVERIFY(env->dialogs.done());
    }

    // A line refused at "Generar", or by Enter on its code, makes the cell it names current and
    // gives it the keys: the digit typed next replaces the value refused, Space presses nothing, and
    // "Generar" pressed again refuses again until the line is mended.
    void aRefusedLineGivesTheKeysToItsCell_data() {
        QTest::addColumn<bool>("mano");
        QTest::addColumn<QString>("codigo"); // typed into the entry row's code cell after its quantity
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("col");         // the cell named
        QTest::addColumn<QString>("arreglo"); // typed there
        const QString rango = QStringLiteral("La cantidad debe ser un número entero de 1 a 999.");
        const QString precio = QStringLiteral("el examen no tiene pecio asignado");
        for (const bool mano : {true, false}) {
            const char* como = mano ? "hand's click" : "instant click";
            QTest::addRow("quantity 0 at Generar, %s", como) << mano << "7"
                                                             << "0" << rango << 0 << "2";
            QTest::addRow("quantity 1000 at Generar, %s", como) << mano << "7"
                                                                << "1000" << rango << 0 << "2";
            QTest::addRow("exam without price at Generar, %s", como) << mano << "99"
                                                                     << "2" << precio << 1 << "7";
            QTest::addRow("quantity 0 by Enter, %s", como) << mano << "7\r"
                                                           << "0" << rango << 0 << "2";
        }
    }
    void aRefusedLineGivesTheKeysToItsCell() {
        QFETCH(bool, mano);
        QFETCH(QString, codigo);
        QFETCH(QString, cantidad);
        QFETCH(QString, mensaje);
        QFETCH(int, col);
        QFETCH(QString, arreglo);
        factura3& f = abrir(IconoPanel);
        // Ana as the patient search hands her over: headless, its closing would leave the main
        // window inactive, which a hand's click then finds.
        f.recibirpaciente({ana, QStringLiteral("Ana"), QStringLiteral("Lopez"), QString(),
                           QStringLiteral("Femenino"), QDate(1980, 3, 15), 0});
        escribirlinea(f, QStringLiteral("1"), QStringLiteral("10"));
        const bool alpreciar = codigo.endsWith(QLatin1Char('\r'));
        if (alpreciar)
            env->dialogs.expectMessage(mensaje);
        tavtest::teclearentrada(f.Factura, cantidad, codigo);
        QVERIFY(env->dialogs.done());
        codigo.remove(QLatin1Char('\r'));
        for (int vez = 0; vez < 2; ++vez) {
            if (vez > 0 || !alpreciar) {
                f.Factura->setRow(1);
                f.Factura->setCol(3);
                env->dialogs.expectMessage(mensaje);
                tavtest::clic(f.generar, mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo);
                QVERIFY(env->dialogs.done());
            }
            QCOMPARE(tavtest::foco(), QStringLiteral("Factura"));
            QCOMPARE(env->dialogs.last().about, QStringLiteral("Factura"));
            QCOMPARE(f.Factura->row(), 2);
            QCOMPARE(f.Factura->col(), col);
            QCOMPARE(f.totfact->text(), QString());
        }
        // Space is no key of a cell, and "Generar" has no focus to take it.
        tavtest::teclearaqui(QStringLiteral(" ") + arreglo);
        QVERIFY(env->dialogs.done());
        QCOMPARE(gridRows(f.Factura),
                 (QStringList{QStringLiteral("1|10|Hemograma|150.00|150.00"),
                              (col == 0 ? arreglo : cantidad) + QLatin1Char('|') +
                                  (col == 1 ? arreglo : codigo) + QStringLiteral("|||")}));
        tavtest::clic(f.generar, mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo);
        QVERIFY(env->dialogs.done());
        QCOMPARE(f.totfact->text(), QStringLiteral("330.00"));
    }

    // The date typed last, then the invoice saved: the date shows read-only, and after the save's
    // message the keys do not go back into it, its date not selected; what is typed changes nothing.
    void theSavedInvoicesDateTakesNoKeysBack() {
        factura3& f = abrir(IconoPanel);
        f.recibirpaciente({ana, QStringLiteral("Ana"), QStringLiteral("Lopez"), QString(),
                           QStringLiteral("Femenino"), QDate(1980, 3, 15), 0});
        escribirlinea(f, QStringLiteral("1"), QStringLiteral("10"));
        click(f.generar);
        tavtest::clicdemano(f.DT);
        tavtest::teclearaqui(QStringLiteral("09082014"));
        QCOMPARE(f.DT->text(), QStringLiteral("09/08/2014"));
        env->dialogs.expectMessage(QStringLiteral("esta seguro de los datos "), Answer::Yes)
            .expectMessage(QStringLiteral("Desea Guardar la factura. "), Answer::Yes)
            .expectMessage(QStringLiteral("La factura se guardo Satisfactoriamente."));
        const QString total = f.totfact->text();
        env->forms.onModal<Fcobrar>([total](Fcobrar& d) {
            tavtest::typeText(d.Text2, total);
            tavtest::dejar(d.Text2);
            click(d.guardar);
        });
        tavtest::cerrarsemaforo(env->forms);
        tavtest::clicdemano(f.guardarfact);
        QVERIFY(env->forms.done());
        QVERIFY(env->dialogs.done());
        QVERIFY(f.DT->isReadOnly());
        QVERIFY(tavtest::foco() != QStringLiteral("DT"));
        QCOMPARE(f.DT->selectedText(), QString());
        if (QApplication::focusWidget())
            tavtest::teclearaqui(QStringLiteral("12"));
        QCOMPARE(f.DT->text(), QStringLiteral("09/08/2014"));
    }
};

TAV_TEST(TstFocoFactura);
#include "tst_invoicefocus.moc"
