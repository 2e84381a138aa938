#include "results/form23.h"

#include "platform/dialogs/dialogs.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using tav::forms::toPixels;

Form23::Form23()
    : VentanaResultado({QStringLiteral("PARASITOLOGICO"), QStringLiteral("Guardar"),
                        QStringLiteral("Crear PDF"), QStringLiteral("Label21"), QStringLiteral("Label22")}) {
    Label21 = etiquetanombre();
    Label22 = etiquetafecha();

    auto etiqueta = [this](const QString& nombre, const QString& texto) {
        QLabel* l = make<QLabel>(nombre, Frame1);
        l->setText(texto);
        return l;
    };
    auto linea = [this](const QString& nombre) {
        QLineEdit* t = make<QLineEdit>(nombre, Frame1);
        t->setMinimumWidth(toPixels(2800));
        return t;
    };
    auto varias = [this](const QString& nombre) {
        QPlainTextEdit* t = make<QPlainTextEdit>(nombre, Frame1);
        t->setTabChangesFocus(true);
        t->setFixedHeight(toPixels(900));
        t->setMinimumWidth(toPixels(2800));
        return t;
    };
    // Each section title stands in a drawn box.
    auto seccion = [&](const QString& nombre, const QString& texto) {
        QLabel* l = etiqueta(nombre, texto);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };

    Label9 = seccion(QStringLiteral("Label9"), QStringLiteral("Exámen Físico"));
    Label10 = seccion(QStringLiteral("Label10"), QStringLiteral("Exámen Microscópico"));
    Label11 = etiqueta(QStringLiteral("Label11"), QStringLiteral("Color"));
    Text1 = linea(QStringLiteral("Text1"));
    Label12 = etiqueta(QStringLiteral("Label12"), QStringLiteral("Olor"));
    Text2 = linea(QStringLiteral("Text2"));
    Label13 = etiqueta(QStringLiteral("Label13"), QStringLiteral("Consistencia"));
    Text3 = linea(QStringLiteral("Text3"));
    Label14 = etiqueta(QStringLiteral("Label14"), QStringLiteral("Sangre Macroscópica"));
    Text4 = linea(QStringLiteral("Text4"));
    Label15 = etiqueta(QStringLiteral("Label15"), QStringLiteral("Examen Wrigh"));
    Text5 = linea(QStringLiteral("Text5"));
    Label16 = etiqueta(QStringLiteral("Label16"), QStringLiteral("Nota:"));
    Text6 = varias(QStringLiteral("Text6"));
    Label17 = etiqueta(QStringLiteral("Label17"), QStringLiteral("Quistes"));
    Text7 = varias(QStringLiteral("Text7"));
    Label18 = etiqueta(QStringLiteral("Label18"), QStringLiteral("Huevos"));
    Text8 = linea(QStringLiteral("Text8"));
    Label19 = etiqueta(QStringLiteral("Label19"), QStringLiteral("Larvas"));
    Text9 = varias(QStringLiteral("Text9"));
    Label20 = etiqueta(QStringLiteral("Label20"), QStringLiteral("Otros:"));
    Text10 = varias(QStringLiteral("Text10"));

    const std::pair<QLabel*, QWidget*> fisico[] = {{Label11, Text1}, {Label12, Text2}, {Label13, Text3},
                                                   {Label14, Text4}, {Label15, Text5}, {Label16, Text6}};
    const std::pair<QLabel*, QWidget*> microscopico[] = {
        {Label17, Text7}, {Label18, Text8}, {Label19, Text9}, {Label20, Text10}};
    auto columna = [](QLabel* titulo, const auto& cajas) {
        auto* g = new QGridLayout;
        g->addWidget(titulo, 0, 0, 1, 2);
        int fila = 1;
        for (const auto& [caption, caja] : cajas) {
            caption->setBuddy(caja);
            g->addWidget(caption, fila, 0, Qt::AlignTop);
            g->addWidget(caja, fila, 1);
            ++fila;
        }
        g->setRowStretch(fila, 1);
        return g;
    };
    auto* secciones = new QHBoxLayout;
    secciones->addLayout(columna(Label9, fisico));
    secciones->addSpacing(toPixels(400));
    secciones->addLayout(columna(Label10, microscopico));
    cuerpo()->addLayout(secciones);

    QWidget* orden[] = {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10};
    for (int k = 1; k < 10; ++k)
        setTabOrder(orden[k - 1], orden[k]);
}

QString Form23::textocaja(int k) const {
    switch (k) {
    case 1:
        return Text1->text();
    case 2:
        return Text2->text();
    case 3:
        return Text3->text();
    case 4:
        return Text4->text();
    case 5:
        return Text5->text();
    case 6:
        return Text6->toPlainText();
    case 7:
        return Text7->toPlainText();
    case 8:
        return Text8->text();
    case 9:
        return Text9->toPlainText();
    case 10:
        return Text10->toPlainText();
    default:
        return {};
    }
}

void Form23::ponertexto(int k, const QString& texto) {
    QLineEdit* lineas[] = {Text1, Text2, Text3, Text4, Text5, nullptr, nullptr, Text8, nullptr, nullptr};
    QPlainTextEdit* varias[] = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                Text6,   Text7,   nullptr, Text9,   Text10};
    if (k < 1 || k > 10)
        return;
    if (lineas[k - 1])
        lineas[k - 1]->setText(texto);
    else
        varias[k - 1]->setPlainText(texto);
}

void Form23::llenar(const resultados::Hoja& hoja) {
    if (hoja.modo != resultados::Modo::Consulta)
        return;
    for (const resultados::Celda& c : hoja.celdas) {
        bool numero = false;
        const int k = c.celda.trimmed().toInt(&numero);
        if (numero)
            ponertexto(k, c.valor);
    }
}

std::optional<QList<resultados::Celda>> Form23::celdasguardar() {
    QList<resultados::Celda> celdas;
    for (int k = 1; k <= 10; ++k) {
        const QString valor = textocaja(k);
        if (!valor.isEmpty())
            celdas.append({QString::number(k), valor});
    }
    if (celdas.isEmpty()) {
        tav::dialogs::msgbox(QStringLiteral("Debe ingresar al menos un resultado."),
                             tav::dialogs::Buttons::Ok, tav::dialogs::Icon::Warning);
        return std::nullopt;
    }
    return celdas;
}

void Form23::seteditable(bool editable) {
    for (QLineEdit* t : {Text1, Text2, Text3, Text4, Text5, Text8})
        t->setReadOnly(!editable);
    for (QPlainTextEdit* t : {Text6, Text7, Text9, Text10})
        t->setReadOnly(!editable);
}
