#pragma once

#include "masterdata/ventanabusqueda.h"

#include <QVariantList>

/// The patient search "Pacientes": lists every patient, narrows the list to the first names or
/// surnames that begin with the typed text, and hands the clicked patient to the caller window that
/// `llamadorbusqueda` names (a LlamadorPaciente, llamadoresbusqueda.h). Shown modally; it unloads
/// itself after a pick and on "Salir", so every opening starts afresh.
class FBuscarCliente : public VentanaBusqueda {
    Q_OBJECT
public:
    FBuscarCliente();

    void Form_Load() override;
    void Text1_Change();
    void Grid1_Click();

private:
    void prepararlista(const QString& encabezadocodigo);
    int llenarlista(const QString& sql, const QVariantList& valores);
};
