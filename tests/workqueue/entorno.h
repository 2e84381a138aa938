#pragma once

#include "billing/reglas/colatrabajo.h"
#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "results/reglas/hoja.h"
#include "shared/reglas/sesion.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

/// The work queue's world, the result windows' one: 01/08/2014 09:00 with the technician "tecnico1"
/// signed in.
struct Entorno : tavtest::Mundo {
    Entorno() : Mundo(tavtest::escenaTecnico()) {}
};

using tavtest::arbol;
using tavtest::celdas;
using tavtest::clickNodo;
using tavtest::count;
using tavtest::elegir;
using tavtest::nodo;
using tavtest::typeCell;

/// An invoice of `paciente` with `lineas`, its age text as the save writes it, and its exams put on
/// the queue by the save's own function. Returns the invoice number.
inline qint64 facturar(qint64 paciente, const QList<tavtest::InvoiceLine>& lineas,
                       const QString& edad = QStringLiteral("34 Años 1 meses"), bool anulada = false) {
    const qint64 numero = tavtest::addInvoice(
        {0, paciente, QStringLiteral("2014-08-01"), QStringLiteral("admin"), lineas, anulada});
    tav::data::exec(QStringLiteral("UPDATE Factura SET edad_paciente = ? WHERE factura = ?"),
                    {edad.isNull() ? QVariant() : QVariant(edad), numero});
    colatrabajo::encolarfactura(numero);
    return numero;
}

/// The `correlativo` values of the queue rows of `factura`, in order.
inline QList<qint64> cola(qint64 factura) {
    QSqlQuery q = tav::data::exec(
        QStringLiteral("SELECT correlativo FROM EvaluadoTemporal WHERE factura = ? ORDER BY correlativo"),
        {factura});
    QList<qint64> out;
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

/// The texts of the selection grid's rows 1 to Rows - 1, columns 1 to 5 joined by "|".
inline QStringList filasGrid(const tav::widgets::FlexGrid* grid) {
    QStringList out;
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList celdas;
        for (int c = 1; c < grid->cols(); ++c)
            celdas << grid->textMatrix(r, c);
        out << celdas.join(QLatin1Char('|'));
    }
    return out;
}
