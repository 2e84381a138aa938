#pragma once

#include "platform/forms/form.h"

#include <QImage>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// The laboratory data window "Datos generales": the laboratory's identity, its three behaviour
/// switches in the one row of `datos`, and the logo `logo.jpg` in the program's folder.
class FDatos : public tav::forms::Form {
    Q_OBJECT
public:
    FDatos();

    void Form_Load() override;
    void boton2_Click();
    void boton_Click();
    void Command1_Click();
    void Command2_Click();

    QLabel* Label2;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text7;
    QGroupBox* Frame1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QGroupBox* Frame2;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QGroupBox* Frame3;
    QRadioButton* Option5;
    QRadioButton* Option6;
    QLabel* Picture1;
    QLabel* Label1;
    QPushButton* boton2;
    QPushButton* boton;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void setEditing(bool editing);
    void showPicture(const QImage& image);

    // 1 while `datos` has no row: the next save adds it.
    int nuevo_ = 0;
    // The picture chosen since the window opened, as it was read when chosen.
    QImage elegido_;
};
