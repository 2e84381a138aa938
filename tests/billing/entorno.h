#pragma once

#include "app/registro.h"
#include "billing/factura3.h"
#include "billing/reglas/facturacion.h"
#include "masterdata/fbuscarcliente.h"
#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "platform/forms/registry.h"
#include "platform/widgets/flexgrid.h"
#include "shared/paneles.h"
#include "shared/reglas/sesion.h"
#include "support/caja.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <utility>

/// The billing tests' world: the program's windows registered in their seams, the clock at
/// 10/08/2014 09:00.
struct Entorno : tavtest::Mundo {
    Entorno() : Mundo({.ventanas = true}) {}
};

using tavtest::addDoctor;
using tavtest::addExamCode;
using tavtest::addInsurer;
using tavtest::addInsurerPrice;
using tavtest::click;
using tavtest::clickCell;
using tavtest::gridRows;
using tavtest::setSeniorRate;
using tavtest::setSwitches;

/// The invoice window, opened in its place on the main window.
inline factura3& abrirfactura() {
    factura3& f = tav::forms::get<factura3>();
    f.mostrarpanel(paneles::kLeft, paneles::kTop);
    return f;
}

/// Enter in the patient box and a click on the patient's row of the search.
inline void elegirpaciente(Entorno& env, factura3& f, qint64 paciente) {
    tavtest::elegirpaciente(env.forms, f, paciente);
}

using tavtest::escribirlinea;

/// The patients, exams and doctors the invoice tests bill: Ana (no insurer, born 15/03/1980), Bruno
/// (insured by Seguros Atlas, code 3, born 02/01/1950), exams 7 Creatinina 90, 10 Hemograma 150 (140
/// in the insurer's list) and 15 Glucosa 75.50, and the doctors 1 Rosa and 2 Juan. Returns Ana's and
/// Bruno's codes.
inline std::pair<qint64, qint64> poblarfacturacion() {
    addInsurer(3, QStringLiteral("Seguros Atlas"));
    const qint64 ana =
        tavtest::addPatient({QStringLiteral("Ana"), QStringLiteral("Lopez"), QStringLiteral("Femenino"),
                             QStringLiteral("1980-03-15"), 0, false});
    const qint64 bruno =
        tavtest::addPatient({QStringLiteral("Bruno"), QStringLiteral("Diaz"), QStringLiteral("Masculino"),
                             QStringLiteral("1950-01-02"), 3, false});
    tavtest::addExamType();
    addExamCode(7, QStringLiteral("Creatinina"), 90);
    addExamCode(10, QStringLiteral("Hemograma"), 150);
    addExamCode(15, QStringLiteral("Glucosa"), 75.5);
    addInsurerPrice(3, 10, 140);
    addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia Paz"));
    addDoctor(QStringLiteral("Juan"), QStringLiteral("Perez"));
    return {ana, bruno};
}

/// The enabled state of the invoice window's controls that follow its mode, in this order: "+/-",
/// "+", "-", "Generar", "Guardar", "Imprimir", "Otra Factura", "Importar Orden", then the grid, the
/// patient, the address and the doctor.
inline QString botonesfactura(const factura3& f) {
    QString out;
    for (const QWidget* w :
         std::initializer_list<const QWidget*>{f.Command1, f.agregar, f.eliminar, f.generar, f.guardarfact,
                                               f.imprimir, f.Otrafact, f.importaOrden})
        out += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    out += QLatin1Char(' ');
    for (const QWidget* w : std::initializer_list<const QWidget*>{f.Factura, f.clinom, f.clidir, f.Combo1})
        out += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}
