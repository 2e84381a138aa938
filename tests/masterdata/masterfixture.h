#pragma once

#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "shared/paneles.h"
#include "support/fixedclock.h"
#include "support/formsharness.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QComboBox>
#include <QTest>

/// One test's world: a fresh database, the window runtime, scripted dialogs and a clock standing at
/// 01/08/2014 09:00. Destroyed in reverse order, windows before the database.
struct Entorno {
    tavtest::TestDb db;
    tavtest::FormsHarness forms;
    tavtest::ScriptedDialogs dialogs;
    tavtest::FixedClock clock{QDateTime(QDate(2014, 8, 1), QTime(9, 0))};
    tavtest::ClockScope clockScope{clock};
};

/// Clicks a cell of a list grid as a user would.
inline void clickCell(tav::widgets::FlexGrid* grid, int row, int col = 1) {
    const QRect rect = grid->cellRect(row, col);
    QVERIFY2(!rect.isEmpty(), "the cell is not shown");
    QTest::mouseClick(grid->cellWidget(row, col), Qt::LeftButton, {}, rect.center());
}

/// Chooses the entry of a combo box whose text is `text`, as picking it from the list would.
inline void choose(QComboBox* combo, const QString& text) {
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(QStringLiteral("no entry ") + text));
    combo->setCurrentIndex(i);
}

/// Adds an insurer row with its code.
inline void addInsurer(qint64 code, const QString& name) {
    tav::data::exec(QStringLiteral("INSERT INTO seguros (Cod_Seguro, Empresa) VALUES (?, ?)"), {code, name});
}

/// The texts of one column of a grid below its header row.
inline QStringList column(const tav::widgets::FlexGrid* grid, int col) {
    QStringList out;
    for (int r = 1; r < grid->rows(); ++r)
        out << grid->textMatrix(r, col);
    return out;
}
