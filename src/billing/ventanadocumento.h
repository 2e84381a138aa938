#pragma once

#include "billing/interfaces.h"
#include "billing/reglas/facturacion.h"
#include "masterdata/interfaces.h"
#include "shared/paneles.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

class QComboBox;
namespace tav::widgets {
class DateBox;
}
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tav::widgets {
class FlexGrid;
}

/// What the invoice window `factura3` and the order window `FOrden` share: a document for one
/// patient in `Frame1` (number `Txt_numfact`, date `DT`, patient `clinom` and `clidir` from the
/// patient search, referring doctor `Combo1`, price list `Label12`), its exam lines in the grid
/// `Factura` with "+" and "-", the totals (`subtfact`, `impfact`, the extra `Label10`/`Text1` with
/// "+/-", `totfact`) and "Panel de Control" (`Frame2`). Typing and pricing the lines, "Generar",
/// the discount or surcharge, "Cancelar" and the resets live here; each window keeps how it saves,
/// prints and starts the next document. ponermodo() holds which control is enabled in which mode.
///
/// The invoice stands in the panel's place, so the base is a panel window; the order, shown
/// modally, is never registered as one.
class VentanaDocumento : public VentanaPanel,
                         public LlamadorPaciente,
                         public LlamadorExamen,
                         public LlamadorDescuento {
    Q_OBJECT
public:
    /// What the window is doing; with whether a document was saved, it decides which controls are
    /// enabled.
    enum class Modo {
        Vacia,      ///< no line yet
        Lineas,     ///< lines being typed
        SinGenerar, ///< the first row current after "-" while typing: "Generar" waits for a line or "+"
        Generada,   ///< totals generated: the lines are locked, the document can be saved
        Bloqueada,  ///< "-" pressed after the totals: locked until "+"
        Guardada,   ///< saved: stays on screen until the next document
        Importada,  ///< an order imported into the invoice with its stored amounts: it can be saved
        Reabierta,  ///< "+" opened the lines of a saved document: as Lineas, "-" off until a line is priced
        ReabiertaGenerada, ///< totals of reopened lines, none priced since: as Generada, "-" off
    };

    /// Which control is enabled in a mode: "+/-", "+", "-", "Generar", "Guardar", "Imprimir", the next
    /// document, and the lines with the patient and address.
    struct Habilitados {
        bool ajuste, agregar, eliminar, generar, guardar, imprimir, otra, edicion;
    };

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

    // Public procedures.
    /// Resets the patient, the lines and the totals for a new document; the number, the date and
    /// the patient's code and birth date stay.
    virtual void cancelar();
    void calculoedad();

    /// The chosen patient: the window resets as Enter in the patient box does, then shows the
    /// patient and prices for the insurer.
    void recibirpaciente(const PacienteElegido& paciente) override;
    /// The chosen exam's code, into the code cell of the current line.
    void recibirexamen(const ExamenElegido& examen) override;
    qint64 seguropaciente() override;
    /// The discount or surcharge of "Adiciones", once the totals are generated.
    void aplicardescuento(const DescuentoElegido& descuento) override;

    /// The document's patient, from the patient search or an imported order; none after a load.
    struct Paciente {
        qint64 codigo = 0; ///< 0 for none
        qint64 seguro = 0; ///< 0 for none
        QDate nacimiento;  ///< invalid for none
    };
    const Paciente& paciente() const { return paciente_; }

    Modo modo() const { return modo_; }
    /// True once the document on screen was saved.
    virtual bool guardada() const { return modo_ == Modo::Guardada; }
    /// True while the generated totals stand and can be saved.
    bool generada() const { return modo_ == Modo::Generada || modo_ == Modo::ReabiertaGenerada; }

    QGroupBox* Frame1;
    QLabel* Txt_numfact;
    tav::widgets::DateBox* DT;
    QLineEdit* clinom;
    QLineEdit* clidir;
    QComboBox* Combo1;
    QLabel* Label12;
    tav::widgets::FlexGrid* Factura = nullptr;
    QPushButton* agregar = nullptr;
    QPushButton* eliminar = nullptr;
    QLineEdit* subtfact = nullptr;
    QLineEdit* impfact = nullptr;
    QLabel* Label10 = nullptr;
    QPushButton* Command1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* totfact = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* guardarfact = nullptr;
    QPushButton* generar = nullptr;
    QPushButton* imprimir = nullptr;
    QPushButton* limpiar = nullptr;
    QPushButton* Otrafact = nullptr;

protected:
    struct Textos {
        QString caption;    ///< the window's title
        QString marco;      ///< the caption of `Frame1`
        QString numero;     ///< the caption beside the number
        QString otra;       ///< the text of `Otrafact`
        QString sintotales; ///< "+/-" before "Generar"
        int llamador = 0;   ///< the caller code the searches and the discount dialog serve
        QColor verde;       ///< the totals' colour while a document is made
        /// The names of the captions "Sub Total :", "Impuesto:" and "Total:".
        std::array<const char*, 3> rotulos{};
        /// The label under "+" and "-" (`Label11`); none when empty.
        QString lema;
        /// Whether "+" opens the lines of a saved document for a further one.
        bool reabrirguardada = false;
    };

    /// Builds `Frame1` with the number, date, patient, doctor and price-list controls; the window
    /// adds its own, then calls terminar().
    explicit VentanaDocumento(const Textos& textos);
    /// Lays the window out, with `esquina` (in `Frame1`) right of the price list, and connects the
    /// shared handlers.
    void terminar(QWidget* esquina);

    /// The exam search for the current line.
    virtual void buscarexamen() = 0;
    /// The window's own controls that follow the mode.
    virtual void habilitar(const Habilitados& h) { Q_UNUSED(h) }

    Habilitados habilitados() const;
    void ponermodo(Modo modo);
    void mostrarimportes();
    void borrarimportes();
    void colortotales(const QColor& color);
    void mostrarlistaprecios();
    /// "Debe ingresar el nombre.", and the focus to the patient box.
    void pedirnombre();
    void ponerprecio(int fila);
    size_t lineas() const { return filas_.size() - 1; }
    /// The doctor chosen in `Combo1`.
    std::optional<qint64> doctor() const;
    /// The generated amounts into `d`, a document as its save stores it.
    template <class D> void copiarimportes(D& d) const {
        if (!importes_)
            return;
        d.subtotal = importes_->subtotal;
        d.total = importes_->total;
        d.tipoadicion = importes_->tipo;
        d.adicional = importes_->adicional;
    }

    /// The amounts on screen once the totals are generated.
    struct Importes {
        tav::text::Money subtotal;
        tav::text::Money impuesto;
        tav::text::Money total;
        std::optional<facturacion::TipoAdicion> tipo;
        std::optional<tav::text::Money> adicional;
    };

    QGridLayout* cabecera_;
    Modo modo_ = Modo::Vacia;
    std::vector<facturacion::Linea> filas_{1};
    std::optional<Importes> importes_;
    facturacion::Edad edad_;
    Paciente paciente_;
    /// The grid row last clicked; 0 for none.
    int filaelegida_ = 0;
    /// A patient was picked since the last reset: the lines may be typed.
    bool pacienteelegido_ = false;

private:
    Textos textos_;
};
