/*
 * Drives the referring-doctor catalogue Fdoctores through its buttons and boxes, and checks both
 * the widget states and the doctores rows behind them. The window either browses, with agregar,
 * modificar and eliminar enabled and the boxes locked, or edits, with guardar, cancelar and the
 * boxes open; the tests move it between the two and check which state it lands in. Guardar's
 * checks are tried in their order of name, surname and rate. Each refusal is checked for its
 * message, for the box that gets the keys and for nothing being stored, and the 0-to-100 rate rule
 * is tried on adds and on changes alike. Each slot builds its own Mundo, and rows changed directly
 * through tav::data play another desk.
 */
#include "billing/reglas/facturacion.h"
#include "orders/fdoctores.h"
#include "platform/data/db.h"
#include "platform/widgets/datagrid.h"
#include "support/gestos.h"
#include "support/mundo.h"
#include "support/rechazos.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using tav::data::scalar;
using tav::dialogs::Answer;
using tav::dialogs::Icon;
using tavtest::click;
using tavtest::typeText;

namespace {

// The column name is pasted into the SQL text while the code is bound, so callers pass only
// literal column names.
QVariant columna(const QString& col, qint64 codigo) {
    return scalar(QStringLiteral("SELECT %1 FROM doctores WHERE cod_doctor = ?").arg(col), {codigo});
}

// Counting every doctor shows that a refused save wrote nothing, because the count stays where it
// was.
qint64 doctores() {
    return tavtest::count(QStringLiteral("SELECT count(*) FROM doctores"));
}

// Puts `tasa` into the rate box as a user would: typed, or pasted when it holds a key the box drops
// ('-', letters), as a paste goes by the box's key filter.
void ponertasa(QLineEdit* caja, const QString& tasa) {
    // Characters the rate box keeps when typed, as rateBoxFilter shows: digits, '.' and '/'. Rates
    // such as "-1", "abc" or "1e2" fall outside this set and are pasted instead.
    static const QRegularExpression tecleable(QStringLiteral("^[0-9./]*$"));
    if (tecleable.match(tasa).hasMatch()) {
        tavtest::escribir(caja, tasa);
        return;
    }
    QApplication::clipboard()->setText(tasa);
    caja->setFocus();
    // Ctrl+A and then Ctrl+V replace whatever the box held with the clipboard text.
    QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
    // The whole rate must have landed, for example "1e2" unchanged, so that the save below judges
    // exactly that text.
    QCOMPARE(caja->text(), tasa);
}

} // namespace

// The referring doctors catalogue driven as a user would.
class TstFdoctores : public QObject {
    Q_OBJECT

private slots:
    void emptyTableSaysSoAndKeepsTheRateAtZero() {
        tavtest::Mundo mundo;
        mundo.dialogs.expectMessage(QStringLiteral("No existen Doctores ingresados"));
        Fdoctores& w = tavtest::showWindow<Fdoctores>();
        // With no doctor shown, the rate box holds "0" and codigo() returns 0.
        QCOMPARE(w.Text6->text(), QStringLiteral("0"));
        QCOMPARE(w.codigo(), qint64(0));
        QVERIFY(w.agregar->isEnabled() && !w.guardar->isEnabled() && !w.Text1->isEnabled());
        // Nothing shown: modify and delete are disabled, and their handlers do nothing.
        QVERIFY(!w.modificar->isEnabled() && !w.eliminar->isEnabled());
        // The handlers are called directly because a disabled button ignores a click. They must
        // not open editing, as guardar staying disabled shows.
        w.modificar_Click();
        w.eliminar_Click();
        QVERIFY(!w.guardar->isEnabled());
        QVERIFY(mundo.dialogs.done());
    }

    void loadShowsTheFirstDoctor() {
        tavtest::Mundo mundo;
        const qint64 rosa = tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia Paz"));
        tavtest::addDoctor(QStringLiteral("Juan"), QStringLiteral("Perez"));
        Fdoctores& w = tavtest::showWindow<Fdoctores>();
        // The doctor added first is the one shown on load.
        QCOMPARE(w.codigo(), rosa);
        QCOMPARE(w.Text1->text(), QStringLiteral("Rosa"));
        QCOMPARE(w.Text2->text(), QStringLiteral("Mejia Paz"));
        // DataGrid1 has one row per doctor.
        QCOMPARE(w.DataGrid1->rowCount(), 2);
        QVERIFY(w.agregar->isEnabled() && w.modificar->isEnabled() && w.eliminar->isEnabled());
        QVERIFY(!w.guardar->isEnabled() && !w.cancelar->isEnabled());
        QVERIFY(!w.Text1->isEnabled() && !w.Text6->isEnabled());
    }

    void addChecksInOrder_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("apellido");
        QTest::addColumn<QString>("tasa");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("foco");
        // Each row lets every check before the tested one pass, so the message reveals the order:
        // name, then surname, then rate.
        QTest::newRow("no first names") << ""
                                        << ""
                                        << ""
                                        << "Debe especificar un Nombre de Empleado"
                                        << "Text1";
        QTest::newRow("no surnames") << "Rosa"
                                     << ""
                                     << "10"
                                     << "Debe especificar un Apellido de Empleado"
                                     << "Text2";
        QTest::newRow("no rate") << "Rosa"
                                 << "Mejia"
                                 << ""
                                 << "Debe especificar el porsentaje de comosion"
                                 << "Text6";
        // "12/5" and "1.2.3" get through the key filter, which keeps slashes and points, so they
        // reach the 0-to-100 check.
        QTest::newRow("a slash in the rate") << "Rosa"
                                             << "Mejia"
                                             << "12/5"
                                             << "El porsentaje de comision debe ser un numero de 0 a 100"
                                             << "Text6";
        QTest::newRow("two points") << "Rosa"
                                    << "Mejia"
                                    << "1.2.3"
                                    << "El porsentaje de comision debe ser un numero de 0 a 100"
                                    << "Text6";
    }
    void addChecksInOrder() {
        QFETCH(QString, nombre);
        QFETCH(QString, apellido);
        QFETCH(QString, tasa);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        tavtest::Mundo mundo;
        // The table is empty, so loading raises a message, which is queued here without naming its
        // text.
        mundo.dialogs.expectMessage();
        Fdoctores& w = tavtest::showWindow<Fdoctores>();
        click(w.agregar);
        // Agregar empties the rate box rather than setting it to the "0" shown on load.
        QCOMPARE(w.Text6->text(), QString());
        typeText(w.Text1, nombre);
        typeText(w.Text2, apellido);
        typeText(w.Text6, tasa);
        mundo.dialogs.expectMessage(mensaje);
        click(w.guardar);
        QCOMPARE(mundo.dialogs.last().icon, Icon::Critical);
        // foco holds the objectName of the box that must receive the keys.
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        QCOMPARE(doctores(), 0);
        // Still adding.
        QVERIFY(w.guardar->isEnabled() && w.Text1->isEnabled() && !w.DataGrid1->isEnabled());
    }

    // A refusal at "Guardar" names its box, whatever box was typed in last: the keys go there with
    // its value selected, "Guardar" refuses as often as it is pressed, and what is typed next
    // replaces the value and is what is stored.
    void aRefusedBoxIsTypedOver_data() {
        // Pairs of a box name and the keys typed into it; every row ends with the click kind that
        // filasdeclic passes to the lambda.
        QTest::addColumn<QStringList>("tecleo"); // box name, then its keys, typed after a click into it
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("arreglo");
        const QString tasa = QStringLiteral("El porsentaje de comision debe ser un numero de 0 a 100");
        tavtest::filasdeclic([&](tavtest::Clic clic, const char* como) {
            QTest::addRow("no first name, %s", como)
                << QStringList{"Text2", "Mejia", "Text6", "10"} << "Debe especificar un Nombre de Empleado"
                << "Text1"
                << "Rosa" << clic;
            QTest::addRow("no surname, the rate typed after, %s", como)
                << QStringList{"Text1", "Rosa", "Text6", "10"} << "Debe especificar un Apellido de Empleado"
                << "Text2"
                << "Mejia" << clic;
            // The address is typed last, so the refusal has to move the keys from Text3 back to
            // Text6.
            QTest::addRow("no rate, the address typed last, %s", como)
                << QStringList{"Text1", "Rosa", "Text2", "Mejia", "Text3", "Calle 5"}
                << "Debe especificar el porsentaje de comosion"
                << "Text6"
                << "10" << clic;
            // "1/2" passes the key filter but fails the rate rule, and Text3 is typed after it.
            QTest::addRow("a rate of 1/2, the address typed after it, %s", como)
                << QStringList{"Text1", "Rosa", "Text2", "Mejia", "Text6", "1/2", "Text3", "Calle 5"} << tasa
                << "Text6"
                << "10" << clic;
            // Every character of 150 is in the filter's set, but the value is above 100.
            QTest::addRow("a rate of 150, %s", como)
                << QStringList{"Text1", "Rosa", "Text2", "Mejia", "Text6", "150"} << tasa << "Text6"
                << "10" << clic;
        });
    }
    void aRefusedBoxIsTypedOver() {
        QFETCH(QStringList, tecleo);
        QFETCH(QString, mensaje);
        QFETCH(QString, caja);
        QFETCH(QString, arreglo);
        QFETCH(tavtest::Clic, clic);
        tavtest::Mundo mundo;
        mundo.dialogs.expectMessage(QStringLiteral("No existen Doctores ingresados"));
        Fdoctores& w = tavtest::showWindow<Fdoctores>();
        // The window is made active and awaited so that keys typed with teclearaqui reach the
        // focused box.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        tavtest::clic(w.agregar, clic);
        tavtest::teclearen(&w, tecleo);
        // Guardar is pressed twice, and each press is refused with the same message and the keys
        // in caja.
        tavtest::rechazadoenlacaja(mundo.dialogs, w.guardar, clic, {mensaje, mensaje}, caja);
        QCOMPARE(doctores(), 0);
        // arreglo replaces the selected value, and in every row it completes the doctor as Rosa,
        // Mejia, 10.
        tavtest::teclearaqui(arreglo);
        // No message is queued for this press, because an accepted add says nothing.
        tavtest::clic(w.guardar, clic);
        QVERIFY(mundo.dialogs.done());
        QCOMPARE(doctores(), 1);
        // The new doctor is the one with the highest code.
        const qint64 codigo = scalar(QStringLiteral("SELECT MAX(cod_doctor) FROM doctores")).toLongLong();
        QCOMPARE(columna(QStringLiteral("nombre_doctor"), codigo).toString(), QStringLiteral("Rosa"));
        QCOMPARE(columna(QStringLiteral("apellido_doctor"), codigo).toString(), QStringLiteral("Mejia"));
        QCOMPARE(columna(QStringLiteral("porsentaje"), codigo).toDouble(), 10.0);
    }

    // A rate is a percentage of the invoice: from 0 to 100, on an add as on a change. Any other rate
    // is refused at each press of "Guardar", the focus in the rate box with its text selected, and
    // nothing is stored.
    void theRateIsAPercentage_data() {
        QTest::addColumn<bool>("agregando");
        QTest::addColumn<QString>("tasa");
        QTest::addColumn<QVariant>("guardada"); // null: refused
        // A null in guardada marks a refused rate. "100.000" is stored as 100, while "100.5" and
        // "100.0001" go just past the bound. "." and "1e2" are refused even though "1e2" reads as
        // 100 as a floating-point number.
        const QList<std::pair<QString, QVariant>> tasas = {
            {QStringLiteral("0"), 0.0},
            {QStringLiteral("100"), 100.0},
            {QStringLiteral("12.5"), 12.5},
            {QStringLiteral("100.000"), 100.0},
            {QStringLiteral("99.99"), 99.99},
            {QStringLiteral("150"), QVariant()},
            {QStringLiteral("100.5"), QVariant()},
            {QStringLiteral("100.0001"), QVariant()},
            {QStringLiteral("1000"), QVariant()},
            {QStringLiteral("-1"), QVariant()},
            {QStringLiteral("abc"), QVariant()},
            {QStringLiteral("12/5"), QVariant()},
            {QStringLiteral("."), QVariant()},
            {QStringLiteral("1e2"), QVariant()},
        };
        // Every rate is tried twice, once adding a doctor and once modifying Rosa, with row names
        // such as "add 12.5" and "modify 12.5".
        for (const bool agregando : {true, false}) {
            for (const auto& [tasa, guardada] : tasas) {
                const QByteArray nombre = (agregando ? "add " : "modify ") + tasa.toUtf8();
                QTest::newRow(nombre.constData()) << agregando << tasa << guardada;
            }
        }
    }
    void theRateIsAPercentage() {
        QFETCH(bool, agregando);
        QFETCH(QString, tasa);
        QFETCH(QVariant, guardada);
        tavtest::Mundo mundo;
        const qint64 rosa = tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia"));
        // Rosa starts at 10, so the test can see that a refused change leaves her rate at 10.
        tav::data::exec(QStringLiteral("UPDATE doctores SET porsentaje = 10 WHERE cod_doctor = ?"), {rosa});
        Fdoctores& w = tavtest::showWindow<Fdoctores>();
        // Modificar edits Rosa, who is the only doctor and so the one shown.
        click(agregando ? w.agregar : w.modificar);
        if (agregando) {
            typeText(w.Text1, QStringLiteral("Juan"));
            typeText(w.Text2, QStringLiteral("Perez"));
        }
        ponertasa(w.Text6, tasa);

        if (guardada.isNull()) {
            const QString mensaje = QStringLiteral("El porsentaje de comision debe ser un numero de 0 a 100");
            // Two presses show the refusal repeats; each one is critical, keeps the typed text and
            // selects all of it.
            for (int vez = 1; vez <= 2; ++vez) {
                mundo.dialogs.expectMessage(mensaje);
                click(w.guardar);
                QCOMPARE(mundo.dialogs.last().icon, Icon::Critical);
                QCOMPARE(tavtest::foco(), QStringLiteral("Text6"));
                QCOMPARE(w.Text6->text(), tasa);
                QCOMPARE(w.Text6->selectedText(), tasa);
                // Still editing, nothing written.
                QVERIFY(w.guardar->isEnabled() && w.Text6->isEnabled());
                QCOMPARE(doctores(), 1);
                QCOMPARE(columna(QStringLiteral("porsentaje"), rosa).toDouble(), 10.0);
            }
            // Exactly the two refusals were shown, and nothing else.
            QCOMPARE(mundo.dialogs.messages(), QStringList({mensaje, mensaje}));
            return;
        }
        // Only a change reports success; an add is silent.
        if (!agregando)
            mundo.dialogs.expectMessage(QStringLiteral("El registro ha sido modificado satisfactoriamente"));
        click(w.guardar);
        QVERIFY(mundo.dialogs.done());
        QCOMPARE(mundo.dialogs.messages().size(), agregando ? 0 : 1);
        // An add makes a second doctor, while a change keeps the count at one.
        QCOMPARE(doctores(), agregando ? 2 : 1);
        const qint64 codigo =
            agregando ? scalar(QStringLiteral("SELECT MAX(cod_doctor) FROM doctores")).toLongLong() : rosa;
        QCOMPARE(columna(QStringLiteral("nombre_doctor"), codigo).toString(),
                 agregando ? QStringLiteral("Juan") : QStringLiteral("Rosa"));
        QCOMPARE(columna(QStringLiteral("porsentaje"), codigo).toDouble(), guardada.toDouble());
        // After a save the window browses again.
        QVERIFY(!w.guardar->isEnabled());
    }

    // Nothing is said on success; empty telephone and e-mail stay empty, an empty address is text.
    void addStoresTheRowAsTyped() {
        tavtest::Mundo mundo;
        mundo.dialogs.expectMessage();
        Fdoctores& w = tavtest::showWindow<Fdoctores>();
        click(w.agregar);
        // The leading space is kept, because the name is stored as typed and not trimmed.
        typeText(w.Text1, QStringLiteral(" Rosa"));
        typeText(w.Text2, QStringLiteral("Mejia Paz"));
        typeText(w.Text6, QStringLiteral("12.5"));
        click(w.guardar);
        QVERIFY(mundo.dialogs.done());
        QCOMPARE(doctores(), 1);
        const qint64 codigo = scalar(QStringLiteral("SELECT MAX(cod_doctor) FROM doctores")).toLongLong();
        QCOMPARE(columna(QStringLiteral("nombre_doctor"), codigo).toString(), QStringLiteral(" Rosa"));
        QCOMPARE(columna(QStringLiteral("porsentaje"), codigo).toDouble(), 12.5);
        QCOMPARE(columna(QStringLiteral("dir_doctor"), codigo).toString(), QString(""));
        QVERIFY(!columna(QStringLiteral("dir_doctor"), codigo).isNull());
        QVERIFY(columna(QStringLiteral("tel_doctor"), codigo).isNull());
        QVERIFY(columna(QStringLiteral("correo_doctor"), codigo).isNull());
        // Browsing again, on the new row; the invoice window's list shows it.
        QVERIFY(!w.guardar->isEnabled() && w.DataGrid1->isEnabled());
        // The new row is the one shown once the window browses again.
        QCOMPARE(w.codigo(), codigo);
        const std::vector<facturacion::Doctor> lista = facturacion::doctores();
        QCOMPARE(lista.size(), size_t(1));
        // The list text is "<code> - " followed by the name and surname, so the leading space of "
        // Rosa" gives two spaces after the dash.
        QCOMPARE(lista[0].texto, QStringLiteral("%1 -  Rosa Mejia Paz").arg(codigo));
    }

    void rateBoxFilter_data() {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        // Typed "-1,5" keeps only "15" and "a1b" keeps only "1". Slashes and repeated points stay
        // in the box and are judged on save.
        QTest::newRow("digits and a point") << "12.5"
                                            << "12.5";
        QTest::newRow("minus and comma refused") << "-1,5"
                                                 << "15";
        QTest::newRow("slash and points kept") << "1/2..3"
                                               << "1/2..3";
        QTest::newRow("letters refused") << "a1b"
                                         << "1";
    }
    void rateBoxFilter() {
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        tavtest::Mundo mundo;
        // A doctor exists, so loading raises no message before Agregar.
        tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia"));
        Fdoctores& w = tavtest::showWindow<Fdoctores>();
        click(w.agregar);
        typeText(w.Text6, tecleado);
        QCOMPARE(w.Text6->text(), queda);
    }

    void modifyReadsTheRateOnce_data() {
        QTest::addColumn<QString>("tasa");
        QTest::addColumn<double>("guardada");
        // An emptied rate on a change is stored as 0, whereas on an add an empty rate is refused
        // (the "no rate" row of addChecksInOrder).
        QTest::newRow("empty stores 0") << "" << 0.0;
        QTest::newRow("a fraction") << "33.333" << 33.333;
    }
    void modifyReadsTheRateOnce() {
        QFETCH(QString, tasa);
        QFETCH(double, guardada);
        tavtest::Mundo mundo;
        const qint64 rosa = tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia"));
        Fdoctores& w = tavtest::showWindow<Fdoctores>();
        click(w.modificar);
        // While modifying, DataGrid1 stays enabled; while adding, it is disabled.
        QVERIFY(w.DataGrid1->isEnabled() && w.Text6->isEnabled());
        w.Text6->clear();
        typeText(w.Text6, tasa);
        // The address is cleared to check that it is stored empty.
        w.Text3->clear();
        mundo.dialogs.expectMessage(QStringLiteral("El registro ha sido modificado satisfactoriamente"));
        click(w.guardar);
        QCOMPARE(columna(QStringLiteral("porsentaje"), rosa).toDouble(), guardada);
        QCOMPARE(columna(QStringLiteral("dir_doctor"), rosa).toString(), QString());
        QVERIFY(!w.guardar->isEnabled());
    }

    // "Agregar" and "Modificar" open the boxes with the keys in the first one, its value selected: the
    // name typed next replaces it, and the save stores it so.
    void theOpenedBoxesTakeTheKeys_data() {
        QTest::addColumn<bool>("agregando");
        QTest::addColumn<QString>("seleccion");
        // On an add Text1 starts empty, so nothing is selected; on a change Rosa's name is
        // selected.
        QTest::newRow("Agregar") << true << "";
        QTest::newRow("Modificar") << false << "Rosa";
    }
    void theOpenedBoxesTakeTheKeys() {
        QFETCH(bool, agregando);
        QFETCH(QString, seleccion);
        tavtest::Mundo mundo;
        const qint64 rosa = tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia"));
        Fdoctores& w = tavtest::showWindow<Fdoctores>();
        tavtest::esperarteclas(w);
        click(agregando ? w.agregar : w.modificar);
        QCOMPARE(tavtest::foco(), QStringLiteral("Text1"));
        QCOMPARE(w.Text1->selectedText(), seleccion);
        // The typed name replaces the whole selection, giving "Ana" rather than "RosaAna".
        tavtest::teclearaqui(QStringLiteral("Ana"));
        QCOMPARE(w.Text1->text(), QStringLiteral("Ana"));
        // An add stops here with nothing saved.
        if (agregando)
            return;
        mundo.dialogs.expectMessage(QStringLiteral("El registro ha sido modificado satisfactoriamente"));
        click(w.guardar);
        QCOMPARE(columna(QStringLiteral("nombre_doctor"), rosa).toString(), QStringLiteral("Ana"));
        // The change updated Rosa's row, and no new row was made.
        QCOMPARE(doctores(), 1);
    }

    // Choosing another row while modifying replaces the boxes: the save changes that row.
    void modifyFollowsTheChosenRow() {
        tavtest::Mundo mundo;
        const qint64 rosa = tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia"));
        const qint64 juan = tavtest::addDoctor(QStringLiteral("Juan"), QStringLiteral("Perez"));
        Fdoctores& w = tavtest::showWindow<Fdoctores>();
        click(w.modificar);
        // Picking row 1 while modifying loads Juan into the boxes and makes him the row the save
        // changes.
        tavtest::selectRow(w.DataGrid1, 1);
        QCOMPARE(w.codigo(), juan);
        w.Text2->clear();
        typeText(w.Text2, QStringLiteral("Perez Lara"));
        mundo.dialogs.expectMessage(QStringLiteral("El registro ha sido modificado satisfactoriamente"));
        click(w.guardar);
        QCOMPARE(columna(QStringLiteral("apellido_doctor"), juan).toString(), QStringLiteral("Perez Lara"));
        // Rosa's row is left untouched.
        QCOMPARE(columna(QStringLiteral("apellido_doctor"), rosa).toString(), QStringLiteral("Mejia"));
    }

    // "Cancelar" puts the row chosen in the list back into the boxes as it is stored; the list is not
    // read again, so a doctor added at another desk meanwhile is not listed yet.
    void cancelShowsTheChosenRowAgain_data() {
        QTest::addColumn<bool>("agregando");
        QTest::newRow("adding") << true;
        QTest::newRow("modifying") << false;
    }
    void cancelShowsTheChosenRowAgain() {
        QFETCH(bool, agregando);
        tavtest::Mundo mundo;
        tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia"));
        const qint64 juan = tavtest::addDoctor(QStringLiteral("Juan"), QStringLiteral("Perez"));
        Fdoctores& w = tavtest::showWindow<Fdoctores>();
        // Juan, in row 1, is chosen before editing starts.
        tavtest::selectRow(w.DataGrid1, 1);
        click(agregando ? w.agregar : w.modificar);
        w.Text1->clear();
        typeText(w.Text1, QStringLiteral("Julio"));
        w.Text6->clear();
        typeText(w.Text6, QStringLiteral("12"));
        // A doctor is added directly, behind the window, while it is still editing.
        tavtest::addDoctor(QStringLiteral("Ana"), QStringLiteral("Rivas"));
        click(w.cancelar);
        // After Cancelar, Juan is shown again as stored, not with the typed "Julio" or 12.
        QCOMPARE(w.codigo(), juan);
        QCOMPARE(w.Text1->text(), QStringLiteral("Juan"));
        QCOMPARE(w.Text2->text(), QStringLiteral("Perez"));
        // The list still has two rows with row 1 chosen, although the table now holds three
        // doctors.
        QCOMPARE(w.DataGrid1->rowCount(), 2);
        QCOMPARE(w.DataGrid1->row(), 1);
        QVERIFY(w.agregar->isEnabled() && w.modificar->isEnabled() && w.eliminar->isEnabled());
        QVERIFY(!w.guardar->isEnabled() && !w.cancelar->isEnabled() && !w.Text1->isEnabled());
        QCOMPARE(doctores(), 3);
        QCOMPARE(columna(QStringLiteral("nombre_doctor"), juan).toString(), QStringLiteral("Juan"));
        // Cancelar shows no message.
        QVERIFY(mundo.dialogs.shown().isEmpty());
    }

    void deleteAsksFirst_data() {
        QTest::addColumn<int>("respuesta");
        // The answer is carried as an int and turned back into an Answer with Answer(respuesta).
        QTest::newRow("no") << int(Answer::No);
        QTest::newRow("yes") << int(Answer::Yes);
    }
    void deleteAsksFirst() {
        QFETCH(int, respuesta);
        tavtest::Mundo mundo;
        const qint64 rosa = tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia"));
        tavtest::addDoctor(QStringLiteral("Juan"), QStringLiteral("Perez"));
        Fdoctores& w = tavtest::showWindow<Fdoctores>();
        // Rosa, the doctor added first, is the one shown, so she is the one to be deleted.
        mundo.dialogs.expectMessage(QStringLiteral("¿ Esta seguro que desea eliminar el registro ?"),
                                    Answer(respuesta));
        if (Answer(respuesta) == Answer::Yes)
            mundo.dialogs.expectMessage(QStringLiteral("El registro ha sido eliminado satisfactoriamente"));
        click(w.eliminar);
        QVERIFY(mundo.dialogs.done());
        // Yes deletes: Enter answers No.
        QVERIFY(mundo.dialogs.shown().first().defaultAnswer == Answer::No);
        // On No nothing changes, and Rosa is still shown.
        if (Answer(respuesta) == Answer::No) {
            QCOMPARE(doctores(), 2);
            QCOMPARE(w.Text1->text(), QStringLiteral("Rosa"));
            return;
        }
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM doctores WHERE cod_doctor = ?"), {rosa}),
                 0);
        // After the delete the list holds only Juan, yet the boxes are cleared rather than showing
        // him, and the rate goes back to "0".
        QCOMPARE(w.DataGrid1->rowCount(), 1);
        QCOMPARE(w.Text1->text(), QString());
        QCOMPARE(w.Text6->text(), QStringLiteral("0"));
        // Nothing is shown now: modify does nothing.
        click(w.modificar);
        QVERIFY(!w.guardar->isEnabled());
    }

    // Another desk deleted the doctor shown: nothing is written and the failure is said.
    void aRowGoneWritesNothing_data() {
        QTest::addColumn<bool>("borrar");
        QTest::newRow("modify") << false;
        QTest::newRow("delete") << true;
    }
    void aRowGoneWritesNothing() {
        QFETCH(bool, borrar);
        tavtest::Mundo mundo;
        const qint64 rosa = tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia"));
        tavtest::addDoctor(QStringLiteral("Juan"), QStringLiteral("Perez"));
        Fdoctores& w = tavtest::showWindow<Fdoctores>();
        if (!borrar)
            click(w.modificar);
        // Rosa is deleted behind the window after it loaded her, and in the modify row also after
        // Modificar was pressed.
        tav::data::exec(QStringLiteral("DELETE FROM doctores WHERE cod_doctor = ?"), {rosa});
        if (borrar)
            mundo.dialogs.expectMessage(QStringLiteral("¿ Esta seguro que desea eliminar el registro ?"),
                                        Answer::Yes);
        // On a delete the failure follows the confirmation; on a change it comes straight from
        // Guardar.
        mundo.dialogs.expectMessage(
            QStringLiteral("No se pudo completar la operacion. No se guardo ningun cambio."));
        click(borrar ? w.eliminar : w.guardar);
        QCOMPARE(mundo.dialogs.last().icon, Icon::Critical);
        QCOMPARE(doctores(), 1);
        // The window then shows Juan, the remaining doctor, and browses again.
        QCOMPARE(w.Text1->text(), QStringLiteral("Juan"));
        QVERIFY(!w.guardar->isEnabled());
    }
};

TAV_TEST(TstFdoctores);
#include "tst_fdoctores.moc"
