#pragma once

#include "platform/forms/form.h"

namespace tav::widgets {
class DateBox;
}
class QLabel;
class QPushButton;

namespace tav::widgets {
class FlexGrid;
}

/// The exam statistics "Examenes mas realizados": units and amounts billed per exam over a date
/// range, sortable by either figure and exported to `estadistico.xlsx` in the program's folder.
class FESTADISTICO : public tav::forms::Form {
    Q_OBJECT
public:
    FESTADISTICO();

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void Grid1_Click();

    /// Writes the data rows of `grid` (row 1 on; its header row is left out) into a new workbook
    /// saved as `path`: the first column as text, the others as numbers when they hold one.
    /// Returns true on success; on failure shows its description (critical icon) and returns false.
    bool Exportar_Excel(QString& path, tav::widgets::FlexGrid* grid);

    QLabel* Label1;
    tav::widgets::DateBox* DT1;
    tav::widgets::DateBox* DT2;
    QPushButton* Command1;
    QPushButton* Command2;
    tav::widgets::FlexGrid* Grid1;

private:
    void disponergrid();

    int orden_ = 0;
};
