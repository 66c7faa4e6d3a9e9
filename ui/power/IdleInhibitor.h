#pragma once

namespace korvel {

// Keeps the desktop from blanking, locking or suspending while a test runs: nobody touches
// the computer for the length of a test, and a locked screen hides the stop buttons.
class IdleInhibitor {
public:
    virtual ~IdleInhibitor() = default;
    // Asks the desktop to stay awake; a second call while it is held changes nothing.
    virtual void inhibit() = 0;
    // Lets the desktop go idle again; nothing happens when nothing is held.
    virtual void release() = 0;
};

}  // namespace korvel
