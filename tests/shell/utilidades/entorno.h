#pragma once

#include "platform/data/db.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/sesion.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QImage>
#include <QString>
#include <QTest>

/// The utilities' world: "maria" signed in, the data environment's recordsets closed, report previews
/// recorded and the clock at 10/08/2014 09:00.
struct Entorno : tavtest::Mundo {
    Entorno()
        : Mundo({.usuario = QStringLiteral("maria"),
                 .codigo = 1,
                 .rol = 1,
                 .previews = true,
                 .recordsetsCerrados = true}) {}
};

using tavtest::pulsar;

/// A small picture with a coloured square, saved as `path` in `format` ("PNG", "BMP").
inline void guardarImagen(const QString& path, const char* format, QColor color = Qt::red) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(color);
    QVERIFY(image.save(path, format));
}

/// The number of rows of `table` (a fixed name) on the application connection.
inline qint64 filas(const QString& table) {
    return tavtest::count(QStringLiteral("SELECT COUNT(*) FROM ") + table);
}
