#pragma once

namespace korvel {

// Whether the journal keeps what it is told.
enum class JournalState {
    Available,            // every change is on disk before the call that records it returns
    Unavailable,          // its file cannot be used (folder read-only or full, unreadable, newer
                          // schema, a failed write): nothing is kept; the program runs as without it
    HeldByAnotherWindow,  // another window of the same edition holds the file: nothing is kept here
};

}  // namespace korvel
