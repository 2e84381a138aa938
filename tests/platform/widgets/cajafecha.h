#pragma once

#include "platform/widgets/datebox.h"
#include "support/gestos.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

// What the date box tests share: a window made active, the plain form of a date box between two
// boxes and the ways to reach its date.

inline void activar(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// A box before the date, the date box showing 15/12/2026 (or no date), a box after it and
// "Guardar", which reads the date as an action does.
struct Caja : QWidget {
    QLineEdit* antes = new QLineEdit(this);
    tav::widgets::DateBox* fecha = new tav::widgets::DateBox(this);
    QLineEdit* despues = new QLineEdit(this);
    QPushButton* boton = new QPushButton(QStringLiteral("&Guardar"), this);
    // The dates "Guardar" was given.
    QList<QDate> guardadas;

    explicit Caja(bool sinfecha = false) {
        antes->setObjectName(QStringLiteral("antes"));
        fecha->setObjectName(QStringLiteral("fecha"));
        despues->setObjectName(QStringLiteral("despues"));
        boton->setObjectName(QStringLiteral("boton"));
        fecha->setBlankAllowed(sinfecha);
        fecha->setDate(sinfecha ? QDate() : QDate(2026, 12, 15));
        auto* todo = new QVBoxLayout(this);
        todo->addWidget(antes);
        todo->addWidget(fecha);
        todo->addWidget(despues);
        todo->addWidget(boton);
        QObject::connect(boton, &QPushButton::clicked, boton, [this] {
            if (const std::optional<QDate> d = fecha->fecha())
                guardadas.append(*d);
        });
    }
};

// Reaches the date box as `llegada` says: a click into a section ("d", "M", "y") or into the
// middle of the box from the box before it, Tab from it, or Shift+Tab from the box after it.
inline void llegar(Caja& w, const QString& llegada) {
    if (llegada == QStringLiteral("tab")) {
        w.antes->setFocus();
        QTest::keyClick(w.antes, Qt::Key_Tab);
    } else if (llegada == QStringLiteral("backtab")) {
        w.despues->setFocus();
        QTest::keyClick(w.despues, Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (llegada == QStringLiteral("middle")) {
        w.antes->setFocus();
        QTest::mouseClick(w.fecha, Qt::LeftButton, {}, QPoint(w.fecha->width() / 3, w.fecha->height() / 2));
    } else {
        w.antes->setFocus();
        tavtest::clickSeccion(w.fecha, llegada.at(0));
    }
}

// The keys a user types before the date: nothing, Ctrl+A, ten Backspaces, or Ctrl+A and Delete.
inline void preparar(QWidget* box, const QString& antes) {
    if (antes.startsWith(QStringLiteral("ctrl+a")))
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (antes.endsWith(QStringLiteral("delete")))
        QTest::keyClick(box, Qt::Key_Delete);
    if (antes == QStringLiteral("backspaces")) {
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(box, Qt::Key_Backspace);
    }
}

// Opens the calendar with the button inside the box, as a click on it does.
inline QCalendarWidget* abrircalendario(tav::widgets::DateBox* box) {
    auto* boton = box->findChild<QToolButton*>();
    if (!boton)
        return nullptr;
    QTest::mouseClick(boton, Qt::LeftButton);
    return box->calendarWidget();
}
