#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One step of the walk: a menu item (by its name) or a panel shortcut ("Form4." and its name), what
// it opens for an administrator and for a limited user, and the messages its window shows on the way.
// What opens reads "modal W" (a window shown modally), "ventana W" (a window shown without waiting,
// top-level or in the main window), "reporte L" (a report preview), "sin sesion" (the session ended);
// "deshabilitado" is an item or shortcut the user cannot use, "oculto" an item of a hidden menu.
struct PasoMenu {
    const char* item;
    const char* administrador;
    const char* limitado; ///< nullptr: as for an administrator
    QStringList mensajes = {};
};

inline const QList<PasoMenu>& recorrido() {
    static const QList<PasoMenu> pasos = {
        {"llenaresul", "modal Form3view", nullptr},
        {"imprere", "modal FImpresionResult", nullptr, {"No existen Examenes pendientes creados"}},
        {"impresul", "modal Form25", nullptr},
        {"sesion", "ventana Form7, sin sesion", nullptr},
        {"salir", "sin sesion", nullptr},
        {"Ord", "modal FOrden", nullptr},
        {"canord", "modal FanularOrden", nullptr, {"No hay Ordenes pendientes"}},
        {"busord", "modal FbuscarOrden", nullptr, {"No hay ordenes pendientes"}},
        {"RIMorden", "modal Freimprimir", nullptr},
        {"fac", "ventana factura3", nullptr},
        {"refactura", "ventana FImpresion", nullptr},
        {"anular", "ventana Form32", nullptr},
        {"imprifactanu", "ventana interfactanuladas", nullptr},
        {"busqueda", "modal Form9", nullptr},
        {"doc", "modal Fdoctores", nullptr},
        {"comi", "modal Fpagocomisiones", "deshabilitado"},
        {"paci", "ventana Form5", nullptr},
        {"exa", "ventana Form6", "deshabilitado"},
        {"emple", "ventana Form1", "deshabilitado"},
        {"Contseg", "modal Fseguro", nullptr},
        {"PRESEG", "modal FSegurosPrecios", nullptr},
        {"factpar", "modal Mabonos", nullptr},
        {"faccob", "modal Fcxc", nullptr},
        {"pagad", "modal Fpagarfacturas", nullptr},
        {"cortedia", "reporte DataReport2", "deshabilitado"},
        {"corteintervalo", "ventana Form8", "deshabilitado"},
        {"FMRVT", "modal Fcorteventastarjeta", "deshabilitado"},
        {"FMDIRAN", "ventana interfactanuladas", nullptr},
        {"facxcob", "modal Form33", nullptr},
        {"rcomi", "modal FreporComision", nullptr},
        {"segpag", "modal Form35", nullptr},
        {"repexpa", "modal Form30", "deshabilitado"},
        {"repexamas", "modal FESTADISTICO", nullptr},
        {"rer", "modal Form38", nullptr},
        {"cumple", "modal cumples", nullptr},
        {"listadoc", "reporte DataReport14", nullptr},
        {"lista", "reporte DataReport3", "deshabilitado"},
        {"membre", "reporte DataReport19", nullptr},
        {"blanc", "reporte DataReport4", "deshabilitado"},
        {"modifval", "ventana Form342", nullptr},
        {"histcam", "modal historial", nullptr},
        {"FMIIP", "modal Proveedores", "oculto"},
        {"FMDIIinsumos", "modal Form16", "oculto"},
        {"FMhemograma", "modal datosimprimir", "oculto"},
        {"FMpendientes", "modal Form17", "oculto"},
        {"FMinsumosexamen", "modal form14", "oculto"},
        {"FMagotados", "modal Form28", "oculto"},
        {"FMganancias", "modal Form29", "oculto"},
        {"contra", "modal FcambioContrasena", nullptr},
        {"dat", "modal FDatos", "deshabilitado"},
        {"agreforresul", "modal Form19", nullptr},
        {"parametros", "modal mparametros", nullptr},
        {"modresul", "modal relplapar", nullptr},
        {"LMT", "modal Flimpiatemporales", nullptr},
        {"MNMIST", "modal FInpuestoTarjeta", "deshabilitado"},
        {"MNDTE", "modal FdescuentoTedad", nullptr},
        {"respaldo", "modal frmBackup", "deshabilitado"},
        {"Form4.Image1", "ventana Form5", nullptr},
        {"Form4.Label6", "ventana Form5", nullptr},
        {"Form4.Image2", "ventana Form6", "deshabilitado"},
        {"Form4.Label7", "ventana Form6", "deshabilitado"},
        {"Form4.Image3", "ventana Form1", "deshabilitado"},
        {"Form4.Label8", "ventana Form1", "deshabilitado"},
        {"Form4.Image4", "ventana factura3", nullptr},
        {"Form4.Label9", "ventana factura3", nullptr},
        {"Form4.Image5", "modal Form3view", nullptr},
        {"Form4.Label10", "modal Form3view", nullptr},
    };
    return pasos;
}
