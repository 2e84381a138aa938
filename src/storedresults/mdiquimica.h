#pragma once

#include "storedresults/ventanacambio.h"

/// The amendment window of a stored clinical-chemistry sheet (template 4): two groups of seventeen
/// lines, the results stored as "B1".."B17" and "E1".."E17", their reference values as "C1".."C17"
/// and "F1".."F17".
class mdiquimica : public VentanaCambio {
    Q_OBJECT
public:
    mdiquimica();

    void cargar() override;

    QLabel* Label11; ///< laboratory name
    QLabel* Label3;  ///< slogan
    QLabel* Label1;  ///< address line
    QLabel* Label4;  ///< "NOMBRE DEL PACIENTE"
    QLabel* Label2;  ///< "FECHA:"
};
