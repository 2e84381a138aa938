/*
 * Runs the modal patient search. On load every patient is shown through paged rows, and typing
 * replaces them with a list of the matches. A click reads the patient again before handing him to
 * the caller found by the caller code kept in State. buscado_ records which of the two listings is
 * shown, so releer() can rebuild that same listing after a gone patient is dropped. Only a
 * successful pick unloads the window.
 */
#include "masterdata/fbuscarcliente.h"

#include "masterdata/interfaces.h"
#include "masterdata/reglas/busquedas.h"
#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/registry.h"
#include "platform/text/dates.h"
#include "platform/widgets/flexgrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

FBuscarCliente::FBuscarCliente()
    : VentanaBusqueda({QStringLiteral("Busqueda de Paciente"), QStringLiteral("Por Nombre"),
                       QStringLiteral("Por Apellido"), 1, QStringLiteral("Nombre del Cliente:")}) {
    setWindowTitle(QStringLiteral("Pacientes"));
    resizeTwips(7800, 7200);

    on(Text1, &QLineEdit::textChanged, &FBuscarCliente::Text1_Change);
    on(Grid1, &tav::widgets::FlexGrid::click, &FBuscarCliente::Grid1_Click);
}

FBuscarCliente& FBuscarCliente::para(int llamador) {
    tav::forms::state<FBuscarCliente>().llamador = llamador;
    return tav::forms::get<FBuscarCliente>();
}

void FBuscarCliente::abrir(int llamador) {
    para(llamador).showModal();
}

void FBuscarCliente::Form_Load() {
    // With Option1 checked, the label shows lower-case "cliente". Otherwise it keeps the text
    // given to the base class.
    if (Option1->isChecked())
        Label1->setText(QStringLiteral("Nombre del cliente:"));
    bandi.reset();
    if (listartodos() == 0)
        tav::dialogs::msgbox(QStringLiteral("No existen Pacientes creados"));
}

int FBuscarCliente::listartodos() {
    buscado_ = false;
    prepararlista(QStringLiteral("CÓDIGO"));
    // Every patient is listed: the grid reads the rows it shows rather than copying them all.
    auto todos = std::make_unique<tav::data::PagedRows>(busquedas::listadepacientes());
    const int cuantos = todos->count();
    Grid1->setPagedRows(
        std::move(todos), 0, [](const QVariant& v) { return v.toString(); }, busquedas::kCodigo);
    Grid1->setRow(cuantos > 0 ? 1 : 0);
    return cuantos;
}

void FBuscarCliente::Text1_Change() {
    buscado_ = true;
    prepararlista(QStringLiteral("CODIGO"));
    // Each keystroke reads the matches again from the database.
    llenarlista(busquedas::pacienteslistados(Option2->isChecked(), Text1->text()));
}

void FBuscarCliente::releer() {
    // The row is read before the rebuild, since both listings reset the current row to 1 or 0.
    const int fila = Grid1->row();
    if (buscado_)
        Text1_Change();
    else
        listartodos();
    // The clerk stays where he was in the list, on the row that took the gone one's place.
    if (Grid1->rows() > 1)
        Grid1->setRow(std::clamp(fila, 1, Grid1->rows() - 1));
}

void FBuscarCliente::Grid1_Click() {
    if (const std::optional<qint64> codigo = codigoelegido())
        entregar(*codigo);
}

void FBuscarCliente::entregar(qint64 codigo) {
    // The patient is read again at pick time, not taken from the grid, so a deletion made
    // elsewhere is caught here.
    const std::optional<PacienteElegido> paciente = PacienteElegido::leer(codigo);
    if (!paciente) {
        // Deleted at another desk since the list was read: said, and the list read again without it.
        bandi.reset();
        tav::dialogs::avisar(PacienteElegido::borrado(), tav::dialogs::Icon::Warning);
        releer();
        return;
    }
    if (LlamadorPaciente* llamador =
            tav::forms::Registry<LlamadorPaciente>::loaded(tav::forms::state<FBuscarCliente>().llamador))
        llamador->recibirpaciente(*paciente);
    // Reached only after a successful read. When the patient is gone the window stays open on the
    // list read again.
    unload();
}

void FBuscarCliente::prepararlista(const QString& encabezadocodigo) {
    Grid1->setRows(1);
    Grid1->setColWidth(0, 1000);
    Grid1->setColWidth(1, 3000);
    Grid1->setColWidth(2, 3000);
    Grid1->setTextMatrix(0, 0, encabezadocodigo);
    Grid1->setTextMatrix(0, 1, QStringLiteral("NOMBRE"));
    Grid1->setTextMatrix(0, 2, QStringLiteral("APELLIDO"));
}

int FBuscarCliente::llenarlista(const QList<busquedas::PacienteListado>& filas) {
    Grid1->setRows(int(filas.size()) + 1);
    for (int i = 0; i < filas.size(); ++i) {
        const busquedas::PacienteListado& p = filas[i];
        const int fila = i + 1;
        Grid1->setTextMatrix(fila, 0, QString::number(p.codigo));
        Grid1->setTextMatrix(fila, 1, p.nombre);
        Grid1->setTextMatrix(fila, 2, p.apellido);
        // The code is also stored as the row's data, apart from its text cell.
        Grid1->setRowData(fila, p.codigo);
    }
    // The first match is current: Enter in the box picks it.
    Grid1->setRow(filas.isEmpty() ? 0 : 1);
    Grid1->setCol(0);
    return int(filas.size());
}
