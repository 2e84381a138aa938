#pragma once

#include "billing/reglas/cobro.h"
#include "platform/forms/form.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

/// "Datos de la Tajeta de credito": the card charge number, holder and identity of a payment by
/// card. Shown modally by the payment dialog through pedir(), which hands the card data back.
class FdatosTarjeta : public tav::forms::Form {
    Q_OBJECT
public:
    /// The public variables, kept across unloads.
    struct State {
        qint64 autorizacion = 0; ///< the charge number
        QString numtarjeta;      ///< the holder's name
        QString identidad = QStringLiteral("____-____-_____");
        int honduras = 0; ///< 1 when card data were entered and not yet handed over
    };

    /// Shows the dialog modally and returns the card data entered with "ok"; none when it was
    /// closed without them.
    static std::optional<cobro::Tarjeta> pedir();

    FdatosTarjeta();

    void Form_Load() override;
    void Text1_KeyPress(int& keyAscii);
    void Command1_Click();

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Text1;
    QLabel* Label3;
    QLineEdit* Text2;
    QLabel* Label4;
    QLineEdit* MasK1;
    QPushButton* Command1;
};
