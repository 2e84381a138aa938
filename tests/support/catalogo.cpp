/*
 * Supplies the rows and the body of a data-driven test of a catalogue window's name refusal:
 * filasdenombre fills a _data() function, and nombrecorregido, run in the matching test, fetches a
 * row, provokes the refusals and then saves a corrected name.
 */
#include "support/catalogo.h"

#include "shared/ventanacatalogo.h"
#include "support/gestos.h"
#include "support/rechazos.h"
#include "support/scripteddialogs.h"
#include "support/typing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

namespace tavtest {

void filasdenombre(const QString& vacio, const QString& repetido, const QString& existente) {
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QStringList>("avisos");
    QTest::addColumn<QString>("queda");
    QTest::newRow("blanks") << QStringLiteral("   ") << QStringList{vacio, vacio} << QStringLiteral("   ");
    // Refused first as a duplicate, which clears the box, then as empty.
    QTest::newRow("a name that exists") << existente << QStringList{repetido, vacio} << QString();
}

void nombrecorregido(ScriptedDialogs& dialogs, VentanaCatalogo& w, QLineEdit* otra, const QString& enotra,
                     const QString& nombre, const QString& exito) {
    QFETCH(QString, escrito);
    QFETCH(QStringList, avisos);
    QFETCH(QString, queda);
    clic(w.agregar, Clic::Mano);
    typeText(w.Text2, escrito);
    clic(otra, Clic::Mano);
    typeText(otra, enotra);
    rechazadoenlacaja(dialogs, w.guardar, Clic::Mano, avisos, w.Text2->objectName());
    QCOMPARE(w.Text2->text(), queda);
    QCOMPARE(w.Text2->selectedText(), queda);
    QVERIFY(w.modo() == VentanaCatalogo::Modo::Agregando);
    // The refusal left the keys in the name box with its text selected, so typing here replaces
    // it.
    teclearaqui(nombre);
    dialogs.expectMessage(exito);
    clic(w.guardar, Clic::Mano);
    QVERIFY(dialogs.done());
}

} // namespace tavtest
