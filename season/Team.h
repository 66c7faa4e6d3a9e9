#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvel {

// A player of a team as the table holds one: name and code (UTF-8, the code possibly empty).
struct TeamMember {
    std::string name;
    std::string code;

    friend bool operator==(const TeamMember&, const TeamMember&) = default;
};

// Names and codes saved from the table under a name, in row order.
struct Team {
    std::int64_t id = 0;
    std::string name;
    std::vector<TeamMember> members;

    friend bool operator==(const Team&, const Team&) = default;
};

}  // namespace korvel
