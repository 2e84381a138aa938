#pragma once

#include "results/ventanaresultado.h"

class QLineEdit;
class QPlainTextEdit;

/// "Resultados de Examenes", the parasitology sheet (template 5): ten labelled boxes, the text of box
/// k stored as the cell "k". It has no template lines and no version.
class Form23 : public VentanaResultado {
    Q_OBJECT
public:
    Form23();

    /// The text of box `k` (1 to 10).
    QString textocaja(int k) const;

    QLabel* Label21;
    QLabel* Label22;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLabel* Label14;
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label17;
    QLabel* Label18;
    QLabel* Label19;
    QLabel* Label20;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QPlainTextEdit* Text6;
    QPlainTextEdit* Text7;
    QLineEdit* Text8;
    QPlainTextEdit* Text9;
    QPlainTextEdit* Text10;

protected:
    void llenar(const resultados::Hoja& hoja) override;
    std::optional<QList<resultados::Celda>> celdasguardar() override;
    void seteditable(bool editable) override;
    QStringList contenido() const override;

private:
    void ponertexto(int k, const QString& texto);
};
