#include "app/accesos.h"

#include "app/form4.h"
#include "app/form7.h"
#include "app/mdiform1.h"
#include "platform/data/db.h"
#include "platform/data/password.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"
#include "shared/reglas/sesion.h"
#include "shell/fcambiocontrasena.h"
#include "shell/reglas/empleados.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace accesos {

const QList<ControlLimitado>& limitesrol2() {
    static const QList<ControlLimitado> tabla = {
        {"Form4", "Image2"},      {"Form4", "Image3"},
        {"Form4", "Label7"},      {"Form4", "Label8"},
        {"MDIForm1", "exa"},      {"MDIForm1", "emple"},
        {"MDIForm1", "cortedia"}, {"MDIForm1", "corteintervalo"},
        {"MDIForm1", "blanc"},    {"MDIForm1", "lista"},
        {"MDIForm1", "respaldo"}, {"MDIForm1", "repexpa"},
        {"MDIForm1", "dat"},      {"MDIForm1", "MNMIST"},
        {"MDIForm1", "FMRVT"},    {"MDIForm1", "comi"},
    };
    return tabla;
}

void aplicarlimitesrol2() {
    QWidget* panel = &tav::forms::get<Form4>();
    QWidget* principal = &tav::forms::get<MDIForm1>();
    for (const ControlLimitado& c : limitesrol2()) {
        QWidget* ventana = qstrcmp(c.ventana, "Form4") == 0 ? panel : principal;
        const QString nombre = QString::fromLatin1(c.control);
        if (auto* accion = ventana->findChild<QAction*>(nombre))
            accion->setEnabled(false);
        else if (auto* control = ventana->findChild<QWidget*>(nombre))
            control->setEnabled(false);
    }
}

Ingreso validarusuario() {
    usuariovalido = 0;
    Form7& login = tav::forms::get<Form7>();
    const QString usuario = login.Text1->text();
    const QString password = login.Text2->text();

    // The password is checked first, so that an unknown name and a wrong password answer alike.
    const QList<Coincidencia> filas = coincidencias(usuario, password);
    if (filas.isEmpty()) {
        tav::dialogs::msgbox(QStringLiteral("Usuario o contraseña incorrectos"));
        return Ingreso::Rechazado;
    }
    const std::optional<qint64> codigo = codigoempleado(usuario);
    if (!codigo || !tienemodulo(*codigo, 1)) {
        tav::dialogs::msgbox(QStringLiteral("No tiene permisos para accesar al modulo indicado"),
                             tav::dialogs::Buttons::Ok, tav::dialogs::Icon::Critical);
        return Ingreso::Rechazado;
    }
    rehacerhashes(filas, password);
    // A password anyone could guess from the name opens nothing until it is changed.
    if (empleados::contrasenainicial(usuario, password) &&
        !FcambioContrasena::cambioinicial(usuario, password))
        return Ingreso::ContrasenaSinCambiar;
    // The session takes the last matching row's code; a limited row among the matches limits the whole
    // session, as it limits the menus and the panel.
    int rol = 1;
    for (const Coincidencia& f : filas)
        if (f.rol != 1)
            rol = f.rol;
    sesion::iniciar(usuario, filas.last().codEmpleado, rol);

    for (const Coincidencia& f : filas) {
        MDIForm1& principal = tav::forms::get<MDIForm1>();
        tav::forms::get<Form4>().Label2->setText(sesion::usuario());
        usuariovalido = 1;
        if (f.rol != 1)
            aplicarlimitesrol2();
        // The invoice window and the reports need the whole screen: it opens maximized at every login.
        principal.setWindowState((principal.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        principal.showModeless();
    }
    tav::forms::unload<Form7>();
    return Ingreso::Entro;
}

} // namespace accesos
