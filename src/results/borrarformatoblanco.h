#pragma once

#include "platform/forms/form.h"

#include <QList>

class QLabel;
class QListWidget;
class QPushButton;

/// "Borrar Formatos de Resultados": lists every stored free-text format and deletes the chosen one.
class borrarformatoblanco : public tav::forms::Form {
    Q_OBJECT
public:
    borrarformatoblanco();

    void Form_Load() override;

    /// Fills List1 with the names of every stored format, in the order they were saved.
    void cargar();

    /// "Borrar Plantilla": deletes the format selected in List1 after a confirmation.
    void Command1_Click();
    /// "Salir".
    void Command2_Click();

    QLabel* Label1;
    QListWidget* List1;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    // The format each entry of List1 stands for, in the list's order.
    QList<qint64> ids_;
};
