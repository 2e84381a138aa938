// The benchmark's actions of stored results.

#include "gestures.h"

#include "app/form4.h"
#include "platform/widgets/flexgrid.h"
#include "shell/form342.h"
#include "storedresults/form37.h"
#include "storedresults/mdihematologia.h"
#include "storedresults/menucambio.h"
#include "support/gestos.h"

namespace bench {

namespace {

// An invoice of the last year whose one sheet is a hematology sheet.
qint64 facturahematologia(World& w) {
    return tav::data::scalar(QStringLiteral("SELECT num_factura FROM resultados WHERE num_factura >= ? AND "
                                            "Cod_Plantilla = 2 ORDER BY num_factura LIMIT 1"),
                             {w.invoices - w.invoices / 10})
        .toLongLong();
}

// The chooser open as Form342 leaves it, listing `factura` but for its last digit.
Form37& elegidorabierto(qint64 factura, bool completo) {
    signedIn();
    Form37& c = get<Form37>();
    c.mostrarelegidor(QString::fromLatin1(lab::kUser), 3500, 1500);
    const QString numero = QString::number(factura);
    c.Text1->setText(completo ? numero : numero.chopped(1));
    return c;
}

// Closes the amendment path as "Salir" does, and the reason strip.
void cerrarcambio(World&) {
    if (tav::forms::isLoaded<mdihematologia>())
        get<mdihematologia>().resetsalir();
    unload<Form37>();
    unload<menucambio>();
    tavtest::processDeletes();
}

} // namespace

void storedResultActions(std::vector<Action>& a) {
    // Amendments: the chooser and the hematology amendment window.
    static qint64 factura = 0;
    a.push_back({.name = QStringLiteral("Form37: a key lists an invoice's sheets"),
                 .act =
                     [](World&) {
                         Form37& c = get<Form37>();
                         type(c.Text1, QString::number(factura).right(1));
                         if (c.Grid1->rows() < 2)
                             throw std::runtime_error("the chooser listed no sheet");
                     },
                 .before =
                     [](World& w) {
                         factura = facturahematologia(w);
                         elegidorabierto(factura, false).Text1->setFocus();
                     },
                 .after = cerrarcambio});
    a.push_back({.name = QStringLiteral("Form37: a click opens the amendment window of a hematology sheet"),
                 .act =
                     [](World&) {
                         tavtest::clickCell(get<Form37>().Grid1, 1, 2);
                         if (!tav::forms::isLoaded<mdihematologia>())
                             throw std::runtime_error("the amendment window did not open");
                     },
                 .before =
                     [](World& w) {
                         factura = facturahematologia(w);
                         elegidorabierto(factura, true);
                     },
                 .after = cerrarcambio});
    a.push_back(
        {.name = QStringLiteral("mdihematologia: Guardar Cambios rewrites a sheet"),
         .act =
             [](World& w) {
                 w.dialogs.expectMessage(QStringLiteral("El proceso se Realizo con Exito!!!"));
                 click(get<mdihematologia>().guardar);
                 if (tav::forms::isLoaded<mdihematologia>())
                     throw std::runtime_error("the amendment was not saved");
             },
         .before =
             [](World& w) {
                 factura = facturahematologia(w);
                 tavtest::clickCell(elegidorabierto(factura, true).Grid1, 1, 2);
                 menucambio& m = get<menucambio>();
                 m.Combo1->setCurrentIndex(0);
                 m.Combo1_Click();
             },
         .after =
             [](World& w) {
                 cerrarcambio(w);
                 // The sheet goes back to its number; the log forgets the amendment.
                 tav::data::exec(QStringLiteral("UPDATE resultados SET NumFormato = 1 WHERE num_factura = ?"),
                                 {factura});
                 tav::data::exec(QStringLiteral("DELETE FROM historialcambios WHERE id = (SELECT MAX(id) "
                                                "FROM historialcambios)"));
             }});
}

} // namespace bench
