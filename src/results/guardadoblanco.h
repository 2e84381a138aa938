#pragma once

#include "platform/forms/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// "Guardar la Plantilla como Formato de Resultado": stores the free-text window's text as a new
/// format under a name and an area. The window that opens it hands over the text first.
class Guardadoblanco : public tav::forms::Form {
    Q_OBJECT
public:
    Guardadoblanco();

    void Form_Load() override;

    /// "Guardar".
    void Command1_Click();
    /// "Salir".
    void Command2_Click();

    /// The area the format is filed under: the chosen item's code, or the number a typed text
    /// begins with.
    qint64 areaelegida() const;

    /// The text the new format keeps: the free-text window's text when it opened this dialog.
    QString textoformato;

    QLabel* No;
    QLineEdit* Text1;
    QLabel* Label1;
    QComboBox* Combo1;
    QPushButton* Command1;
    QPushButton* Command2;
};
