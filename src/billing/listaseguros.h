#pragma once

#include <QString>
#include <QtGlobal>

class QComboBox;

namespace tav::data {
class Recordset;
}
namespace tav::forms {
class Form;
}
namespace tav::report {
class Layout;
}

/// The insurer box of the receivables report windows and the report by insurer they share.
namespace listaseguros {

/// Makes `combo` an editable insurer box that lists without adding what is typed.
void preparar(QComboBox* combo);

/// Fills `combo` with every insurer, in the order of their codes, as the code, `separador` and the
/// name, each with its code as item data, and shows the design text ">>>Seleccione una<<<". Returns
/// how many insurers it lists.
int llenar(QComboBox* combo, const QString& separador);

/// What the box names.
struct Eleccion {
    enum class Tipo {
        Ninguno,  ///< the design text: no insurer chosen
        Seguro,   ///< an insurer listed or a code typed
        Invalido, ///< typed text that is neither
    };
    Tipo tipo = Tipo::Ninguno;
    qint64 codigo = 0;
};

/// The insurer of the box: a listed entry gives its item data; other text is read as one code.
Eleccion leer(const QComboBox* combo);

/// The report by insurer: with no insurer chosen asks (empty title) whether to show every insurer
/// and stops on No; otherwise reads `datos` afresh, filtered to the insurer when one is chosen, fills
/// header `encabezado` and shows `reporte` modally. A box that names no insurer is refused with its
/// focus set. True when the report was shown.
bool mostrar(QComboBox* combo, tav::data::Recordset& datos, int encabezado, tav::report::Layout& reporte);

/// Fills header `encabezado` and shows `reporte` modally from `datos` as filtered.
void mostrarreporte(int encabezado, tav::report::Layout& reporte);

} // namespace listaseguros
