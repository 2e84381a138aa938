/*
 * Keeps the user accounts in `empleados`: checks on the boxes, a guard for the last administrator,
 * and the writes that add, modify and delete users and change passwords. Each write runs its rule
 * once before opening a tav::data::Transaction and again inside it, and returns Cambiado when the
 * second check differs. Any return before commit() writes nothing. New rows go through insertar(),
 * which also gives the user the modules of modulosiniciales().
 */
#include "shell/reglas/empleados.h"

#include "platform/data/db.h"
#include "platform/data/password.h"
#include "platform/text/number.h"

#include <QSqlQuery>

using tav::data::exec;
using tav::data::scalar;

namespace empleados {

namespace {

// An empty box leaves its column unset (NULL).
QVariant textoonulo(const QString& texto) {
    // A null QVariant typed as QString, so the column is bound as SQL NULL rather than as text.
    return texto.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(texto);
}

// An empty box is stored as an empty text, never NULL.
QVariant texto(const QString& texto) {
    // Both branches give text, so an empty box stores '' where textoonulo() would store NULL.
    return texto.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(texto);
}

// Inside the caller's transaction: the row of a new user and its first modules.
void insertar(const QVariantList& campos) {
    // The new row's code comes from lastInsertId(), and each module row points at it; modules 1, 2
    // and 3 give three rows.
    const qint64 nuevo =
        exec(QStringLiteral("INSERT INTO empleados (nombre_empleado, apellido_empleado, direccion_empleado, "
                            "tel_empleado, cel_empleado, fecha_nacimiento, rol, usuario, Password) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             campos)
            .lastInsertId()
            .toLongLong();
    for (int modulo : modulosiniciales())
        exec(QStringLiteral("INSERT INTO usuariosmodulos (cod_empleado, cod_modulo) VALUES (?, ?)"),
             {nuevo, modulo});
}

} // namespace

QString textoultimoadministrador() {
    return QStringLiteral("Debe existir al menos un usuario Administrador");
}

int rolde(std::optional<int> rol) {
    // Only an explicit 1 maps to 1; nullopt, 2 or any other number gives 2.
    return rol == 1 ? 1 : 2;
}

QString textorol(const QVariant& rol) {
    const QString valor = rol.toString();
    // For example, a stored 1 gives "1_Administrador" and a stored 2 gives "2_Usuario Limitado".
    return valor + (tav::text::valInt(valor) == 1 ? QStringLiteral("_Administrador")
                                                  : QStringLiteral("_Usuario Limitado"));
}

bool usuarioexiste(const QString& usuario) {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM empleados WHERE usuario = ?"), {usuario})
               .toLongLong() > 0;
}

bool ultimoadministrador(qint64 codigo) {
    const QVariant rol = scalar(QStringLiteral("SELECT rol FROM empleados WHERE cod_empleado = ?"), {codigo});
    // An unknown code reads as invalid, so it is never the last administrator.
    if (!rol.isValid() || rol.toLongLong() != 1)
        return false;
    // Counts the other role-1 rows; zero means this employee is the only one.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM empleados WHERE rol = ? AND cod_empleado <> ?"),
                  {1, codigo})
               .toLongLong() == 0;
}

const QList<int>& modulosiniciales() {
    static const QList<int> modulos = {1, 2, 3};
    return modulos;
}

Resultado agregar(const Empleado& e) {
    // The fields are checked in this order, so the first empty one decides: with both name and
    // surname empty, the result is FaltaNombre.
    const std::pair<const QString&, Resultado> obligatorios[] = {
        {e.nombre, Resultado::FaltaNombre},       {e.apellido, Resultado::FaltaApellido},
        {e.direccion, Resultado::FaltaDireccion}, {e.ingreso, Resultado::FaltaIngreso},
        {e.usuario, Resultado::FaltaUsuario},
    };
    for (const auto& [valor, falta] : obligatorios)
        if (valor.isEmpty())
            return falta;
    if (!e.rol)
        return Resultado::FaltaRol;
    if (usuarioexiste(e.usuario))
        return Resultado::UsuarioExiste;
    // The first password is the login name; hashing runs before the save starts.
    const QString hash = tav::data::hashPassword(e.usuario);
    tav::data::Transaction transaccion;
    // The repeated check inside the transaction catches a name taken by another desk after the
    // first check.
    if (usuarioexiste(e.usuario))
        return Resultado::Cambiado;
    insertar({e.nombre, e.apellido, e.direccion, textoonulo(e.telefono), textoonulo(e.celular), e.ingreso,
              rolde(e.rol), e.usuario, hash});
    transaccion.commit();
    return Resultado::Guardado;
}

Resultado modificar(qint64 codigo, const Empleado& e) {
    const int rol = rolde(e.rol);
    // Only a change away from role 1 can leave no administrator, so keeping role 1 skips the
    // check.
    if (rol != 1 && ultimoadministrador(codigo))
        return Resultado::UltimoAdministrador;
    tav::data::Transaction transaccion;
    if (rol != 1 && ultimoadministrador(codigo))
        return Resultado::Cambiado;
    // A user deleted at another desk meanwhile is not silently "modified".
    if (exec(QStringLiteral("UPDATE empleados SET nombre_empleado = ?, apellido_empleado = ?, "
                            "direccion_empleado = ?, tel_empleado = ?, cel_empleado = ?, "
                            "fecha_nacimiento = ?, rol = ? WHERE cod_empleado = ?"),
             {texto(e.nombre), texto(e.apellido), texto(e.direccion), texto(e.telefono), texto(e.celular),
              texto(e.ingreso), rol, codigo})
            .numRowsAffected() != 1)
        return Resultado::NoExiste;
    transaccion.commit();
    return Resultado::Guardado;
}

Resultado eliminar(qint64 codigo) {
    if (ultimoadministrador(codigo))
        return Resultado::UltimoAdministrador;
    tav::data::Transaction transaccion;
    // Another desk may have taken the role away from the other administrators meanwhile.
    if (ultimoadministrador(codigo))
        return Resultado::Cambiado;
    // A row count other than 1 means the employee was already deleted elsewhere.
    if (exec(QStringLiteral("DELETE FROM empleados WHERE cod_empleado = ?"), {codigo}).numRowsAffected() != 1)
        return Resultado::NoExiste;
    transaccion.commit();
    return Resultado::Guardado;
}

Resultado agregaradministrador(const QString& usuario, const QString& password, const QString& confirmacion) {
    if (usuario.trimmed().isEmpty())
        return Resultado::FaltaUsuario;
    if (password.isEmpty())
        return Resultado::FaltaContrasena;
    if (password != confirmacion)
        return Resultado::ContrasenaDistinta;
    if (usuarioexiste(usuario))
        return Resultado::UsuarioExiste;
    const QString hash = tav::data::hashPassword(password);
    tav::data::Transaction transaccion;
    if (usuarioexiste(usuario))
        return Resultado::Cambiado;
    // The six personal columns get NULL; only the role, the login name and the hash carry values.
    const QVariant nulo(QMetaType::fromType<QString>());
    insertar({nulo, nulo, nulo, nulo, nulo, nulo, 1, usuario, hash});
    transaccion.commit();
    return Resultado::Guardado;
}

bool contrasenainicial(const QString& usuario, const QString& password) {
    return password == usuario;
}

QList<qint64> cuentas(const QString& usuario, const QString& password) {
    QList<qint64> out;
    QSqlQuery filas =
        exec(QStringLiteral(
                 "SELECT cod_empleado, Password FROM empleados WHERE usuario = ? ORDER BY cod_empleado"),
             {usuario});
    bool alguna = false;
    while (filas.next()) {
        alguna = true;
        // Every row whose hash verifies is kept, so one name stored twice with the same password
        // yields two codes.
        if (tav::data::verifyPassword(filas.value(1).toString(), password))
            out.append(filas.value(0).toLongLong());
    }
    // Runs one password check even when the name has no rows, as every stored name does.
    if (!alguna)
        tav::data::verifyNothing(password);
    return out;
}

Resultado cambiarcontrasena(const QList<qint64>& codigos, const QString& nueva) {
    QList<QString> hashes;
    // Each code gets its own hash, computed before the transaction opens.
    for (qsizetype i = 0; i < codigos.size(); ++i)
        hashes.append(tav::data::hashPassword(nueva));
    tav::data::Transaction transaccion;
    // If any update misses, returning before commit() leaves this call's earlier updates
    // unwritten.
    for (qsizetype i = 0; i < codigos.size(); ++i)
        if (exec(QStringLiteral("UPDATE empleados SET Password = ? WHERE cod_empleado = ?"),
                 {hashes[i], codigos[i]})
                .numRowsAffected() != 1)
            return Resultado::NoExiste;
    transaccion.commit();
    return Resultado::Guardado;
}

QString lista(const QStringList& campos) {
    // The fields are joined as given, so {"a", "b"} gives "SELECT a, b FROM empleados ORDER BY
    // cod_empleado".
    return QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM empleados ORDER BY cod_empleado");
}

} // namespace empleados
