#include "shell/rangofechas.h"

#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"

#include <QDateEdit>
#include <QFormLayout>

namespace rangofechas {

QFormLayout* disponer(QDateEdit* desde, QDateEdit* hasta) {
    for (QDateEdit* dt : {desde, hasta}) {
        dt->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        dt->setCalendarPopup(true);
    }
    auto* fechas = new QFormLayout;
    fechas->addRow(QStringLiteral("Desde:"), desde);
    fechas->addRow(QStringLiteral("Hasta:"), hasta);
    return fechas;
}

void hoy(QDateEdit* desde, QDateEdit* hasta) {
    desde->setDate(tav::text::today());
    hasta->setDate(tav::text::today());
}

bool valido(const QDateEdit* desde, const QDateEdit* hasta, const char* aviso) {
    if (desde->date() <= hasta->date())
        return true;
    tav::dialogs::msgbox(QString::fromUtf8(aviso));
    return false;
}

} // namespace rangofechas
