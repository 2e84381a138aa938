#pragma once

#include "platform/forms/form.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tav::data {
class PagedRows;
}
namespace tav::widgets {
class FlexGrid;
}

/// The patient picker of the exams-by-patient report: lists every patient by first name, narrows
/// the list to the patients whose first name or surname holds the typed text anywhere, and after a
/// confirmation previews `DataReport11` for the clicked patient. Shown modally from the main window;
/// it stays open for the next patient until its close box.
class Form30 : public tav::forms::Form {
    Q_OBJECT
public:
    Form30();

    void Form_Load() override;
    void Option1_Click();
    void Option2_Click();
    void Text1_Change();
    void Grid1_Click();

    QLabel* Label1;
    QGroupBox* Frame1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLineEdit* Text1;
    tav::widgets::FlexGrid* Grid1;

private:
    /// Lists the patients of `filas`, the first one's code current.
    void listar(std::unique_ptr<tav::data::PagedRows> filas);
};
