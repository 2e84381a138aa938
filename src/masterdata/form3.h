#pragma once

#include "platform/forms/form.h"

#include <QtGlobal>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tav::widgets {
class DataGrid;
}

/// The exam types window "Examenes": adds exam types and renames them. The exams window opens it
/// modally from its "+" button.
class Form3 : public tav::forms::Form {
    Q_OBJECT
public:
    Form3();

    void Form_Load() override;
    void DataGrid1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    /// The type code of the grid row last clicked.
    qint64 codigo = 0;

    QLabel* Label2;
    tav::widgets::DataGrid* DataGrid1;
    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

private:
    void botonpordefecto();
    void releer();
};
