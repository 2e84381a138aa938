/*
 * Builds the void bar, a strip placed over the report preview of one invoice, and drives both the
 * preview and the voiding. mostrar reuses the single bar instance, records the invoice and sets
 * the buttons for a voided or valid invoice. previsualizar then narrows the invoice rows to that
 * number and previews DataReport13 or DataReport15 in a window that holds the bar, closing the
 * other preview. The void button confirms, asks for a reason and calls anulacion::anular, after
 * which the bar switches to the voided layout. Unloading closes both previews.
 */
#include "billing/form31.h"

#include "billing/reglas/anulacion.h"
#include "platform/data/recordset.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/preview.h"
#include "platform/text/clock.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reportes/datareport13.h"
#include "shared/reportes/datareport15.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

using tav::dialogs::msgbox;
using tav::forms::toPixels;

namespace {

constexpr int kArriba = 60;
constexpr int kAnular = 5880;
constexpr int kSalir = 13080;
// This is where SALIR moves when the void button is disabled: 5900, over the void button's place
// at 5880, instead of the far right at 13080.
constexpr int kSalirAnulada = 5900;

// Where every caller puts the bar, and the preview under it, in twips: one window from the bar's
// top to the preview's bottom.
constexpr int kBarra = 1120;
constexpr QRect kPreview(0, 1600, 14000, 7000);
// Worked through: the preview spans 1600 to 8600 from the top. Moving its top by 1120 - 1600 =
// -480 gives a window from 1120 to 8600, 7480 tall, starting where the bar starts.
constexpr QRect kVentana = kPreview.adjusted(0, kBarra - kPreview.top(), 0, 0);

} // namespace

Form31::Form31() {
    setWindowTitle(QStringLiteral("Anulacion de Factura"));
    // Laid out above the preview's tool bar, as wide as its buttons need.
    setFixedHeight(toPixels(615));
    setMinimumWidth(toPixels(14000));

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Si desea Anular la factura haga click sobre el boton"));
    Label1->setGeometry(toPixels(120), toPixels(kArriba), toPixels(5640), toPixels(495));
    Label1->setAlignment(Qt::AlignVCenter | Qt::AlignRight);

    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    Command1->setToolTip(QStringLiteral("Anular"));
    Command2 = make<QPushButton>(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("SALIR"));
    for (QPushButton* b : {Command1, Command2}) {
        b->setAutoDefault(false);
        b->resize(toPixels(855), toPixels(495));
    }
    Command1->move(toPixels(kAnular), toPixels(kArriba));
    Command2->move(toPixels(kSalir), toPixels(kArriba));

    on(Command1, &QPushButton::clicked, &Form31::Command1_Click);
    on(Command2, &QPushButton::clicked, &Form31::Command2_Click);
}

void Form31::mostrar(qint64 factura, bool anulada) {
    Form31& barra = tav::forms::get<Form31>();
    barra.factura_ = factura;
    // The same instance serves every call, so the void button's state is set each time from
    // `anulada` rather than kept from an earlier invoice.
    barra.Command1->setEnabled(!anulada);
    barra.Command2->move(toPixels(anulada ? kSalirAnulada : kSalir), toPixels(kArriba));
    // factura_ must be set first, because previsualizar filters the rows by it.
    barra.previsualizar(anulada);
}

void Form31::previsualizar(bool anulada) {
    tav::data::Recordset& filas = amb1().rsrfact1;
    // The rows are closed and narrowed to this bar's invoice before either preview opens, since
    // both reports read them.
    filas.close();
    filas.setFilter(tav::data::Filter::equals(QStringLiteral("factura"), factura_));
    tav::report::PreviewOptions opciones;
    opciones.geometry = kVentana;
    opciones.showing = tav::report::WithBar{this};
    // The bar's window shows this layout now; no preview of the other one stays open beside it.
    if (anulada) {
        // The header is prepared with the same number as the report about to show.
        funciones::encabezadoreporte(15);
        tav::report::preview(tav::report::instance<DataReport15>(), opciones);
        tav::report::closePreview(QStringLiteral("DataReport13"));
    } else {
        funciones::encabezadoreporte(13);
        tav::report::preview(tav::report::instance<DataReport13>(), opciones);
        tav::report::closePreview(QStringLiteral("DataReport15"));
    }
}

void Form31::Command1_Click() {
    if (msgbox(QStringLiteral("Esta seguro que desea anular la factura"), tav::dialogs::Buttons::YesNo,
               tav::dialogs::Icon::None, {}, tav::dialogs::Answer::No) != tav::dialogs::Answer::Yes)
        return;
    // Both questions come before the write; a cancelled reason box voids with an empty reason.
    const QString motivo =
        tav::dialogs::inputbox(QStringLiteral("Ingrese el motivo de anulacion de la factura"),
                               QStringLiteral("Anulacion de factura"))
            .value_or(QString());
    // Voids factura_, the number the bar was given, with today's date and the reason, which may be
    // empty.
    switch (anulacion::anular(factura_, motivo, tav::text::today())) {
    case anulacion::Resultado::NoExiste:
        msgbox(QStringLiteral("El numero de Factura no existe"));
        return;
    // The invoice was voided elsewhere, so nothing is written. The code still falls through to the
    // voided layout so the bar matches the stored invoice.
    case anulacion::Resultado::YaAnulada:
        msgbox(QStringLiteral("La factura ya fue anulada. No se guardo ningun cambio."),
               tav::dialogs::Buttons::Ok, tav::dialogs::Icon::Information);
        break;
    case anulacion::Resultado::Anulada:
        break;
    }
    // Reached only on Anulada and YaAnulada. NoExiste returns above and leaves the bar as it was.
    Command1->setEnabled(false);
    previsualizar(true);
}

void Form31::Command2_Click() {
    unload();
}

// Closes both previews by name, whichever one is showing, so an unload after a change of layout
// leaves no preview behind.
void Form31::Form_Unload(int&) {
    tav::report::closePreview(QStringLiteral("DataReport13"));
    tav::report::closePreview(QStringLiteral("DataReport15"));
}
