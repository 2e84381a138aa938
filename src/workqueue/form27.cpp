/*
 * The result-filling window of the pending path. A lazily paged model feeds the invoice list.
 * Choosing an invoice empties the filling list, then loads the invoice's stored sheets into Grid2,
 * its queue units into Grid1 and its patient data into the labels. Three lists mirror the grids
 * row for row: unidades_ for Grid1, llenado_ for Grid3 and formatos_ for Grid2, with grid row r
 * matching list index r-1 below the header row. Every handler checks that range before indexing.
 * Command4_Click packs llenado_ into a Llenado for Form24, then refreshes the units and sheets
 * when a sheet was saved.
 */
#include "workqueue/form27.h"

#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"
#include "platform/widgets/flexgrid.h"
#include "results/abrirformatoguardado.h"
#include "results/listahojas.h"
#include "results/reglas/plantillas.h"
#include "shared/reglas/funciones.h"
#include "shared/reglas/sesion.h"
#include "workqueue/form24.h"
#include "workqueue/reglas/rutapendiente.h"

#include <algorithm>

#include <QAbstractListModel>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <limits>
#include <vector>

using funciones::UnidadCola;
using tav::dialogs::Answer;
using tav::dialogs::Buttons;
using tav::dialogs::Icon;
using tav::dialogs::msgbox;

namespace {

// Shown when quitarsinhoja reports that the unit could not be taken off the queue.
const QString kOtraEstacion =
    QStringLiteral("Este examen ya fue evaluado en otra estacion. No se guardo ningun cambio.");

// The invoices with queue rows, read a page at a time as the list scrolls.
class FacturasEnCola : public QAbstractListModel {
public:
    // Reads the first page in the constructor so the view has rows as soon as it is attached.
    explicit FacturasEnCola(QObject* parent) : QAbstractListModel(parent) { leer(); }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(numeros_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= int(numeros_.size()))
            return {};
        const qint64 numero = numeros_[size_t(index.row())];
        if (role == Qt::DisplayRole)
            return QString::number(numero);
        if (role == Qt::UserRole)
            return numero;
        return {};
    }
    // Stays true until a short page has been read; the view then stops calling fetchMore.
    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && !fin_; }
    void fetchMore(const QModelIndex& parent) override {
        if (!parent.isValid())
            tav::forms::guard(nullptr, [this] { leer(); });
    }

private:
    static constexpr int kPagina = 200;

    void leer() {
        if (fin_)
            return;
        // The last number held is the cursor for the next page. With 200 numbers held and the last
        // one 204, the next query asks for numbers after 204. The first query starts from the
        // smallest qint64.
        const qint64 despues = numeros_.empty() ? std::numeric_limits<qint64>::min() : numeros_.back();
        const QList<qint64> pagina = rutapendiente::facturasencola(despues, kPagina);
        // A page shorter than kPagina marks the end. With 137 rows the list is complete. With
        // exactly 200 rows one more fetch follows; it returns empty and then sets fin_.
        fin_ = pagina.size() < kPagina;
        // An empty page inserts nothing, because beginInsertRows needs last >= first.
        if (pagina.isEmpty())
            return;
        const int desde = int(numeros_.size());
        // The new rows follow the ones already held. With 200 held and 137 read, rows 200..336 are
        // announced.
        beginInsertRows({}, desde, desde + int(pagina.size()) - 1);
        numeros_.insert(numeros_.end(), pagina.begin(), pagina.end());
        endInsertRows();
    }

    std::vector<qint64> numeros_;
    bool fin_ = false;
};

// The filling list's shape, and the unit list's before an invoice is chosen.
void disenolista(tav::widgets::FlexGrid* grid) {
    // A header row plus one blank row, in five columns. Only code and description are visible;
    // column 2 still carries the correlativo, out of sight.
    grid->clear();
    grid->setRows(2);
    grid->setCols(5);
    grid->setTextMatrix(0, 3, QStringLiteral("CODIGO"));
    grid->setTextMatrix(0, 4, QStringLiteral("DESCRIPCION EXAMEN"));
    const int anchos[] = {0, 0, 0, 1000, 3000};
    for (int c = 0; c < 5; ++c)
        grid->setColWidth(c, anchos[c]);
}

// Sets the text and returns the label, so creation and captioning fit in one expression.
QLabel* etiqueta(QLabel* l, const QString& texto) {
    l->setText(texto);
    return l;
}

} // namespace

Form27::Form27() {
    setWindowTitle(QStringLiteral("Formatos de Impresion"));
    resizeTwips(13000, 8500);
    setFont(QFont(QStringLiteral("Verdana"), 8));

    Label2 = make<QLabel>(QStringLiteral("Label2"));
    Label3 = make<QLabel>(QStringLiteral("Label3"));
    Label7 = etiqueta(make<QLabel>(QStringLiteral("Label7")), QStringLiteral("Factura Selecionada"));
    Label8 = etiqueta(make<QLabel>(QStringLiteral("Label8")), QStringLiteral("000000"));
    Label5 = etiqueta(make<QLabel>(QStringLiteral("Label5")), QStringLiteral("Nombre del Paciente"));
    Label6 = etiqueta(make<QLabel>(QStringLiteral("Label6")), QStringLiteral("Edad"));
    Label9 = etiqueta(make<QLabel>(QStringLiteral("Label9")), QStringLiteral("Sexo "));
    Label10 = make<QLabel>(QStringLiteral("Label10"));
    Label4 = etiqueta(make<QLabel>(QStringLiteral("Label4")),
                      QStringLiteral("Facturas pendientes        de Resultados"));
    List1 = make<QListView>(QStringLiteral("List1"));
    // The model is parented to List1 and goes away with the view.
    List1->setModel(new FacturasEnCola(List1));
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setUniformItemSizes(true);
    List1->setFixedWidth(tav::forms::toPixels(1800));
    Grid1 = make<tav::widgets::FlexGrid>(QStringLiteral("Grid1"));
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral(">"));
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("<"));
    Command6 = makeButton(QStringLiteral("Command6"), QString());
    Command6->setIcon(QApplication::style()->standardIcon(QStyle::SP_TrashIcon));
    Command6->setToolTip(QStringLiteral("Quitar de la lista de llenado"));
    Grid3 = make<tav::widgets::FlexGrid>(QStringLiteral("Grid3"));
    Label1 = etiqueta(make<QLabel>(QStringLiteral("Label1")), QStringLiteral("Resultados Agregados"));
    Grid2 = make<tav::widgets::FlexGrid>(QStringLiteral("Grid2"));
    Grid2->setCols(4);
    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("   Acciones"));
    auto* acciones = new QVBoxLayout(Frame1);
    Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("Llenar Resultado"), Frame1, acciones);
    Command5 = makeButton(QStringLiteral("Command5"), QStringLiteral("Cancelar"), Frame1, acciones);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Salir"), Frame1, acciones);
    acciones->addStretch(1);

    auto* paciente = new QGridLayout;
    paciente->addWidget(Label7, 0, 0);
    paciente->addWidget(Label8, 0, 1);
    paciente->addWidget(Label5, 1, 0, 1, 2);
    paciente->addWidget(Label6, 2, 0);
    paciente->addWidget(Label9, 2, 1);
    auto* botones = new QVBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    botones->addWidget(Command6);
    botones->addStretch(1);
    auto* unidades = new QHBoxLayout;
    unidades->addWidget(Grid1, 3);
    unidades->addLayout(botones);
    unidades->addWidget(Grid3, 2);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Label4);
    izquierda->addWidget(List1, 1);
    auto* centro = new QVBoxLayout;
    centro->addLayout(paciente);
    centro->addLayout(unidades, 2);
    centro->addWidget(Label1);
    centro->addWidget(Grid2, 1);
    centro->addWidget(Label10);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(Label2);
    cuerpo->addLayout(izquierda);
    cuerpo->addLayout(centro, 1);
    cuerpo->addWidget(Frame1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label3);
    todo->addLayout(cuerpo, 1);

    on(List1, &QListView::clicked, &Form27::List1_Click);
    on(Grid1, &tav::widgets::FlexGrid::click, &Form27::Grid1_Click);
    on(Command1, &QPushButton::clicked, &Form27::Command1_Click);
    on(Command2, &QPushButton::clicked, &Form27::Command2_Click);
    on(Command6, &QPushButton::clicked, &Form27::Command6_Click);
    on(Command4, &QPushButton::clicked, &Form27::Command4_Click);
    on(Command5, &QPushButton::clicked, &Form27::Command5_Click);
    on(Command3, &QPushButton::clicked, &Form27::Command3_Click);
    on(Grid2, &tav::widgets::FlexGrid::click, &Form27::Grid2_Click);
}

void Form27::abrir() {
    // A new load lists the invoices afresh.
    tav::forms::unload<Form27>();
    tav::forms::get<Form27>().showModal();
}

void Form27::Form_Load() {
    // Until an invoice is chosen, Grid1 wears the filling list's empty shape.
    disenolista(Grid1);
    limpialista();
}

void Form27::limpialista() {
    Command4->setEnabled(false);
    llenado_.clear();
    mostrarllenado();
}

void Form27::mostrarllenado() {
    disenolista(Grid3);
    // The header row, then one row per unit, then a trailing blank row. Three units give 5 rows,
    // with units in rows 1..3.
    Grid3->setRows(int(llenado_.size()) + 2);
    for (int i = 0; i < llenado_.size(); ++i) {
        const UnidadCola& u = llenado_.at(i);
        Grid3->setTextMatrix(i + 1, 2, QString::number(u.correlativo));
        Grid3->setTextMatrix(i + 1, 3, QString::number(u.examen));
        Grid3->setTextMatrix(i + 1, 4, u.nombre);
    }
}

void Form27::mostrarunidades(const QList<UnidadCola>& unidades) {
    unidades_ = unidades;
    Grid1->clear();
    Grid1->setCols(6);
    // At least two rows, so an invoice without units still shows one blank row. Zero or one unit
    // both give 2 rows, which Command4_Click relies on.
    Grid1->setRows(1 + std::max(1, int(unidades.size())));
    const QString encabezados[] = {QString(),
                                   QStringLiteral("factura"),
                                   QStringLiteral("correlativo"),
                                   QStringLiteral("CODIGO"),
                                   QStringLiteral("NOMBRE_EXAMEN"),
                                   QStringLiteral("decrementado")};
    const int anchos[] = {300, 900, 1100, 900, 2500, 1300};
    for (int c = 0; c < 6; ++c) {
        Grid1->setTextMatrix(0, c, encabezados[c]);
        Grid1->setColWidth(c, anchos[c]);
    }
    for (int i = 0; i < unidades.size(); ++i) {
        const UnidadCola& u = unidades.at(i);
        Grid1->setTextMatrix(i + 1, 1, QString::number(u.factura));
        Grid1->setTextMatrix(i + 1, 2, QString::number(u.correlativo));
        Grid1->setTextMatrix(i + 1, 3, QString::number(u.examen));
        Grid1->setTextMatrix(i + 1, 4, u.nombre);
        Grid1->setTextMatrix(i + 1, 5, u.decrementado ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // The first unit is made current because Command1, Command6 and Command4 all read
    // Grid1->row().
    Grid1->setRow(1);
    Grid1->setCol(1);
}

void Form27::llenarformatos() {
    formatos_ = resultados::hojasdefactura(factura_);
    // The list ends in one empty row.
    resultados::listarhojas(*Grid2, formatos_, 1);
}

void Form27::List1_Click() {
    const QModelIndex actual = List1->currentIndex();
    if (!actual.isValid())
        return;
    // The old invoice's filling list is dropped first, so its units cannot reach the new invoice's
    // sheet.
    limpialista();
    factura_ = actual.data(Qt::UserRole).toLongLong();
    Label8->setText(QString::number(factura_));
    llenarformatos();
    mostrarunidades(funciones::unidadescola(factura_));
    // When no data is found, every patient label is blanked. Label10's date later becomes the
    // filling's fecha.
    const std::optional<rutapendiente::DatosFactura> datos =
        rutapendiente::datosfactura(factura_, tav::text::today());
    Label5->setText(datos ? datos->nombre : QString());
    Label6->setText(datos ? datos->edad : QString());
    Label9->setText(datos ? datos->sexo : QString());
    Label10->setText(datos ? datos->fecha : QString());
}

void Form27::Grid1_Click() {}

void Form27::Command1_Click() {
    const int fila = Grid1->row();
    // Row 0 is the header and rows past unidades_ are blank. An invoice without units therefore
    // adds nothing.
    if (fila < 1 || fila > unidades_.size())
        return;
    const UnidadCola unidad = unidades_.at(fila - 1);
    // Duplicates are judged by exam code, not by correlativo, so two units of the same exam cannot
    // share a filling list.
    for (const UnidadCola& u : llenado_) {
        // An exam goes on a sheet once.
        if (u.examen == unidad.examen)
            return;
    }
    llenado_.append(unidad);
    mostrarllenado();
    Grid3->setRow(1);
    Command4->setEnabled(true);
}

void Form27::Command2_Click() {
    const int fila = Grid3->row();
    if (fila < 1 || fila > llenado_.size())
        return;
    // The current row then stays in place, capped at the trailing blank row. With 3 units,
    // removing row 3 leaves row 3 current, now blank; removing row 1 leaves row 1 current on the
    // next unit.
    llenado_.removeAt(fila - 1);
    mostrarllenado();
    Grid3->setRow(std::min(fila, int(llenado_.size()) + 1));
}

void Form27::Command6_Click() {
    const int fila = Grid1->row();
    if (fila < 1 || fila > unidades_.size())
        return;
    // The default answer is No, so pressing Enter does not remove the unit.
    if (msgbox(QStringLiteral("Esta seguro que desea quitar de la lista de llenado el examen"),
               Buttons::YesNo, tav::dialogs::Icon::None, {}, Answer::No) != Answer::Yes)
        return;
    const UnidadCola unidad = unidades_.at(fila - 1);
    // The unit list is reloaded whether or not the removal succeeded, so Grid1 shows the queue as
    // it now stands.
    if (!rutapendiente::quitarsinhoja(factura_, unidad.correlativo))
        tav::dialogs::avisar(kOtraEstacion, Icon::Critical);
    mostrarunidades(funciones::unidadescola(factura_));
}

void Form27::Command4_Click() {
    rutapendiente::Llenado llenado;
    llenado.factura = factura_;
    llenado.paciente = Label5->text();
    llenado.fecha = Label10->text();
    for (const UnidadCola& u : llenado_)
        llenado.lista.append({u.factura, u.correlativo});
    // The current unit is passed only when Grid1's current row holds a unit.
    if (const int fila = Grid1->row(); fila >= 1 && fila <= unidades_.size())
        llenado.actual =
            resultados::EntradaCola{unidades_.at(fila - 1).factura, unidades_.at(fila - 1).correlativo};

    const std::optional<Form24::Abierta> abierta = Form24::elegir(llenado);
    // Only a saved sheet refreshes the units, now read through mostrardecrementados, and the
    // stored-sheet list.
    if (abierta && abierta->guardado) {
        mostrarunidades(funciones::mostrardecrementados(factura_));
        llenarformatos();
        if (abierta->plantilla == plantillas::Plantilla::FormatoEnBlanco ||
            abierta->plantilla == plantillas::Plantilla::QuimicaTextoLibre) {
            llenado_.clear();
            mostrarllenado();
        }
    }
    Command4->setEnabled(false);
    // One unit row or none left in the list closes the invoice when it still has queue rows.
    if (Grid1->rows() == 2)
        rutapendiente::cerrarfactura(factura_);
    // Every path, cancelled or saved, ends with an empty filling list and a two-row Grid3.
    llenado_.clear();
    Grid3->clear();
    Grid3->setRows(2);
}

void Form27::Command5_Click() {
    limpialista();
}

void Form27::Command3_Click() {
    unload();
}

void Form27::Grid2_Click() {
    // Fewer than three rows means only the header and the trailing blank row, so there is no sheet
    // to reopen.
    if (Grid2->rows() < 3)
        return;
    const int fila = Grid2->row();
    // A click on the header or on the trailing blank row warns the user instead of reopening a
    // sheet.
    if (fila < 1 || fila > formatos_.size()) {
        msgbox(QStringLiteral("Haga click sobre un resultado que no este vacio"));
        return;
    }
    reabrir(formatos_.at(fila - 1));
}

void Form27::reabrir(const resultados::HojaListada& formato) {
    // The list's template decides; a chemistry free-text sheet (or one of no template) opens nothing.
    if (formato.plantilla == plantillas::Plantilla::Ninguna ||
        formato.plantilla == plantillas::Plantilla::QuimicaTextoLibre)
        return;
    // Named by invoice and sheet number; laid out at the version it was stored with, read-only, with
    // the patient and the invoice's date on every template.
    const std::optional<resultados::Hoja> hoja = resultados::hojaguardada(factura_, formato.numformato);
    // When no stored sheet is found, idformatoactual becomes 0 and abrirformatoguardado still
    // receives the empty optional.
    idformatoactual = hoja ? hoja->idformato : 0;
    resultados::abrirformatoguardado(factura_, hoja, Label5->text(), Label10->text());
}
