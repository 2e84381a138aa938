/*
 * Exercises the free-text result windows Form19 and Form36: the Enter limit of their text box, the
 * area menus built from stored formats, copy and paste through the window's own items, saving a
 * sheet for one or several invoices and viewing a stored sheet. Each test builds an Entorno, seeds
 * invoices with facturaTexto and rows with addFormat or SQL, describes the sheet as a Hoja (a new
 * sheet through hojaNueva, the format editor through editorDeFormatos, a stored one through
 * hojaguardada), and runs its checks inside the window through abrir, which closes it and returns
 * what was saved. Expected messages are queued before the window opens; stored() reads the rows
 * back.
 */
#include "textolibre.h"

#include "results/borrarformatoblanco.h"
#include "results/form19.h"
#include "results/form36.h"
#include "results/guardadoblanco.h"
#include "support/testmain.h"

#include <QLabel>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace tav;
using resultados::Hoja;
using resultados::Modo;
using tav::data::exec;
using tav::data::scalar;
using tav::dialogs::Answer;

namespace {

// Raised once per invoice saved, so a sheet of two invoices queues it twice.
const QString kGuardado = QStringLiteral("El resultado ha sido guardado exitosamente");

// A new sheet for template `plantilla` covering every invoice given, with their queue entries
// joined; the patient, date and age are fixed and checked against the window's labels.
Hoja hojaNueva(int plantilla, const QList<tavtest::Factura>& facturas) {
    Hoja h;
    h.modo = Modo::Nueva;
    h.plantilla = plantillas::desdecodigo(plantilla);
    for (const tavtest::Factura& f : facturas) {
        h.facturas.append(f.numero);
        h.entradas.append(f.entradas());
    }
    h.paciente = QStringLiteral("Ana, Lopez");
    h.fecha = QStringLiteral("01/08/2014");
    h.edad = QStringLiteral("24 Años");
    return h;
}

// Preview mode on the blank-format template: the window acts as the format editor, with no
// invoice, and cannot save.
Hoja editorDeFormatos() {
    Hoja h;
    h.modo = Modo::VistaPrevia;
    h.plantilla = plantillas::Plantilla::FormatoEnBlanco;
    return h;
}

// The `resultados` rows of an invoice as "NumFormato|plantilla|celda|valor|version|id".
QStringList stored(qint64 factura) {
    QSqlQuery q =
        exec(QStringLiteral("SELECT NumFormato, Cod_Plantilla, celda, valor, version, iduniversalformato "
                            "FROM resultados WHERE num_factura = ? ORDER BY diferenciador"),
             {factura});
    QStringList out;
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < 6; ++i)
            campos << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
        out << campos.join(QLatin1Char('|'));
    }
    return out;
}

// Seeds an earlier sheet row (template 5) with its own number and id, so a new sheet's numbering
// follows it: rows numbered 1 and 2 with ids 40 and 41 make the next sheet number 3 with id 42.
void addSheetRow(qint64 factura, qint64 numero, qint64 id) {
    exec(QStringLiteral("INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, celda, valor, "
                        "iduniversalformato) VALUES (?, ?, 5, '1', 'x', ?)"),
         {factura, numero, id});
}

// Types `text` into the box and checks what the box then holds.
template <class W> void enterLimit(Entorno& e, int plantilla, int limit) {
    // With limit 12: thirteen "a\r" go in as thirteen "a\n", one Enter over the limit; after that
    // the box takes nothing typed, not even after borrar clears it, yet a paste still comes in.
    tavtest::Factura f = facturaTexto();
    abrir<W>(e, hojaNueva(plantilla, {f}), [limit](W& w) {
        tavtest::typeText(w.Rich1, QStringLiteral("a\r").repeated(limit + 1));
        const QString full = QStringLiteral("a\n").repeated(limit + 1);
        QCOMPARE(w.Rich1->toPlainText(), full);
        tavtest::typeText(w.Rich1, QStringLiteral("b\b\r"));
        QCOMPARE(w.Rich1->toPlainText(), full);
        run(w.borrar);
        tavtest::typeText(w.Rich1, QStringLiteral("c\r"));
        QCOMPARE(w.Rich1->toPlainText(), QString());
        // Text put by the window's commands still comes in.
        textocopiado = QStringLiteral("pegado");
        run(w.paste);
        QCOMPARE(w.Rich1->toPlainText(), QStringLiteral("pegado"));
    });
}

} // namespace

class Form19Test : public QObject {
    Q_OBJECT
private slots:
    void theBoxTakesOneEnterMoreThanItsLimit_data() {
        QTest::addColumn<int>("plantilla");
        // Form19 serves template 1 with a limit of 12, Form36 template 6 with a limit of 36, as
        // passed below.
        QTest::newRow("free text, 13 Enters") << 1;
        QTest::newRow("chemistry free text, 37 Enters") << 6;
    }
    void theBoxTakesOneEnterMoreThanItsLimit() {
        QFETCH(int, plantilla);
        Entorno e;
        if (plantilla == 1)
            enterLimit<Form19>(e, 1, 12);
        else
            enterLimit<Form36>(e, 6, 36);
    }

    void areaMenusListTheStoredFormatsInTheOrderSaved() {
        Entorno e;
        addFormat(1, QStringLiteral("Heces"), QStringLiteral("primero"));
        addFormat(0, QStringLiteral("Sin area"));
        // Area 0 and area 7 belong to none of the six menus, so those formats appear nowhere; two
        // "Heces" rows in area 1 give two items.
        addFormat(7, QStringLiteral("Area siete"));
        addFormat(5, QStringLiteral("Hemograma"), QStringLiteral("uno\ndos"));
        addFormat(1, QStringLiteral("Orina"));
        addFormat(1, QStringLiteral("Heces"), QStringLiteral("despues"));
        abrir<Form19>(e, editorDeFormatos(), [](Form19& w) {
            QCOMPARE(visibleItems(w.parasit), (QStringList{"Heces", "Orina", "Heces"}));
            QCOMPARE(visibleItems(w.hematologia), QStringList{"Hemograma"});
            for (QMenu* m : {w.serologia, w.quimicas, w.inmunologia, w.varios})
                QVERIFY2(visibleItems(m).isEmpty(), qPrintable(m->objectName()));
            QCOMPARE(w.parasit->title(), QStringLiteral("Parasitologia"));
            QCOMPARE(w.varios->title(), QStringLiteral("Varios"));

            tavtest::typeText(w.Rich1, QStringLiteral("escrito antes"));
            // Choosing a format replaces the text typed before it.
            chooseItem(w.hematologia, QStringLiteral("Hemograma"));
            QCOMPARE(w.Rich1->toPlainText(), QStringLiteral("uno\ndos"));
            // Two formats of one name: either item gives the later one's text.
            chooseItem(w.parasit, QStringLiteral("Heces"));
            QCOMPARE(w.Rich1->toPlainText(), QStringLiteral("despues"));
        });
    }

    void aStoredFormatLeavesTheEnterCountAsItWas() {
        Entorno e;
        // The format puts 20 line breaks in the box; after borrar, 13 Enters still go in and the
        // "x" after them is refused, so the format's breaks were never counted.
        addFormat(6, QStringLiteral("Largo"), QStringLiteral("linea\n").repeated(20));
        abrir<Form19>(e, editorDeFormatos(), [](Form19& w) {
            chooseItem(w.varios, QStringLiteral("Largo"));
            run(w.borrar);
            tavtest::typeText(w.Rich1, QStringLiteral("\r").repeated(13) + QStringLiteral("x"));
            QCOMPARE(w.Rich1->toPlainText(), QStringLiteral("\n").repeated(13));
        });
    }

    void copyKeepsTheSelectionAndPasteAppendsIt() {
        Entorno e;
        tavtest::Factura f = facturaTexto();
        abrir<Form36>(e, hojaNueva(6, {f}), [](Form36& w) {
            tavtest::typeText(w.Rich1, QStringLiteral("Glucosa alta"));
            // Four Shift+Left select "alta", which copy puts in textocopiado once the window is
            // closed.
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(w.Rich1, Qt::Key_Left, Qt::ShiftModifier);
            run(w.copy);
        });
        QCOMPARE(textocopiado, QStringLiteral("alta"));
        abrir<Form19>(e, hojaNueva(1, {f}), [](Form19& w) {
            tavtest::typeText(w.Rich1, QStringLiteral("Resultado: "));
            // The cursor goes to the start, yet the paste lands at the end: "Resultado: " followed
            // by two copies of "alta".
            QTest::keyClick(w.Rich1, Qt::Key_Home);
            run(w.paste);
            // The shortcut runs the same item, not the box's own clipboard paste.
            w.show();
            QApplication::setActiveWindow(&w);
            w.Rich1->setFocus();
            QTest::keyClick(w.Rich1, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(w.Rich1->toPlainText(), QStringLiteral("Resultado: altaalta"));
            // Ctrl+B empties the box.
            QTest::keyClick(w.Rich1, Qt::Key_B, Qt::ControlModifier);
            QCOMPARE(w.Rich1->toPlainText(), QString());
        });
    }

    // A free-text sheet may cover exams of several invoices: one row per invoice, each numbered from
    // its own invoice's sheets, one sheet id for all of them.
    void aSheetOfTwoInvoicesIsStoredUnderEach() {
        Entorno e;
        tavtest::Factura a = facturaTexto(QStringLiteral("Examen A"));
        tavtest::Factura b = facturaTexto(QStringLiteral("Examen B"));
        // Invoice a already holds sheets 1 and 2 with ids 40 and 41; invoice b has none.
        addSheetRow(a.numero, 1, 40);
        addSheetRow(a.numero, 2, 41);
        e.dialogs.expectMessage(kGuardado).expectMessage(kGuardado);
        const std::optional<resultados::Guardado> guardado =
            abrir<Form19>(e, hojaNueva(1, {a, b}), [](Form19& w) {
                QCOMPARE(w.Label8->text(), QStringLiteral("Ana, Lopez"));
                QCOMPARE(w.Label10->text(), QStringLiteral("24 Años"));
                QCOMPARE(w.Label9->text(), QStringLiteral("01/08/2014"));
                tavtest::typeText(w.Rich1, QStringLiteral("Prueba de embarazo:\rPositivo"));
                run(w.guardar);
                // After a save the save item is disabled.
                QVERIFY(!w.guardar->isEnabled());
            });
        QVERIFY(guardado);
        // One id for the whole sheet, one past the highest stored (41), and one sheet number per
        // invoice: 3 for a after its 1 and 2, 1 for b.
        QCOMPARE(guardado->idformato, 42);
        QCOMPARE(guardado->numformatos, (QList<qint64>{3, 1}));
        const QString texto = QStringLiteral("Prueba de embarazo:\nPositivo");
        // mid(2) skips a's two seeded rows; the Enter typed is stored as "\n" and version is left
        // null.
        QCOMPARE(stored(a.numero).mid(2), QStringList{"3|1|1|" + texto + "|null|42"});
        QCOMPARE(stored(b.numero), QStringList{"1|1|1|" + texto + "|null|42"});
        // Saving also empties each invoice's EvaluadoTemporal rows and writes the sheet id into
        // its FacturaDetalle row.
        for (const tavtest::Factura& f : {a, b}) {
            QCOMPARE(
                scalar(QStringLiteral("SELECT count(*) FROM EvaluadoTemporal WHERE factura = ?"), {f.numero})
                    .toInt(),
                0);
            QCOMPARE(scalar(QStringLiteral("SELECT iduniversalformato FROM FacturaDetalle WHERE factura = ?"),
                            {f.numero})
                         .toLongLong(),
                     42);
        }
    }

    void anEmptyBoxIsStoredAsAnEmptyText() {
        Entorno e;
        tavtest::Factura f = facturaTexto();
        e.dialogs.expectMessage(kGuardado);
        abrir<Form19>(e, hojaNueva(1, {f}), [](Form19& w) { run(w.guardar); });
        // An empty box still stores one row, with an empty value; in an empty table the sheet gets
        // number 1 and id 1.
        QCOMPARE(stored(f.numero), QStringList{"1|1|1||null|1"});
    }

    // Opened as the format editor the window has no sheet: it cannot save, and what the format
    // dialogs store or delete shows in the area menus at once.
    void theFormatEditorChangesTheMenusAtOnce() {
        Entorno e;
        addFormat(3, QStringLiteral("Perfil lipidico"));
        addFormat(3, QStringLiteral("Glucosa"));
        // The handlers wait for the dialogs the window opens later: plantilla opens the save
        // dialog, borrarresult the delete dialog, and the messages are queued in the order they
        // come.
        e.forms.onModal<Guardadoblanco>([](Guardadoblanco& g) {
            tavtest::typeText(g.Text1, QStringLiteral("Colesterol"));
            // "3  Quimicas" is the caption area 3 has when its heading is left as seeded.
            g.Combo1->setCurrentIndex(g.Combo1->findText(QStringLiteral("3  Quimicas")));
            QTest::mouseClick(g.Command1, Qt::LeftButton);
        });
        e.dialogs.expectMessage(QStringLiteral("Los datos se han almacenado satisfactoriamente"));
        e.forms.onModal<borrarformatoblanco>([](borrarformatoblanco& b) {
            QCOMPARE(b.List1->item(0)->text(), QStringLiteral("Perfil lipidico"));
            QListWidgetItem* item = b.List1->item(0);
            QTest::mouseClick(b.List1->viewport(), Qt::LeftButton, {},
                              b.List1->visualItemRect(item).center());
            QTest::mouseClick(b.Command1, Qt::LeftButton);
        });
        e.dialogs.expectMessage(QStringLiteral("Esta seguro que quiere eliminar este formato de resultado"),
                                Answer::Yes);
        e.dialogs.expectMessage(QStringLiteral("El formato de resultado ha sido borrado"));
        abrir<Form19>(e, editorDeFormatos(), [](Form19& w) {
            QVERIFY(!w.guardar->isEnabled());
            tavtest::typeText(w.Rich1, QStringLiteral("HDL: \rLDL: "));
            run(w.plantilla);
            // The saved format shows at the end of the chemistry menu without reopening the
            // window.
            QCOMPARE(visibleItems(w.quimicas), (QStringList{"Perfil lipidico", "Glucosa", "Colesterol"}));
            run(w.borrarresult);
            QCOMPARE(visibleItems(w.quimicas), (QStringList{"Glucosa", "Colesterol"}));
            run(w.borrar);
            chooseItem(w.quimicas, QStringLiteral("Colesterol"));
            // The body saved is the box's text when plantilla was run, so choosing Colesterol
            // brings it back after borrar.
            QCOMPARE(w.Rich1->toPlainText(), QStringLiteral("HDL: \nLDL: "));
        });
        // The editor stores no sheet rows at all.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM resultados")).toInt(), 0);
    }

    // A stored sheet opened for viewing cannot be changed.
    void aStoredSheetIsShownReadOnly() {
        Entorno e;
        // A sheet of invoice 15 with id 9, which hojaguardada(9) loads back as a Hoja.
        exec(QStringLiteral("INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, celda, valor, "
                            "iduniversalformato) VALUES (15, 1, 1, '1', 'Negativo', 9)"));
        addFormat(2, QStringLiteral("VDRL"));
        std::optional<Hoja> h = resultados::hojaguardada(9);
        QVERIFY(h);
        abrir<Form19>(e, *h, [](Form19& w) {
            QCOMPARE(w.Rich1->toPlainText(), QStringLiteral("Negativo"));
            QVERIFY(w.Rich1->isReadOnly());
            // Every item that changes the text, and the area menus, are disabled; copy and print
            // stay available.
            QVERIFY(!w.guardar->isEnabled() && !w.borrar->isEnabled() && !w.paste->isEnabled());
            QVERIFY(!w.serologia->isEnabled());
            QVERIFY(w.copy->isEnabled() && w.imprimir->isEnabled());
        });
    }
};

TAV_TEST(Form19Test);
#include "tst_form19.moc"
