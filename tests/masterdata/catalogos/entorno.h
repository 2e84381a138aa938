/*
 * Sets up the catalogue tests' world with the clock fixed, and lets them add two insurers and a
 * patient. The using-declarations put the tavtest gestures in scope for each file that includes
 * this one.
 */
#pragma once

#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "shared/paneles.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QComboBox>
#include <QTest>

/// The catalogue tests' world: the clock at 01/08/2014 09:00.
struct Entorno : tavtest::Mundo {
    Entorno() : Mundo({.ahora = QDateTime(QDate(2014, 8, 1), QTime(9, 0))}) {}

    /// Two insurers (3 and 4) and Bruno Diaz, born 15/06/1980, insured by `seguro` (0: none).
    static qint64 brunoAsegurado(qint64 seguro) {
        tavtest::addInsurer(3, QStringLiteral("Seguros Atlas"));
        tavtest::addInsurer(4, QStringLiteral("Seguros Beta"));
        // Returns the new patient's code, as given by addPatient.
        return tavtest::addPatient({QStringLiteral("Bruno"), QStringLiteral("Diaz"),
                                    QStringLiteral("Masculino"), QStringLiteral("1980-06-15"), seguro,
                                    false});
    }
};

using tavtest::addInsurer;
using tavtest::choose;
using tavtest::click;
using tavtest::clickCell;
using tavtest::column;
