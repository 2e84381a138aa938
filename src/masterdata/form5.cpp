#include "masterdata/form5.h"

#include "masterdata/interfaces.h"
#include "masterdata/reglas/pacientes.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/registry.h"
#include "platform/text/age.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/sesion.h"

#include "platform/widgets/datebox.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

using tav::dialogs::msgbox;

namespace {

// A listed patient's row keeps the patient as listed as its data; a row without one reads as code 0.
pacientes::Listado listadodefila(const tav::widgets::FlexGrid& grid, int fila) {
    return grid.rowData(fila).value<pacientes::Listado>();
}

qint64 pacientedefila(const tav::widgets::FlexGrid& grid, int fila) {
    return listadodefila(grid, fila).codigo;
}

QString flagText(bool v) {
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

// Which controls each mode enables. "Salir" and the search stay enabled in every mode.
struct Habilitados {
    bool acciones; // agregar, modificar, eliminar, Command1
    bool guardar;  // guardar, cancelar
    bool lista;    // Grid1
    bool campos;   // the text boxes, Combo2, DT, Frame2, Frame3
    bool seguro;   // Combo1, while "Con Seguro" is chosen
};

Habilitados habilitados(Form5::Modo modo) {
    switch (modo) {
    case Form5::Consulta:
        return {.acciones = true, .guardar = false, .lista = true, .campos = false, .seguro = false};
    case Form5::Agregando:
    case Form5::Modificando:
        return {.acciones = false, .guardar = true, .lista = false, .campos = true, .seguro = true};
    }
    return {};
}

} // namespace

Form5::Form5() : VentanaEdicion(QStringLiteral("Pantalla de Edicion de Pacientes"), 1) {
    Text2 = make<QLineEdit>(QStringLiteral("Text2"));
    Text3 = make<QLineEdit>(QStringLiteral("Text3"));
    Combo2 = make<QComboBox>(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    // The choice boxes show texts of their own (a stored value, "0 Sin Seguro") but take no typing.
    Combo2->lineEdit()->setReadOnly(true);
    Combo2->addItems({QStringLiteral("Masculino"), QStringLiteral("Femenino")});
    Combo2->setCurrentIndex(1);
    DT = make<tav::widgets::DateBox>(QStringLiteral("DT"));
    // A patient may be stored without a birth date.
    DT->setBlankAllowed(true);
    DT->setDate(tav::text::today());
    Label12 = make<QLabel>(QStringLiteral("Label12"));
    Text4 = make<QLineEdit>(QStringLiteral("Text4"));
    Text5 = make<QLineEdit>(QStringLiteral("Text5"));
    Text6 = make<QLineEdit>(QStringLiteral("Text6"));
    Text7 = make<QLineEdit>(QStringLiteral("Text7"));
    Text9 = make<QLineEdit>(QStringLiteral("Text9"));

    campo("Label1", QStringLiteral("Nombre del Paciente:"), Text2, 0, 0, 3);
    campo("Label3", QStringLiteral("Apellido del Paciente:"), Text3, 1, 0, 3);
    campo("Label4", QStringLiteral("Sexo:"), Combo2, 2, 0);
    campo("Label5", QStringLiteral("Fecha de Nacimiento:"), DT, 2, 2);
    campo("Label11", QStringLiteral("Edad:"), Label12, 3, 2);
    campo("Label6", QStringLiteral("Direccion:"), Text4, 4, 0, 3);
    campo("Label7", QStringLiteral("Telefono:"), Text5, 5, 0);
    campo("Label8", QStringLiteral("Celular:"), Text6, 5, 2);
    campo("Label9", QStringLiteral("Fax:"), Text7, 6, 0);
    campo("Label10", QStringLiteral("Correo:"), Text9, 6, 2);

    auto* lado = new QVBoxLayout;
    arriba->insertLayout(1, lado, 2);
    Frame2 = make<QGroupBox>(QStringLiteral("Frame2"));
    Frame2->setTitle(QStringLiteral("Asegurado"));
    auto* seguro = new QGridLayout(Frame2);
    Option1 = make<QRadioButton>(QStringLiteral("Option1"), Frame2);
    Option1->setText(QStringLiteral("Sin seguro"));
    Option2 = make<QRadioButton>(QStringLiteral("Option2"), Frame2);
    Option2->setText(QStringLiteral("Con Seguro"));
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"), Frame2);
    Combo1->setEditable(true);
    Combo1->lineEdit()->setReadOnly(true);
    QLabel* seguroEtiqueta = make<QLabel>(QStringLiteral("Label13"), Frame2);
    seguroEtiqueta->setText(QStringLiteral("Seguro:"));
    seguro->addWidget(Option1, 0, 0);
    seguro->addWidget(Option2, 0, 1);
    seguro->addWidget(seguroEtiqueta, 1, 0);
    seguro->addWidget(Combo1, 1, 1);
    // The insurer's code and name take the room the option captions leave.
    seguro->setColumnStretch(1, 1);
    lado->addWidget(Frame2);
    Frame3 = make<QGroupBox>(QStringLiteral("Frame3"));
    auto* adulto = new QHBoxLayout(Frame3);
    Check1 = make<QCheckBox>(QStringLiteral("Check1"), Frame3);
    Check1->setText(QStringLiteral("Evaluar como adulto"));
    adulto->addWidget(Check1);
    lado->addWidget(Frame3);
    Frame4 = make<QGroupBox>(QStringLiteral("Frame4"));
    Frame4->setTitle(QStringLiteral("Busqueda"));
    auto* busqueda = new QGridLayout(Frame4);
    Option3 = make<QRadioButton>(QStringLiteral("Option3"), Frame4);
    Option3->setText(QStringLiteral("Nombre"));
    Option4 = make<QRadioButton>(QStringLiteral("Option4"), Frame4);
    Option4->setText(QStringLiteral("Apellido"));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"), Frame4);
    busqueda->addWidget(Option3, 0, 0);
    busqueda->addWidget(Option4, 0, 1);
    busqueda->addWidget(Text1, 1, 0, 1, 2);
    lado->addWidget(Frame4);

    agregar = boton("agregar", QStringLiteral("Agregar"), QStringLiteral("Agregar un Paciente Nuevo"));
    modificar = boton("modificar", QStringLiteral("Modificar"), {});
    guardar = boton("guardar", QStringLiteral("Guardar"),
                    QStringLiteral("Almacena el paciente en la base de datos"));
    cancelar = boton("cancelar", QStringLiteral("Cancelar"),
                     QStringLiteral("Limpia todas las casillas para comenzar de nuevo"));
    eliminar = boton("eliminar", QStringLiteral("Eliminar"), QStringLiteral("Elimina el paciente"));
    Command1 = boton("Command1", QStringLiteral("Estado"), {});
    salir = boton("salir", QStringLiteral("Salir"), QStringLiteral("Volver al menu principal"));
    tav::widgets::marcarDescarte({cancelar, salir});

    crearGrilla(13);

    on(Text1, &QLineEdit::textChanged, &Form5::Text1_Change);
    on(Grid1, &tav::widgets::FlexGrid::click, &Form5::Grid1_Click);
    on(DT, &QLineEdit::textChanged, &Form5::DT_Change);
    on(agregar, &QPushButton::clicked, &Form5::agregar_Click);
    on(modificar, &QPushButton::clicked, &Form5::modificar_Click);
    on(guardar, &QPushButton::clicked, &Form5::guardar_Click);
    on(cancelar, &QPushButton::clicked, &Form5::cancelar_Click);
    on(eliminar, &QPushButton::clicked, &Form5::eliminar_Click);
    on(Command1, &QPushButton::clicked, &Form5::Command1_Click);
    on(salir, &QPushButton::clicked, &Form5::salir_Click);
    on(Option1, &QRadioButton::clicked, &Form5::Option1_Click);
    on(Option2, &QRadioButton::clicked, &Form5::Option2_Click);
    onKeyPress(Combo1, &Form5::Combo1_KeyPress);
    onKeyPress(Combo2, &Form5::Combo2_KeyPress);
}

QDate Form5::fechanacimiento() const {
    // The age follows the date as it is typed: none while the date shown is not whole.
    return DT->fechaMostrada();
}

void Form5::setFechanacimiento(const QDate& date) {
    DT->setDate(date);
}

void Form5::CANCELA() {
    ponermodo(Consulta);
}

void Form5::ponermodo(Modo modo) {
    modoedicion = modo;
    const Habilitados h = habilitados(modo);
    for (QWidget* w : std::initializer_list<QWidget*>{agregar, modificar, eliminar, Command1})
        w->setEnabled(h.acciones);
    guardar->setEnabled(h.guardar);
    cancelar->setEnabled(h.guardar);
    Grid1->setEnabled(h.lista);
    for (QWidget* w : std::initializer_list<QWidget*>{Text2, Text3, Text4, Text5, Text6, Text7, Text9, Combo2,
                                                      DT, Frame2, Frame3})
        w->setEnabled(h.campos);
    ponerseguro();
}

void Form5::ponerseguro() {
    Combo1->setEnabled(habilitados(modoedicion).seguro && Option2->isChecked());
}

void Form5::configurar_grilla() {
    static const char* const encabezados[] = {"CODIGO",     "NOMBRE",    "APELLIDO",  "SEXO",   "NACIMIENTO",
                                              "TEL",        "CEL",       "DIRECCION", "CORREO", "FAX",
                                              "COD SEGURO", "ASEGURADO", "ADULTO"};
    // Phones, e-mail and fax show whole.
    static const int anchos[] = {-1, 2500, 2500, 1100, 1100, 1500, 1500, 3500, 3000, 1500, 0, 0, 0};
    Grid1->setCols(13);
    for (int c = 0; c < 13; ++c) {
        Grid1->setTextMatrix(0, c, QString::fromLatin1(encabezados[c]));
        // A shown column is never narrower than its header; the birth dates fit under theirs.
        if (anchos[c] >= 0)
            Grid1->setColWidth(c, anchos[c] > 0 ? std::max(anchos[c], Grid1->headerWidth(c)) : 0);
    }
}

void Form5::calculoedad() {
    Label12->setText(pacientes::edadviva(fechanacimiento(), tav::text::today()));
}

// The age text the window writes after a load, a save, "Cancelar" and a delete before or instead
// of calculoedad: the whole years of the full age text, so the two never disagree.
void Form5::edadcorta() {
    Label12->setText(pacientes::edadcorta(fechanacimiento(), tav::text::today()));
}

void Form5::Form_Load() {
    pantallaactual = paneles::Pacientes;
    ponermodo(Consulta);
    configurar_grilla();
    Option3->setChecked(true);
    if (llenarlista() == 0) {
        msgbox(QStringLiteral("no existe ningun paciente creado hasta el momento"));
        return;
    }
    cargarfila(1);
    edadcorta();
    calculoedad();
    mostrarseguro();
}

void Form5::escribirfila(int fila, const pacientes::Listado& p) {
    const QString celdas[] = {QString::number(p.codigo),
                              p.nombre,
                              p.apellido,
                              p.sexo,
                              tav::text::dateText(p.nacimiento),
                              p.telefono,
                              p.celular,
                              p.direccion,
                              p.correo,
                              p.fax,
                              QString::number(p.seguro),
                              flagText(p.asegurado),
                              flagText(p.adulto)};
    for (int c = 0; c < 13; ++c)
        Grid1->setTextMatrix(fila, c, celdas[c]);
    Grid1->setRowData(fila, QVariant::fromValue(p));
}

// The first 50 patients in first-name order, each written into the grid's last row, after which
// the grid gets one more row: the list ends with an empty row. Returns the number of patients.
int Form5::llenarlista() {
    const QList<pacientes::Listado> lista = pacientes::listados();
    return llenarfilas(int(lista.size()), [&](int fila, int i) { escribirfila(fila, lista[i]); });
}

// Copies the patient listed in row `fila` into the fields, the insurer as its bare code.
void Form5::copiarcampos(int fila) {
    const pacientes::Listado p = listadodefila(*Grid1, fila);
    Text2->setText(p.nombre);
    Text3->setText(p.apellido);
    Combo2->setEditText(p.sexo);
    setFechanacimiento(p.nacimiento);
    Text5->setText(p.telefono);
    Text6->setText(p.celular);
    Text4->setText(p.direccion);
    Text9->setText(p.correo);
    Text7->setText(p.fax);
    // The bare code shows as it is until mostrarseguro() names the insurer.
    mostrarentrada(QString::number(p.seguro), p.seguro);
    if (p.asegurado)
        Option2->setChecked(true);
    else
        Option1->setChecked(true);
    Check1->setChecked(p.adulto);
}

// Loads list row `fila` into the fields. A row that holds no patient (the empty last row, the
// header) leaves no patient shown: the code becomes 0 and the fields are emptied.
void Form5::cargarfila(int fila) {
    pacienteactual = fila > 0 ? pacientedefila(*Grid1, fila) : 0;
    if (pacienteactual == 0) {
        for (QLineEdit* t : {Text2, Text3, Text4, Text5, Text6, Text7, Text9})
            t->clear();
        Combo2->setEditText(QString());
        Combo1->clear();
        Combo1->setEditText(QString());
        setFechanacimiento(QDate());
        Option1->setChecked(true);
        Check1->setChecked(false);
        return;
    }
    copiarcampos(fila);
}

void Form5::mostrarentrada(const QString& texto, qint64 codigo) {
    Combo1->clear();
    Combo1->addItem(texto, codigo);
    Combo1->setCurrentIndex(0);
}

std::optional<qint64> Form5::seguromostrado() const {
    if (Combo1->currentIndex() < 0)
        return std::nullopt;
    return Combo1->currentData().toLongLong();
}

void Form5::volverseguroanterior() {
    Combo1->setCurrentIndex(codigoanterior ? Combo1->findData(*codigoanterior) : -1);
    Combo1->setEditText(seguroanterior);
}

void Form5::mostrarseguro() {
    const qint64 codigo = seguromostrado().value_or(0);
    if (codigo != 0) {
        Option2->setChecked(true);
        if (const std::optional<QString> entrada = pacientes::seguro(codigo))
            mostrarentrada(*entrada, codigo);
    } else {
        mostrarentrada(QStringLiteral("0 Sin Seguro"), 0);
        Option1->setChecked(true);
    }
}

void Form5::Text1_Change() {
    Grid1->setRows(1);
    configurar_grilla();
    if (!Option3->isChecked() && !Option4->isChecked())
        return;
    const QList<pacientes::Listado> lista = pacientes::listados(Option4->isChecked(), Text1->text());
    agregarfilas(int(lista.size()), [&](int fila, int i) { escribirfila(fila, lista[i]); });
}

void Form5::Grid1_Click() {
    const int fila = Grid1->row();
    if (fila == 0)
        return;
    pacienteactual = pacientedefila(*Grid1, fila);
    if (pacienteactual == 0)
        return;
    copiarcampos(fila);
    calculoedad();
    mostrarseguro();
}

void Form5::DT_Change() {
    calculoedad();
}

void Form5::llenarseguros() {
    Combo1->clear();
    const QList<pacientes::EntradaSeguro> entradas = pacientes::seguros();
    for (const pacientes::EntradaSeguro& e : entradas)
        Combo1->addItem(e.texto, e.codigo);
    // Filling the list chooses no entry: the box stays empty until the user picks one.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    if (entradas.isEmpty() && modoedicion == Agregando)
        msgbox(QStringLiteral("No exiaten seguros creados hasta el momento"));
}

void Form5::agregar_Click() {
    Label12->setText(QStringLiteral(" 0 años "));
    Option1->setChecked(true);
    mostrarentrada(QStringLiteral("0 Sin Seguro"), 0);
    ponermodo(Agregando);
    for (QLineEdit* t : {Text2, Text3, Text4, Text5, Text6, Text7, Text9})
        t->clear();
    DT->setDate(tav::text::today());
    Text2->setFocus();
    llenarseguros();
}

void Form5::modificar_Click() {
    // With no patient shown there is nothing to change.
    if (pacienteactual == 0)
        return;
    seguroanterior.clear();
    if (Option1->isChecked())
        mostrarentrada(QStringLiteral("0 Sin Seguro"), 0);
    ponermodo(Modificando);
    seguroanterior = Combo1->currentText();
    codigoanterior = seguromostrado();
    llenarseguros();
    volverseguroanterior();
}

std::optional<pacientes::Datos> Form5::leercampos() {
    const std::optional<QDate> nacimiento = DT->fecha();
    if (!nacimiento)
        return std::nullopt;
    return pacientes::Datos{Text2->text(), Text3->text(),        Combo2->currentText(), *nacimiento,
                            Text5->text(), Text6->text(),        Text4->text(),         Text9->text(),
                            Text7->text(), Option2->isChecked(), seguromostrado(),      Check1->isChecked()};
}

std::optional<VentanaEdicion::Rechazo> Form5::rechazo(pacientes::Falta falta, const pacientes::Datos& datos) {
    switch (falta) {
    case pacientes::Falta::Nada:
        break;
    case pacientes::Falta::Nombre:
        return Rechazo{QStringLiteral("Debe ingresar el nombre"), Text2};
    case pacientes::Falta::Apellido:
        return Rechazo{QStringLiteral("Debe ingresar el apellido"), Text3};
    case pacientes::Falta::Nacimiento:
        return Rechazo{pacientes::textonacimiento(datos.nacimiento), DT, tav::dialogs::Icon::Warning};
    case pacientes::Falta::Seguro:
        return Rechazo{QStringLiteral("Debe ingresar el seguro"), Combo1};
    case pacientes::Falta::SeguroCero:
        return Rechazo{QStringLiteral("el codigo del seguro no puede ser 0 Sin Seguro"), Combo1};
    }
    return std::nullopt;
}

void Form5::guardar_Click() {
    // The fields are read once: those values serve the checks, the insurer rule and the write.
    const std::optional<pacientes::Datos> leidos = leercampos();
    if (!leidos)
        return;
    const pacientes::Datos& datos = *leidos;
    if (const std::optional<Rechazo> r = rechazo(pacientes::revisar(datos, tav::text::today()), datos)) {
        tav::dialogs::rechazar(r->foco, r->texto, r->icono);
        return;
    }

    if (modoedicion == Agregando) {
        pacientes::agregar(datos);
        msgbox(QStringLiteral("El paciente se ingreso exitosamente"));
    } else if (modoedicion == Modificando) {
        const pacientes::ResultadoCambio r = pacientes::modificar(pacienteactual, datos);
        if (r.cambio == pacientes::Cambio::SeguroConCuentas) {
            msgbox(QStringLiteral(
                "No puede cambiar el seguro del paciente ya que tiene cuentas por cobrar pendientes"));
            (r.seguro != 0 ? Option2 : Option1)->setChecked(true);
            ponerseguro();
            volverseguroanterior();
            return;
        }
        msgbox(QStringLiteral("El paciente se modifico exitosamente"));
    } else {
        return;
    }
    CANCELA();
    recargar();
    // "Guardar" is disabled now and Qt would hand the focus on to "Eliminar": the next patient is
    // added from "Agregar".
    agregar->setFocus();
}

// After a save or a delete: the list from the start, the first listed patient in the fields.
void Form5::relistar() {
    Grid1->clear();
    Grid1->setRows(2);
    Grid1->setCols(13);
    configurar_grilla();
    llenarlista();
    cargarfila(1);
    Text1->clear();
    edadcorta();
}

// After a save: the list from the start, the first listed patient in the fields.
void Form5::recargar() {
    relistar();
    calculoedad();
    mostrarseguro();
}

void Form5::cancelar_Click() {
    CANCELA();
    cargarfila(Grid1->row());
    edadcorta();
    // The insurer named as a load or a click names it, not left as its bare code.
    if (pacienteactual != 0)
        mostrarseguro();
}

void Form5::eliminar_Click() {
    if (pacienteactual == 0)
        return;
    if (pacientes::tienefacturas(pacienteactual)) {
        msgbox(QStringLiteral("El paciente posee transacciones con nosotros no puede ser eliminado"));
        return;
    }
    if (msgbox(QStringLiteral("Esta seguro de querer eliminar el paciente"), tav::dialogs::Buttons::YesNo,
               tav::dialogs::Icon::None, {}, tav::dialogs::Answer::No) != tav::dialogs::Answer::Yes)
        return;
    pacientes::eliminar(pacienteactual);
    msgbox(QStringLiteral("El paciente fue eliminado existosamente"));
    CANCELA();
    relistar();
}

void Form5::Command1_Click() {
    HistorialPaciente* historial = tav::forms::Registry<HistorialPaciente>::load();
    if (!historial)
        return;
    historial->mostrarhistorial(PacienteHistorial{pacienteactual,
                                                  Text2->text() + QLatin1Char(' ') + Text3->text(),
                                                  Combo2->currentText(), Label12->text(), Text4->text()});
}

void Form5::Option1_Click() {
    ponerseguro();
}

void Form5::Option2_Click() {
    ponerseguro();
}

void Form5::Combo1_KeyPress(int& keyAscii) {
    keyAscii = 0;
}

void Form5::Combo2_KeyPress(int& keyAscii) {
    keyAscii = 0;
}
