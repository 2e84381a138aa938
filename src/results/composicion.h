#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

/// The versions of the grid templates (`PlantillaParametro`): each version is an ordered list of
/// parameter codes, written once and never changed, so that every stored sheet can be laid out again
/// from the version it was typed on.
namespace composicion {

/// One line of a version: the parameter's code with its name and unit as stored now.
struct Linea {
    qint64 codigo = 0;
    QString nombre;
    QString unidad;
};

/// The code of the template named exactly `nombre` in `Plantilla`; 0 when none is.
qint64 codigoplantilla(const QString& nombre);

/// The name the save's closing message gives template `plantilla`: "Hematologia", "Uroanalisis" or
/// "Quimica Clinica".
QString nombreenmensaje(qint64 plantilla);

/// The highest version of template `plantilla`; 0 when it has none.
qint64 versionactual(qint64 plantilla);

/// The lines of version `version` of template `plantilla`, in their order.
QList<Linea> lineas(qint64 plantilla, qint64 version);

/// Every parameter (code, name, unit), ordered by name.
QList<Linea> todoslosparametros();

/// Stores `codigos` as a new version of template `plantilla`, numbered inside the transaction as the
/// highest version plus one (1 for the first), its lines ordered from 0. Returns that number, or
/// nothing, having written nothing, when one of the parameters is no longer stored.
std::optional<qint64> guardarversion(qint64 plantilla, const QList<qint64>& codigos);

} // namespace composicion
