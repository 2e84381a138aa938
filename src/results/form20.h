#pragma once

#include "results/ventanarejilla.h"

/// "Resultados de Examenes", the hematology sheet (template 2): two groups of eleven parameter lines
/// side by side, each with its result (cells "B1".."B11", "E1".."E11") and reference value.
class Form20 : public VentanaRejilla {
    Q_OBJECT
public:
    Form20();

    void cargar() override;
};
