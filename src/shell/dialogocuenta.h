#pragma once

#include "platform/forms/form.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

/// Makes `caja` a password box: it shows one "*" per typed character.
void ocultarcontrasena(QLineEdit& caja);

/// What the first-administrator and password-change dialogs share: the heading `Label1` over the
/// captioned boxes (`Label2` with `Text1`, `Label3` with `Text2`, ...) and the buttons `Command1`
/// and `Command2`, which unloads the window; the dialog stands in the centre of the screen. Enter
/// presses `Command1`, Escape `Command2`.
class DialogoCuenta : public tav::forms::Form {
    Q_OBJECT
public:
    void Command2_Click();

    QLabel* Label1;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    /// A dialog titled `titulo` with window `flags`, at least `ancho` pixels wide.
    DialogoCuenta(const QString& titulo, Qt::WindowFlags flags, int ancho);

    /// Adds the next row of boxes: the caption `rotulo` (named Label<n+1>) showing `leyenda` and the
    /// box `texto` (named Text<n>), a password box when `oculta`.
    void caja(QLabel*& rotulo, QLineEdit*& texto, const QString& leyenda, bool oculta);
    /// Adds `Command1` and `Command2` with their texts, lays the dialog out and centres it; the
    /// dialog connects `Command1` itself.
    void terminar(const QString& texto1, const QString& texto2);

private:
    QFormLayout* campos;
    int cajas = 0;
};
