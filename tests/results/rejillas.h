#pragma once

#include "entorno.h"
#include "results/reglas/plantillas.h"

#include <QApplication>
#include <QKeyEvent>

// What the grid sheet tests share: the hematology template, typing into the grid, the stored lines
// of an invoice and the messages of the save.

inline const QString kGuardado = QStringLiteral("El resultado ha sido guardado exitosamente");

// A hematology template: Hemoglobina, Hematocrito, a line break, then Plaquetas and eight more
// lines so that the twelfth line, Leucocitos, opens the right group.
inline qint64 plantillaHematologia() {
    QList<qint64> lineas;
    lineas << tavtest::addParameter({QStringLiteral("Hemoglobina"),
                                     QStringLiteral("g/dL"),
                                     {{1, QStringLiteral("13-17 g/dL")}, {2, QStringLiteral("12-15 g/dL")}}});
    lineas << tavtest::addParameter(
        {QStringLiteral("Hematocrito"), QStringLiteral("%"), {{4, QStringLiteral("37-52 %")}}});
    lineas << tavtest::lineBreak();
    lineas << tavtest::addParameter({QStringLiteral("Plaquetas"), {}, {{3, QStringLiteral("150-450 mil")}}});
    for (int i = 5; i <= 11; ++i)
        lineas << tavtest::addParameter({QStringLiteral("Linea %1").arg(i), {}, {}});
    lineas << tavtest::addParameter({QStringLiteral("Leucocitos"), {}, {{4, QStringLiteral("5-10 mil")}}});
    return tavtest::addTemplateVersion(plantillas::Plantilla::Hematologia, lineas);
}

// Types `teclas` into the grid's current cell: "\r" is Enter, "\x1b" Escape, any other control
// character a key that carries it (as Ctrl+J carries a line feed), the rest typed text.
inline void teclear(tav::widgets::FlexGrid* g, const QString& teclas) {
    for (const QChar c : teclas) {
        if (c == QLatin1Char('\r')) {
            QTest::keyClick(g, Qt::Key_Return);
        } else if (c == QChar(27)) {
            QTest::keyClick(g, Qt::Key_Escape);
        } else if (c.unicode() < 32) {
            QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_A + c.unicode() - 1, Qt::ControlModifier, QString(c));
            QApplication::sendEvent(g, &pulsada);
        } else {
            tavtest::typeText(g, QString(c));
        }
    }
}

inline QVariant campoLinea(qint64 factura, const char* columna) {
    return tav::data::scalar(QStringLiteral("SELECT ") + QString::fromLatin1(columna) +
                                 QStringLiteral(" FROM FacturaDetalle WHERE factura = ? ORDER BY id LIMIT 1"),
                             {factura});
}

inline const QString kDescartar = QStringLiteral("El resultado no ha sido guardado. Desea descartarlo?");
