#pragma once

#include <QString>
#include <QtGlobal>

/// The signed-in user. Only a successful login sets it and only the logout ("Cerrar Sesion", "Salir")
/// clears it; every writer of a user name (billing user, technician, voiding user, backup log) takes
/// the name from here, never from a label.
namespace sesion {

/// True between a successful login and the logout.
bool activa();
/// The login name exactly as stored in `empleados.usuario`; empty without a session.
QString usuario();
/// `empleados.cod_empleado` of the signed-in user; 0 without a session.
qint64 codEmpleado();
/// `empleados.rol`: 1 administrator, any other value a limited user; 0 without a session.
int rol();
/// True for role 1. The limits of role 2 apply to every role that is not 1.
bool esAdministrador();

/// Starts the session after the password check succeeded.
void iniciar(const QString& usuario, qint64 codEmpleado, int rol);
/// Ends the session: name, code and role become empty again.
void cerrar();

/// True when `empleados` holds a user of role 1 (administrator). Needs the open connection.
bool existeAdministrador();

} // namespace sesion

// The system's process-wide variables. They live for the whole run, across logins; each keeps the
// meaning its writers give it. Codes and numbers are 64-bit.

/// Panel code naming the panel window open in the main window: 0 none, 1 employees `Form1`,
/// 5 patients `Form5`, 6 exams `Form6`, 7 login window loaded, 10 invoice window `factura3`.
extern int pantallaactual;
/// 1 while a pass of the login routine has matched a user; only the login routine uses it.
extern int usuariovalido;
/// Caller code of the window that loaded last: 1 invoice window, 2 order window, 3 pending-prints
/// window, 4 receivables report window (llamadoresbusqueda.h). The patient and exam searches and the
/// discount dialog are given their caller when they open; only a dialog opened without one reads it.
extern int llamadorbusqueda;
/// 1 when the insured patient of the current invoice pays it himself, so no receivable is written.
extern int pagodirecto;
/// Card percentage the main window reads from `tarjeta` when it loads; nothing else reads it.
extern int porcentajetarjeta;
/// Login name of the administrator whose authorisation (`Form342`) opened the amendment path; set
/// only after the password check succeeds.
extern QString usuariocambio;
/// 1 while the work bench `Form3view` is loaded, else 0.
extern int mesaabierta;
/// 1 once a result window saved a sheet opened from the work bench; the bench's reset clears it.
extern int resultadoguardado;
/// Sheet id (`iduniversalformato`) the work bench took for the sheet it opened last; 0 for none.
/// Result windows keep their own sheet id and do not save or print through it.
extern qint64 nuevoidformato;
/// Sheet id of the sheet last put on screen by the bench or a stored-sheet finder; 0 for none.
extern qint64 idformatoactual;
/// Invoice number of the stored sheet last clicked in the amendment chooser `Form37`.
extern qint64 facturacambio;
/// Sheet number (`NumFormato`) within that invoice of the sheet last clicked in `Form37`.
extern qint64 formatocambio;
/// Template name, as `Form37` lists it, of the sheet last clicked there.
extern QString plantillacambio;
/// Invoice chosen for voiding by "Mostrar" of `Form32`; read by the void button of `Form31`.
extern qint64 facturaanular;
/// Copy buffer shared by the two free-text result windows ("Copiar", "Pegar"); empty at start.
extern QString textocopiado;
/// Invoice of the row last clicked in the pending-invoice list `Form17`; 0 for none.
extern qint64 facturapendiente;

/// Ends the session and sets every process-wide variable back to its start value (tests).
void reiniciarEstadoGlobal();
