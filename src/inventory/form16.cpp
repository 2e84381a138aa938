/*
 * Edits the supplies catalogue in one window: Grid1 lists every supply and the boxes hold one
 * supply's fields. Agregar (Command5) clears and unlocks the boxes for a new supply, Guardar
 * (Command1) validates and stores it and appends its row, and a click on a row loads that supply
 * so Modificar (Command3) or Eliminar (Command2) can act on it. elegido_ and filaelegida_ tie the
 * boxes to that row, and precioguardado_ with preciomostrado_ let an unedited price keep its
 * stored value. Guardar and Modificar both read price and minimum through leernumeros.
 */
#include "inventory/form16.h"

#include "inventory/reglas/insumos.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/number.h"
#include "platform/widgets/flexgrid.h"
#include "shared/titulo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using tav::dialogs::msgbox;
using tav::widgets::FlexGrid;

namespace {

// The minimum appears in this form both in the list and in Text5, e.g. 0.5 as "0.5".
QString numero(double v) {
    return QString::number(v, 'g', 15);
}

} // namespace

Form16::Form16() {
    setWindowTitle(QStringLiteral("Pantalla para Agrerar Insumos"));

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    ponertitulo(Label1, QStringLiteral("Agregar Insumos"), Label1->font().pointSize() + 4);
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Text2 = make<QPlainTextEdit>(QStringLiteral("Text2"));
    Text2->setTabChangesFocus(true);
    Text2->setFixedHeight(60);
    Text3 = make<QLineEdit>(QStringLiteral("Text3"));
    Text4 = make<QLineEdit>(QStringLiteral("Text4"));
    Text5 = make<QLineEdit>(QStringLiteral("Text5"));

    auto* campos = new QFormLayout;
    campos->addRow(makeLabel(QStringLiteral("Label2"), QStringLiteral("Nombre:")), Text1);
    campos->addRow(makeLabel(QStringLiteral("Label3"), QStringLiteral("Descripcion:")), Text2);
    campos->addRow(makeLabel(QStringLiteral("Label4"), QStringLiteral("Precio:")), Text3);
    campos->addRow(makeLabel(QStringLiteral("Label5"), QStringLiteral("Unidad:")), Text4);
    campos->addRow(makeLabel(QStringLiteral("Label7"), QStringLiteral("Cantidad Min:")), Text5);

    auto* botones = new QHBoxLayout;
    Command5 = makeButton(QStringLiteral("Command5"), QStringLiteral("Agregar"), this, botones);
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Guardar"), this, botones);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Modificar"), this, botones);
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Eliminar"), this, botones);
    Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("Salir"), this, botones);
    // Modificar and Eliminar need a supply picked in the list; Grid1_Click enables them.
    Command3->setEnabled(false);
    Command2->setEnabled(false);

    Label6 = makeLabel(QStringLiteral("Label6"), QStringLiteral("Insumos Existentes"));
    Grid1 = make<FlexGrid>(QStringLiteral("Grid1"));
    Grid1->setMinimumSize(tav::forms::toPixels(6200), 260);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Label1, 0, Qt::AlignHCenter);
    raiz->addLayout(campos);
    raiz->addLayout(botones);
    raiz->addWidget(Label6);
    raiz->addWidget(Grid1, 1);

    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Text4);
    setTabOrder(Text4, Text5);
    setTabOrder(Text5, Command5);

    on(Grid1, &FlexGrid::click, &Form16::Grid1_Click);
    on(Command5, &QPushButton::clicked, &Form16::Command5_Click);
    on(Command1, &QPushButton::clicked, &Form16::Command1_Click);
    on(Command3, &QPushButton::clicked, &Form16::Command3_Click);
    on(Command2, &QPushButton::clicked, &Form16::Command2_Click);
    on(Command4, &QPushButton::clicked, &Form16::Command4_Click);
    onKeyPress(Text3, &Form16::Text3_KeyPress);
    setCancelButton(Command4);
}

void Form16::Form_Load() {
    // Guardar waits for Agregar, and the boxes stay locked until Agregar or a click on a supply.
    Command1->setEnabled(false);
    habilitarcajas(false);
    llenarlista();
}

void Form16::habilitarcajas(bool habilitadas) {
    // Each pointer is cast to QWidget* so the braced list has one element type; Text2 is a
    // QPlainTextEdit and the rest are QLineEdit.
    for (QWidget* caja :
         {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2), static_cast<QWidget*>(Text3),
          static_cast<QWidget*>(Text4), static_cast<QWidget*>(Text5)})
        caja->setEnabled(habilitadas);
}

void Form16::llenarlista() {
    Grid1->clear();
    Grid1->setRows(2);
    Grid1->setCols(6);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    const QStringList titulos{QString(),
                              QStringLiteral("COD"),
                              QStringLiteral("       DESCRIPCION"),
                              QStringLiteral("PRECIO"),
                              QStringLiteral("UN."),
                              QStringLiteral("C. MIN")};
    const int anchos[] = {300, 500, 3200, 1000, 500, 500};
    for (int c = 0; c < 6; ++c) {
        Grid1->setTextMatrix(0, c, titulos[c]);
        Grid1->setColWidth(c, anchos[c]);
    }
    const QList<insumos::Fila> filas = insumos::lista();
    // The list holds a header, one row per supply and an empty last row that Command1_Click fills
    // with a new supply: four supplies give six rows, the last being row 5.
    Grid1->setRows(int(filas.size()) + 2);
    int n = 1;
    for (const insumos::Fila& f : filas) {
        mostrarfila(n, f.codigo, f.nombre, insumos::textoprecio(f.precio), f.unidad, numero(f.minima));
        ++n;
    }
    // A refill leaves no supply chosen, so Modificar and Eliminar do nothing until the next click.
    elegido_.reset();
}

void Form16::mostrarfila(int fila, qint64 codigo, const QString& nombre, const QString& precio,
                         const QString& unidad, const QString& minima) {
    Grid1->setTextMatrix(fila, 1, QString::number(codigo));
    Grid1->setTextMatrix(fila, 2, nombre);
    Grid1->setTextMatrix(fila, 3, precio);
    Grid1->setTextMatrix(fila, 4, unidad);
    Grid1->setTextMatrix(fila, 5, minima);
    // The code as row data tells Grid1_Click which supply a row holds; the empty row has none.
    Grid1->setRowData(fila, codigo);
}

void Form16::limpiatext() {
    Text1->clear();
    Text2->clear();
    Text3->clear();
    Text4->clear();
    Text5->clear();
}

void Form16::estadoboton() {
    Command1->setEnabled(true);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
}

void Form16::Grid1_Click() {
    const int fila = Grid1->row();
    // The header and the empty last row hold no supply: a click there chooses nothing.
    const QVariant codigo = Grid1->rowData(fila);
    if (fila < 1 || !codigo.isValid())
        return;
    habilitarcajas(true);
    elegido_ = codigo.toLongLong();
    filaelegida_ = fila;
    Command1->setEnabled(false);
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    const std::optional<insumos::Insumo> s = insumos::leer(*elegido_);
    if (!s)
        return;
    Text1->setText(s->nombre);
    Text2->setPlainText(s->descripcion);
    // The stored price and its displayed text are both kept so leernumeros can tell whether the
    // price was edited.
    precioguardado_ = s->precio;
    preciomostrado_ = insumos::textoprecio(s->precio);
    Text3->setText(preciomostrado_);
    Text4->setText(s->unidad);
    Text5->setText(numero(s->minima));
}

void Form16::Command5_Click() {
    Command1->setEnabled(true);
    Command5->setEnabled(false);
    Command3->setEnabled(false);
    Command2->setEnabled(false);
    habilitarcajas(true);
    limpiatext();
    // Forgetting the chosen supply makes leernumeros parse the price from the box instead of
    // reusing the stored one.
    elegido_.reset();
}

std::optional<Form16::Numeros> Form16::leernumeros() {
    Numeros n;
    // The price cases run in order: the unchanged text of a chosen supply keeps the exact stored
    // value, a blank price is 0, and any other text must parse through insumos::leerprecio, or the
    // box is rejected and nothing is returned.
    if (elegido_ && Text3->text() == preciomostrado_) {
        n.precio = precioguardado_;
    } else if (Text3->text().trimmed().isEmpty()) {
        n.precio = 0;
    } else if (const std::optional<double> precio = insumos::leerprecio(Text3->text())) {
        n.precio = *precio;
    } else {
        tav::dialogs::rechazar(Text3, QStringLiteral("El precio no es un numero valido"));
        return std::nullopt;
    }
    // A minimum that insumos::leerminima cannot read rejects Text5 and returns nothing, so the
    // caller saves nothing.
    const std::optional<double> minima = insumos::leerminima(Text5->text());
    if (!minima) {
        tav::dialogs::rechazar(Text5, QStringLiteral("La cantidad minima no es un numero valido"));
        return std::nullopt;
    }
    n.minima = *minima;
    return n;
}

void Form16::Command1_Click() {
    // Name, price and unit are required and checked in that order; only the first missing one is
    // reported.
    if (Text1->text().isEmpty()) {
        tav::dialogs::rechazar(Text1, QStringLiteral("Debe ingresar el nombre"));
        return;
    }
    if (Text3->text().isEmpty()) {
        tav::dialogs::rechazar(Text3, QStringLiteral("Debe ingresar el precio"));
        return;
    }
    if (Text4->text().isEmpty()) {
        tav::dialogs::rechazar(Text4, QStringLiteral("Debe ingresar la unidad"));
        return;
    }
    // A new supply has no stored price to reuse, so the price must come from the text.
    elegido_.reset();
    const std::optional<Numeros> n = leernumeros();
    if (!n)
        return;
    insumos::Insumo s{0, Text1->text(), Text2->toPlainText(), n->precio, Text4->text(), n->minima};
    // s.codigo is replaced by the code insumos::agregar returns, which the new row then shows.
    s.codigo = insumos::agregar(s);
    // The new supply takes the empty last row; a new empty row goes below it.
    const int fila = Grid1->rows() - 1;
    mostrarfila(fila, s.codigo, s.nombre, insumos::textoprecio(s.precio), s.unidad, numero(s.minima));
    // With six rows, the new supply fills row 5 and the list grows to seven rows, with row 6
    // empty.
    Grid1->setRows(fila + 2);
    limpiatext();
    // Net result: Agregar is back on, and Guardar, Modificar and Eliminar are off.
    estadoboton();
    Command5->setEnabled(true);
    Command1->setEnabled(false);
}

void Form16::Command3_Click() {
    if (!elegido_)
        return;
    const std::optional<Numeros> n = leernumeros();
    if (!n)
        return;
    insumos::modificar({*elegido_, Text1->text(), Text2->toPlainText(), n->precio, Text4->text(), n->minima});
    // Only the edited row changes, and it takes the boxes' raw text, so the price column shows
    // what was typed rather than insumos::textoprecio's form.
    Grid1->setTextMatrix(filaelegida_, 2, Text1->text());
    Grid1->setTextMatrix(filaelegida_, 3, Text3->text());
    Grid1->setTextMatrix(filaelegida_, 4, Text4->text());
    Grid1->setTextMatrix(filaelegida_, 5, Text5->text());
    msgbox(QStringLiteral("Registro modificado satisfactoriamente"));
    limpiatext();
    Command5->setEnabled(true);
    estadoboton();
    Command1->setEnabled(false);
    habilitarcajas(false);
    // The boxes lock and no supply stays chosen until the next click.
    elegido_.reset();
}

void Form16::Command2_Click() {
    if (!elegido_)
        return;
    // No is passed as the default answer; the list is refilled whether or not the supply was
    // deleted.
    if (msgbox(QStringLiteral("Desea borrar el Item Seleccionado"), tav::dialogs::Buttons::YesNo,
               tav::dialogs::Icon::None, {}, tav::dialogs::Answer::No) == tav::dialogs::Answer::Yes) {
        insumos::eliminar(*elegido_);
        msgbox(QStringLiteral("El insumo ha sido borrado satisfactoriamente"));
    }
    llenarlista();
    limpiatext();
    Command5->setEnabled(true);
    estadoboton();
    Command1->setEnabled(false);
    habilitarcajas(false);
}

void Form16::Command4_Click() {
    unload();
}

void Form16::Text3_KeyPress(int& KeyAscii) {
    // Enter (13) is consumed and runs Guardar only while Guardar is enabled, that is after
    // Agregar.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        if (Command1->isEnabled())
            Command1_Click();
        return;
    }
    // Besides Backspace, only codes 46 to 57 pass, that is '.', '/' and the digits; every other
    // key is zeroed.
    if (KeyAscii != 8 && (KeyAscii < 46 || KeyAscii > 57))
        KeyAscii = 0;
}
