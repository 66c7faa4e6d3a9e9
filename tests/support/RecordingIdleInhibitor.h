#pragma once

#include "IdleInhibitor.h"

namespace korvel::testing {

// Whether the desktop would be kept awake now, and how often it was asked to be.
class RecordingIdleInhibitor : public IdleInhibitor {
public:
    void inhibit() override
    {
        ++inhibits;
        held = true;
    }
    void release() override { held = false; }

    bool held = false;
    int inhibits = 0;
};

}  // namespace korvel::testing
