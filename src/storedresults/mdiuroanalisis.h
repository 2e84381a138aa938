#pragma once

#include "storedresults/ventanacambio.h"

/// The amendment window of a stored urinalysis sheet (template 3): seventeen rows, the second heading
/// in row 8, the results stored as "B1".."B17" and "D1".."D17".
class mdiuroanalisis : public VentanaCambio {
    Q_OBJECT
public:
    mdiuroanalisis();

    void cargar() override;

    QLabel* Label2; ///< laboratory name
    QLabel* Label3; ///< slogan
    QLabel* Label6; ///< address line
    QLabel* Label1; ///< "NOMBRE DEL PACIENTE"
    QLabel* Label5; ///< "FECHA:"
};
