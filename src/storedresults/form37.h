#pragma once

#include "platform/forms/form.h"
#include "shell/interfaces.h"
#include "storedresults/reglas/cambios.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tav::widgets {
class FlexGrid;
}

/// "Cambios a Formatos de Resultado": an authorised administrator picks the stored sheet of an
/// invoice to amend. Hematology, urinalysis and chemistry sheets open in their amendment window below
/// the reason strip, and the chooser closes; the other templates open read-only in their result
/// window and the chooser stays. A child of the main window, opened by `Form342`.
class Form37 : public tav::forms::Form, public ElegidorCambios {
    Q_OBJECT
public:
    Form37();

    void mostrarelegidor(const QString& administrador, int left, int top) override;

    void Text1_Change();
    void Grid1_Click();
    void Command4_Click();

    QLabel* Label1;
    QLineEdit* Text1;
    tav::widgets::FlexGrid* Grid1;
    QPushButton* Command4;

private:
    // The administrator whose authorisation opened the chooser; each amendment window keeps it.
    QString administrador_;
    // The invoice the list belongs to, read once from the box at its last change.
    std::optional<qint64> factura_;
};
