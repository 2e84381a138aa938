#pragma once

#include "app/mdiform1.h"
#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "results/reglas/hoja.h"
#include "shared/reglas/sesion.h"
#include "shell/form342.h"
#include "storedresults/form37.h"
#include "storedresults/mdihematologia.h"
#include "storedresults/mdiquimica.h"
#include "storedresults/mdiuroanalisis.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QSqlQuery>
#include <QTest>

/// The amendment tests' world: 01/08/2014 09:00, the program's windows in their seams.
struct Entorno : tavtest::Mundo {
    Entorno() : Mundo({.ahora = QDateTime(QDate(2014, 8, 1), QTime(9, 0)), .ventanas = true}) {}
};

using tavtest::celdas;
using tavtest::count;
using tavtest::Fila;
using tavtest::filas;

/// Stores one sheet of invoice `factura` as the result windows store it: every cell in order with the
/// template, the version and the sheet id.
inline void guardarhoja(qint64 factura, qint64 numero, int plantilla, qint64 version, qint64 id,
                        const QStringList& celdasvalores) {
    for (const QString& cv : celdasvalores) {
        const qsizetype igual = cv.indexOf(QLatin1Char('='));
        tav::data::exec(
            QStringLiteral("INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, celda, "
                           "valor, version, iduniversalformato) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {factura, numero, plantilla, cv.left(igual), cv.mid(igual + 1), version, id});
    }
}

/// The change-log rows as "usuario|fecha|Factura|plantilla|descripcion", in order.
inline QStringList historial() {
    QSqlQuery q = tav::data::exec(QStringLiteral(
        "SELECT usuario, fecha, Factura, plantilla, descripcion FROM historialcambios ORDER BY id"));
    QStringList filas;
    while (q.next())
        filas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toString()}
                     .join(QLatin1Char('|'));
    return filas;
}

/// Authorises `usuario` through the main window's item and returns the chooser it opened.
inline Form37& autorizar(MDIForm1& principal, const QString& usuario, const QString& clave) {
    principal.modifval->trigger();
    Form342& a = tav::forms::get<Form342>();
    tavtest::choose(a.Combo1, usuario);
    tavtest::escribir(a.Text1, clave);
    tavtest::pulsar(a.Command1);
    return tav::forms::get<Form37>();
}

/// Lists the sheets of invoice `factura` in the chooser and clicks the row of sheet `numero`.
inline void elegirhoja(Form37& c, qint64 factura, qint64 numero) {
    tavtest::escribir(c.Text1, QString::number(factura));
    tavtest::clickCell(c.Grid1, tavtest::rowOf(c.Grid1, QString::number(numero), 3), 2);
}

/// The amendment window open on the sheet of template `plantilla`.
inline VentanaCambio& ventana(plantillas::Plantilla plantilla) {
    switch (plantilla) {
    case plantillas::Plantilla::Uroanalisis:
        return tav::forms::get<mdiuroanalisis>();
    case plantillas::Plantilla::QuimicaClinica:
        return tav::forms::get<mdiquimica>();
    default:
        return tav::forms::get<mdihematologia>();
    }
}
