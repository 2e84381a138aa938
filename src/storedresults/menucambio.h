#pragma once

#include "platform/forms/form.h"

#include <QString>

class QComboBox;
class QLabel;
class QPlainTextEdit;

/// The strip in which the user gives the reason for amending a stored result sheet: one of four
/// fixed reasons, turned into a sentence that the amendment windows record in the change log. A
/// borderless child of the main window; it stays open with its sentence until the main window closes.
class menucambio : public tav::forms::Form {
    Q_OBJECT
public:
    menucambio();

    /// An item was chosen from the list (what is typed into the box's field chooses nothing).
    void Combo1_Click();
    void Text1_KeyPress(int& KeyAscii);

    /// The reason sentence; empty until a reason is chosen.
    QString motivo() const;

    QLabel* Label1;
    QComboBox* Combo1;
    QPlainTextEdit* Text1;

signals:
    /// A reason was chosen: its sentence.
    void motivoelegido(const QString& motivo);

private:
    // The item the box activates next was chosen in its open list.
    bool delista_ = false;
};
