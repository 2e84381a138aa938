#pragma once

#include "platform/forms/form.h"
#include "platform/widgets/datagrid.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <initializer_list>
#include <utility>

class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace tav::data {
class Recordset;
}

/// What the small catalogue windows (insurers, result parameters, doctors) share: the heading
/// `Label1`, the code box `Text1` (always disabled: it only shows the code) unless the window has
/// none, when `Text1` is its first box, the name box `Text2` among the window's other boxes, "Panel de
/// Control" (`Frame1`) with its buttons in one row, and the list `DataGrid1` over `Adodc1`. Such a window
/// browses its list, adds a row under a proposed code and changes or deletes the selected one; ponermodo()
/// holds which control is enabled in which mode.
class VentanaCatalogo : public tav::forms::Form {
    Q_OBJECT
public:
    /// What the window is doing.
    enum class Modo {
        Inicio,      ///< just opened: Modificar waits for the first reset
        Consulta,    ///< browsing the list
        Agregando,   ///< a new row in the boxes
        Modificando, ///< the selected row in the boxes
    };

    /// Opens the list and shows its first row, or says that the table is empty.
    void Form_Load() override;

    /// Back to browsing: buttons as after a reset and the list's current row (its first, when none
    /// is current) in the boxes. The list is read again only by whoever changed the table
    /// (reiniciar()).
    void CANCELA();

    /// Clears the boxes for a new row and proposes its code.
    void agregar_Click();
    /// Reads the list again and resets (reiniciar()).
    virtual void cancelar_Click();
    void salir_Click();
    /// The name box's key filter: letters, Spanish ones included, the blank and Backspace.
    void Text2_KeyPress(int& KeyAscii);
    /// The user made another row of the list current.
    void DataGrid1_SelChange();

    Modo modo() const { return modo_; }
    /// The code of the row shown or proposed (0 when none). A code box only shows it.
    qint64 codigo() const { return codigo_; }

    QLabel* Label1;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QGroupBox* Frame1;
    // Each window creates its buttons with boton(), in its own order.
    QPushButton* agregar = nullptr;
    QPushButton* modificar = nullptr;
    QPushButton* eliminar = nullptr;
    QPushButton* guardar = nullptr;
    QPushButton* cancelar = nullptr;
    QPushButton* salir = nullptr;
    tav::widgets::DataGrid* DataGrid1 = nullptr;
    /// The list's rows.
    tav::data::Recordset* Adodc1;

protected:
    struct Textos {
        QString caption; ///< the window's title
        QString titulo;  ///< the heading
        QString lista;   ///< the list's query
        QString vacia;   ///< shown when the window opens on an empty table
        /// Whether a reset that finds the table empty clears the boxes, or leaves what they show.
        bool limpiarsinfilas = false;
        /// Whether `Text1` shows the code; without a code box it is an ordinary box of the window,
        /// nothing proposes a code and `Text2` takes every key.
        bool cajacodigo = true;
        /// Whether the list stays enabled while a row is modified, so that another row can be chosen.
        bool listaalmodificar = false;
        /// The heading's name.
        QString nombretitulo = QStringLiteral("Label1");
    };

    explicit VentanaCatalogo(const Textos& textos);

    /// A caption named `nombre` showing `texto`, in `padre` (the window by default).
    QLabel* etiqueta(const char* nombre, const QString& texto, QWidget* padre = nullptr);
    /// The next button of `Frame1`, named `nombre`, with its text and tooltip.
    QPushButton* boton(const char* nombre, const QString& texto, const QString& ayuda);
    /// Creates the list with its columns and lays the window out: the heading, `campos`, then
    /// `debajo` when given, `Frame1` and the list. `cajas` are the boxes the user fills, in tab
    /// order from the name box. The window keeps the size it has then.
    void terminar(QLayout* campos, QWidget* debajo, const QList<QLineEdit*>& cajas,
                  const QList<tav::widgets::DataGrid::Column>& columnas, int anchominimo);

    void ponermodo(Modo modo);
    /// Reads the list again, its first row current.
    void leerlista();
    /// The list read again and the reset: after a save, or a cancel, the table may have changed.
    void reiniciar();
    /// Empties the code box and every box the user fills.
    void limpiarcajas();
    /// False, after saying so, when no row is shown to delete.
    bool hayseleccion();
    /// Keeps `codigo` as the row's code, shown in `Text1` when that is the code box.
    void ponercodigo(qint64 codigo);
    /// Forgets the code, emptying the code box.
    void quitarcodigo();

    /// The code proposed for a new row; asked only of windows with a code box.
    virtual qint64 codigopropuesto() const { return 0; }
    /// Shows the list's current row in the boxes.
    virtual void mostrarfila() = 0;
    /// Each box shows its field of the list's current row.
    void mostrarcampos(std::initializer_list<std::pair<QLineEdit*, const char*>> campos);

private:
    Textos textos_;
    QList<QLineEdit*> cajas_;
    Modo modo_ = Modo::Inicio;
    qint64 codigo_ = 0;
};
