#pragma once

#include <string>
#include <string_view>

namespace korvel {

// A name as it is compared: lower case, without accents ("Íñigo" and "inigo" are one),
// spaces trimmed and runs of spaces made one. UTF-8 in and out.
std::string foldedName(std::string_view name);

// Who a row of a test is, across tests. A player with a code is the same player wherever the
// code appears, whatever the name is spelt like then, so a renamed player keeps the record;
// a code changed starts a new record. A player without a code is known by the folded name.
// Codes are compared exactly ("07" is not "7"). Empty for a row without a name.
std::string playerKey(std::string_view name, std::string_view code);

}  // namespace korvel
