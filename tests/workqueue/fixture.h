#pragma once

// The world of the result windows' tests (Entorno, count, typeCell) serves the bench's too.
#include "billing/colatrabajo.h"
#include "results/fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

/// An invoice of `paciente` with `lineas`, its age text as the save writes it, and its exams put on
/// the queue by the save's own function. Returns the invoice number.
inline qint64 facturar(qint64 paciente, const QList<tavtest::InvoiceLine>& lineas,
                       const QString& edad = QStringLiteral("34 Años 1 meses"), bool anulada = false) {
    const qint64 numero = tavtest::addInvoice(
        {0, paciente, QStringLiteral("2014-08-01"), QStringLiteral("admin"), lineas, anulada});
    tav::data::exec(QStringLiteral("UPDATE Factura SET edad_paciente = ? WHERE factura = ?"),
                    {edad.isNull() ? QVariant() : QVariant(edad), numero});
    colatrabajo::encolarfactura(numero);
    return numero;
}

/// The `correlativo` values of the queue rows of `factura`, in order.
inline QList<qint64> cola(qint64 factura) {
    QSqlQuery q = tav::data::exec(
        QStringLiteral("SELECT correlativo FROM EvaluadoTemporal WHERE factura = ? ORDER BY correlativo"),
        {factura});
    QList<qint64> out;
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

/// The tree as a list of its nodes in order, each indented two blanks per level, "*" after a bold
/// node's text; collapsed nodes hide nothing here.
inline QStringList arbol(const QTreeWidget* tree) {
    QStringList out;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        int nivel = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++nivel;
        out << QString(nivel * 2, QLatin1Char(' ')) + (*it)->text(0) +
                   ((*it)->font(0).bold() ? QStringLiteral("*") : QString());
    }
    return out;
}

/// The first node whose text is `texto`; nullptr when none.
inline QTreeWidgetItem* nodo(const QTreeWidget* tree, const QString& texto) {
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        if ((*it)->text(0) == texto)
            return *it;
    }
    return nullptr;
}

/// Clicks the node whose text is `texto` as a user would: its groups opened, scrolled into view.
inline void clickNodo(QTreeWidget* tree, const QString& texto) {
    QTreeWidgetItem* item = nodo(tree, texto);
    QVERIFY2(item, qPrintable(QStringLiteral("no node \"%1\"").arg(texto)));
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    tree->scrollToItem(item);
    const QRect rect = tree->visualItemRect(item);
    QVERIFY2(!rect.isEmpty(), qPrintable(QStringLiteral("node \"%1\" is not shown").arg(texto)));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
}

/// Picks the entry `texto` from the list of `combo` as a user would.
inline void elegir(QComboBox* combo, const QString& texto) {
    const int i = combo->findText(texto);
    QVERIFY2(i >= 0, qPrintable(QStringLiteral("no entry \"%1\"").arg(texto)));
    combo->showPopup();
    QAbstractItemView* lista = combo->view();
    const QRect rect = lista->visualRect(lista->model()->index(i, 0));
    QVERIFY2(!rect.isEmpty(), qPrintable(QStringLiteral("entry \"%1\" is not shown").arg(texto)));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, rect.center());
}

/// The texts of the selection grid's rows 1 to Rows - 1, columns 1 to 5 joined by "|".
inline QStringList filasGrid(const tav::widgets::FlexGrid* grid) {
    QStringList out;
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList celdas;
        for (int c = 1; c < grid->cols(); ++c)
            celdas << grid->textMatrix(r, c);
        out << celdas.join(QLatin1Char('|'));
    }
    return out;
}
