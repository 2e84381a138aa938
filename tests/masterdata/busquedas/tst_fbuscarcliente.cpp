/*
 * Exercises the patient search window. init seeds insurer 3; Ana O'Neil, who has that insurer, an
 * address and a birth date; and Luis Rodriguez, who has no insurer and no birth date, keeping
 * their generated codes in ana and luis. Most tests load the four caller doubles, open the search
 * for a caller code, act, and compare callerStates() with untouched(), the doubles' state before
 * any pick, replacing only the entry the caller code names. Other tests cover the surname order of
 * the list, case-blind prefix searches that treat quotes, % and _ literally, the 50-row cap once
 * the box is emptied, and a patient deleted through another connection after the list was read.
 */
#include "dobles.h"
#include "masterdata/fbuscarcliente.h"
#include "platform/dialogs/dialogs.h"
#include "support/otramesa.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

// The patient search: its list, its prefix searches and what a pick hands to each caller window.
class TstFBuscarCliente : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;
    // Codes returned by addPatient in init; tests build expected strings and row lookups from
    // them.
    qint64 ana = 0;
    qint64 luis = 0;

    // A bound UPDATE, so the comma in Ana's address reaches the row as typed.
    static void setAddress(qint64 patient, const QString& address) {
        tav::data::exec(QStringLiteral("UPDATE Pacientes SET direccion_paciente = ? WHERE cod_paciente = ?"),
                        {address, patient});
    }

    // The callers as they stand before any pick.
    static QStringList untouched() {
        // Each string follows the matching double's estado() with constructor texts and State
        // defaults of -1 and "?", listed in callerStates() order: invoice, order, pending prints,
        // receivables.
        return {QStringLiteral("clinom=sin nombre clidir=sin direccion cocli=-1 seg=-1 edad=? "
                               "grid current 2,0 [1,0=1 1,1=7 2,0=2]"),
                QStringLiteral("clinom=sin nombre clidir=sin direccion codpac=-1 sego=-1 edado=? "
                               "grid current 2,0 [1,0=1 1,1=7 2,0=2]"),
                QStringLiteral("Text1=sin nombre Label3=sin sexo Label5=sin direccion Label7=sin fecha "
                               "Cpaciente=-1"),
                QStringLiteral("Text1=sin nombre baba=-1.0")};
    }

private slots:
    void init() {
        env = std::make_unique<Entorno>();
        addInsurer(3, QStringLiteral("Seguros Atlas"));
        // Ana's surname holds a quote so that both the pick and a surname search carry it through.
        ana = tavtest::addPatient({QStringLiteral("Ana"), QStringLiteral("O'Neil"),
                                   QStringLiteral("Femenino"), QStringLiteral("1990-05-14"), 3});
        setAddress(ana, QStringLiteral("Col. Palmira, casa 5"));
        luis = tavtest::addPatient(
            {QStringLiteral("Luis"), QStringLiteral("Rodriguez"), QStringLiteral("Masculino"), QString(), 0});
        setAddress(luis, QStringLiteral("Barrio Abajo"));
    }
    void cleanup() { env.reset(); }

    // A click on a patient writes into the window that the caller code names, and only there.
    void pickHandsBackToTheCaller_data() {
        QTest::addColumn<int>("caller");
        QTest::addColumn<bool>("pickAna");
        QTest::addColumn<int>("changed");
        QTest::addColumn<QString>("expected");
        // Invoice and order show the name as "name, surname", the birth date as dd/MM/yyyy in the
        // age variable, and move the grid to row 1, column 0.
        QTest::newRow("1 invoice") << 1 << true << 0
                                   << "clinom=Ana, O'Neil clidir=Col. Palmira, casa 5 cocli=%1 seg=3 "
                                      "edad=14/05/1990 grid current 1,0 [1,0=1 1,1=7 2,0=2]";
        // Luis has insurer 0 and no birth date, which gives seg=0 and an empty edad.
        QTest::newRow("1 invoice, no insurer, no birth date")
            << 1 << false << 0
            << "clinom=Luis, Rodriguez clidir=Barrio Abajo cocli=%1 seg=0 edad= grid current 1,0 [1,0=1 "
               "1,1=7 "
               "2,0=2]";
        QTest::newRow("2 order") << 2 << true << 1
                                 << "clinom=Ana, O'Neil clidir=Col. Palmira, casa 5 codpac=%1 sego=3 "
                                    "edado=14/05/1990 grid current 1,0 [1,0=1 1,1=7 2,0=2]";
        QTest::newRow("2 order, no insurer, no birth date")
            << 2 << false << 1
            << "clinom=Luis, Rodriguez clidir=Barrio Abajo codpac=%1 sego=0 edado= grid current 1,0 [1,0=1 "
               "1,1=7 2,0=2]";
        QTest::newRow("3 pending prints") << 3 << true << 2
                                          << "Text1=Ana, O'Neil Label3=Femenino Label5=Col. Palmira, casa 5 "
                                             "Label7=14/05/1990 Cpaciente=%1";
        // The receivables double joins name and surname with a space and keeps the code as a
        // double printed with one decimal.
        QTest::newRow("4 receivables report") << 4 << true << 3 << "Text1=Ana O'Neil baba=%1.0";
        // Caller codes 0 and 5 name no registered window, so the pick changes no double.
        QTest::newRow("0 nobody") << 0 << true << -1 << "";
        QTest::newRow("5 nobody") << 5 << true << -1 << "";
    }
    void pickHandsBackToTheCaller() {
        QFETCH(int, caller);
        QFETCH(bool, pickAna);
        QFETCH(int, changed);
        QFETCH(QString, expected);
        loadCallers();
        // The last caller loaded left its code: the search serves the one that opened it.
        const int ultimo = llamadorbusqueda;
        const qint64 code = pickAna ? ana : luis;
        openModal<FBuscarCliente>(*env, caller, [&](FBuscarCliente& f) {
            clickCell(f.Grid1, rowOf(f.Grid1, QString::number(code)), 2);
        });
        QVERIFY(!tav::forms::isLoaded<FBuscarCliente>());
        QStringList states = untouched();
        if (changed >= 0)
            states[changed] = expected.arg(code);
        QCOMPARE(callerStates(), states);
        // Opening the search for a caller code leaves the global code as the last loaded double
        // set it.
        QCOMPARE(llamadorbusqueda, ultimo);
    }

    void salirLeavesTheCallerAsItWas_data() {
        QTest::addColumn<int>("caller");
        for (int c = 1; c <= 4; ++c)
            QTest::newRow(qPrintable(QString::number(c))) << c;
    }
    // For every caller, typing narrows the list, and Salir then closes the search with all four
    // doubles unchanged.
    void salirLeavesTheCallerAsItWas() {
        QFETCH(int, caller);
        loadCallers();
        openModal<FBuscarCliente>(*env, caller, [](FBuscarCliente& f) {
            tavtest::typeText(f.Text1, QStringLiteral("An"));
            QTest::mouseClick(f.Command4, Qt::LeftButton);
        });
        QVERIFY(!tav::forms::isLoaded<FBuscarCliente>());
        QCOMPARE(callerStates(), untouched());
    }

    // A caller window that has closed takes nothing: the pick closes the search and writes nowhere.
    void closedCallerTakesNothing() {
        loadCallers();
        // Only the invoice window is closed; its State is kept, and its paciente is checked
        // directly because callerStates() loads the double again.
        tav::forms::unload<DobleFactura3>();
        openModal<FBuscarCliente>(
            *env, 1, [&](FBuscarCliente& f) { clickCell(f.Grid1, rowOf(f.Grid1, QString::number(ana))); });
        QVERIFY(!tav::forms::isLoaded<FBuscarCliente>());
        QCOMPARE(tav::forms::state<DobleFactura3>().paciente, -1);
        QCOMPARE(callerStates(), untouched());
    }

    void loadListsEveryPatientBySurname() {
        // Rosa Castro is added so that surname order differs from insertion order.
        tavtest::addPatient({QStringLiteral("Rosa"), QStringLiteral("Castro")});
        FBuscarCliente& f = openModeless<FBuscarCliente>();
        QCOMPARE(f.windowTitle(), QStringLiteral("Pacientes"));
        QCOMPARE(f.Label1->text(), QStringLiteral("Nombre del cliente:"));
        QVERIFY(f.Option1->isChecked());
        QCOMPARE(f.Option1->text(), QStringLiteral("Por Nombre"));
        QCOMPARE(f.Option2->text(), QStringLiteral("Por Apellido"));
        QCOMPARE(f.Frame1->title(), QStringLiteral("Opciones"));
        QCOMPARE(f.Command4->text(), QStringLiteral("Salir"));
        QCOMPARE(f.Text1->text(), QString());
        QCOMPARE(
            (QStringList{f.Grid1->textMatrix(0, 0), f.Grid1->textMatrix(0, 1), f.Grid1->textMatrix(0, 2)}),
            (QStringList{"CÓDIGO", "NOMBRE", "APELLIDO"}));
        QCOMPARE((QList<int>{f.Grid1->colWidth(0), f.Grid1->colWidth(1), f.Grid1->colWidth(2)}),
                 (QList<int>{1000, 3000, 3000}));
        // Surname order puts Ana (O'Neil) on row 2, which is the row checked for her code.
        QCOMPARE(column(f.Grid1, 2), (QStringList{"Castro", "O'Neil", "Rodriguez"}));
        QCOMPARE(column(f.Grid1, 1), (QStringList{"Rosa", "Ana", "Luis"}));
        QCOMPARE(f.Grid1->textMatrix(2, 0), QString::number(ana));
        QVERIFY(env->dialogs.shown().isEmpty());

        tavtest::typeText(f.Text1, QStringLiteral("R"));
        // As in the exam search, a search re-fills the header without the accent.
        QCOMPARE(f.Grid1->textMatrix(0, 0), QStringLiteral("CODIGO"));
        // The name option is checked by default, so "R" matches Rosa by first name; Rodriguez is a
        // surname and is not found.
        QCOMPARE(column(f.Grid1, 1), QStringList{"Rosa"});
    }

    void emptyTableSaysSoAndStaysUsable() {
        tav::data::exec(QStringLiteral("DELETE FROM Pacientes"));
        env->dialogs.expectMessage(QStringLiteral("No existen Pacientes creados"));
        FBuscarCliente& f = openModeless<FBuscarCliente>();
        // The empty-table message uses the program title and a lone OK button, and the window
        // stays open.
        QCOMPARE(env->dialogs.last().title, tav::dialogs::programTitle());
        QCOMPARE(env->dialogs.last().buttons, tav::dialogs::Buttons::Ok);
        QCOMPARE(f.Grid1->rows(), 1);
        tavtest::typeText(f.Text1, QStringLiteral("A"));
        QCOMPARE(f.Grid1->rows(), 1);
        QVERIFY(f.isVisible());
    }

    // The typed text is the beginning of the name, letter case ignored; quotes, % and _ are themselves.
    void searchMatchesTheBeginning_data() {
        QTest::addColumn<bool>("bySurname");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("first names Ro") << false << "Ro" << QStringList{"Roberto romero", "Rosa Castro"};
        QTest::newRow("surnames Ro: not Castro")
            << true << "Ro" << QStringList{"Luis Rodriguez", "Roberto romero"};
        QTest::newRow("surname with a quote") << true << "o'n" << QStringList{"Ana O'Neil"};
        // "A_" matches "A_na" only; as a wildcard it would also match "Ana" and "Ax%".
        QTest::newRow("underscore is no wildcard") << false << "A_" << QStringList{"A_na Lopez"};
        // "A%" finds nobody, since "Ax%" does not begin with "A%".
        QTest::newRow("percent is no wildcard") << false << "A%" << QStringList{};
        // The patient's surname is empty, so the trimmed row reads just "50% Perez".
        QTest::newRow("percent typed") << false << "50%" << QStringList{"50% Perez"};
        QTest::newRow("backslash typed") << true << "\\" << QStringList{};
        QTest::newRow("nobody") << false << "Zz" << QStringList{};
    }
    void searchMatchesTheBeginning() {
        QFETCH(bool, bySurname);
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        tavtest::addPatient({QStringLiteral("Rosa"), QStringLiteral("Castro")});
        tavtest::addPatient({QStringLiteral("Roberto"), QStringLiteral("romero")});
        tavtest::addPatient({QStringLiteral("A_na"), QStringLiteral("Lopez")});
        tavtest::addPatient({QStringLiteral("Ax%"), QStringLiteral("Diaz")});
        tavtest::addPatient({QStringLiteral("50% Perez"), QStringLiteral("")});
        FBuscarCliente& f = openModeless<FBuscarCliente>();
        if (bySurname)
            clickOption(f.Option2);
        tavtest::typeText(f.Text1, typed);
        QStringList got;
        for (int r = 1; r < f.Grid1->rows(); ++r)
            got << (f.Grid1->textMatrix(r, 1) + QLatin1Char(' ') + f.Grid1->textMatrix(r, 2)).trimmed();
        QCOMPARE(got, names);
    }

    void emptyingTheBoxListsFiftyPatients() {
        tav::data::Transaction t;
        // The 60 added patients plus Ana and Luis make 62, so loading lists 62 rows plus the
        // header, 63.
        for (int i = 0; i < 60; ++i)
            tavtest::addPatient({QStringLiteral("Paciente %1").arg(i, 2, 10, QLatin1Char('0'))});
        t.commit();
        FBuscarCliente& f = openModeless<FBuscarCliente>();
        QCOMPARE(f.Grid1->rows(), 63);
        tavtest::typeText(f.Text1, QStringLiteral("P\b"));
        QCOMPARE(f.Text1->text(), QString());
        // Emptying the box caps the list at 50 patients plus the header, with Ana on row 1.
        QCOMPARE(f.Grid1->rows(), 51);
        QCOMPARE(f.Grid1->textMatrix(1, 1), QStringLiteral("Ana"));
    }

    void switchingOptionsWaitsForTheNextKey() {
        FBuscarCliente& f = openModeless<FBuscarCliente>();
        tavtest::typeText(f.Text1, QStringLiteral("L"));
        QCOMPARE(column(f.Grid1, 1), QStringList{"Luis"});
        clickOption(f.Option2);
        QVERIFY(f.Option2->isChecked());
        // Changing the option neither searches nor relabels the box; the next keystroke searches
        // by surname.
        QCOMPARE(column(f.Grid1, 1), QStringList{"Luis"});
        QCOMPARE(f.Label1->text(), QStringLiteral("Nombre del cliente:"));
        tavtest::typeText(f.Text1, QStringLiteral("\bO"));
        QCOMPARE(column(f.Grid1, 2), QStringList{"O'Neil"});
    }

    // Only a patient's row picks: the header row and the empty area below the list do nothing.
    void clicksBesideThePatientsPickNobody() {
        loadCallers();
        FBuscarCliente& f = openModeless<FBuscarCliente>(1);
        clickCell(f.Grid1, 0, 0);
        QVERIFY(f.isLoaded());
        tavtest::typeText(f.Text1, QStringLiteral("Zz"));
        QCOMPARE(f.Grid1->rows(), 1);
        // With "Zz" the list has only its header, so this click lands below it and must not pick.
        QTest::mouseClick(f.Grid1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(f.isLoaded());
        QVERIFY(f.isVisible());
        QCOMPARE(callerStates(), untouched());
    }

    // A patient deleted at another desk after the list was read hands back nothing: the pick, a
    // click or Enter, says so, and the list, every patient or the typed search's, is read again
    // without him, the search open on the row that took his place; the next pick takes that patient.
    void deletedPatientIsSaidAndDropped_data() {
        QTest::addColumn<QString>("escrito"); // typed first: the typed search's list
        QTest::addColumn<QString>("gesto");   // "click", "Enter in the box", "Enter on the list"
        QTest::addColumn<int>("caller");
        for (const char* escrito : {"", "An"})
            for (const char* gesto : {"click", "Enter in the box", "Enter on the list"})
                QTest::addRow("%s, %s", *escrito ? "typed search" : "every patient", gesto)
                    << escrito << gesto << 1;
        QTest::newRow("every patient, click, no caller") << ""
                                                         << "click" << 0;
        QTest::newRow("every patient, Enter, receivables") << ""
                                                           << "Enter in the box" << 4;
    }
    void deletedPatientIsSaidAndDropped() {
        QFETCH(QString, escrito);
        QFETCH(QString, gesto);
        QFETCH(int, caller);
        // Anibal shares the prefix "An" with Ana, so the typed search still lists someone after
        // Ana is gone.
        const qint64 anibal = tavtest::addPatient({QStringLiteral("Anibal"), QStringLiteral("Zuniga")});
        const auto codigos = [](std::initializer_list<qint64> pacientes) {
            QStringList c;
            for (const qint64 p : pacientes)
                c << QString::number(p);
            return c;
        };
        loadCallers();
        FBuscarCliente& f = openModeless<FBuscarCliente>(caller);
        tavtest::typeText(f.Text1, escrito);
        // Every patient by surname: O'Neil, Rodriguez, Zuniga; "An" by first names: Ana, Anibal.
        QCOMPARE(column(f.Grid1, 0),
                 escrito.isEmpty() ? codigos({ana, luis, anibal}) : codigos({ana, anibal}));
        // Ana is deleted through a separate connection after the list was read, so the grid still
        // shows her.
        tavtest::OtraMesa().exec(QStringLiteral("DELETE FROM Pacientes WHERE cod_paciente = ?"), {ana});
        // A click goes straight to the row; Enter first moves down with Down keys from the current
        // row, in the box or on the grid, and then sends a carriage return.
        const auto elegir = [&](int fila) {
            if (gesto == QStringLiteral("click")) {
                clickCell(f.Grid1, fila);
                return;
            }
            QWidget* donde =
                gesto == QStringLiteral("Enter on the list") ? static_cast<QWidget*>(f.Grid1) : f.Text1;
            for (int abajo = f.Grid1->row(); abajo < fila; ++abajo)
                QTest::keyClick(donde, Qt::Key_Down);
            tavtest::typeText(donde, QStringLiteral("\r"));
        };
        env->dialogs.expectMessage(QStringLiteral("El paciente ya no existe"));
        elegir(rowOf(f.Grid1, QString::number(ana)));
        QVERIFY(env->dialogs.done());
        QCOMPARE(env->dialogs.last().icon, tav::dialogs::Icon::Warning);
        QVERIFY(f.isLoaded());
        // After the failed pick, bandi is false and no caller double has changed.
        QVERIFY(!f.bandi);
        QCOMPARE(callerStates(), untouched());
        const qint64 siguiente = escrito.isEmpty() ? luis : anibal;
        // The list is read again without Ana, using the same search text, and row 1 becomes
        // current.
        QCOMPARE(column(f.Grid1, 0), escrito.isEmpty() ? codigos({luis, anibal}) : codigos({anibal}));
        QCOMPARE(f.Grid1->row(), 1);
        QCOMPARE(f.Text1->text(), escrito);
        // Picking row 1 now closes the search, and the list of messages shows that only the first
        // pick produced one.
        elegir(1);
        QVERIFY(!tav::forms::isLoaded<FBuscarCliente>());
        QCOMPARE(env->dialogs.messages(), QStringList{QStringLiteral("El paciente ya no existe")});
        // Only the invoice double is checked for the patient it received; caller 0 receives
        // nothing, and the receivables double stores the code differently.
        if (caller == 1)
            QCOMPARE(tav::forms::state<DobleFactura3>().paciente, siguiente);
    }

    void everyOpeningStartsAfresh() {
        {
            FBuscarCliente& f = openModeless<FBuscarCliente>();
            // Surname option and typed text are set, and Salir then closes the window, so the next
            // opening can show whether they were kept.
            clickOption(f.Option2);
            tavtest::typeText(f.Text1, QStringLiteral("Rod"));
            QTest::mouseClick(f.Command4, Qt::LeftButton);
        }
        QVERIFY(!tav::forms::isLoaded<FBuscarCliente>());
        // Pending deletions are processed so that the next get builds a new window.
        tavtest::processDeletes();
        FBuscarCliente& f = openModeless<FBuscarCliente>();
        QVERIFY(f.Option1->isChecked());
        QCOMPARE(f.Text1->text(), QString());
        // The opening is reset to the name option, an empty box, and the full list of the two
        // patients plus the header row marked "CÓDIGO".
        QCOMPARE(f.Grid1->rows(), 3);
        QCOMPARE(f.Grid1->textMatrix(0, 0), QStringLiteral("CÓDIGO"));
    }
};

TAV_TEST(TstFBuscarCliente);
#include "tst_fbuscarcliente.moc"
