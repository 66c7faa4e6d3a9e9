/*
 * Maps a letter and the combining mark after it, or a single compatibility sign, to the one
 * precomposed letter that Windows-1252 can hold. composedLetter looks the pair up in a fixed table
 * of decompositions; canonicalCharacter folds two singleton signs onto the letters they stand for.
 * Both are pure functions with no shared state. A caller composing a string applies
 * canonicalCharacter to the base character first, then composedLetter once for each mark that
 * follows, as cellInput does.
 */
#include "CanonicalComposition.h"

#include <array>

namespace korvel {
namespace {

// One row of the table: a base letter, the combining mark written after it, and the single code
// point the pair is equal to.
struct Composition {
    char32_t letter;
    char32_t mark;
    char32_t composed;
};

// The table uses only these eight marks. A letter followed by any other mark never composes, so
// the mark is left as a character of its own.
constexpr char32_t kGrave = 0x0300;
constexpr char32_t kAcute = 0x0301;
constexpr char32_t kCircumflex = 0x0302;
constexpr char32_t kTilde = 0x0303;
constexpr char32_t kDiaeresis = 0x0308;
constexpr char32_t kRingAbove = 0x030A;
constexpr char32_t kCaron = 0x030C;
constexpr char32_t kCedilla = 0x0327;

// Every letter of Windows-1252 that has a canonical decomposition, by its decomposition.
constexpr std::array kCompositions{
    Composition{U'A', kGrave, U'À'},      Composition{U'A', kAcute, U'Á'},
    Composition{U'A', kCircumflex, U'Â'}, Composition{U'A', kTilde, U'Ã'},
    Composition{U'A', kDiaeresis, U'Ä'},  Composition{U'A', kRingAbove, U'Å'},
    Composition{U'C', kCedilla, U'Ç'},    Composition{U'E', kGrave, U'È'},
    Composition{U'E', kAcute, U'É'},      Composition{U'E', kCircumflex, U'Ê'},
    Composition{U'E', kDiaeresis, U'Ë'},  Composition{U'I', kGrave, U'Ì'},
    Composition{U'I', kAcute, U'Í'},      Composition{U'I', kCircumflex, U'Î'},
    Composition{U'I', kDiaeresis, U'Ï'},  Composition{U'N', kTilde, U'Ñ'},
    Composition{U'O', kGrave, U'Ò'},      Composition{U'O', kAcute, U'Ó'},
    Composition{U'O', kCircumflex, U'Ô'}, Composition{U'O', kTilde, U'Õ'},
    Composition{U'O', kDiaeresis, U'Ö'},  Composition{U'U', kGrave, U'Ù'},
    Composition{U'U', kAcute, U'Ú'},      Composition{U'U', kCircumflex, U'Û'},
    Composition{U'U', kDiaeresis, U'Ü'},  Composition{U'Y', kAcute, U'Ý'},
    Composition{U'Y', kDiaeresis, U'Ÿ'},  Composition{U'S', kCaron, U'Š'},
    Composition{U'Z', kCaron, U'Ž'},      Composition{U'a', kGrave, U'à'},
    Composition{U'a', kAcute, U'á'},      Composition{U'a', kCircumflex, U'â'},
    Composition{U'a', kTilde, U'ã'},      Composition{U'a', kDiaeresis, U'ä'},
    Composition{U'a', kRingAbove, U'å'},  Composition{U'c', kCedilla, U'ç'},
    Composition{U'e', kGrave, U'è'},      Composition{U'e', kAcute, U'é'},
    Composition{U'e', kCircumflex, U'ê'}, Composition{U'e', kDiaeresis, U'ë'},
    Composition{U'i', kGrave, U'ì'},      Composition{U'i', kAcute, U'í'},
    Composition{U'i', kCircumflex, U'î'}, Composition{U'i', kDiaeresis, U'ï'},
    Composition{U'n', kTilde, U'ñ'},      Composition{U'o', kGrave, U'ò'},
    Composition{U'o', kAcute, U'ó'},      Composition{U'o', kCircumflex, U'ô'},
    Composition{U'o', kTilde, U'õ'},      Composition{U'o', kDiaeresis, U'ö'},
    Composition{U'u', kGrave, U'ù'},      Composition{U'u', kAcute, U'ú'},
    Composition{U'u', kCircumflex, U'û'}, Composition{U'u', kDiaeresis, U'ü'},
    Composition{U'y', kAcute, U'ý'},      Composition{U'y', kDiaeresis, U'ÿ'},
    Composition{U's', kCaron, U'š'},      Composition{U'z', kCaron, U'ž'},
};

}  // namespace

// A linear scan of a few dozen rows. Each letter and mark pair appears once, so the order of the
// rows does not change the result. "e" with kAcute gives "é"; "q" with kAcute, or "e" with a mark
// the table lacks, finds nothing.
char32_t composedLetter(char32_t letter, char32_t mark)
{
    for (const Composition& c : kCompositions) {
        if (c.letter == letter && c.mark == mark) {
            return c.composed;
        }
    }
    // 0 is the "no composition" answer: no row composes to it, and cellInput stops joining marks
    // as soon as it sees it.
    return 0;
}

// Only these two singletons are folded, and their targets map to nothing further, so applying the
// function twice gives the same result as applying it once.
char32_t canonicalCharacter(char32_t character)
{
    switch (character) {
    case 0x212B:  // ANGSTROM SIGN
        return U'Å';
    case 0x212A:  // KELVIN SIGN
        return U'K';
    default:
        return character;
    }
}

}  // namespace korvel
