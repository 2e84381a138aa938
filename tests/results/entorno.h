#pragma once

#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "results/form20.h"
#include "results/form21.h"
#include "results/form22.h"
#include "results/reglas/hoja.h"
#include "shared/reglas/sesion.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>

#include <functional>

/// The result windows' world: 01/08/2014 09:00 with the technician "tecnico1" signed in.
struct Entorno : tavtest::Mundo {
    Entorno() : Mundo(tavtest::escenaTecnico()) {}
};

using tavtest::celdas;
using tavtest::clickCell;
using tavtest::count;
using tavtest::Factura;
using tavtest::facturaConCola;
using tavtest::Fila;
using tavtest::filas;
using tavtest::typeCell;

/// A man with no insurer, born 15/06/1980.
inline const tavtest::Patient kBruno{QStringLiteral("Bruno"),
                                     QStringLiteral("Diaz"),
                                     QStringLiteral("Masculino"),
                                     QStringLiteral("1980-06-15"),
                                     0,
                                     false};

/// Whether `path` holds a PDF file.
inline bool pdfEscrito(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

/// Queues `act` for the grid window of template `plantilla`.
inline void enRejilla(Entorno& env, int plantilla, const std::function<void(VentanaRejilla&)>& act) {
    if (plantilla == 2)
        env.forms.onModal<Form20>(act);
    else if (plantilla == 3)
        env.forms.onModal<Form21>(act);
    else
        env.forms.onModal<Form22>(act);
}
