/*
 * Builds a search dialog with a title, two radio options, a search box and a three-column FlexGrid
 * whose row 0 is the header. FlechasALista passes arrow and page keys from the box to the grid, so
 * the user can move through rows while typing. Enter in either the box or the grid calls
 * elegirfilaactual, which stores the row's key in bandi and hands it to entregar. codigoelegido
 * serves mouse picks, refusing the header row and rows without a key.
 */
#include "masterdata/ventanabusqueda.h"

#include "platform/widgets/flexgrid.h"
#include "shared/titulo.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The keys that move through the list, sent on from the search box to the list so that the user
// can choose a row without leaving the box.
class FlechasALista : public QObject {
public:
    // The filter is parented to the box, so it is destroyed with the box.
    FlechasALista(QLineEdit* caja, tav::widgets::FlexGrid* lista) : QObject(caja), lista_(lista) {
        caja->installEventFilter(this);
    }
    // Only the four movement keys are forwarded and consumed, so the box never sees them. Every
    // other event carries on to the box.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(lista_, e);
            return true;
        default:
            return false;
        }
    }

private:
    tav::widgets::FlexGrid* lista_;
};

} // namespace

VentanaBusqueda::VentanaBusqueda(const Textos& textos) {
    auto* raiz = new QVBoxLayout(this);
    Label2 = make<QLabel>(QStringLiteral("Label2"));
    ponertitulo(Label2, textos.titulo, 12);
    raiz->addWidget(Label2);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Opciones"));
    auto* opciones = new QHBoxLayout(Frame1);
    Option1 = make<QRadioButton>(QStringLiteral("Option1"), Frame1);
    Option1->setText(textos.opcion1);
    Option2 = make<QRadioButton>(QStringLiteral("Option2"), Frame1);
    Option2->setText(textos.opcion2);
    (textos.marcada == 1 ? Option1 : Option2)->setChecked(true);
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);
    raiz->addWidget(Frame1);

    auto* busqueda = new QHBoxLayout;
    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(textos.etiqueta);
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    busqueda->addWidget(Label1);
    busqueda->addWidget(Text1, 1);
    raiz->addLayout(busqueda);

    Grid1 = make<tav::widgets::FlexGrid>(QStringLiteral("Grid1"));
    Grid1->setFixedCols(0);
    Grid1->setCols(3);
    // The single row is the header; result rows go below it.
    Grid1->setRows(1);
    raiz->addWidget(Grid1, 1);

    Command4 = make<QPushButton>(QStringLiteral("Command4"));
    Command4->setText(QStringLiteral("Salir"));
    Command4->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Command4);
    raiz->addLayout(botones);

    on(Command4, &QPushButton::clicked, &VentanaBusqueda::Command4_Click);
    setCancelButton(Command4);

    // Ownership lies with Text1 through the QObject parent, so no pointer is kept.
    new FlechasALista(Text1, Grid1);
    onKeyPress(Text1, [this](int& keyAscii) {
        if (keyAscii == 13) {
            // Enter is zeroed in the box so the box does not process it further.
            keyAscii = 0;
            elegirfilaactual();
        }
    });
    on(Grid1, &tav::widgets::FlexGrid::keyPress, [this](int& keyAscii) {
        if (keyAscii == 13)
            elegirfilaactual();
    });
    // Shown, the window gives the box the focus.
    Text1->setFocus();
}

void VentanaBusqueda::elegirfilaactual() {
    // Cleared first, so a failed pick leaves no earlier code behind.
    bandi.reset();
    const int fila = Grid1->row();
    // Row 0 is the header and rows() is past the last row; only rows in between are listed
    // results.
    if (fila < 1 || fila >= Grid1->rows())
        return;
    const std::optional<qint64> codigo = Grid1->rowKey(fila);
    if (!codigo)
        return;
    bandi = codigo;
    entregar(*codigo);
}

void VentanaBusqueda::agregarBajoTitulo(QWidget* control) {
    // Index 1 places the control just under the title label and above the options frame.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, control);
}

std::optional<qint64> VentanaBusqueda::codigoelegido() {
    bandi.reset();
    Grid1->setCol(0);
    // A click on the header row picks nothing: only a listed row has a code.
    const int fila = Grid1->row();
    // A row below 1, or a click on the header row, returns none and leaves bandi empty.
    if (fila < 1 || Grid1->mouseRow() == 0)
        return std::nullopt;
    bandi = Grid1->rowKey(fila);
    return bandi;
}

void VentanaBusqueda::Command4_Click() {
    unload();
}
