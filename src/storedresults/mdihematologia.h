#pragma once

#include "storedresults/ventanacambio.h"

/// The amendment window of a stored hematology sheet (template 2): two groups of eleven lines, the
/// results stored as "B1".."B11" and "E1".."E11".
class mdihematologia : public VentanaCambio {
    Q_OBJECT
public:
    mdihematologia();

    void cargar() override;

    QLabel* Label1; ///< laboratory name
    QLabel* Label3; ///< slogan
    QLabel* Label6; ///< address line
    QLabel* Label4; ///< "NOMBRE DEL PACIENTE"
    QLabel* Label5; ///< "FECHA:"
};
