#pragma once

#include "platform/forms/form.h"

class QLabel;
class QPushButton;

/// "Limpiar mesa de trabajo": empties the whole work queue after a confirmation, in one transaction.
/// Invoices and their lines stay as they are. Shown modally from the main window; it stays open
/// after a clearing until its close box.
class Flimpiatemporales : public tav::forms::Form {
    Q_OBJECT
public:
    Flimpiatemporales();

    void Command1_Click();

    QLabel* Label1;
    QPushButton* Command1;
};
