/*
 * Builds the parasitology sheet from one table of ten boxes, which drives both the layout and the
 * reading and writing of each box. The constructor makes each entry's label and box, sets the
 * matching members through the entry's member pointers and places them in the physical or
 * microscopic column, chaining the tab order in table order. textocaja() and ponertexto() map box
 * number k to entry k−1, and the load, save, content and lock methods go through them or the
 * table, so box k is stored as the cell named by the number k.
 */
#include "results/form23.h"

#include "platform/dialogs/dialogs.h"
#include "results/reglas/plantillas.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <iterator>

using tav::forms::toPixels;

namespace {

// One box of the sheet: box k of the table is stored as the cell "k".
struct Caja {
    // Member pointers let one table entry set and reach the label and box of any Form23 object.
    QLabel* Form23::*etiqueta;
    const char* nombreetiqueta;
    const char* titulo;
    QLineEdit* Form23::*linea;       // a one-line box; null for a box of several lines
    QPlainTextEdit* Form23::*varias; // a box of several lines; null for a one-line box
    const char* nombrecaja;
    bool microscopico; // in the column "Exámen Microscópico"; else in "Exámen Físico"
};

// Table order is box order: entry k−1 is box k, whose number is its stored cell, and it is also
// the tab order, so moving an entry renumbers the stored cells.
const Caja kCajas[] = {
    {&Form23::Label11, "Label11", "Color", &Form23::Text1, nullptr, "Text1", false},
    {&Form23::Label12, "Label12", "Olor", &Form23::Text2, nullptr, "Text2", false},
    {&Form23::Label13, "Label13", "Consistencia", &Form23::Text3, nullptr, "Text3", false},
    {&Form23::Label14, "Label14", "Sangre Macroscópica", &Form23::Text4, nullptr, "Text4", false},
    {&Form23::Label15, "Label15", "Examen Wrigh", &Form23::Text5, nullptr, "Text5", false},
    {&Form23::Label16, "Label16", "Nota:", nullptr, &Form23::Text6, "Text6", false},
    {&Form23::Label17, "Label17", "Quistes", nullptr, &Form23::Text7, "Text7", true},
    {&Form23::Label18, "Label18", "Huevos", &Form23::Text8, nullptr, "Text8", true},
    {&Form23::Label19, "Label19", "Larvas", nullptr, &Form23::Text9, "Text9", true},
    {&Form23::Label20, "Label20", "Otros:", nullptr, &Form23::Text10, "Text10", true},
};
constexpr int kNumCajas = int(std::size(kCajas));

} // namespace

Form23::Form23()
    : VentanaResultado({plantillas::descripcion(plantillas::Plantilla::Parasitologia).titulo,
                        QStringLiteral("Guardar"), QStringLiteral("Crear PDF"), QStringLiteral("Label21"),
                        QStringLiteral("Label22")}) {
    Label21 = etiquetanombre();
    Label22 = etiquetafecha();

    // Each section title stands in a drawn box.
    auto seccion = [&](const QString& nombre, const QString& texto) {
        QLabel* l = makeLabel(nombre, texto, Frame1);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    Label9 = seccion(QStringLiteral("Label9"), QStringLiteral("Exámen Físico"));
    Label10 = seccion(QStringLiteral("Label10"), QStringLiteral("Exámen Microscópico"));

    // Each column is a grid whose row 0 holds the section title across both grid columns; boxes
    // fill later rows, title in column 0 and box in column 1.
    auto columna = [](QLabel* titulo) {
        auto* g = new QGridLayout;
        g->addWidget(titulo, 0, 0, 1, 2);
        return g;
    };
    QGridLayout* fisico = columna(Label9);
    QGridLayout* microscopico = columna(Label10);
    // The box made last, so the tab order runs through both columns in table order.
    QWidget* anterior = nullptr;
    for (const Caja& c : kCajas) {
        QLabel* titulo =
            makeLabel(QString::fromLatin1(c.nombreetiqueta), QString::fromUtf8(c.titulo), Frame1);
        this->*c.etiqueta = titulo;
        QWidget* caja = nullptr;
        if (c.linea) {
            QLineEdit* t = make<QLineEdit>(QString::fromLatin1(c.nombrecaja), Frame1);
            this->*c.linea = t;
            caja = t;
        } else {
            QPlainTextEdit* t = make<QPlainTextEdit>(QString::fromLatin1(c.nombrecaja), Frame1);
            // Tab moves the focus on instead of typing a tab character into the text.
            t->setTabChangesFocus(true);
            t->setFixedHeight(toPixels(900));
            this->*c.varias = t;
            caja = t;
        }
        caja->setMinimumWidth(toPixels(2800));
        titulo->setBuddy(caja);
        QGridLayout* g = c.microscopico ? microscopico : fisico;
        // rowCount() is the next free row, so boxes stack below the title in table order within
        // their column.
        const int fila = g->rowCount();
        g->addWidget(titulo, fila, 0, Qt::AlignTop);
        g->addWidget(caja, fila, 1);
        if (anterior)
            setTabOrder(anterior, caja);
        anterior = caja;
    }
    // A stretch row after the last box keeps the boxes at the top, as the physical column has six
    // boxes and the microscopic four.
    for (QGridLayout* g : {fisico, microscopico})
        g->setRowStretch(g->rowCount(), 1);
    auto* secciones = new QHBoxLayout;
    secciones->addLayout(fisico);
    secciones->addSpacing(toPixels(400));
    secciones->addLayout(microscopico);
    cuerpo()->addLayout(secciones);
}

QString Form23::textocaja(int k) const {
    // A number outside 1 to 10 gives an empty text instead of reading past the table.
    if (k < 1 || k > kNumCajas)
        return {};
    const Caja& c = kCajas[k - 1];
    // Each entry sets just one of linea and varias, so the non-null one picks the kind of box to
    // read.
    return c.linea ? (this->*c.linea)->text() : (this->*c.varias)->toPlainText();
}

void Form23::ponertexto(int k, const QString& texto) {
    if (k < 1 || k > kNumCajas)
        return;
    const Caja& c = kCajas[k - 1];
    if (c.linea)
        (this->*c.linea)->setText(texto);
    else
        (this->*c.varias)->setPlainText(texto);
}

void Form23::llenar(const resultados::Hoja& hoja) {
    // Only a sheet opened for consultation is copied into the boxes; in any other mode they keep
    // their text.
    if (hoja.modo != resultados::Modo::Consulta)
        return;
    for (const resultados::Celda& c : hoja.celdas) {
        bool numero = false;
        // A name like " 3" fills box 3; a name that is not a number is skipped, and a number
        // outside 1 to 10 is ignored by ponertexto().
        const int k = c.celda.trimmed().toInt(&numero);
        if (numero)
            ponertexto(k, c.valor);
    }
}

// Empty boxes are not stored: with boxes 1 and 7 filled the list holds the two cells "1" and "7";
// with none filled it warns and returns no list.
std::optional<QList<resultados::Celda>> Form23::celdasguardar() {
    QList<resultados::Celda> celdas;
    for (int k = 1; k <= kNumCajas; ++k) {
        const QString valor = textocaja(k);
        if (!valor.isEmpty())
            celdas.append({QString::number(k), valor});
    }
    if (celdas.isEmpty()) {
        tav::dialogs::msgbox(QStringLiteral("Debe ingresar al menos un resultado."),
                             tav::dialogs::Buttons::Ok, tav::dialogs::Icon::Warning);
        return std::nullopt;
    }
    return celdas;
}

// All ten texts in box order, empty ones included, so position k−1 holds box k.
QStringList Form23::contenido() const {
    QStringList textos;
    for (int k = 1; k <= kNumCajas; ++k)
        textos << textocaja(k);
    return textos;
}

void Form23::seteditable(bool editable) {
    for (const Caja& c : kCajas) {
        if (c.linea)
            (this->*c.linea)->setReadOnly(!editable);
        else
            (this->*c.varias)->setReadOnly(!editable);
    }
}
