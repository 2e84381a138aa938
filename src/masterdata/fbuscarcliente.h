#pragma once

#include "masterdata/reglas/busquedas.h"
#include "masterdata/ventanabusqueda.h"

#include <QList>

/// The patient search "Pacientes": lists every patient, narrows the list to the first names or
/// surnames that begin with the typed text, and hands the clicked patient to the caller window that
/// opened it (a LlamadorPaciente, llamadoresbusqueda.h); a patient deleted since the list was read
/// is said so and the list read again without him. Shown modally; it unloads itself after a pick and
/// on "Salir", so every opening starts afresh.
class FBuscarCliente : public VentanaBusqueda {
    Q_OBJECT
public:
    /// The public variables, kept across unloads.
    struct State {
        int llamador = 0; ///< the caller code the search hands its pick to
    };

    /// The search loaded for caller `llamador` (a code of llamadoresbusqueda), not yet shown.
    static FBuscarCliente& para(int llamador);
    /// Shows the search modally for caller `llamador`; returns when it has closed.
    static void abrir(int llamador);

    FBuscarCliente();

    void Form_Load() override;
    void Text1_Change();
    void Grid1_Click();

protected:
    void entregar(qint64 codigo) override;

private:
    void prepararlista(const QString& encabezadocodigo);
    int llenarlista(const QList<busquedas::PacienteListado>& filas);
    /// Lists every patient, as the search opens; returns how many.
    int listartodos();
    /// Reads again the listing shown, every patient or the typed search's, keeping the current row.
    void releer();

    /// The list shows the typed search's patients, not every patient.
    bool buscado_ = false;
};
