#pragma once

#include "platform/data/db.h"
#include "platform/data/password.h"
#include "shell/shellfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

/// Clears a box and types `text` into it.
inline void escribir(QLineEdit* box, const QString& text) {
    box->clear();
    tavtest::typeText(box, text);
}

inline void pulsar(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

/// The stored hash of the first employee named `usuario`.
inline QString hashde(const QString& usuario) {
    return tav::data::scalar(
               QStringLiteral("SELECT Password FROM empleados WHERE usuario = ? ORDER BY cod_empleado"),
               {usuario})
        .toString();
}

inline qint64 cuenta(const QString& sql, const QVariantList& values = {}) {
    return tav::data::scalar(sql, values).toLongLong();
}
