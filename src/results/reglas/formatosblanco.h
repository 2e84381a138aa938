#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

/// The stored free-text formats (`submenusformatoblanco`): named texts filed under the six areas of
/// `formatoblanco`, each area a menu of the free-text result window.
namespace formatosblanco {

/// The areas that have a menu: codes 1 to 6.
constexpr qint64 kPrimeraArea = 1;
constexpr qint64 kUltimaArea = 6;

struct Area {
    qint64 codigo = 0;
    QString encabezado;
};

/// Every area, by code.
QList<Area> areas();

/// One stored format, without its body.
struct Formato {
    qint64 id = 0;
    qint64 area = 0;
    QString nombre;
};

/// Every stored format in the order they were saved; with `soloconmenu` only those of areas 1 to 6.
QList<Formato> formatos(bool soloconmenu);

/// The body of the format of `area` named exactly `nombre`; the latest saved when several are.
std::optional<QString> cuerpo(qint64 area, const QString& nombre);

/// Stores a format under `area` unless a format of any area is named exactly `nombre` (letter case
/// and blanks counting); false, having written nothing, when one is.
bool guardar(qint64 area, const QString& nombre, const QString& texto);

/// Deletes the format `id`; false when it is no longer stored.
bool borrar(qint64 id);

} // namespace formatosblanco
