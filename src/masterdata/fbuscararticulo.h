#pragma once

#include "masterdata/ventanabusqueda.h"

#include <QVariantList>

class QLabel;

/// The exam search "EXAMENES": lists the exams at the prices of the caller's patient (the
/// insurer's price list, or the catalogue for a patient without insurer), narrows the list to the
/// descriptions or codes that begin with the typed text, and writes the clicked exam's code into the
/// current line of the caller's grid (caller code 1 the invoice window, 2 the order window). It
/// unloads itself after a pick and on "Salir", so every opening starts afresh.
class FBuscarArticulo : public VentanaBusqueda {
    Q_OBJECT
public:
    FBuscarArticulo();

    void Form_Load() override;
    void Text1_Change();
    void Grid1_Click();

    QLabel* Label3;

private:
    /// The insurer code of the caller's patient; 0 without one or without a caller.
    qint64 segurodelllamador() const;
    void prepararlista(const QString& encabezadocodigo);
    int llenarlista(const QString& sql, const QVariantList& valores);
};
