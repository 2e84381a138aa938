#include "workqueue/form17.h"

#include "platform/forms/registry.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"
#include "platform/widgets/flexgrid.h"
#include "shared/interfaces.h"
#include "workqueue/form18.h"
#include "workqueue/form27.h"
#include "workqueue/reglas/rutapendiente.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <memory>

namespace {

struct Columna {
    const char* encabezado;
    int ancho;
};
const Columna kColumnas[] = {{"", 300},
                             {"Factura", 800},
                             {"     Fecha", 1300},
                             {"         Nombre Paciente", 2800},
                             {"         Apellido Paciente", 2800}};

// Stored dates show as DD/MM/YYYY, everything else as it is.
QString texto(const QVariant& valor) {
    const QString s = valor.toString();
    if (const QDate d = tav::text::dateFromIso(s); d.isValid())
        return tav::text::dateText(d);
    return s;
}

} // namespace

Form17::Form17() {
    setWindowTitle(QStringLiteral("Facturas Pendientes de Diagnosticar."));
    resizeTwips(8400, 7200);

    MenuBar = make<QMenuBar>(QStringLiteral("MenuBar"));
    archivo = makeMenu(MenuBar, QStringLiteral("archivo"), QStringLiteral("Archivo"));
    cerrses = makeMenuItem(archivo, QStringLiteral("cerrses"), QStringLiteral("Cerrar Sesion"));
    slir = makeMenuItem(archivo, QStringLiteral("slir"), QStringLiteral("Salir"));
    formatos = makeMenu(MenuBar, QStringLiteral("formatos"), QStringLiteral("Formatos de Resultados"));
    llenar =
        makeMenuItem(formatos, QStringLiteral("llenar"), QStringLiteral("Llenar formatos de Resultados"));

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label4 = make<QLabel>(QStringLiteral("Label4"));
    Label4->setText(QStringLiteral("Carga de Trabajo Pendiente"));
    Label2 = make<QLabel>(QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Bienvenido"));
    Label3 = make<QLabel>(QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("Usuario"));
    Label5 = make<QLabel>(QStringLiteral("Label5"));
    Label5->setText(QStringLiteral("Hoy"));
    Label6 = make<QLabel>(QStringLiteral("Label6"));
    Label6->setText(QStringLiteral("00/00/0000"));
    Label7 = make<QLabel>(QStringLiteral("Label7"));
    Label7->setText(QStringLiteral("00:00:00"));
    Label8 = make<QLabel>(QStringLiteral("Label8"));
    Label8->setText(QStringLiteral("Seleccione la Factura a Evaluar"));
    Grid1 = make<tav::widgets::FlexGrid>(QStringLiteral("Grid1"));
    Grid1->setMinimumHeight(tav::forms::toPixels(4500));
    Timer1 = new tav::forms::Timer(this, QStringLiteral("Timer1"), 1000);
    Timer2 = new tav::forms::Timer(this, QStringLiteral("Timer2"), 15000);

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(Label4, 1);
    cabecera->addWidget(Label2);
    cabecera->addWidget(Label3);
    cabecera->addWidget(Label5);
    cabecera->addWidget(Label6);
    cabecera->addWidget(Label7);
    auto* todo = new QVBoxLayout(this);
    todo->setMenuBar(MenuBar);
    todo->addWidget(Label1);
    todo->addLayout(cabecera);
    todo->addWidget(Label8);
    todo->addWidget(Grid1, 1);

    on(Timer1, &tav::forms::Timer::timeout, &Form17::Timer1_Timer);
    on(Timer2, &tav::forms::Timer::timeout, &Form17::Timer2_Timer);
    on(Grid1, &tav::widgets::FlexGrid::click, &Form17::Grid1_Click);
    on(llenar, &QAction::triggered, &Form17::llenar_Click);
    on(cerrses, &QAction::triggered, &Form17::cerrses_Click);
    on(slir, &QAction::triggered, &Form17::slir_Click);
}

void Form17::Form_Load() {
    Label6->setText(tav::text::dateText(tav::text::today()));
    Grid1->setCols(5);
    for (int c = 0; c < 5; ++c) {
        Grid1->setColWidth(c, kColumnas[c].ancho);
        Grid1->setTextMatrix(0, c, QString::fromLatin1(kColumnas[c].encabezado));
    }
    sincronia();
}

void Form17::sincronia() {
    reconstruir(tav::data::changeStamp());
}

void Form17::reconstruir(const tav::data::ChangeStamp& leido) {
    // Taken before the list is read, so that a change made while it is read shows at the next tick.
    leido_ = leido;
    // Every pending invoice may be listed, and the window shows no count: the grid reads the first
    // page, and the next as the clerk scrolls to the last invoice read; read again, the invoices the
    // clerk had, on the same invoice, with the same invoices in view.
    Grid1->setPagedRows(rutapendiente::facturaspendientes(), 1, texto, rutapendiente::kFactura);
}

void Form17::Timer1_Timer() {
    Label7->setText(tav::text::now().time().toString(QStringLiteral("HH:mm:ss")));
}

void Form17::Timer2_Timer() {
    // A patient renamed, an invoice saved, voided or evaluated, here or at another desk: whatever
    // was written, the list is read again. Only a database nothing was written to keeps it.
    const tav::data::ChangeStamp ahora = tav::data::changeStamp();
    if (ahora != leido_)
        reconstruir(ahora);
}

void Form17::Grid1_Click() {
    if (Grid1->rows() < 2)
        return;
    const int fila = std::max(1, Grid1->mouseRow());
    Grid1->setRow(fila);
    Grid1->setCol(1);
    const qint64 factura = Grid1->rowKey(fila).value_or(0);
    auto campo = [&](rutapendiente::CampoPendiente c) { return texto(Grid1->rowValue(fila, c)); };
    const QString paciente =
        campo(rutapendiente::kNombre) + QLatin1Char(' ') + campo(rutapendiente::kApellido);
    const QString fecha = campo(rutapendiente::kFecha);
    rutapendiente::encolar(factura);
    Form18::abrir(factura, paciente, fecha);
}

void Form17::llenar_Click() {
    Form27::abrir();
}

void Form17::cerrses_Click() {
    if (CierreSesion* cierre = tav::forms::Registry<CierreSesion>::loaded())
        cierre->cerrarsesion();
    else
        unload();
}

void Form17::slir_Click() {
    unload();
}
