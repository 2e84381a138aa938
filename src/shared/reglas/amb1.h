#pragma once

#include "platform/data/recordset.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

/// The data environment: the one application connection and a recordset per named command, shared
/// by every window, procedure and report layout of the run. Each recordset keeps its rows, current
/// row and filter until some user closes it. Members are named `rs` followed by the command's name.
class Amb1 {
public:
    Amb1(const Amb1&) = delete;
    Amb1& operator=(const Amb1&) = delete;

    /// The application connection (`Connection1`); throws tav::data::DbError when none is open.
    QSqlDatabase Connection1() const;
    /// The recordset of the top-level command `name` (any letter case), or nullptr.
    tav::data::Recordset* recordset(const QString& name);
    /// Every top-level recordset: the empty commands, the table commands, the query commands.
    const QList<tav::data::Recordset*>& recordsets() const { return all_; }
    /// Closes every recordset and drops every filter (the end of a session; a fresh state in tests).
    /// A pending write that fails is reported (tav::data::DbError) once every recordset is closed.
    void closeAll();

    // Empty commands: scratch recordsets each user reopens with its own query.
    tav::data::Recordset rsempleado{command("empleado")};
    tav::data::Recordset rsFactura{command("Factura")};
    tav::data::Recordset rsPacientes{command("Pacientes")};
    tav::data::Recordset rsExamenes{command("Examenes")};
    tav::data::Recordset rstipoexamen2{command("tipoexamen2")};
    tav::data::Recordset rsacceso{command("acceso")};
    tav::data::Recordset rsconsultas{command("consultas")};
    tav::data::Recordset rsInsumos{command("Insumos")};
    tav::data::Recordset rsRelacion{command("Relacion")};
    tav::data::Recordset rssecexam{command("secexam")};
    tav::data::Recordset rsmodulos{command("modulos")};
    tav::data::Recordset rsusumodu{command("usumodu")};
    tav::data::Recordset rsPendientes{command("Pendientes")};
    tav::data::Recordset rsdefa{command("defa")};
    tav::data::Recordset rsplantillas{command("plantillas")};
    tav::data::Recordset rsResultados{command("Resultados")};
    tav::data::Recordset rsshowresul{command("showresul")};
    tav::data::Recordset rsblanco{command("blanco")};
    tav::data::Recordset rsdecremento{command("decremento")};
    tav::data::Recordset rsdecredetalle{command("decredetalle")};
    tav::data::Recordset rsconresul{command("conresul")};
    tav::data::Recordset rsconcli{command("concli")};
    tav::data::Recordset rsprovinsumo{command("provinsumo")};
    tav::data::Recordset rsProveedores{command("Proveedores")};
    tav::data::Recordset rstemporal{command("temporal")};
    tav::data::Recordset rsRepAgotado{command("RepAgotado")};
    tav::data::Recordset rsmultiusos{command("multiusos")};
    tav::data::Recordset rsrepcambios{command("repcambios")};
    tav::data::Recordset rsencabezado{command("encabezado")};
    tav::data::Recordset rsdoctores{command("doctores")};
    tav::data::Recordset rsTempora{command("Tempora")};

    // Table commands: one whole table each.
    tav::data::Recordset rstipoexamen{command("tipoexamen")};
    tav::data::Recordset rsdetalle{command("detalle")};
    tav::data::Recordset rstarjeta{command("tarjeta")};
    tav::data::Recordset rstempo{command("tempo")};

    // Query commands, plain and shaped.
    tav::data::Recordset rsrfact1{command("rfact1")};
    tav::data::Recordset rsrcorte_Grouping{command("rcorte_Grouping")};
    tav::data::Recordset rsrexamenes{command("rexamenes")};
    tav::data::Recordset rsCommand2{command("Command2")};
    tav::data::Recordset rsCommand5{command("Command5")};
    tav::data::Recordset rsDetallefact{command("Detallefact")};
    tav::data::Recordset rsInsuProv_Grouping{command("InsuProv_Grouping")};
    tav::data::Recordset rsRepCompras_Grouping{command("RepCompras_Grouping")};
    tav::data::Recordset rsRepInsumos{command("RepInsumos")};
    tav::data::Recordset rsRepcomp_Grouping{command("Repcomp_Grouping")};
    tav::data::Recordset rsRepFacgan{command("RepFacgan")};
    tav::data::Recordset rsRepClienteexamen_Grouping{command("RepClienteexamen_Grouping")};
    tav::data::Recordset rsrcuentas{command("rcuentas")};
    tav::data::Recordset rsrcpagadas{command("rcpagadas")};
    tav::data::Recordset rsRepremitidos{command("Repremitidos")};
    tav::data::Recordset rsrepventastarjeta_Grouping{command("repventastarjeta_Grouping")};
    tav::data::Recordset rsfactanuladas{command("factanuladas")};
    tav::data::Recordset rsrorden{command("rorden")};
    tav::data::Recordset rscomision_Grouping{command("comision_Grouping")};
    tav::data::Recordset rscuentascliente_Grouping{command("cuentascliente_Grouping")};

private:
    Amb1();
    friend Amb1& amb1();
    static tav::data::Command command(const char* name);

    QList<tav::data::Recordset*> all_;
};

/// The one data environment of the run, created on first use.
Amb1& amb1();
