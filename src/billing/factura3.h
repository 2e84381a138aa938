#pragma once

#include "billing/reglas/cobro.h"
#include "billing/reglas/facturacion.h"
#include "billing/ventanadocumento.h"

#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <optional>

class QPushButton;

namespace guardadofactura {
enum class Via;
}

/// The invoice window "Facturacion": the patient, the referring doctor and the exam lines, priced
/// from the catalogue or the patient's insurer price list, totalled with the senior discount and a
/// manual discount or surcharge. A panel window of the main window (panel code 10).
class factura3 : public VentanaDocumento {
    Q_OBJECT
public:
    /// The public variables, kept across unloads.
    struct State {
        qint64 coor = 0; ///< the order to import
    };

    factura3();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    void Factura_KeyDown(int& keyCode, int shift);
    void Otrafact_Click();
    /// "Importar Orden": the order search; the order picked there, still pending, is imported. A
    /// search closed without a pick imports nothing.
    void importaOrden_Click();
    /// "Guardar": asks an insured patient whether the insurer pays, then runs the insurer-charged
    /// save or shows the payment dialog for the total, which hands its payment to one of the two
    /// paid saves.
    void guardarfact_Click();
    /// "Imprimir": the reprint dialog for the saved invoice, on the paper `datos.ticketera` names.
    void imprimir_Click();

    /// The three saves. Each asks its questions first, then stores the invoice in one transaction
    /// that takes its number, and puts the window into its saved state. The two paid saves return
    /// true once the payment dialog may close: the invoice stored, or the save declined or refused;
    /// a database failure throws and stores nothing.
    /// Paid in full with `pago`, and the card data of that payment.
    bool guardarfactura(const cobro::Pago& pago, const std::optional<cobro::Tarjeta>& tarjeta);
    /// The first instalment of `pago` now, the rest on credit.
    bool guardarfactura_credito(const cobro::Pago& pago, const std::optional<cobro::Tarjeta>& tarjeta);
    /// Charged to the patient's insurer.
    void pagopacienteasegurado();

    /// F2 in the patient box: the plain patient list `factura1`.
    void listapacientes();
    /// F2 in the lines: the plain exam list `factura2`.
    void listaexamenes();

    // Public procedures.
    /// Also lets go of an imported order.
    void cancelar() override;
    /// Fills the window with order `coor` as it was stored: its patient, insurer, doctor, amounts and
    /// lines, none priced again; the lines are locked and the invoice can be saved at once. An order
    /// not found with its patient and insurer changes nothing; one billed or cancelled is refused.
    void importar();
    /// The imported order has been billed by the save: the window lets go of it, so that no later
    /// save marks it again. Does nothing when the window holds no imported order.
    void quitarorden();
    /// The order the invoice on screen was imported from; none for an invoice typed by hand.
    std::optional<qint64> ordenimportada() const { return orden_; }

    /// The invoice as the saves store it; meaningful once the totals are generated. Nothing when
    /// the date box refuses the date it shows.
    std::optional<facturacion::Factura> valores();
    /// Puts the window into its saved state, showing the number the save stored.
    void marcarguardada(qint64 numero);

    /// True while the window holds lines not saved: closing or replacing it asks first.
    bool singuardar() const;
    /// With lines not saved, asks whether to drop them; true when the window may close.
    bool puedecerrar() override;
    /// The age in whole years that calculoedad left; none without a birth date.
    std::optional<int> anios() const { return edad_.anios; }
    /// The age text that calculoedad left.
    QString edadtexto() const { return edad_.texto; }

    QPushButton* importaOrden;

protected:
    void buscarexamen() override;
    void habilitar(const Habilitados& h) override;

private:
    bool guardar(guardadofactura::Via via, const cobro::Pago& pago = {},
                 const std::optional<cobro::Tarjeta>& tarjeta = std::nullopt);

    /// The number shown: proposed at load, the stored one once saved.
    qint64 numero_ = 0;
    /// The order the lines came from, marked billed by the save.
    std::optional<qint64> orden_;
    /// The control of this window that last had the keys: a click elsewhere (the panel) takes them
    /// before the window is asked whether it may close.
    QPointer<QWidget> foco_;
};
