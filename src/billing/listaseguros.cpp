/*
 * Sets up and fills an insurer combo box, reads back which insurer it names, and shows a report
 * filtered to that insurer. llenar must run before leer, which compares the box's text with the
 * design text llenar put there and with the listed entries.
 */
#include "billing/listaseguros.h"

#include "billing/reglas/reportesventas.h"
#include "platform/data/recordset.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/layout.h"
#include "platform/report/preview.h"
#include "shared/reglas/encabezadoreporte.h"

#include <QComboBox>
#include <QLineEdit>

namespace dialogs = tav::dialogs;
using tav::data::Filter;

namespace listaseguros {

void preparar(QComboBox* combo) {
    combo->setEditable(true);
    // NoInsert keeps Enter from adding typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // A typed code stays as typed; the list is not searched while typing.
    combo->setCompleter(nullptr);
}

int llenar(QComboBox* combo, const QString& separador) {
    combo->clear();
    const std::vector<reportesventas::Seguro> seguros = reportesventas::seguros();
    for (const reportesventas::Seguro& s : seguros)
        combo->addItem(QString::number(s.codigo) + separador + s.empresa, s.codigo);
    // No item is current, so the edit text shows the design text that leer treats as no choice.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString::fromUtf8(reportesventas::kSeleccione));
    return int(seguros.size());
}

Eleccion leer(const QComboBox* combo) {
    const QString texto = combo->currentText();
    if (texto == QString::fromUtf8(reportesventas::kSeleccione))
        return {};
    // An exact match with a listed entry gives its stored code, e.g. the entry for insurer 12
    // gives 12.
    const int i = combo->findText(texto, Qt::MatchExactly);
    if (i >= 0)
        return {Eleccion::Tipo::Seguro, combo->itemData(i).toLongLong()};
    // Text that matches no entry is parsed as a code on its own; text that fails both is invalid.
    if (const std::optional<qint64> codigo = reportesventas::codigoescrito(texto))
        return {Eleccion::Tipo::Seguro, *codigo};
    return {Eleccion::Tipo::Invalido, 0};
}

void mostrarreporte(int encabezado, tav::report::Layout& reporte) {
    funciones::encabezadoreporte(encabezado);
    tav::report::PreviewOptions opciones;
    opciones.showing = tav::report::Modal{};
    tav::report::preview(reporte, opciones);
}

bool mostrar(QComboBox* combo, tav::data::Recordset& datos, int encabezado, tav::report::Layout& reporte) {
    const Eleccion eleccion = leer(combo);
    switch (eleccion.tipo) {
    case Eleccion::Tipo::Ninguno:
        if (dialogs::msgboxSinTitulo(
                QStringLiteral("No ha seleccionado empresa, desea ver el reporte en general?"),
                dialogs::Buttons::YesNo) != dialogs::Answer::Yes)
            return false;
        // Closed, so every insurer shows whatever an earlier report filtered.
        datos.close();
        break;
    case Eleccion::Tipo::Invalido:
        dialogs::rechazar(combo, QString::fromUtf8(reportesventas::kCodigoInvalido));
        return false;
    case Eleccion::Tipo::Seguro:
        // Closed before the filter is set, so the report reads afresh with the insurer's filter.
        datos.close();
        datos.setFilter(Filter::equals(QStringLiteral("Cod_Seguro"), eleccion.codigo));
        break;
    }
    mostrarreporte(encabezado, reporte);
    return true;
}

} // namespace listaseguros
