#pragma once

#include "platform/forms/form.h"

#include <QString>
#include <QVariantList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tav::widgets {
class FlexGrid;
}

/// The exam search "EXAMENES": lists the exams at the prices of the caller's patient (the
/// insurer's price list, or the catalogue for a patient without insurer), narrows the list to the
/// descriptions or codes that begin with the typed text, and writes the clicked exam's code into the
/// current line of the caller's grid (caller code 1 the invoice window, 2 the order window). It
/// unloads itself after a pick and on "Salir", so every opening starts afresh.
class FBuscarArticulo : public tav::forms::Form {
    Q_OBJECT
public:
    FBuscarArticulo();

    void Form_Load() override;
    void Text1_Change();
    void Grid1_Click();
    void Command4_Click();

    /// The code text of the row being picked; empty between picks.
    QString bandi;

    QLabel* Label2;
    QLabel* Label3;
    QGroupBox* Frame1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLabel* Label1;
    QLineEdit* Text1;
    tav::widgets::FlexGrid* Grid1;
    QPushButton* Command4;

private:
    /// The insurer code of the caller's patient; 0 without one or without a caller.
    qint64 segurodelllamador() const;
    void prepararlista(const QString& encabezadocodigo);
    int llenarlista(const QString& sql, const QVariantList& valores);
};
