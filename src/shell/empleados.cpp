/*
 * Employee-role helpers. Role 1 means administrator and every other value a limited user. The
 * queries check that at least one administrator remains.
 */
#include "shell/empleados.h"

#include "platform/data/db.h"
#include "platform/text/number.h"

namespace empleados {

QString textoultimoadministrador() {
    return QStringLiteral("Debe existir al menos un usuario Administrador");
}

// Only 1 gives 1; any other number, such as 3, gives 2.
int rolde(const QString& entrada) {
    return tav::text::valInt(entrada) == 1 ? 1 : 2;
}

// For example, 1 gives "1_Administrador" and 2 gives "2_Usuario Limitado".
QString textorol(const QVariant& rol) {
    const QString valor = rol.toString();
    return valor + (tav::text::valInt(valor) == 1 ? QStringLiteral("_Administrador")
                                                  : QStringLiteral("_Usuario Limitado"));
}

bool usuarioexiste(const QString& usuario) {
    return tav::data::scalar(QStringLiteral("SELECT COUNT(*) FROM empleados WHERE usuario = ?"), {usuario})
               .toLongLong() > 0;
}

// Returns false for an unknown code or a non-administrator. Otherwise it returns true only when no
// other employee has role 1.
bool ultimoadministrador(qint64 codigo) {
    const QVariant rol =
        tav::data::scalar(QStringLiteral("SELECT rol FROM empleados WHERE cod_empleado = ?"), {codigo});
    if (!rol.isValid() || rol.toLongLong() != 1)
        return false;
    return tav::data::scalar(
               QStringLiteral("SELECT COUNT(*) FROM empleados WHERE rol = ? AND cod_empleado <> ?"),
               {1, codigo})
               .toLongLong() == 0;
}

} // namespace empleados
