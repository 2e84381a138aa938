/*
 * The free-text result window, with six area menus and a format administration menu. The
 * constructor builds the menus from kAreas. llenarmenus() rebuilds them from the stored formats
 * and keeps each area's actions in familias, where an action's index lets nvformato_Click load its
 * stored body into Rich1. Saving or deleting a format runs its dialog modally and then rebuilds
 * the menus, so they show the change. seteditable() disables the area menus for a stored sheet
 * and, when hoja().sinformatos is set, the edit and administration menus too.
 */
#include "results/form19.h"

#include "results/borrarformatoblanco.h"
#include "results/guardadoblanco.h"
#include "results/reglas/formatosblanco.h"
#include "shared/reglas/encabezadoreporte.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>

namespace {

struct MenuArea {
    const char* menu;
    const char* titulo;
    const char* familia;
};

// Each entry gives a menu's object name, its title and the object name of its actions; its
// position is the area index used by familias and nvformato_Click.
const std::array<MenuArea, 6> kAreas{{{"parasit", "Parasitologia", "nvparasitologia"},
                                      {"serologia", "Serologia", "nvserologia"},
                                      {"quimicas", "Quimicas", "nvquimicas"},
                                      {"inmunologia", "Inmunologia", "nvinmunologia"},
                                      {"hematologia", "Hematologia", "nvhematologia"},
                                      {"varios", "Varios", "nvvarios"}}};

} // namespace

VentanaResultado::Diseno Form19::diseno() {
    VentanaResultado::Diseno d;
    d.textoGuardar = QStringLiteral("Guardar Resultados");
    d.textoPdf = QStringLiteral("Crear PDF");
    d.textoPaciente = QStringLiteral("PACIENTE:");
    d.nombreNombre = QStringLiteral("Label8");
    d.nombreFecha = QStringLiteral("Label9");
    d.nombreEdad = QStringLiteral("Label10");
    return d;
}

Form19::Form19() : VentanaTextoLibre(diseno(), {12, QStringLiteral("Borrar contenido"), true}) {
    Label4 = findChild<QLabel*>(QStringLiteral("Label4"));
    Label8 = etiquetanombre();
    Label9 = etiquetafecha();
    Label10 = etiquetaedad();

    std::array<QMenu*, 6> menus{};
    for (int k = 0; k < 6; ++k) {
        // The six area menus are added in kAreas order, ahead of the administration menu.
        QMenu* m = MenuBar->addMenu(QString::fromLatin1(kAreas[k].titulo));
        m->setObjectName(QString::fromLatin1(kAreas[k].menu));
        m->menuAction()->setObjectName(QString::fromLatin1(kAreas[k].menu));
        menus[k] = m;
    }
    parasit = menus[0];
    serologia = menus[1];
    quimicas = menus[2];
    inmunologia = menus[3];
    hematologia = menus[4];
    varios = menus[5];
    admonformats = MenuBar->addMenu(QStringLiteral("Administracion de Formatos"));
    admonformats->setObjectName(QStringLiteral("admonformats"));
    admonformats->menuAction()->setObjectName(QStringLiteral("admonformats"));
    admonformats->addSeparator();
    plantilla = admonformats->addAction(QStringLiteral("Guardar Formato como Plantilla"));
    plantilla->setObjectName(QStringLiteral("plantilla"));
    borrarresult = admonformats->addAction(QStringLiteral("Borrar Plantilla"));
    borrarresult->setObjectName(QStringLiteral("borrarresult"));
    admonformats->addSeparator();

    on(plantilla, &QAction::triggered, &Form19::plantilla_Click);
    on(borrarresult, &QAction::triggered, &Form19::borrarresult_Click);
}

std::array<QMenu*, 6> Form19::menusarea() const {
    return {parasit, serologia, quimicas, inmunologia, hematologia, varios};
}

void Form19::Form_Load() {
    VentanaTextoLibre::Form_Load();
    llenarmenus();
    // This sheet's address line names the fax only when there is one, and the e-mail always.
    if (const std::optional<funciones::DatosLaboratorio> d = funciones::datoslaboratorio()) {
        QString linea = d->direccion + QStringLiteral(" telefono: ") + d->telefono;
        if (!d->fax.isEmpty())
            linea += QStringLiteral(" fax: ") + d->fax;
        Label6->setText(linea + QStringLiteral(" email: ") + d->correo);
    }
}

void Form19::llenarmenus() {
    const std::array<QMenu*, 6> menus = menusarea();
    for (int k = 0; k < 6; ++k) {
        menus[k]->clear();
        familias[k].clear();
        // A hidden placeholder fills index 0 of each family, so the first stored format of an area
        // has index 1.
        QAction* novisible = menus[k]->addAction(QStringLiteral("novisible"));
        novisible->setObjectName(QString::fromLatin1(kAreas[k].familia));
        novisible->setVisible(false);
        familias[k].append(novisible);
    }
    for (const formatosblanco::Formato& f : formatosblanco::formatos(true)) {
        // Example: a format whose area is kPrimeraArea + 2 goes under Quimicas.
        const int k = int(f.area - formatosblanco::kPrimeraArea);
        QAction* a = new QAction(f.nombre, menus[k]);
        a->setObjectName(QString::fromLatin1(kAreas[k].familia));
        menus[k]->addAction(a);
        const int indice = int(familias[k].size());
        familias[k].append(a);
        // The handler passes the area counted from 1 and the action's index within its family.
        on(a, &QAction::triggered, [this, k, indice] { nvformato_Click(k + 1, indice); });
    }
    for (int k = 0; k < 6; ++k)
        menus[k]->addSeparator()->setObjectName(QStringLiteral("separador%1").arg(k + 1));
}

void Form19::nvformato_Click(int area, int Index) {
    // value() yields null for an index past the end of the family, and that ends the click.
    const QAction* elegido = familias.at(area - 1).value(Index);
    if (!elegido)
        return;
    // When no body is found for that area and name, Rich1 is left unchanged.
    if (const std::optional<QString> texto = formatosblanco::cuerpo(area, elegido->text()))
        Rich1->setPlainText(*texto);
}

void Form19::plantilla_Click() {
    Guardadoblanco& dialogo = tav::forms::get<Guardadoblanco>();
    dialogo.textoformato = Rich1->toPlainText();
    dialogo.showModal();
    // The menus are rebuilt after the modal dialog closes, so a format just saved appears.
    llenarmenus();
}

void Form19::borrarresult_Click() {
    tav::forms::get<borrarformatoblanco>().showModal();
    // Rebuilt likewise, so a deleted format leaves its menu.
    llenarmenus();
}

void Form19::seteditable(bool editable) {
    VentanaTextoLibre::seteditable(editable);
    // A stored sheet cannot take a stored format's text either.
    for (QMenu* m : menusarea())
        m->setEnabled(editable);
    // Example: a stored sheet opened with sinformatos set disables edit and the administration
    // menu; an editable sheet keeps both enabled.
    const bool formatos = editable || !hoja().sinformatos;
    edit->setEnabled(formatos);
    admonformats->setEnabled(formatos);
}
