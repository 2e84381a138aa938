/*
 * FOrden fills the shared document window with the order's captions and adds Label7, which shows
 * the payment form chosen in Form13. The save, print and "Otra Orden" buttons drive one order
 * through its life. guardarfact_Click builds the order through valores(), stores it with
 * ordenes::guardar, keeps the returned number in numero_ and locks the window. imprimir_Click
 * prints that number, and Otrafact_Click clears it before cancelar() starts a new order. numero_
 * is the state these methods share, and guardada() reports it.
 */
#include "orders/forden.h"

#include "billing/form13.h"
#include "masterdata/fbuscararticulo.h"
#include "orders/imprimirorden.h"
#include "platform/dialogs/dialogs.h"
#include "shared/reglas/sesion.h"

#include "platform/widgets/datebox.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using facturacion::Linea;
using tav::dialogs::Icon;
using tav::dialogs::msgbox;
using tav::text::Money;

namespace {

const QColor kVerde(0, 255, 0);
const QColor kRojo(255, 0, 0);
const QColor kAzul(0, 0, 255);

} // namespace

FOrden::FOrden()
    : VentanaDocumento({.caption = QStringLiteral("Ordenes/Cotizaciones"),
                        .marco = QStringLiteral("Detalle Orden"),
                        .numero = QStringLiteral("Orden No."),
                        .otra = QStringLiteral("Otra Orden"),
                        .sintotales = QStringLiteral("Primero debe Generar la Orden"),
                        .llamador = llamadoresbusqueda::Orden,
                        .verde = kVerde,
                        .rotulos = {"Label6", "Label8", "Label9"},
                        .lema = QStringLiteral("La Factura es Beneficio de Todos EXIJALA !!!"),
                        .reabrirguardada = true}) {
    Label7 = make<QLabel>(QStringLiteral("Label7"), Frame1);
    Label7->setFont(Txt_numfact->font());
    terminar(Label7);

    on(guardarfact, &QPushButton::clicked, &FOrden::guardarfact_Click);
    on(imprimir, &QPushButton::clicked, &FOrden::imprimir_Click);
    on(Otrafact, &QPushButton::clicked, &FOrden::Otrafact_Click);
}

void FOrden::Form_Load() {
    const QString forma = Form13::formaelegida();
    const auto rotular = [this](const QString& texto, const QColor& color) {
        Label7->setText(texto);
        QPalette p = Label7->palette();
        p.setColor(QPalette::WindowText, color);
        Label7->setPalette(p);
    };
    // The comparisons are exact. "Credito" shows "Tarjeta" in red, and any other value, empty
    // included, leaves Label7 as it was.
    if (forma == QStringLiteral("efectivo"))
        rotular(QStringLiteral("Efectivo"), kVerde);
    else if (forma == QStringLiteral("Credito"))
        rotular(QStringLiteral("Tarjeta"), kRojo);
    else if (forma == QStringLiteral("Cheque"))
        rotular(QStringLiteral("Cheque"), kAzul);
    // The base load runs only after Label7 is set, so the label is already filled when the shared
    // setup runs.
    VentanaDocumento::Form_Load();
}

void FOrden::buscarexamen() {
    FBuscarArticulo::para(llamadoresbusqueda::Orden).showModal();
}

std::optional<ordenes::Orden> FOrden::valores() const {
    const std::optional<QDate> fecha = DT->fecha();
    // Without a valid date there is no order, and guardarfact_Click then stops without saving.
    if (!fecha)
        return std::nullopt;
    ordenes::Orden o;
    o.fecha = *fecha;
    o.paciente = paciente_.codigo;
    o.doctor = doctor();
    // Each of the first lineas() rows becomes one stored line. A row with no price or amount is
    // stored with a zero Money.
    for (size_t i = 0; i < lineas(); ++i) {
        const Linea& l = filas_[i];
        o.lineas.push_back(
            {l.codigoprecio, l.unidades(), l.precio.value_or(Money()), l.importe.value_or(Money())});
    }
    copiarimportes(o);
    return o;
}

void FOrden::guardarfact_Click() {
    // Only the generated totals of a chosen patient are stored, and only once.
    if (!generada() || !importes_ || !pacienteelegido_)
        return;
    // A generated order whose total is zero is refused with a message, and nothing is stored.
    if (importes_->total.isZero()) {
        msgbox(QStringLiteral("La factura no puede ser Cero (0)"));
        return;
    }
    const std::optional<ordenes::Orden> orden = valores();
    if (!orden)
        return;
    const qint64 numero = ordenes::guardar(*orden, sesion::usuario());
    // Locked first: nothing can be changed or saved again while the message is on screen.
    numero_ = numero;
    Txt_numfact->setText(QString::number(numero));
    // Red totals mark a stored order. "Otra Orden" turns them back to green.
    colortotales(kRojo);
    ponermodo(Modo::Guardada);
    msgbox(QStringLiteral("La Orden se guardo Satisfactoriamente."), tav::dialogs::Buttons::Ok,
           Icon::Information);
}

void FOrden::imprimir_Click() {
    // numero_ stays 0 until a save, so before then the button does nothing.
    if (numero_ == 0)
        return;
    imprimirorden(numero_);
}

void FOrden::Otrafact_Click() {
    // Command1 is disabled before the question is asked, and it stays disabled even when the
    // answer is No, which is also the default answer.
    Command1->setEnabled(false);
    if (msgbox(QStringLiteral("Desea Ingresar Otra Orden"), tav::dialogs::Buttons::YesNo, Icon::Question,
               QStringLiteral("Ingresar Orden..."), tav::dialogs::Answer::No) != tav::dialogs::Answer::Yes)
        return;
    colortotales(kVerde);
    // numero_ is cleared before cancelar(), so guardada() is already false while the window
    // resets.
    numero_ = 0;
    Txt_numfact->clear();
    cancelar();
}
