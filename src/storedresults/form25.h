#pragma once

#include "platform/forms/form.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tav::widgets {
class FlexGrid;
}

/// "Impresion de Resultados de Factura": lists the stored sheets of a typed invoice at every key; a
/// click reopens the sheet read-only in its result window for viewing and printing. Modal, opened by
/// the main window's "Re-impresion de Resultados".
class Form25 : public tav::forms::Form {
    Q_OBJECT
public:
    /// The question asked before a sheet of an invoice not fully paid opens from here.
    static inline const QString kPendiente =
        QStringLiteral("La factura aun no ha sido cancelada en su totalidad. decea continuar");

    Form25();

    void Form_Load() override;
    void Text1_Change();
    void Grid1_Click();
    /// "Buscar ": the invoice search, modally; it hands nothing back.
    void Command2_Click();
    void Command4_Click();

    QLabel* Label2;
    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command2;
    QPushButton* Command4;
    tav::widgets::FlexGrid* Grid1;

private:
    // The invoice the list belongs to, read once from the box at its last change; nothing when the
    // box holds no plain whole number.
    std::optional<qint64> factura_;
};
