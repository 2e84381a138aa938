#pragma once

#include "results/ventanarejilla.h"

/// "Resultados de Examenes", the urinalysis sheet (template 3): up to 32 parameter lines in two
/// groups around a second heading row 8, each with its result (cells "B1".."B17", "D1".."D17", the
/// heading cells of row 8 included); no reference values.
class Form21 : public VentanaRejilla {
    Q_OBJECT
public:
    Form21();

    void cargar() override;
};
