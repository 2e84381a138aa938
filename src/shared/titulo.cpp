#include "shared/titulo.h"

#include <QLabel>

void ponertitulo(QLabel* etiqueta, const QString& texto, int puntos) {
    etiqueta->setText(texto);
    QFont letra = etiqueta->font();
    letra.setPointSize(puntos);
    letra.setBold(true);
    etiqueta->setFont(letra);
}
