/*
 * Builds the amendment window the hematology, urinalysis and chemistry windows share, with the
 * differences between them carried in a Diseno. The window has a letterhead, the sheet grid edited
 * through EdicionRejilla, a comment box and save and exit buttons. Form_Load fills the letterhead
 * and calls the subclass's cargar() to lay the grid out. abrircambio then clears the editor, lays
 * the grid out again, arranges the stored version's lines and puts in the stored values and the
 * comment. guardar_Click writes a Cambio only once ponermotivo has set a non-empty reason, and a
 * successful save closes the window through resetsalir.
 */
#include "storedresults/ventanacambio.h"

#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"
#include "platform/widgets/flexgrid.h"
#include "results/reglas/disposicion.h"
#include "shared/interfaces.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shell/form342.h"
#include "storedresults/reglas/cambios.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/forms/registry.h"

using tav::dialogs::Icon;
using tav::dialogs::msgbox;
using tav::forms::toPixels;

// edicion_ binds to *Grid1. This works only because Grid1 is declared before edicion_ in the
// class, so it is built first.
VentanaCambio::VentanaCambio(const Diseno& diseno)
    : Grid1(make<tav::widgets::FlexGrid>(QStringLiteral("Grid1"))), diseno_(diseno),
      edicion_(*Grid1, EdicionRejilla::reglas(diseno.plantilla)) {
    setWindowTitle(QStringLiteral("Resultados de Examenes"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Labels are made by name so the letterhead and caption labels take the names each Diseno
    // gives, which etiqueta() later finds.
    auto rotulo = [this](const QString& nombre, const QString& texto) { return makeLabel(nombre, texto); };
    Image1 = rotulo(QStringLiteral("Image1"), {});
    // The logo box is 1500 twips square, and Form_Load scales the logo to fit inside it while
    // keeping its aspect ratio.
    Image1->setFixedSize(toPixels(1500), toPixels(1500));
    Image1->setAlignment(Qt::AlignCenter);
    // The letterhead labels start empty, and Form_Load fills them only when laboratory data is
    // found.
    laboratorio_ = rotulo(diseno.nombreLaboratorio, {});
    QFont grande = laboratorio_->font();
    grande.setPointSize(16);
    grande.setBold(true);
    laboratorio_->setFont(grande);
    eslogan_ = rotulo(diseno.nombreEslogan, {});
    QFont cursiva = eslogan_->font();
    cursiva.setItalic(true);
    eslogan_->setFont(cursiva);
    direccion_ = rotulo(diseno.nombreDireccion, {});
    direccion_->setWordWrap(true);
    for (QLabel* l : {laboratorio_, eslogan_, direccion_})
        l->setAlignment(Qt::AlignCenter);
    Label8 = rotulo(QStringLiteral("Label8"), diseno.titulo);
    QFont titulo = Label8->font();
    titulo.setPointSize(13);
    titulo.setBold(true);
    Label8->setFont(titulo);
    Label8->setAlignment(Qt::AlignCenter);
    QLabel* captionPaciente = rotulo(diseno.nombrePaciente, QStringLiteral("NOMBRE DEL PACIENTE"));
    Label9 = rotulo(QStringLiteral("Label9"), {});
    QLabel* captionFecha = rotulo(diseno.nombreFecha, QStringLiteral("FECHA:"));
    Label10 = rotulo(QStringLiteral("Label10"), {});

    Text1 = make<QPlainTextEdit>(QStringLiteral("Text1"));
    Text1->setTabChangesFocus(true);
    Text1->setFixedHeight(toPixels(900));
    guardar = makeButton(QStringLiteral("guardar"), QStringLiteral("Guardar Cambios"));
    salir = makeButton(QStringLiteral("salir"), QStringLiteral("Salir"));

    auto* hoja = new QVBoxLayout(this);
    auto* membrete = new QHBoxLayout;
    membrete->addWidget(Image1);
    auto* textos = new QVBoxLayout;
    textos->addWidget(laboratorio_);
    textos->addWidget(eslogan_);
    textos->addWidget(direccion_);
    membrete->addLayout(textos, 1);
    hoja->addLayout(membrete);
    hoja->addWidget(Label8);
    auto* paciente = new QHBoxLayout;
    paciente->addWidget(captionPaciente);
    paciente->addWidget(Label9, 1);
    paciente->addWidget(captionFecha);
    paciente->addWidget(Label10);
    hoja->addLayout(paciente);
    // The grid is centred rather than stretched, so its width comes from the column widths
    // cargar() sets, and crecer() widens the window when the grid outgrows it.
    hoja->addWidget(Grid1, 0, Qt::AlignHCenter);
    auto* comentario = new QHBoxLayout;
    // Without the caption flag, Text2 stays nullptr and the comment box takes the whole row.
    if (diseno.captioncomentario) {
        Text2 = make<QLineEdit>(QStringLiteral("Text2"));
        Text2->setText(QStringLiteral("COMENTARIO:"));
        Text2->setReadOnly(true);
        Text2->setFrame(false);
        Text2->setFocusPolicy(Qt::NoFocus);
        Text2->setFixedWidth(toPixels(1500));
        comentario->addWidget(Text2, 0, Qt::AlignTop);
    }
    comentario->addWidget(Text1, 1);
    hoja->addLayout(comentario);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(guardar);
    botones->addWidget(salir);
    hoja->addLayout(botones);

    on(Grid1, &tav::widgets::FlexGrid::click, &VentanaCambio::Grid1_Click);
    on(Grid1, &tav::widgets::FlexGrid::keyPress, &VentanaCambio::Grid1_KeyPress);
    on(guardar, &QPushButton::clicked, &VentanaCambio::guardar_Click);
    on(salir, &QPushButton::clicked, &VentanaCambio::salir_Click);
}

QLabel* VentanaCambio::etiqueta(const QString& nombre) const {
    return findChild<QLabel*>(nombre);
}

void VentanaCambio::Form_Load() {
    // With no logo image, Image1 stays blank.
    const QImage logo = funciones::logolaboratorio();
    if (!logo.isNull())
        Image1->setPixmap(
            QPixmap::fromImage(logo.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    if (const std::optional<funciones::DatosLaboratorio> datos = funciones::datoslaboratorio()) {
        laboratorio_->setText(datos->nombre);
        eslogan_->setText(datos->eslogan);
        direccion_->setText(funciones::lineadireccion(*datos));
    }
    // cargar() is pure virtual, so the grid layout always comes from the concrete window, after
    // the letterhead is filled.
    cargar();
}

void VentanaCambio::abrircambio(const resultados::Hoja& hoja, const QString& plantilla,
                                const QString& administrador) {
    hoja_ = hoja;
    plantilla_ = plantilla;
    administrador_ = administrador;
    // A window still open from an earlier choice starts again from its design state.
    edicion_.vaciar();
    Grid1->clear();
    cargar();
    // The category comes from the sheet's first invoice, and a sheet with no invoice uses a
    // default Categoria.
    const resultados::Categoria c = hoja.facturas.isEmpty()
                                        ? resultados::Categoria{}
                                        : resultados::categoriadefactura(hoja.facturas.first());
    // The lines are arranged for the sheet's stored version in Consulta mode, not for the
    // template's current layout.
    edicion_.disponer(hoja.plantilla,
                      resultados::disponerhoja(hoja.plantilla, hoja.version, c, resultados::Modo::Consulta));
    // The stored values are addressed against the grid's row and column counts, so they must be
    // read after disponer has sized the grid.
    const resultados::Valores valores =
        resultados::valoresguardados(hoja.plantilla, hoja.celdas, Grid1->rows(), Grid1->cols());
    edicion_.poner(valores.celdas);
    Text1->setPlainText(valores.comentario);
    Label9->setText(hoja.paciente);
    Label10->setText(hoja.fecha);
    // Growing comes last because the values just put in may have widened the grid.
    crecer();
}

void VentanaCambio::crecer() {
    // The grid widens with the texts it shows; the window, opened at its design size, follows.
    const QSize minimo = minimumSizeHint();
    // The window only grows, never shrinks. For example, a window of 800x600 with a hint of
    // 900x500 becomes 900x600.
    if (width() >= minimo.width() && height() >= minimo.height())
        return;
    const QSize nuevo = size().expandedTo(minimo);
    // resizeTwips takes twips, so the pixel size is converted back before resizing.
    resizeTwips(tav::forms::toTwips(nuevo.width()), tav::forms::toTwips(nuevo.height()));
}

void VentanaCambio::ponermotivo(const QString& motivo) {
    motivo_ = motivo;
}

void VentanaCambio::Grid1_Click() {
    edicion_.clic();
}

void VentanaCambio::Grid1_KeyPress(int& KeyAscii) {
    edicion_.tecla(KeyAscii);
    // Each keystroke can lengthen a cell's text and widen the grid, so the window is checked for
    // growth after each one.
    crecer();
}

void VentanaCambio::guardar_Click() {
    // Nothing is built or written until a reason has been chosen.
    if (motivo_.isEmpty()) {
        msgbox(QStringLiteral("Debe agregar una descripcion del cambio"), tav::dialogs::Buttons::Ok,
               Icon::Information);
        return;
    }
    cambios::Cambio cambio;
    cambio.hoja = hoja_;
    cambio.celdas = edicion_.guardables();
    // The comment is saved as the cell "W", after the grid's own cells.
    cambio.celdas.append({QStringLiteral("W"), Text1->toPlainText()});
    cambio.administrador = administrador_;
    cambio.plantilla = plantilla_;
    cambio.motivo = motivo_;
    cambio.fecha = tav::text::today();
    const std::optional<qint64> numero = cambios::guardarcambio(cambio);
    // No number means nothing was written, so the window stays open with the user's edits in
    // place.
    if (!numero) {
        tav::dialogs::avisar(
            QStringLiteral(
                "El formato de resultado fue modificado en otra estacion. No se guardo ningun cambio."),
            Icon::Critical);
        return;
    }
    // The stored identity takes the sheet number this save produced, which hoja() then returns.
    hoja_.numformato = *numero;
    msgbox(QStringLiteral("El proceso se Realizo con Exito!!!"));
    resetsalir();
}

void VentanaCambio::salir_Click() {
    resetsalir();
}

void VentanaCambio::resetsalir() {
    // The authorisation form is closed first, then the main panel is shown if it is loaded, then
    // this window unloads.
    tav::forms::unload<Form342>();
    if (PanelPrincipal* panel = tav::forms::Registry<PanelPrincipal>::loaded())
        panel->mostrar(0, 0);
    unload();
}
