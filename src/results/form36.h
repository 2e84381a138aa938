#pragma once

#include "results/ventanatextolibre.h"

#include <QList>

/// "Resultados de Laboratorio", the chemistry free-text sheet (template 6): a free-text sheet whose
/// menu "Analitos" appends any of 36 chemistry analyte lines (name, unit and normal range) at the end
/// of the text.
class Form36 : public VentanaTextoLibre {
    Q_OBJECT
public:
    Form36();

    /// Appends analyte line `indice` (0 to 35, in the order of analitosquimica::todos()).
    void analito(int indice);

    /// The patient's name and the date (the sheet has no title: the base's Label8 is null).
    QLabel* Label8;
    QLabel* Label9;

    QMenu* analitos;
    /// The 36 items of "Analitos", in the order of the lines.
    QList<QAction*> lineas;

protected:
    void seteditable(bool editable) override;

private:
    static Diseno diseno();
};
