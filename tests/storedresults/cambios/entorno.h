#pragma once

#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "results/reglas/hoja.h"
#include "shared/reglas/sesion.h"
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
