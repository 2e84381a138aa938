#include "entorno.h"
#include "masterdata/form5.h"
#include "masterdata/interfaces.h"
#include "pacientes.h"
#include "platform/forms/registry.h"
#include "shared/reglas/sesion.h"
#include "support/rechazos.h"
#include "support/titulos.h"

#include "platform/widgets/datebox.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using tav::dialogs::Answer;
using tav::forms::get;
using tavtest::addPatient;
using tavtest::Patient;

// The patient's birth date in the patients window: typed, refused, stored or left empty.
class TstFechaNacimiento : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

    // `boton` ("Guardar" when none) pressed and refused with `mensaje` (by the scripted message, or by
    // Qt's own box answered with Enter): the focus back on the date, nothing stored, the window still
    // saving.
    void pulsarrechazado(Form5& f, qint64 ana, const QString& mensaje, bool cajaqt = false,
                         QAbstractButton* boton = nullptr) {
        if (!boton)
            boton = f.guardar;
        if (cajaqt) {
            QCOMPARE(tavtest::enterOnQtMessageBox([&] { QTest::mouseClick(boton, Qt::LeftButton); }),
                     mensaje);
            QTRY_COMPARE(tavtest::foco(), QStringLiteral("DT"));
        } else {
            env->dialogs.expectMessage(mensaje);
            QTest::mouseClick(boton, Qt::LeftButton);
            QVERIFY(env->dialogs.done());
            QCOMPARE(tavtest::foco(), QStringLiteral("DT"));
        }
        QCOMPARE(countPatients(), 1);
        QCOMPARE(patientField(ana, QStringLiteral("fecha_nacimiento")).toString(),
                 QStringLiteral("1990-05-14"));
        QVERIFY(f.guardar->isEnabled());
    }

    // Types `escrito` into the date box that has the focus and saves: the patient added or changed
    // has the birth date `guardada`.
    void guardarfecha(Form5& f, bool agregando, qint64 ana, const QString& escrito, const QString& guardada) {
        tavtest::typeText(f.DT, escrito);
        env->dialogs.expectMessage(exito(agregando));
        QTest::mouseClick(f.guardar, Qt::LeftButton);
        QVERIFY(env->dialogs.done());
        QCOMPARE(patientField(agregando ? pena() : ana, QStringLiteral("fecha_nacimiento")).toString(),
                 guardada);
    }

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    // A birth date to come, refused at "Guardar" after the clerk went on to the telephone: the
    // refusal names the date box, the keys go back into it with the date selected whole, and the
    // date typed next replaces it.
    void aRefusedBirthDateIsTypedOver_data() { tavtest::filasdeclic(); }
    void aRefusedBirthDateIsTypedOver() {
        QFETCH(tavtest::Clic, clic);
        addPatient();
        Form5& f = editar(true);
        tavtest::clickSeccion(f.DT, QLatin1Char('d'));
        tavtest::typeText(f.DT, QStringLiteral("02/08/2014"));
        tavtest::clic(f.Text5, tavtest::Clic::Mano);
        tavtest::typeText(f.Text5, QStringLiteral("2222-3333"));

        const QString aviso =
            QStringLiteral("La fecha de nacimiento 02/08/2014 es posterior a la fecha de hoy");
        tavtest::rechazadoenlacaja(env->dialogs, f.guardar, clic, {aviso, aviso}, QStringLiteral("DT"));
        QCOMPARE(env->dialogs.last().icon, tav::dialogs::Icon::Warning);
        QCOMPARE(f.DT->selectedText(), QStringLiteral("02/08/2014"));
        QCOMPARE(countPatients(), 1);
        tavtest::teclearaqui(QStringLiteral("01082014"));
        QCOMPARE(f.DT->text(), QStringLiteral("01/08/2014"));
        QCOMPARE(f.Text5->text(), QStringLiteral("2222-3333"));

        env->dialogs.expectMessage(exito(true));
        tavtest::clic(f.guardar, clic);
        QCOMPARE(patientField(pena(), QStringLiteral("fecha_nacimiento")).toString(),
                 QStringLiteral("2014-08-01"));
        QCOMPARE(patientField(pena(), QStringLiteral("tel_paciente")).toString(),
                 QStringLiteral("2222-3333"));
    }

    void patientWithoutBirthDateKeepsNone() {
        const qint64 ana =
            addPatient({QStringLiteral("Ana"), QStringLiteral("Lopez"), QStringLiteral("Femenino"), {}});
        Form5& f = abrir();
        QCOMPARE(f.Label12->text(), QString());
        QVERIFY(!f.fechanacimiento().isValid());
        click(f.modificar);
        tavtest::typeText(f.Text5, QStringLiteral("2233"));
        env->dialogs.expectMessage(QStringLiteral("El paciente se modifico exitosamente"));
        click(f.guardar);
        QVERIFY(patientField(ana, QStringLiteral("fecha_nacimiento")).isNull());
        QCOMPARE(patientField(ana, QStringLiteral("tel_paciente")).toString(), QStringLiteral("2233"));
    }

    // The birth date typed into its box is the one stored and the one the age is counted from,
    // however the box was reached (a click into any of its parts or its middle, Tab) and whatever
    // was typed first to clear it; the date's digits typed alone or with their separators, over a
    // date or none.
    void typedBirthDateIsStored_data() {
        QTest::addColumn<QString>("nacimiento");
        QTest::addColumn<bool>("agregando");
        QTest::addColumn<QString>("llegada");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("edad");
        const QString mayo = QStringLiteral("1985-05-20");
        const QString edadmayo = QStringLiteral("29 Años 3 meses");
        QTest::newRow("added, click, digits")
            << QStringLiteral("1990-05-14") << true << QStringLiteral("click") << QStringLiteral("20051985")
            << mayo << edadmayo;
        QTest::newRow("added, click, separators")
            << QStringLiteral("1990-05-14") << true << QStringLiteral("click") << QStringLiteral("20/05/1985")
            << mayo << edadmayo;
        QTest::newRow("added, Tab, digits") << QStringLiteral("1990-05-14") << true << QStringLiteral("tab")
                                            << QStringLiteral("20051985") << mayo << edadmayo;
        QTest::newRow("added, Tab, separators")
            << QStringLiteral("1990-05-14") << true << QStringLiteral("tab") << QStringLiteral("20/05/1985")
            << mayo << edadmayo;
        QTest::newRow("changed, click, separators")
            << QStringLiteral("1990-05-14") << false << QStringLiteral("click")
            << QStringLiteral("20/05/1985") << mayo << edadmayo;
        QTest::newRow("changed, Tab, digits")
            << QStringLiteral("1990-05-14") << false << QStringLiteral("tab") << QStringLiteral("20051985")
            << mayo << edadmayo;
        QTest::newRow("changed, none stored, click") << QString() << false << QStringLiteral("click")
                                                     << QStringLiteral("20/05/1985") << mayo << edadmayo;
        QTest::newRow("changed, none stored, Tab")
            << QString() << false << QStringLiteral("tab") << QStringLiteral("20051985") << mayo << edadmayo;
        QTest::newRow("changed, click in the year")
            << QStringLiteral("1990-05-14") << false << QStringLiteral("year") << QStringLiteral("20/05/1985")
            << mayo << edadmayo;
        QTest::newRow("changed, click in the middle")
            << QStringLiteral("1990-05-14") << false << QStringLiteral("middle")
            << QStringLiteral("12/03/1955") << QStringLiteral("1955-03-12")
            << QStringLiteral("59 Años 5 meses");
        QTest::newRow("added, click in the middle, digits")
            << QStringLiteral("1990-05-14") << true << QStringLiteral("middle") << QStringLiteral("12031955")
            << QStringLiteral("1955-03-12") << QStringLiteral("59 Años 5 meses");
        QTest::newRow("changed, select all")
            << QStringLiteral("1990-05-14") << false << QStringLiteral("ctrl+a")
            << QStringLiteral("20/05/1985") << mayo << edadmayo;
        QTest::newRow("changed, ten Backspaces")
            << QStringLiteral("1990-05-14") << false << QStringLiteral("backspaces")
            << QStringLiteral("20/05/1985") << mayo << edadmayo;
        QTest::newRow("changed, select all and Delete")
            << QStringLiteral("1990-05-14") << false << QStringLiteral("ctrl+a delete")
            << QStringLiteral("20/05/1985") << mayo << edadmayo;
    }
    void typedBirthDateIsStored() {
        QFETCH(QString, nacimiento);
        QFETCH(bool, agregando);
        QFETCH(QString, llegada);
        QFETCH(QString, escrito);
        QFETCH(QString, guardada);
        QFETCH(QString, edad);
        Patient p;
        p.fechaNacimiento = nacimiento;
        const qint64 ana = addPatient(p);
        Form5& f = editar(agregando);
        if (llegada == QStringLiteral("tab")) {
            f.Combo2->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else if (llegada == QStringLiteral("year")) {
            tavtest::clickSeccion(f.DT, QLatin1Char('y'));
        } else if (llegada == QStringLiteral("middle")) {
            QTest::mouseClick(f.DT, Qt::LeftButton, {}, QPoint(f.DT->width() / 3, f.DT->height() / 2));
        } else {
            tavtest::clickSeccion(f.DT, QLatin1Char('d'));
        }
        QCOMPARE(tavtest::foco(), QStringLiteral("DT"));
        if (llegada.startsWith(QStringLiteral("ctrl+a")))
            QTest::keyClick(f.DT, Qt::Key_A, Qt::ControlModifier);
        if (llegada.endsWith(QStringLiteral("delete")))
            QTest::keyClick(f.DT, Qt::Key_Delete);
        if (llegada == QStringLiteral("backspaces")) {
            for (int i = 0; i < 10; ++i)
                QTest::keyClick(f.DT, Qt::Key_Backspace);
        }
        tavtest::typeText(QApplication::focusWidget(), escrito);
        QCOMPARE(f.Label12->text(), edad);
        env->dialogs.expectMessage(exito(agregando));
        click(f.guardar);
        QVERIFY(env->dialogs.done());
        const qint64 codigo = agregando ? pena() : ana;
        QCOMPARE(patientField(codigo, QStringLiteral("fecha_nacimiento")).toString(), guardada);
    }

    // The age follows the birth date as it is typed: nothing while the date shown is not whole or
    // not possible, at every key, and the age of the date once it is typed whole.
    void liveAgeShowsNothingWhileTheDateIsIncomplete_data() {
        QTest::addColumn<bool>("agregando");
        QTest::addColumn<QString>("escrito");
        QTest::newRow("changed, year half typed") << false << QStringLiteral("20/02/200");
        QTest::newRow("changed, no year") << false << QStringLiteral("14/12/");
        QTest::newRow("changed, no such day") << false << QStringLiteral("31/02/2000");
        QTest::newRow("added, year half typed") << true << QStringLiteral("20/02/200");
        QTest::newRow("added, no year") << true << QStringLiteral("14/12/");
    }
    void liveAgeShowsNothingWhileTheDateIsIncomplete() {
        QFETCH(bool, agregando);
        QFETCH(QString, escrito);
        Patient p;
        p.fechaNacimiento = QStringLiteral("1990-05-14");
        addPatient(p);
        Form5& f = editar(agregando);
        QCOMPARE(f.Label12->text(),
                 agregando ? QStringLiteral("0 Años 0 meses") : QStringLiteral("24 Años 3 meses"));
        tavtest::clickSeccion(f.DT, QLatin1Char('d'));
        for (const QChar c : escrito) {
            tavtest::typeText(f.DT, QString(c));
            QCOMPARE(f.Label12->text(), QString());
        }
        QCOMPARE(f.DT->displayText(), escrito.leftJustified(10, QLatin1Char(' ')));
        QTest::keyClick(f.DT, Qt::Key_A, Qt::ControlModifier);
        tavtest::typeText(f.DT, QStringLiteral("14/12/2000"));
        QCOMPARE(f.Label12->text(), QStringLiteral("13 Años 8 meses"));
    }

    // A birth date left half typed is refused when the clerk goes to save: the message names the
    // form, nothing is stored, and Escape brings back the date the patient had.
    void halfTypedBirthDateIsRefused() {
        Patient p;
        p.fechaNacimiento = QStringLiteral("1990-05-14");
        const qint64 ana = addPatient(p);
        Form5& f = abrir();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        click(f.modificar);
        tavtest::clickSeccion(f.DT, QLatin1Char('M'));
        tavtest::typeText(f.DT, QStringLiteral("12/03/19"));
        env->dialogs.expectMessage(
            QStringLiteral("La fecha debe escribirse completa en la forma dd/mm/yyyy"));
        QTest::mouseClick(f.guardar, Qt::LeftButton);
        QVERIFY(env->dialogs.done());
        QCOMPARE(tavtest::foco(), QStringLiteral("DT"));
        QCOMPARE(patientField(ana, QStringLiteral("fecha_nacimiento")).toString(),
                 QStringLiteral("1990-05-14"));

        QTest::keyClick(f.DT, Qt::Key_Escape);
        QCOMPARE(f.DT->text(), QStringLiteral("14/05/1990"));
        QCOMPARE(f.Label12->text(), QStringLiteral("24 Años 3 meses"));
        env->dialogs.expectMessage(QStringLiteral("El paciente se modifico exitosamente"));
        click(f.guardar);
        QVERIFY(env->dialogs.done());
        QCOMPARE(patientField(ana, QStringLiteral("fecha_nacimiento")).toString(),
                 QStringLiteral("1990-05-14"));
    }

    // A birth date refused at "Guardar" or "Con Seguro" stays refused at every later press, with the
    // scripted message or Qt's own box answered with Enter: nothing is stored, whether adding or
    // changing, and "Con Seguro" is not chosen. The clerk finishes the date where the keys are left,
    // the rest of an incomplete date after its digits or a date over an impossible one selected
    // whole: it is stored as finished.
    void refusedBirthDateIsNeverStored_data() {
        QTest::addColumn<bool>("agregando");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<bool>("cajaqt");
        QTest::addColumn<bool>("conseguro");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("seleccion");
        QTest::addColumn<QString>("resto");
        QTest::addColumn<QString>("guardada");
        const QString incompleta = QStringLiteral("La fecha debe escribirse completa en la forma dd/mm/yyyy");
        const QString invalida = QStringLiteral("La fecha no es valida");
        for (const bool cajaqt : {false, true}) {
            for (const bool conseguro : {false, true}) {
                const QString caja = (conseguro ? QStringLiteral(", Con Seguro") : QString()) +
                                     (cajaqt ? QStringLiteral(", Qt box") : QString());
                for (const bool agregando : {true, false}) {
                    const QString modo = agregando ? QStringLiteral("added, ") : QStringLiteral("changed, ");
                    const auto fila = [&](const char* nombre) -> QTestData& {
                        return QTest::newRow(qPrintable(modo + QString::fromLatin1(nombre) + caja))
                               << agregando;
                    };
                    fila("no year") << QString() << QStringLiteral("1203") << cajaqt << conseguro
                                    << incompleta << QString() << QStringLiteral("1985")
                                    << QStringLiteral("1985-03-12");
                    fila("year half typed")
                        << QString() << QStringLiteral("20/05/19") << cajaqt << conseguro << incompleta
                        << QString() << QStringLiteral("85") << QStringLiteral("1985-05-20");
                    fila("no such day") << QString() << QStringLiteral("31/02/1990") << cajaqt << conseguro
                                        << invalida << QStringLiteral("31/02/1990")
                                        << QStringLiteral("20/05/1985") << QStringLiteral("1985-05-20");
                    fila("29 February of a common year")
                        << QString() << QStringLiteral("29/02/2023") << cajaqt << conseguro << invalida
                        << QStringLiteral("29/02/2023") << QStringLiteral("20051985")
                        << QStringLiteral("1985-05-20");
                    fila("emptied, a day typed") << QStringLiteral("ctrl+a delete") << QStringLiteral("25")
                                                 << cajaqt << conseguro << incompleta << QString()
                                                 << QStringLiteral("051985") << QStringLiteral("1985-05-25");
                }
            }
        }
    }
    void refusedBirthDateIsNeverStored() {
        QFETCH(bool, agregando);
        QFETCH(QString, antes);
        QFETCH(QString, escrito);
        QFETCH(bool, cajaqt);
        QFETCH(bool, conseguro);
        QFETCH(QString, mensaje);
        QFETCH(QString, seleccion);
        QFETCH(QString, resto);
        QFETCH(QString, guardada);
        const qint64 ana = addPatient();
        Form5& f = editar(agregando);
        tavtest::clickSeccion(f.DT, QLatin1Char('d'));
        if (antes.startsWith(QStringLiteral("ctrl+a"))) {
            QTest::keyClick(f.DT, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(f.DT, Qt::Key_Delete);
        }
        tavtest::typeText(f.DT, escrito);
        const QString typed = f.DT->displayText();

        for (int vez = 1; vez <= 2; ++vez) {
            pulsarrechazado(f, ana, mensaje, cajaqt, conseguro ? f.Option2 : nullptr);
            QCOMPARE(f.DT->displayText(), typed);
            QCOMPARE(f.DT->selectedText(), seleccion);
            QCOMPARE(f.Label12->text(), QString());
            QVERIFY(!f.Option2->isChecked());
        }

        guardarfecha(f, agregando, ana, resto, guardada);
        QCOMPARE(countPatients(), agregando ? 2 : 1);
    }

    // A birth date after today is refused at "Guardar", at every press, with a message naming it:
    // nothing is stored and the focus goes back to the date. Today's date is taken.
    void futureBirthDateIsRefused_data() {
        QTest::addColumn<bool>("agregando");
        QTest::addColumn<QString>("escrito");
        QTest::newRow("added, tomorrow") << true << QStringLiteral("02/08/2014");
        QTest::newRow("added, a thousand years ahead") << true << QStringLiteral("15/12/3006");
        QTest::newRow("changed, tomorrow") << false << QStringLiteral("02082014");
        QTest::newRow("changed, next year") << false << QStringLiteral("01/01/2015");
    }
    void futureBirthDateIsRefused() {
        QFETCH(bool, agregando);
        QFETCH(QString, escrito);
        const qint64 ana = addPatient();
        Form5& f = editar(agregando);
        tavtest::clickSeccion(f.DT, QLatin1Char('d'));
        tavtest::typeText(f.DT, escrito);
        const QString fecha = f.DT->text();
        QVERIFY2(QDate::fromString(fecha, QStringLiteral("dd/MM/yyyy")) > QDate(2014, 8, 1),
                 qPrintable(fecha));
        // No age for a date to come, as for a date typed half.
        QCOMPARE(f.Label12->text(), QString());
        for (int vez = 1; vez <= 2; ++vez) {
            pulsarrechazado(
                f, ana,
                QStringLiteral("La fecha de nacimiento %1 es posterior a la fecha de hoy").arg(fecha));
            QCOMPARE(env->dialogs.last().icon, tav::dialogs::Icon::Warning);
        }

        // The focus came back with the date selected whole: today typed over it is taken.
        guardarfecha(f, agregando, ana, QStringLiteral("01/08/2014"), QStringLiteral("2014-08-01"));
    }

    // Text typed into the birth date by one Tab too far changes nothing there: "Guardar" stores the
    // date the box showed.
    void strayTextLeavesTheBirthDate_data() {
        QTest::addColumn<bool>("agregando");
        QTest::addColumn<QString>("guardada");
        QTest::newRow("added") << true << QStringLiteral("2014-08-01");
        QTest::newRow("changed") << false << QStringLiteral("1990-05-14");
    }
    void strayTextLeavesTheBirthDate() {
        QFETCH(bool, agregando);
        QFETCH(QString, guardada);
        const qint64 ana = addPatient();
        Form5& f = editar(agregando);
        const QString edad = f.Label12->text();
        f.Combo2->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(tavtest::foco(), QStringLiteral("DT"));
        const QString mostrada = f.DT->text();
        QCOMPARE(f.DT->selectedText(), mostrada);
        tavtest::typeText(f.DT, QStringLiteral("Col. Kennedy"));
        QCOMPARE(f.DT->text(), mostrada);
        QCOMPARE(f.Label12->text(), edad);
        env->dialogs.expectMessage(exito(agregando));
        QTest::mouseClick(f.guardar, Qt::LeftButton);
        QVERIFY(env->dialogs.done());
        QCOMPARE(patientField(agregando ? pena() : ana, QStringLiteral("fecha_nacimiento")).toString(),
                 guardada);
    }
};

TAV_TEST(TstFechaNacimiento);
#include "tst_patientbirthdate.moc"
