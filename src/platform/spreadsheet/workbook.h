#pragma once

#include <QString>

#include <vector>

namespace tav::spreadsheet {

/// A one-sheet workbook built in memory and written as an .xlsx file by save(). Cells are
/// addressed from row 0, column 0; a cell written twice keeps its last value. Numbers are stored
/// as numbers (a spreadsheet can sum them) with 16 significant digits, whatever the user's locale;
/// texts as texts. Every amount of money (a whole number of cents below 10^13, so at most 15
/// significant digits) reads back as the very double written: 65.85 may land as 65.84999999999999,
/// the same double, which a spreadsheet shows as 65.85. A double that needs 17 digits to be told
/// from its neighbours does not: 0.1 + 0.2 lands as 0.3, the double next to it.
class Workbook {
public:
    Workbook() = default;

    /// Puts the text `text` in a cell.
    void writeText(int row, int col, const QString& text);
    /// Puts the number `value` in a cell, shown with the spreadsheet number format `format`
    /// ("0.00"; empty: the general format).
    void writeNumber(int row, int col, double value, const QString& format = {});
    /// Sets the width of a column in characters.
    void setColumnWidth(int col, double width);

    /// Writes the workbook to `path`, replacing an existing file only once the whole file has been
    /// written (into a temporary file beside it, then renamed over it), so a failed save leaves the
    /// old file as it was. Returns true on success; otherwise false with the failure's description
    /// in `error`.
    bool save(const QString& path, QString* error) const;

private:
    struct Cell {
        int row;
        int col;
        bool number;
        double value;
        QString text;
        QString format;
    };
    std::vector<Cell> cells_;
    std::vector<std::pair<int, double>> widths_;
};

} // namespace tav::spreadsheet
