#pragma once

#include "shared/ventanacatalogo.h"

class QLineEdit;

/// The insurers window "Seguros": lists every insurer, adds one under the next code, changes the
/// name and contact data of one, and deletes one that no patient names, with its price rows. Code 0
/// ("Sin Seguro") can be neither changed nor deleted.
class Fseguro : public VentanaCatalogo {
    Q_OBJECT
public:
    Fseguro();

    void modificar_Click();
    void guardar_Click();
    void eliminar_Click();

    QLineEdit* Text5;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text6;

protected:
    qint64 codigopropuesto() const override;
    // Copies the list's current row into the six boxes.
    void mostrarfila() override;
};
