#include "masterdata/selectorlista.h"

#include "platform/forms/form.h"

#include <QListWidget>
#include <QVBoxLayout>

void ventanalista(tav::forms::Form& ventana, QListWidget& lista) {
    ventana.setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    auto* todo = new QVBoxLayout(&ventana);
    todo->addWidget(&lista);
    ventana.setFixedSize(tav::forms::toPixels(4800), tav::forms::toPixels(5400));
}
