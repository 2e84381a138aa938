#pragma once

#include "platform/forms/form.h"

class QLabel;
class QPushButton;

namespace tav::widgets {
class FlexGrid;
}

/// "Insumos Agotados": lists each supply at or below its minimum stock with each supplier that sells
/// it; "Imprimir" previews the low-stock report `DataReport12`, and the dialog stays open.
class Form28 : public tav::forms::Form {
    Q_OBJECT
public:
    Form28();

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

    QLabel* Label1;
    tav::widgets::FlexGrid* Grid1;
    QPushButton* Command1;
    QPushButton* Command2;
};
