#include "support/caja.h"

#include "billing/factura3.h"
#include "masterdata/fbuscarcliente.h"
#include "platform/widgets/flexgrid.h"
#include "shared/semaforo.h"
#include "support/gestos.h"
#include "support/typing.h"

#include <QLineEdit>
#include <QTest>

namespace tavtest {

void elegirpaciente(FormsHarness& forms, factura3& f, qint64 paciente) {
    forms.onModal<FBuscarCliente>([paciente](FBuscarCliente& b) {
        for (int r = 1; r < b.Grid1->rows(); ++r)
            if (b.Grid1->textMatrix(r, 0) == QString::number(paciente)) {
                clickCell(b.Grid1, r, 1);
                return;
            }
        QFAIL("the patient is not listed");
    });
    typeText(f.clinom, QStringLiteral("\r"));
    QVERIFY(forms.done());
}

void escribirlinea(factura3& f, const QString& cantidad, const QString& codigo) {
    f.Factura->setRow(f.Factura->rows() - 1);
    f.Factura->setCol(0);
    typeText(f.Factura, cantidad);
    QTest::keyClick(f.Factura, Qt::Key_Right);
    typeText(f.Factura, codigo + QStringLiteral("\r"));
}

void cerrarsemaforo(FormsHarness& forms) {
    forms.onModal<semaforo>([](semaforo& s) {
        for (int tick = 0; tick < 3; ++tick)
            s.Timer1->fire();
    });
}

} // namespace tavtest
