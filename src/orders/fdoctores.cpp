/*
 * Keeps the catalog of referring doctors on top of `VentanaCatalogo`. The base receives the list
 * query, the empty-list message and its flags. The constructor then adds the detail boxes and the
 * buttons and hands both, with the list columns, to `terminar()`. `mostrarfila()` copies the
 * current list row into the boxes. "Guardar" checks the boxes and, by mode, adds or modifies
 * through `remitentes`; "Eliminar" deletes the current code after a confirmation.
 */
#include "orders/fdoctores.h"

#include "orders/reglas/remitentes.h"
#include "platform/data/recordset.h"
#include "platform/dialogs/dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using tav::dialogs::Answer;
using tav::dialogs::Buttons;
using tav::dialogs::Icon;
using tav::dialogs::msgbox;
using tav::dialogs::rechazar;

Fdoctores::Fdoctores()
    : VentanaCatalogo({.caption = QStringLiteral("Remitentes"),
                       .titulo = QStringLiteral("Ingreso de Remitentes"),
                       .lista = remitentes::lista(),
                       .vacia = QStringLiteral("No existen Doctores ingresados"),
                       .limpiarsinfilas = true,
                       .cajacodigo = false,
                       .listaalmodificar = true,
                       .nombretitulo = QStringLiteral("Label8")}) {
    Text3 = make<QLineEdit>(QStringLiteral("Text3"));
    Text4 = make<QLineEdit>(QStringLiteral("Text4"));
    Text5 = make<QLineEdit>(QStringLiteral("Text5"));
    Text6 = make<QLineEdit>(QStringLiteral("Text6"));
    // The commission box starts at "0"; it is set back to "0" after a deletion.
    Text6->setText(QStringLiteral("0"));
    Label7 = etiqueta("Label7", QStringLiteral("%"));
    auto* tasa = new QHBoxLayout;
    tasa->addWidget(Text6);
    tasa->addWidget(Label7);

    auto* campos = new QFormLayout;
    campos->addRow(etiqueta("Label1", QStringLiteral("Nombre Doctor:")), Text1);
    campos->addRow(etiqueta("Label2", QStringLiteral("Apellido Doctor:")), Text2);
    campos->addRow(etiqueta("Label3", QStringLiteral("Direccion:")), Text3);
    campos->addRow(etiqueta("Label4", QStringLiteral("Telefono:")), Text4);
    campos->addRow(etiqueta("Label5", QStringLiteral("Correo:")), Text5);
    campos->addRow(etiqueta("Label6", QStringLiteral("Comision:")), tasa);

    agregar = boton("Command1", QStringLiteral("Agregar"), QString());
    modificar = boton("Command4", QStringLiteral("Modificar"), QString());
    eliminar = boton("Command2", QStringLiteral("Eliminar"), QString());
    guardar = boton("Command5", QStringLiteral("Guardar"), QString());
    cancelar = boton("Command6", QStringLiteral("Cancelar"), QString());
    // The creation order decides where each button sits in `Frame1`.
    salir = boton("Command3", QStringLiteral("Salir"), QString());

    // Each list column is given as two names (here always the field name) and a width.
    terminar(campos, nullptr, {Text1, Text2, Text3, Text4, Text5, Text6},
             {{QStringLiteral("cod_doctor"), QStringLiteral("cod_doctor"), 1000},
              {QStringLiteral("nombre_doctor"), QStringLiteral("nombre_doctor"), 1800},
              {QStringLiteral("apellido_doctor"), QStringLiteral("apellido_doctor"), 1800},
              {QStringLiteral("porsentaje"), QStringLiteral("porsentaje"), 1000},
              {QStringLiteral("dir_doctor"), QStringLiteral("dir_doctor"), 2000},
              {QStringLiteral("tel_doctor"), QStringLiteral("tel_doctor"), 1200},
              {QStringLiteral("correo_doctor"), QStringLiteral("correo_doctor"), 1800}},
             640);

    on(modificar, &QPushButton::clicked, &Fdoctores::modificar_Click);
    on(guardar, &QPushButton::clicked, &Fdoctores::guardar_Click);
    on(eliminar, &QPushButton::clicked, &Fdoctores::eliminar_Click);
    onKeyPress(Text6, &Fdoctores::Text6_KeyPress);
    setCancelButton(salir);
}

void Fdoctores::Form_Load() {
    VentanaCatalogo::Form_Load();
    // Browsing from the start: the doctor shown can be changed or deleted at once.
    ponermodo(Modo::Consulta);
}

void Fdoctores::mostrarfila() {
    // The current row's `cod_doctor` becomes the code that is modified or deleted.
    ponercodigo(DataGrid1->field(QStringLiteral("cod_doctor")).toLongLong());
    mostrarcampos({{Text1, "nombre_doctor"},
                   {Text2, "apellido_doctor"},
                   {Text6, "porsentaje"},
                   {Text3, "dir_doctor"},
                   {Text4, "tel_doctor"},
                   {Text5, "correo_doctor"}});
}

void Fdoctores::cancelar_Click() {
    CANCELA();
}

void Fdoctores::modificar_Click() {
    // With code 0 nothing happens.
    if (codigo() == 0)
        return;
    ponermodo(Modo::Modificando);
}

void Fdoctores::guardar_Click() {
    // The empty-box checks run only when adding. They go in the order name, surname, rate, and the
    // first failure refuses and focuses that box.
    if (modo() == Modo::Agregando) {
        if (Text1->text().isEmpty()) {
            rechazar(Text1, QStringLiteral("Debe especificar un Nombre de Empleado"), Icon::Critical);
            return;
        }
        if (Text2->text().isEmpty()) {
            rechazar(Text2, QStringLiteral("Debe especificar un Apellido de Empleado"), Icon::Critical);
            return;
        }
        if (Text6->text().isEmpty()) {
            rechazar(Text6, QStringLiteral("Debe especificar el porsentaje de comosion"), Icon::Critical);
            return;
        }
    }
    // Read once: the same value is checked and stored.
    const std::optional<double> tasa = remitentes::tasa(Text6->text());
    if (!tasa) {
        rechazar(Text6, QString::fromUtf8(remitentes::kTasaInvalida), Icon::Critical);
        return;
    }
    remitentes::Doctor d{codigo(),      Text1->text(), Text2->text(), *tasa,
                         Text3->text(), Text4->text(), Text5->text()};
    if (modo() == Modo::Agregando) {
        // After adding, the boxes are emptied, including the rate box, which is left blank rather
        // than "0".
        remitentes::agregar(d);
        limpiarcajas();
        Text6->clear();
        reiniciar();
        return;
    }
    // In any mode other than adding or modifying, nothing is saved.
    if (modo() != Modo::Modificando)
        return;
    // On failure the failure text is shown and the window is reset with `reiniciar()`.
    if (!remitentes::modificar(d)) {
        tav::dialogs::avisar(tav::forms::failureText(), Icon::Critical);
        reiniciar();
        return;
    }
    // The list is read again before the success message, then `CANCELA()` runs.
    leerlista();
    msgbox(QStringLiteral("El registro ha sido modificado satisfactoriamente"));
    CANCELA();
}

void Fdoctores::eliminar_Click() {
    if (codigo() == 0)
        return;
    // The default answer is No, so pressing Enter keeps the record.
    if (msgbox(QStringLiteral("¿ Esta seguro que desea eliminar el registro ?"), Buttons::YesNo, Icon::None,
               {}, Answer::No) != Answer::Yes)
        return;
    if (!remitentes::eliminar(codigo())) {
        tav::dialogs::avisar(tav::forms::failureText(), Icon::Critical);
        reiniciar();
        return;
    }
    // The list is read again; the boxes stay empty until a row is chosen.
    Adodc1->open(remitentes::lista());
    // Applies the current mode again, so the controls match the list that was just reopened.
    ponermodo(modo());
    quitarcodigo();
    limpiarcajas();
    Text6->setText(QStringLiteral("0"));
    msgbox(QStringLiteral("El registro ha sido eliminado satisfactoriamente"));
}

void Fdoctores::Text6_KeyPress(int& KeyAscii) {
    // ASCII codes: 8 is Backspace and 13 is Enter; 46 to 57 are '.', '/' and the digits. Any other
    // key is dropped by setting it to 0.
    if (KeyAscii == 8 || KeyAscii == 13 || (KeyAscii >= 46 && KeyAscii <= 57))
        return;
    KeyAscii = 0;
}
