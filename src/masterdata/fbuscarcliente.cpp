#include "masterdata/fbuscarcliente.h"

#include "masterdata/busquedas.h"
#include "masterdata/llamadoresbusqueda.h"
#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/dates.h"
#include "platform/text/number.h"
#include "platform/widgets/flexgrid.h"
#include "shared/sesion.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <array>
#include <vector>

namespace {

// A stored ISO birth date as the callers show it, DD/MM/YYYY; empty when none is stored.
QString fechatexto(const QVariant& valor) {
    return tav::text::dateText(tav::text::dateFromIso(valor.toString()));
}

} // namespace

FBuscarCliente::FBuscarCliente() {
    setWindowTitle(QStringLiteral("Pacientes"));
    resizeTwips(7800, 7200);

    auto* raiz = new QVBoxLayout(this);
    Label2 = make<QLabel>(QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Busqueda de Paciente"));
    QFont titulo = Label2->font();
    titulo.setPointSize(12);
    titulo.setBold(true);
    Label2->setFont(titulo);
    raiz->addWidget(Label2);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Opciones"));
    auto* opciones = new QHBoxLayout(Frame1);
    Option1 = make<QRadioButton>(QStringLiteral("Option1"), Frame1);
    Option1->setText(QStringLiteral("Por Nombre"));
    Option1->setChecked(true);
    Option2 = make<QRadioButton>(QStringLiteral("Option2"), Frame1);
    Option2->setText(QStringLiteral("Por Apellido"));
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);
    raiz->addWidget(Frame1);

    auto* busqueda = new QHBoxLayout;
    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Nombre del Cliente:"));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    busqueda->addWidget(Label1);
    busqueda->addWidget(Text1, 1);
    raiz->addLayout(busqueda);

    Grid1 = make<tav::widgets::FlexGrid>(QStringLiteral("Grid1"));
    Grid1->setFixedCols(0);
    Grid1->setCols(3);
    Grid1->setRows(1);
    raiz->addWidget(Grid1, 1);

    Command4 = make<QPushButton>(QStringLiteral("Command4"));
    Command4->setText(QStringLiteral("Salir"));
    Command4->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Command4);
    raiz->addLayout(botones);

    on(Text1, &QLineEdit::textChanged, &FBuscarCliente::Text1_Change);
    on(Grid1, &tav::widgets::FlexGrid::click, &FBuscarCliente::Grid1_Click);
    on(Command4, &QPushButton::clicked, &FBuscarCliente::Command4_Click);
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
    bandi.clear();
    Grid1->setCol(0);
    // A click on the header row picks nobody: only a patient's row has a code.
    const int fila = Grid1->row();
    if (fila < 1 || Grid1->mouseRow() == 0)
        return;
    const QString codigo = Grid1->textMatrix(fila, 0);
    if (codigo.isEmpty())
        return;
    bandi = codigo;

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

void FBuscarCliente::Command4_Click() {
    unload();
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
