#pragma once

namespace tav::text {

/// Whether the character `code` is a letter of Spanish: "A" to "Z", "a" to "z", the accented vowels
/// "á", "é", "í", "ó", "ú", "ü", "ñ" and their capitals.
bool isSpanishLetter(int code);

/// The key filter of the name boxes: Backspace (8), the blank (32), the codes 65 to 122 (the letters
/// and the six signs between "Z" and "a") and every Spanish letter pass unchanged; any other key
/// gives 0 (discarded).
int nameKey(int keyAscii);

/// The capital of a letter, Spanish letters included ("ñ" gives "Ñ", "ü" gives "Ü"); any other code
/// unchanged. Upper-case key filters pass their keys through it.
int capitalKey(int keyAscii);

} // namespace tav::text
