#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

namespace tavtest {

/// Adds the work-queue rows of invoice `factura` through the invoice save's own function: one
/// `EvaluadoTemporal` row per unit of each invoice line whose exam is in `Examenes`, in line order.
/// Returns their `correlativo` values in that order.
QList<qint64> addQueueRows(qint64 factura);

struct Parameter {
    QString nombre;
    QString unidad;
    QMap<int, QString> referencias; ///< by category: 1 man, 2 woman, 3 child, 4 everyone
};
/// Adds a result parameter (code: the highest plus one) with its reference values; returns its code.
qint64 addParameter(const Parameter& p);

/// The code of the line-break parameter every database holds.
qint64 lineBreak();

/// Adds the next version of grid template `plantilla` with the parameters `codigos` as its lines, in
/// order; returns the version number.
qint64 addTemplateVersion(int plantilla, const QList<qint64>& codigos);

struct Lab {
    QString nombre = QStringLiteral("Laboratorio Clinico Central");
    QString eslogan = QStringLiteral("Su salud en buenas manos");
    QString direccion = QStringLiteral("Barrio El Centro");
    QString telefono = QStringLiteral("2222-1111");
    QString fax = QStringLiteral("2222-1112");
};
/// Stores the laboratory's one `datos` row.
void addLab(const Lab& lab = {});

} // namespace tavtest
