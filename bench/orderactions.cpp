// The benchmark's actions of orders and commissions.

#include "gestures.h"

#include "masterdata/interfaces.h"
#include "orders/forden.h"
#include "platform/widgets/flexgrid.h"

#include <memory>

namespace bench {

namespace {

// An insured patient: every fifth patient has an insurer.
constexpr qint64 kInsuredPatient = 5;

// The order window, opened afresh for `paciente`.
FOrden& ordennueva(qint64 paciente) {
    signedIn();
    FOrden& f = get<FOrden>();
    f.showModeless();
    f.recibirpaciente(*PacienteElegido::leer(paciente));
    return f;
}

// Quantity `cantidad` and the code of `examen` typed on the entry row, not yet entered.
void teclearlinea(FOrden& f, const QString& cantidad, qint64 examen) {
    f.Factura->setRow(f.Factura->rows() - 1);
    f.Factura->setCol(0);
    type(f.Factura, cantidad);
    QTest::keyClick(f.Factura, Qt::Key_Right);
    type(f.Factura, QString::number(examen));
}

} // namespace

void orderActions(std::vector<Action>& a) {
    a.push_back({.name = QStringLiteral("FOrden: Enter on a code prices its line"),
                 .act = [](World&) { type(get<FOrden>().Factura, QStringLiteral("\r")); },
                 .before =
                     [](World&) {
                         FOrden& f = ordennueva(kInsuredPatient);
                         teclearlinea(f, QStringLiteral("2"), 1234);
                     },
                 .after = [](World& w) { close<FOrden>(w); }});

    auto ordenes = std::make_shared<Added>(Added{"orden", "orden"});
    auto lineas = std::make_shared<Added>(Added{"ordenDetalle", "id"});
    a.push_back({.name = QStringLiteral("FOrden: Guardar an order of 30 lines"),
                 .act =
                     [](World& w) {
                         w.dialogs.expectMessage(QStringLiteral("La Orden se guardo Satisfactoriamente."));
                         click(get<FOrden>().guardarfact);
                     },
                 .before =
                     [ordenes, lineas](World&) {
                         ordenes->note();
                         lineas->note();
                         FOrden& f = ordennueva(lab::kRegularPatient);
                         for (qint64 examen = 1; examen <= 30; ++examen) {
                             teclearlinea(f, QStringLiteral("1"), examen);
                             type(f.Factura, QStringLiteral("\r"));
                         }
                         click(f.generar);
                     },
                 .after =
                     [ordenes, lineas](World& w) {
                         lineas->undo();
                         ordenes->undo();
                         close<FOrden>(w);
                     }});
}

} // namespace bench
