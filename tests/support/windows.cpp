/*
 * Small helpers that wait for a window to be shown and click rows and buttons with real mouse
 * events.
 */
#include "support/windows.h"

#include "platform/widgets/datagrid.h"

#include <QPushButton>
#include <QTest>

namespace tavtest {

void waitExposed(QWidget& window) {
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("window not exposed");
}

void selectRow(tav::widgets::DataGrid* grid, int row) {
    const QRect cell = grid->cellRect(row, 1);
    // QVERIFY returns only from this void helper, so the calling test keeps running after a
    // failure.
    QVERIFY(!cell.isEmpty());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void clickEnabled(QPushButton* button) {
    QVERIFY2(button->isEnabled(), qPrintable(button->objectName() + QStringLiteral(" is disabled")));
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace tavtest
