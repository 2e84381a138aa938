/*
 * Lists the stored sheets of the invoice typed in the box and rebuilds the list at every change of
 * its text. A clicked row reopens its sheet through abrirformatoguardado. factura_ is set only by
 * Form_Load's reset and by each text change, and Grid1_Click uses that value instead of reading
 * the box again. A reopening that ends as Mostrada records the sheet's id in idformatoactual.
 * Buscar opens Form9 modally and takes nothing back, so the number still has to be typed.
 */
#include "storedresults/form25.h"

#include "billing/form9.h"
#include "platform/widgets/flexgrid.h"
#include "results/abrirformatoguardado.h"
#include "results/reglas/hoja.h"
#include "shared/reglas/sesion.h"
#include "shared/titulo.h"
#include "storedresults/reglas/cambios.h"
#include "storedresults/rejillalistado.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Form25::Form25() {
    setWindowTitle(QStringLiteral("Impresion de Resultados de Factura"));
    resizeTwips(5400, 6000);

    Label2 = make<QLabel>(QStringLiteral("Label2"));
    ponertitulo(Label2, QStringLiteral("Impresion de Resultados"), 14);
    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Numero de Factura:"));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Buscar "));
    Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("Salir"));
    Grid1 = make<tav::widgets::FlexGrid>(QStringLiteral("Grid1"));
    // Four columns, with the heading row and the first column fixed. Only the heading row exists
    // until a listing adds rows.
    Grid1->setCols(4);
    Grid1->setRows(1);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    auto* Line1 = make<QFrame>(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(Label2);
    auto* caja = new QHBoxLayout;
    caja->addWidget(Label1);
    caja->addWidget(Text1, 1);
    caja->addWidget(Command2);
    columna->addLayout(caja);
    columna->addWidget(Line1);
    columna->addWidget(Grid1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Command4);
    columna->addLayout(botones);

    on(Text1, &QLineEdit::textChanged, &Form25::Text1_Change);
    on(Grid1, &tav::widgets::FlexGrid::click, &Form25::Grid1_Click);
    on(Command2, &QPushButton::clicked, &Form25::Command2_Click);
    on(Command4, &QPushButton::clicked, &Form25::Command4_Click);
}

void Form25::Form_Load() {
    // The heading row alone until the first key: no invoice read yet.
    factura_.reset();
    rejillalistado::listarhojas(*Grid1, std::nullopt);
}

void Form25::Text1_Change() {
    // Text that is not a plain whole number gives nullopt. listarhojas then leaves the heading
    // alone, as at load.
    factura_ = cambios::facturadecaja(Text1->text());
    rejillalistado::listarhojas(*Grid1, factura_);
}

void Form25::Grid1_Click() {
    const std::optional<resultados::HojaListada> elegida = rejillalistado::hojaelegida(*Grid1);
    // With no invoice read, or no row chosen, the click does nothing.
    if (!factura_ || !elegida)
        return;
    const qint64 factura = *factura_;
    // The sheet is looked up by invoice and by the row's format number.
    std::optional<resultados::Hoja> hoja = resultados::hojaguardada(factura, elegida->numformato);
    // A sheet rewritten meanwhile under another number, or of another template, is not this row's.
    if (hoja && hoja->plantilla != elegida->plantilla)
        hoja.reset();
    const cambios::Encabezado encabezado = cambios::encabezado(factura);
    // An empty box names no invoice of its own: nothing to ask about.
    const QString pregunta = Text1->text().trimmed().isEmpty() ? QString() : kPendiente;
    // A refused or missing sheet leaves the last opened sheet's id as it was.
    if (resultados::abrirformatoguardado(factura, hoja, encabezado.paciente, encabezado.fecha,
                                         {.pregunta = pregunta, .edad = true}) ==
        resultados::Reapertura::Mostrada)
        idformatoactual = hoja->idformato;
}

void Form25::Command2_Click() {
    // Modal, so control returns here only after the search window closes.
    tav::forms::get<Form9>().showModal();
}

void Form25::Command4_Click() {
    unload();
}
