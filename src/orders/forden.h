#pragma once

#include "billing/ventanadocumento.h"
#include "orders/reglas/ordenes.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class QLabel;

/// "Ordenes/Cotizaciones": an order, also called a quotation, for one patient: exam lines priced
/// from the catalogue or the patient's insurer price list, an optional referring doctor, the totals
/// with the senior discount or a manual discount or surcharge; saved under the next order number and
/// printed on the order form. A modal top-level window.
class FOrden : public VentanaDocumento {
    Q_OBJECT
public:
    FOrden();

    void Form_Load() override;

    void guardarfact_Click();
    void imprimir_Click();
    void Otrafact_Click();

    /// The order as the save stores it; meaningful once the totals are generated.
    std::optional<ordenes::Orden> valores() const;

    /// True from a save until "Otra Orden", also while "+" makes a further order.
    bool guardada() const override { return numero_ != 0; }
    /// The age in whole years that calculoedad left; none without a birth date.
    std::optional<int> edadanos() const { return edad_.anios; }

    QLabel* Label7;

protected:
    void buscarexamen() override;

private:
    /// The number of the order saved last, until "Otra Orden"; 0 before a save.
    qint64 numero_ = 0;
};
