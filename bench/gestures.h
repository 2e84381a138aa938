#pragma once

// The gestures the benchmark's actions drive the windows with, shared by the areas' action lists.

#include "measure.h"

#include "app/form7.h"
#include "app/mdiform1.h"
#include "generator.h"
#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/sesion.h"
#include "support/typing.h"

#include "platform/widgets/datebox.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <stdexcept>

class factura3;

namespace bench {

using tav::forms::get;
using tav::forms::unload;

inline void click(QAbstractButton* b) {
    if (!b->isEnabled())
        throw std::runtime_error((b->objectName() + QStringLiteral(" is disabled")).toStdString());
    QTest::mouseClick(b, Qt::LeftButton);
}

// Clicks an option button on its circle, as a user chooses it.
inline void choose(QAbstractButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

// Picks entry `index` of a combo box from its list.
inline void pick(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

inline void type(QWidget* w, const QString& text) {
    tavtest::typeText(w, text);
}

// Signs in through the login window, leaving the main window and its panel open.
inline MDIForm1& signedIn() {
    if (sesion::activa() && !tav::forms::isLoaded<MDIForm1>())
        sesion::cerrar();
    if (!sesion::activa()) {
        Form7& login = get<Form7>();
        login.showModeless();
        login.Text1->clear();
        login.Text2->clear();
        type(login.Text1, QString::fromLatin1(lab::kUser));
        type(login.Text2, QString::fromLatin1(lab::kPassword));
        click(login.Command1);
        tavtest::processDeletes();
        if (!sesion::activa())
            throw std::runtime_error("the benchmark's user could not sign in");
    }
    return get<MDIForm1>();
}

// Opens the modal window W from the main window's menu `item`: `inside` acts in it, then it is
// closed as its user would.
template <class W>
std::function<void(World&)> fromMenu(QAction* MDIForm1::*item, std::function<void(W&)> inside = {}) {
    return [item, inside](World& w) {
        w.forms.onModal<W>([inside](W& f) {
            if (inside)
                inside(f);
            if (tav::forms::isLoaded<W>())
                f.unload();
        });
        (signedIn().*item)->trigger();
    };
}

template <class W> void close(World&) {
    unload<W>();
    tavtest::processDeletes();
}

inline void setRange(tav::widgets::DateBox* from, tav::widgets::DateBox* to, int days) {
    from->setDate(today().addDays(1 - days));
    to->setDate(today());
}

inline qint64 highest(const char* table, const char* key) {
    return tav::data::scalar(
               QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(key), QLatin1String(table)))
        .toLongLong();
}

// The rows a window added after `mark` (the highest key before the action) are removed again.
struct Added {
    const char* table;
    const char* key;
    qint64 mark = 0;
    void note() { mark = highest(table, key); }
    void undo() const {
        tav::data::exec(
            QStringLiteral("DELETE FROM %1 WHERE %2 > ?").arg(QLatin1String(table), QLatin1String(key)),
            {mark});
    }
};

// Reports are timed as a user's first look: their previews go and the commands they opened are closed.
inline void forgetReports(World& w) {
    w.previews.clear();
    amb1().closeAll();
}

/// The area lists of actions kept in their own files.
void orderActions(std::vector<Action>& a);
void storedResultActions(std::vector<Action>& a);
void inventoryActions(std::vector<Action>& a);
void workQueueActions(std::vector<Action>& a);
void billingActions(std::vector<Action>& a);

/// The invoice window of the regular patient with `lineas` lines of exams 1, 2, ... and its totals
/// generated (billingactions.cpp).
factura3& facturagenerada(int lineas);

} // namespace bench
