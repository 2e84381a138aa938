/*
 * Builds the frame every result window shares and runs its life cycle. The constructor lays out
 * the menu and the white sheet `Frame1`: letterhead, patient line, an empty body layout that
 * subclasses fill, and the signature. Form_Load lets the subclass lay out its part, then fills the
 * letterhead. abrir stores the sheet, turns its mode into a state, fills it through llenar and
 * keeps contenido() as the baseline that singuardar compares against. permisos maps the state to
 * whether saving and typing are allowed. guardar_Click moves Nueva to Guardada once the cells from
 * celdasguardar are stored, and printing and PDF both render the image from imagenimpresa.
 */
#include "results/ventanaresultado.h"

#include "platform/dialogs/dialogs.h"
#include "platform/print/print.h"
#include "results/reglas/guardado.h"
#include "shared/abrirbasedatos.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reglas/funciones.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

using tav::dialogs::Answer;
using tav::dialogs::Buttons;
using tav::dialogs::Icon;
using tav::dialogs::msgbox;

namespace {

// The two switches aplicarestado applies: guardar enables the menu item, and editable is passed to
// seteditable.
struct Permisos {
    bool guardar;
    bool editable;
};

// Which control is enabled in which state.
Permisos permisos(VentanaResultado::Estado estado) {
    // VistaPrevia, and any state not listed, fall through to the final return, so a preview is the
    // one state that can be typed into but not saved.
    switch (estado) {
    case VentanaResultado::Estado::Nueva:
        return {true, true};
    case VentanaResultado::Estado::Guardada:
        // What was saved is what prints: nothing more is typed into it.
        return {false, false};
    case VentanaResultado::Estado::Consulta:
        return {false, false};
    case VentanaResultado::Estado::VistaPrevia:
        break;
    }
    return {false, true};
}

// Guardada never comes from a mode: only guardar_Click reaches it. VistaPrevia, and any mode not
// listed, end at the final return.
VentanaResultado::Estado estadode(resultados::Modo modo) {
    switch (modo) {
    case resultados::Modo::Nueva:
        return VentanaResultado::Estado::Nueva;
    case resultados::Modo::Consulta:
        return VentanaResultado::Estado::Consulta;
    case resultados::Modo::VistaPrevia:
        break;
    }
    return VentanaResultado::Estado::VistaPrevia;
}

// Returns the same frame so that creating and styling a rule fits in one assignment.
QFrame* linea(QFrame* frame) {
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Plain);
    return frame;
}

} // namespace

VentanaResultado::VentanaResultado(const Diseno& diseno) {
    setWindowTitle(QStringLiteral("Resultados de Examenes"));

    MenuBar = make<QMenuBar>(QStringLiteral("MenuBar"));
    archivo = makeMenu(MenuBar, QStringLiteral("archivo"), QStringLiteral("Archivo"));
    guardar = makeMenuItem(archivo, QStringLiteral("guardar"), diseno.textoGuardar, QStringLiteral("Ctrl+G"));
    imprimir = makeMenuItem(archivo, QStringLiteral("imprimir"), QStringLiteral("Imprimir"),
                            QStringLiteral("Ctrl+P"));
    pdf = makeMenuItem(archivo, QStringLiteral("pdf"), diseno.textoPdf);
    salir = makeMenuItem(archivo, QStringLiteral("salir"), QStringLiteral("Salir"));

    // The sheet prints as it stands here, so it is drawn on white like paper.
    Frame1 = make<QFrame>(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setAutoFillBackground(true);
    QPalette papel = Frame1->palette();
    papel.setColor(QPalette::Window, Qt::white);
    Frame1->setPalette(papel);

    Image1 = makeLabel(QStringLiteral("Image1"), {}, Frame1);
    // The logo box has a fixed size so that Form_Load can scale the image to it.
    Image1->setFixedSize(tav::forms::toPixels(1500), tav::forms::toPixels(1500));
    Image1->setAlignment(Qt::AlignCenter);
    Label2 = makeLabel(QStringLiteral("Label2"), {}, Frame1);
    QFont grande = Label2->font();
    grande.setPointSize(16);
    grande.setBold(true);
    Label2->setFont(grande);
    Label3 = makeLabel(QStringLiteral("Label3"), {}, Frame1);
    QFont cursiva = Label3->font();
    cursiva.setItalic(true);
    Label3->setFont(cursiva);
    Label6 = makeLabel(QStringLiteral("Label6"), {}, Frame1);
    Label6->setWordWrap(true);
    for (QLabel* l : {Label2, Label3, Label6})
        l->setAlignment(Qt::AlignCenter);
    // Without a title, Label8 stays null and row 3 of the letterhead stays empty, so later code
    // must test it before use.
    if (!diseno.titulo.isEmpty()) {
        Label8 = makeLabel(QStringLiteral("Label8"), diseno.titulo, Frame1);
        QFont titulo = Label8->font();
        titulo.setPointSize(13);
        titulo.setBold(true);
        Label8->setFont(titulo);
        Label8->setAlignment(Qt::AlignCenter);
    }
    Label1 = makeLabel(QStringLiteral("Label1"), diseno.textoPaciente, Frame1);
    nombre_ = makeLabel(diseno.nombreNombre, {}, Frame1);
    Label5 = makeLabel(QStringLiteral("Label5"), QStringLiteral("FECHA:"), Frame1);
    fecha_ = makeLabel(diseno.nombreFecha, {}, Frame1);
    QLabel* tituloedad = nullptr;
    // The age caption and edad_ exist only when diseno names an age label. Otherwise edad_ stays
    // null, and both the layout below and abrir test it.
    if (!diseno.nombreEdad.isEmpty()) {
        tituloedad = makeLabel(QStringLiteral("Label4"), QStringLiteral("EDAD:"), Frame1);
        edad_ = makeLabel(diseno.nombreEdad, {}, Frame1);
        edad_->setMinimumWidth(tav::forms::toPixels(1200));
    }
    QFont negrita = Label1->font();
    negrita.setBold(true);
    // tituloedad is null when there is no age, hence the check inside the loop.
    for (QLabel* l : {Label1, Label5, tituloedad}) {
        if (l)
            l->setFont(negrita);
    }
    nombre_->setMinimumWidth(tav::forms::toPixels(4500));
    fecha_->setMinimumWidth(tav::forms::toPixels(1500));
    Label7 = makeLabel(QStringLiteral("Label7"), QStringLiteral("Jefe de Laboratorio"), Frame1);
    Label7->setAlignment(Qt::AlignCenter);
    Line1 = linea(make<QFrame>(QStringLiteral("Line1"), Frame1));
    Line2 = linea(make<QFrame>(QStringLiteral("Line2"), Frame1));
    Line2->setFixedWidth(tav::forms::toPixels(3000));

    auto* membrete = new QGridLayout;
    // The logo spans the four letterhead rows in column 0, and column 1 takes all the spare width.
    membrete->addWidget(Image1, 0, 0, 4, 1);
    membrete->addWidget(Label2, 0, 1);
    membrete->addWidget(Label3, 1, 1);
    membrete->addWidget(Label6, 2, 1);
    if (Label8)
        membrete->addWidget(Label8, 3, 1);
    membrete->setColumnStretch(1, 1);
    auto* paciente = new QHBoxLayout;
    paciente->addWidget(Label1);
    paciente->addWidget(nombre_, 1);
    if (edad_) {
        paciente->addSpacing(tav::forms::toPixels(300));
        paciente->addWidget(tituloedad);
        paciente->addWidget(edad_);
    }
    paciente->addSpacing(tav::forms::toPixels(300));
    paciente->addWidget(Label5);
    paciente->addWidget(fecha_);
    auto* firma = new QVBoxLayout;
    firma->setSpacing(0);
    firma->addWidget(Line2, 0, Qt::AlignHCenter);
    firma->addWidget(Label7, 0, Qt::AlignHCenter);
    // Left empty here: subclasses add their controls through cuerpo(), between the patient line
    // and the signature.
    cuerpo_ = new QVBoxLayout;
    auto* hoja = new QVBoxLayout(Frame1);
    hoja->addLayout(membrete);
    hoja->addWidget(Line1);
    hoja->addLayout(paciente);
    hoja->addLayout(cuerpo_);
    hoja->addSpacing(tav::forms::toPixels(700));
    hoja->addLayout(firma);
    hoja->addStretch();

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    // The menu bar sits in the outer layout, not in Frame1, so it never appears in the printed
    // image.
    todo->setMenuBar(MenuBar);
    todo->addWidget(Frame1);

    on(guardar, &QAction::triggered, &VentanaResultado::guardar_Click);
    on(imprimir, &QAction::triggered, &VentanaResultado::imprimir_Click);
    on(pdf, &QAction::triggered, &VentanaResultado::pdf_Click);
    on(salir, &QAction::triggered, &VentanaResultado::salir_Click);

    // Until a sheet is handed over, the window has none: it cannot save.
    hoja_.modo = resultados::Modo::VistaPrevia;
    estado_ = Estado::VistaPrevia;
}

void VentanaResultado::Form_Load() {
    // Runs first so that the subclass's controls exist before aplicarestado calls seteditable on
    // them.
    prepararhoja();
    const QImage logo = funciones::logolaboratorio();
    // A null image leaves Image1 empty. Otherwise the logo is scaled to fit the fixed box, keeping
    // its proportions.
    if (!logo.isNull())
        Image1->setPixmap(
            QPixmap::fromImage(logo.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // Without laboratory data, the three letterhead labels keep their empty text.
    if (const std::optional<funciones::DatosLaboratorio> datos = funciones::datoslaboratorio()) {
        Label2->setText(datos->nombre);
        Label3->setText(datos->eslogan);
        Label6->setText(funciones::lineadireccion(*datos));
    }
    aplicarestado();
}

// The order matters. llenar puts the values in before aplicarestado locks or unlocks them, and
// inicial_ is taken last so the baseline is exactly what the sheet held when it opened.
void VentanaResultado::abrir(const resultados::Hoja& hoja) {
    hoja_ = hoja;
    estado_ = estadode(hoja.modo);
    nombre_->setText(hoja.paciente);
    fecha_->setText(hoja.fecha);
    if (edad_)
        edad_->setText(hoja.edad);
    llenar(hoja_);
    aplicarestado();
    inicial_ = contenido();
}

bool VentanaResultado::singuardar() const {
    // Only a Nueva sheet can hold unsaved work. Text that is changed and then changed back counts
    // as unchanged, since only the final contenido() is compared.
    return estado_ == Estado::Nueva && contenido() != inicial_;
}

void VentanaResultado::Form_Unload(int& cancel) {
    // Any answer but Yes sets cancel to 1 and the window stays open. cancel is never cleared here,
    // so a cancel set earlier still holds.
    if (singuardar() && msgbox(QStringLiteral("El resultado no ha sido guardado. Desea descartarlo?"),
                               Buttons::YesNo, Icon::Question, {}, Answer::No) != Answer::Yes)
        cancel = 1;
}

void VentanaResultado::aplicarestado() {
    // Must run after every change of estado_, or the menu item and the sheet's editability no
    // longer match the state.
    const Permisos p = permisos(estado_);
    guardar->setEnabled(p.guardar);
    seteditable(p.editable);
}

void VentanaResultado::guardar_Click() {
    // Only a new sheet saves, so a sheet that is Guardada is never written a second time.
    if (estado_ != Estado::Nueva)
        return;
    const std::optional<QList<resultados::Celda>> celdas = celdasguardar();
    // The subclass refused and has already told the user why: nothing is written and the state
    // stays Nueva.
    if (!celdas)
        return;
    const std::optional<resultados::Guardado> guardado = resultados::guardarhoja(hoja_, *celdas);
    // An empty result is reported as the sheet having been evaluated elsewhere. hoja_ and the
    // state are left as they were.
    if (!guardado) {
        tav::dialogs::avisar(
            QStringLiteral("Este examen ya fue evaluado en otra estacion. No se guardo ningun cambio."),
            Icon::Critical);
        return;
    }
    hoja_.idformato = guardado->idformato;
    // The first number stands for the sheet. With an empty list, value(0) gives a
    // default-constructed number.
    hoja_.numformato = guardado->numformatos.value(0);
    // The state is set before the messages, so the sheet is already locked while they show and
    // closing no longer asks.
    estado_ = Estado::Guardada;
    aplicarestado();
    // One message per invoice the sheet was stored under, as the free-text sheet of several invoices
    // always told its user.
    for (qsizetype i = 0; i < guardado->numformatos.size(); ++i)
        msgbox(QStringLiteral("El resultado ha sido guardado exitosamente"));
    emit guardada(*guardado);
}

void VentanaResultado::imprimir_Click() {
    // Only a real print marks the sheet as printed; the PDF path in pdf_Click never marks it.
    switch (tav::print::printImage(imagenimpresa(), tav::print::Printer::DefaultOrChoose, paginas(),
                                   pdfpropuesto())) {
    case tav::print::Outcome::Printed:
        // A sheet not saved yet has id 0 and marks nothing.
        funciones::marcarimpreso(hoja_.idformato);
        break;
    case tav::print::Outcome::Failed:
        tav::dialogs::avisar(QStringLiteral("No se pudo imprimir el resultado."), Icon::Critical);
        break;
    case tav::print::Outcome::Cancelled:
        break;
    }
}

void VentanaResultado::pdf_Click() {
    // Always shows the printer choice. A cancel is silent, and only a failure is reported.
    if (tav::print::printImage(imagenimpresa(), tav::print::Printer::Choose, paginas(), pdfpropuesto()) ==
        tav::print::Outcome::Failed)
        tav::dialogs::avisar(QStringLiteral("No se pudo imprimir el resultado."), Icon::Critical);
}

QString VentanaResultado::pdfpropuesto() const {
    // The file name comes from the sheet's identity, placed in the folder that carpetaprograma
    // returns.
    return QDir(carpetaprograma()).filePath(resultados::nombrepdf(hoja_));
}

QImage VentanaResultado::imagenimpresa() {
    return tav::print::widgetImage(*Frame1);
}

void VentanaResultado::salir_Click() {
    unload();
}
