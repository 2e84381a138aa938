#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "support/gestos.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"
#include "support/titulos.h"
#include "support/typing.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace tav::dialogs;
using tavtest::ScriptedDialogs;

namespace {

// Runs `act` on the modal dialog once the provider's dialog runs its own loop.
template <class Dialog, class Act> void whenShown(Act act) {
    QMetaObject::invokeMethod(
        qApp,
        [act] {
            auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            QVERIFY2(d, "no dialog of the expected class is shown");
            act(d);
        },
        Qt::QueuedConnection);
}

// Delivers every pending event, and those they bring on, as the event loop does before it waits.
void asentar() {
    // Each round may post the next (a button's new look asks its box for a layout, the box then
    // asks the dialog).
    for (int i = 0; i < 100 && QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents);
         ++i) {
    }
}

// Runs `act` on the modal dialog as the user sees it: active on the screen, with every event its
// showing brought on delivered.
template <class Dialog, class Act> void whenSettled(Act act) {
    whenShown<Dialog>([act](Dialog* d) {
        QVERIFY(QTest::qWaitForWindowActive(d));
        tavtest::waitFramed(*d);
        asentar();
        act(d);
    });
}

// How a box is mapped late: what Qt and the window manager do to it after it is shown.
enum class Tarde {
    Nada,            // mapped at once
    OtraDisposicion, // Qt lays it out again: its text grows (a late font)
    Estrechada,      // the window manager gives it a narrower size, as an answer to an earlier request
    DuranteElAjuste, // the text grows while the box is fitted again, after Qt's own sizing
    Repuesta,        // narrowed, and the text grows while the box is put back to its size
};

// Grows the label's font the first time the box widens: a layout asked for in the middle of a fit.
class CreceAlAjustar : public QObject {
public:
    explicit CreceAlAjustar(QLabel* label) : label_(label) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && label_) {
            const auto* e = static_cast<QResizeEvent*>(event);
            if (e->size().width() > e->oldSize().width()) {
                QFont f = label_->font();
                f.setPointSizeF(f.pointSizeF() * 1.5);
                label_->setFont(f);
                label_ = nullptr;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* label_;
};

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void scriptedAnswersInOrderAndRecordsWhatWasShown() {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(Answer::Yes)
            .expectMessage(QStringLiteral("Datos guardados"))
            .expectInput(QStringLiteral("Peña"))
            .expectInput(std::nullopt)
            .expectSaveFile(QStringLiteral("/tmp/Backup_1_2_2024.db"));
        QCOMPARE(
            msgbox(QStringLiteral("¿Seguro?"), Buttons::YesNo, Icon::Question, QStringLiteral("Confirmar")),
            Answer::Yes);
        QCOMPARE(msgbox(QStringLiteral("Datos guardados")), Answer::Ok);
        QCOMPARE(inputbox(QStringLiteral("Nombre"), {}, QStringLiteral("x")),
                 std::optional<QString>(QStringLiteral("Peña")));
        QCOMPARE(inputbox(QStringLiteral("Numero")), std::nullopt);
        QCOMPARE(
            provider().saveFile({QStringLiteral("Guardar"), QStringLiteral("/tmp"), QStringLiteral("b"), {}}),
            QStringLiteral("/tmp/Backup_1_2_2024.db"));
        QVERIFY(dialogs.done());

        QCOMPARE(dialogs.messages(), (QStringList{"¿Seguro?", "Datos guardados"}));
        const auto& shown = dialogs.shown();
        QCOMPARE(shown.size(), 5);
        QCOMPARE(shown[0].title, QStringLiteral("Confirmar"));
        QCOMPARE(shown[0].icon, Icon::Question);
        QCOMPARE(shown[0].buttons, Buttons::YesNo);
        QCOMPARE(shown[1].title, programTitle());
        QCOMPARE(shown[1].icon, Icon::None);
        QCOMPARE(shown[2].kind, ScriptedDialogs::Kind::Input);
        QCOMPARE(shown[2].text, QStringLiteral("Nombre"));
        QCOMPARE(shown[2].title, QStringLiteral("Tavirelmon"));
        QCOMPARE(shown[2].defaultText, QStringLiteral("x"));
        QCOMPARE(shown[4].file.proposedName, QStringLiteral("b"));
        dialogs.expectPrinter(false);
        PrintJob job;
        job.name = QStringLiteral("Factura");
        QVERIFY(!provider().choosePrinter(job));
        QVERIFY(dialogs.done());
    }

    void installsForItsLifetimeOnly() {
        Provider* before = &provider();
        {
            ScriptedDialogs dialogs;
            QCOMPARE(&provider(), &dialogs);
            {
                ScriptedDialogs inner;
                QCOMPARE(&provider(), &inner);
            }
            QCOMPARE(&provider(), &dialogs);
        }
        QCOMPARE(&provider(), before);
    }

    void unexpectedDialogFailsAndLetsNothingGoAhead() {
        ScriptedDialogs dialogs;
        QEXPECT_FAIL("", "a dialog nobody expected", Continue);
        QCOMPARE(msgbox(QStringLiteral("¿Borrar?"), Buttons::YesNo), Answer::No);
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("¿Borrar?")});
    }

    void wrongKindFails() {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(Answer::Yes);
        QEXPECT_FAIL("", "an input box where a message box was expected", Continue);
        QCOMPARE(inputbox(QStringLiteral("Numero")), std::nullopt);
        QCOMPARE(msgbox(QStringLiteral("Listo"), Buttons::YesNo), Answer::Yes);
    }

    void differentTextFails() {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Usuario o contraseña incorrectos"));
        QEXPECT_FAIL("", "one blank too many", Continue);
        msgbox(QStringLiteral("Usuario o contraseña  incorrectos"));
    }

    void leftOverExpectationFails() {
        auto dialogs = std::make_unique<ScriptedDialogs>();
        dialogs->expectMessage();
        QEXPECT_FAIL("", "the expected message was never shown", Continue);
        dialogs.reset();
    }

    void dialogInsideTransactionFails() {
        QTemporaryDir dir;
        tav::data::openConnection(dir.filePath(QStringLiteral("t.db")), tav::data::OpenMode::Create);
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage();
            tav::data::Transaction t;
            QEXPECT_FAIL("", "no dialog while a transaction is open", Continue);
            msgbox(QStringLiteral("Guardado"));
        }
        tav::data::closeConnection();
    }

    void qtMessageBoxShowsIconButtonsAndTitle_data() {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<int>("press");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("ok") << Buttons::Ok << int(QMessageBox::Ok) << Answer::Ok;
        QTest::newRow("yes") << Buttons::YesNo << int(QMessageBox::Yes) << Answer::Yes;
        QTest::newRow("no") << Buttons::YesNo << int(QMessageBox::No) << Answer::No;
        QTest::newRow("cancel") << Buttons::OkCancel << int(QMessageBox::Cancel) << Answer::Cancel;
    }
    void qtMessageBoxShowsIconButtonsAndTitle() {
        QFETCH(Buttons, buttons);
        QFETCH(int, press);
        QFETCH(Answer, answer);
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenShown<QMessageBox>([&, press](QMessageBox* box) {
            title = box->windowTitle();
            icon = box->icon();
            box->button(QMessageBox::StandardButton(press))->click();
        });
        QCOMPARE(msgbox(QStringLiteral("Texto"), buttons, Icon::Critical), answer);
        QCOMPARE(title, QStringLiteral("Tavirelmon"));
        QCOMPARE(icon, QMessageBox::Critical);
    }

    // Enter presses the button the caller named as the default; the scripted dialogs record it.
    void enterPressesTheDefaultButton_data() {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<Answer>("predeterminada");
        QTest::newRow("Yes/No, No") << Buttons::YesNo << Answer::No;
        QTest::newRow("Yes/No, Yes") << Buttons::YesNo << Answer::Yes;
        QTest::newRow("Ok/Cancel, Cancel") << Buttons::OkCancel << Answer::Cancel;
        QTest::newRow("Yes/No/Cancel, No") << Buttons::YesNoCancel << Answer::No;
    }
    void enterPressesTheDefaultButton() {
        QFETCH(Buttons, buttons);
        QFETCH(Answer, predeterminada);
        Answer answer = Answer::Ok;
        QCOMPARE(tavtest::enterOnQtMessageBox([&] {
                     answer = msgbox(QStringLiteral("Texto"), buttons, Icon::Question, {}, predeterminada);
                 }),
                 QStringLiteral("Texto"));
        QCOMPARE(answer, predeterminada);

        ScriptedDialogs dialogs;
        dialogs.expectMessage().expectMessage();
        msgbox(QStringLiteral("Texto"), buttons, Icon::Question, {}, predeterminada);
        msgbox(QStringLiteral("Texto"), buttons, Icon::Question);
        QVERIFY(dialogs.shown()[0].defaultAnswer == predeterminada);
        QVERIFY(!dialogs.shown()[1].defaultAnswer);
    }

    // A question whose Yes throws work away (its default is No) takes no letter typed alone: a clerk
    // typing a name who did not see it appear answers nothing, the box stays open with no button
    // pressed. Alt with the underlined letter, Enter on the focused No, Space and Escape answer.
    // A question with no such default still takes the underlined letter alone, and at once: the box
    // is gone with the key, so that the keys typed right after it reach the window that comes next.
    void lettersAloneDoNotAnswerADestructiveQuestion_data() {
        QTest::addColumn<bool>("destructiva");
        QTest::addColumn<QString>("letras");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificador");
        QTest::addColumn<Answer>("respuesta");
        QTest::newRow("s, then Alt+S")
            << true << "s" << int(Qt::Key_S) << int(Qt::AltModifier) << Answer::Yes;
        QTest::newRow("n, then Enter")
            << true << "n" << int(Qt::Key_Return) << int(Qt::NoModifier) << Answer::No;
        QTest::newRow("S, then Escape")
            << true << "S" << int(Qt::Key_Escape) << int(Qt::NoModifier) << Answer::No;
        QTest::newRow("Rosa, then Space")
            << true << "Rosa" << int(Qt::Key_Space) << int(Qt::NoModifier) << Answer::No;
        QTest::newRow("Jose, then Alt+N")
            << true << "Jose" << int(Qt::Key_N) << int(Qt::AltModifier) << Answer::No;
        QTest::newRow("Casa12, then Alt+S")
            << true << "Casa12" << int(Qt::Key_S) << int(Qt::AltModifier) << Answer::Yes;
        QTest::newRow("no default: s answers") << false << "s" << 0 << int(Qt::NoModifier) << Answer::Yes;
    }
    void lettersAloneDoNotAnswerADestructiveQuestion() {
        QFETCH(bool, destructiva);
        QFETCH(QString, letras);
        QFETCH(int, tecla);
        QFETCH(int, modificador);
        QFETCH(Answer, respuesta);
        QVERIFY(loadQtTranslations());
        bool abierta = false;
        bool pulsado = true;
        QString si;
        whenShown<QMessageBox>([&, letras, tecla, modificador](QMessageBox* box) {
            QVERIFY(QTest::qWaitForWindowActive(box));
            si = box->button(QMessageBox::Yes)->text();
            QTest::keyClicks(box->focusWidget(), letras);
            abierta = box->isVisible();
            pulsado = box->button(QMessageBox::Yes)->isDown() || box->button(QMessageBox::No)->isDown();
            if (tecla != 0)
                QTest::keyClick(box->focusWidget(), Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
        });
        const std::optional<Answer> predeterminada =
            destructiva ? std::optional<Answer>(Answer::No) : std::optional<Answer>();
        QCOMPARE(msgbox(QStringLiteral("El resultado no ha sido guardado. Desea descartarlo?"),
                        Buttons::YesNo, Icon::Question, {}, predeterminada),
                 respuesta);
        QCOMPARE(si, QStringLiteral("&Sí"));
        QCOMPARE(abierta, destructiva);
        QVERIFY(!pulsado);
    }

    // Line breaks are carriage returns in the system's texts; typed text is never markup.
    void qtMessageBoxShowsPlainTextWithLineBreaks() {
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            format = box->textFormat();
            box->button(QMessageBox::Ok)->click();
        });
        msgbox(QStringLiteral("<b>Peña</b>\r\rFin"));
        QCOMPARE(text, QStringLiteral("<b>Peña</b>\n\nFin"));
        QCOMPARE(format, Qt::PlainText);
    }

    // A message box or an input box shows its whole title in the window manager's title bar, short
    // texts included, and is never wider than the screen, frame included: a title longer than the
    // screen gets the whole screen's width.
    void qtBoxesAreAsWideAsTheirTitles_data() {
        QTest::addColumn<bool>("entrada");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("visto");
        const QString programa = QStringLiteral("Tavirelmon");
        QTest::newRow("program's title") << false << QString() << "Ok" << programa;
        QTest::newRow("exam saved") << false << QString() << "Proceso exitoso" << programa;
        QTest::newRow("write-off saved") << false << QString() << "descargo exitoso" << programa;
        QTest::newRow("payment refused") << false << QString() << "no coinciden los datos" << programa;
        QTest::newRow("question") << false << "Ingresar Factura..."
                                  << "Guardar?"
                                  << "Ingresar Factura...";
        QTest::newRow("void reason") << true << "Anulacion de factura"
                                     << "Motivo"
                                     << "Anulacion de factura";
        QTest::newRow("input, program's title") << true << QString() << "Numero" << programa;
        QTest::newRow("longer than the screen")
            << false << QString(400, QLatin1Char('M')) << "Ok" << QString(400, QLatin1Char('M'));
        QTest::newRow("input longer than the screen")
            << true << QString(400, QLatin1Char('M')) << "Ok" << QString(400, QLatin1Char('M'));
    }
    void qtBoxesAreAsWideAsTheirTitles() {
        QFETCH(bool, entrada);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        QFETCH(QString, visto);
        // Asked from a window, as the program asks: its frame shows what the box's will be.
        QWidget ventana;
        ventana.setWindowTitle(programTitle());
        ventana.resize(400, 300);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        tavtest::waitFramed(ventana);
        QString mostrado;
        QRect marco;
        QRect pantalla;
        auto medir = [&](QDialog* d) {
            mostrado = d->windowTitle();
            marco = tavtest::marco(*d);
            pantalla = d->screen()->availableGeometry();
            d->reject();
        };
        if (entrada) {
            whenSettled<QInputDialog>(medir);
            inputbox(texto, titulo);
        } else {
            whenSettled<QMessageBox>(medir);
            msgbox(texto, Buttons::Ok, Icon::None, titulo);
        }
        QCOMPARE(mostrado, visto);
        QEXPECT_FAIL("longer than the screen",
                     "Qt holds a message box to its own limit (the screen's width, less 480 pixels on a "
                     "screen wider than 1024) whatever its layout asks",
                     Continue);
        QCOMPARE(tavtest::tituloCortado(visto, marco, pantalla), QString());
    }

    // A message box is never narrower than its text or its title, however late the window manager
    // maps it: Qt laying it out again after the show, a layout asked for while the box is fitted,
    // a smaller size the window manager gives it after the show.
    void qtMessageBoxNeverCutsItsTextOrTitle_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<Tarde>("tarde");
        const std::pair<const char*, QString> cajas[] = {
            {"no patient", QStringLiteral("no existe ningun paciente creado hasta el momento")},
            {"future birth date",
             QStringLiteral("La fecha de nacimiento 15/12/2027 es posterior a la fecha de hoy")},
            {"title wider than the text", QStringLiteral("Guardar?")},
        };
        const std::pair<const char*, Tarde> maneras[] = {
            {"mapped at once", Tarde::Nada},
            {"laid out again", Tarde::OtraDisposicion},
            {"narrowed by the window manager", Tarde::Estrechada},
            {"laid out while fitted", Tarde::DuranteElAjuste},
            {"laid out while put back", Tarde::Repuesta}};
        for (const auto& [caja, texto] : cajas) {
            const QString titulo = texto == QLatin1String("Guardar?")
                                       ? QStringLiteral("Ingresar Factura de un paciente asegurado...")
                                       : QString();
            for (const auto& [manera, tarde] : maneras)
                QTest::addRow("%s, %s", caja, manera) << texto << titulo << tarde;
        }
    }
    void qtMessageBoxNeverCutsItsTextOrTitle() {
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        QFETCH(Tarde, tarde);
        // Twice: the second box is fitted as the first.
        for (int vez = 0; vez < 2; ++vez) {
            QString antes;
            QString despues;
            whenSettled<QMessageBox>([&, tarde](QMessageBox* box) {
                antes = tavtest::cajaCortada(box);
                auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                CreceAlAjustar crece(label);
                // A window manager gives a size within the hints the box gives it (ICCCM), as openbox
                // does on a screen; headless nothing stands between the request and the box.
                const QRect estrecha(box->geometry().topLeft(),
                                     QSize(box->width() / 3, box->height() / 2)
                                         .expandedTo(box->windowHandle()->minimumSize())
                                         .boundedTo(box->windowHandle()->maximumSize()));
                switch (tarde) {
                case Tarde::Nada:
                    break;
                case Tarde::OtraDisposicion: {
                    QFont f = label->font();
                    f.setPointSizeF(f.pointSizeF() * 1.5);
                    label->setFont(f);
                    break;
                }
                case Tarde::Estrechada:
                    box->windowHandle()->setGeometry(estrecha);
                    break;
                case Tarde::DuranteElAjuste:
                    box->installEventFilter(&crece);
                    QCoreApplication::postEvent(box, new QEvent(QEvent::LayoutRequest));
                    break;
                case Tarde::Repuesta:
                    box->installEventFilter(&crece);
                    box->windowHandle()->setGeometry(estrecha);
                    break;
                }
                asentar();
                despues = tavtest::cajaCortada(box);
                box->removeEventFilter(&crece);
                box->button(QMessageBox::Ok)->click();
            });
            QCOMPARE(msgbox(texto, Buttons::Ok, Icon::None, titulo), Answer::Ok);
            QCOMPARE(antes, QString());
            QCOMPARE(despues, QString());
        }
    }

    void qtInputBoxGivesTextOrNothing() {
        whenShown<QInputDialog>([](QInputDialog* d) {
            QCOMPARE(d->labelText(), QStringLiteral("Ingrese el numero de factura"));
            QCOMPARE(d->textValue(), QStringLiteral("0"));
            d->setTextValue(QStringLiteral("12"));
            d->accept();
        });
        QCOMPARE(inputbox(QStringLiteral("Ingrese el numero de factura"), {}, QStringLiteral("0")),
                 std::optional<QString>(QStringLiteral("12")));
        whenShown<QInputDialog>([](QInputDialog* d) { d->reject(); });
        QCOMPARE(inputbox(QStringLiteral("Ingrese el numero de factura")), std::nullopt);
    }

    // Qt's own buttons and menus speak Spanish once its translation is loaded.
    void qtTextsInSpanish() {
        QVERIFY2(loadQtTranslations(), "Qt's Spanish translation is not installed");
        QVERIFY(loadQtTranslations());
        QStringList botones;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            for (auto b : {QMessageBox::Yes, QMessageBox::No})
                botones << box->button(b)->text();
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(msgbox(QStringLiteral("Esta Seguro que Desea Salir del Sistema"), Buttons::YesNo),
                 Answer::No);
        QCOMPARE(botones, (QStringList{QStringLiteral("&Sí"), QStringLiteral("&No")}));
        QLineEdit caja;
        QMenu* menu = caja.createStandardContextMenu();
        QStringList acciones;
        for (const QAction* a : menu->actions())
            acciones << a->text();
        delete menu;
        QVERIFY2(acciones.filter(QRegularExpression(QStringLiteral("^Cor&tar\\b"))).size() == 1,
                 qPrintable(acciones.join(QLatin1Char('|'))));
    }

    void typesTextOutsideAscii() {
        QLineEdit edit;
        tavtest::typeText(&edit, QStringLiteral("Peña José\bé"));
        QCOMPARE(edit.text(), QStringLiteral("Peña José"));
    }
};

TAV_TEST(DialogsTest);
#include "tst_dialogs.moc"
