#pragma once

#include "KeptTest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

class Journal;

// Every test the edition's journal keeps. Reads nothing and changes nothing while the journal
// is unavailable; every change is one committed transaction.
class TestHistory {
public:
    explicit TestHistory(Journal& journal) : journal_(journal) {}

    // Newest first.
    std::vector<TestSummary> tests() const;
    std::optional<KeptTest> test(std::int64_t id) const;

    // Shown again by the recovery question's rules, or hidden from it.
    bool setHidden(std::int64_t id, bool hidden);

    enum class Removal {
        Removed,
        InTable,  // the table holds this test: clear the table or start another test first
        Failed,   // the journal did not keep the change, or no such test
    };
    // The test, its table and its exports' records go for good.
    Removal remove(std::int64_t id);

    // An export written from a kept test: it counts as exported from then on.
    bool recordExport(std::int64_t id, const std::string& path, LocalTime at, LocalTime datedAt);

private:
    Journal& journal_;
};

}  // namespace korvel
