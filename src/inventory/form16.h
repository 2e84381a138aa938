#pragma once

#include "platform/forms/form.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tav::widgets {
class FlexGrid;
}

/// "Pantalla para Agrerar Insumos": the supplies catalogue. Lists every supply, adds one, changes or
/// deletes the one last clicked; a change recomputes every exam's supply cost in its own save.
class Form16 : public tav::forms::Form {
    Q_OBJECT
public:
    Form16();

    void Form_Load() override;

    /// Empties the five boxes.
    void limpiatext();
    /// "Guardar" enabled; "Eliminar" and "Modificar" disabled.
    void estadoboton();

    void Grid1_Click();
    void Command5_Click();
    void Command1_Click();
    void Command3_Click();
    void Command2_Click();
    void Command4_Click();
    void Text3_KeyPress(int& KeyAscii);

    QLabel* Label1;
    QLineEdit* Text1;
    QPlainTextEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLabel* Label6;
    tav::widgets::FlexGrid* Grid1;
    QPushButton* Command5;
    QPushButton* Command1;
    QPushButton* Command3;
    QPushButton* Command2;
    QPushButton* Command4;

private:
    void llenarlista();
    void habilitarcajas(bool habilitadas);
    // The price and the minimum read once from their boxes; nothing (after saying so, the focus on
    // the box) when one is not a number.
    struct Numeros {
        double precio = 0;
        double minima = 0;
    };
    std::optional<Numeros> leernumeros();
    void mostrarfila(int fila, qint64 codigo, const QString& nombre, const QString& precio,
                     const QString& unidad, const QString& minima);

    /// The supply chosen by the last click in the list, and its row there.
    std::optional<qint64> elegido_;
    int filaelegida_ = 0;
    /// The chosen supply's stored price and the text it showed in the price box: while the box still
    /// shows that text, the stored price is kept unrounded.
    double precioguardado_ = 0;
    QString preciomostrado_;
};
