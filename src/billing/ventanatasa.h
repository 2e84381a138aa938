#pragma once

#include "billing/reglas/tasas.h"
#include "platform/forms/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

/// The window of one rate table (`IST` or `DTE`): the stored fraction locked in `Text1`, "Modificar"
/// (or "Nuevo" on an empty table) unlocks it, "Guardar" stores it as the table's one row.
class VentanaTasa : public tav::forms::Form {
    Q_OBJECT
public:
    /// New: the table had no row when the window loaded; Cambio: it had its row.
    enum class Modo { Nuevo, Cambio };

    struct Textos {
        QString caption;
        QString titulo;   ///< the heading
        QString etiqueta; ///< beside the value
    };

    VentanaTasa(tasas::Tabla tabla, const Textos& textos);

    void Form_Load() override;
    void boton_Click();
    void boton2_Click();
    void Command2_Click();

    Modo modo() const { return modo_; }

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Text1;
    QPushButton* boton;
    QPushButton* boton2;
    QPushButton* Command2;

private:
    /// Locked (the value shown) or editing: which control is enabled in each.
    void bloquear(bool bloqueada);

    tasas::Tabla tabla_;
    Modo modo_ = Modo::Nuevo;
};
