#include "billing/factura3.h"

#include "billing/fcobrar.h"
#include "billing/fimpresion.h"
#include "billing/form10.h"
#include "billing/grillalineas.h"
#include "billing/reglas/cobro.h"
#include "billing/reglas/guardadofactura.h"
#include "billing/reglas/importacion.h"
#include "masterdata/factura1.h"
#include "masterdata/factura2.h"
#include "masterdata/fbuscararticulo.h"
#include "masterdata/fbuscarcliente.h"
#include "masterdata/interfaces.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/registry.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/funciones.h"
#include "shared/reglas/laboratorio.h"
#include "shared/reglas/sesion.h"
#include "shell/form11.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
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
const QString kDescartar = QStringLiteral("La factura no ha sido guardada. Desea descartarla?");

using enum grillalineas::Columna;

// Which control is enabled in which mode.
struct Habilitados {
    bool ajuste, agregar, eliminar, generar, guardar, imprimir, otra, importar, edicion;
};

Habilitados habilitados(factura3::Modo modo) {
    using M = factura3::Modo;
    switch (modo) {
    //                   +/-    +      -      Generar Guardar Imprimir Otra   Importar lineas
    case M::Vacia:
        return {false, false, false, false, false, false, false, true, true};
    case M::Lineas:
        return {false, true, true, true, false, false, false, true, true};
    case M::Generada:
        return {true, true, true, false, true, false, false, true, false};
    case M::Bloqueada:
        return {false, true, true, false, false, false, false, true, false};
    case M::Guardada:
        return {false, false, false, false, false, true, true, false, false};
    case M::Importada:
        return {true, true, true, false, true, false, false, true, false};
    }
    return {};
}

QLineEdit* caja(QWidget* padre, const QString& nombre, bool verde) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    c->setReadOnly(true);
    c->setAlignment(Qt::AlignRight);
    if (verde) {
        QPalette p = c->palette();
        p.setColor(QPalette::Text, QColor(0, 128, 0));
        c->setPalette(p);
    }
    return c;
}

// Runs `accion` as a handler of `ventana` when F2 goes down in `control`.
class TeclaF2 : public QObject {
public:
    TeclaF2(QWidget* control, tav::forms::Form* ventana, std::function<void()> accion)
        : QObject(control), ventana_(ventana), accion_(std::move(accion)) {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        Q_UNUSED(objeto)
        if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(evento)->key() != Qt::Key_F2)
            return false;
        tav::forms::guard(ventana_, accion_);
        return true;
    }

private:
    tav::forms::Form* ventana_;
    std::function<void()> accion_;
};

} // namespace

factura3::factura3() {
    setWindowTitle(QStringLiteral("Facturacion"));
    setWindowFlags(Qt::FramelessWindowHint);
    resizeTwips(12000, 7800);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Detalle Factura"));
    auto* cabecera = new QGridLayout(Frame1);
    auto etiqueta = [&](const char* nombre, const QString& texto) {
        QLabel* l = make<QLabel>(QString::fromLatin1(nombre), Frame1);
        l->setText(texto);
        return l;
    };
    Txt_numfact = make<QLabel>(QStringLiteral("Txt_numfact"), Frame1);
    QPalette rojooscuro = Txt_numfact->palette();
    rojooscuro.setColor(QPalette::WindowText, QColor(128, 0, 0));
    Txt_numfact->setPalette(rojooscuro);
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
    QPalette rojo = Label12->palette();
    rojo.setColor(QPalette::WindowText, Qt::red);
    Label12->setPalette(rojo);
    importaOrden = make<QPushButton>(QStringLiteral("importaOrden"), Frame1);
    importaOrden->setText(QStringLiteral("Importar Orden"));
    importaOrden->setAutoDefault(false);

    cabecera->addWidget(etiqueta("Label1", QStringLiteral("Factura No.")), 0, 0);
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
    cabecera->addWidget(importaOrden, 4, 3, Qt::AlignRight);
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

    subtfact = caja(this, QStringLiteral("subtfact"), true);
    impfact = caja(this, QStringLiteral("impfact"), true);
    Label10 = make<QLabel>(QStringLiteral("Label10"));
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("+/-"));
    Command1->setAutoDefault(false);
    Text1 = caja(this, QStringLiteral("Text1"), false);
    totfact = caja(this, QStringLiteral("totfact"), true);
    auto* sumas = new QGridLayout;
    QLabel* lsub = make<QLabel>(QStringLiteral("Label6"));
    lsub->setText(QStringLiteral("Sub Total :"));
    QLabel* limp = make<QLabel>(QStringLiteral("Label7"));
    limp->setText(QStringLiteral("Impuesto:"));
    QLabel* ltot = make<QLabel>(QStringLiteral("Label8"));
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
    Otrafact = makeButton(QStringLiteral("Otrafact"), QStringLiteral("Otra Factura"), Frame2, panel);

    auto* masmenos = new QVBoxLayout;
    auto* botonesLinea = new QHBoxLayout;
    botonesLinea->addWidget(agregar);
    botonesLinea->addWidget(eliminar);
    botonesLinea->addStretch();
    masmenos->addLayout(botonesLinea);
    masmenos->addStretch();
    auto* pie = new QHBoxLayout;
    pie->addLayout(masmenos, 1);
    pie->addLayout(sumas);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Frame1);
    raiz->addWidget(Factura, 1);
    raiz->addLayout(pie);
    raiz->addWidget(Frame2);

    onKeyPress(clinom, &factura3::clinom_KeyPress);
    new TeclaF2(clinom, this, [this] { listapacientes(); });
    onKeyPress(clidir, &factura3::clidir_KeyPress);
    onKeyPress(Combo1, &factura3::Combo1_KeyPress);
    onKeyPress(Text1, &factura3::Text1_KeyPress);
    on(Factura, &tav::widgets::FlexGrid::keyPress, &factura3::Factura_KeyPress);
    on(Factura, &tav::widgets::FlexGrid::keyDown, &factura3::Factura_KeyDown);
    on(Factura, &tav::widgets::FlexGrid::click, &factura3::Factura_Click);
    on(agregar, &QPushButton::clicked, &factura3::agregar_Click);
    on(eliminar, &QPushButton::clicked, &factura3::eliminar_Click);
    on(limpiar, &QPushButton::clicked, &factura3::limpiar_Click);
    on(Otrafact, &QPushButton::clicked, &factura3::Otrafact_Click);
    on(generar, &QPushButton::clicked, &factura3::generar_Click);
    on(guardarfact, &QPushButton::clicked, &factura3::guardarfact_Click);
    on(imprimir, &QPushButton::clicked, &factura3::imprimir_Click);
    on(Command1, &QPushButton::clicked, &factura3::Command1_Click);
    on(importaOrden, &QPushButton::clicked, &factura3::importaOrden_Click);
}

void factura3::Form_Load() {
    State& s = tav::forms::state<factura3>();
    pagodirecto = 0;
    s.edad.clear();
    s.cocli = 0;
    s.seg = 0;
    // The order search, which takes no caller, serves the window loaded last.
    llamadorbusqueda = llamadoresbusqueda::Factura;
    DT->setDate(tav::text::today());
    pantallaactual = paneles::Facturacion;
    filaelegida_ = 0;
    numero_ = facturacion::numeropropuesto();
    Txt_numfact->setText(QString::number(numero_));

    const std::vector<facturacion::Doctor> doctores = facturacion::doctores();
    if (doctores.empty())
        msgbox(QStringLiteral("no hay familias creadas"));
    for (const facturacion::Doctor& d : doctores)
        Combo1->addItem(d.texto, d.codigo);
    Combo1->setCurrentIndex(-1);

    Label10->setText(kExtras);
    grillalineas::configurar(Factura, filas_, true);
    ponermodo(Modo::Vacia);
    // An invoice starts with its patient: keys typed before anything is clicked go there, not to the date.
    clinom->setFocus();
}

void factura3::Form_Unload(int& cancel) {
    Q_UNUSED(cancel)
    pantallaactual = paneles::Ninguno;
}

bool factura3::singuardar() const {
    return modo_ != Modo::Guardada && lineas() > 0;
}

bool factura3::puedecerrar() {
    return !singuardar() || msgbox(kDescartar, tav::dialogs::Buttons::YesNo, Icon::Question, kAdvertencia,
                                   tav::dialogs::Answer::No) == tav::dialogs::Answer::Yes;
}

void factura3::ponermodo(Modo modo) {
    modo_ = modo;
    const Habilitados h = habilitados(modo);
    Command1->setEnabled(h.ajuste);
    agregar->setEnabled(h.agregar);
    eliminar->setEnabled(h.eliminar);
    generar->setEnabled(h.generar);
    guardarfact->setEnabled(h.guardar);
    imprimir->setEnabled(h.imprimir);
    Otrafact->setEnabled(h.otra);
    importaOrden->setEnabled(h.importar);
    for (QWidget* w : std::initializer_list<QWidget*>{Factura, clinom, clidir, Combo1})
        w->setEnabled(h.edicion);
}

void factura3::mostrarimportes() {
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

void factura3::borrarimportes() {
    importes_.reset();
    for (QLineEdit* c : {subtfact, impfact, Text1, totfact})
        c->clear();
}

void factura3::cancelar() {
    tav::forms::state<factura3>().seg = 0;
    pacienteelegido_ = false;
    orden_.reset();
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

void factura3::calculoedad() {
    edad_ = facturacion::edad(tav::forms::state<factura3>().edad, tav::text::today());
}

void factura3::clinom_KeyPress(int& keyAscii) {
    if (keyAscii != 13) {
        keyAscii = 0;
        return;
    }
    keyAscii = 0;
    cancelar();
    grillalineas::configurar(Factura, filas_, false);
    FBuscarCliente::abrir(llamadoresbusqueda::Factura);
    mostrarlistaprecios();
}

void factura3::mostrarlistaprecios() {
    const qint64 seg = tav::forms::state<factura3>().seg;
    Label12->setText(seg != 0 ? QStringLiteral("Precios de: ") + facturacion::empresaseguro(seg)
                              : QStringLiteral("Precios Normales"));
}

void factura3::recibirpaciente(const PacienteElegido& paciente) {
    if (modo_ != Modo::Vacia && modo_ != Modo::Lineas)
        return;
    cancelar();
    grillalineas::configurar(Factura, filas_, false);
    State& s = tav::forms::state<factura3>();
    clinom->setText(paciente.nombreconcoma());
    clidir->setText(paciente.direccion);
    s.edad = paciente.fechatexto();
    s.seg = paciente.seguro;
    s.cocli = paciente.codigo;
    pacienteelegido_ = true;
    mostrarlistaprecios();
    Factura->setRow(1);
    Factura->setCol(Cantidad);
    Factura->setFocus();
}

qint64 factura3::seguropaciente() {
    return tav::forms::state<factura3>().seg;
}

void factura3::recibirexamen(const ExamenElegido& examen) {
    if (!habilitados(modo_).edicion)
        return;
    const int fila = Factura->row() >= 1 ? Factura->row() : Factura->rows() - 1;
    filas_[size_t(fila - 1)].codigo = QString::number(examen.codigo);
    grillalineas::mostrarfila(Factura, filas_, size_t(fila - 1));
    Factura->setRow(fila);
    Factura->setCol(Codigo);
    Factura->setFocus();
}

void factura3::clidir_KeyPress(int& keyAscii) {
    keyAscii = 0;
}

void factura3::Combo1_KeyPress(int& keyAscii) {
    keyAscii = 0;
}

void factura3::Text1_KeyPress(int& keyAscii) {
    keyAscii = 0;
}

void factura3::pedirnombre() {
    msgbox(kSinNombre, tav::dialogs::Buttons::Ok, Icon::Information, kAdvertencia);
    clinom->setFocus();
}

void factura3::Factura_KeyPress(int& keyAscii) {
    const int tecla = keyAscii;
    keyAscii = 0;
    if (!pacienteelegido_) {
        pedirnombre();
        return;
    }
    const grillalineas::Tecla pide = grillalineas::teclear(Factura, filas_, tecla);
    if (pide == grillalineas::Tecla::BuscarExamen)
        buscarexamen();
    else if (pide == grillalineas::Tecla::Precio)
        ponerprecio(Factura->row());
}

void factura3::Factura_KeyDown(int& keyCode, int shift) {
    Q_UNUSED(shift)
    if (keyCode == 113)
        listaexamenes();
}

void factura3::listapacientes() {
    tav::forms::get<factura1>().showModal();
}

void factura3::listaexamenes() {
    if (!pacienteelegido_) {
        pedirnombre();
        return;
    }
    tav::forms::get<factura2>().showModal();
}

void factura3::buscarexamen() {
    const qint64 seg = tav::forms::state<factura3>().seg;
    FBuscarArticulo::abrir(llamadoresbusqueda::Factura,
                           seg != 0 ? facturacion::empresaseguro(seg) : QStringLiteral("PRECIOS NORMALES"));
}

void factura3::ponerprecio(int fila) {
    if (grillalineas::ponerprecio(Factura, filas_, fila, tav::forms::state<factura3>().seg))
        ponermodo(Modo::Lineas);
}

void factura3::Factura_Click() {
    filaelegida_ = Factura->row();
}

void factura3::agregar_Click() {
    ponermodo(lineas() > 0 ? Modo::Lineas : Modo::Vacia);
    borrarimportes();
    Label10->setText(kExtras);
}

void factura3::eliminar_Click() {
    // Without a line to remove the totals stand, but they must be generated again to be saved.
    const Modo despues = modo_ == Modo::Generada || modo_ == Modo::Importada ? Modo::Bloqueada : modo_;
    const int fila = filaelegida_;
    if (fila < 1 || size_t(fila) > lineas() ||
        grillalineas::texto(filas_[size_t(fila - 1)], Factura->col()).isEmpty()) {
        ponermodo(despues);
        return;
    }
    filas_.erase(filas_.begin() + fila - 1);
    filaelegida_ = 0;
    grillalineas::mostrarfilas(Factura, filas_);
    borrarimportes();
    Factura->setRow(std::min(fila, Factura->rows() - 1));
    if (lineas() == 0)
        ponermodo(despues == Modo::Lineas ? Modo::Vacia : despues);
    else
        ponermodo(despues);
}

void factura3::limpiar_Click() {
    Command1->setEnabled(false);
    if (modo_ == Modo::Guardada)
        return;
    cancelar();
    grillalineas::configurar(Factura, filas_, false);
}

void factura3::Otrafact_Click() {
    Command1->setEnabled(false);
    if (msgbox(QStringLiteral("Desea Ingresar Otra factura"), tav::dialogs::Buttons::YesNo, Icon::Question,
               QStringLiteral("Ingresar Factura...")) != tav::dialogs::Answer::Yes)
        return;
    paneles::abrir(paneles::Entrada::FacturacionPanel);
}

void factura3::generar_Click() {
    if (lineas() == 0) {
        generar->setEnabled(false);
        return;
    }
    const std::optional<std::vector<Money>> importes = grillalineas::importes(Factura, filas_);
    if (!importes)
        return;
    const bool activo = facturacion::terceraedadauto();
    calculoedad();
    const bool tercera = facturacion::aplicatercera(activo, edad_.anios);
    const facturacion::Totales t =
        facturacion::totalizar(*importes, tercera, tercera ? facturacion::tasatercera() : 0.0);
    importes_ = Importes{t.subtotal, t.impuesto, t.total, std::nullopt, std::nullopt};
    if (t.descuento) {
        importes_->tipo = facturacion::TipoAdicion::Descuento;
        importes_->adicional = t.descuento;
    }
    mostrarimportes();
    ponermodo(Modo::Generada);
    guardarfact->setFocus();
}

void factura3::Command1_Click() {
    if (!importes_) {
        msgbox(QStringLiteral("Primero debe Generar a factura"));
        return;
    }
    if (facturacion::pidecontrasena()) {
        // The authorisation opens the dialog on success: it serves this window then.
        Form10::servir(llamadoresbusqueda::Factura);
        tav::forms::get<Form11>().showModal();
    } else {
        Form10::abrir(llamadoresbusqueda::Factura);
    }
}

void factura3::aplicardescuento(const DescuentoElegido& descuento) {
    if (!importes_)
        return;
    const facturacion::Adicion adicion =
        facturacion::adicion(importes_->subtotal, descuento.porcentaje, descuento.tipo);
    importes_->tipo = adicion.tipo;
    importes_->adicional = adicion.monto;
    importes_->total = adicion.total;
    mostrarimportes();
}

facturacion::Factura factura3::valores() {
    const State& s = tav::forms::state<factura3>();
    facturacion::Factura f;
    f.numero = numero_;
    f.fecha = DT->date();
    f.paciente = s.cocli;
    if (const QVariant doctor = Combo1->currentData(); doctor.isValid())
        f.doctor = doctor.toLongLong();
    calculoedad();
    f.edad = edad_.texto;
    for (size_t i = 0; i < lineas(); ++i) {
        const Linea& l = filas_[i];
        f.lineas.push_back({l.codigoprecio, l.unidades(), l.importe.value_or(Money())});
    }
    if (importes_) {
        f.subtotal = importes_->subtotal;
        f.total = importes_->total;
        f.tipoadicion = importes_->tipo;
        f.adicional = importes_->adicional;
    }
    return f;
}

void factura3::marcarguardada(qint64 numero) {
    numero_ = numero;
    Txt_numfact->setText(QString::number(numero));
    for (QLineEdit* c : {subtfact, totfact, impfact}) {
        QPalette p = c->palette();
        p.setColor(QPalette::Text, Qt::red);
        c->setPalette(p);
    }
    ponermodo(Modo::Guardada);
}

void factura3::guardarfact_Click() {
    // Only a chosen patient who still has a row, with lines, can be billed.
    const std::optional<bool> asegurado = cobro::asegurado(tav::forms::state<factura3>().cocli);
    if (!asegurado || lineas() == 0) {
        pedirnombre();
        return;
    }
    if (*asegurado) {
        const tav::dialogs::Answer respuesta = msgbox(
            QStringLiteral("el paciente es ASEGURADO\rDesea cargar la factura a la cuenta del seguro?"),
            tav::dialogs::Buttons::YesNo, Icon::None, QStringLiteral("Verifique"));
        if (respuesta == tav::dialogs::Answer::Yes) {
            pagodirecto = 0;
            pagopacienteasegurado();
            return;
        }
        pagodirecto = 1;
    }
    if (!importes_)
        return;
    Fcobrar::cobrar(
        importes_->total, [this](const cobro::Pago& pago, const std::optional<cobro::Tarjeta>& tarjeta) {
            return pago.cuotas ? guardarfactura_credito(pago, tarjeta) : guardarfactura(pago, tarjeta);
        });
}

bool factura3::guardarfactura(const cobro::Pago& pago, const std::optional<cobro::Tarjeta>& tarjeta) {
    return guardar(guardadofactura::Via::Pagada, pago, tarjeta);
}

bool factura3::guardarfactura_credito(const cobro::Pago& pago, const std::optional<cobro::Tarjeta>& tarjeta) {
    return guardar(guardadofactura::Via::Cuotas, pago, tarjeta);
}

void factura3::pagopacienteasegurado() {
    guardar(guardadofactura::Via::Seguro);
}

bool factura3::guardar(guardadofactura::Via via, const cobro::Pago& pago,
                       const std::optional<cobro::Tarjeta>& tarjeta) {
    using guardadofactura::Via;
    // Only the generated or imported totals are stored, and only once.
    if (modo_ != Modo::Generada && modo_ != Modo::Importada)
        return true;
    guardadofactura::Datos d;
    d.factura = valores();
    d.via = via;
    d.orden = orden_;
    if (via != Via::Seguro) {
        if (d.factura.total.isZero()) {
            msgbox(QStringLiteral("La factura no puede ser Cero (0)"));
            return true;
        }
        eliminar->setEnabled(false);
        Command1->setEnabled(false);
        if (msgbox(QStringLiteral("Desea Guardar la factura. "), tav::dialogs::Buttons::YesNo, Icon::None,
                   QStringLiteral("Confirmar")) != tav::dialogs::Answer::Yes)
            return true;
        d.pago = pago;
        d.tarjeta = tarjeta;
    }
    d.usuario = sesion::usuario();
    d.pagodirecto = pagodirecto == 1;
    qint64 numero = 0;
    try {
        numero = guardadofactura::guardar(d);
    } catch (const guardadofactura::OrdenCerrada&) {
        // Billed or cancelled at another desk since the import: nothing was stored.
        ponermodo(modo_);
        msgbox(importacion::mensajecerrada(), tav::dialogs::Buttons::Ok, Icon::Warning);
        return true;
    } catch (...) {
        // Nothing was stored: the window goes back to how it was before the press.
        ponermodo(modo_);
        throw;
    }
    // Locked first: nothing can be changed or saved again while the message is on screen.
    marcarguardada(numero);
    quitarorden();
    msgbox(QStringLiteral("La factura se guardo Satisfactoriamente."), tav::dialogs::Buttons::Ok,
           Icon::Information);
    funciones::mostrarsemaforo();
    return true;
}

void factura3::importaOrden_Click() {
    llamadorbusqueda = llamadoresbusqueda::Factura;
    BuscadorOrden* buscador = tav::forms::Registry<BuscadorOrden>::load();
    if (!buscador)
        return;
    // Only a pick made in this opening of the search imports: a search closed without one leaves
    // the window as it was.
    const std::optional<OrdenElegida> elegida = buscador->buscarorden();
    if (!elegida)
        return;
    tav::forms::state<factura3>().coor = elegida->orden;
    importar();
}

void factura3::importar() {
    State& s = tav::forms::state<factura3>();
    const std::optional<importacion::Orden> orden = importacion::leer(s.coor);
    if (!orden)
        return;
    // Listed as pending, it may have been billed or cancelled at another desk since.
    if (!orden->pendiente) {
        msgbox(importacion::mensajecerrada(), tav::dialogs::Buttons::Ok, Icon::Warning);
        return;
    }
    cancelar();
    filaelegida_ = 0;
    orden_ = orden->numero;
    // The invoice is the order's patient's, whatever the window showed before.
    s.cocli = orden->paciente;
    s.seg = orden->seguro;
    s.edad = tav::text::dateText(orden->nacimiento);
    pacienteelegido_ = true;
    clinom->setText(orden->nombre);
    clidir->setText(orden->direccion);
    Label12->setText(s.seg != 0 ? orden->empresa : QStringLiteral("Precios Normales"));
    calculoedad();

    std::optional<facturacion::TipoAdicion> tipo;
    if (orden->tipoadicion == QLatin1String("Descuento"))
        tipo = facturacion::TipoAdicion::Descuento;
    else if (orden->tipoadicion == QLatin1String("Recargo"))
        tipo = facturacion::TipoAdicion::Recargo;
    importes_ = Importes{orden->subtotal, Money(), orden->total, tipo, orden->adicional};
    mostrarimportes();
    Text1->setText(orden->adicional.value_or(Money()).toText());

    int doctor = -1;
    if (orden->doctor) {
        doctor = Combo1->findData(*orden->doctor);
        // A doctor added since the window loaded is not in its list yet.
        if (doctor < 0 && !orden->doctortexto.isEmpty()) {
            Combo1->addItem(orden->doctortexto, *orden->doctor);
            doctor = Combo1->count() - 1;
        }
    }
    Combo1->setCurrentIndex(doctor);
    if (doctor < 0)
        Combo1->setEditText(QString());

    filas_.clear();
    for (const importacion::Linea& l : orden->lineas)
        filas_.push_back({QString::number(l.cantidad), QString::number(l.examen), l.descripcion, l.precio,
                          l.subtotal, l.examen});
    filas_.push_back(Linea{});
    grillalineas::configurar(Factura, filas_, false);
    ponermodo(Modo::Importada);
    if (orden->lineas.empty())
        msgbox(QStringLiteral("no hay Ordenes creadas"));
    guardarfact->setFocus();
}

void factura3::quitarorden() {
    orden_.reset();
}

void factura3::imprimir_Click() {
    const std::optional<laboratorio::Datos> datos = laboratorio::leer();
    FImpresion::abrirfactura(numero_, datos && datos->ticketera);
}
