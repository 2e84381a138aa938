/*
 * The insurers catalogue window, built on VentanaCatalogo. The constructor adds four boxes to the
 * base's code and name boxes, lays all six in a form, creates the buttons and hands the list's
 * columns to terminar. mostrarfila copies the list's current row into the boxes. modificar,
 * guardar and eliminar each pass codigo() and the boxes to the seguros rules and act on the
 * Resultado returned. The "Sin seguro" code is refused before a change or a delete starts.
 */
#include "masterdata/fseguro.h"

#include "masterdata/reglas/seguros.h"
#include "platform/dialogs/dialogs.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using seguros::Resultado;
using tav::dialogs::msgbox;

namespace {

// eliminar_Click uses this text on two paths: the patients check before the prompt, and a
// ConPacientes result from the delete itself.
QString textorelacionados() {
    return QStringLiteral("No puede eliminar el seguro porque tiene pacientes relacionados");
}

} // namespace

// The base gets the caption, the heading, the list from seguros::lista() and the text shown when
// there is no insurer. Text1 and Text2 are used here without being made, so they are the base's
// boxes; only the other four are made here.
Fseguro::Fseguro()
    : VentanaCatalogo({.caption = QStringLiteral("Seguros"),
                       .titulo = QStringLiteral("Seguros y/o Empresas Afiliadas"),
                       .lista = seguros::lista(),
                       .vacia = QStringLiteral("No existe ningun seguro ingresado hasta el momento ")}) {
    Text5 = make<QLineEdit>(QStringLiteral("Text5"));
    Text3 = make<QLineEdit>(QStringLiteral("Text3"));
    Text4 = make<QLineEdit>(QStringLiteral("Text4"));
    Text6 = make<QLineEdit>(QStringLiteral("Text6"));
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Codigo:"), Text1);
    campos->addRow(QStringLiteral("Empresa:"), Text2);
    campos->addRow(QStringLiteral("Contacto:"), Text5);
    campos->addRow(QStringLiteral("Telefono:"), Text3);
    campos->addRow(QStringLiteral("Banco:"), Text4);
    campos->addRow(QStringLiteral("Cuenta:"), Text6);

    // modificar is the only button created with an empty tooltip.
    agregar = boton("agregar", QStringLiteral("Agregar"), QStringLiteral("Agregar un Seguro"));
    eliminar = boton("eliminar", QStringLiteral("Eliminar"), QStringLiteral("Elimina el Seguro"));
    modificar = boton("modificar", QStringLiteral("Modificar"), QString());
    guardar = boton("guardar", QStringLiteral("Guardar"), QStringLiteral("Almacena el Seguro"));
    cancelar = boton("cancelar", QStringLiteral("Cancelar"),
                     QStringLiteral("Limpia todas las casillas para comenzar de nuevo"));
    salir = boton("salir", QStringLiteral("Salir"), QStringLiteral("Volver al menu principal"));

    // The widths share the list's 640 pixels out by what the columns hold: names are the longest.
    terminar(campos, nullptr, {Text2, Text5, Text3, Text4, Text6},
             {{QStringLiteral("Cod_Seguro"), QStringLiteral("CODIGO"), 1000},
              {QStringLiteral("Empresa"), QStringLiteral("EMPRESA"), 2700},
              {QStringLiteral("Contacto"), QStringLiteral("CONTACTO"), 1900},
              {QStringLiteral("Tel"), QStringLiteral("TELEFONO"), 1300},
              {QStringLiteral("Banco"), QStringLiteral("BANCO"), 1300},
              {QStringLiteral("Cuenta"), QStringLiteral("CUENTA"), 1300}},
             640);

    on(modificar, &QPushButton::clicked, &Fseguro::modificar_Click);
    on(guardar, &QPushButton::clicked, &Fseguro::guardar_Click);
    on(eliminar, &QPushButton::clicked, &Fseguro::eliminar_Click);
    setCancelButton(salir);
}

qint64 Fseguro::codigopropuesto() const {
    return seguros::codigopropuesto();
}

// The code goes in first through ponercodigo, with Cod_Seguro read as a 64-bit integer. Then each
// box is filled from the column named beside it.
void Fseguro::mostrarfila() {
    ponercodigo(DataGrid1->field(QStringLiteral("Cod_Seguro")).toLongLong());
    mostrarcampos(
        {{Text2, "Empresa"}, {Text5, "Contacto"}, {Text3, "Tel"}, {Text4, "Banco"}, {Text6, "Cuenta"}});
}

// The check runs before ponermodo, so a refused insurer leaves the window in the mode it was in.
void Fseguro::modificar_Click() {
    if (seguros::essinseguro(codigo())) {
        msgbox(QStringLiteral("el Seguro con codigo 0 Sin seguro no puede ser Modificado"));
        return;
    }
    ponermodo(Modo::Modificando);
}

// The mode alone decides between adding and changing: Agregando adds, and any other mode changes
// the stored insurer.
void Fseguro::guardar_Click() {
    seguros::Seguro s{codigo(), Text2->text(), Text5->text(), Text3->text(), Text4->text(), Text6->text()};
    const bool nuevo = modo() == Modo::Agregando;
    const Resultado r = nuevo ? seguros::agregar(s) : seguros::modificar(s);
    // Every rejection returns before reiniciar, so the boxes keep what was typed. The one
    // exception is the name, which is cleared when it is repeated.
    if (r == Resultado::NombreVacio) {
        tav::dialogs::rechazar(Text2, QStringLiteral("Debe Ingresar la Empresa."),
                               tav::dialogs::Icon::Warning);
        return;
    }
    if (r == Resultado::NombreRepetido) {
        // The name is typed anew.
        Text2->clear();
        tav::dialogs::rechazar(Text2,
                               QStringLiteral("El nombre de esa Empresa ya existe, verifique el nombre"));
        return;
    }
    if (r == Resultado::SinSeguro) {
        msgbox(QStringLiteral("el Seguro con codigo 0 Sin seguro no puede ser Modificado"));
        return;
    }
    if (nuevo) {
        // The code box shows the stored code, which may differ from the proposal.
        ponercodigo(s.codigo);
        msgbox(QStringLiteral("El nuevo seguro ha sido ingresado a sus datos"));
        limpiarcajas();
    } else {
        msgbox(QStringLiteral("El seguro ha sido modificado exitosamente"));
        quitarcodigo();
        Text2->clear();
    }
    reiniciar();
}

// The checks run in a fixed order: a selection, then the "Sin seguro" code, then related patients,
// then the confirmation, then the delete. The delete's own result is checked again for patients.
void Fseguro::eliminar_Click() {
    if (!hayseleccion())
        return;
    if (seguros::essinseguro(codigo())) {
        msgbox(QStringLiteral("el Seguro con codigo 0 Sin seguro no puede ser eliminado"));
        return;
    }
    if (seguros::tienepacientes(codigo())) {
        msgbox(textorelacionados());
        reiniciar();
        return;
    }
    // No is passed as the default answer, and any answer other than Yes cancels the delete and
    // calls reiniciar.
    if (msgbox(QStringLiteral("Esta seguro de querer eliminar el seguro"), tav::dialogs::Buttons::YesNo,
               tav::dialogs::Icon::None, {}, tav::dialogs::Answer::No) != tav::dialogs::Answer::Yes) {
        reiniciar();
        return;
    }
    if (seguros::eliminar(codigo()) == Resultado::ConPacientes) {
        msgbox(textorelacionados());
        reiniciar();
        return;
    }
    msgbox(QStringLiteral("El seguro se elimino extosamente"));
    limpiarcajas();
    reiniciar();
}
