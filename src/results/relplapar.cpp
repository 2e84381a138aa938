/*
 * A form that composes the parameter lines of a grid template. Form_Load fills the combo with the
 * stored grid templates, each with its code as item data. It fills List1 with every parameter,
 * held in parametros_ in the same order so that a List1 row indexes it. Choosing a template loads
 * its latest version into lineas_, the working list; the arrow buttons edit lineas_, and
 * mostrarlineas redraws List2 from it, so List2 rows index lineas_. Edits enable Guardar, which
 * saves lineas_ as a new version after a confirmation, while Vista Previa opens the composition
 * without saving.
 */
#include "results/relplapar.h"

#include "platform/dialogs/dialogs.h"
#include "results/reglas/hoja.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using tav::dialogs::Buttons;
using tav::dialogs::Icon;
using tav::dialogs::msgbox;

namespace {

// The selected row of a list, -1 when none is selected.
int filaelegida(const QListWidget* lista) {
    // A current item that is not selected counts as none, so an arrow button then does nothing to
    // the lines.
    const QListWidgetItem* item = lista->currentItem();
    return item && item->isSelected() ? lista->row(item) : -1;
}

} // namespace

// The grid layout puts the template choice on row 0, the list headings on row 1, the lists with
// their arrow columns on row 2 and the control panel on row 3; signals are connected last.
relplapar::relplapar() {
    setWindowTitle(QStringLiteral("Relacion Plantilla Parametros"));

    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("Seleccione la Plantilla"));
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    Combo1->setPlaceholderText(QStringLiteral(">>> Seleccione un valor <<<"));
    Combo1->setMinimumContentsLength(24);
    Pa = makeLabel(QStringLiteral("Pa"), QStringLiteral("PARAMETROS"));
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("Parametros Incluidos Actualmente"));
    List1 = make<QListWidget>(QStringLiteral("List1"));
    List2 = make<QListWidget>(QStringLiteral("List2"));
    for (QListWidget* lista : {List1, List2}) {
        lista->setUniformItemSizes(true);
        lista->setMinimumSize(260, 360);
    }

    // The arrow buttons have no text, only the style's standard arrow icon.
    auto flecha = [this](const char* nombre, QStyle::StandardPixmap dibujo) {
        QPushButton* b = makeButton(QString::fromLatin1(nombre), QString());
        b->setIcon(style()->standardIcon(dibujo));
        return b;
    };
    Command4 = flecha("Command4", QStyle::SP_ArrowRight);
    Command5 = flecha("Command5", QStyle::SP_ArrowLeft);
    Command1 = flecha("Command1", QStyle::SP_ArrowUp);
    Command2 = flecha("Command2", QStyle::SP_ArrowDown);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Panel de Control"));
    auto* panel = new QHBoxLayout(Frame1);
    Command7 = makeButton(QStringLiteral("Command7"), QStringLiteral("Vista Previa"), Frame1, panel);
    Command8 = makeButton(QStringLiteral("Command8"), QStringLiteral("Guardar"), Frame1, panel);
    Command6 = makeButton(QStringLiteral("Command6"), QStringLiteral("Cancelar"), Frame1, panel);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Salir"), Frame1, panel);

    auto* entre = new QVBoxLayout;
    entre->addStretch();
    entre->addWidget(Command4);
    entre->addWidget(Command5);
    entre->addStretch();
    auto* derecha = new QVBoxLayout;
    derecha->addStretch();
    derecha->addWidget(Command1);
    derecha->addWidget(Command2);
    derecha->addStretch();

    auto* raiz = new QGridLayout(this);
    auto* eleccion = new QHBoxLayout;
    eleccion->addWidget(Label1);
    eleccion->addWidget(Combo1);
    eleccion->addStretch();
    raiz->addLayout(eleccion, 0, 0, 1, 4);
    raiz->addWidget(Pa, 1, 0);
    raiz->addWidget(Label2, 1, 2);
    raiz->addWidget(List1, 2, 0);
    raiz->addLayout(entre, 2, 1);
    raiz->addWidget(List2, 2, 2);
    raiz->addLayout(derecha, 2, 3);
    raiz->addWidget(Frame1, 3, 0, 1, 4);

    on(Combo1, &QComboBox::activated, &relplapar::Combo1_Click);
    onKeyPress(Combo1, &relplapar::Combo1_KeyPress);
    on(Command1, &QPushButton::clicked, &relplapar::Command1_Click);
    on(Command2, &QPushButton::clicked, &relplapar::Command2_Click);
    on(Command3, &QPushButton::clicked, &relplapar::Command3_Click);
    on(Command4, &QPushButton::clicked, &relplapar::Command4_Click);
    on(Command5, &QPushButton::clicked, &relplapar::Command5_Click);
    on(Command6, &QPushButton::clicked, &relplapar::Command6_Click);
    on(Command7, &QPushButton::clicked, &relplapar::Command7_Click);
    on(Command8, &QPushButton::clicked, &relplapar::Command8_Click);
}

// Guardar stays disabled until an edit. Each template's code goes in as item data, which
// plantillaelegida reads back.
void relplapar::Form_Load() {
    Command8->setEnabled(false);
    // Only the grid templates are composed of parameter lines.
    for (const plantillas::Guardada& g : plantillas::guardadas()) {
        if (plantillas::esrejilla(g.plantilla))
            Combo1->addItem(g.nombre, plantillas::codigo(g.plantilla));
    }
    // Index -1 shows the placeholder; currentData is then empty, so plantillaelegida gives
    // Ninguna.
    Combo1->setCurrentIndex(-1);
    // Ordered by name, in the same order List1 receives the names below.
    parametros_ = plantillas::todoslosparametros();
    QStringList nombres;
    nombres.reserve(parametros_.size());
    for (const plantillas::Linea& p : parametros_)
        nombres.append(p.nombre);
    List1->addItems(nombres);
}

plantillas::Plantilla relplapar::plantillaelegida() const {
    return plantillas::desdecodigo(Combo1->currentData().toLongLong());
}

// Rebuilds List2 entirely from lineas_; a seleccion of -1 leaves no row current.
void relplapar::mostrarlineas(int seleccion) {
    List2->clear();
    QStringList nombres;
    for (const plantillas::Linea& l : lineas_)
        nombres.append(l.nombre);
    List2->addItems(nombres);
    List2->setCurrentRow(seleccion);
}

// Discards unsaved edits without asking. Guardar is disabled because the list now matches the
// stored version; a template with no version loads empty.
void relplapar::Combo1_Click() {
    Command8->setEnabled(false);
    const plantillas::Plantilla plantilla = plantillaelegida();
    lineas_ = plantillas::lineas(plantilla, plantillas::versionactual(plantilla));
    mostrarlineas(-1);
}

void relplapar::Combo1_KeyPress(int& KeyAscii) {
    KeyAscii = 0;
}

// Guardar is enabled before the selection check, so it turns on even when nothing is added. An
// ordinary parameter already in lineas_ only selects its existing row, while the line break may be
// added any number of times.
void relplapar::Command4_Click() {
    if (Combo1->currentIndex() < 0) {
        msgbox(QStringLiteral("Seleccione un formato antes de agregar parametros"), Buttons::Ok,
               Icon::Information);
        return;
    }
    Command8->setEnabled(true);
    const int elegido = filaelegida(List1);
    if (elegido < 0)
        return;
    // Safe as an index because List1 and parametros_ were filled once, in the same order.
    const plantillas::Linea& parametro = parametros_[elegido];
    if (!parametro.essalto()) {
        for (int i = 0; i < lineas_.size(); ++i) {
            if (lineas_[i].parametro == parametro.parametro) {
                List2->setCurrentRow(i);
                return;
            }
        }
    }
    lineas_.append(parametro);
    mostrarlineas(int(lineas_.size()) - 1);
}

// With no row selected, it only redraws the list, yet still enables Guardar.
void relplapar::Command5_Click() {
    Command8->setEnabled(true);
    const int fila = filaelegida(List2);
    if (fila >= 0)
        lineas_.removeAt(fila);
    mostrarlineas(-1);
}

// Selects the moved line at its new row, so repeated clicks keep moving the same line.
void relplapar::intercambiar(int fila, int otra) {
    lineas_.swapItemsAt(fila, otra);
    mostrarlineas(otra);
}

void relplapar::Command1_Click() {
    Command8->setEnabled(true);
    const int fila = filaelegida(List2);
    // Row 0 cannot move up.
    if (fila >= 1)
        intercambiar(fila, fila - 1);
}

void relplapar::Command2_Click() {
    Command8->setEnabled(true);
    const int fila = filaelegida(List2);
    // The last row cannot move down: with 3 lines, row 2 fails 2 < 2.
    if (fila >= 0 && fila < lineas_.size() - 1)
        intercambiar(fila, fila + 1);
}

// Clears the choice and the lines without writing anything; plantillaelegida then gives Ninguna.
void relplapar::Command6_Click() {
    Command8->setEnabled(false);
    Combo1->setCurrentIndex(-1);
    lineas_.clear();
    mostrarlineas(-1);
}

void relplapar::Command3_Click() {
    unload();
}

// Sends the codes in their order, line breaks included; the list may be empty.
void relplapar::Command7_Click() {
    const plantillas::Plantilla plantilla = plantillaelegida();
    if (plantilla == plantillas::Plantilla::Ninguna)
        return;
    QList<qint64> codigos;
    for (const plantillas::Linea& l : lineas_)
        codigos.append(l.parametro);
    // A preview has no sheet: its window cannot save, and printing it marks nothing.
    resultados::abrirhoja(resultados::vistaprevia(plantilla, codigos));
}

// The empty check is on lineas_, so a chosen template with no lines cannot be saved.
void relplapar::Command8_Click() {
    if (lineas_.isEmpty()) {
        msgbox(QStringLiteral("Seleccione un formato antes de Guardar"), Buttons::Ok, Icon::Information);
        return;
    }
    const QString pregunta = QStringLiteral("                      Modificacion Critica del Sistema\r\r"
                                            "Usted esta a punto de modificar su formato de resultados\r"
                                            "                   ¿Esta seguro que desea continuar?");
    // Answering No disables Guardar although the lines stay as edited; any further edit enables it
    // again.
    if (msgbox(pregunta, Buttons::YesNo) != tav::dialogs::Answer::Yes) {
        Command8->setEnabled(false);
        return;
    }
    const plantillas::Plantilla plantilla = plantillaelegida();
    QList<qint64> codigos;
    for (const plantillas::Linea& l : lineas_)
        codigos.append(l.parametro);
    const std::optional<qint64> version = plantillas::guardarversion(plantilla, codigos);
    if (!version) {
        // A parameter of the composition was deleted at another desk: nothing was written.
        tav::dialogs::avisar(tav::forms::failureText(), Icon::Critical);
        return;
    }
    // Example: enmensaje "Hematologia" with version 4 shows "El formato de Hematologia se ha
    // guardado con la version 4".
    Command8->setEnabled(false);
    msgbox(QStringLiteral("El formato de ") + plantillas::descripcion(plantilla).enmensaje +
           QStringLiteral(" se ha guardado con la version ") + QString::number(*version));
}
