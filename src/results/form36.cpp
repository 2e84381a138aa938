/*
 * Builds the chemistry free-text sheet: diseno() names its buttons and labels, and the constructor
 * adds the menu "Analitos" with one item per analyte line, whose click appends that line to the
 * text.
 */
#include "results/form36.h"

#include "results/reglas/analitos.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

VentanaResultado::Diseno Form36::diseno() {
    VentanaResultado::Diseno d;
    d.textoGuardar = QStringLiteral("Guardar Resultados");
    d.textoPdf = QStringLiteral("Crear PDF");
    d.textoPaciente = QStringLiteral("NOMBRE DEL PACIENTE");
    d.nombreNombre = QStringLiteral("Label8");
    d.nombreFecha = QStringLiteral("Label9");
    return d;
}

Form36::Form36() : VentanaTextoLibre(diseno(), {36, QStringLiteral("Borrar Contenido"), false}) {
    Label8 = etiquetanombre();
    Label9 = etiquetafecha();
    analitos = MenuBar->addMenu(QStringLiteral("Analitos"));
    analitos->setObjectName(QStringLiteral("analitos"));
    analitos->menuAction()->setObjectName(QStringLiteral("analitos"));
    for (int i = 0; i < analitosquimica::kAnalitos; ++i) {
        QAction* a = analitos->addAction(analitosquimica::titulo(i));
        // Item names run from analito1, one past the line index.
        a->setObjectName(QStringLiteral("analito%1").arg(i + 1));
        lineas.append(a);
        on(a, &QAction::triggered, [this, i] { analito(i); });
    }
}

void Form36::analito(int indice) {
    agregaralfinal(analitosquimica::linea(indice));
}

// The menu follows the text's editability, so no line can be appended to a locked sheet.
void Form36::seteditable(bool editable) {
    VentanaTextoLibre::seteditable(editable);
    analitos->setEnabled(editable);
}
