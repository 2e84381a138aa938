#include "masterdata/fbuscarcliente.h"

#include "masterdata/busquedas.h"
#include "masterdata/llamadoresbusqueda.h"
#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/dates.h"
#include "platform/text/number.h"
#include "platform/widgets/flexgrid.h"
#include "shared/sesion.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>

#include <array>
#include <vector>

namespace {

// A stored ISO birth date as the callers show it, DD/MM/YYYY; empty when none is stored.
QString fechatexto(const QVariant& valor) {
    return tav::text::dateText(tav::text::dateFromIso(valor.toString()));
}

} // namespace

FBuscarCliente::FBuscarCliente()
    : VentanaBusqueda({QStringLiteral("Busqueda de Paciente"), QStringLiteral("Por Nombre"),
                       QStringLiteral("Por Apellido"), 1, QStringLiteral("Nombre del Cliente:")}) {
    setWindowTitle(QStringLiteral("Pacientes"));
    resizeTwips(7800, 7200);

    on(Text1, &QLineEdit::textChanged, &FBuscarCliente::Text1_Change);
    on(Grid1, &tav::widgets::FlexGrid::click, &FBuscarCliente::Grid1_Click);
}

void FBuscarCliente::Form_Load() {
    if (Option1->isChecked())
        Label1->setText(QStringLiteral("Nombre del cliente:"));
    bandi.clear();
    prepararlista(QStringLiteral("CÓDIGO"));
    const busquedas::Consulta todos = busquedas::todoslospacientes();
    if (llenarlista(todos.sql, todos.valores) == 0)
        tav::dialogs::msgbox(QStringLiteral("No existen Pacientes creados"));
}

void FBuscarCliente::Text1_Change() {
    prepararlista(QStringLiteral("CODIGO"));
    const busquedas::Consulta c = busquedas::pacientes(Option2->isChecked(), Text1->text());
    llenarlista(c.sql, c.valores);
}

void FBuscarCliente::Grid1_Click() {
    const QString codigo = codigoelegido();
    if (codigo.isEmpty())
        return;
    const int fila = Grid1->row();

    if (llamadorbusqueda == DestinoForm33::codigo) {
        if (auto* d = llamadoresbusqueda::destino<DestinoForm33>()) {
            d->ctlText1().setText(Grid1->textMatrix(fila, 1) + QLatin1Char(' ') + Grid1->textMatrix(fila, 2));
            d->varbaba() = tav::text::val(codigo);
        }
    } else if (llamadorbusqueda >= DestinoFactura3::codigo &&
               llamadorbusqueda <= DestinoFImpresionResult::codigo) {
        const busquedas::Consulta c = busquedas::paciente(tav::text::valInt(codigo));
        QSqlQuery q = tav::data::exec(c.sql, c.valores);
        // A patient deleted since the list was read: nothing to hand back, the list stays open.
        if (!q.next())
            return;
        entregar(q);
    }
    unload();
}

void FBuscarCliente::entregar(const QSqlQuery& q) {
    const QString nombre = q.value(1).toString() + QStringLiteral(", ") + q.value(2).toString();
    const QString direccion = q.value(3).toString();
    const QString fecha = fechatexto(q.value(5));
    const qint64 codigo = q.value(0).toLongLong();
    const qint64 seguro = q.value(6).toLongLong();
    switch (llamadorbusqueda) {
    case DestinoFactura3::codigo:
        if (auto* d = llamadoresbusqueda::destino<DestinoFactura3>()) {
            d->ctlclinom().setText(nombre);
            d->ctlclidir().setText(direccion);
            d->ctlFactura().setRow(1);
            d->ctlFactura().setCol(0);
            d->varedad() = fecha;
            d->varseg() = seguro;
            d->varcocli() = codigo;
        }
        break;
    case DestinoFOrden::codigo:
        if (auto* d = llamadoresbusqueda::destino<DestinoFOrden>()) {
            d->ctlclinom().setText(nombre);
            d->ctlclidir().setText(direccion);
            d->ctlFactura().setRow(1);
            d->ctlFactura().setCol(0);
            d->varcodpac() = codigo;
            d->varedado() = fecha;
            d->varsego() = seguro;
        }
        break;
    case DestinoFImpresionResult::codigo:
        if (auto* d = llamadoresbusqueda::destino<DestinoFImpresionResult>()) {
            d->ctlText1().setText(nombre);
            d->ctlLabel5().setText(direccion);
            d->ctlLabel3().setText(q.value(4).toString());
            d->ctlLabel7().setText(fecha);
            d->varCpaciente() = codigo;
        }
        break;
    default:
        break;
    }
}

void FBuscarCliente::prepararlista(const QString& encabezadocodigo) {
    Grid1->setRows(1);
    Grid1->setColWidth(0, 1000);
    Grid1->setColWidth(1, 3000);
    Grid1->setColWidth(2, 3000);
    Grid1->setTextMatrix(0, 0, encabezadocodigo);
    Grid1->setTextMatrix(0, 1, QStringLiteral("NOMBRE"));
    Grid1->setTextMatrix(0, 2, QStringLiteral("APELLIDO"));
}

int FBuscarCliente::llenarlista(const QString& sql, const QVariantList& valores) {
    QSqlQuery q = tav::data::exec(sql, valores);
    std::vector<std::array<QString, 3>> filas;
    while (q.next())
        filas.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    Grid1->setRows(int(filas.size()) + 1);
    for (size_t i = 0; i < filas.size(); ++i)
        for (int c = 0; c < 3; ++c)
            Grid1->setTextMatrix(int(i) + 1, c, filas[i][size_t(c)]);
    return int(filas.size());
}
