/*
 * Shows the exam lines of a caller-owned vector in a five-column grid, edits their quantity and
 * code cells key by key, and prices and totals them through the facturacion rules. Line i of the
 * vector is grid row i + 1, with row 0 the headers and the last element the entry row. teclear
 * changes the vector, then redraws the touched row. importes and ponerprecio check the lines
 * before changing anything. On a refusal they make the offending cell current and show the message
 * through rechazarcelda, so the grid's current cell is the state shared with the window.
 */
#include "billing/grillalineas.h"

#include "platform/dialogs/dialogs.h"
#include "platform/widgets/flexgrid.h"

#include <array>

using tav::dialogs::Icon;

namespace grillalineas {

namespace {

const QString kAdvertencia = QStringLiteral("Advertencia");
const QString kSinCantidad = QStringLiteral("La cantidad está vacia");
const QString kSinPrecio = QStringLiteral("el examen no tiene pecio asignado");

// Only the ASCII codes of '0' to '9' count; the period and every other key are not digits here.
bool esdigito(int keyAscii) {
    return keyAscii >= '0' && keyAscii <= '9';
}

// The cell a message is about becomes current and takes the keys, whatever was pressed to price the
// line ("Generar" keeps them otherwise): the next digit typed there replaces what was refused.
void rechazarcelda(tav::widgets::FlexGrid* grid, int fila, int col, const QString& texto,
                   Icon icon = Icon::None, const QString& titulo = {}) {
    grid->setRow(fila);
    grid->setCol(col);
    tav::dialogs::rechazar(grid, texto, icon, titulo);
}

// Quantity refusals carry the information icon and the warning title; a missing price is shown on
// the code cell with neither.
void avisarcantidad(tav::widgets::FlexGrid* grid, int fila) {
    rechazarcelda(grid, fila, Cantidad, kSinCantidad, Icon::Information, kAdvertencia);
}

void avisarrango(tav::widgets::FlexGrid* grid, int fila) {
    rechazarcelda(grid, fila, Cantidad, facturacion::mensajecantidad(), Icon::Information, kAdvertencia);
}

void avisarprecio(tav::widgets::FlexGrid* grid, int fila) {
    rechazarcelda(grid, fila, Codigo, kSinPrecio);
}

} // namespace

// An unpriced line shows empty unit and total price cells; a column outside the enum gives an
// empty text.
QString texto(const Linea& l, int col) {
    switch (col) {
    case Cantidad:
        return l.cantidad;
    case Codigo:
        return l.codigo;
    case Descripcion:
        return l.descripcion;
    case PrecioU:
        return l.precio ? l.precio->toText() : QString();
    case PrecioT:
        return l.importe ? l.importe->toText() : QString();
    }
    return QString();
}

void configurar(tav::widgets::FlexGrid* grid, const std::vector<Linea>& filas, bool espacios) {
    grid->setCols(5);
    grid->setColWidth(Cantidad, 1100);
    grid->setColWidth(Descripcion, 6000);
    grid->setColWidth(PrecioT, 1400);
    const std::array<QString, 5> encabezados = {QStringLiteral("CANTIDAD"), QStringLiteral("CÓDIGO"),
                                                (espacios ? QString(20, QLatin1Char(' ')) : QString()) +
                                                    QStringLiteral("DESCRIPCIÓN"),
                                                QStringLiteral("PRECIO U"), QStringLiteral("PRECIO T")};
    for (int c = 0; c < 5; ++c)
        grid->setTextMatrix(0, c, encabezados[size_t(c)]);
    // The header cell becomes current after the rows are shown, so no line cell is selected after
    // a layout.
    mostrarfilas(grid, filas);
    grid->setRow(0);
    grid->setCol(0);
}

void mostrarfila(tav::widgets::FlexGrid* grid, const std::vector<Linea>& filas, size_t fila) {
    for (int c = Cantidad; c <= PrecioT; ++c)
        grid->setTextMatrix(int(fila) + 1, c, texto(filas[fila], c));
}

void mostrarfilas(tav::widgets::FlexGrid* grid, const std::vector<Linea>& filas) {
    // The grid is cut or grown to one row per line plus the header: three lines give four rows.
    grid->setRows(int(filas.size()) + 1);
    for (size_t i = 0; i < filas.size(); ++i)
        mostrarfila(grid, filas, i);
}

Tecla teclear(tav::widgets::FlexGrid* grid, std::vector<Linea>& filas, int tecla) {
    const int fila = grid->row();
    const int col = grid->col();
    if (fila < 1 || (col != Cantidad && col != Codigo))
        return Tecla::Nada;
    Linea& l = filas[size_t(fila - 1)];
    // A reference into the line, so the edit is written straight into the caller's vector.
    QString& celda = col == Cantidad ? l.cantidad : l.codigo;
    // The first digit typed into a cell just made current replaces what it shows (a quantity
    // refused: "2" over "0" gives "2"); later digits append.
    if (tecla == 8 || esdigito(tecla))
        celda = grid->takeTypingBase(celda, tecla);
    if (tecla == 8) {
        // A backspace on a cell that is empty or holds only spaces changes nothing.
        if (!celda.trimmed().isEmpty())
            celda.chop(1);
    } else if (esdigito(tecla)) {
        celda.append(QChar(tecla));
    } else if (tecla == 13) {
        // Enter on a code asks for a price even when the code is blank; ponerprecio then returns
        // false without a message.
        if (col == Codigo)
            return Tecla::Precio;
        return celda.isEmpty() ? Tecla::Nada : Tecla::BuscarExamen;
    } else {
        return Tecla::Nada;
    }
    mostrarfila(grid, filas, size_t(fila - 1));
    return Tecla::Nada;
}

std::optional<std::vector<tav::text::Money>> importes(tav::widgets::FlexGrid* grid, std::vector<Linea>& filas,
                                                      qint64 seguro) {
    // The entry row is the last element, so filas must hold at least it.
    const size_t entrada = filas.size() - 1;
    const bool escrita = facturacion::entradaescrita(filas);
    // The price is looked up only when the entry row has a typed code; otherwise revisar sees no
    // price.
    const std::optional<facturacion::Precio> precio =
        escrita ? facturacion::precio(seguro, filas[entrada].codigoescrito()) : std::nullopt;
    const facturacion::Revision revision = facturacion::revisar(filas, precio);
    const int fila = int(revision.fila) + 1;
    switch (revision.falta) {
    case facturacion::Falta::Precio:
        avisarprecio(grid, fila);
        return std::nullopt;
    case facturacion::Falta::Cantidad:
        avisarcantidad(grid, fila);
        return std::nullopt;
    case facturacion::Falta::Rango:
        avisarrango(grid, fila);
        return std::nullopt;
    case facturacion::Falta::Nada:
        break;
    }
    // The exam typed on the entry row is billed as Enter on its code would price it.
    if (escrita) {
        facturacion::ponerprecio(filas, entrada, filas[entrada].codigoescrito(), precio->examen,
                                 *precio->precio);
        mostrarfilas(grid, filas);
    }
    std::vector<tav::text::Money> montos;
    // i + 1 < size leaves out the last element, the entry row: with four elements the amounts come
    // from indices 0 to 2. Dereferencing precio relies on revisar having refused every line
    // without one.
    for (size_t i = 0; i + 1 < filas.size(); ++i) {
        Linea& l = filas[i];
        l.importe = facturacion::importe(*l.precio, l.unidades());
        montos.push_back(*l.importe);
        mostrarfila(grid, filas, i);
    }
    return montos;
}

bool ponerprecio(tav::widgets::FlexGrid* grid, std::vector<Linea>& filas, int fila, qint64 seguro) {
    Linea& l = filas[size_t(fila - 1)];
    if (l.codigo.trimmed().isEmpty())
        return false;
    const qint64 codigo = l.codigoescrito();
    const std::optional<facturacion::Precio> precio = facturacion::precio(seguro, codigo);
    switch (facturacion::revisarprecio(filas, size_t(fila - 1), precio)) {
    case facturacion::Falta::Cantidad:
        avisarcantidad(grid, fila);
        return false;
    case facturacion::Falta::Rango:
        avisarrango(grid, fila);
        return false;
    case facturacion::Falta::Precio:
        // An exam the catalogue or the insurer's list does not hold cannot be billed; its code stays.
        if (!precio)
            return false;
        // The lookup found the exam but no price for it: the line keeps only its quantity, is
        // redrawn, and its quantity cell takes the keys with the message.
        l = Linea{l.cantidad, {}, {}, {}, {}, 0};
        mostrarfila(grid, filas, size_t(fila - 1));
        rechazarcelda(grid, fila, Cantidad, kSinPrecio);
        return false;
    case facturacion::Falta::Nada:
        break;
    }
    facturacion::ponerprecio(filas, size_t(fila - 1), codigo, precio->examen, *precio->precio);
    mostrarfilas(grid, filas);
    // The last grid row, the entry row, becomes current at its quantity.
    grid->setRow(grid->rows() - 1);
    grid->setCol(Cantidad);
    return true;
}

} // namespace grillalineas
