/*
 * Filters text bound for a subjects-table cell so it holds only what the Windows-1252 export can
 * carry. acceptsTypedCharacter judges one character at a time. cellInput judges a whole string in
 * the same way after composing accents, and only then cuts it at the column's limit.
 */
#include "CellInput.h"

#include "CanonicalComposition.h"
#include "Utf8.h"
#include "Windows1252.h"

namespace korvel {
namespace {

// The C0 range, DEL and the C1 range.
bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

bool acceptsTypedCharacter(SubjectColumn column, char32_t typed)
{
    if (!isEditable(column) || isControl(typed)) {
        return true;
    }
    return typed != U';' && windows1252Byte(typed).has_value();
}

std::string cellInput(SubjectColumn column, std::string_view text)
{
    if (!isEditable(column)) {
        return std::string(text);
    }
    std::string kept;
    int characters = 0;
    // The limit counts kept characters only, so dropped ones do not use it up. With a limit of 3,
    // "a;bcd" keeps "abc".
    while (!text.empty() && characters < inputLimit(column)) {
        const Utf8Char first = firstUtf8Char(text);
        text.remove_prefix(first.length);
        // Composed before it is judged: an accent carried as a combining mark is kept.
        char32_t character = canonicalCharacter(first.codePoint);
        while (!text.empty()) {
            const Utf8Char mark = firstUtf8Char(text);
            const char32_t composed = composedLetter(character, mark.codePoint);
            if (composed == 0) {
                break;
            }
            character = composed;
            text.remove_prefix(mark.length);
        }
        // isControl is tested here because acceptsTypedCharacter lets control characters through.
        if (!isControl(character) && acceptsTypedCharacter(column, character)) {
            appendUtf8(kept, character);
            ++characters;
        }
    }
    return kept;
}

}  // namespace korvel
