/*
 * Two styling helpers: one sets a label's text in a bold copy of its own font at a given size, the
 * other repaints a button's face from the application palette.
 */
#include "shared/titulo.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

void ponertitulo(QLabel* etiqueta, const QString& texto, int puntos) {
    etiqueta->setText(texto);
    QFont letra = etiqueta->font();
    letra.setPointSize(puntos);
    letra.setBold(true);
    etiqueta->setFont(letra);
}

void colorfoco(QPushButton* boton, bool enfocado) {
    QPalette colores = boton->palette();
    const QPalette sistema = QApplication::palette();
    // Only the Button role changes, so the button's other colours stay as they were.
    colores.setColor(QPalette::Button, sistema.color(enfocado ? QPalette::Light : QPalette::Button));
    boton->setPalette(colores);
}
