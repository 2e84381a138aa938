#pragma once

#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "results/hoja.h"
#include "shared/sesion.h"
#include "support/fixedclock.h"
#include "support/formsharness.h"
#include "support/resultsdb.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

/// One test's world: a fresh database, the window runtime, scripted dialogs, a clock standing at
/// 01/08/2014 09:00 and the technician "tecnico1" signed in. Destroyed in reverse order, windows
/// before the database.
struct Entorno {
    tavtest::TestDb db;
    tavtest::FormsHarness forms;
    tavtest::ScriptedDialogs dialogs;
    tavtest::FixedClock clock{QDateTime(QDate(2014, 8, 1), QTime(9, 0))};
    tavtest::ClockScope clockScope{clock};
    QTemporaryDir salida;

    Entorno() { sesion::iniciar(QStringLiteral("tecnico1"), 7, 2); }

    /// A path in a folder of its own for a PDF a printer writes.
    QString pdf(const QString& nombre = QStringLiteral("hoja.pdf")) const { return salida.filePath(nombre); }
};

/// Clicks a cell of a grid as a user would.
inline void clickCell(tav::widgets::FlexGrid* grid, int row, int col) {
    const QRect rect = grid->cellRect(row, col);
    QVERIFY2(!rect.isEmpty(), qPrintable(QStringLiteral("cell %1,%2 is not shown").arg(row).arg(col)));
    QTest::mouseClick(grid->cellWidget(row, col), Qt::LeftButton, {}, rect.center());
}

/// Clicks cell (`row`, `col`) and types `text` into it.
inline void typeCell(tav::widgets::FlexGrid* grid, int row, int col, const QString& text) {
    clickCell(grid, row, col);
    tavtest::typeText(grid, text);
}

/// One stored cell as a test reads it.
struct Fila {
    qint64 factura;
    qint64 numero;
    int plantilla;
    QString celda;
    QVariant valor;
    QVariant version;
    QVariant id;
};

/// The `resultados` rows of invoice `factura`, in insertion order.
inline QList<Fila> filas(qint64 factura) {
    QSqlQuery q =
        tav::data::exec(QStringLiteral("SELECT num_factura, NumFormato, Cod_Plantilla, celda, valor, "
                                       "version, iduniversalformato FROM resultados "
                                       "WHERE num_factura = ? ORDER BY diferenciador"),
                        {factura});
    QList<Fila> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toInt(),
                    q.value(3).toString(), q.value(4), q.value(5), q.value(6)});
    return out;
}

/// "celda=valor" of every stored row of `factura`, in insertion order.
inline QStringList celdas(qint64 factura) {
    QStringList out;
    for (const Fila& f : filas(factura))
        out << f.celda + QLatin1Char('=') + f.valor.toString();
    return out;
}

inline qint64 count(const QString& sql, const QVariantList& args = {}) {
    return tav::data::scalar(sql, args).toLongLong();
}

/// A patient, an invoice of one line of `cantidad` units of a result exam, and its queue rows.
struct Factura {
    qint64 numero = 0;
    qint64 examen = 0;
    QList<qint64> cola;

    QList<resultados::EntradaCola> entradas() const {
        QList<resultados::EntradaCola> out;
        for (qint64 c : cola)
            out.append({numero, c});
        return out;
    }
};

inline Factura facturaConCola(const tavtest::Patient& paciente = {}, qint64 cantidad = 1,
                              const QString& examen = QStringLiteral("Hemograma")) {
    Factura f;
    f.examen = tavtest::addExam({0, examen, 150.0, true});
    f.numero = tavtest::addInvoice({0,
                                    tavtest::addPatient(paciente),
                                    QStringLiteral("2014-08-01"),
                                    QStringLiteral("admin"),
                                    {{f.examen, cantidad, 0}},
                                    false});
    f.cola = tavtest::addQueueRows(f.numero);
    return f;
}
