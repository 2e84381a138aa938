/*
 * The work bench for pending exams. A tree groups them by exam or by patient. Clicking a row shows
 * its detail; "Agregar Examen" moves that row into seleccion_, which holds one patient's rows
 * only. The row then leaves the tree, the selection is listed in Grid1 and the template picker
 * appears. "Llenar Resultado" builds a sheet from the selection and the chosen template and opens
 * it. When that call reports true, the bench resets through Command5_Click. nodos_ holds the tree
 * items in the order they were built; contraer toggles only its first segundoniveltree entries,
 * and row searches start after them.
 */
#include "workqueue/form3view.h"

#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"
#include "platform/widgets/flexgrid.h"
#include "results/reglas/hoja.h"
#include "shared/reglas/sesion.h"
#include "workqueue/muestras.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using mesatrabajo::Detalle;
using mesatrabajo::Seleccion;
using tav::dialogs::Icon;
using tav::dialogs::msgbox;
using tav::forms::toPixels;

namespace {

// The picker's placeholder. Command6_Click takes this exact text to mean that no template was
// chosen.
const QString kElija = QStringLiteral(">>> Seleccione la Plantilla a Utilizar <<<");
const QString kReiniciada = QStringLiteral("Seleccione el Formato de Resultado");

// What a tree node carries besides its text.
constexpr int kClave = Qt::UserRole;
// Marks a grouping node; clicks on it show no detail.
constexpr int kAgrupa = Qt::UserRole + 1;
// The queue row's correlativo, used to read the detail and to find the node again when it is
// removed.
constexpr int kCorrelativo = Qt::UserRole + 2;
// The patient id, which quitarfila uses to keep the cursor on that patient's rows.
constexpr int kPaciente = Qt::UserRole + 3;

struct Columna {
    const char* encabezado;
    int ancho;
};
// Six columns. Column 0 is a narrow fixed column. Columns 4 and 5 have zero width but hold
// correlativo and factura.
const Columna kColumnas[] = {{"", 300},
                             {"                    EXAMEN", 3000},
                             {"        NOMBRE PACIENTE", 2700},
                             {"            EDAD", 2000},
                             {"", 0},
                             {"", 0}};

// The sunken panel style shared by the four detail value labels.
QLabel* valor(QLabel* etiqueta) {
    etiqueta->setFrameShape(QFrame::Panel);
    etiqueta->setFrameShadow(QFrame::Sunken);
    etiqueta->setMinimumWidth(toPixels(3500));
    return etiqueta;
}

} // namespace

Form3view::Form3view() {
    setWindowTitle(QStringLiteral("Mesa de Trabajo"));
    resizeTwips(14070, 9420);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Orden"));
    Option1 = make<QRadioButton>(QStringLiteral("Option1"));
    Option1->setText(QStringLiteral("Examen"));
    Option2 = make<QRadioButton>(QStringLiteral("Option2"));
    Option2->setText(QStringLiteral("Paciente"));
    Command3 = make<QPushButton>(QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("Actualizar Pendientes"));
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Contraer Arbol"));
    Command2 = make<QPushButton>(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Expandir Arbol"));
    TreeView1 = make<QTreeWidget>(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setFixedWidth(toPixels(5535));
    TreeView1->setMinimumHeight(toPixels(8535));

    auto* orden = new QHBoxLayout;
    orden->addWidget(Label1);
    orden->addWidget(Option1);
    orden->addWidget(Option2);
    orden->addStretch(1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command3);
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    auto* izquierda = new QVBoxLayout;
    izquierda->addLayout(orden);
    izquierda->addLayout(botones);
    izquierda->addWidget(TreeView1, 1);

    Frame1 = make<QFrame>(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Label3 = make<QLabel>(QStringLiteral("Label3"), Frame1);
    Label3->setText(QStringLiteral("Examen"));
    Label8 = valor(make<QLabel>(QStringLiteral("Label8"), Frame1));
    Label2 = make<QLabel>(QStringLiteral("Label2"), Frame1);
    Label2->setText(QStringLiteral("Paciente"));
    Label4 = valor(make<QLabel>(QStringLiteral("Label4"), Frame1));
    Label7 = make<QLabel>(QStringLiteral("Label7"), Frame1);
    Label7->setText(QStringLiteral("Sexo"));
    Label6 = valor(make<QLabel>(QStringLiteral("Label6"), Frame1));
    Label9 = make<QLabel>(QStringLiteral("Label9"), Frame1);
    Label9->setText(QStringLiteral("Edad"));
    Label5 = valor(make<QLabel>(QStringLiteral("Label5"), Frame1));
    Label11 = make<QLabel>(QStringLiteral("Label11"), Frame1);
    Label11->setVisible(false);
    Label12 = make<QLabel>(QStringLiteral("Label12"), Frame1);
    Label12->setVisible(false);
    Command4 = make<QPushButton>(QStringLiteral("Command4"), Frame1);
    Command4->setText(QStringLiteral("Agregar Examen"));
    Command5 = make<QPushButton>(QStringLiteral("Command5"), Frame1);
    Command5->setText(QStringLiteral("Cancelar"));
    auto* detalle = new QGridLayout(Frame1);
    const std::pair<QLabel*, QLabel*> filas[] = {
        {Label3, Label8}, {Label2, Label4}, {Label7, Label6}, {Label9, Label5}};
    for (int i = 0; i < 4; ++i) {
        detalle->addWidget(filas[i].first, i, 0);
        detalle->addWidget(filas[i].second, i, 1);
    }
    // Each button spans two detail rows, so the pair lines up with the four label rows.
    detalle->addWidget(Command4, 0, 2, 2, 1);
    detalle->addWidget(Command5, 2, 2, 2, 1);
    detalle->setColumnStretch(1, 1);

    Grid1 = make<tav::widgets::FlexGrid>(QStringLiteral("Grid1"));
    Grid1->setMinimumHeight(toPixels(2000));
    List1 = make<QListWidget>(QStringLiteral("List1"));
    List1->setVisible(false);
    Label10 = make<QLabel>(QStringLiteral("Label10"));
    Label10->setText(QStringLiteral("Seleccione la Plantilla"));
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    // An editable combo whose line edit is read-only. It can show the placeholder through
    // setEditText without letting the user type a template name.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr);
    // A template is only picked from the list.
    Combo1->lineEdit()->setReadOnly(true);
    Command6 = make<QPushButton>(QStringLiteral("Command6"));
    Command6->setText(QStringLiteral("Llenar Resultado"));
    // The picker stays hidden until the first row is added to the selection.
    for (QWidget* w :
         {static_cast<QWidget*>(Label10), static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Command6)})
        w->setVisible(false);
    Image1 = make<QLabel>(QStringLiteral("Image1"));
    Image1->setFixedSize(toPixels(7215), toPixels(4695));
    Image1->setScaledContents(true);

    auto* plantilla = new QHBoxLayout;
    plantilla->addWidget(Label10);
    plantilla->addWidget(Combo1, 1);
    plantilla->addWidget(Command6);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(Frame1);
    derecha->addWidget(Grid1, 1);
    derecha->addLayout(plantilla);
    derecha->addWidget(Image1, 0, Qt::AlignHCenter);
    derecha->addWidget(List1);

    auto* todo = new QHBoxLayout(this);
    todo->addLayout(izquierda);
    todo->addLayout(derecha, 1);

    // ImageList1 is indexed by template code and grows as codes appear. Codes that are not offered
    // on the bench keep empty entries. Bench codes 3 and 7 give a list of size 8, with entries 0-2
    // and 4-6 empty.
    for (const plantillas::Descripcion& d : plantillas::todas()) {
        if (!d.enmesa)
            continue;
        const qsizetype posicion = qsizetype(plantillas::codigo(d.plantilla));
        if (ImageList1.size() <= posicion)
            ImageList1.resize(posicion + 1);
        ImageList1[posicion] = muestras::plantilla(d.plantilla);
    }

    on(Command3, &QPushButton::clicked, &Form3view::Command3_Click);
    on(Command1, &QPushButton::clicked, &Form3view::Command1_Click);
    on(Command2, &QPushButton::clicked, &Form3view::Command2_Click);
    on(TreeView1, &QTreeWidget::itemClicked, &Form3view::TreeView1_Click);
    onKeyPress(TreeView1, &Form3view::TreeView1_KeyPress);
    on(Command4, &QPushButton::clicked, &Form3view::Command4_Click);
    on(Command5, &QPushButton::clicked, &Form3view::Command5_Click);
    on(Combo1, &QComboBox::activated, &Form3view::Combo1_Click);
    onKeyPress(Combo1, &Form3view::Combo1_KeyPress);
    on(Command6, &QPushButton::clicked, &Form3view::Command6_Click);
}

void Form3view::Form_Load() {
    // mesaabierta is 1 while the bench is loaded; Form_Unload sets it back to 0.
    mesaabierta = 1;
    nuevoidformato = 0;
    Option1->setChecked(true);
    llenararbol();
    limpiardetalle(false);
    Grid1->setRows(2);
    Grid1->setCols(6);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    encabezados();
    for (int c = 0; c < 6; ++c)
        Grid1->setColWidth(c, kColumnas[c].ancho);
    for (const mesatrabajo::OpcionPlantilla& p : mesatrabajo::plantillasofrecidas())
        Combo1->addItem(p.texto, plantillas::codigo(p.plantilla));
    // No item is current, so the placeholder shows and currentData is empty.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(kElija);
    Image1->clear();
}

void Form3view::Form_Unload(int& cancel) {
    Q_UNUSED(cancel)
    mesaabierta = 0;
}

void Form3view::encabezados() {
    for (int c = 0; c < 6; ++c)
        Grid1->setTextMatrix(0, c, QString::fromLatin1(kColumnas[c].encabezado));
}

void Form3view::limpiardetalle(bool conFactura) {
    for (QLabel* l : {Label4, Label5, Label6, Label8})
        l->clear();
    if (conFactura) {
        Label11->clear();
        Label12->clear();
    }
    mostrado_.reset();
}

void Form3view::llenararbol() {
    TreeView1->setVisible(false);
    TreeView1->clear();
    nodos_.clear();
    const bool porExamen = Option1->isChecked();
    const mesatrabajo::Arbol arbol =
        porExamen ? mesatrabajo::arbolporexamen(mesatrabajo::tiposexamen(),
                                                mesatrabajo::pendientes(mesatrabajo::Vista::Examen))
                  : mesatrabajo::arbolporpaciente(mesatrabajo::pendientes(mesatrabajo::Vista::Paciente));
    // The count is set even on the early return below. With nodos_ empty, contraer then toggles
    // nothing.
    segundoniveltree = arbol.agrupadores;
    // With nobody pending the patients' tree stays empty and hidden until the next rebuild.
    if (!porExamen && arbol.nodos.isEmpty())
        return;
    nodos_.reserve(arbol.nodos.size());
    QList<QTreeWidgetItem*> raices;
    QFont negrita = TreeView1->font();
    negrita.setBold(true);
    for (const mesatrabajo::Nodo& n : arbol.nodos) {
        // n.padre indexes nodos_, so a parent must come before its children in arbol.nodos.
        auto* item = n.padre < 0 ? new QTreeWidgetItem : new QTreeWidgetItem(nodos_[n.padre]);
        item->setText(0, n.texto);
        item->setData(0, kClave, n.clave);
        item->setData(0, kAgrupa, n.agrupa);
        item->setData(0, kCorrelativo, n.correlativo);
        item->setData(0, kPaciente, n.paciente);
        if (n.negrita)
            item->setFont(0, negrita);
        if (n.padre < 0)
            raices.append(item);
        nodos_.append(item);
    }
    // Children are attached through their parent's constructor, so only the roots are added to the
    // widget.
    TreeView1->addTopLevelItems(raices);
    contraer(false);
    if (!nodos_.isEmpty())
        TreeView1->setCurrentItem(nodos_.first());
    TreeView1->setVisible(true);
}

void Form3view::contraer(bool expandir) {
    TreeView1->setVisible(false);
    // qMin keeps the loop inside nodos_ when segundoniveltree is larger than the tree.
    const qsizetype n = qMin<qsizetype>(segundoniveltree, nodos_.size());
    for (qsizetype i = 0; i < n; ++i)
        nodos_[i]->setExpanded(expandir);
    TreeView1->setVisible(true);
}

void Form3view::Command3_Click() {
    llenararbol();
}

void Form3view::Command1_Click() {
    contraer(false);
}

void Form3view::Command2_Click() {
    contraer(true);
    // Only the exam view returns the cursor to the first node after expanding.
    if (Option1->isChecked() && !nodos_.isEmpty())
        TreeView1->setCurrentItem(nodos_.first());
}

void Form3view::TreeView1_Click() {
    // With nothing selected, the detail is cleared first, so a click on a group node leaves it
    // blank.
    if (seleccion_.vacia())
        limpiardetalle(false);
    QTreeWidgetItem* item = TreeView1->currentItem();
    if (!item || item->data(0, kAgrupa).toBool())
        return;
    const std::optional<Detalle> fila = mesatrabajo::detalle(item->data(0, kCorrelativo).toLongLong());
    if (!fila)
        return;
    // While rows are selected only rows of their patient are shown.
    if (!seleccion_.vacia() && mostrado_ && mostrado_->paciente != fila->paciente)
        return;
    mostrado_ = fila;
    Label4->setText(fila->nombre);
    Label5->setText(fila->edad);
    Label6->setText(fila->sexo);
    Label8->setText(fila->examen);
    // The hidden labels keep the row's invoice and correlativo.
    Label11->setText(QString::number(fila->factura));
    Label12->setText(QString::number(fila->correlativo));
}

void Form3view::TreeView1_KeyPress(int& keyAscii) {
    // Swallows every key, so the tree is driven by clicks only.
    keyAscii = 0;
}

void Form3view::Command4_Click() {
    switch (seleccion_.agregar(mostrado_)) {
    case Seleccion::Resultado::OtroPaciente:
        msgbox(QStringLiteral("No puede agregar examenes de un paciente distinto, intente nuevamente"),
               tav::dialogs::Buttons::Ok, Icon::Critical);
        // Also clears the hidden invoice labels and mostrado_, so the rejected row cannot be added
        // again without a new click.
        limpiardetalle(true);
        return;
    case Seleccion::Resultado::SinFila:
    case Seleccion::Resultado::Repetida:
        return;
    case Seleccion::Resultado::Agregada:
        break;
    }
    const Detalle& d = seleccion_.filas().last();
    mostrarseleccion();
    // Refreshing stays disabled while rows are selected; Command5_Click enables it again.
    Command3->setEnabled(false);
    Label10->setVisible(true);
    Combo1->setVisible(true);
    Command6->setVisible(true);
    // The search skips the grouping nodes. takeAt keeps nodos_ in step with the items that remain,
    // and only the first match is removed.
    for (qsizetype i = segundoniveltree; i < nodos_.size(); ++i) {
        if (nodos_[i]->data(0, kCorrelativo).toLongLong() == d.correlativo) {
            quitarfila(nodos_.takeAt(i), d.paciente);
            break;
        }
    }
}

void Form3view::quitarfila(QTreeWidgetItem* fila, qint64 paciente) {
    // The tree would make the next row current, often another patient's: the current node stays
    // with the patient being selected, on a row of theirs beside the one removed, else its group.
    QTreeWidgetItem* padre = fila->parent();
    const bool eraactual = TreeView1->currentItem() == fila;
    const int posicion = padre ? padre->indexOfChild(fila) : -1;
    // posicion was read before the delete. Afterwards the later siblings shift down by one, so
    // index posicion is the next sibling.
    delete fila;
    // Removing a row that is not current leaves the cursor alone. A root row has no siblings to
    // move to.
    if (!eraactual || !padre)
        return;
    QTreeWidgetItem* siguiente = padre;
    auto delpaciente = [&](int i) {
        QTreeWidgetItem* hermano = padre->child(i);
        return hermano && hermano->data(0, kPaciente).toLongLong() == paciente ? hermano : nullptr;
    };
    // The search goes forward, then backward. Take children A(p1), B(p2), C(p1) with A current and
    // removed: B is now at 0 and belongs to someone else, so C, at 1, becomes current.
    for (int i = posicion; i < padre->childCount(); ++i) {
        if (QTreeWidgetItem* h = delpaciente(i)) {
            siguiente = h;
            break;
        }
    }
    if (siguiente == padre) {
        for (int i = posicion - 1; i >= 0; --i) {
            if (QTreeWidgetItem* h = delpaciente(i)) {
                siguiente = h;
                break;
            }
        }
    }
    TreeView1->setCurrentItem(siguiente);
}

void Form3view::mostrarseleccion() {
    const QList<Detalle>& filas = seleccion_.filas();
    // The header, the selected rows and one trailing blank row, written from an empty Detalle with
    // its hidden ids left blank.
    Grid1->setRows(int(filas.size()) + 2);
    for (int i = 0; i <= filas.size(); ++i) {
        const Detalle d = i < filas.size() ? filas[i] : Detalle{};
        const bool vacia = i == filas.size();
        Grid1->setTextMatrix(i + 1, 1, d.examen);
        Grid1->setTextMatrix(i + 1, 2, d.nombre);
        Grid1->setTextMatrix(i + 1, 3, d.edad);
        Grid1->setTextMatrix(i + 1, 4, vacia ? QString() : QString::number(d.correlativo));
        Grid1->setTextMatrix(i + 1, 5, vacia ? QString() : QString::number(d.factura));
    }
    List1->clear();
    // The hidden List1 holds the invoices that the selection spans.
    for (qint64 factura : seleccion_.facturas())
        List1->addItem(QString::number(factura));
}

plantillas::Plantilla Form3view::plantillaelegida() const {
    // Each combo item's data is its template code; this maps that code back to a template.
    return plantillas::desdecodigo(Combo1->currentData().toLongLong());
}

void Form3view::Combo1_Click() {
    const plantillas::Plantilla plantilla = plantillaelegida();
    // When the template is refused for this many invoices, the combo falls back to the blank
    // format and Image1 is left unchanged.
    if (!mesatrabajo::plantillapermitida(plantilla, seleccion_.facturas().size())) {
        Combo1->setCurrentIndex(Combo1->findData(plantillas::codigo(plantillas::Plantilla::FormatoEnBlanco)));
        tav::dialogs::rechazar(
            Combo1,
            QStringLiteral(
                "Ha seleccionado examenes de diferente factura, solo puede usar formato en blanco"),
            Icon::Information);
        return;
    }
    // value gives an empty pixmap for a code past the end of ImageList1.
    Image1->setPixmap(ImageList1.value(plantillas::codigo(plantilla)));
}

void Form3view::Combo1_KeyPress(int& keyAscii) {
    keyAscii = 0;
}

void Form3view::Command5_Click() {
    resultadoguardado = 0;
    // Returns to the exam view, so the rebuild below groups by exam.
    Option1->setChecked(true);
    seleccion_.vaciar();
    Grid1->clear();
    Grid1->setCols(6);
    encabezados();
    mostrarseleccion();
    if (Label10->isVisible()) {
        Label10->setVisible(false);
        Combo1->setVisible(false);
        Command6->setVisible(false);
    }
    // The rebuild reads the pending rows again, so rows taken off the tree while selecting come
    // back if they are still pending.
    llenararbol();
    Image1->clear();
    if (!Command3->isEnabled())
        Command3->setEnabled(true);
    limpiardetalle(false);
    Label11->clear();
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(kReiniciada);
}

void Form3view::Command6_Click() {
    // The sheet takes its id inside its own save: the bench takes none.
    nuevoidformato = 0;
    idformatoactual = 0;

    const QString texto = Combo1->currentText();
    // With the placeholder still showing, the click does nothing and shows no message.
    if (texto == kElija)
        return;
    if (texto.isEmpty()) {
        tav::dialogs::rechazar(Combo1, QStringLiteral("Seleccione la Plantilla a Utilizar"));
        return;
    }
    Grid1->setCol(2);
    Grid1->setRow(1);
    const plantillas::Plantilla plantilla = plantillaelegida();
    // Nothing happens without selected rows or with no template chosen.
    if (seleccion_.vacia() || plantilla == plantillas::Plantilla::Ninguna)
        return;
    // A choice made before rows of a second invoice joined would store one invoice's sheet for
    // the other's exams: the rule of the choice holds here too.
    if (!mesatrabajo::plantillapermitida(plantilla, seleccion_.facturas().size())) {
        // Reapplies the choice's rule. The combo switches to the blank format, the user is told,
        // and a second press is needed.
        Combo1_Click();
        return;
    }
    const resultados::Hoja hoja =
        mesatrabajo::hojade(seleccion_, plantilla, tav::text::dateText(tav::text::today()));
    // The bench resets only when abrirhoja returns true; otherwise the selection and the chosen
    // template stay.
    if (resultados::abrirhoja(hoja)) {
        resultadoguardado = 1;
        Command5_Click();
    }
}
