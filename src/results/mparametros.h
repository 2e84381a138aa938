#pragma once

#include "shared/ventanacatalogo.h"

class QGroupBox;
class QLineEdit;

/// The result parameters window "Parametros": lists every parameter by name, adds one under the next
/// code with its unit and reference values by patient category, changes one, and deletes one that no
/// template version uses, with its reference values.
class mparametros : public VentanaCatalogo {
    Q_OBJECT
public:
    mparametros();

    void modificar_Click();
    void guardar_Click();
    void eliminar_Click();

    QLineEdit* Text3;
    QGroupBox* Frame2;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text7;
    QLineEdit* Text4;

protected:
    qint64 codigopropuesto() const override;
    // Shows the list's current parameter in the boxes, its reference values included.
    void mostrarfila() override;

private:
    // The four reference boxes in category order: man, woman, child, everyone.
    QLineEdit* cajavalor(int indice) const;
};
