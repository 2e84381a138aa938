#pragma once

#include "entorno.h"
#include "masterdata/form5.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// What the patients window tests share: the window opened, and what its saves left in the table.

inline Form5& abrir() {
    Form5& f = tav::forms::get<Form5>();
    f.showModeless();
    return f;
}

inline qint64 countPatients() {
    return tav::data::scalar(QStringLiteral("SELECT COUNT(*) FROM Pacientes")).toLongLong();
}

inline QVariant patientField(qint64 code, const QString& column) {
    return tav::data::scalar(QStringLiteral("SELECT ") + column +
                                 QStringLiteral(" FROM Pacientes WHERE cod_paciente = ?"),
                             {code});
}

// The window active, adding the patient "Zoë Peña" or changing the one shown.
inline Form5& editar(bool agregando) {
    Form5& f = abrir();
    QApplication::setActiveWindow(&f);
    [&] { QVERIFY(QTest::qWaitForWindowActive(&f)); }();
    if (agregando) {
        click(f.agregar);
        tavtest::typeText(f.Text2, QStringLiteral("Zoë"));
        tavtest::typeText(f.Text3, QStringLiteral("Peña"));
    } else {
        click(f.modificar);
    }
    return f;
}

// The code of the patient "Peña" added.
inline qint64 pena() {
    return tav::data::scalar(QStringLiteral("SELECT cod_paciente FROM Pacientes WHERE apellido_paciente = ?"),
                             {QStringLiteral("Peña")})
        .toLongLong();
}

inline QString exito(bool agregando) {
    return agregando ? QStringLiteral("El paciente se ingreso exitosamente")
                     : QStringLiteral("El paciente se modifico exitosamente");
}
