#include "storedresults/menucambio.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>

using tav::forms::toPixels;

menucambio::menucambio() {
    setWindowFlags(Qt::FramelessWindowHint);
    resizeTwips(13995, 945);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Ingrese el Motivo por el Cual Realiza el Cambio"));
    Label1->setWordWrap(true);
    Label1->setFixedWidth(toPixels(2655));

    Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->addItems(
        {QStringLiteral("Error en Digitación"), QStringLiteral("Valores no Correspondientes a Fila"),
         QStringLiteral("Valores no Correspondientes a Columna"), QStringLiteral("Error de Prueba")});
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QStringLiteral(">>>Seleccione un Motivo<<<"));
    Combo1->setFixedWidth(toPixels(3135));
    // The box keeps its width; its list opens wide enough to show every reason whole.
    QAbstractItemView* lista = Combo1->view();
    lista->setMinimumWidth(lista->sizeHintForColumn(0) + 2 * lista->frameWidth() +
                           lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista));
    lista->setTextElideMode(Qt::ElideNone);

    Text1 = make<QPlainTextEdit>(QStringLiteral("Text1"));
    // The sentence comes from the list only: nothing typed, pasted or dropped reaches the box.
    Text1->setReadOnly(true);
    Text1->setFixedSize(toPixels(4455), toPixels(615));
    QPalette gris = Text1->palette();
    gris.setColor(QPalette::Base, gris.color(QPalette::Button));
    Text1->setPalette(gris);

    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(toPixels(240), toPixels(120), toPixels(240), toPixels(120));
    fila->setSpacing(toPixels(225));
    fila->addWidget(Label1, 0, Qt::AlignTop);
    fila->addWidget(Combo1, 0, Qt::AlignTop);
    fila->addWidget(Text1, 0, Qt::AlignTop);
    fila->addStretch(1);

    on(Combo1, &QComboBox::activated, &menucambio::Combo1_Click);
    onKeyPress(Text1, &menucambio::Text1_KeyPress);
}

void menucambio::Combo1_Click() {
    Text1->setPlainText(QStringLiteral("El usuario modifico el formato de resultado por ") +
                        Combo1->currentText());
    emit motivoelegido(motivo());
}

void menucambio::Text1_KeyPress(int& KeyAscii) {
    KeyAscii = 0;
}

QString menucambio::motivo() const {
    return Text1->toPlainText();
}
