#include "app/form4.h"
#include "app/mdiform1.h"
#include "billing/factura3.h"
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
};

TAV_TEST(TstFocoFactura);
#include "tst_invoicefocus.moc"
