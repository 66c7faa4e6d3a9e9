#pragma once

namespace korvel {

// Canonical composition (as in Unicode NFC) of a letter and a combining mark that follows
// it, for every letter the export's code page holds: "e" + U+0301 is "é". Text copied from
// some systems and web pages carries its accents this way, and the mark alone is a
// character the file cannot hold. Returns 0 where the pair does not compose to such a letter.
char32_t composedLetter(char32_t letter, char32_t mark);

// The character a canonical singleton stands for (ANGSTROM SIGN is "Å", KELVIN SIGN is "K"),
// or the character itself.
char32_t canonicalCharacter(char32_t character);

}  // namespace korvel
