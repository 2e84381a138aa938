#pragma once

#include "results/ventanarejilla.h"

/// "Resultados de Examenes", the clinical chemistry sheet (template 4): two groups of seventeen
/// parameter lines, each with its result (cells "B1".."B17", "E1".."E17") and a reference value that
/// can be changed for the printout and is stored as printed (cells "C1".."C17", "F1".."F17").
class Form22 : public VentanaRejilla {
    Q_OBJECT
public:
    Form22();

    void cargar() override;
};
