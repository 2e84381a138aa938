/*
 * Parameter catalogue window on the catalogue base: the constructor adds the unit box, the group
 * of four reference boxes and the buttons, then passes them to terminar() with the list's three
 * columns. Choosing a row shows its fields through mostrarfila(); "Modificar" switches to changing
 * mode, and "Guardar" builds a parametros::Parametro from the boxes and adds or changes it
 * depending on the current mode. A successful save or delete, and a save or delete that finds the
 * parameter gone, clear the boxes and restart the window; a refused name keeps them.
 */
#include "results/mparametros.h"

#include "platform/dialogs/dialogs.h"
#include "results/reglas/parametros.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

using parametros::Resultado;
using tav::dialogs::Buttons;
using tav::dialogs::Icon;
using tav::dialogs::msgbox;

mparametros::mparametros()
    : VentanaCatalogo({.caption = QStringLiteral("Parametros"),
                       .titulo = QStringLiteral("Parametros de resultados"),
                       .lista = parametros::lista(),
                       .vacia = QStringLiteral("No existe ningun parametro ingresado hasta el momento "),
                       .limpiarsinfilas = true}) {
    // Text1 and Text2 are the base's boxes; this class makes only the unit box and the four
    // reference boxes.
    Text3 = make<QLineEdit>(QStringLiteral("Text3"));
    auto* campos = new QFormLayout;
    campos->addRow(etiqueta("Label3", QStringLiteral("Codigo:")), Text1);
    campos->addRow(etiqueta("Label4", QStringLiteral("Parametro:")), Text2);
    campos->addRow(etiqueta("Label2", QStringLiteral("Unidad:")), Text3);

    Frame2 = make<QGroupBox>(QStringLiteral("Frame2"));
    Frame2->setTitle(QStringLiteral("VALORES NORMALES"));
    Text5 = make<QLineEdit>(QStringLiteral("Text5"), Frame2);
    Text6 = make<QLineEdit>(QStringLiteral("Text6"), Frame2);
    Text7 = make<QLineEdit>(QStringLiteral("Text7"), Frame2);
    Text4 = make<QLineEdit>(QStringLiteral("Text4"), Frame2);
    auto* valores = new QGridLayout(Frame2);
    valores->addWidget(etiqueta("Label7", QStringLiteral("Hombre:"), Frame2), 0, 0);
    valores->addWidget(Text5, 0, 1);
    valores->addWidget(etiqueta("Label8", QStringLiteral("Mujer:"), Frame2), 0, 2);
    valores->addWidget(Text6, 0, 3);
    valores->addWidget(etiqueta("Label9", QStringLiteral("Niño:"), Frame2), 1, 0);
    valores->addWidget(Text7, 1, 1);
    valores->addWidget(etiqueta("Label6", QStringLiteral("Unico:"), Frame2), 1, 2);
    valores->addWidget(Text4, 1, 3);

    agregar = boton("agregar", QStringLiteral("Agregar"), QStringLiteral("Agregar un Parametro"));
    modificar = boton("modificar", QStringLiteral("Modificar"), QString());
    eliminar = boton("eliminar", QStringLiteral("Eliminar"), QStringLiteral("Elimina el parametro"));
    guardar = boton("guardar", QStringLiteral("Guardar"), QStringLiteral("Almacena el parametro en la base"));
    cancelar = boton("cancelar", QStringLiteral("Cancelar"),
                     QStringLiteral("Limpia todas las casillas para comenzar de nuevo"));
    salir = boton("salir", QStringLiteral("Salir"), QStringLiteral("Volver al menu principal"));

    // The box list leaves out Text1, the code box; each column pairs a stored field with its
    // heading and width.
    terminar(campos, Frame2, {Text2, Text3, Text5, Text6, Text7, Text4},
             {{QStringLiteral("Cod_parametro"), QStringLiteral("CODIGO"), 1000},
              {QStringLiteral("Parametro"), QStringLiteral("PARAMETRO"), 4200},
              {QStringLiteral("unidad"), QStringLiteral("UNIDAD"), 1500}},
             480);

    on(modificar, &QPushButton::clicked, &mparametros::modificar_Click);
    on(eliminar, &QPushButton::clicked, &mparametros::eliminar_Click);
    on(guardar, &QPushButton::clicked, &mparametros::guardar_Click);
}

qint64 mparametros::codigopropuesto() const {
    return parametros::codigopropuesto();
}

QLineEdit* mparametros::cajavalor(int indice) const {
    // Index order is man, woman, child, everyone, matching p.valores and the Hombre, Mujer, Niño
    // and Unico boxes; only indices 0 to 3 are meant.
    const std::array<QLineEdit*, parametros::kCategorias> cajas{Text5, Text6, Text7, Text4};
    return cajas[indice];
}

void mparametros::mostrarfila() {
    // The code comes from the list's current row; the reference values are read by that code, as
    // the list has no columns for them.
    const qint64 codigo = DataGrid1->field(QStringLiteral("Cod_parametro")).toLongLong();
    ponercodigo(codigo);
    mostrarcampos({{Text2, "Parametro"}, {Text3, "unidad"}});
    const parametros::Parametro p = parametros::leer(codigo);
    for (int c = 0; c < parametros::kCategorias; ++c)
        cajavalor(c)->setText(p.valores[c]);
}

void mparametros::modificar_Click() {
    ponermodo(Modo::Modificando);
}

void mparametros::guardar_Click() {
    parametros::Parametro p;
    p.codigo = codigo();
    p.nombre = Text2->text();
    p.unidad = Text3->text();
    for (int c = 0; c < parametros::kCategorias; ++c)
        p.valores[c] = cajavalor(c)->text();

    // Adding goes through parametros::agregar(); any other mode goes through
    // parametros::modificar().
    const bool nuevo = modo() == Modo::Agregando;
    const Resultado r = nuevo ? parametros::agregar(p) : parametros::modificar(p);
    switch (r) {
    // An empty name leaves every box as typed so it can be completed.
    case Resultado::NombreVacio:
        tav::dialogs::rechazar(Text2, QStringLiteral("Debe Ingresar el Nombre."), Icon::Warning,
                               QStringLiteral("Tavirelmon"));
        return;
    case Resultado::NombreRepetido:
        // The name is typed anew.
        Text2->clear();
        tav::dialogs::rechazar(Text2,
                               QStringLiteral("El nombre de ese Parametro ya existe, verifique el nombre"));
        return;
    case Resultado::NoExiste:
    case Resultado::EnUso:
        // Another desk deleted the parameter while it was being changed.
        tav::dialogs::avisar(tav::forms::failureText(), Icon::Critical);
        limpiarcajas();
        reiniciar();
        return;
    case Resultado::Guardado:
        break;
    }
    // The code box shows the stored code, which may differ from the proposal.
    ponercodigo(p.codigo);
    msgbox(nuevo ? QStringLiteral("El nuevo parametro ha sido ingresado a sus datos")
                 : QStringLiteral("El parametro ha sido modificado exitosamente"));
    limpiarcajas();
    reiniciar();
}

void mparametros::eliminar_Click() {
    const QString enuso = QStringLiteral("No puede eliminar el parametro porque tiene formato aplicado");
    // Without a chosen row nothing happens and no message shows.
    if (!hayseleccion())
        return;
    // The use check runs before the question, so a parameter in use is refused without asking.
    if (parametros::enuso(codigo())) {
        msgbox(enuso);
        return;
    }
    // The default answer is No, and anything but Yes keeps the parameter.
    if (msgbox(QStringLiteral("Esta seguro que desea eliminar el parametro"), Buttons::YesNo,
               tav::dialogs::Icon::None, {}, tav::dialogs::Answer::No) != tav::dialogs::Answer::Yes)
        return;
    // Any result other than EnUso and NoExiste counts as deleted.
    switch (parametros::eliminar(codigo())) {
    case Resultado::EnUso:
        // A template took the parameter while the question was open.
        msgbox(enuso);
        return;
    case Resultado::NoExiste:
        tav::dialogs::avisar(tav::forms::failureText(), Icon::Critical);
        break;
    default:
        msgbox(QStringLiteral("El Parametro a sido eliminado ha sido Eliminado"));
        break;
    }
    // Reached after a deletion or a parameter found gone; the in-use case returned earlier and
    // keeps the boxes.
    limpiarcajas();
    reiniciar();
}
