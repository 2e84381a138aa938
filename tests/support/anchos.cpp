#include "support/anchos.h"

#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>

namespace tavtest {

void todoCabe(const tav::widgets::FlexGrid* g, const QList<int>& minimos) {
    auto* vista = g->findChild<QTableView*>();
    QVERIFY(vista);
    QHeaderView* cabecera = vista->horizontalHeader();
    const int margenCabecera = 2 * cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
    const int margenCelda =
        2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1);
    QCOMPARE(g->cols(), minimos.size());
    for (int c = 1; c < g->cols(); ++c) {
        const int ancho = cabecera->sectionSize(c);
        QVERIFY2(ancho >= tav::forms::toPixels(minimos[c]),
                 qPrintable(QStringLiteral("column %1: %2 < %3").arg(c).arg(ancho).arg(minimos[c])));
        for (int r = 0; r < g->rows(); ++r) {
            const QString texto = g->textMatrix(r, c);
            if (texto.isEmpty())
                continue;
            QFont letra = r == 0 ? cabecera->font() : vista->font();
            letra.setBold(g->cellFontBold(r, c));
            const int necesita =
                QFontMetrics(letra).horizontalAdvance(texto) + (r == 0 ? margenCabecera : margenCelda);
            QVERIFY2(ancho >= necesita, qPrintable(QStringLiteral("cell %1,%2 \"%3\": %4 < %5")
                                                       .arg(r)
                                                       .arg(c)
                                                       .arg(texto)
                                                       .arg(ancho)
                                                       .arg(necesita)));
        }
    }
    QCOMPARE(vista->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(vista->verticalScrollBar()->maximum(), 0);
}

} // namespace tavtest
