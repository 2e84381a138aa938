#include "platform/text/language.h"

#include <QLocale>

namespace tav::text {

void useSpanish() {
    // The laboratory's own country: Spanish with a point as the decimal separator, as amounts are typed.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Honduras));
}

} // namespace tav::text
