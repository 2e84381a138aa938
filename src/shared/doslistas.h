#pragma once

#include "platform/text/money.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLineEdit;

namespace tav::widgets {
class FlexGrid;
}

/// The pick-and-confirm pair of lists that several windows share: a source list (`Grid1`) and a
/// chosen list (`Grid2`), both owned by the window. ">" (agregar) copies the source list's current row
/// into the chosen list unless validar_grilla finds its key there; "<" (quitar) removes the chosen
/// list's current row, and the list's last data row by setting the list up again empty. A chosen row
/// keeps its key (and amount) as its row data, so they follow it wherever the rows move, and never
/// come back from its text. The window keeps its own CANCELA and validar_grilla and calls these; the
/// confirming button reads claves() or elegidas() and writes them in its own transaction.
///
/// When the window gives them, the count box shows the number of chosen rows and the total box the
/// sum, in cents, of the amounts taken from each source row as it was copied ("#.00"; `cero` while
/// the chosen list is set up empty); both are read-only, as nothing is typed in them.
class DosListas {
public:
    struct Opciones {
        QString formatoOrigen;   ///< format string of the source list ("A|B   |C")
        QString formatoElegidas; ///< of the chosen list; the source's when empty
        QLineEdit* cuenta = nullptr;
        QLineEdit* total = nullptr;
        QString cero = QStringLiteral("0"); ///< what both boxes show with nothing chosen
        /// The key of source row `fila`, nothing for a row that stands for none. By default the row's
        /// data, set by the window or named by its paged listing (FlexGrid::rowKey).
        std::function<std::optional<qint64>(int fila)> clave;
        /// The amount of source row `fila`, kept with the chosen row.
        std::function<tav::text::Money(int fila)> monto;
        /// The cells of the chosen row made from source row `fila`; by default the source's cells of
        /// the chosen list's columns.
        std::function<QStringList(int fila)> celdas;
    };

    /// A chosen row: its key and the amount kept with it (zero without `monto`).
    struct Elegida {
        qint64 clave = 0;
        tav::text::Money monto;
        friend bool operator==(const Elegida&, const Elegida&) = default;
    };

    enum class Agregado {
        Agregado,
        SinFila,  ///< the source list's current row is its header (or holds no key): nothing done
        Repetido, ///< already chosen: "No puede agregar dos veces el mismo Item" was shown
    };
    enum class Quitado {
        Quitado,
        Vaciado, ///< it was the last data row: the chosen list is set up again empty
        Nada,    ///< the header row is current: nothing changed
    };

    DosListas(tav::widgets::FlexGrid* origen, tav::widgets::FlexGrid* elegidas, Opciones opciones);

    /// Clears a list to its header row only (2 rows, 1 fixed row, no fixed column, then 1 row, then
    /// its format string). prepararElegidas also shows `cero` in the boxes.
    void prepararOrigen();
    void prepararElegidas();

    /// True when no chosen row has key `clave`. The walk makes each row it looks at current, column 0,
    /// stopping at a match: a later "<" without a click removes that row.
    bool validar_grilla(qint64 clave);

    /// ">": copies the source list's current row.
    Agregado agregar();
    /// "<": removes the chosen list's current row.
    Quitado quitar();
    /// Appends a chosen row that the window lists itself (what was chosen before), with key `clave`
    /// and cells `celdas`, without checking for repeats. The boxes are left as they are.
    void poner(qint64 clave, const QStringList& celdas);

    /// The number of chosen rows.
    int cuenta() const;
    /// The sum of the chosen rows' amounts.
    tav::text::Money total() const;
    /// The key of every chosen row, top to bottom.
    QList<qint64> claves() const;
    /// Every chosen row, top to bottom.
    QList<Elegida> elegidas() const;

private:
    void mostrar();
    Elegida elegida(int fila) const;

    QPointer<tav::widgets::FlexGrid> origen_;
    QPointer<tav::widgets::FlexGrid> elegidas_;
    Opciones op_;
};
