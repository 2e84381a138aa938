#pragma once

#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "results/reglas/hoja.h"
#include "shared/reglas/sesion.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QAction>
#include <QMenu>
#include <QSqlQuery>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <optional>

/// The free-text result windows' world: 01/08/2014 09:00 with the technician "tecnico1" signed in.
struct Entorno : tavtest::Mundo {
    Entorno() : Mundo(tavtest::escenaTecnico()) {}
};

// Opens `hoja` in its window, runs `act` inside it, then closes it with "Salir" when still open.
template <class W>
std::optional<resultados::Guardado> abrir(Entorno& e, const resultados::Hoja& hoja,
                                          std::function<void(W&)> act) {
    e.forms.onModal<W>([act, &e](W& w) {
        act(w);
        if (!w.isLoaded())
            return;
        // Typed work that was not saved is dropped, as the user answers.
        if (w.singuardar())
            e.dialogs.expectMessage(QStringLiteral("El resultado no ha sido guardado. Desea descartarlo?"),
                                    tav::dialogs::Answer::Yes);
        w.salir->trigger();
    });
    return resultados::abrirhoja(hoja);
}

using tavtest::addFormat;
using tavtest::chooseItem;
using tavtest::click;
using tavtest::count;
using tavtest::run;
using tavtest::visibleItems;

/// An invoice of one unit of the result exam `examen` with its queue row.
inline tavtest::Factura facturaTexto(const QString& examen = QStringLiteral("Examen General")) {
    return tavtest::facturaConCola({}, 1, examen);
}
