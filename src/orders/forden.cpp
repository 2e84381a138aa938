#include "orders/forden.h"

#include "billing/form10.h"
#include "billing/form13.h"
#include "billing/grillalineas.h"
#include "masterdata/fbuscararticulo.h"
#include "masterdata/fbuscarcliente.h"
#include "orders/imprimirorden.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/sesion.h"
#include "shell/form11.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using facturacion::Linea;
using tav::dialogs::Icon;
using tav::dialogs::msgbox;
using tav::text::Money;

namespace {

const QString kAdvertencia = QStringLiteral("Advertencia");
const QString kSinNombre = QStringLiteral("Debe ingresar el nombre.");
const QString kExtras = QStringLiteral("Extras:");

const QColor kVerde(0, 255, 0);
const QColor kRojo(255, 0, 0);
const QColor kAzul(0, 0, 255);

using enum grillalineas::Columna;

// Which control is enabled in which mode. Once an order is saved, "Imprimir" prints it and "Otra
// Orden" starts the next one until "Otra Orden" is answered Yes, also while "+" edits the lines for
// a further order; a new patient drops only "Imprimir".
struct Habilitados {
    bool ajuste, agregar, eliminar, generar, guardar, imprimir, otra, edicion;
};

Habilitados habilitados(FOrden::Modo modo, bool guardada) {
    using M = FOrden::Modo;
    const bool g = guardada;
    switch (modo) {
    //                   +/-    +      -      Generar Guardar Imprimir Otra lineas
    case M::Vacia:
        return {false, false, false, false, false, false, g, true};
    case M::Lineas:
        return {false, true, true, true, false, g, g, true};
    case M::SinGenerar:
        return {false, true, true, false, false, g, g, true};
    case M::Generada:
        return {true, true, true, false, true, g, g, false};
    case M::Bloqueada:
        return {false, true, true, false, false, g, g, false};
    case M::Guardada:
        return {false, true, false, false, false, true, true, false};
    }
    return {};
}

QLineEdit* caja(QWidget* padre, const QString& nombre) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    c->setReadOnly(true);
    c->setAlignment(Qt::AlignRight);
    return c;
}

void colorear(QWidget* w, QPalette::ColorRole rol, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(rol, color);
    w->setPalette(p);
}

} // namespace

FOrden::FOrden() {
    setWindowTitle(QStringLiteral("Ordenes/Cotizaciones"));
    resizeTwips(12000, 7800);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Detalle Orden"));
    auto* cabecera = new QGridLayout(Frame1);
    auto etiqueta = [&](const char* nombre, const QString& texto) {
        QLabel* l = make<QLabel>(QString::fromLatin1(nombre), Frame1);
        l->setText(texto);
        return l;
    };
    Txt_numfact = make<QLabel>(QStringLiteral("Txt_numfact"), Frame1);
    colorear(Txt_numfact, QPalette::WindowText, QColor(128, 0, 0));
    QFont negrita = Txt_numfact->font();
    negrita.setBold(true);
    Txt_numfact->setFont(negrita);
    DT = make<QDateEdit>(QStringLiteral("DT"), Frame1);
    DT->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DT->setCalendarPopup(true);
    clinom = make<QLineEdit>(QStringLiteral("clinom"), Frame1);
    clinom->setToolTip(QStringLiteral("Oprima Enter para desplegar listado de clientes"));
    clidir = make<QLineEdit>(QStringLiteral("clidir"), Frame1);
    // The patient comes only from a pick; a pasted text is no patient.
    clinom->setReadOnly(true);
    clidir->setReadOnly(true);
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"), Frame1);
    Combo1->setEditable(true);
    // A doctor is picked from the list, never typed.
    Combo1->lineEdit()->setReadOnly(true);
    Label12 = make<QLabel>(QStringLiteral("Label12"), Frame1);
    colorear(Label12, QPalette::WindowText, Qt::red);
    Label7 = make<QLabel>(QStringLiteral("Label7"), Frame1);
    Label7->setFont(negrita);

    cabecera->addWidget(etiqueta("Label1", QStringLiteral("Orden No.")), 0, 0);
    cabecera->addWidget(Txt_numfact, 0, 1);
    cabecera->addWidget(etiqueta("Label2", QStringLiteral("Fecha:")), 0, 2);
    cabecera->addWidget(DT, 0, 3);
    cabecera->addWidget(etiqueta("Label3", QStringLiteral("Nombre Paciente:")), 1, 0);
    cabecera->addWidget(clinom, 1, 1, 1, 3);
    cabecera->addWidget(etiqueta("Label4", QStringLiteral("Direccion:")), 2, 0);
    cabecera->addWidget(clidir, 2, 1, 1, 3);
    cabecera->addWidget(etiqueta("Label5", QStringLiteral("Doctor Remitente:")), 3, 0);
    cabecera->addWidget(Combo1, 3, 1, 1, 3);
    cabecera->addWidget(Label12, 4, 1, 1, 2);
    cabecera->addWidget(Label7, 4, 3, Qt::AlignRight);
    cabecera->setColumnStretch(1, 1);

    Factura = make<tav::widgets::FlexGrid>(QStringLiteral("Factura"));
    Factura->setFixedCols(0);

    agregar = make<QPushButton>(QStringLiteral("agregar"));
    agregar->setText(QStringLiteral("+"));
    eliminar = make<QPushButton>(QStringLiteral("eliminar"));
    eliminar->setText(QStringLiteral("-"));
    for (QPushButton* b : {agregar, eliminar}) {
        b->setAutoDefault(false);
        b->setFixedWidth(tav::forms::toPixels(600));
    }

    subtfact = caja(this, QStringLiteral("subtfact"));
    impfact = caja(this, QStringLiteral("impfact"));
    Label10 = make<QLabel>(QStringLiteral("Label10"));
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("+/-"));
    Command1->setAutoDefault(false);
    Text1 = caja(this, QStringLiteral("Text1"));
    totfact = caja(this, QStringLiteral("totfact"));
    colortotales(kVerde);
    auto* sumas = new QGridLayout;
    QLabel* lsub = make<QLabel>(QStringLiteral("Label6"));
    lsub->setText(QStringLiteral("Sub Total :"));
    QLabel* limp = make<QLabel>(QStringLiteral("Label8"));
    limp->setText(QStringLiteral("Impuesto:"));
    QLabel* ltot = make<QLabel>(QStringLiteral("Label9"));
    ltot->setText(QStringLiteral("Total:"));
    sumas->addWidget(lsub, 0, 0, Qt::AlignRight);
    sumas->addWidget(subtfact, 0, 2);
    sumas->addWidget(limp, 1, 0, Qt::AlignRight);
    sumas->addWidget(impfact, 1, 2);
    sumas->addWidget(Label10, 2, 0, Qt::AlignRight);
    sumas->addWidget(Command1, 2, 1);
    sumas->addWidget(Text1, 2, 2);
    sumas->addWidget(ltot, 3, 0, Qt::AlignRight);
    sumas->addWidget(totfact, 3, 2);

    Frame2 = make<QGroupBox>(QStringLiteral("Frame2"));
    Frame2->setTitle(QStringLiteral("Panel de Control"));
    auto* panel = new QHBoxLayout(Frame2);
    guardarfact = makeButton(QStringLiteral("guardarfact"), QStringLiteral("Guardar"), Frame2, panel);
    generar = makeButton(QStringLiteral("generar"), QStringLiteral("Generar"), Frame2, panel);
    imprimir = makeButton(QStringLiteral("imprimir"), QStringLiteral("Imprimir"), Frame2, panel);
    limpiar = makeButton(QStringLiteral("limpiar"), QStringLiteral("Cancelar"), Frame2, panel);
    Otrafact = makeButton(QStringLiteral("Otrafact"), QStringLiteral("Otra Orden"), Frame2, panel);

    QLabel* lema = make<QLabel>(QStringLiteral("Label11"));
    lema->setText(QStringLiteral("La Factura es Beneficio de Todos EXIJALA !!!"));
    auto* masmenos = new QVBoxLayout;
    auto* botonesLinea = new QHBoxLayout;
    botonesLinea->addWidget(agregar);
    botonesLinea->addWidget(eliminar);
    botonesLinea->addStretch();
    masmenos->addLayout(botonesLinea);
    masmenos->addStretch();
    masmenos->addWidget(lema);
    auto* pie = new QHBoxLayout;
    pie->addLayout(masmenos, 1);
    pie->addLayout(sumas);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Frame1);
    raiz->addWidget(Factura, 1);
    raiz->addLayout(pie);
    raiz->addWidget(Frame2);

    onKeyPress(clinom, &FOrden::clinom_KeyPress);
    onKeyPress(clidir, &FOrden::clidir_KeyPress);
    onKeyPress(Combo1, &FOrden::Combo1_KeyPress);
    onKeyPress(Text1, &FOrden::Text1_KeyPress);
    on(Factura, &tav::widgets::FlexGrid::keyPress, &FOrden::Factura_KeyPress);
    on(Factura, &tav::widgets::FlexGrid::click, &FOrden::Factura_Click);
    on(agregar, &QPushButton::clicked, &FOrden::agregar_Click);
    on(eliminar, &QPushButton::clicked, &FOrden::eliminar_Click);
    on(limpiar, &QPushButton::clicked, &FOrden::limpiar_Click);
    on(generar, &QPushButton::clicked, &FOrden::generar_Click);
    on(Command1, &QPushButton::clicked, &FOrden::Command1_Click);
    on(guardarfact, &QPushButton::clicked, &FOrden::guardarfact_Click);
    on(imprimir, &QPushButton::clicked, &FOrden::imprimir_Click);
    on(Otrafact, &QPushButton::clicked, &FOrden::Otrafact_Click);
}

void FOrden::Form_Load() {
    State& s = tav::forms::state<FOrden>();
    s.edado.clear();
    // No patient is chosen yet: a patient or insurer of an earlier opening must not price or save.
    s.codpac = 0;
    s.sego = 0;
    pagodirecto = 0;
    llamadorbusqueda = llamadoresbusqueda::Orden;
    DT->setDate(tav::text::today());
    guardada_ = false;
    fila_ = 0;

    const QString forma = Form13::formaelegida();
    if (forma == QStringLiteral("efectivo")) {
        Label7->setText(QStringLiteral("Efectivo"));
        colorear(Label7, QPalette::WindowText, kVerde);
    } else if (forma == QStringLiteral("Credito")) {
        Label7->setText(QStringLiteral("Tarjeta"));
        colorear(Label7, QPalette::WindowText, kRojo);
    } else if (forma == QStringLiteral("Cheque")) {
        Label7->setText(QStringLiteral("Cheque"));
        colorear(Label7, QPalette::WindowText, kAzul);
    }

    Label10->setText(kExtras);
    grillalineas::configurar(Factura, filas_, true);
    ponermodo(Modo::Vacia);

    const std::vector<facturacion::Doctor> doctores = facturacion::doctores();
    if (doctores.empty())
        msgbox(QStringLiteral("no hay familias creadas"));
    for (const facturacion::Doctor& d : doctores)
        Combo1->addItem(d.texto, d.codigo);
    Combo1->setCurrentIndex(-1);
}

void FOrden::ponermodo(Modo modo) {
    modo_ = modo;
    const Habilitados h = habilitados(modo, guardada_);
    Command1->setEnabled(h.ajuste);
    agregar->setEnabled(h.agregar);
    eliminar->setEnabled(h.eliminar);
    generar->setEnabled(h.generar);
    guardarfact->setEnabled(h.guardar);
    imprimir->setEnabled(h.imprimir);
    Otrafact->setEnabled(h.otra);
    for (QWidget* w : std::initializer_list<QWidget*>{Factura, clinom, clidir})
        w->setEnabled(h.edicion);
}

void FOrden::mostrarimportes() {
    if (!importes_) {
        borrarimportes();
        return;
    }
    subtfact->setText(importes_->subtotal.toText());
    impfact->setText(importes_->impuesto.toText());
    totfact->setText(importes_->total.toText());
    Text1->setText(importes_->adicional ? importes_->adicional->toText() : QString());
    Label10->setText(importes_->tipo ? facturacion::rotulo(*importes_->tipo) : kExtras);
}

void FOrden::borrarimportes() {
    importes_.reset();
    for (QLineEdit* c : {subtfact, impfact, Text1, totfact})
        c->clear();
}

void FOrden::colortotales(const QColor& color) {
    for (QLineEdit* c : {subtfact, totfact, impfact})
        colorear(c, QPalette::Text, color);
}

void FOrden::cancelar() {
    tav::forms::state<FOrden>().sego = 0;
    pacienteelegido_ = false;
    Label12->clear();
    filas_.assign(1, Linea{});
    grillalineas::mostrarfilas(Factura, filas_);
    clinom->clear();
    clidir->clear();
    borrarimportes();
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Label10->setText(kExtras);
    ponermodo(Modo::Vacia);
    clinom->setFocus();
}

void FOrden::calculoedad() {
    edadanos_ = facturacion::edad(tav::forms::state<FOrden>().edado, tav::text::today()).anios;
}

void FOrden::clinom_KeyPress(int& keyAscii) {
    if (keyAscii != 13) {
        keyAscii = 0;
        return;
    }
    keyAscii = 0;
    cancelar();
    grillalineas::configurar(Factura, filas_, false);
    FBuscarCliente::abrir(llamadoresbusqueda::Orden);
    mostrarlistaprecios();
}

void FOrden::mostrarlistaprecios() {
    const qint64 sego = tav::forms::state<FOrden>().sego;
    Label12->setText(sego != 0 ? QStringLiteral("Precios de: ") + facturacion::empresaseguro(sego)
                               : QStringLiteral("Precios Normales"));
}

void FOrden::recibirpaciente(const PacienteElegido& paciente) {
    if (!habilitados(modo_, guardada_).edicion)
        return;
    cancelar();
    grillalineas::configurar(Factura, filas_, false);
    State& s = tav::forms::state<FOrden>();
    clinom->setText(paciente.nombreconcoma());
    clidir->setText(paciente.direccion);
    s.codpac = paciente.codigo;
    s.sego = paciente.seguro;
    s.edado = paciente.fechatexto();
    pacienteelegido_ = true;
    mostrarlistaprecios();
    Factura->setRow(1);
    Factura->setCol(Cantidad);
    Factura->setFocus();
}

qint64 FOrden::seguropaciente() {
    return tav::forms::state<FOrden>().sego;
}

void FOrden::recibirexamen(const ExamenElegido& examen) {
    if (!habilitados(modo_, guardada_).edicion || !pacienteelegido_)
        return;
    const int fila = Factura->row() >= 1 ? Factura->row() : Factura->rows() - 1;
    filas_[size_t(fila - 1)].codigo = QString::number(examen.codigo);
    grillalineas::mostrarfila(Factura, filas_, size_t(fila - 1));
    Factura->setRow(fila);
    Factura->setCol(Codigo);
    Factura->setFocus();
}

void FOrden::clidir_KeyPress(int& keyAscii) {
    keyAscii = 0;
}

void FOrden::Combo1_KeyPress(int& keyAscii) {
    keyAscii = 0;
}

void FOrden::Text1_KeyPress(int& keyAscii) {
    keyAscii = 0;
}

void FOrden::Factura_KeyPress(int& keyAscii) {
    const int tecla = keyAscii;
    keyAscii = 0;
    if (!pacienteelegido_) {
        msgbox(kSinNombre, tav::dialogs::Buttons::Ok, Icon::Information, kAdvertencia);
        clinom->setFocus();
        return;
    }
    const grillalineas::Tecla pide = grillalineas::teclear(Factura, filas_, tecla);
    if (pide == grillalineas::Tecla::BuscarExamen)
        buscarexamen();
    else if (pide == grillalineas::Tecla::Precio)
        ponerprecio(Factura->row());
}

void FOrden::buscarexamen() {
    FBuscarArticulo::para(llamadoresbusqueda::Orden).showModal();
}

void FOrden::ponerprecio(int fila) {
    if (grillalineas::ponerprecio(Factura, filas_, fila, tav::forms::state<FOrden>().sego))
        ponermodo(Modo::Lineas);
}

void FOrden::Factura_Click() {
    fila_ = Factura->row();
}

void FOrden::agregar_Click() {
    if (lineas() == 0) {
        // Every line removed after the totals: the grid takes lines again, "Generar" waits for one.
        if (modo_ == Modo::Bloqueada)
            ponermodo(Modo::Vacia);
        return;
    }
    ponermodo(Modo::Lineas);
    borrarimportes();
    Label10->setText(kExtras);
}

void FOrden::eliminar_Click() {
    // Without a line to remove the totals stand, but they must be generated again to be saved.
    Modo despues = modo_ == Modo::Generada ? Modo::Bloqueada : modo_;
    const int fila = fila_;
    if (fila < 1 || size_t(fila) > lineas() ||
        grillalineas::texto(filas_[size_t(fila - 1)], Factura->col()).isEmpty()) {
        ponermodo(despues);
        return;
    }
    filas_.erase(filas_.begin() + fila - 1);
    fila_ = 0;
    grillalineas::mostrarfilas(Factura, filas_);
    borrarimportes();
    Factura->setRow(std::min(fila, Factura->rows() - 1));
    // With the cursor back on the first row "Generar" waits for a line or "+".
    if (despues == Modo::Lineas && Factura->row() == 1)
        despues = Modo::SinGenerar;
    ponermodo(despues);
}

void FOrden::limpiar_Click() {
    if (guardada_)
        return;
    cancelar();
    grillalineas::configurar(Factura, filas_, false);
}

void FOrden::generar_Click() {
    if (lineas() == 0) {
        generar->setEnabled(false);
        return;
    }
    const std::optional<std::vector<Money>> importes = grillalineas::importes(Factura, filas_);
    if (!importes)
        return;
    const bool activo = facturacion::terceraedadauto();
    calculoedad();
    const bool tercera = facturacion::aplicatercera(activo, edadanos_);
    const facturacion::Totales t =
        facturacion::totalizar(*importes, tercera, tercera ? facturacion::tasatercera() : 0.0);
    // Without the senior discount the extras shown stay as they are: empty after a reset or "+".
    importes_ = Importes{t.subtotal, t.impuesto, t.total, std::nullopt, std::nullopt};
    if (t.descuento) {
        importes_->tipo = facturacion::TipoAdicion::Descuento;
        importes_->adicional = t.descuento;
    }
    mostrarimportes();
    ponermodo(Modo::Generada);
    guardarfact->setFocus();
}

void FOrden::Command1_Click() {
    if (!importes_) {
        msgbox(QStringLiteral("Primero debe Generar la Orden"));
        return;
    }
    // The dialog hands its percentage to the window this code names: this one.
    llamadorbusqueda = llamadoresbusqueda::Orden;
    if (facturacion::pidecontrasena()) {
        Form10::servir(llamadoresbusqueda::Orden);
        tav::forms::get<Form11>().showModal();
    } else {
        Form10::abrir(llamadoresbusqueda::Orden);
    }
}

void FOrden::aplicardescuento(const DescuentoElegido& descuento) {
    if (!importes_ || modo_ != Modo::Generada)
        return;
    const facturacion::Adicion adicion =
        facturacion::adicion(importes_->subtotal, descuento.porcentaje, descuento.tipo);
    importes_->tipo = adicion.tipo;
    importes_->adicional = adicion.monto;
    importes_->total = adicion.total;
    mostrarimportes();
}

ordenes::Orden FOrden::valores() const {
    ordenes::Orden o;
    o.fecha = DT->date();
    o.paciente = tav::forms::state<FOrden>().codpac;
    if (const QVariant doctor = Combo1->currentData(); doctor.isValid())
        o.doctor = doctor.toLongLong();
    for (size_t i = 0; i < lineas(); ++i) {
        const Linea& l = filas_[i];
        o.lineas.push_back(
            {l.codigoprecio, l.unidades(), l.precio.value_or(Money()), l.importe.value_or(Money())});
    }
    if (importes_) {
        o.subtotal = importes_->subtotal;
        o.total = importes_->total;
        o.tipoadicion = importes_->tipo;
        o.adicional = importes_->adicional;
    }
    return o;
}

void FOrden::guardarfact_Click() {
    // Only the generated totals of a chosen patient are stored, and only once.
    if (modo_ != Modo::Generada || !importes_ || !pacienteelegido_)
        return;
    if (importes_->total.isZero()) {
        msgbox(QStringLiteral("La factura no puede ser Cero (0)"));
        return;
    }
    const qint64 numero = ordenes::guardar(valores(), sesion::usuario());
    // Locked first: nothing can be changed or saved again while the message is on screen.
    numero_ = numero;
    guardada_ = true;
    Txt_numfact->setText(QString::number(numero));
    colortotales(kRojo);
    ponermodo(Modo::Guardada);
    msgbox(QStringLiteral("La Orden se guardo Satisfactoriamente."), tav::dialogs::Buttons::Ok,
           Icon::Information);
}

void FOrden::imprimir_Click() {
    if (numero_ == 0)
        return;
    imprimirorden(numero_);
}

void FOrden::Otrafact_Click() {
    if (msgbox(QStringLiteral("Desea Ingresar Otra Orden"), tav::dialogs::Buttons::YesNo, Icon::Question,
               QStringLiteral("Ingresar Orden...")) != tav::dialogs::Answer::Yes)
        return;
    colortotales(kVerde);
    guardada_ = false;
    numero_ = 0;
    Txt_numfact->clear();
    cancelar();
}
