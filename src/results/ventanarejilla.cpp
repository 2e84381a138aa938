/*
 * A result window for grid templates: a FlexGrid whose editing follows the EdicionRejilla rules
 * for the template, plus a free comment box. llenar lays out the grid in one of two ways. A
 * preview uses the unsaved composition, while other sheets use the stored version and the patient
 * category. Only Consulta mode then fills the stored cell values and comment. Saving gives
 * edicion_'s cells plus the comment under key "W".
 */
#include "results/ventanarejilla.h"

#include "platform/widgets/flexgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using tav::forms::toPixels;

// edicion_ is built from *Grid1, so it depends on Grid1 being initialized first, which member
// declaration order decides.
VentanaRejilla::VentanaRejilla(const Diseno& diseno, const Rejilla& rejilla)
    : VentanaResultado(diseno), Grid1(make<tav::widgets::FlexGrid>(QStringLiteral("Grid1"), Frame1)),
      edicion_(*Grid1, EdicionRejilla::reglas(rejilla.plantilla)) {
    Label9 = etiquetanombre();
    Label10 = etiquetafecha();

    // A stored sheet shows its grid disabled, and it must print as clearly as an enabled one.
    QPalette colores = Grid1->palette();
    // Copies each active colour into the disabled group, so a disabled grid looks and prints like
    // an enabled one.
    for (QPalette::ColorRole rol : {QPalette::Text, QPalette::WindowText, QPalette::Base, QPalette::Window,
                                    QPalette::Button, QPalette::ButtonText})
        colores.setColor(QPalette::Disabled, rol, colores.color(QPalette::Active, rol));
    Grid1->setPalette(colores);
    Text1 = make<QPlainTextEdit>(QStringLiteral("Text1"), Frame1);
    Text1->setTabChangesFocus(true);
    Text1->setFixedHeight(toPixels(900));
    auto* comentario = new QHBoxLayout;
    // The caption appears only when the grid asks for it: a read-only, unfocusable, frameless
    // field of fixed width beside the comment.
    if (rejilla.captioncomentario) {
        Text2 = make<QLineEdit>(QStringLiteral("Text2"), Frame1);
        Text2->setText(QStringLiteral("COMENTARIO:"));
        Text2->setReadOnly(true);
        Text2->setFrame(false);
        Text2->setFocusPolicy(Qt::NoFocus);
        Text2->setFixedWidth(toPixels(1500));
        comentario->addWidget(Text2, 0, Qt::AlignTop);
    }
    comentario->addWidget(Text1, 1);
    cuerpo()->addWidget(Grid1, 0, Qt::AlignHCenter);
    cuerpo()->addLayout(comentario);

    on(Grid1, &tav::widgets::FlexGrid::click, &VentanaRejilla::Grid1_Click);
    on(Grid1, &tav::widgets::FlexGrid::keyPress, &VentanaRejilla::Grid1_KeyPress);
}

void VentanaRejilla::disenarrejilla(int filas, int altoCabecera, const QList<int>& anchos,
                                    const QStringList& cabeceras) {
    ::disenarrejilla(*Grid1, filas, altoCabecera, anchos, cabeceras);
}

void VentanaRejilla::ponerceldas(const QList<resultados::CeldaRejilla>& celdas) {
    edicion_.poner(celdas);
}

// A preview lays out lines from the composition codes, with no category or values. Other modes
// take the category from the first invoice, or a default Categoria when there is none. Stored
// values are read after the layout so the grid's row and column counts are known.
void VentanaRejilla::llenar(const resultados::Hoja& hoja) {
    using resultados::Modo;
    if (hoja.modo == Modo::VistaPrevia) {
        edicion_.disponer(hoja.plantilla, resultados::disponerlineas(
                                              hoja.plantilla, plantillas::lineasparametros(hoja.composicion),
                                              {}, {}, Modo::VistaPrevia));
    } else {
        const resultados::Categoria c = hoja.facturas.isEmpty()
                                            ? resultados::Categoria{}
                                            : resultados::categoriadefactura(hoja.facturas.first());
        edicion_.disponer(hoja.plantilla,
                          resultados::disponerhoja(hoja.plantilla, hoja.version, c, hoja.modo));
    }
    if (hoja.modo == Modo::Consulta) {
        const resultados::Valores valores =
            resultados::valoresguardados(hoja.plantilla, hoja.celdas, Grid1->rows(), Grid1->cols());
        ponerceldas(valores.celdas);
        Text1->setPlainText(valores.comentario);
    }
}

// Always returns a value: the grid's cells followed by the comment under "W".
std::optional<QList<resultados::Celda>> VentanaRejilla::celdasguardar() {
    QList<resultados::Celda> celdas = edicion_.guardables();
    celdas.append({QStringLiteral("W"), Text1->toPlainText()});
    return celdas;
}

// The grid is locked only when not editable; making it editable again does not unlock edicion_.
void VentanaRejilla::seteditable(bool editable) {
    Grid1->setEnabled(editable);
    Text1->setReadOnly(!editable);
    if (!editable)
        edicion_.bloquear();
}

// Lists each non-empty cell as "row,col=text", so cell (3, 2) holding "12" gives "3,2=12". The
// comment always comes last, even when empty.
QStringList VentanaRejilla::contenido() const {
    QStringList textos;
    for (auto it = edicion_.celdas().cbegin(); it != edicion_.celdas().cend(); ++it) {
        // A cell emptied by a click or typed away holds nothing to lose.
        if (it.value().isEmpty())
            continue;
        textos << QString::number(it.key().first) + QLatin1Char(',') + QString::number(it.key().second) +
                      QLatin1Char('=') + it.value();
    }
    textos << Text1->toPlainText();
    return textos;
}

void VentanaRejilla::Grid1_Click() {
    edicion_.clic();
}

void VentanaRejilla::Grid1_KeyPress(int& KeyAscii) {
    edicion_.tecla(KeyAscii);
}
