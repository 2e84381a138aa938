#pragma once

#include "platform/forms/form.h"

#include <QString>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tav::widgets {
class FlexGrid;
}

/// What the patient and exam searches share: the title `Label2`, the options `Option1` and
/// `Option2` in `Frame1`, the search box `Text1` with its caption `Label1`, the list `Grid1` of
/// three columns, "Salir" (`Command4`, which unloads the window) and the picked code `bandi`.
/// Each search adds its own texts, list and pick.
///
/// The search box holds the focus when the window opens, so typing is never lost. Up, Down, Page Up
/// and Page Down in the box move the current row of the list; Enter in the box or on the list picks
/// the current row as a click on it does.
class VentanaBusqueda : public tav::forms::Form {
    Q_OBJECT
public:
    void Command4_Click();
    /// Enter in the box or on the list: picks the current listed row, if any.
    void elegirfilaactual();

    /// The code of the row being picked; nothing between picks.
    std::optional<qint64> bandi;

    QLabel* Label2;
    QGroupBox* Frame1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLabel* Label1;
    QLineEdit* Text1;
    tav::widgets::FlexGrid* Grid1;
    QPushButton* Command4;

protected:
    /// The texts of a search's shared controls.
    struct Textos {
        QString titulo;   ///< Label2
        QString opcion1;  ///< Option1
        QString opcion2;  ///< Option2
        int marcada;      ///< the option checked at load, 1 or 2
        QString etiqueta; ///< Label1
    };

    explicit VentanaBusqueda(const Textos& textos);

    /// Places `control` on its own line under the title.
    void agregarBajoTitulo(QWidget* control);

    /// Starts a pick from a click on the list: clears `bandi`, moves to the code column and, when
    /// the click fell on a listed row (not the header) that holds a code, keeps that code in
    /// `bandi` and returns it; otherwise returns nothing.
    std::optional<qint64> codigoelegido();

    /// Hands the row of `codigo` to the caller and closes, as each search's pick does.
    virtual void entregar(qint64 codigo) = 0;
};
