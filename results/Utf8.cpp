/*
 * Decodes one UTF-8 character at a time with strict validity checks, and encodes a code point back
 * to UTF-8 bytes. A scanning caller repeatedly takes firstUtf8Char and drops its length in bytes.
 */
#include "Utf8.h"

namespace korvel {
namespace {

// A length of 1 lets a scan skip just the bad byte and resynchronise on the next one.
constexpr Utf8Char kMalformed{kInvalidCodePoint, 1};

bool isContinuation(unsigned char byte)
{
    // Continuation bytes have 10 as their top two bits.
    return (byte & 0xC0) == 0x80;
}

}  // namespace

Utf8Char firstUtf8Char(std::string_view text)
{
    // The text must be non-empty; front() on an empty view is undefined.
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;  // below this the sequence is an overlong form
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        smallest = 0x10000;
    } else {
        return kMalformed;
    }
    // A sequence cut short by the end of the text counts as malformed and takes one byte.
    if (text.size() < length) {
        return kMalformed;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!isContinuation(byte)) {
            return kMalformed;
        }
        // Each continuation byte adds 6 bits. For bytes C3 A9, the lead gives 0x03, and (0x03 <<
        // 6) | 0x29 gives 0xE9.
        code = (code << 6) | (byte & 0x3F);
    }
    // Rejects overlong encodings (for example C0 80 for U+0000), surrogates, and values above
    // U+10FFFF.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return kMalformed;
    }
    return {code, length};
}

void appendUtf8(std::string& text, char32_t codePoint)
{
    const auto byte = [&text](char32_t value) { text.push_back(static_cast<char>(value)); };
    if (codePoint < 0x80) {
        byte(codePoint);
    } else if (codePoint < 0x800) {
        byte(0xC0 | (codePoint >> 6));
        byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        byte(0xE0 | (codePoint >> 12));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    } else {
        byte(0xF0 | (codePoint >> 18));
        byte(0x80 | ((codePoint >> 12) & 0x3F));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace korvel
