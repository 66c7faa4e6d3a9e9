/*
 * Normalises player names for comparison and builds a key that identifies a player across tests.
 * foldedName walks the text one UTF-8 character at a time: it lowercases, strips Latin accents,
 * drops combining marks and invalid bytes, and collapses spaces. playerKey uses the trimmed code
 * when there is one, and otherwise the folded name.
 */
#include "PlayerIdentity.h"

#include "Utf8.h"

namespace korvel {
namespace {

// The letters of the export's code page without their marks, lower case.
std::string_view plainLetter(char32_t c)
{
    // Indexed by c - 0xC0, so it covers U+00C0 to U+00FF.
    static constexpr std::string_view kLatin1[] = {
        "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",     // U+00C0
        "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "ss",  // U+00D0
        "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",     // U+00E0
        "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "y",   // U+00F0
    };
    // 0xD7 and 0xF7 have empty slots, so excluding them here gives the same empty result through
    // the switch default.
    if (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) {
        return kLatin1[c - 0xC0];
    }
    switch (c) {
    case 0x160:
    case 0x161:
        return "s";
    case 0x17D:
    case 0x17E:
        return "z";
    case 0x152:
    case 0x153:
        return "oe";
    case 0x178:
        return "y";
    default:
        return {};
    }
}

bool isCombiningMark(char32_t c)
{
    // Dropping the combining diacritics block makes a decomposed "e" plus accent fold the same as
    // the precomposed letter.
    return c >= 0x300 && c <= 0x36F;
}

bool isSpace(char32_t c)
{
    return c == ' ' || c == '\t' || c == 0xA0;
}

}  // namespace

std::string foldedName(std::string_view name)
{
    std::string folded;
    // A space is written only before a later character, and only once something is already folded.
    // So "  Ana   María " becomes "ana maria".
    bool pendingSpace = false;
    while (!name.empty()) {
        const Utf8Char next = firstUtf8Char(name);
        name.remove_prefix(next.length);
        const char32_t c = next.codePoint;
        if (isSpace(c)) {
            pendingSpace = !folded.empty();
            continue;
        }
        if (isCombiningMark(c)) {
            continue;
        }
        if (pendingSpace) {
            folded.push_back(' ');
            pendingSpace = false;
        }
        if (c >= 'A' && c <= 'Z') {
            folded.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (const std::string_view plain = plainLetter(c); !plain.empty()) {
            folded.append(plain);
        } else if (c != kInvalidCodePoint) {
            appendUtf8(folded, c);
        }
    }
    return folded;
}

std::string playerKey(std::string_view name, std::string_view code)
{
    const std::string folded = foldedName(name);
    if (folded.empty()) {
        return {};
    }
    // Only plain spaces are trimmed from the code, so " 07 " gives "c:07". With no code, " Ana "
    // gives "n:ana"; the prefixes keep code keys and name keys apart.
    const auto first = code.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return "n:" + folded;
    }
    return "c:" + std::string(code.substr(first, code.find_last_not_of(' ') - first + 1));
}

}  // namespace korvel
