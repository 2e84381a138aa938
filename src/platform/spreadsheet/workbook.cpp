#include "platform/spreadsheet/workbook.h"

#include "platform/data/databasefiles.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <filesystem>
#include <locale.h>
#include <system_error>

namespace tav::spreadsheet {

namespace {

// The library writes its numbers (and column widths) with printf, which follows the C library's
// numeric locale; the toolkit sets that locale from the user's environment, where a comma may be the
// decimal separator ("65,85" is no number to a spreadsheet). The library's own texts are written in
// the "C" locale, for this thread only, while the workbook is built.
class CNumbers {
public:
    CNumbers() : c_(newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr))) {
        if (c_)
            before_ = uselocale(c_);
    }
    ~CNumbers() {
        if (!c_)
            return;
        uselocale(before_);
        freelocale(c_);
    }
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;

private:
    locale_t c_;
    locale_t before_ = LC_GLOBAL_LOCALE;
};

} // namespace

void Workbook::writeText(int row, int col, const QString& text) {
    cells_.push_back({row, col, false, 0.0, text, {}});
}

void Workbook::writeNumber(int row, int col, double value, const QString& format) {
    cells_.push_back({row, col, true, value, {}, format});
}

void Workbook::setColumnWidth(int col, double width) {
    widths_.emplace_back(col, width);
}

bool Workbook::save(const QString& path, QString* error) const {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // The sheet is renamed over its file at the end: never over one of the database's.
    if (data::isDatabaseFile(path))
        return fail(data::textOfDatabaseFile(path));

    const QFileInfo target(path);
    QString partial;
    {
        // A fresh name beside the target, so that the final rename stays on one file system.
        QTemporaryFile slot(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName() +
                            QStringLiteral("-XXXXXX.xlsx"));
        slot.setAutoRemove(false);
        if (!slot.open())
            return fail(slot.errorString() + QStringLiteral(": ") + QDir::toNativeSeparators(path));
        partial = slot.fileName();
    }
    auto discard = [&partial] { QFile::remove(partial); };

    const QByteArray file = QFile::encodeName(partial);
    const CNumbers cNumbers;
    lxw_workbook* book = workbook_new(file.constData());
    if (!book) {
        discard();
        return fail(QStringLiteral("No se pudo crear el libro: ") + QDir::toNativeSeparators(path));
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    QHash<QString, lxw_format*> formats;
    // The first cell or width the sheet refuses fails the save: nothing is dropped in silence.
    lxw_error refused = LXW_NO_ERROR;
    auto check = [&refused](lxw_error e) {
        if (refused == LXW_NO_ERROR)
            refused = e;
    };
    for (const auto& [col, width] : widths_) {
        if (col < 0) {
            check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
            continue;
        }
        check(worksheet_set_column(sheet, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), width,
                                   nullptr));
    }
    for (const Cell& c : cells_) {
        if (c.row < 0 || c.col < 0) {
            check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
            continue;
        }
        const auto row = static_cast<lxw_row_t>(c.row);
        const auto col = static_cast<lxw_col_t>(c.col);
        if (c.number) {
            lxw_format* f = nullptr;
            if (!c.format.isEmpty()) {
                f = formats.value(c.format);
                if (!f) {
                    f = workbook_add_format(book);
                    format_set_num_format(f, c.format.toUtf8().constData());
                    formats.insert(c.format, f);
                }
            }
            check(worksheet_write_number(sheet, row, col, c.value, f));
        } else {
            check(worksheet_write_string(sheet, row, col, c.text.toUtf8().constData(), nullptr));
        }
    }
    const lxw_error result = workbook_close(book);
    if (refused != LXW_NO_ERROR || result != LXW_NO_ERROR) {
        discard();
        return fail(QString::fromUtf8(lxw_strerror(refused != LXW_NO_ERROR ? refused : result)));
    }

    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(file.toStdString()),
                            std::filesystem::path(QFile::encodeName(path).toStdString()), ec);
    if (ec) {
        discard();
        return fail(QString::fromStdString(ec.message()) + QStringLiteral(": ") +
                    QDir::toNativeSeparators(path));
    }
    return true;
}

} // namespace tav::spreadsheet
