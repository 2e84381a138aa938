#pragma once

// The world of the order tests: the program's windows registered, previews recorded, the clock at
// 10/08/2014 09:00 and "maria" signed in.

#include "masterdata/fbuscarcliente.h"
#include "orders/forden.h"
#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/sesion.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <utility>

struct Entorno : tavtest::Mundo {
    Entorno()
        : Mundo({.usuario = QStringLiteral("maria"),
                 .codigo = 2,
                 .rol = 1,
                 .ventanas = true,
                 .previews = true}) {}
};

/// The patients, exams and doctors of the order tests: Ana (no insurer, born 15/03/1980), Bruno
/// (insured by Seguros Atlas, code 3, born 02/01/1950), exams 7 Creatinina 90, 10 Hemograma 150 (140
/// in the insurer's list) and 15 Glucosa 75.50, and the doctors 1 Rosa and 2 Juan. Returns Ana's and
/// Bruno's codes.
inline std::pair<qint64, qint64> poblarordenes() {
    tavtest::addInsurer(3, QStringLiteral("Seguros Atlas"));
    const qint64 ana =
        tavtest::addPatient({QStringLiteral("Ana"), QStringLiteral("Lopez"), QStringLiteral("Femenino"),
                             QStringLiteral("1980-03-15"), 0, false});
    const qint64 bruno =
        tavtest::addPatient({QStringLiteral("Bruno"), QStringLiteral("Diaz"), QStringLiteral("Masculino"),
                             QStringLiteral("1950-01-02"), 3, false});
    tavtest::addExamType();
    tavtest::addExamCode(7, QStringLiteral("Creatinina"), 90);
    tavtest::addExamCode(10, QStringLiteral("Hemograma"), 150);
    tavtest::addExamCode(15, QStringLiteral("Glucosa"), 75.5);
    tavtest::addInsurerPrice(3, 10, 140);
    tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia Paz"));
    tavtest::addDoctor(QStringLiteral("Juan"), QStringLiteral("Perez"));
    return {ana, bruno};
}

/// The order window as the menu item opens it, shown without a modal loop.
inline FOrden& abrirorden() {
    return tavtest::showWindow<FOrden>();
}

/// Enter in the patient box and a click on the patient's row of the search.
inline void elegirpaciente(tavtest::FormsHarness& forms, FOrden& f, qint64 paciente) {
    forms.onModal<FBuscarCliente>([paciente](FBuscarCliente& b) {
        const int fila = tavtest::rowOf(b.Grid1, QString::number(paciente));
        QVERIFY2(fila > 0, "the patient is not listed");
        tavtest::clickCell(b.Grid1, fila, 1);
    });
    tavtest::typeText(f.clinom, QStringLiteral("\r"));
    QVERIFY(forms.done());
}

/// Types a quantity on the entry row, moves to the code cell and types the code with Enter.
inline void escribirlinea(FOrden& f, const QString& cantidad, const QString& codigo) {
    f.Factura->setRow(f.Factura->rows() - 1);
    f.Factura->setCol(0);
    tavtest::typeText(f.Factura, cantidad);
    QTest::keyClick(f.Factura, Qt::Key_Right);
    tavtest::typeText(f.Factura, codigo + QStringLiteral("\r"));
}

/// The enabled state of the controls that follow the order's phase, in this order: "+/-", "+", "-",
/// "Generar", "Guardar", "Imprimir", "Otra Orden", "Cancelar", then the grid, the patient and the
/// address.
inline QString botonesorden(const FOrden& f) {
    QString out;
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             f.Command1, f.agregar, f.eliminar, f.generar, f.guardarfact, f.imprimir, f.Otrafact, f.limpiar})
        out += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    out += QLatin1Char(' ');
    for (const QWidget* w : std::initializer_list<const QWidget*>{f.Factura, f.clinom, f.clidir})
        out += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

/// The totals boxes: subtotal, tax, extras caption, extras amount, total.
inline QStringList totalesorden(const FOrden& f) {
    return {f.subtfact->text(), f.impfact->text(), f.Label10->text(), f.Text1->text(), f.totfact->text()};
}
