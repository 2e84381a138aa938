/*
 * Runs the exam search as a modeless tool window bound to one caller code kept in State, which
 * outlasts unloads. para() reloads the window when the caller changes, and abrir() labels, places
 * and shows it. Form_Load and Text1_Change rebuild a three-column grid of code, description and
 * price from busquedas::exameneslistados, at the insurer of the caller's patient. A click hands
 * the row's code to the caller looked up by that stored code, then unloads the window.
 */
#include "masterdata/fbuscararticulo.h"

#include "masterdata/interfaces.h"
#include "masterdata/reglas/busquedas.h"
#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/placement.h"
#include "platform/forms/registry.h"
#include "platform/text/money.h"
#include "platform/widgets/flexgrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <vector>

using tav::widgets::alignmentFromCode;

FBuscarArticulo::FBuscarArticulo()
    : VentanaBusqueda({QStringLiteral("Busqueda de Examenes"), QStringLiteral("Por Codigo"),
                       QStringLiteral("Por Descripcion"), 2, QStringLiteral("Nombre del articulo:")}) {
    setWindowTitle(QStringLiteral("EXAMENES"));
    resizeTwips(8400, 7200);
    Label3 = make<QLabel>(QStringLiteral("Label3"));
    agregarBajoTitulo(Label3);

    on(Text1, &QLineEdit::textChanged, &FBuscarArticulo::Text1_Change);
    on(Grid1, &tav::widgets::FlexGrid::click, &FBuscarArticulo::Grid1_Click);
}

FBuscarArticulo& FBuscarArticulo::para(int llamador) {
    State& s = tav::forms::state<FBuscarArticulo>();
    // The listed prices are those of the old caller's patient, so a search loaded for another
    // caller is unloaded. For the same caller the loaded window is reused as it is.
    if (tav::forms::isLoaded<FBuscarArticulo>() && s.llamador != llamador)
        tav::forms::unload<FBuscarArticulo>();
    s.llamador = llamador;
    return tav::forms::get<FBuscarArticulo>();
}

void FBuscarArticulo::abrir(int llamador, const QString& rotulo) {
    FBuscarArticulo& busqueda = para(llamador);
    busqueda.Label3->setText(rotulo);
    // Placed only when not yet visible, so a window the user moved keeps its place while it stays
    // open.
    if (!busqueda.isVisible())
        busqueda.ponerjuntoa(dynamic_cast<QWidget*>(tav::forms::Registry<LlamadorExamen>::loaded(llamador)));
    busqueda.showModeless();
}

void FBuscarArticulo::ponerjuntoa(QWidget* llamador) {
    // Owned by the main window (or, without one, the caller's window) as a tool window: it stays above
    // it while the user goes on typing lines there.
    QWidget* duenio = tav::forms::childHost() ? tav::forms::childHost()->window()
                                              : (llamador ? llamador->window() : nullptr);
    // Reparents only when the owner differs. Qt's setParent hides the widget, which showModeless
    // then shows again.
    if (duenio && duenio != this && parentWidget() != duenio)
        setParent(duenio, Qt::Tool);
    if (!llamador)
        return;
    // Beside the caller, on its right where the screen leaves room, else over its right-hand part.
    const QRect caller(llamador->mapToGlobal(QPoint(0, 0)), llamador->size());
    // Starts one pixel past the caller's right edge, level with its top. keepInside then corrects
    // the position against the caller.
    move(caller.right() + 1, caller.top());
    tav::forms::keepInside(*this, llamador);
}

qint64 FBuscarArticulo::segurodelllamador() const {
    LlamadorExamen* llamador =
        tav::forms::Registry<LlamadorExamen>::loaded(tav::forms::state<FBuscarArticulo>().llamador);
    return llamador ? llamador->seguropaciente() : 0;
}

void FBuscarArticulo::Form_Load() {
    // bandi is cleared so a fresh load carries no earlier pick.
    bandi.reset();
    prepararlista(QStringLiteral("CÓDIGO"));
    // Only an empty list on load gets the message. A typed search that matches nothing just shows
    // the header row.
    if (llenarlista(busquedas::exameneslistados(segurodelllamador())) == 0)
        tav::dialogs::msgbox(QStringLiteral("No existen examenes creados"));
}

void FBuscarArticulo::Text1_Change() {
    prepararlista(QStringLiteral("CODIGO"));
    // Each keystroke reads the list again from the database rather than filtering the rows already
    // shown.
    llenarlista(busquedas::exameneslistados(segurodelllamador(), !Option2->isChecked(), Text1->text()));
}

void FBuscarArticulo::Grid1_Click() {
    if (const std::optional<qint64> codigo = codigoelegido())
        entregar(*codigo);
}

void FBuscarArticulo::entregar(qint64 codigo) {
    if (LlamadorExamen* llamador =
            tav::forms::Registry<LlamadorExamen>::loaded(tav::forms::state<FBuscarArticulo>().llamador))
        llamador->recibirexamen(ExamenElegido{codigo});
    // The window unloads even when no caller is loaded, so the pick is then dropped and the next
    // opening starts afresh.
    unload();
}

void FBuscarArticulo::prepararlista(const QString& encabezadocodigo) {
    // The grid is cut back to the header row before the widths and headings are set again.
    Grid1->setRows(1);
    Grid1->setColWidth(0, 1000);
    Grid1->setColWidth(1, 4800);
    Grid1->setColWidth(2, 1500);
    const QString encabezados[] = {encabezadocodigo, QStringLiteral("DESCRIPCION"), QStringLiteral("PRECIO")};
    for (int c = 0; c < 3; ++c) {
        Grid1->setTextMatrix(0, c, encabezados[c]);
        Grid1->setCellFontBold(0, c, true);
    }
}

int FBuscarArticulo::llenarlista(const QList<busquedas::ExamenListado>& filas) {
    // One row per exam plus the header: row i + 1 shows filas[i].
    Grid1->setRows(int(filas.size()) + 1);
    for (int i = 0; i < filas.size(); ++i) {
        const busquedas::ExamenListado& e = filas[i];
        const int fila = i + 1;
        // The code is also stored as the row's data, apart from its text cell.
        Grid1->setRowData(fila, e.codigo);
        const QString celdas[] = {QString::number(e.codigo), e.descripcion, tav::text::moneyText(e.precio)};
        for (int c = 0; c < 3; ++c) {
            Grid1->setTextMatrix(fila, c, celdas[c]);
            // The price column gets a different alignment code from the two text columns.
            Grid1->setCellAlignment(fila, c, alignmentFromCode(c == 2 ? 6 : 2));
        }
    }
    // Row 1 is current when any exam is listed. With none, the header row 0 is current.
    Grid1->setRow(filas.isEmpty() ? 0 : 1);
    Grid1->setCol(0);
    return int(filas.size());
}
