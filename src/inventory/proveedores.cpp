/*
 * Supplier catalogue built on VentanaCatalogo. The constructor gives the base the list query, the
 * edit boxes and the grid columns with their field names, headings and widths, then connects
 * modify, save, delete and the name box. Saving goes through proveedores::modificar while in
 * Modificando mode and through proveedores::agregar otherwise. Deleting checks purchases,
 * existence and confirmation, then reopens the list and shows the code and name of its first row.
 * The name box upper-cases what is typed and changes colour with the focus.
 */
#include "inventory/proveedores.h"

#include "inventory/reglas/proveedores.h"
#include "platform/data/db.h"
#include "platform/data/recordset.h"
#include "platform/dialogs/dialogs.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using proveedores::Resultado;
using tav::dialogs::msgbox;

namespace {

// The system's inactive title bar colour, which the name box and its label take with the focus.
const QColor kTituloInactivo(191, 205, 219);

// Used for both purchase checks in eliminar_Click, before and after the confirmation.
QString textocompras() {
    return QStringLiteral("No puede eliminar el proveedor porque tiene compras relacionadas");
}

} // namespace

Proveedores::Proveedores()
    : VentanaCatalogo({.caption = QStringLiteral("      Proveedores"),
                       .titulo = QStringLiteral("Proveedores"),
                       .lista = proveedores::lista(),
                       .vacia = QStringLiteral("No existe ningun proveedor ingresado hasta el momento ")}) {
    Text3 = make<QLineEdit>(QStringLiteral("Text3"));
    Text4 = make<QLineEdit>(QStringLiteral("Text4"));
    Text5 = make<QLineEdit>(QStringLiteral("Text5"));
    Text6 = make<QLineEdit>(QStringLiteral("Text6"));
    Label4 = etiqueta("Label4", QStringLiteral("Nombre:"));
    auto* campos = new QFormLayout;
    campos->addRow(etiqueta("Label3", QStringLiteral("Codigo:")), Text1);
    campos->addRow(Label4, Text2);
    campos->addRow(etiqueta("Label2", QStringLiteral("Referencia:")), Text3);
    campos->addRow(etiqueta("Label5", QStringLiteral("Direcion:")), Text4);
    campos->addRow(etiqueta("Label6", QStringLiteral("Telefono:")), Text5);
    campos->addRow(etiqueta("Label7", QStringLiteral("Correo:")), Text6);

    agregar = boton("agregar", QStringLiteral("Agregar"), QStringLiteral("Agregar un Proveedor"));
    modificar = boton("modificar", QStringLiteral("Modificar"), QStringLiteral("Modifica el Proveedor"));
    eliminar = boton("eliminar", QStringLiteral("Eliminar"), QStringLiteral("Elimina el Proveedor"));
    guardar = boton("guardar", QStringLiteral("Guardar"), QStringLiteral("Almacena el Proveedor"));
    cancelar = boton("cancelar", QStringLiteral("Cancelar"),
                     QStringLiteral("Limpia todas las casillas para comenzar de nuevo"));
    salir = boton("salir", QStringLiteral("Salir"), QStringLiteral("Volver al menu principal"));

    // Text1, the code box, is left out of the boxes handed to the base. The field names listed
    // here are the same ones mostrarfila reads.
    terminar(campos, nullptr, {Text2, Text3, Text4, Text5, Text6},
             {{QStringLiteral("prvcod"), QStringLiteral("CODIGO"), 1000},
              {QStringLiteral("prvnom"), QStringLiteral("NOMBRE"), 2700},
              {QStringLiteral("prvtel"), QStringLiteral("TELEFONO"), 1300},
              {QStringLiteral("prvref"), QStringLiteral("REFERENCIA"), 1500},
              {QStringLiteral("prvdir"), QStringLiteral("DIRECCION"), 2000},
              {QStringLiteral("prvcor"), QStringLiteral("CORREO"), 1600}},
             640);
    // The minimize and maximize buttons are removed after terminar has built the window.
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);

    on(modificar, &QPushButton::clicked, &Proveedores::modificar_Click);
    on(guardar, &QPushButton::clicked, &Proveedores::guardar_Click);
    on(eliminar, &QPushButton::clicked, &Proveedores::eliminar_Click);
    on(Text2, &QLineEdit::textChanged, &Proveedores::Text2_Change);
    onEvent(Text2, QEvent::FocusIn, &Proveedores::Text2_GotFocus);
    onEvent(Text2, QEvent::FocusOut, &Proveedores::Text2_LostFocus);
    setCancelButton(salir);
}

void Proveedores::Form_Load() {
    VentanaCatalogo::Form_Load();
    // Modificar is offered from the start; with nothing shown it does nothing.
    modificar->setEnabled(true);
}

qint64 Proveedores::codigopropuesto() const {
    return proveedores::codigopropuesto();
}

// mostrarnombre fills code and name, then the remaining four boxes are filled from their fields.
void Proveedores::mostrarfila() {
    mostrarnombre();
    mostrarcampos({{Text5, "prvtel"}, {Text3, "prvref"}, {Text4, "prvdir"}, {Text6, "prvcor"}});
}

void Proveedores::mostrarnombre() {
    ponercodigo(DataGrid1->field(QStringLiteral("prvcod")).toLongLong());
    mostrarcampos({{Text2, "prvnom"}});
}

void Proveedores::Text2_Change() {
    // Text is set only when it differs, because setText fires textChanged again. Typing "abc" sets
    // "ABC", and the second call finds the text equal and stops there.
    const QString mayusculas = Text2->text().toUpper();
    if (mayusculas != Text2->text())
        Text2->setText(mayusculas);
    // Keeps the cursor at the end after each change.
    Text2->setCursorPosition(int(Text2->text().size()));
}

void Proveedores::Text2_GotFocus() {
    QPalette etiqueta = Label4->palette();
    etiqueta.setColor(QPalette::WindowText, kTituloInactivo);
    Label4->setPalette(etiqueta);
    QPalette caja = Text2->palette();
    caja.setColor(QPalette::Base, kTituloInactivo);
    Text2->setPalette(caja);
}

// Restores a black label and a white box, not whatever palette they had before taking the focus.
void Proveedores::Text2_LostFocus() {
    QPalette etiqueta = Label4->palette();
    etiqueta.setColor(QPalette::WindowText, Qt::black);
    Label4->setPalette(etiqueta);
    QPalette caja = Text2->palette();
    caja.setColor(QPalette::Base, Qt::white);
    Text2->setPalette(caja);
}

void Proveedores::modificar_Click() {
    // No supplier shown: nothing to change.
    if (codigo() <= 0)
        return;
    ponermodo(Modo::Modificando);
}

void Proveedores::guardar_Click() {
    proveedores::Proveedor p{codigo(),      Text2->text(), Text3->text(),
                             Text4->text(), Text5->text(), Text6->text()};
    // The modify path clears only the code and name boxes before reiniciar. The add path clears
    // every box through limpiarcajas.
    if (modo() == Modo::Modificando) {
        proveedores::modificar(p);
        msgbox(QStringLiteral("El proveedor ha sido modificado exitosamente"));
        quitarcodigo();
        Text2->clear();
        reiniciar();
        return;
    }
    const Resultado r = proveedores::agregar(p);
    // The name checks come only from agregar's result, so they apply when adding and not when
    // modifying.
    if (r == Resultado::NombreVacio) {
        tav::dialogs::rechazar(Text2, QStringLiteral("Debe Ingresar el Nombre."), tav::dialogs::Icon::Warning,
                               QStringLiteral("UXA"));
        return;
    }
    if (r == Resultado::NombreRepetido) {
        // The name is typed anew.
        Text2->clear();
        tav::dialogs::rechazar(Text2,
                               QStringLiteral("El nombre de ese Proveedor ya existe, verifique el nombre"));
        return;
    }
    // The code box shows the stored code, which may differ from the proposal.
    ponercodigo(p.codigo);
    msgbox(QStringLiteral("El nuevo proveedor se ha sido ingresado a sus datos"));
    limpiarcajas();
    reiniciar();
}

void Proveedores::eliminar_Click() {
    // With no row selected, the click does nothing.
    if (!hayseleccion())
        return;
    // Purchases are checked again after the confirmation through eliminar's result, since one
    // could be saved in between.
    if (proveedores::tienecompras(codigo())) {
        msgbox(textocompras());
        return;
    }
    // The supplier shown was deleted at another desk: nothing to confirm.
    if (!proveedores::existe(codigo()))
        throw tav::data::DbError(QStringLiteral("The supplier no longer exists"));
    // The default answer is No, so pressing Enter does not delete.
    if (msgbox(QStringLiteral("Esta seguro que desea eliminar"), tav::dialogs::Buttons::YesNo,
               tav::dialogs::Icon::None, {}, tav::dialogs::Answer::No) != tav::dialogs::Answer::Yes)
        return;
    if (proveedores::eliminar(codigo()) == Resultado::ConCompras) {
        msgbox(textocompras());
        return;
    }
    msgbox(QStringLiteral("El Proveedor a sido eliminado ha sido Eliminado"));
    // The list is read again; the code and name boxes show its new current row, the others stay.
    Adodc1->open(proveedores::lista());
    ponermodo(Modo::Consulta);
    if (Adodc1->recordCount() == 0) {
        quitarcodigo();
        Text2->clear();
        return;
    }
    // The first row of the reopened list is the one shown.
    Adodc1->moveFirst();
    mostrarnombre();
}
