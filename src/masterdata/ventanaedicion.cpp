/*
 * Lays out the frame shared by the patients and exams edit windows: a vertical root holding the
 * title, a row with the fields' grid and `Frame1`, then the list. `boton()` fills `Frame1` left to
 * right and then top to bottom by a running count, so buttons land in the order they are created.
 * `crearGrilla()` adds `Grid1` to the root, so calling it after the fields' row puts the list
 * beneath them. `llenarfilas()` and `agregarfilas()` both need `Grid1` to have been created first.
 */
#include "masterdata/ventanaedicion.h"

#include "platform/widgets/flexgrid.h"
#include "shared/titulo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

VentanaEdicion::VentanaEdicion(const QString& titulo, int columnas) : columnasbotones(columnas) {
    setWindowFlags(Qt::FramelessWindowHint);
    resizeTwips(13995, 7560);
    setChildPlace(paneles::kLeft, paneles::kTop);

    raiz = new QVBoxLayout(this);
    Label2 = make<QLabel>(QStringLiteral("Label2"));
    ponertitulo(Label2, titulo, 13);
    raiz->addWidget(Label2);

    arriba = new QHBoxLayout;
    raiz->addLayout(arriba);
    campos = new QGridLayout;
    // Stretch factors 3 and 1: the fields get three quarters of any extra width and `Frame1` gets
    // one quarter.
    arriba->addLayout(campos, 3);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Panel de Control"));
    botones = new QGridLayout(Frame1);
    arriba->addWidget(Frame1, 1);
}

QLabel* VentanaEdicion::etiqueta(const char* nombre, const QString& texto, QWidget* padre) {
    return makeLabel(QString::fromLatin1(nombre), texto, padre);
}

void VentanaEdicion::campo(const char* nombre, const QString& texto, QWidget* control, int fila, int columna,
                           int ancho) {
    campos->addWidget(etiqueta(nombre, texto), fila, columna);
    campos->addWidget(control, fila, columna + 1, 1, ancho);
}

QPushButton* VentanaEdicion::boton(const char* nombre, const QString& texto, const QString& ayuda) {
    auto* b = make<QPushButton>(QString::fromLatin1(nombre), Frame1);
    b->setText(texto);
    b->setToolTip(ayuda);
    b->setAutoDefault(false);
    // Row is the count divided by `columnasbotones` and column is the remainder. With 2 columns,
    // the third button (count 2) goes to row 1, column 0. `columnas` must not be zero.
    botones->addWidget(b, nbotones / columnasbotones, nbotones % columnasbotones);
    ++nbotones;
    return b;
}

void VentanaEdicion::crearGrilla(int columnas) {
    Grid1 = make<tav::widgets::FlexGrid>(QStringLiteral("Grid1"));
    Grid1->setFixedCols(0);
    Grid1->setCols(columnas);
    // Stretch 1 gives the list any extra height.
    raiz->addWidget(Grid1, 1);
}

// Writes into the grid's current last row and then adds a row. With 2 rows and n = 2, it writes
// rows 1 and 2 and ends with 4 rows, the last one empty.
int VentanaEdicion::llenarfilas(int n, const std::function<void(int fila, int i)>& escribir) {
    for (int i = 0; i < n; ++i) {
        escribir(Grid1->rows() - 1, i);
        Grid1->setRows(Grid1->rows() + 1);
    }
    return n;
}

// Adds a row first and then writes it, so no empty row is left at the end. With 2 rows and n = 2,
// it writes rows 2 and 3 and ends with 4 rows.
void VentanaEdicion::agregarfilas(int n, const std::function<void(int fila, int i)>& escribir) {
    for (int i = 0; i < n; ++i) {
        Grid1->setRows(Grid1->rows() + 1);
        escribir(Grid1->rows() - 1, i);
    }
}

void VentanaEdicion::salir_Click() {
    unload();
}
