#pragma once

#include "billing/interfaces.h"
#include "billing/reglas/facturacion.h"
#include "masterdata/interfaces.h"
#include "orders/reglas/ordenes.h"
#include "platform/forms/form.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tav::widgets {
class FlexGrid;
}

/// "Ordenes/Cotizaciones": an order, also called a quotation, for one patient: exam lines priced
/// from the catalogue or the patient's insurer price list, an optional referring doctor, the totals
/// with the senior discount or a manual discount or surcharge; saved under the next order number and
/// printed on the order form. A modal top-level window.
class FOrden : public tav::forms::Form,
               public LlamadorPaciente,
               public LlamadorExamen,
               public LlamadorDescuento {
    Q_OBJECT
public:
    /// The public variables, kept across unloads.
    struct State {
        qint64 codpac = 0; ///< the order's patient
        qint64 sego = 0;   ///< the patient's insurer; 0 for none
        QString edado;     ///< the patient's birth date as text (DD/MM/YYYY); empty for none
    };

    /// What the window is doing; with whether the order on screen was saved, it decides which
    /// controls are enabled.
    enum class Modo {
        Vacia,      ///< no line yet
        Lineas,     ///< lines being typed
        SinGenerar, ///< the first line removed while typing: "Generar" waits for a line or "+"
        Generada,   ///< totals generated: the lines are locked, the order can be saved
        Bloqueada,  ///< "-" pressed after the totals: locked until "+"
        Guardada,   ///< saved: stays on screen until "Otra Orden"
    };

    FOrden();

    void Form_Load() override;

    void clinom_KeyPress(int& keyAscii);
    void clidir_KeyPress(int& keyAscii);
    void Combo1_KeyPress(int& keyAscii);
    void Text1_KeyPress(int& keyAscii);
    void Factura_KeyPress(int& keyAscii);
    void Factura_Click();
    void agregar_Click();
    void eliminar_Click();
    void limpiar_Click();
    void generar_Click();
    void Command1_Click();
    void guardarfact_Click();
    void imprimir_Click();
    void Otrafact_Click();

    // Public procedures.
    void cancelar();
    void calculoedad();

    /// The chosen patient: the window shows the patient and prices for the insurer.
    void recibirpaciente(const PacienteElegido& paciente) override;
    /// The chosen exam's code, into the code cell of the current line.
    void recibirexamen(const ExamenElegido& examen) override;
    qint64 seguropaciente() override;
    /// The discount or surcharge of "Adiciones", once the totals are generated.
    void aplicardescuento(const DescuentoElegido& descuento) override;

    /// The order as the save stores it; meaningful once the totals are generated.
    ordenes::Orden valores() const;

    Modo modo() const { return modo_; }
    /// True from a save until "Otra Orden".
    bool guardada() const { return guardada_; }
    /// The age in whole years that calculoedad left; none without a birth date.
    std::optional<int> edadanos() const { return edadanos_; }

    QGroupBox* Frame1;
    QLabel* Txt_numfact;
    QDateEdit* DT;
    QLineEdit* clinom;
    QLineEdit* clidir;
    QComboBox* Combo1;
    QLabel* Label12;
    QLabel* Label7;
    tav::widgets::FlexGrid* Factura;
    QPushButton* agregar;
    QPushButton* eliminar;
    QLineEdit* subtfact;
    QLineEdit* impfact;
    QLabel* Label10;
    QLineEdit* Text1;
    QPushButton* Command1;
    QLineEdit* totfact;
    QGroupBox* Frame2;
    QPushButton* guardarfact;
    QPushButton* generar;
    QPushButton* imprimir;
    QPushButton* limpiar;
    QPushButton* Otrafact;

private:
    /// The amounts on screen once the totals are generated.
    struct Importes {
        tav::text::Money subtotal;
        tav::text::Money impuesto;
        tav::text::Money total;
        std::optional<facturacion::TipoAdicion> tipo;
        std::optional<tav::text::Money> adicional;
    };

    void ponermodo(Modo modo);
    void mostrarimportes();
    void borrarimportes();
    void colortotales(const QColor& color);
    void mostrarlistaprecios();
    void buscarexamen();
    void ponerprecio(int fila);
    size_t lineas() const { return filas_.size() - 1; }

    Modo modo_ = Modo::Vacia;
    std::vector<facturacion::Linea> filas_{1};
    std::optional<Importes> importes_;
    std::optional<int> edadanos_;
    int fila_ = 0;
    bool guardada_ = false;
    /// The number of the order on screen once saved.
    qint64 numero_ = 0;
    /// A patient was picked since the last reset: the lines may be typed.
    bool pacienteelegido_ = false;
};
