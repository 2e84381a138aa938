/*
 * Holds the signed-in user in one file-local record and defines the process-wide variables that
 * several windows share. iniciar and cerrar each replace the whole record, so name, code, role and
 * flag always change together. reiniciarEstadoGlobal returns every shared variable to the value it
 * is defined with.
 */
#include "shared/reglas/sesion.h"

#include "platform/data/db.h"

namespace {

struct Sesion {
    QString usuario;
    qint64 codEmpleado = 0;
    int rol = 0;
    bool activa = false;
};

Sesion g_sesion;

} // namespace

namespace sesion {

bool activa() {
    return g_sesion.activa;
}

QString usuario() {
    return g_sesion.usuario;
}

qint64 codEmpleado() {
    return g_sesion.codEmpleado;
}

int rol() {
    return g_sesion.rol;
}

bool esAdministrador() {
    // Checking activa as well means the role of an ended session never counts.
    return g_sesion.activa && g_sesion.rol == 1;
}

void iniciar(const QString& usuario, qint64 codEmpleado, int rol) {
    g_sesion = Sesion{usuario, codEmpleado, rol, true};
}

void cerrar() {
    g_sesion = Sesion{};
}

bool existeAdministrador() {
    // Binds role 1 as a parameter; CASE EXISTS yields exactly 0 or 1, never NULL, even for an
    // empty table.
    return tav::data::scalar(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM empleados WHERE rol = ?) "
                                            "THEN 1 ELSE 0 END"),
                             {1})
               .toInt() == 1;
}

} // namespace sesion

int pantallaactual = 0;
int usuariovalido = 0;
int llamadorbusqueda = 0;
int pagodirecto = 0;
int porcentajetarjeta = 0;
QString usuariocambio;
int mesaabierta = 0;
int resultadoguardado = 0;
qint64 nuevoidformato = 0;
qint64 idformatoactual = 0;
qint64 facturacambio = 0;
qint64 formatocambio = 0;
QString plantillacambio;
qint64 facturaanular = 0;
QString textocopiado;
qint64 facturapendiente = 0;

// Each value here must match the variable's definition above, so a new shared variable needs its
// own reset line.
void reiniciarEstadoGlobal() {
    sesion::cerrar();
    pantallaactual = 0;
    usuariovalido = 0;
    llamadorbusqueda = 0;
    pagodirecto = 0;
    porcentajetarjeta = 0;
    usuariocambio.clear();
    mesaabierta = 0;
    resultadoguardado = 0;
    nuevoidformato = 0;
    idformatoactual = 0;
    facturacambio = 0;
    formatocambio = 0;
    plantillacambio.clear();
    facturaanular = 0;
    textocopiado.clear();
    facturapendiente = 0;
}
