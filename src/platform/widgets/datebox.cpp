#include "platform/widgets/datebox.h"

#include "platform/widgets/datetyping.h"

namespace tav::widgets {

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {}

std::optional<QDate> DateBox::fecha() {
    const std::optional<QDate> shown = dateShown(this);
    if (!shown)
        refuseDate(this);
    return shown;
}

} // namespace tav::widgets
