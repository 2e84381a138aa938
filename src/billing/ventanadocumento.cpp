/*
 * Runs the part of a patient document window that its windows share. The constructor builds the
 * header controls, the derived window adds its own, and then terminar() lays everything out and
 * connects the handlers. Form_Load() resets the document. Each change of state goes through
 * ponermodo(), which takes the enabled controls from tabla() using the mode, whether the document
 * was saved and whether a saved one may be reopened, then passes that set to the derived window
 * through habilitar(). The lines live in filas_, whose last entry is the row being typed, and the
 * grid is redrawn from it. Generated totals live in importes_ and are shown by mostrarimportes().
 */
#include "billing/ventanadocumento.h"

#include "billing/form10.h"
#include "billing/grillalineas.h"
#include "masterdata/fbuscarcliente.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/sesion.h"
#include "shell/form11.h"

#include "platform/widgets/datebox.h"
#include <QComboBox>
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

// The caption of the refusal shown when a grid key comes before a patient is picked.
const QString kAdvertencia = QStringLiteral("Advertencia");
const QString kSinNombre = QStringLiteral("Debe ingresar el nombre.");
// The caption of Label10 whenever no discount or surcharge type is set: after a load, a reset,
// "+", and when importes_ has no type.
const QString kExtras = QStringLiteral("Extras:");

using enum grillalineas::Columna;

// Which control is enabled in which mode. Once a document is saved (`g`), "Imprimir" and the next
// document stay enabled, also while "+" opens the lines of a saved order for a further one.
VentanaDocumento::Habilitados tabla(VentanaDocumento::Modo modo, bool g, bool reabrir) {
    using M = VentanaDocumento::Modo;
    // Each row follows the field order of Habilitados. Example: Generada turns ajuste, agregar,
    // eliminar and guardar on and generar and edicion off, so the lines lock while the totals can
    // be adjusted and saved.
    switch (modo) {
    //       +/-    +      -      Generar Guardar Imprimir Otra lineas
    case M::Vacia:
        return {false, false, false, false, false, g, g, true};
    case M::Lineas:
        return {false, true, true, true, false, g, g, true};
    case M::Reabierta:
        return {false, true, false, true, false, g, g, true};
    case M::SinGenerar:
        return {false, true, true, false, false, g, g, true};
    case M::Generada:
    case M::Importada:
        return {true, true, true, false, true, g, g, false};
    case M::ReabiertaGenerada:
        return {true, true, false, false, true, g, g, false};
    case M::Bloqueada:
        return {false, true, true, false, false, g, g, false};
    case M::Guardada:
        // Guardada ignores g, so printing and the next document are always on; "+" is on only when
        // the window lets a saved document be reopened.
        return {false, reabrir, false, false, false, true, true, false};
    }
    // Only a value outside the listed enumerators reaches this line, and it disables every
    // control.
    return {};
}

// Makes a read-only, right-aligned box for one of the totals. The parent owns it through Qt's
// parent-child ownership, so it is deleted with the window.
QLineEdit* caja(QWidget* padre, const QString& nombre) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    c->setReadOnly(true);
    c->setAlignment(Qt::AlignRight);
    return c;
}

// Edits a copy of the palette and sets it back, because palette() gives a read-only reference.
void colorear(QWidget* w, QPalette::ColorRole rol, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(rol, color);
    w->setPalette(p);
}

} // namespace

// Creates the Frame1 controls without laying them out. terminar() places them later, so the
// derived window can create its own controls in between, including the one terminar() puts in the
// corner.
VentanaDocumento::VentanaDocumento(const Textos& textos) : textos_(textos) {
    setWindowTitle(textos.caption);
    resizeTwips(12000, 7800);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(textos.marco);
    cabecera_ = new QGridLayout(Frame1);
    Txt_numfact = make<QLabel>(QStringLiteral("Txt_numfact"), Frame1);
    colorear(Txt_numfact, QPalette::WindowText, QColor(128, 0, 0));
    QFont negrita = Txt_numfact->font();
    negrita.setBold(true);
    Txt_numfact->setFont(negrita);
    DT = make<tav::widgets::DateBox>(QStringLiteral("DT"), Frame1);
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
}

// Places the header on a grid of four columns. Captions go in column 0, and the number and date
// share row 0. The patient, address and doctor span columns 1 to 3, and row 4 is split between the
// price list and esquina. Column 1 takes the spare width.
void VentanaDocumento::terminar(QWidget* esquina) {
    cabecera_->addWidget(makeLabel(QStringLiteral("Label1"), textos_.numero, Frame1), 0, 0);
    cabecera_->addWidget(Txt_numfact, 0, 1);
    cabecera_->addWidget(makeLabel(QStringLiteral("Label2"), QStringLiteral("Fecha:"), Frame1), 0, 2);
    cabecera_->addWidget(DT, 0, 3);
    cabecera_->addWidget(makeLabel(QStringLiteral("Label3"), QStringLiteral("Nombre Paciente:"), Frame1), 1,
                         0);
    cabecera_->addWidget(clinom, 1, 1, 1, 3);
    cabecera_->addWidget(makeLabel(QStringLiteral("Label4"), QStringLiteral("Direccion:"), Frame1), 2, 0);
    cabecera_->addWidget(clidir, 2, 1, 1, 3);
    cabecera_->addWidget(makeLabel(QStringLiteral("Label5"), QStringLiteral("Doctor Remitente:"), Frame1), 3,
                         0);
    cabecera_->addWidget(Combo1, 3, 1, 1, 3);
    cabecera_->addWidget(Label12, 4, 1, 1, 2);
    cabecera_->addWidget(esquina, 4, 3, Qt::AlignRight);
    cabecera_->setColumnStretch(1, 1);

    // Cells are typed and there is no fixed column. The columns themselves are set by
    // grillalineas::configurar() in Form_Load().
    Factura = make<tav::widgets::FlexGrid>(QStringLiteral("Factura"));
    Factura->setCellsTyped(true);
    Factura->setFixedCols(0);

    agregar = make<QPushButton>(QStringLiteral("agregar"));
    agregar->setText(QStringLiteral("+"));
    eliminar = make<QPushButton>(QStringLiteral("eliminar"));
    eliminar->setText(QStringLiteral("-"));
    // The line buttons are not auto-default, so pressing Enter does not click them. Both get the
    // same fixed width.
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
    colortotales(textos_.verde);
    auto* sumas = new QGridLayout;
    // The object names of these captions come from textos_.rotulos, so each window names them its
    // own way. The extra row puts Label10, the "+/-" button and Text1 in columns 0 to 2.
    sumas->addWidget(makeLabel(QString::fromLatin1(textos_.rotulos[0]), QStringLiteral("Sub Total :")), 0, 0,
                     Qt::AlignRight);
    sumas->addWidget(subtfact, 0, 2);
    sumas->addWidget(makeLabel(QString::fromLatin1(textos_.rotulos[1]), QStringLiteral("Impuesto:")), 1, 0,
                     Qt::AlignRight);
    sumas->addWidget(impfact, 1, 2);
    sumas->addWidget(Label10, 2, 0, Qt::AlignRight);
    sumas->addWidget(Command1, 2, 1);
    sumas->addWidget(Text1, 2, 2);
    sumas->addWidget(makeLabel(QString::fromLatin1(textos_.rotulos[2]), QStringLiteral("Total:")), 3, 0,
                     Qt::AlignRight);
    sumas->addWidget(totfact, 3, 2);

    Frame2 = make<QGroupBox>(QStringLiteral("Frame2"));
    Frame2->setTitle(QStringLiteral("Panel de Control"));
    auto* panel = new QHBoxLayout(Frame2);
    guardarfact = makeButton(QStringLiteral("guardarfact"), QStringLiteral("Guardar"), Frame2, panel);
    generar = makeButton(QStringLiteral("generar"), QStringLiteral("Generar"), Frame2, panel);
    imprimir = makeButton(QStringLiteral("imprimir"), QStringLiteral("Imprimir"), Frame2, panel);
    limpiar = makeButton(QStringLiteral("limpiar"), QStringLiteral("Cancelar"), Frame2, panel);
    tav::widgets::marcarDescarte({limpiar});
    Otrafact = makeButton(QStringLiteral("Otrafact"), textos_.otra, Frame2, panel);

    auto* masmenos = new QVBoxLayout;
    auto* botonesLinea = new QHBoxLayout;
    botonesLinea->addWidget(agregar);
    botonesLinea->addWidget(eliminar);
    botonesLinea->addStretch();
    masmenos->addLayout(botonesLinea);
    masmenos->addStretch();
    if (!textos_.lema.isEmpty())
        masmenos->addWidget(makeLabel(QStringLiteral("Label11"), textos_.lema));
    auto* pie = new QHBoxLayout;
    pie->addLayout(masmenos, 1);
    pie->addLayout(sumas);
    // The grid takes the spare height. The footer puts the line buttons, with a stretch, to the
    // left of the totals.
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Frame1);
    raiz->addWidget(Factura, 1);
    raiz->addLayout(pie);
    raiz->addWidget(Frame2);

    // Handlers are connected only here, so a derived window must call terminar() for its keys and
    // buttons to act at all.
    onKeyPress(clinom, &VentanaDocumento::clinom_KeyPress);
    onKeyPress(clidir, &VentanaDocumento::clidir_KeyPress);
    onKeyPress(Combo1, &VentanaDocumento::Combo1_KeyPress);
    onKeyPress(Text1, &VentanaDocumento::Text1_KeyPress);
    on(Factura, &tav::widgets::FlexGrid::keyPress, &VentanaDocumento::Factura_KeyPress);
    on(Factura, &tav::widgets::FlexGrid::click, &VentanaDocumento::Factura_Click);
    on(agregar, &QPushButton::clicked, &VentanaDocumento::agregar_Click);
    on(eliminar, &QPushButton::clicked, &VentanaDocumento::eliminar_Click);
    on(limpiar, &QPushButton::clicked, &VentanaDocumento::limpiar_Click);
    on(generar, &QPushButton::clicked, &VentanaDocumento::generar_Click);
    on(Command1, &QPushButton::clicked, &VentanaDocumento::Command1_Click);
}

void VentanaDocumento::Form_Load() {
    paciente_ = {};
    // The searches and the discount dialog opened without a caller serve the window loaded last.
    llamadorbusqueda = textos_.llamador;
    // Set again only by the answer of an insured patient at an invoice save.
    pagodirecto = 0;
    DT->setDate(tav::text::today());
    filaelegida_ = 0;

    const std::vector<facturacion::Doctor> doctores = facturacion::doctores();
    if (doctores.empty())
        msgbox(QStringLiteral("no hay familias creadas"));
    for (const facturacion::Doctor& d : doctores)
        Combo1->addItem(d.texto, d.codigo);
    // No doctor is chosen at first, so doctor() returns none until one is picked.
    Combo1->setCurrentIndex(-1);

    Label10->setText(kExtras);
    // The grid is configured with true only on load; every reset path passes false.
    grillalineas::configurar(Factura, filas_, true);
    ponermodo(Modo::Vacia);
    // A document starts with its patient: keys typed before anything is clicked go there, not to the date.
    clinom->setFocus();
}

// guardada() is virtual, so a derived window can count a document as saved by its own rule.
VentanaDocumento::Habilitados VentanaDocumento::habilitados() const {
    return tabla(modo_, guardada(), textos_.reabrirguardada);
}

void VentanaDocumento::ponermodo(Modo modo) {
    // modo_ is set first because habilitados() reads it. The grid, patient and address follow
    // edicion together, and habilitar() runs last so the derived window gets the same set.
    modo_ = modo;
    const Habilitados h = habilitados();
    Command1->setEnabled(h.ajuste);
    agregar->setEnabled(h.agregar);
    eliminar->setEnabled(h.eliminar);
    generar->setEnabled(h.generar);
    guardarfact->setEnabled(h.guardar);
    imprimir->setEnabled(h.imprimir);
    Otrafact->setEnabled(h.otra);
    for (QWidget* w : std::initializer_list<QWidget*>{Factura, clinom, clidir})
        w->setEnabled(h.edicion);
    // A saved document shows the date it was stored with; a further order after "+" takes its own.
    DT->setReadOnly(modo_ == Modo::Guardada);
    habilitar(h);
}

void VentanaDocumento::mostrarimportes() {
    // With no generated amounts the boxes are cleared instead. The extra box stays empty whenever
    // adicional is unset.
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

void VentanaDocumento::borrarimportes() {
    // Dropping the amounts, not just the text, makes copiarimportes() copy nothing and makes "+/-"
    // report missing totals until the next Generar.
    importes_.reset();
    for (QLineEdit* c : {subtfact, impfact, Text1, totfact})
        c->clear();
}

void VentanaDocumento::colortotales(const QColor& color) {
    // Only the subtotal, tax and total change colour; Text1 keeps its own colour.
    for (QLineEdit* c : {subtfact, totfact, impfact})
        colorear(c, QPalette::Text, color);
}

std::optional<qint64> VentanaDocumento::doctor() const {
    // The current doctor's code is kept as item data. With no current item the data is invalid and
    // no doctor is returned.
    if (const QVariant d = Combo1->currentData(); d.isValid())
        return d.toLongLong();
    return std::nullopt;
}

void VentanaDocumento::cancelar() {
    // Only the insurer is cleared, so prices fall back to the normal list. filas_ keeps only the
    // empty entry row, so lineas() becomes 0.
    paciente_.seguro = 0;
    pacienteelegido_ = false;
    Label12->clear();
    filas_.assign(1, Linea{});
    grillalineas::mostrarfilas(Factura, filas_);
    clinom->clear();
    clidir->clear();
    borrarimportes();
    Combo1->setCurrentIndex(-1);
    // The combo is editable, so its text is cleared separately from its index.
    Combo1->setEditText(QString());
    Label10->setText(kExtras);
    ponermodo(Modo::Vacia);
    clinom->setFocus();
}

void VentanaDocumento::calculoedad() {
    // generar_Click() calls this just before deciding the senior discount, so the age is taken
    // from the birth date as of today.
    edad_ = facturacion::edad(paciente_.nacimiento, tav::text::today());
}

void VentanaDocumento::clinom_KeyPress(int& keyAscii) {
    // Only Enter acts; setting keyAscii to 0 swallows every other key. Enter resets the document,
    // opens the patient search for this window's caller code, then shows the price list for
    // paciente_.
    if (keyAscii != 13) {
        keyAscii = 0;
        return;
    }
    keyAscii = 0;
    cancelar();
    grillalineas::configurar(Factura, filas_, false);
    FBuscarCliente::abrir(textos_.llamador);
    mostrarlistaprecios();
}

void VentanaDocumento::mostrarlistaprecios() {
    const qint64 seguro = paciente_.seguro;
    // A nonzero insurer code shows that insurer's company name; 0 shows the normal prices.
    Label12->setText(seguro != 0 ? QStringLiteral("Precios de: ") + facturacion::empresaseguro(seguro)
                                 : QStringLiteral("Precios Normales"));
}

void VentanaDocumento::recibirpaciente(const PacienteElegido& elegido) {
    // Ignored while the mode locks editing: after Generar, after "-" on generated totals, on an
    // import, or after a save. The patient is stored only after cancelar(), which would otherwise
    // clear the insurer. The cursor then goes to the quantity cell of grid row 1.
    if (!habilitados().edicion)
        return;
    cancelar();
    grillalineas::configurar(Factura, filas_, false);
    clinom->setText(elegido.nombreconcoma());
    clidir->setText(elegido.direccion);
    paciente_ = {elegido.codigo, elegido.seguro, elegido.fechanacimiento};
    pacienteelegido_ = true;
    mostrarlistaprecios();
    Factura->setRow(1);
    Factura->setCol(Cantidad);
    Factura->setFocus();
}

qint64 VentanaDocumento::seguropaciente() {
    return paciente_.seguro;
}

void VentanaDocumento::recibirexamen(const ExamenElegido& examen) {
    // Ignored while editing is locked or before a patient is picked.
    if (!habilitados().edicion || !pacienteelegido_)
        return;
    // Grid row r is filas_[r - 1], since row 0 is the header. With the header or no row current,
    // the last grid row is used. Example: with row 2 current, the code is written to filas_[1].
    const int fila = Factura->row() >= 1 ? Factura->row() : Factura->rows() - 1;
    filas_[size_t(fila - 1)].codigo = QString::number(examen.codigo);
    grillalineas::mostrarfila(Factura, filas_, size_t(fila - 1));
    Factura->setRow(fila);
    Factura->setCol(Codigo);
    Factura->setFocus();
}

void VentanaDocumento::clidir_KeyPress(int& keyAscii) {
    // The address box takes no key; it is filled only from the patient pick.
    keyAscii = 0;
}

void VentanaDocumento::Combo1_KeyPress(int& keyAscii) {
    keyAscii = 0;
}

void VentanaDocumento::Text1_KeyPress(int& keyAscii) {
    // The extra amount is written only by Generar and the discount dialog.
    keyAscii = 0;
}

void VentanaDocumento::pedirnombre() {
    // The patient box takes no typing, but the refusal gives it the keys: Enter there opens the search.
    tav::dialogs::rechazar(clinom, kSinNombre, Icon::Information, kAdvertencia);
}

void VentanaDocumento::Factura_KeyPress(int& keyAscii) {
    // The key is taken away from the grid first, so the grid never handles it itself.
    // grillalineas::teclear() edits filas_ and reports whether the exam search or pricing the
    // current row must follow.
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

void VentanaDocumento::ponerprecio(int fila) {
    // The window moves to Lineas only when grillalineas prices the row with the patient's insurer;
    // from Reabierta this turns "-" back on. Otherwise the mode stays.
    if (grillalineas::ponerprecio(Factura, filas_, fila, paciente_.seguro))
        ponermodo(Modo::Lineas);
}

void VentanaDocumento::Factura_Click() {
    // Remembers the clicked row for "-". Only a click sets it, so a row reached with the keys
    // alone is never removed.
    filaelegida_ = Factura->row();
}

void VentanaDocumento::agregar_Click() {
    // "+" leaves "-" as it is: off after a save, until a line is priced again.
    const bool reabierta =
        modo_ == Modo::Guardada || modo_ == Modo::Reabierta || modo_ == Modo::ReabiertaGenerada;
    // With no line left a locked window takes lines again, "Generar" waiting for one.
    if (lineas() == 0)
        ponermodo(Modo::Vacia);
    else
        ponermodo(reabierta ? Modo::Reabierta : Modo::Lineas);
    // The totals are dropped, so they must be generated again before a save.
    borrarimportes();
    Label10->setText(kExtras);
}

void VentanaDocumento::eliminar_Click() {
    // Without a line to remove the totals stand, but they must be generated again to be saved.
    Modo despues = generada() || modo_ == Modo::Importada ? Modo::Bloqueada : modo_;
    const int fila = filaelegida_;
    // Nothing is removed for no row, the header, the entry row, or a row whose cell in the current
    // column is empty, but the mode still changes to despues. Example: with 3 lines, a
    // filaelegida_ of 4 is past lineas() and only locks generated totals.
    if (fila < 1 || size_t(fila) > lineas() ||
        grillalineas::texto(filas_[size_t(fila - 1)], Factura->col()).isEmpty()) {
        ponermodo(despues);
        return;
    }
    filas_.erase(filas_.begin() + fila - 1);
    filaelegida_ = 0;
    grillalineas::mostrarfilas(Factura, filas_);
    borrarimportes();
    // The cursor stays on the same grid row, or on the last one if that row is gone. Example: with
    // 2 lines, removing row 1 leaves one line and row 1 current, and a typing mode becomes
    // SinGenerar.
    Factura->setRow(std::min(fila, Factura->rows() - 1));
    // With the cursor back on the first row "Generar" waits for a line or "+"; with no line left
    // the window is as empty as a fresh one.
    if ((despues == Modo::Lineas || despues == Modo::SinGenerar) && Factura->row() == 1)
        despues = lineas() == 0 ? Modo::Vacia : Modo::SinGenerar;
    ponermodo(despues);
}

void VentanaDocumento::limpiar_Click() {
    // Command1 is disabled even when the saved document stays on screen. The reset passes false to
    // configurar, as Enter in the patient box does.
    Command1->setEnabled(false);
    // A saved document stays on screen until the next one is started.
    if (guardada())
        return;
    cancelar();
    grillalineas::configurar(Factura, filas_, false);
}

void VentanaDocumento::generar_Click() {
    // With no line, Generar only disables itself; the mode and totals stay.
    if (lineas() == 0) {
        generar->setEnabled(false);
        return;
    }
    // An entry row priced here is a line priced since a reopen, as one priced by Enter.
    const bool precionueva = facturacion::entradaescrita(filas_);
    const std::optional<std::vector<Money>> importes =
        grillalineas::importes(Factura, filas_, paciente_.seguro);
    // If grillalineas::importes() returns no amounts, nothing is generated and the totals and mode
    // stay.
    if (!importes)
        return;
    const bool activo = facturacion::terceraedadauto();
    calculoedad();
    // facturacion decides the senior discount from the automatic setting and the patient's age in
    // years. Without it, the rate passed is 0.
    const bool tercera = facturacion::aplicatercera(activo, edad_.anios);
    const facturacion::Totales t =
        facturacion::totalizar(*importes, tercera, tercera ? facturacion::tasatercera() : 0.0);
    // Without the senior discount the extras shown stay as they are: empty after a reset or "+".
    importes_ = Importes{t.subtotal, t.impuesto, t.total, std::nullopt, std::nullopt};
    // A discount from totalizar() becomes the extra amount, typed as Descuento.
    if (t.descuento) {
        importes_->tipo = facturacion::TipoAdicion::Descuento;
        importes_->adicional = t.descuento;
    }
    mostrarimportes();
    // Reopened lines with a newly priced entry row count as a fresh Generada, which enables "-";
    // unchanged reopened lines keep "-" off.
    ponermodo(modo_ == Modo::Reabierta && !precionueva ? Modo::ReabiertaGenerada : Modo::Generada);
    guardarfact->setFocus();
}

void VentanaDocumento::Command1_Click() {
    // Only the presence of generated amounts is checked here. aplicardescuento() ignores the
    // choice if the mode has disabled "+/-" by then.
    if (!importes_) {
        msgbox(textos_.sintotales);
        return;
    }
    // The dialog hands its percentage to the window this code names: this one.
    llamadorbusqueda = textos_.llamador;
    // The discount dialog is reached in one of two ways: through the password window, which serves
    // the dialog for this caller, or directly.
    if (facturacion::pidecontrasena()) {
        // The authorisation opens the dialog on success: it serves this window then.
        Form10::servir(textos_.llamador);
        tav::forms::get<Form11>().showModal();
    } else {
        Form10::abrir(textos_.llamador);
    }
}

void VentanaDocumento::aplicardescuento(const DescuentoElegido& descuento) {
    // The extra is computed from the subtotal, which this never changes. It replaces the earlier
    // type, amount and total instead of adding to them, so a second choice does not stack on the
    // first.
    if (!importes_ || !habilitados().ajuste)
        return;
    const facturacion::Adicion adicion =
        facturacion::adicion(importes_->subtotal, descuento.porcentaje, descuento.tipo);
    importes_->tipo = adicion.tipo;
    importes_->adicional = adicion.monto;
    importes_->total = adicion.total;
    mostrarimportes();
}
