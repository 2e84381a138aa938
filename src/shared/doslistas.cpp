/*
 * Implements DosListas over two FlexGrids. agregar copies the source grid's current row into the
 * chosen grid once validar_grilla finds its key absent, and stores the key and amount as that
 * row's data. quitar removes the current chosen row, or resets the grid when that row was its last
 * data row. cuenta, total, claves and elegidas read the stored row data back, and mostrar
 * refreshes the optional count and total boxes after each change.
 */
#include "shared/doslistas.h"

#include "platform/dialogs/dialogs.h"
#include "platform/widgets/flexgrid.h"

#include <QLineEdit>
#include <QMetaType>

// Lets an Elegida be held in a QVariant, which setRowData and rowData rely on.
Q_DECLARE_METATYPE(DosListas::Elegida)

using tav::text::Money;
using tav::widgets::FlexGrid;
using tav::widgets::RemoveResult;

namespace {

// A chosen row's data: its key and its amount.
QVariant datos(const DosListas::Elegida& e) {
    return QVariant::fromValue(e);
}

void preparar(FlexGrid& grid, const QString& formato) {
    grid.clear();
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    // One column more than there are '|' separators: "A|B|C" gives 3 columns.
    grid.setCols(int(formato.count(u'|')) + 1);
    grid.setRows(1);
    grid.setFormatString(formato);
}

} // namespace

DosListas::DosListas(FlexGrid* origen, FlexGrid* elegidas, Opciones opciones)
    : origen_(origen), elegidas_(elegidas), op_(std::move(opciones)) {
    // An empty chosen-list format falls back to the source's, so one format string can serve both
    // grids.
    if (op_.formatoElegidas.isEmpty())
        op_.formatoElegidas = op_.formatoOrigen;
    // They show what the chosen list holds: nothing is typed in them.
    for (QLineEdit* caja : {op_.cuenta, op_.total})
        if (caja)
            caja->setReadOnly(true);
}

void DosListas::prepararOrigen() {
    preparar(*origen_, op_.formatoOrigen);
}

void DosListas::prepararElegidas() {
    preparar(*elegidas_, op_.formatoElegidas);
    mostrar();
}

// Starts below the single fixed row that preparar sets up.
bool DosListas::validar_grilla(qint64 clave) {
    for (int fila = 1; fila < elegidas_->rows(); ++fila) {
        elegidas_->setRow(fila);
        elegidas_->setCol(0);
        // Rows without data are skipped because value<Elegida>() of an empty variant yields key 0,
        // which would falsely match a real key 0.
        if (elegidas_->rowData(fila).isValid() && elegida(fila).clave == clave)
            return false;
    }
    return true;
}

DosListas::Agregado DosListas::agregar() {
    const int fila = origen_->row();
    // The fixed header row, or a current row past the end, copies nothing.
    if (fila < origen_->fixedRows() || fila >= origen_->rows())
        return Agregado::SinFila;
    // A key function given by the window takes precedence over the grid's own rowKey.
    const std::optional<qint64> clave = op_.clave ? op_.clave(fila) : origen_->rowKey(fila);
    if (!clave)
        return Agregado::SinFila;
    if (!validar_grilla(*clave)) {
        tav::dialogs::msgbox(QStringLiteral("No puede agregar dos veces el mismo Item"));
        return Agregado::Repetido;
    }
    QStringList celdas;
    if (op_.celdas) {
        celdas = op_.celdas(fila);
    } else {
        // By default each column of the chosen list takes the same column of the source, so a
        // chosen list with fewer columns drops the source's later ones.
        for (int col = 0; col < elegidas_->cols(); ++col)
            celdas << origen_->textMatrix(fila, col);
    }
    // Tab-joined text makes one cell per entry. The row data then goes on the row just appended,
    // which is the last row.
    elegidas_->addItem(celdas.join(u'\t'));
    elegidas_->setRowData(elegidas_->rows() - 1, datos({*clave, op_.monto ? op_.monto(fila) : Money()}));
    mostrar();
    return Agregado::Agregado;
}

DosListas::Quitado DosListas::quitar() {
    // The grid reports what it removed. Removing the last data row resets the grid through
    // prepararElegidas, which also puts cero in the boxes.
    switch (elegidas_->removeItem(elegidas_->row())) {
    case RemoveResult::Removed:
        mostrar();
        return Quitado::Quitado;
    case RemoveResult::LastDataRow:
        prepararElegidas();
        return Quitado::Vaciado;
    case RemoveResult::FixedRow:
    case RemoveResult::NoSuchRow:
        break;
    }
    return Quitado::Nada;
}

void DosListas::poner(qint64 clave, const QStringList& celdas) {
    elegidas_->addItem(celdas.join(u'\t'));
    elegidas_->setRowData(elegidas_->rows() - 1, datos({clave, Money()}));
}

// Counts the rows below the fixed rows: 4 rows with 1 fixed row gives 3.
int DosListas::cuenta() const {
    return elegidas_->rows() - elegidas_->fixedRows();
}

Money DosListas::total() const {
    Money suma;
    for (const Elegida& e : elegidas())
        suma += e.monto;
    return suma;
}

QList<qint64> DosListas::claves() const {
    QList<qint64> out;
    for (const Elegida& e : elegidas())
        out << e.clave;
    return out;
}

QList<DosListas::Elegida> DosListas::elegidas() const {
    QList<Elegida> out;
    for (int fila = elegidas_->fixedRows(); fila < elegidas_->rows(); ++fila)
        out << elegida(fila);
    return out;
}

DosListas::Elegida DosListas::elegida(int fila) const {
    return elegidas_->rowData(fila).value<Elegida>();
}

// With nothing chosen, both boxes show cero rather than a count or an amount; with cero set to ""
// they stay blank.
void DosListas::mostrar() {
    const bool vacia = cuenta() == 0;
    if (op_.cuenta)
        op_.cuenta->setText(vacia ? op_.cero : QString::number(cuenta()));
    if (op_.total)
        op_.total->setText(vacia ? op_.cero : total().toText());
}
