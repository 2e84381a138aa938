/*
 * Classifies key codes for the name boxes by Spanish letters: ASCII letters and the accented ones
 * listed here. capitalKey() upper-cases only those letters through QChar.
 */
#include "platform/text/letters.h"

#include <QChar>
#include <QStringView>

namespace tav::text {

namespace {

// The letters of Spanish beyond ASCII, small and capital.
constexpr QStringView kEspanolas = u"áéíóúüñÁÉÍÓÚÜÑ";

} // namespace

bool isSpanishLetter(int code) {
    if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'))
        return true;
    // Codes above 0xffff are refused before reaching QChar, which holds one UTF-16 unit.
    return code > 0 && code <= 0xffff && kEspanolas.contains(QChar(code));
}

int nameKey(int keyAscii) {
    if (keyAscii == 8 || keyAscii == 32 || (keyAscii >= 65 && keyAscii <= 122) || isSpanishLetter(keyAscii))
        return keyAscii;
    return 0;
}

int capitalKey(int keyAscii) {
    if (!isSpanishLetter(keyAscii))
        return keyAscii;
    return QChar(keyAscii).toUpper().unicode();
}

} // namespace tav::text
