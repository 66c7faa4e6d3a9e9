#pragma once

#include "WallClock.h"

#include <string>

namespace korvel {

// An export the journal was told was written.
struct JournalExport {
    std::string path;  // UTF-8
    LocalTime writtenAt{};

    friend bool operator==(const JournalExport&, const JournalExport&) = default;
};

}  // namespace korvel
