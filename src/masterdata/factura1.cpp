#include "masterdata/factura1.h"

#include "masterdata/llamadoresbusqueda.h"
#include "masterdata/selectorlista.h"
#include "platform/data/db.h"
#include "platform/forms/registry.h"
#include "platform/text/number.h"

#include <QListWidget>
#include <QSqlQuery>

factura1::factura1() {
    setWindowTitle(QStringLiteral("CLIENTES"));
    List1 = make<QListWidget>(QStringLiteral("List1"));
    ventanalista(*this, *List1);
    onEvent(List1->viewport(), QEvent::MouseButtonDblClick, &factura1::List1_DblClick);
    onKeyPress(List1, &factura1::List1_KeyPress);
}

void factura1::Form_Load() {
    QSqlQuery q =
        tav::data::exec(QStringLiteral("SELECT cod_paciente, nombre_paciente, apellido_paciente FROM "
                                       "Pacientes ORDER BY nombre_paciente, cod_paciente"));
    QStringList entradas;
    while (q.next())
        entradas << q.value(0).toString() + QLatin1Char('\t') + q.value(1).toString() + QStringLiteral(", ") +
                        q.value(2).toString();
    List1->addItems(entradas);
}

void factura1::List1_DblClick() {
    elegir();
}

void factura1::List1_KeyPress(int& keyAscii) {
    if (keyAscii == 13)
        elegir();
}

void factura1::elegir() {
    const QListWidgetItem* entrada = List1->currentItem();
    if (!entrada || entrada->text().isEmpty())
        return;
    const qint64 codigo = tav::text::valInt(entrada->text());
    tav::forms::state<factura1>().bande = codigo;
    // A patient deleted since the list was read: nothing to hand over, the list stays open.
    const std::optional<PacienteElegido> paciente = PacienteElegido::leer(codigo);
    if (!paciente)
        return;
    if (LlamadorPaciente* factura =
            tav::forms::Registry<LlamadorPaciente>::loaded(llamadoresbusqueda::Factura))
        factura->recibirpaciente(*paciente);
    unload();
}
