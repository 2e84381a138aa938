#pragma once

#include "masterdata/reglas/busquedas.h"
#include "platform/dialogs/dialogs.h"
#include "shared/paneles.h"

#include <functional>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tav::widgets {
class FlexGrid;
}

/// What the patients and exams windows share: a frameless panel window with the bold title
/// `Label2`, the fields beside "Panel de Control" (`Frame1`) and its buttons, the list `Grid1` under
/// them and "Salir" that unloads the window. Each window adds its own fields,
/// buttons and list columns.
class VentanaEdicion : public VentanaPanel {
    Q_OBJECT
public:
    /// What the window is doing; each window enables its controls by mode from one table. The
    /// numbers are those the windows have always kept.
    enum Modo : int {
        Consulta = 0,    ///< browsing the list
        Agregando = 1,   ///< "Agregar": a new row being typed
        Modificando = 2, ///< "Modificar": the row shown being changed
    };

    void salir_Click();

    QLabel* Label2;
    QGroupBox* Frame1;
    tav::widgets::FlexGrid* Grid1 = nullptr;
    // The buttons every such window has; each window creates them with boton(), in its own order.
    QPushButton* agregar = nullptr;
    QPushButton* modificar = nullptr;
    QPushButton* guardar = nullptr;
    QPushButton* cancelar = nullptr;
    QPushButton* eliminar = nullptr;
    QPushButton* salir = nullptr;

protected:
    /// Builds the title `titulo`, the fields' grid and `Frame1`, whose buttons stand in `columnas`
    /// columns.
    VentanaEdicion(const QString& titulo, int columnas);

    /// A caption named `nombre` showing `texto`, in `padre` (the window by default).
    QLabel* etiqueta(const char* nombre, const QString& texto, QWidget* padre = nullptr);
    /// Places the caption `nombre` (`texto`) at `fila`, `columna` of the fields and `control` right
    /// of it, `ancho` columns wide.
    void campo(const char* nombre, const QString& texto, QWidget* control, int fila, int columna,
               int ancho = 1);
    /// The next button of `Frame1`, named `nombre`, with its text and tooltip.
    QPushButton* boton(const char* nombre, const QString& texto, const QString& ayuda);
    /// Creates the list `Grid1` with `columnas` columns under the fields.
    void crearGrilla(int columnas);

    /// What a failed check of "Guardar" shows, with its icon, and the box it refuses.
    struct Rechazo {
        QString texto;
        QWidget* foco;
        tav::dialogs::Icon icono = tav::dialogs::Icon::None;
    };

    /// Writes listed rows 0 to `n` - 1 (by `escribir`, given the list row and the listed row's
    /// place) each into the grid's last row, after which the grid gets one more row: the list ends
    /// with an empty row. Returns `n`.
    int llenarfilas(int n, const std::function<void(int fila, int i)>& escribir);
    /// Gives the grid one more row for each of listed rows 0 to `n` - 1 and writes it there.
    void agregarfilas(int n, const std::function<void(int fila, int i)>& escribir);

    QHBoxLayout* arriba; ///< the fields, then `Frame1`
    QGridLayout* campos; ///< the fields

private:
    QVBoxLayout* raiz;
    QGridLayout* botones;
    int columnasbotones;
    int nbotones = 0;
};
