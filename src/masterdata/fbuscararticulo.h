#pragma once

#include "masterdata/reglas/busquedas.h"
#include "masterdata/ventanabusqueda.h"

#include <QList>

class QLabel;

/// The exam search "EXAMENES": lists the exams at the prices of the caller's patient (the
/// insurer's price list, or the catalogue for a patient without insurer), narrows the list to the
/// descriptions or codes that begin with the typed text, and hands the clicked exam to the caller
/// window that opened it (a LlamadorExamen, llamadoresbusqueda.h: the invoice and order windows),
/// which puts its code into its current line. It unloads itself after a pick and on "Salir", so
/// every opening starts afresh.
class FBuscarArticulo : public VentanaBusqueda {
    Q_OBJECT
public:
    /// The public variables, kept across unloads.
    struct State {
        int llamador = 0; ///< the caller code the search lists for and hands its pick to
    };

    /// The search loaded for caller `llamador` (a code of llamadoresbusqueda), not yet shown. A
    /// search still open for another caller closes first: its list holds that caller's prices.
    static FBuscarArticulo& para(int llamador);
    /// Shows the search without waiting for caller `llamador`, `rotulo` in its label `Label3`: beside
    /// the caller's window and above the main window, which owns it as a tool window.
    static void abrir(int llamador, const QString& rotulo);

    FBuscarArticulo();

    void Form_Load() override;
    void Text1_Change();
    void Grid1_Click();

    QLabel* Label3;

protected:
    void entregar(qint64 codigo) override;

private:
    void ponerjuntoa(QWidget* llamador);
    /// The insurer code of the caller's patient; 0 without one or without a caller.
    qint64 segurodelllamador() const;
    void prepararlista(const QString& encabezadocodigo);
    int llenarlista(const QList<busquedas::ExamenListado>& filas);
};
