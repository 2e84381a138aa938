#include "shared/doslistas.h"

#include "platform/dialogs/dialogs.h"
#include "platform/widgets/flexgrid.h"

#include <QLineEdit>

using tav::text::Money;
using tav::widgets::FlexGrid;
using tav::widgets::RemoveResult;

namespace {

void preparar(FlexGrid& grid, const QString& formato) {
    grid.clear();
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setCols(int(formato.count(u'|')) + 1);
    grid.setRows(1);
    grid.setFormatString(formato);
}

} // namespace

DosListas::DosListas(FlexGrid* origen, FlexGrid* elegidas, Opciones opciones)
    : origen_(origen), elegidas_(elegidas), op_(std::move(opciones)) {
    if (op_.formatoElegidas.isEmpty())
        op_.formatoElegidas = op_.formatoOrigen;
}

void DosListas::prepararOrigen() {
    preparar(*origen_, op_.formatoOrigen);
}

void DosListas::prepararElegidas() {
    preparar(*elegidas_, op_.formatoElegidas);
    mostrar();
}

bool DosListas::validar_grilla(const QString& clave) {
    for (int fila = 1; fila < elegidas_->rows(); ++fila) {
        elegidas_->setRow(fila);
        elegidas_->setCol(0);
        if (elegidas_->textMatrix(fila, 0) == clave)
            return false;
    }
    return true;
}

DosListas::Agregado DosListas::agregar() {
    const int fila = origen_->row();
    if (fila < origen_->fixedRows() || fila >= origen_->rows())
        return Agregado::SinFila;
    const QString clave = origen_->textMatrix(fila, 0);
    if (clave.isEmpty())
        return Agregado::SinFila;
    if (!validar_grilla(clave)) {
        tav::dialogs::msgbox(QStringLiteral("No puede agregar dos veces el mismo Item"));
        return Agregado::Repetido;
    }
    QStringList celdas;
    if (op_.celdas) {
        celdas = op_.celdas(fila);
    } else {
        for (int col = 0; col < elegidas_->cols(); ++col)
            celdas << origen_->textMatrix(fila, col);
    }
    elegidas_->addItem(celdas.join(u'\t'));
    if (op_.monto)
        elegidas_->setRowData(elegidas_->rows() - 1, op_.monto(fila).cents());
    mostrar();
    return Agregado::Agregado;
}

DosListas::Quitado DosListas::quitar() {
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

int DosListas::cuenta() const {
    return elegidas_->rows() - elegidas_->fixedRows();
}

Money DosListas::total() const {
    Money suma;
    for (int fila = elegidas_->fixedRows(); fila < elegidas_->rows(); ++fila)
        suma += Money::fromCents(elegidas_->rowData(fila).toLongLong());
    return suma;
}

QStringList DosListas::claves() const {
    QStringList out;
    for (int fila = elegidas_->fixedRows(); fila < elegidas_->rows(); ++fila)
        out << elegidas_->textMatrix(fila, 0);
    return out;
}

void DosListas::mostrar() {
    const bool vacia = cuenta() == 0;
    if (op_.cuenta)
        op_.cuenta->setText(vacia ? op_.cero : QString::number(cuenta()));
    if (op_.total)
        op_.total->setText(vacia ? op_.cero : total().toText());
}
