#pragma once

#include "platform/forms/form.h"

class QLabel;
class QListWidget;
class QPushButton;

/// "Seleccione el Proveedor": "Mostrar" previews the purchases report `DataReport9` of the chosen
/// supplier, or of every supplier, then closes the dialog.
class Form26 : public tav::forms::Form {
    Q_OBJECT
public:
    Form26();

    void Form_Load() override;
    void Command2_Click();
    void Command1_Click();

    QLabel* Label1;
    QListWidget* List1;
    QPushButton* Command2;
    QPushButton* Command1;
};
