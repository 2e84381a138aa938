/*
 * Manages the "Desde:" and "Hasta:" date boxes: disponer() lays them out as two form rows, hoy()
 * sets both to the clock's date, and leer() turns them into a forward Rango.
 */
#include "shell/rangofechas.h"

#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"
#include "platform/widgets/datebox.h"

#include <QFormLayout>

namespace rangofechas {

QFormLayout* disponer(tav::widgets::DateBox* desde, tav::widgets::DateBox* hasta) {
    auto* fechas = new QFormLayout;
    fechas->addRow(QStringLiteral("Desde:"), desde);
    fechas->addRow(QStringLiteral("Hasta:"), hasta);
    return fechas;
}

void hoy(tav::widgets::DateBox* desde, tav::widgets::DateBox* hasta) {
    desde->setDate(tav::text::today());
    hasta->setDate(tav::text::today());
}

std::optional<Rango> leer(tav::widgets::DateBox* desde, tav::widgets::DateBox* hasta, const char* aviso) {
    // Gives nothing as soon as one box lacks a whole date, and the second box is read only after
    // the first passes.
    const std::optional<QDate> primera = desde->fecha();
    if (!primera)
        return std::nullopt;
    const std::optional<QDate> segunda = hasta->fecha();
    if (!segunda)
        return std::nullopt;
    // Equal ends pass, so a range that starts and ends on the same day is one day long.
    if (*primera <= *segunda)
        return Rango{*primera, *segunda};
    // The refusal is about "Desde": the correction is typed there, over its whole date.
    tav::dialogs::rechazar(desde, QString::fromUtf8(aviso));
    return std::nullopt;
}

} // namespace rangofechas
