#pragma once

#include "shared/ventanacatalogo.h"

class QLabel;
class QLineEdit;

/// The suppliers catalogue "Proveedores": lists every supplier, adds one under the next code, changes
/// one, and deletes one that no purchase names, with its supply links.
class Proveedores : public VentanaCatalogo {
    Q_OBJECT
public:
    Proveedores();

    void Form_Load() override;

    void modificar_Click();
    void guardar_Click();
    void eliminar_Click();
    /// Keeps the name in capitals with the caret at its end, whoever changed it.
    void Text2_Change();
    void Text2_GotFocus();
    void Text2_LostFocus();

    QLabel* Label4;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;

protected:
    qint64 codigopropuesto() const override;
    // Copies the list's current row into the six boxes.
    void mostrarfila() override;

private:
    // The current row's code and name: all a delete shows of the list's new first row.
    void mostrarnombre();
};
