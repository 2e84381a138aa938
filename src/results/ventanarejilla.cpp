#include "results/ventanarejilla.h"

#include "platform/widgets/flexgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using tav::forms::toPixels;

VentanaRejilla::VentanaRejilla(const Diseno& diseno, const Rejilla& rejilla)
    : VentanaResultado(diseno), rejilla_(rejilla) {
    Label9 = etiquetanombre();
    Label10 = etiquetafecha();

    Grid1 = make<tav::widgets::FlexGrid>(QStringLiteral("Grid1"), Frame1);
    // A stored sheet shows its grid disabled, and it must print as clearly as an enabled one.
    QPalette colores = Grid1->palette();
    for (QPalette::ColorRole rol : {QPalette::Text, QPalette::WindowText, QPalette::Base, QPalette::Window,
                                    QPalette::Button, QPalette::ButtonText})
        colores.setColor(QPalette::Disabled, rol, colores.color(QPalette::Active, rol));
    Grid1->setPalette(colores);
    Text1 = make<QPlainTextEdit>(QStringLiteral("Text1"), Frame1);
    Text1->setTabChangesFocus(true);
    Text1->setFixedHeight(toPixels(900));
    auto* comentario = new QHBoxLayout;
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
    Grid1->setCols(int(anchos.size()));
    Grid1->setRows(filas);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setRowHeight(0, altoCabecera);
    int ancho = 0;
    for (int c = 0; c < anchos.size(); ++c) {
        Grid1->setColWidth(c, anchos[c]);
        ancho += toPixels(anchos[c]);
        Grid1->setTextMatrix(0, c, cabeceras.value(c));
        if (!cabeceras.value(c).isEmpty())
            Grid1->setCellFontBold(0, c, true);
    }
    int alto = 0;
    for (int r = 0; r < filas; ++r)
        alto += toPixels(Grid1->rowHeight(r));
    // Room for the view's frame, so no scroll bar shows.
    Grid1->setFixedSize(ancho + 4, alto + 4);
}

void VentanaRejilla::ponercelda(int fila, int columna, const QString& texto) {
    celdas_.insert({fila, columna}, texto);
    Grid1->setTextMatrix(fila, columna, texto);
}

void VentanaRejilla::ponerceldas(const QList<resultados::CeldaRejilla>& celdas) {
    for (const resultados::CeldaRejilla& c : celdas) {
        if (c.fila >= 0 && c.fila < Grid1->rows() && c.columna >= 0 && c.columna < Grid1->cols())
            celdas_.insert({c.fila, c.columna}, c.texto);
    }
    resultados::pintar(*Grid1, celdas);
}

void VentanaRejilla::llenar(const resultados::Hoja& hoja) {
    using resultados::Modo;
    if (hoja.modo == Modo::VistaPrevia) {
        disposicion_ = resultados::disponerlineas(
            hoja.plantilla, plantillas::lineasparametros(hoja.composicion), {}, {}, Modo::VistaPrevia);
    } else {
        const resultados::Categoria c = hoja.facturas.isEmpty()
                                            ? resultados::Categoria{}
                                            : resultados::categoriadefactura(hoja.facturas.first());
        disposicion_ = resultados::disponerhoja(hoja.plantilla, hoja.version, c, hoja.modo);
    }
    ponerceldas(disposicion_);
    if (hoja.modo == Modo::Consulta) {
        const resultados::Valores valores =
            resultados::valoresguardados(hoja.plantilla, hoja.celdas, Grid1->rows(), Grid1->cols());
        ponerceldas(valores.celdas);
        Text1->setPlainText(valores.comentario);
    }
}

std::optional<QList<resultados::Celda>> VentanaRejilla::celdasguardar() {
    QList<resultados::Celda> celdas;
    for (const auto& [columna, letra] : rejilla_.resultados) {
        for (int fila = 1; fila <= rejilla_.ultimafila; ++fila) {
            const QString valor = celda(fila, columna);
            if (!valor.isEmpty())
                celdas.append({QString(letra) + QString::number(fila), valor});
        }
    }
    celdas.append({QStringLiteral("W"), Text1->toPlainText()});
    return celdas;
}

void VentanaRejilla::seteditable(bool editable) {
    Grid1->setEnabled(editable);
    Text1->setReadOnly(!editable);
    if (!editable)
        permiso_ = 0;
}

QStringList VentanaRejilla::contenido() const {
    QStringList textos;
    for (auto it = celdas_.cbegin(); it != celdas_.cend(); ++it) {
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
    const int columna = Grid1->col();
    permiso_ = rejilla_.tecleables.contains(columna) ? 1 : 0;
    if (rejilla_.vaciaalclic && columna == 2)
        ponercelda(Grid1->row(), columna, QString());
}

void VentanaRejilla::Grid1_KeyPress(int& KeyAscii) {
    if (permiso_ != 1)
        return;
    const int fila = Grid1->row();
    const int columna = Grid1->col();
    const QString texto = celda(fila, columna);
    if (KeyAscii == 8) {
        if (!texto.trimmed().isEmpty())
            ponercelda(fila, columna, texto.chopped(1));
        return;
    }
    if (KeyAscii == 13 || KeyAscii == 27) {
        if (const std::optional<int> siguiente =
                resultados::filasiguiente(hoja().plantilla, disposicion_, fila, columna))
            Grid1->setRow(*siguiente);
        return;
    }
    if (KeyAscii < 32 || KeyAscii == 127)
        return;
    const char32_t caracter = char32_t(KeyAscii);
    ponercelda(fila, columna, texto + QString::fromUcs4(&caracter, 1));
}
