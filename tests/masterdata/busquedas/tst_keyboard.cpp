#include "dobles.h"
#include "masterdata/fbuscararticulo.h"
#include "masterdata/fbuscarcliente.h"

#include <QPushButton>

#include <memory>

namespace {

// Presses each key of `teclas` ("Down", "Up", "PgDn", "PgUp", "Enter") on `w`, in order.
void pulsarteclas(QWidget* w, const QStringList& teclas) {
    for (const QString& t : teclas) {
        if (t == QStringLiteral("Enter"))
            tavtest::typeText(w, QStringLiteral("\r"));
        else if (t == QStringLiteral("Down"))
            QTest::keyClick(w, Qt::Key_Down);
        else if (t == QStringLiteral("Up"))
            QTest::keyClick(w, Qt::Key_Up);
        else if (t == QStringLiteral("PgDn"))
            QTest::keyClick(w, Qt::Key_PageDown);
        else if (t == QStringLiteral("PgUp"))
            QTest::keyClick(w, Qt::Key_PageUp);
        else
            QFAIL(qPrintable(QStringLiteral("unknown key ") + t));
    }
}

} // namespace

// The searches from the keyboard: each opens with the focus in its box, so what is typed at once
// narrows the list; the arrow keys move through the list from the box or on the list, and Enter
// picks the current row as a click on it does.
class TstTecladoBusquedas : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

    // The callers loaded, the invoice double's patient without insurer: the catalogue's prices.
    static void llamadores() {
        loadCallers();
        tav::forms::get<DobleFactura3>().varseg() = 0;
    }

    // The rows tests move through: by surname Alvarez, Benitez, Castro; by description Acido urico,
    // Creatinina, Glucosa.
    static void keysData() {
        QTest::addColumn<QString>("escrito"); // typed first, into the focused box
        QTest::addColumn<bool>("enlista");    // the keys go to the list rather than the box
        QTest::addColumn<QStringList>("teclas");
        QTest::addColumn<int>("elegida"); // the row picked; 0: none, the search stays open
        QTest::newRow("Enter in the box picks the first row") << "" << false << QStringList{"Enter"} << 1;
        QTest::newRow("Down twice from the box") << "" << false << QStringList{"Down", "Down", "Enter"} << 3;
        QTest::newRow("Down stops at the last row")
            << "" << false << QStringList{"Down", "Down", "Down", "Down", "Enter"} << 3;
        QTest::newRow("Up stops at the first row") << "" << false << QStringList{"Up", "Up", "Enter"} << 1;
        QTest::newRow("Down, Down, Up") << "" << false << QStringList{"Down", "Down", "Up", "Enter"} << 2;
        QTest::newRow("Page Down then Page Up") << "" << false << QStringList{"PgDn", "PgUp", "Enter"} << 1;
        QTest::newRow("on the list") << "" << true << QStringList{"Down", "Enter"} << 2;
        QTest::newRow("no key picks nobody") << "" << false << QStringList{} << 0;
        QTest::newRow("no match: Enter picks nobody") << "Zz" << false << QStringList{"Enter"} << 0;
    }

private slots:
    void init() {
        env = std::make_unique<Entorno>();
        tavtest::addPatient({QStringLiteral("Carla"), QStringLiteral("Castro")});
        tavtest::addPatient({QStringLiteral("Ana"), QStringLiteral("Alvarez")});
        tavtest::addPatient({QStringLiteral("Bruno"), QStringLiteral("Benitez")});
        tavtest::addExamType();
        addExamCode(10, QStringLiteral("Glucosa"), 80);
        addExamCode(7, QStringLiteral("Creatinina"), 90);
        addExamCode(15, QStringLiteral("Acido urico"), 120);
    }
    void cleanup() { env.reset(); }

    void patientSearchByKeys_data() { keysData(); }
    void patientSearchByKeys() {
        QFETCH(QString, escrito);
        QFETCH(bool, enlista);
        QFETCH(QStringList, teclas);
        QFETCH(int, elegida);
        llamadores();
        QString esperado;
        openModal<FBuscarCliente>(*env, 1, [&](FBuscarCliente& f) {
            QCOMPARE(f.focusWidget(), f.Text1);
            tavtest::typeText(f.focusWidget(), escrito);
            if (elegida > 0)
                esperado = f.Grid1->textMatrix(elegida, 0);
            QCOMPARE(column(f.Grid1, 2).mid(0, 3),
                     escrito.isEmpty() ? (QStringList{"Alvarez", "Benitez", "Castro"}) : QStringList{});
            pulsarteclas(enlista ? static_cast<QWidget*>(f.Grid1) : f.Text1, teclas);
            if (elegida == 0) {
                QVERIFY(f.isLoaded());
                QTest::mouseClick(f.Command4, Qt::LeftButton);
            }
        });
        QVERIFY(!tav::forms::isLoaded<FBuscarCliente>());
        QCOMPARE(QString::number(tav::forms::state<DobleFactura3>().paciente),
                 elegida > 0 ? esperado : QStringLiteral("-1"));
    }

    // Typed straight after opening, the text lands in the box and Enter takes its first match.
    void patientSearchTypedAtOnce() {
        llamadores();
        openModal<FBuscarCliente>(*env, 1, [](FBuscarCliente& f) {
            tavtest::typeText(f.focusWidget(), QStringLiteral("Br"));
            QCOMPARE(f.Text1->text(), QStringLiteral("Br"));
            tavtest::typeText(f.focusWidget(), QStringLiteral("\r"));
        });
        QCOMPARE(tav::forms::get<DobleFactura3>().clinom->text(), QStringLiteral("Bruno, Benitez"));
    }

    void examSearchByKeys_data() { keysData(); }
    void examSearchByKeys() {
        QFETCH(QString, escrito);
        QFETCH(bool, enlista);
        QFETCH(QStringList, teclas);
        QFETCH(int, elegida);
        llamadores();
        FBuscarArticulo& f = openModeless<FBuscarArticulo>(1);
        QCOMPARE(f.focusWidget(), f.Text1);
        tavtest::typeText(f.focusWidget(), escrito);
        QCOMPARE(column(f.Grid1, 1),
                 escrito.isEmpty() ? (QStringList{"Acido urico", "Creatinina", "Glucosa"}) : QStringList{});
        pulsarteclas(enlista ? static_cast<QWidget*>(f.Grid1) : f.Text1, teclas);
        const QStringList codigos{"", "15", "7", "10"};
        QCOMPARE(tav::forms::isLoaded<FBuscarArticulo>(), elegida == 0);
        QCOMPARE(tav::forms::get<DobleFactura3>().Factura->textMatrix(2, 1), codigos[elegida]);
    }

    // Typed straight after opening, the text narrows the list; Enter takes the match into the line.
    void examSearchTypedAtOnce() {
        llamadores();
        FBuscarArticulo& f = openModeless<FBuscarArticulo>(1);
        tavtest::typeText(f.focusWidget(), QStringLiteral("Gl\r"));
        QVERIFY(!tav::forms::isLoaded<FBuscarArticulo>());
        QCOMPARE(tav::forms::get<DobleFactura3>().Factura->textMatrix(2, 1), QStringLiteral("10"));
    }

    // Opened from the caller, the exam search is a tool window owned by the caller's window: it stays
    // above it and goes with it.
    void examSearchStaysAboveItsCaller() {
        llamadores();
        DobleFactura3& llamador = tav::forms::get<DobleFactura3>();
        llamador.showModeless();
        FBuscarArticulo::abrir(1, QStringLiteral("PRECIOS NORMALES"));
        FBuscarArticulo& f = tav::forms::get<FBuscarArticulo>();
        QVERIFY(f.isVisible());
        QCOMPARE(f.parentWidget(), static_cast<QWidget*>(&llamador));
        QCOMPARE(f.windowType(), Qt::Tool);
        QCOMPARE(f.focusWidget(), f.Text1);
    }
};

TAV_TEST(TstTecladoBusquedas);
#include "tst_keyboard.moc"
