#pragma once

#include <string>

namespace korvel {

// The reason behind a failed file operation, in Spanish whatever the system's language, from
// the errno value the system gave (UTF-8, no final full stop). Unknown or zero values give a
// general reason with the number, so that a failure is never explained by an empty text.
std::string systemErrorText(int errorNumber);

}  // namespace korvel
