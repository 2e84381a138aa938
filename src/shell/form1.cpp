/*
 * Lists the accounts of empleados in a grid and edits them in boxes below it. The window switches
 * between three modes through ponermodo: looking (Mirando), adding and modifying. Each mode
 * decides which of the grid, the navigation buttons and the boxes with Guardar/Cancelar are
 * usable. codigo follows the grid's selected row through cargarfila, and Guardar sends the boxes,
 * as read by leercajas, to empleados::agregar or empleados::modificar according to the mode. The
 * reply is turned into a message aimed at the box at fault. Deleting is refused when it would
 * remove the last account of role 1.
 */
#include "shell/form1.h"

#include "platform/data/db.h"
#include "platform/data/recordset.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/datagrid.h"
#include "shared/titulo.h"
#include "shell/reglas/empleados.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using namespace tav;

namespace {

// Every column of `empleados` but the password, in table order: the hash never reaches the list.
// Each shows under the caption of its box; `fecha_nacimiento` holds the date of joining.
const QList<widgets::DataGrid::Column>& columnas() {
    // The field names feed both the grid's columns and the field list that abrirlista passes to
    // empleados::lista, so the two stay in step. The last value of each entry is the column width
    // in twips.
    static const QList<widgets::DataGrid::Column> c = {
        {QStringLiteral("cod_empleado"), QStringLiteral("Codigo"), 900},
        {QStringLiteral("nombre_empleado"), QStringLiteral("Nombre"), 2000},
        {QStringLiteral("apellido_empleado"), QStringLiteral("Apellido"), 2000},
        {QStringLiteral("direccion_empleado"), QStringLiteral("Direccion"), 3000},
        {QStringLiteral("tel_empleado"), QStringLiteral("Telefono"), 1500},
        {QStringLiteral("cel_empleado"), QStringLiteral("Celular"), 1500},
        {QStringLiteral("fecha_nacimiento"), QStringLiteral("Fecha de Ingreso"), 1600},
        {QStringLiteral("rol"), QStringLiteral("Rol"), 600},
        {QStringLiteral("usuario"), QStringLiteral("Usuario"), 1500},
    };
    return c;
}

// Which controls each mode enables: the grid, "Agregar"/"Eliminar"/"Modificar", and "Guardar"/
// "Cancelar" with the boxes. Modifying leaves the grid usable.
struct Habilitados {
    bool lista;
    bool navegar;
    bool editar;
};

// Each mode gives the grid, the navigation buttons and the editing controls, in that order. Adding
// locks the grid so the selection cannot reload the boxes over what is being typed.
Habilitados habilitados(Form1::Modo modo) {
    switch (modo) {
    case Form1::Modo::Agregando:
        return {false, false, true};
    case Form1::Modo::Modificando:
        return {true, false, true};
    case Form1::Modo::Mirando:
        break;
    }
    return {true, true, false};
}

} // namespace

Form1::Form1() {
    setWindowFlags(Qt::FramelessWindowHint);
    resizeTwips(13995, 7560);
    setChildPlace(paneles::kLeft, paneles::kTop);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    ponertitulo(Label1, QStringLiteral("Control de Empleados"), 14);
    Label1->setStyleSheet(QStringLiteral("color: #1d4f86;"));

    DataGrid1 = make<widgets::DataGrid>(QStringLiteral("DataGrid1"));
    DataGrid1->setColumns(columnas());
    // The recordset is owned by the window and reopened by abrirlista with the listed fields.
    lista_ = new data::Recordset(data::readOnlyCommand(QStringLiteral("empleados")), this);

    auto caja = [this](QLabel*& rotulo, QLineEdit*& texto, const char* nRotulo, const char* nTexto,
                       const QString& leyenda) {
        rotulo = make<QLabel>(QString::fromLatin1(nRotulo));
        rotulo->setText(leyenda);
        texto = make<QLineEdit>(QString::fromLatin1(nTexto));
    };
    caja(Label2, Text1, "Label2", "Text1", QStringLiteral("Nombre Empleado:"));
    caja(Label3, Text2, "Label3", "Text2", QStringLiteral("Apellido Empleado:"));
    caja(Label4, Text3, "Label4", "Text3", QStringLiteral("Direccion Domicilio:"));
    caja(Label5, Text4, "Label5", "Text4", QStringLiteral("Telefono:"));
    caja(Label6, Text5, "Label6", "Text5", QStringLiteral("Celular:"));
    caja(Label7, Text6, "Label7", "Text6", QStringLiteral("Fecha de Ingreso"));
    caja(Label8, Text7, "Label8", "Text7", QStringLiteral("Usuario:"));

    Label9 = make<QLabel>(QStringLiteral("Label9"));
    Label9->setText(QStringLiteral("Rol Sistema:"));
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    // The combo is editable only so that its text can show a stored role entry that is not in its
    // list. The line edit is read-only, and Combo1_KeyPress drops keys, so a role is only picked
    // from the list. Each item carries 1 or 2 as its data.
    Combo1->setEditable(true);
    Combo1->lineEdit()->setReadOnly(true);
    Combo1->addItem(QStringLiteral("1     Administrador"), 1);
    Combo1->addItem(QStringLiteral("2     Usuario Limitado"), 2);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Panel de Control"));
    auto* marco = new QVBoxLayout(Frame1);
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Agregar"), Frame1, marco);
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Eliminar"), Frame1, marco);
    Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("Modificar"), Frame1, marco);
    Command5 = makeButton(QStringLiteral("Command5"), QStringLiteral("Guardar"), Frame1, marco);
    Command6 = makeButton(QStringLiteral("Command6"), QStringLiteral("Cancelar"), Frame1, marco);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Salir"), Frame1, marco);
    marco->addStretch();

    auto* campos = new QGridLayout;
    // Room between each box and the caption of the next column ("Fecha de Ingreso" has no colon).
    campos->setHorizontalSpacing(12);
    const QList<QPair<QLabel*, QWidget*>> filas = {{Label2, Text1}, {Label3, Text2}, {Label4, Text3},
                                                   {Label5, Text4}, {Label6, Text5}, {Label7, Text6},
                                                   {Label8, Text7}, {Label9, Combo1}};
    // Four rows per pair of columns: i = 4 (Label6, Text5) lands at row 0 in columns 2 and 3, and
    // i = 7 (Label9, Combo1) at row 3 in columns 2 and 3.
    for (int i = 0; i < filas.size(); ++i) {
        campos->addWidget(filas[i].first, i % 4, (i / 4) * 2);
        campos->addWidget(filas[i].second, i % 4, (i / 4) * 2 + 1);
    }
    auto* abajo = new QHBoxLayout;
    abajo->addLayout(campos, 1);
    abajo->addWidget(Frame1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    todo->addWidget(DataGrid1, 1);
    todo->addLayout(abajo);

    on(Command1, &QPushButton::clicked, &Form1::Command1_Click);
    on(Command2, &QPushButton::clicked, &Form1::Command2_Click);
    on(Command3, &QPushButton::clicked, &Form1::Command3_Click);
    on(Command4, &QPushButton::clicked, &Form1::Command4_Click);
    on(Command5, &QPushButton::clicked, &Form1::Command5_Click);
    on(Command6, &QPushButton::clicked, &Form1::Command6_Click);
    onKeyPress(Combo1, &Form1::Combo1_KeyPress);
    on(DataGrid1, &widgets::DataGrid::selChange, &Form1::DataGrid1_SelChange);
}

void Form1::Form_Load() {
    abrirlista();
    // Mirando is set before the first row is loaded, so the boxes open filled but locked.
    ponermodo(Modo::Mirando);
    cargarfila();
}

void Form1::CANCELA() {
    ponermodo(Modo::Mirando);
    cargarfila();
}

void Form1::Command1_Click() {
    ponermodo(Modo::Agregando);
    // vaciar does not touch the Usuario box, so it is emptied separately for a new account.
    vaciar();
    Text7->clear();
    Text1->setFocus();
}

void Form1::Command4_Click() {
    ponermodo(Modo::Modificando);
}

void Form1::Command5_Click() {
    if (modo_ == Modo::Agregando)
        agregar();
    else if (modo_ == Modo::Modificando)
        modificar();
}

void Form1::Command6_Click() {
    CANCELA();
}

void Form1::Command3_Click() {
    unload();
}

void Form1::Command2_Click() {
    // This check comes before the confirmation, so the question is not asked when the deletion
    // would be refused anyway.
    if (empleados::ultimoadministrador(codigo)) {
        dialogs::msgbox(empleados::textoultimoadministrador(), dialogs::Buttons::Ok, dialogs::Icon::Critical);
        return;
    }
    if (dialogs::msgbox(QStringLiteral("¿ Esta seguro que desea eliminar el registro ?"),
                        dialogs::Buttons::YesNo, dialogs::Icon::None, {},
                        dialogs::Answer::No) != dialogs::Answer::Yes)
        return;
    // eliminar reports its own result, so the deletion can still be refused after the
    // confirmation.
    if (empleados::eliminar(codigo) != empleados::Resultado::Guardado) {
        // The row went, or the other administrators lost their role, at another desk meanwhile.
        dialogs::avisar(forms::failureText(), dialogs::Icon::Critical);
        return;
    }
    // The list is reopened so the deleted row disappears from the grid.
    abrirlista();
    vaciar();
    dialogs::msgbox(QStringLiteral("El registro ha sido eliminado satisfactoriamente"));
}

void Form1::Combo1_KeyPress(int& keyAscii) {
    // Setting the key to 0 discards it, so typing never changes the role shown.
    keyAscii = 0;
}

void Form1::DataGrid1_SelChange() {
    cargarfila();
}

void Form1::abrirlista() {
    QStringList campos;
    for (const widgets::DataGrid::Column& c : columnas())
        campos << c.field;
    lista_->open(empleados::lista(campos));
    DataGrid1->setDataSource(lista_);
    DataGrid1->refresh();
}

void Form1::cargarfila() {
    // A negative row means nothing is selected, as with an empty list. codigo becomes 0 and every
    // box is emptied.
    if (DataGrid1->row() < 0) {
        codigo = 0;
        vaciar();
        Text7->clear();
        return;
    }
    codigo = DataGrid1->field(QStringLiteral("cod_empleado")).toLongLong();
    const std::pair<QLineEdit*, const char*> cajas[] = {
        {Text1, "nombre_empleado"}, {Text2, "apellido_empleado"}, {Text3, "direccion_empleado"},
        {Text4, "tel_empleado"},    {Text5, "cel_empleado"},      {Text6, "fecha_nacimiento"}};
    for (const auto& [caja, campo] : cajas)
        caja->setText(DataGrid1->fieldText(QString::fromLatin1(campo)));
    // The role stored shows as it is; a save keeps it as the role it stands for.
    const QVariant rol = DataGrid1->field(QStringLiteral("rol"));
    // The current index points at the list entry for the role the stored value stands for, while
    // the edit text shows the entry built from the stored value itself.
    Combo1->setCurrentIndex(Combo1->findData(empleados::rolde(rol.toInt())));
    Combo1->setEditText(empleados::textorol(rol));
    Text7->setText(DataGrid1->fieldText(QStringLiteral("usuario")));
}

void Form1::ponermodo(Modo modo) {
    // modo_ is set first; Command5_Click reads it to choose between adding and modifying.
    modo_ = modo;
    const Habilitados h = habilitados(modo);
    DataGrid1->setEnabled(h.lista);
    for (QPushButton* b : {Command1, Command2, Command4})
        b->setEnabled(h.navegar);
    for (QWidget* w : std::initializer_list<QWidget*>{Command5, Command6, Text1, Text2, Text3, Text4, Text5,
                                                      Text6, Text7, Combo1})
        w->setEnabled(h.editar);
}

std::optional<int> Form1::rolelegido() const {
    const QVariant rol = Combo1->currentData();
    // With no entry chosen (index -1, as after vaciar) the data is invalid and no role is
    // returned.
    if (!rol.isValid())
        return std::nullopt;
    return rol.toInt();
}

void Form1::vaciar() {
    for (QLineEdit* t : {Text1, Text2, Text3, Text4, Text5, Text6})
        t->clear();
    // The edit text is cleared as well, since an editable combo keeps its text when the index
    // drops to -1.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
}

empleados::Empleado Form1::leercajas() const {
    // The values follow the order of Empleado's fields, with the Usuario box seventh and the role
    // last.
    return {Text1->text(), Text2->text(), Text3->text(), Text4->text(),
            Text5->text(), Text6->text(), Text7->text(), rolelegido()};
}

void Form1::agregar() {
    using empleados::Resultado;
    // Each missing field sends focus and the message to its own control. Any result not listed,
    // such as a login name taken at another desk meanwhile, ends in the generic failure.
    switch (empleados::agregar(leercajas())) {
    case Resultado::FaltaNombre:
        return dialogs::rechazar(Text1, QStringLiteral("Debe especificar un Nombre de Empleado"),
                                 dialogs::Icon::Critical);
    case Resultado::FaltaApellido:
        return dialogs::rechazar(Text2, QStringLiteral("Debe especificar un Apellido de Empleado"),
                                 dialogs::Icon::Critical);
    case Resultado::FaltaDireccion:
        return dialogs::rechazar(Text3, QStringLiteral("Debe especificar una direccion para el empleado"),
                                 dialogs::Icon::Critical);
    case Resultado::FaltaIngreso:
        return dialogs::rechazar(Text6,
                                 QStringLiteral("Debe especificar una fecha de ingreso para el empleado"),
                                 dialogs::Icon::Critical);
    case Resultado::FaltaUsuario:
        return dialogs::rechazar(Text7, QStringLiteral("Debe especificar un usuario para el empleado"),
                                 dialogs::Icon::Critical);
    case Resultado::FaltaRol:
        return dialogs::rechazar(Combo1,
                                 QStringLiteral("Debe especificar el tipo de usuario para el empleado"),
                                 dialogs::Icon::Critical);
    case Resultado::UsuarioExiste:
        return dialogs::rechazar(
            Text7, QStringLiteral("Debe seleccionar un nuevo usuario, el presente usuario ya existe"));
    case Resultado::Guardado:
        break;
    default:
        // Another desk took the login name meanwhile.
        dialogs::avisar(forms::failureText(), dialogs::Icon::Critical);
        return;
    }
    // On success the boxes are emptied and the list reopened, then CANCELA returns to Mirando and
    // reloads the selected row.
    vaciar();
    abrirlista();
    CANCELA();
}

void Form1::modificar() {
    using empleados::Resultado;
    switch (empleados::modificar(codigo, leercajas())) {
    // Removing role 1 from the last administrator is pointed at the role combo.
    case Resultado::UltimoAdministrador:
        return dialogs::rechazar(Combo1, empleados::textoultimoadministrador(), dialogs::Icon::Critical);
    case Resultado::Guardado:
        break;
    default:
        // The row went, or the other administrators lost their role, at another desk meanwhile.
        dialogs::avisar(forms::failureText(), dialogs::Icon::Critical);
        return;
    }
    // The list is reopened before the message so the grid already shows the change. CANCELA then
    // locks the boxes again.
    abrirlista();
    dialogs::msgbox(QStringLiteral("El registro ha sido modificado satisfactoriamente"));
    CANCELA();
}
