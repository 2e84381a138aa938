/*
 * Drives the patients window through its grid, search box, edit buttons and message boxes, and
 * checks both what the clerk sees and what reaches the Pacientes table. Each test gets a fresh
 * Entorno from init. It seeds insurers, patients, invoices or cxc rows, then gets the window from
 * abrir and works its widgets with click, choose and the typing helpers. An expected message must
 * be queued on env->dialogs before the click that raises it, and some tests then check with done()
 * that the queue was used up. Ages are read against the environment's clock, and one test puts a
 * recording double in place of the history window.
 */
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

namespace {

// The history window as the patients window sees it: it notes each opening.
class HistorialDoble : public tav::forms::Form, public HistorialPaciente {
public:
    // Shared record of every patient handed to the double, read back by the test through
    // tav::forms::state<HistorialDoble>() rather than through a window instance.
    struct State {
        QList<PacienteHistorial> abiertos;
    };
    // Appends the patient to the shared state instead of showing anything, so the test can count
    // the openings and check each field the patients window filled in.
    void mostrarhistorial(const PacienteHistorial& p) override {
        tav::forms::state<HistorialDoble>().abiertos << p;
    }
};

} // namespace

// Test class for the patients window: every private slot is one test, and those with a _data twin
// run once for each row that twin adds.
class TstPacientes : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

private slots:
    // A new Entorno before each test, so no database rows, dialog expectations or clock setting
    // carry over from one test to the next.
    void init() { env = std::make_unique<Entorno>(); }
    // Releasing the environment here lets the next init start from nothing.
    void cleanup() { env.reset(); }

    // With no patients the window warns once, under the program title, and still shows a header
    // plus one blank row: rows() is 2 and no patient is selected (pacienteactual 0).
    void emptyTableSaysSoAndKeepsOneEmptyRow() {
        env->dialogs.expectMessage(QStringLiteral("no existe ningun paciente creado hasta el momento"));
        Form5& f = abrir();
        // The window records itself as the current screen number 5 when it opens.
        QCOMPARE(pantallaactual, 5);
        QCOMPARE(f.Grid1->rows(), 2);
        QCOMPARE(f.Grid1->textMatrix(0, 0), QStringLiteral("CODIGO"));
        // Column 12 is the last header checked; it bounds the column layout the other tests read
        // by index.
        QCOMPARE(f.Grid1->textMatrix(0, 12), QStringLiteral("ADULTO"));
        QCOMPARE(f.pacienteactual, 0);
        QCOMPARE(env->dialogs.shown().last().title, tav::dialogs::programTitle());
    }

    // The list is ordered by name, not by insertion: Bruno is added first but Ana heads the list
    // and is the patient shown.
    void listShowsPatientsWithAgeAndInsurer() {
        addInsurer(3, QStringLiteral("Seguros Atlas"));
        const qint64 bruno = addPatient({QStringLiteral("Bruno"), QStringLiteral("Diaz"),
                                         QStringLiteral("Masculino"), QStringLiteral("1980-06-15"), 3, true});
        const qint64 ana = addPatient({QStringLiteral("Ana"), QStringLiteral("Lopez"),
                                       QStringLiteral("Femenino"), QStringLiteral("2013-07-20"), 0, false});
        // A row written straight into the table with only a name and insurer code 9 must not
        // appear in the grid; the expected column holds just the two patients and the trailing
        // blank.
        tav::data::exec(
            QStringLiteral("INSERT INTO Pacientes (nombre_paciente, cod_seguro) VALUES ('Sin fila', 9)"));
        Form5& f = abrir();
        // The final empty string is the blank row the grid keeps after the patients.
        QCOMPARE(column(f.Grid1, 1), (QStringList{"Ana", "Bruno", ""}));
        QCOMPARE(f.pacienteactual, ana);
        QCOMPARE(f.Text2->text(), QStringLiteral("Ana"));
        // Stored as ISO text, the birth date is shown day/month/year in column 4.
        QCOMPARE(f.Grid1->textMatrix(1, 4), QStringLiteral("20/07/2013"));
        // Age counts whole calendar months and ignores the day: born July 2013, with the clock in
        // August 2014, gives 13 months, which reads as 1 year 1 month.
        QCOMPARE(f.Label12->text(), QStringLiteral("1 Años 1 meses"));
        QVERIFY(f.Option1->isChecked());
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("0 Sin Seguro"));

        // Clicking row 2 loads Bruno into every field, including the sex box, birth date, the
        // insured option and the insurer shown as "code name".
        clickCell(f.Grid1, 2);
        QCOMPARE(f.pacienteactual, bruno);
        QCOMPARE(f.Text3->text(), QStringLiteral("Diaz"));
        QCOMPARE(f.Combo2->currentText(), QStringLiteral("Masculino"));
        QCOMPARE(f.fechanacimiento(), QDate(1980, 6, 15));
        // June 1980 to August 2014 is 410 months, 34×12+2, so 34 years 2 months, although the
        // fifteenth of the birth month is not yet a full month past.
        QCOMPARE(f.Label12->text(), QStringLiteral("34 Años 2 meses"));
        QVERIFY(f.Option2->isChecked());
        QVERIFY(f.Check1->isChecked());
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("3 Seguros Atlas"));

        // The header changes nothing; the empty last row leaves no patient but keeps the fields.
        clickCell(f.Grid1, 0);
        // A header click leaves the selection on Bruno.
        QCOMPARE(f.pacienteactual, bruno);
        clickCell(f.Grid1, 3);
        // The blank row clears the current patient code but leaves Bruno's data on screen.
        QCOMPARE(f.pacienteactual, 0);
        QCOMPARE(f.Text2->text(), QStringLiteral("Bruno"));
    }

    // "Cancelar" names the insurer of the patient it shows again, as a load or a click names it.
    void cancelarNamesTheInsurer_data() {
        // agregando picks Agregar or Modificar before Cancelar; fila is the grid row clicked
        // first, where row 1 is Ana, not insured, and row 2 is Bruno, insured with code 3.
        QTest::addColumn<bool>("agregando");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("seguro");
        QTest::newRow("after Agregar, insured") << true << 2 << "3 Seguros Atlas";
        QTest::newRow("after Modificar, insured") << false << 2 << "3 Seguros Atlas";
        QTest::newRow("after Agregar, not insured") << true << 1 << "0 Sin Seguro";
        QTest::newRow("after Modificar, not insured") << false << 1 << "0 Sin Seguro";
    }
    // Each round opens an edit and cancels it, then checks that the shown patient's name, insurer
    // text and insured option come back and the insurer box is locked again.
    void cancelarNamesTheInsurer() {
        QFETCH(bool, agregando);
        QFETCH(int, fila);
        QFETCH(QString, seguro);
        addInsurer(3, QStringLiteral("Seguros Atlas"));
        addPatient({QStringLiteral("Bruno"), QStringLiteral("Diaz"), QStringLiteral("Masculino"),
                    QStringLiteral("1980-06-15"), 3, true});
        addPatient({QStringLiteral("Ana"), QStringLiteral("Lopez"), QStringLiteral("Femenino"),
                    QStringLiteral("2013-07-20"), 0, false});
        Form5& f = abrir();
        clickCell(f.Grid1, fila);
        // The second round shows that one Cancelar leaves the window fit for another edit and
        // another cancel.
        for (int vez = 0; vez < 2; ++vez) {
            click(agregando ? f.agregar : f.modificar);
            click(f.cancelar);
            QCOMPARE(f.Text2->text(), fila == 1 ? QStringLiteral("Ana") : QStringLiteral("Bruno"));
            QCOMPARE(f.Combo1->currentText(), seguro);
            // Option2, the insured choice, must be checked only for Bruno.
            QCOMPARE(f.Option2->isChecked(), fila == 2);
            QVERIFY(!f.Combo1->isEnabled());
        }
    }

    // Birth dates entered while adding, against the environment's clock, which these rows place in
    // the month of the "today" row.
    void ageText_data() {
        QTest::addColumn<QDate>("nacimiento");
        QTest::addColumn<QString>("edad");
        // The last day of a month 13 calendar months back still counts 13 months: the day of the
        // month does not lower the count.
        QTest::newRow("13 months") << QDate(2013, 7, 31) << "1 Años 1 meses";
        QTest::newRow("12 months") << QDate(2013, 8, 31) << "1 Años 0 meses";
        QTest::newRow("11 months") << QDate(2013, 9, 1) << "0 Años 11 meses";
        // Born on the clock's own date gives zero years and zero months, not an empty text.
        QTest::newRow("today") << QDate(2014, 8, 1) << "0 Años 0 meses";
        // A date to come has no age yet: "Guardar" refuses it.
        QTest::newRow("later this month") << QDate(2014, 8, 31) << "";
    }
    // The label updates as soon as the date box changes while adding, with no save in between.
    void ageText() {
        QFETCH(QDate, nacimiento);
        QFETCH(QString, edad);
        // A default patient keeps the window from opening on the empty-table warning.
        addPatient();
        Form5& f = abrir();
        click(f.agregar);
        f.DT->setDate(nacimiento);
        QCOMPARE(f.Label12->text(), edad);
    }

    // The short text shows the years of the full age text, counted by months as it counts them.
    void shortAgeAgreesWithTheFullAge_data() {
        // nacimiento is ISO text stored with the patient, hoy is the clock date, corta is the
        // label after a cancel, completa is the label on load.
        QTest::addColumn<QString>("nacimiento");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QString>("corta");
        QTest::addColumn<QString>("completa");
        // March 2014 minus June 1980 is 405 months, 33×12+9; the short text takes the same 33
        // years.
        QTest::newRow("month before the birthday") << "1980-06-15" << QDate(2014, 3, 1) << "33 años"
                                                   << "33 Años 9 meses";
        QTest::newRow("after the birthday") << "1980-06-15" << QDate(2014, 8, 1) << "34 años"
                                            << "34 Años 2 meses";
        // The birthday day has not come yet, but 408 months is exactly 34 years, so the short text
        // must say 34, not 33.
        QTest::newRow("birthday month, before the day") << "1980-06-15" << QDate(2014, 6, 1) << "34 años"
                                                        << "34 Años 0 meses";
        // December 2026 minus June 1978 is 582 months, 48×12+6.
        QTest::newRow("half a year past") << "1978-06-02" << QDate(2026, 12, 14) << "48 años"
                                          << "48 Años 6 meses";
    }
    void shortAgeAgreesWithTheFullAge() {
        QFETCH(QString, nacimiento);
        QFETCH(QDate, hoy);
        QFETCH(QString, corta);
        QFETCH(QString, completa);
        // The clock is set before the patient and window exist, so both the load and the cancel
        // read this date.
        env->clock.setDate(hoy);
        addPatient({QStringLiteral("Ana"), QStringLiteral("Lopez"), QStringLiteral("Femenino"), nacimiento, 0,
                    false});
        Form5& f = abrir();
        // Loading shows the full text with months.
        QCOMPARE(f.Label12->text(), completa);
        click(f.agregar);
        click(f.cancelar);
        QCOMPARE(f.Text2->text(), QStringLiteral("Ana"));
        // After Agregar then Cancelar the same patient is shown again, but the label takes the
        // short lowercase form with years only.
        QCOMPARE(f.Label12->text(), corta);
    }

    // apellido switches the search to surnames through Option4; nombres is the sorted set of first
    // names the grid must list.
    void searchTakesTypedTextLiterally_data() {
        QTest::addColumn<bool>("apellido");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("nombres");
        // First-name search matches at the start only, ignoring case: "an" finds Ana and Anabel
        // but not Juan_Carlos.
        QTest::newRow("first names begin with") << false << "an" << QStringList{"Ana", "Anabel"};
        // Surname search matches anywhere: "ez" finds Lopez and Ana%Perez.
        QTest::newRow("surnames contain") << true << "ez" << QStringList{"Ana", "Mario"};
        // The underscore is a plain letter here: Juanxcarlos must not match.
        QTest::newRow("underscore") << false << "Juan_" << QStringList{"Juan_Carlos"};
        // A percent sign matches only a surname that holds one.
        QTest::newRow("percent") << true << "%" << QStringList{"Mario"};
        QTest::newRow("quote") << true << "O'B" << QStringList{"Anabel"};
        // In C++ the literal "\\x" is the two characters backslash and x, found only in the
        // surname Back\xslash.
        QTest::newRow("backslash") << true << "\\x" << QStringList{"Luis"};
        QTest::newRow("no match") << false << "zz" << QStringList{};
        QTest::newRow("accented") << false << "Íñ" << QStringList{"Íñigo"};
        // Case folding covers accented capitals: lowercase accented input must find the
        // capitalised name.
        QTest::newRow("accented in small letters") << false << "íñ" << QStringList{"Íñigo"};
        QTest::newRow("accented in mixed case") << false << "ÍñIG" << QStringList{"Íñigo"};
        // Capitals with an accented letter must match a surname stored in lowercase, somewhere
        // inside it.
        QTest::newRow("surname with ñ in capitals") << true << "PEÑA" << QStringList{"Luisa"};
    }
    void searchTakesTypedTextLiterally() {
        QFETCH(bool, apellido);
        QFETCH(QString, texto);
        QFETCH(QStringList, nombres);
        // Eight patients with surnames holding a quote, a percent sign, an underscore look-alike,
        // a backslash and accented letters, so each row meets one special character.
        for (const auto& [n, a] :
             std::initializer_list<std::pair<const char*, const char*>>{{"Ana", "Lopez"},
                                                                        {"Anabel", "O'Brien"},
                                                                        {"Mario", "Ana%Perez"},
                                                                        {"Juan_Carlos", "Ruiz"},
                                                                        {"Juanxcarlos", "Garcia"},
                                                                        {"Luis", "Back\\xslash"},
                                                                        {"Íñigo", "Mora"},
                                                                        {"Luisa", "de la peña"}})
            addPatient({QString::fromUtf8(n), QString::fromUtf8(a)});
        Form5& f = abrir();
        if (apellido)
            click(f.Option4);
        // Typing filters the grid at once; no button is pressed.
        tavtest::typeText(f.Text1, texto);
        // The grid order is not part of what is checked, so the names are sorted before the
        // compare.
        QStringList listados = column(f.Grid1, 1);
        listados.sort();
        QCOMPARE(listados, nombres);
        // The search leaves the fields alone.
        QCOMPARE(f.Text2->text(), QStringLiteral("Ana"));
    }

    // A pasted text far longer than any name is searched by its start, without a failure.
    void longPastedSearchFindsNothingQuietly() {
        // Only one patient, whose name starts the pasted text.
        addPatient({QStringLiteral("Íñigo")});
        Form5& f = abrir();
        // As many two-byte letters as the box takes: far beyond the pattern length the database matches.
        QApplication::clipboard()->setText(QStringLiteral("Íñigo") + QString(60000, QChar(0xf1)));
        f.Text1->setFocus();
        QTest::keySequence(f.Text1, QKeySequence::Paste);
        // The cut text is still longer than any name, so the grid must list nothing.
        QCOMPARE(f.Text1->text().size(), f.Text1->maxLength());
        QCOMPARE(column(f.Grid1, 1), QStringList{});
        QApplication::clipboard()->setText(QStringLiteral("íñ"));
        f.Text1->clear();
        // paste() into a cleared box must search again and find the name from its lowercase
        // accented start.
        f.Text1->paste();
        QCOMPARE(column(f.Grid1, 1), QStringList{QStringLiteral("Íñigo")});
        // No message box may appear for the long search.
        QVERIFY(env->dialogs.shown().isEmpty());
    }

    // When opened, the grid holds header, two patients and a blank row, so four rows.
    void emptiedSearchListsWithoutEmptyRow() {
        addPatient({QStringLiteral("Ana")});
        addPatient({QStringLiteral("Bruno")});
        Form5& f = abrir();
        QCOMPARE(f.Grid1->rows(), 4);
        // "B" then a backspace leaves the box empty again; the list it redraws has header and two
        // patients but no blank row.
        tavtest::typeText(f.Text1, QStringLiteral("B\b"));
        QCOMPARE(f.Grid1->rows(), 3);
        QCOMPARE(column(f.Grid1, 1).contains(QString()), false);
    }

    // Each row fills only part of the form; mensaje is the first rule broken and foco is the
    // widget that must get focus afterwards.
    void saveChecksInOrder_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("apellido");
        QTest::addColumn<bool>("conseguro");
        QTest::addColumn<QString>("seguro");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("foco");
        // With everything empty and the insured option on, the name message wins, so name is
        // checked before surname and insurer.
        QTest::newRow("nothing") << ""
                                 << "" << true << ""
                                 << "Debe ingresar el nombre"
                                 << "Text2";
        QTest::newRow("no surname") << "Ana"
                                    << "" << false << ""
                                    << "Debe ingresar el apellido"
                                    << "Text3";
        // An insured patient with no insurer chosen is refused.
        QTest::newRow("no insurer") << "Ana"
                                    << "Lopez" << true << ""
                                    << "Debe ingresar el seguro"
                                    << "Combo1";
        // Choosing the entry for code 0 is refused as well when the insured option is on.
        QTest::newRow("insurer 0") << "Ana"
                                   << "Lopez" << true << "0 Sin Seguro"
                                   << "el codigo del seguro no puede ser 0 Sin Seguro"
                                   << "Combo1";
    }
    void saveChecksInOrder() {
        QFETCH(QString, nombre);
        QFETCH(QString, apellido);
        QFETCH(bool, conseguro);
        QFETCH(QString, seguro);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        addInsurer(3, QStringLiteral("Seguros Atlas"));
        addPatient();
        // One existing patient makes the count check below tell whether anything was inserted.
        Form5& f = abrir();
        click(f.agregar);
        tavtest::typeText(f.Text2, nombre);
        tavtest::typeText(f.Text3, apellido);
        if (conseguro)
            click(f.Option2);
        if (!seguro.isEmpty())
            choose(f.Combo1, seguro);
        // The message has to be queued before the click because Guardar raises it during that
        // click.
        env->dialogs.expectMessage(mensaje);
        click(f.guardar);
        // Validation messages carry no icon.
        QCOMPARE(env->dialogs.last().icon, tav::dialogs::Icon::None);
        QCOMPARE(f.focusWidget() ? f.focusWidget()->objectName() : QString(), foco);
        // modoedicion stays 1, the adding state, so the clerk can correct the field and save again
        // with the typed name still there.
        QCOMPARE(f.modoedicion, 1);
        QVERIFY(f.guardar->isEnabled());
        QCOMPARE(f.Text2->text(), nombre);
        // A refused save must not insert a row.
        QCOMPARE(countPatients(), 1);
    }

    void addsPatient_data() {
        QTest::addColumn<bool>("conseguro");
        QTest::addColumn<qint64>("codigo");
        // codigo is the cod_seguro value expected in the table.
        QTest::newRow("with insurer") << true << qint64(3);
        // "Sin seguro" stores no insurer whatever the insurer box shows.
        QTest::newRow("without insurer") << false << qint64(0);
    }
    // Fills every field, saves a new patient and reads back each stored column.
    void addsPatient() {
        QFETCH(bool, conseguro);
        QFETCH(qint64, codigo);
        addInsurer(3, QStringLiteral("Seguros Atlas"));
        addPatient({QStringLiteral("Ana")});
        Form5& f = abrir();
        click(f.agregar);
        // The grid is locked while adding, so no click can load another patient over the form.
        QVERIFY(!f.Grid1->isEnabled());
        // The insurer box holds two entries, and the added insurer is the second, shown as "code
        // name".
        QCOMPARE(f.Combo1->count(), 2);
        QCOMPARE(f.Combo1->itemText(1), QStringLiteral("3 Seguros Atlas"));
        tavtest::typeText(f.Text2, QStringLiteral("Zoë"));
        tavtest::typeText(f.Text3, QStringLiteral("Peña"));
        choose(f.Combo2, QStringLiteral("Masculino"));
        f.DT->setDate(QDate(2001, 2, 3));
        tavtest::typeText(f.Text4, QStringLiteral("Col. Palmira"));
        tavtest::typeText(f.Text5, QStringLiteral("2222"));
        tavtest::typeText(f.Text6, QStringLiteral("9999"));
        tavtest::typeText(f.Text7, QStringLiteral("3333"));
        tavtest::typeText(f.Text9, QStringLiteral("z@p.hn"));
        click(f.Check1);
        click(f.Option2);
        choose(f.Combo1, QStringLiteral("3 Seguros Atlas"));
        // Without insurer the box still shows code 3, but Option1 must make the save store 0 and
        // asegurado 0.
        if (!conseguro)
            click(f.Option1);
        env->dialogs.expectMessage(QStringLiteral("El paciente se ingreso exitosamente"));
        click(f.guardar);

        // The new code is found by name because the table assigns it.
        const qint64 nuevo =
            tav::data::scalar(
                QStringLiteral("SELECT cod_paciente FROM Pacientes WHERE nombre_paciente = 'Zoë'"))
                .toLongLong();
        // A code of 0 would mean no row was found, so it must be positive.
        QVERIFY(nuevo > 0);
        // Columns in the order of the expected values below; fax_cliente holds the value typed
        // into Text7.
        const QStringList columnas{"apellido_paciente",  "sexo",         "fecha_nacimiento",
                                   "direccion_paciente", "tel_paciente", "cel_paciente",
                                   "fax_cliente",        "correo",       "cod_seguro",
                                   "asegurado",          "eadulto"};
        QStringList valores;
        for (const QString& c : columnas)
            valores << patientField(nuevo, c).toString();
        // The birth date is stored as ISO text and eadulto is stored as 1 after the check box was
        // clicked.
        QCOMPARE(valores,
                 (QStringList{"Peña", "Masculino", "2001-02-03", "Col. Palmira", "2222", "9999", "3333",
                              "z@p.hn", QString::number(codigo), conseguro ? "1" : "0", "1"}));
        // Back to browsing, the first listed patient shown.
        QVERIFY(f.agregar->isEnabled() && !f.guardar->isEnabled() && f.Grid1->isEnabled());
        // Fields lock again once browsing resumes.
        QVERIFY(!f.Text2->isEnabled());
        QCOMPARE(f.Text2->text(), QStringLiteral("Ana"));
        // The new name takes its place in name order, before the blank row.
        QCOMPARE(column(f.Grid1, 1), (QStringList{"Ana", "Zoë", ""}));
    }

    // The insurer box shows "code name" and carries the code: a name that starts with digits is
    // stored under its own insurer, on adding and on changing the patient.
    void insurerIsStoredByItsCodeNotItsText() {
        // Insurer 3 is named "12 Horas", so its text starts with the code of insurer 12; only the
        // item data can tell them apart.
        addInsurer(3, QStringLiteral("12 Horas"));
        addInsurer(12, QStringLiteral("Doce"));
        addPatient({QStringLiteral("Ana")});
        Form5& f = abrir();
        click(f.agregar);
        QCOMPARE(f.Combo1->findText(QStringLiteral("3 12 Horas")) >= 0, true);
        // itemData holds 3 for that text, and this is the value that has to be stored.
        QCOMPARE(f.Combo1->itemData(f.Combo1->findText(QStringLiteral("3 12 Horas"))).toLongLong(), 3);
        tavtest::typeText(f.Text2, QStringLiteral("Zoë"));
        tavtest::typeText(f.Text3, QStringLiteral("Peña"));
        click(f.Option2);
        // elegir is used here to pick the insurer entry by its text.
        tavtest::elegir(f.Combo1, QStringLiteral("3 12 Horas"));
        env->dialogs.expectMessage(QStringLiteral("El paciente se ingreso exitosamente"));
        click(f.guardar);
        const qint64 zoe =
            tav::data::scalar(QStringLiteral("SELECT cod_paciente FROM Pacientes WHERE nombre_paciente = ?"),
                              {QStringLiteral("Zoë")})
                .toLongLong();
        // Stored as 3, not 12, though the shown text has "12" after the code.
        QCOMPARE(patientField(zoe, QStringLiteral("cod_seguro")).toLongLong(), 3);

        // Shown again and saved unchanged, the patient keeps insurer 3.
        clickCell(f.Grid1, tavtest::rowOf(f.Grid1, QStringLiteral("Zoë"), 1));
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("3 12 Horas"));
        click(f.modificar);
        // Entering Modificar keeps the insurer shown on load.
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("3 12 Horas"));
        // The address is cleared first so that typing replaces it instead of adding to it.
        f.Text4->clear();
        tavtest::typeText(f.Text4, QStringLiteral("Centro"));
        env->dialogs.expectMessage(QStringLiteral("El paciente se modifico exitosamente"));
        click(f.guardar);
        // A save that only changed the address leaves the insurer at 3.
        QCOMPARE(patientField(zoe, QStringLiteral("cod_seguro")).toLongLong(), 3);
        QCOMPARE(patientField(zoe, QStringLiteral("direccion_paciente")).toString(),
                 QStringLiteral("Centro"));

        // Moved to insurer 12, it stores 12.
        clickCell(f.Grid1, tavtest::rowOf(f.Grid1, QStringLiteral("Zoë"), 1));
        click(f.modificar);
        tavtest::elegir(f.Combo1, QStringLiteral("12 Doce"));
        env->dialogs.expectMessage(QStringLiteral("El paciente se modifico exitosamente"));
        click(f.guardar);
        // Choosing the other entry stores its own code, 12.
        QCOMPARE(patientField(zoe, QStringLiteral("cod_seguro")).toLongLong(), 12);
    }

    // After a save the focus waits on "Agregar", where the next patient starts, never on "Eliminar".
    void focusWaitsOnAgregarAfterASave_data() {
        QTest::addColumn<bool>("agregando");
        QTest::newRow("added") << true;
        QTest::newRow("changed") << false;
    }
    // Adding takes a name and surname; changing takes a new phone number. Either way, Guardar must
    // leave the focus on agregar.
    void focusWaitsOnAgregarAfterASave() {
        QFETCH(bool, agregando);
        addPatient({QStringLiteral("Ana")});
        Form5& f = abrir();
        // Focus is read through focusWidget, so the window is made active before the click.
        QApplication::setActiveWindow(&f);
        if (agregando) {
            click(f.agregar);
            tavtest::typeText(f.Text2, QStringLiteral("Bruno"));
            tavtest::typeText(f.Text3, QStringLiteral("Diaz"));
            env->dialogs.expectMessage(QStringLiteral("El paciente se ingreso exitosamente"));
        } else {
            click(f.modificar);
            tavtest::typeText(f.Text5, QStringLiteral("2233"));
            env->dialogs.expectMessage(QStringLiteral("El paciente se modifico exitosamente"));
        }
        // A real mouse click on Guardar, as the clerk would make it.
        QTest::mouseClick(f.guardar, Qt::LeftButton);
        // done() confirms that the success message was shown and nothing else.
        QVERIFY(env->dialogs.done());
        QCOMPARE(f.focusWidget() ? f.focusWidget()->objectName() : QString(), QStringLiteral("agregar"));
        QVERIFY(f.agregar->isEnabled());
    }

    // The toolkit's own box after "Guardar", as the clerk sees it: its text and its title whole, the
    // box inside the patients window and centred over it, for short messages and one long enough for
    // Qt to wrap; twice, as one patient is saved after another.
    void saveMessageStandsWholeOverTheWindow_data() {
        // accion is agregar, modificar or seguro; mensaje is the text the real QMessageBox must
        // show.
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("added") << "agregar" << exito(true);
        QTest::newRow("changed") << "modificar" << exito(false);
        QTest::newRow("insurer kept for its receivables")
            << "seguro"
            << "No puede cambiar el seguro del paciente ya que tiene cuentas por cobrar pendientes";
    }
    void saveMessageStandsWholeOverTheWindow() {
        QFETCH(QString, accion);
        QFETCH(QString, mensaje);
        // Bruno is insured with code 3 and gets a pending cxc row, so in the "seguro" rows Guardar
        // is refused.
        const qint64 bruno = Entorno::brunoAsegurado(3);
        tav::data::exec(QStringLiteral("INSERT INTO cxc (factura, cod_paciente, estado) VALUES (7, ?, 0)"),
                        {bruno});
        Form5& f = abrir();
        QApplication::setActiveWindow(&f);
        // The window has to be active and framed before the box geometry is compared with it.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        tavtest::waitFramed(f);
        // Two rounds: each saves, or tries to save, and checks the box again.
        for (int vez = 0; vez < 2; ++vez) {
            if (accion == QLatin1String("agregar")) {
                click(f.agregar);
                tavtest::typeText(f.Text2, QStringLiteral("Zoë"));
                tavtest::typeText(f.Text3, QStringLiteral("Peña"));
            } else if (accion == QLatin1String("modificar")) {
                click(f.modificar);
                // The phone is 2230 then 2231, so after two saves the stored value shows the
                // second one reached the table.
                tavtest::escribir(f.Text5, QString::number(2230 + vez));
            } else {
                // Modificar only in the first round: a refused save leaves the window in edit
                // mode, so the second round changes the insurer again without it.
                if (vez == 0)
                    click(f.modificar);
                choose(f.Combo1, QStringLiteral("4 Seguros Beta"));
            }
            // Starts as a non-empty marker, so if the callback never sees a box the compare below
            // fails.
            QString cortada = QStringLiteral("no box");
            QRect caja;
            // The box's own height without its frame, used for the title bar allowance below.
            int alto = 0;
            const QString texto =
                tavtest::onQtMessageBox([&] { QTest::mouseClick(f.guardar, Qt::LeftButton); },
                                        [&](QMessageBox& box) {
                                            tavtest::waitFramed(box);
                                            // cajaCortada must return an empty string for the box
                                            // to count as whole.
                                            cortada = tavtest::cajaCortada(&box);
                                            caja = tavtest::marco(box);
                                            alto = box.height();
                                            click(box.button(QMessageBox::Ok));
                                        });
            QCOMPARE(texto, mensaje);
            QCOMPARE(cortada, QString());
            const QRect ventana = tavtest::marco(f);
            // Centred, frames included. The patients window has no frame, and no other window of
            // the program is shown: the box's frame is not known before it shows, and it may stand
            // as much as half its title bar off.
            const QPoint desvio = caja.center() - ventana.center();
            // Horizontal centres must agree within 1 pixel. The vertical allowance is half the
            // frame's extra height plus 1: a frame 30 pixels taller than the box gives 16.
            QVERIFY2(ventana.contains(caja) && qAbs(desvio.x()) <= 1 &&
                         qAbs(desvio.y()) <= (caja.height() - alto) / 2 + 1,
                     qPrintable(QStringLiteral("box %1,%2 %3x%4 over window %5,%6 %7x%8")
                                    .arg(caja.x())
                                    .arg(caja.y())
                                    .arg(caja.width())
                                    .arg(caja.height())
                                    .arg(ventana.x())
                                    .arg(ventana.y())
                                    .arg(ventana.width())
                                    .arg(ventana.height())));
        }
        // Two rounds of adding create two patients with the surname Peña.
        if (accion == QLatin1String("agregar"))
            QCOMPARE(tav::data::scalar(
                         QStringLiteral("SELECT COUNT(*) FROM Pacientes WHERE apellido_paciente = ?"),
                         {QStringLiteral("Peña")})
                         .toInt(),
                     2);
        else if (accion == QLatin1String("modificar"))
            QCOMPARE(patientField(bruno, QStringLiteral("tel_paciente")).toString(), QStringLiteral("2231"));
        // In every row Bruno keeps insurer 3: neither a new patient, a phone change nor a refused
        // change of insurer alters it.
        QCOMPARE(patientField(bruno, QStringLiteral("cod_seguro")).toLongLong(), 3);
    }

    // The cxc row's estado is the only thing that differs between the rows; both expect the same
    // refusals.
    void insurerStaysWhileReceivablesExist_data() {
        QTest::addColumn<int>("estado");
        QTest::newRow("pending") << 0;
        QTest::newRow("settled") << 1;
    }
    void insurerStaysWhileReceivablesExist() {
        QFETCH(int, estado);
        const qint64 bruno = Entorno::brunoAsegurado(3);
        tav::data::exec(QStringLiteral("INSERT INTO cxc (factura, cod_paciente, estado) VALUES (7, ?, ?)"),
                        {bruno, estado});
        Form5& f = abrir();
        click(f.modificar);
        // An insured patient's insurer box unlocks on Modificar, and seguroanterior holds the
        // shown insurer text for comparison on save.
        QVERIFY(f.Combo1->isEnabled());
        QCOMPARE(f.seguroanterior, QStringLiteral("3 Seguros Atlas"));
        const QString rechazo = QStringLiteral(
            "No puede cambiar el seguro del paciente ya que tiene cuentas por cobrar pendientes");

        choose(f.Combo1, QStringLiteral("4 Seguros Beta"));
        env->dialogs.expectMessage(rechazo);
        click(f.guardar);
        // After the refusal the box goes back to the former insurer and the window stays in edit
        // mode (2).
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("3 Seguros Atlas"));
        QCOMPARE(f.modoedicion, 2);

        // "Sin seguro" is a change of insurer too.
        click(f.Option1);
        env->dialogs.expectMessage(rechazo);
        click(f.guardar);
        QVERIFY(f.Option2->isChecked());
        QCOMPARE(patientField(bruno, QStringLiteral("cod_seguro")).toLongLong(), 3);
        // The refused saves stored nothing, so the address is still null.
        QVERIFY(patientField(bruno, QStringLiteral("direccion_paciente")).isNull());

        // The same insurer with other data saves.
        f.Text4->clear();
        tavtest::typeText(f.Text4, QStringLiteral("Barrio Abajo"));
        env->dialogs.expectMessage(QStringLiteral("El paciente se modifico exitosamente"));
        click(f.guardar);
        QCOMPARE(patientField(bruno, QStringLiteral("direccion_paciente")).toString(),
                 QStringLiteral("Barrio Abajo"));
        // Once the insurer is the one held before, the save goes through and keeps insurer 3 and
        // asegurado 1.
        QCOMPARE(patientField(bruno, QStringLiteral("cod_seguro")).toLongLong(), 3);
        QCOMPARE(patientField(bruno, QStringLiteral("asegurado")).toInt(), 1);
    }

    void insurerChangesWithoutReceivables() {
        addInsurer(3, QStringLiteral("Seguros Atlas"));
        const qint64 ana = addPatient();
        // A cxc row for another patient code does not hold back this patient's change of insurer.
        tav::data::exec(QStringLiteral("INSERT INTO cxc (factura, cod_paciente) VALUES (7, ?)"), {ana + 100});
        Form5& f = abrir();
        click(f.modificar);
        // The insurer box is locked while the patient is not insured, and opens when Option2 is
        // clicked.
        QVERIFY(!f.Combo1->isEnabled());
        click(f.Option2);
        choose(f.Combo1, QStringLiteral("3 Seguros Atlas"));
        env->dialogs.expectMessage(QStringLiteral("El paciente se modifico exitosamente"));
        click(f.guardar);
        QCOMPARE(patientField(ana, QStringLiteral("cod_seguro")).toLongLong(), 3);
        // After the save the box shows the stored insurer.
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("3 Seguros Atlas"));
    }

    // The row is deleted between Modificar and Guardar, so the update finds nothing.
    void changeOfAPatientGoneFromAnotherDeskFails() {
        const qint64 ana = addPatient();
        Form5& f = abrir();
        click(f.modificar);
        tav::data::exec(QStringLiteral("DELETE FROM Pacientes WHERE cod_paciente = ?"), {ana});
        // The generic failure text comes with a critical icon.
        env->dialogs.expectMessage(tav::forms::failureText());
        click(f.guardar);
        QCOMPARE(env->dialogs.last().icon, tav::dialogs::Icon::Critical);
        // The failed update must not insert the patient again.
        QCOMPARE(countPatients(), 0);
    }

    void deleteRules_data() {
        // factura adds a voided invoice for Ana; respuesta is the answer to the confirmation,
        // unused when factura is set; borrado is whether Ana's row must be gone.
        QTest::addColumn<bool>("factura");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("borrado");
        // Even a voided invoice keeps the patient: deletion is refused with no confirmation asked.
        QTest::newRow("voided invoice") << true << -1 << false;
        QTest::newRow("answered no") << false << int(Answer::No) << false;
        QTest::newRow("answered yes") << false << int(Answer::Yes) << true;
    }
    void deleteRules() {
        QFETCH(bool, factura);
        QFETCH(int, respuesta);
        QFETCH(bool, borrado);
        const qint64 ana = addPatient({QStringLiteral("Ana")});
        addPatient({QStringLiteral("Bruno")});
        if (factura) {
            tavtest::Invoice inv;
            inv.paciente = ana;
            inv.anulada = true;
            // The invoice is added before the window opens, so Eliminar sees it.
            tavtest::addInvoice(inv);
        }
        Form5& f = abrir();
        if (factura)
            env->dialogs.expectMessage(
                QStringLiteral("El paciente posee transacciones con nosotros no puede ser eliminado"));
        else
            env->dialogs.expectMessage(QStringLiteral("Esta seguro de querer eliminar el paciente"),
                                       Answer(respuesta));
        // A second message, the success notice, follows only when the answer is Yes.
        if (borrado)
            env->dialogs.expectMessage(QStringLiteral("El paciente fue eliminado existosamente"));
        click(f.eliminar);
        // The confirmation offers Yes and No with No as the default, so Enter alone does not
        // delete.
        if (!factura) {
            QCOMPARE(env->dialogs.shown().first().buttons, tav::dialogs::Buttons::YesNo);
            QVERIFY(env->dialogs.shown().first().defaultAnswer == tav::dialogs::Answer::No);
        }
        // isValid tells whether a row is still there: an invalid value means Ana was deleted.
        QCOMPARE(patientField(ana, QStringLiteral("nombre_paciente")).isValid(), !borrado);
        if (borrado) {
            // The list is refilled and shows Bruno, the next patient.
            QCOMPARE(column(f.Grid1, 1), (QStringList{"Bruno", ""}));
            QCOMPARE(f.Text2->text(), QStringLiteral("Bruno"));
            // Bruno was added without an insurer, and the box shows only "0".
            QCOMPARE(f.Combo1->currentText(), QStringLiteral("0"));
        }
    }

    void estadoOpensTheHistory() {
        addPatient({QStringLiteral("Ana"), QStringLiteral("Lopez"), QStringLiteral("Femenino"),
                    QStringLiteral("1980-06-15")});
        tav::data::exec(QStringLiteral("UPDATE Pacientes SET direccion_paciente = 'Centro'"));
        Form5& f = abrir();
        // With no history window registered, Command1 must not fail; the single record checked
        // later shows that this click recorded nothing.
        click(f.Command1); // nothing registered yet: nothing opens
        // Registering the double makes it the form that Command1 finds for HistorialPaciente.
        tav::forms::Registry<HistorialPaciente>::add<HistorialDoble>();
        click(f.Command1);
        // Reads the double's shared state instead of a window.
        const QList<PacienteHistorial>& abiertos = tav::forms::state<HistorialDoble>().abiertos;
        QCOMPARE(abiertos.size(), 1);
        const PacienteHistorial& p = abiertos.first();
        QCOMPARE(p.Cpaciente, f.pacienteactual);
        // The full name is the name and surname joined by a space.
        QCOMPARE(p.Label9, QStringLiteral("Ana Lopez"));
        QCOMPARE(p.Label3, QStringLiteral("Femenino"));
        // The age handed over is the full form with months, as the label shows it on load.
        QCOMPARE(p.Label7, QStringLiteral("34 Años 2 meses"));
        QCOMPARE(p.Label5, QStringLiteral("Centro"));
    }

    // The wheel turned over the sex box or the birth date while the clerk types in another box
    // changes neither and leaves the focus where it was; over the focused sex box it picks the entry
    // above, as before.
    void wheelChangesOnlyTheFocusedBox_data() {
        // enfocada clicks the sex box's line edit after the phone box; sexo is the entry expected
        // after the wheel, foco the widget that must keep focus.
        QTest::addColumn<bool>("enfocada");
        QTest::addColumn<QString>("sexo");
        QTest::addColumn<QString>("foco");
        QTest::newRow("typing the phone") << false << "Femenino"
                                          << "Text5";
        QTest::newRow("sex box focused") << true << "Masculino"
                                         << "Combo2";
    }
    void wheelChangesOnlyTheFocusedBox() {
        QFETCH(bool, enfocada);
        QFETCH(QString, sexo);
        QFETCH(QString, foco);
        const qint64 ana = addPatient();
        // editar is called with false here, and this test's later save must show the change
        // message.
        Form5& f = editar(false);
        QTest::mouseClick(f.Text5, Qt::LeftButton);
        if (enfocada)
            QTest::mouseClick(f.Combo2->lineEdit(), Qt::LeftButton);
        QCOMPARE(tavtest::foco(), foco);
        // One wheel step over the sex box, then one back and one forward over the date box.
        tavtest::rueda(f.Combo2, 1);
        tavtest::rueda(f.DT, -1);
        tavtest::rueda(f.DT, 1);
        QCOMPARE(f.Combo2->currentText(), sexo);
        // The date keeps the default patient's birth date whatever has focus.
        QCOMPARE(f.fechanacimiento(), QDate(1990, 5, 14));
        // The wheel must not move the focus to the box under the mouse.
        QCOMPARE(tavtest::foco(), foco);
        env->dialogs.expectMessage(exito(false));
        QTest::mouseClick(f.guardar, Qt::LeftButton);
        QVERIFY(env->dialogs.done());
        // The save confirms that the table holds what the boxes show, for the sex value as well as
        // the date.
        QCOMPARE(patientField(ana, QStringLiteral("sexo")).toString(), sexo);
        QCOMPARE(patientField(ana, QStringLiteral("fecha_nacimiento")).toString(),
                 QStringLiteral("1990-05-14"));
    }

    // Adding with the insured option on, then typing into both choice boxes.
    void keysAreDiscardedInTheChoiceBoxes() {
        addPatient();
        Form5& f = abrir();
        click(f.agregar);
        click(f.Option2);
        tavtest::typeText(f.Combo1, QStringLiteral("9x"));
        tavtest::typeText(f.Combo2, QStringLiteral("Otro"));
        // The insurer box, with nothing chosen, stays empty after "9x" is typed.
        QCOMPARE(f.Combo1->currentText(), QString());
        // The sex box keeps its current entry; typed text does not pick or add one.
        QCOMPARE(f.Combo2->currentText(), QStringLiteral("Femenino"));
    }
};

TAV_TEST(TstPacientes);
#include "tst_patientswindow.moc"
