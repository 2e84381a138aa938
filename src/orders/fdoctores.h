#pragma once

#include "shared/ventanacatalogo.h"

class QLabel;
class QLineEdit;

/// The referring doctors "Remitentes": lists every doctor, adds one (first names, surnames and rate
/// required), changes or deletes the one last shown in the boxes. `Text1` and `Text2` hold the names;
/// the window has no code box: codigo() is the code of the doctor last shown in the boxes, 0 when none is.
class Fdoctores : public VentanaCatalogo {
    Q_OBJECT
public:
    Fdoctores();

    void Form_Load() override;
    void modificar_Click();
    void guardar_Click();
    void eliminar_Click();
    /// Back to browsing; the doctor chosen in the list stays in the boxes.
    void cancelar_Click() override;
    /// The rate box keeps Backspace, Enter, the period, the slash and the digits.
    void Text6_KeyPress(int& KeyAscii);

    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLabel* Label7;

protected:
    void mostrarfila() override;
};
