#pragma once

#include "platform/data/db.h"
#include "shared/amb1.h"
#include "shared/sesion.h"
#include "support/fixedclock.h"
#include "support/formsharness.h"
#include "support/reportpreviews.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include <QImage>
#include <QString>
#include <QTest>

/// One test's world: a fresh database with "maria" signed in, the window runtime with hand-fired
/// timers, scripted dialogs, recorded report previews and a clock at 10/08/2014 09:00. Members go in
/// reverse order: windows before the database.
struct Entorno {
    Entorno() {
        amb1().closeAll();
        sesion::iniciar(QStringLiteral("maria"), 1, 1);
    }
    ~Entorno() { amb1().closeAll(); }

    tavtest::TestDb db;
    tavtest::FormsHarness forms;
    tavtest::ScriptedDialogs dialogs;
    tavtest::ReportPreviews previews;
    tavtest::FixedClock clock;
    tavtest::ClockScope clockScope{clock};
};

/// A small picture with a coloured square, saved as `path` in `format` ("PNG", "BMP").
inline void guardarImagen(const QString& path, const char* format, QColor color = Qt::red) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(color);
    QVERIFY(image.save(path, format));
}

/// The number of rows of `table` (a fixed name) on the application connection.
inline qint64 filas(const QString& table) {
    return tav::data::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}
