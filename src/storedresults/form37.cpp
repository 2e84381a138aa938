/*
 * Chooses a stored sheet of a typed invoice for amendment. mostrarelegidor records the
 * administrator and shows the window at a given place. Each change of the invoice box relists that
 * invoice's sheets. A click records the invoice, format number and template name in facturacambio,
 * formatocambio and plantillacambio, hides the main panel if it is loaded and shows menucambio at
 * the top left. Hematology, urinalysis and clinical chemistry sheets then open in their own window
 * through abrircambio, and this picker unloads. Any other template is only reopened for viewing,
 * and the picker stays open.
 */
#include "storedresults/form37.h"

#include "platform/widgets/flexgrid.h"
#include "results/abrirformatoguardado.h"
#include "results/reglas/hoja.h"
#include "shared/interfaces.h"
#include "shared/reglas/sesion.h"
#include "storedresults/mdihematologia.h"
#include "storedresults/mdiquimica.h"
#include "storedresults/mdiuroanalisis.h"
#include "storedresults/menucambio.h"
#include "storedresults/reglas/cambios.h"
#include "storedresults/rejillalistado.h"

#include "platform/forms/registry.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using tav::forms::toPixels;

namespace {

// Ventana must offer moveTwips, showChild, abrircambio and a ponermotivo slot matching
// VentanaCambio's.
template <class Ventana>
void abrircambio(const resultados::Hoja& hoja, const QString& plantilla, const QString& administrador,
                 menucambio& motivo) {
    Ventana& ventana = tav::forms::get<Ventana>();
    // The window is placed 1000 twips down, while the reason strip sits at the top.
    ventana.moveTwips(0, 1000);
    ventana.showChild();
    ventana.abrircambio(hoja, plantilla, administrador);
    // The strip keeps its sentence across amendments, and a reason is often chosen only once the
    // window is open: the window gets the sentence now and each one chosen later.
    ventana.ponermotivo(motivo.motivo());
    // UniqueConnection keeps a second amendment in the same window from adding another link, so
    // each chosen reason is delivered once.
    QObject::connect(&motivo, &menucambio::motivoelegido, &ventana, &VentanaCambio::ponermotivo,
                     Qt::UniqueConnection);
}

} // namespace

Form37::Form37() {
    setWindowTitle(QStringLiteral("Cambios a Formatos de Resultado"));
    // A tool window with only a title and a close button.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resizeTwips(4845, 5115);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Numero de Factura:"));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Grid1 = make<tav::widgets::FlexGrid>(QStringLiteral("Grid1"));
    Grid1->setCols(4);
    // Two rows: the fixed heading and one empty row.
    Grid1->setRows(2);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("Salir"));
    auto* Line1 = make<QFrame>(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);

    auto* columna = new QVBoxLayout(this);
    auto* caja = new QHBoxLayout;
    caja->addWidget(Label1);
    caja->addWidget(Text1, 1);
    columna->addLayout(caja);
    columna->addWidget(Line1);
    columna->addWidget(Grid1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Command4);
    columna->addLayout(botones);
    // A small tool window: it keeps its size, never maximised over the panel.
    setFixedSize(size().expandedTo(minimumSizeHint()));

    on(Text1, &QLineEdit::textChanged, &Form37::Text1_Change);
    on(Grid1, &tav::widgets::FlexGrid::click, &Form37::Grid1_Click);
    on(Command4, &QPushButton::clicked, &Form37::Command4_Click);
}

void Form37::mostrarelegidor(const QString& administrador, int left, int top) {
    // Kept for the amendment windows that Grid1_Click opens later.
    administrador_ = administrador;
    moveTwips(left, top);
    showChild();
}

void Form37::Text1_Change() {
    factura_ = cambios::facturadecaja(Text1->text());
    rejillalistado::listarhojas(*Grid1, factura_);
}

void Form37::Grid1_Click() {
    // Before the first listing, or after one that found nothing, there is no sheet to open.
    const std::optional<resultados::HojaListada> elegida = rejillalistado::hojaelegida(*Grid1);
    if (!factura_ || !elegida)
        return;
    const qint64 factura = *factura_;
    const qint64 numformato = elegida->numformato;
    const QString& nombre = elegida->nombre;
    // These are set before the sheet is checked, so they hold the clicked row even when nothing
    // opens.
    facturacambio = factura;
    formatocambio = numformato;
    plantillacambio = nombre;

    // The panel is hidden only when loaded() returns one; a panel that is not loaded is left
    // alone.
    if (PanelPrincipal* panel = tav::forms::Registry<PanelPrincipal>::loaded())
        panel->ocultar();
    // The reason strip is shown even if the sheet then turns out to be missing or mismatched.
    menucambio& motivo = tav::forms::get<menucambio>();
    motivo.moveTwips(0, 0);
    motivo.showChild();

    const cambios::Encabezado encabezado = cambios::encabezado(factura);
    std::optional<resultados::Hoja> hoja = resultados::hojaguardada(factura, numformato);
    // A missing sheet, or one now under another template, ends the click with the strip shown and
    // the picker still open.
    if (!hoja || hoja->plantilla != elegida->plantilla)
        return;
    // The invoice heading's patient and date replace those read with the sheet.
    hoja->paciente = encabezado.paciente;
    hoja->fecha = encabezado.fecha;
    idformatoactual = hoja->idformato;

    switch (hoja->plantilla) {
    case plantillas::Plantilla::Hematologia:
        abrircambio<mdihematologia>(*hoja, nombre, administrador_, motivo);
        // The picker unloads only after the amendment window is open and linked to the strip.
        unload();
        return;
    case plantillas::Plantilla::Uroanalisis:
        abrircambio<mdiuroanalisis>(*hoja, nombre, administrador_, motivo);
        unload();
        return;
    case plantillas::Plantilla::QuimicaClinica:
        abrircambio<mdiquimica>(*hoja, nombre, administrador_, motivo);
        unload();
        return;
    default:
        break;
    }
    // The other templates only for viewing and printing: no unpaid question, no age.
    resultados::abrirformatoguardado(factura, hoja, encabezado.paciente, encabezado.fecha,
                                     {.pregunta = QString(), .edad = false});
}

void Form37::Command4_Click() {
    unload();
}
