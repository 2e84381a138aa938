/*
 * Runs the invoice window on the shared document window base and adds order import, an F2 patient
 * list and three save routes. A save starts in guardarfact_Click, passes through the insured
 * question and the payment dialog into guardar, and guardar builds the stored record from
 * valores() and the session user, stores it, then locks the window with marcarguardada. An import
 * goes from the order search through the shared state coor into importar, which replaces the
 * patient, totals, doctor and lines with the stored order's. orden_, numero_ and foco_ carry state
 * between these paths and closing.
 */
#include "billing/factura3.h"

#include "billing/fcobrar.h"
#include "billing/fimpresion.h"
#include "billing/grillalineas.h"
#include "billing/reglas/cobro.h"
#include "billing/reglas/guardadofactura.h"
#include "billing/reglas/importacion.h"
#include "masterdata/factura1.h"
#include "masterdata/factura2.h"
#include "masterdata/fbuscararticulo.h"
#include "masterdata/interfaces.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/registry.h"
#include "platform/text/dates.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/funciones.h"
#include "shared/reglas/laboratorio.h"
#include "shared/reglas/sesion.h"

#include "platform/widgets/datebox.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using facturacion::Linea;
using tav::dialogs::Icon;
using tav::dialogs::msgbox;
using tav::text::Money;

namespace {

const QString kAdvertencia = QStringLiteral("Advertencia");
const QString kDescartar = QStringLiteral("La factura no ha sido guardada. Desea descartarla?");

// Runs `accion` as a handler of `ventana` when F2 goes down in `control`.
class TeclaF2 : public QObject {
public:
    // The filter is a child of the control, so it is deleted with it; it watches that control
    // only.
    TeclaF2(QWidget* control, tav::forms::Form* ventana, std::function<void()> accion)
        : QObject(control), ventana_(ventana), accion_(std::move(accion)) {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        Q_UNUSED(objeto)
        if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(evento)->key() != Qt::Key_F2)
            return false;
        tav::forms::guard(ventana_, accion_);
        // Returning true keeps F2 from reaching the control; every other event passes on
        // untouched.
        return true;
    }

private:
    tav::forms::Form* ventana_;
    std::function<void()> accion_;
};

} // namespace

factura3::factura3()
    : VentanaDocumento({.caption = QStringLiteral("Facturacion"),
                        .marco = QStringLiteral("Detalle Factura"),
                        .numero = QStringLiteral("Factura No."),
                        .otra = QStringLiteral("Otra Factura"),
                        .sintotales = QStringLiteral("Primero debe Generar a factura"),
                        .llamador = llamadoresbusqueda::Factura,
                        .verde = QColor(0, 128, 0),
                        .rotulos = {"Label6", "Label7", "Label8"},
                        .lema = {},
                        .reabrirguardada = false}) {
    setWindowFlags(Qt::FramelessWindowHint);
    setChildPlace(paneles::kLeft, paneles::kTop);
    importaOrden = make<QPushButton>(QStringLiteral("importaOrden"), Frame1);
    importaOrden->setText(QStringLiteral("Importar Orden"));
    importaOrden->setAutoDefault(false);
    terminar(importaOrden);

    new TeclaF2(clinom, this, [this] { listapacientes(); });
    on(Factura, &tav::widgets::FlexGrid::keyDown, &factura3::Factura_KeyDown);
    on(Otrafact, &QPushButton::clicked, &factura3::Otrafact_Click);
    on(guardarfact, &QPushButton::clicked, &factura3::guardarfact_Click);
    on(imprimir, &QPushButton::clicked, &factura3::imprimir_Click);
    on(importaOrden, &QPushButton::clicked, &factura3::importaOrden_Click);
    // Keeps the last control inside this window that got the keys, so puedecerrar can hand them
    // back after the discard question. A focus change to a widget outside the window leaves foco_
    // as it was.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        if (ahora && isAncestorOf(ahora))
            foco_ = ahora;
    });
}

void factura3::Form_Load() {
    // pantallaactual marks this panel as the one on screen until Form_Unload sets it back to
    // Ninguno.
    pantallaactual = paneles::Facturacion;
    numero_ = facturacion::numeropropuesto();
    Txt_numfact->setText(QString::number(numero_));
    VentanaDocumento::Form_Load();
}

void factura3::Form_Unload(int& cancel) {
    // Never cancels the unload; unsaved lines are guarded in puedecerrar instead.
    Q_UNUSED(cancel)
    pantallaactual = paneles::Ninguno;
}

bool factura3::singuardar() const {
    // For example, a saved invoice with three lines gives false, and so does an empty window, so
    // neither asks before closing.
    return modo_ != Modo::Guardada && lineas() > 0;
}

bool factura3::puedecerrar() {
    if (!singuardar())
        return true;
    // Taken before the question, so the control restored afterwards is the one that had the keys
    // when closing was asked.
    const QPointer<QWidget> foco = foco_;
    // No is the default button, so Enter keeps the lines.
    if (msgbox(kDescartar, tav::dialogs::Buttons::YesNo, Icon::Question, kAdvertencia,
               tav::dialogs::Answer::No) == tav::dialogs::Answer::Yes)
        return true;
    // Kept: the clerk goes on typing where the keys were, in front again.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (QMdiArea* area = marco->mdiArea())
            area->setActiveSubWindow(marco);
    window()->activateWindow();
    // The QPointer is null if the control has been destroyed meanwhile; a hidden or disabled
    // control cannot take the focus.
    if (foco && foco->isVisible() && foco->isEnabled())
        foco->setFocus(Qt::OtherFocusReason);
    return false;
}

void factura3::habilitar(const Habilitados& h) {
    // Import stays available until the invoice is saved, and the doctor list follows the base's
    // editing flag.
    importaOrden->setEnabled(modo_ != Modo::Guardada);
    Combo1->setEnabled(h.edicion);
}

void factura3::cancelar() {
    // The order is let go before the base clears the rest, so a cleared window never carries an
    // imported order into its next save.
    orden_.reset();
    VentanaDocumento::cancelar();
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
    // Without a chosen patient the exam list is not opened; the name is asked for instead.
    if (!pacienteelegido_) {
        pedirnombre();
        return;
    }
    tav::forms::get<factura2>().showModal();
}

void factura3::buscarexamen() {
    // Insurer code 0 means no insurer, so the search uses the normal price list.
    const qint64 seg = paciente_.seguro;
    FBuscarArticulo::abrir(llamadoresbusqueda::Factura,
                           seg != 0 ? facturacion::empresaseguro(seg) : QStringLiteral("PRECIOS NORMALES"));
}

void factura3::Otrafact_Click() {
    Command1->setEnabled(false);
    if (msgbox(QStringLiteral("Desea Ingresar Otra factura"), tav::dialogs::Buttons::YesNo, Icon::Question,
               QStringLiteral("Ingresar Factura..."), tav::dialogs::Answer::No) != tav::dialogs::Answer::Yes)
        return;
    // Yes opens the billing panel afresh through paneles::abrir.
    paneles::abrir(paneles::Entrada::FacturacionPanel);
}

std::optional<facturacion::Factura> factura3::valores() {
    const std::optional<QDate> fecha = DT->fecha();
    // Nothing when the date box cannot give a whole date, so a save never stores a partial date.
    if (!fecha)
        return std::nullopt;
    facturacion::Factura f;
    f.numero = numero_;
    f.fecha = *fecha;
    f.paciente = paciente_.codigo;
    f.doctor = doctor();
    // Run again so the stored age text is current at the moment of saving.
    calculoedad();
    f.edad = edad_.texto;
    // Only the first lineas() rows are stored. A line with no importe is stored as zero money.
    for (size_t i = 0; i < lineas(); ++i) {
        const Linea& l = filas_[i];
        f.lineas.push_back({l.codigoprecio, l.unidades(), l.importe.value_or(Money())});
    }
    copiarimportes(f);
    return f;
}

void factura3::marcarguardada(qint64 numero) {
    numero_ = numero;
    Txt_numfact->setText(QString::number(numero));
    // Red totals and the saved mode make the locked look; from here singuardar is false, so
    // closing asks nothing.
    colortotales(Qt::red);
    ponermodo(Modo::Guardada);
}

void factura3::guardarfact_Click() {
    // Only a date shown whole is billed: checked before any payment is asked for.
    if (!DT->fecha())
        return;
    if (!pacienteelegido_ || lineas() == 0) {
        pedirnombre();
        return;
    }
    // The patient shown was deleted at another desk since it was chosen: the save would store
    // nothing, and says so as it does for a deleted exam.
    const std::optional<bool> asegurado = cobro::asegurado(paciente_.codigo);
    // Nothing means the patient row is gone, so the save stops with the failure text before any
    // payment dialog opens.
    if (!asegurado) {
        tav::dialogs::avisar(tav::forms::failureText(), Icon::Critical);
        return;
    }
    // Yes goes straight to the insurer save with no payment dialog; No goes on to the payment
    // dialog with pagodirecto set to 1.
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
    // Without generated or imported totals there is no amount to collect, so nothing happens.
    if (!importes_)
        return;
    // The dialog hands its payment to this callback. A payment with cuotas takes the credit save,
    // any other the paid save, and the returned bool tells the dialog whether it may close.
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
    if (!generada() && modo_ != Modo::Importada)
        return true;
    std::optional<facturacion::Factura> factura = valores();
    if (!factura)
        return true;
    guardadofactura::Datos d;
    d.factura = std::move(*factura);
    d.via = via;
    d.orden = orden_;
    // The insurer route skips the zero check and the confirmation, and it stores no payment or
    // card data.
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
        tav::dialogs::avisar(importacion::mensajecerrada(), Icon::Warning);
        return true;
    } catch (...) {
        // Nothing was stored: the window goes back to how it was before the press.
        ponermodo(modo_);
        // Rethrown so the caller sees the database failure after the window is restored.
        throw;
    }
    // Locked first: nothing can be changed or saved again while the message is on screen.
    marcarguardada(numero);
    // After the mark, so a later save from this window cannot mark the same order billed a second
    // time.
    quitarorden();
    msgbox(QStringLiteral("La factura se guardo Satisfactoriamente."), tav::dialogs::Buttons::Ok,
           Icon::Information);
    funciones::mostrarsemaforo();
    return true;
}

void factura3::importaOrden_Click() {
    llamadorbusqueda = llamadoresbusqueda::Factura;
    // The search registered for this seam (FbuscarOrden), or null when none can be loaded.
    BuscadorOrden* buscador = tav::forms::Registry<BuscadorOrden>::load();
    if (!buscador)
        return;
    // Only a pick made in this opening of the search imports: a search closed without one leaves
    // the window as it was.
    const std::optional<OrdenElegida> elegida = buscador->buscarorden();
    if (!elegida)
        return;
    // The pick passes through the shared state coor, which importar reads and which survives
    // unloads.
    tav::forms::state<factura3>().coor = elegida->orden;
    importar();
}

void factura3::importar() {
    const std::optional<importacion::Orden> orden = importacion::leer(tav::forms::state<factura3>().coor);
    if (!orden)
        return;
    // Listed as pending, it may have been billed or cancelled at another desk since.
    if (!orden->pendiente) {
        tav::dialogs::avisar(importacion::mensajecerrada(), Icon::Warning);
        return;
    }
    // cancelar clears the window, including any earlier order, before orden_ is set, so the new
    // order is the one kept.
    cancelar();
    filaelegida_ = 0;
    orden_ = orden->numero;
    // The invoice is the order's patient's, whatever the window showed before.
    paciente_ = {orden->paciente, orden->seguro, orden->nacimiento};
    pacienteelegido_ = true;
    clinom->setText(orden->nombre);
    clidir->setText(orden->direccion);
    Label12->setText(paciente_.seguro != 0 ? orden->empresa : QStringLiteral("Precios Normales"));
    calculoedad();

    std::optional<facturacion::TipoAdicion> tipo;
    // Any other text leaves no type, so an order marked neither way is totalled without a discount
    // or surcharge.
    if (orden->tipoadicion == QLatin1String("Descuento"))
        tipo = facturacion::TipoAdicion::Descuento;
    else if (orden->tipoadicion == QLatin1String("Recargo"))
        tipo = facturacion::TipoAdicion::Recargo;
    importes_ = Importes{orden->subtotal, Money(), orden->total, tipo, orden->adicional};
    mostrarimportes();
    Text1->setText(orden->adicional.value_or(Money()).toText());

    // For example, doctor 7 missing from the list but stored with its name is appended and
    // selected at the last index; with no doctor, the index -1 selects nothing.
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
    // The imported mode is what lets guardar store these totals without generating them.
    ponermodo(Modo::Importada);
    guardarfact->setFocus();
    // A notice about the order, not about a box: the keys stay on "Guardar".
    if (orden->lineas.empty())
        tav::dialogs::avisar(QStringLiteral("no hay Ordenes creadas"));
}

void factura3::quitarorden() {
    orden_.reset();
}

void factura3::imprimir_Click() {
    const std::optional<laboratorio::Datos> datos = laboratorio::leer();
    // When the laboratory data cannot be read, the invoice prints as if no receipt printer were
    // set.
    FImpresion::abrirfactura(numero_, datos && datos->ticketera);
}
