#include "masterdata/factura2.h"

#include "masterdata/llamadoresbusqueda.h"
#include "masterdata/selectorlista.h"
#include "platform/data/db.h"
#include "platform/forms/registry.h"
#include "platform/text/number.h"

#include <QListWidget>
#include <QSqlQuery>

factura2::factura2() {
    setWindowTitle(QStringLiteral("EXAMENES"));
    List2 = make<QListWidget>(QStringLiteral("List2"));
    ventanalista(*this, *List2);
    onEvent(List2->viewport(), QEvent::MouseButtonDblClick, &factura2::List2_DblClick);
    onKeyPress(List2, &factura2::List2_KeyPress);
}

void factura2::Form_Load() {
    QSqlQuery q = tav::data::exec(QStringLiteral(
        "SELECT cod_descripcionexamen, examen FROM Examenes ORDER BY examen, cod_descripcionexamen"));
    QStringList entradas;
    while (q.next())
        entradas << q.value(0).toString() + QLatin1Char('\t') + q.value(1).toString();
    List2->addItems(entradas);
}

void factura2::List2_DblClick() {
    elegir();
}

void factura2::List2_KeyPress(int& keyAscii) {
    if (keyAscii == 13)
        elegir();
}

void factura2::elegir() {
    const QListWidgetItem* entrada = List2->currentItem();
    if (!entrada || entrada->text().isEmpty())
        return;
    const qint64 codigo = tav::text::valInt(entrada->text());
    tav::forms::state<factura2>().bandi = codigo;
    // An exam deleted since the list was read: nothing to hand over, the list stays open.
    if (tav::data::scalar(
            QStringLiteral("SELECT cod_descripcionexamen FROM Examenes WHERE cod_descripcionexamen = ?"),
            {codigo})
            .isNull())
        return;
    if (LlamadorExamen* factura = tav::forms::Registry<LlamadorExamen>::loaded(llamadoresbusqueda::Factura))
        factura->recibirexamen({codigo});
    unload();
}
