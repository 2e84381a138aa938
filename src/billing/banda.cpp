/*
 * Sets a label's look by editing copies of its palette and font and setting them back. Autofill is
 * needed for the dark blue window colour to be painted at all.
 */
#include "billing/banda.h"

#include "platform/forms/form.h"

#include <QLabel>

void pintarbanda(QLabel* etiqueta) {
    etiqueta->setAlignment(Qt::AlignCenter);
    etiqueta->setAutoFillBackground(true);
    QPalette banda = etiqueta->palette();
    banda.setColor(QPalette::Window, QColor(0, 0, 128));
    banda.setColor(QPalette::WindowText, Qt::white);
    etiqueta->setPalette(banda);
    QFont letra = etiqueta->font();
    letra.setBold(true);
    letra.setPointSize(12);
    etiqueta->setFont(letra);
    etiqueta->setMinimumHeight(tav::forms::toPixels(500));
}
