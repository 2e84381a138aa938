#pragma once

// Invoices of referring doctors for the commission tests.

#include "platform/data/db.h"
#include "support/mundo.h"

#include <QString>

/// Adds an invoice of `total` dated `fecha` (ISO) naming doctor `doctor` (0: none); returns its number.
inline qint64 facturadoctor(qint64 doctor, double total, const QString& fecha, bool anulada = false) {
    if (tavtest::count(QStringLiteral("SELECT count(*) FROM Examenes WHERE cod_descripcionexamen = 900")) ==
        0)
        tavtest::addExamCode(900, QStringLiteral("Perfil"), 1);
    const qint64 numero =
        tavtest::addInvoice({.fecha = fecha, .lineas = {{900, 1, total}}, .anulada = anulada});
    if (doctor != 0)
        tav::data::exec(QStringLiteral("UPDATE Factura SET cod_doctor = ? WHERE factura = ?"),
                        {doctor, numero});
    return numero;
}

/// Sets the rate of doctor `doctor`.
inline void tasa(qint64 doctor, double porsentaje) {
    tav::data::exec(QStringLiteral("UPDATE doctores SET porsentaje = ? WHERE cod_doctor = ?"),
                    {porsentaje, doctor});
}
