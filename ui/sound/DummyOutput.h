#pragma once

#include <cstring>

namespace korvel {

// PipeWire's "Dummy Output" and PulseAudio's stand-in (module-always-sink) are offered when no
// device is left: what they are given reaches nobody. Only the name tells them from the null
// outputs a user or a test makes on purpose, which PipeWire builds the same way, so any other
// null output counts as a device.
inline bool isDummyOutput(const char* sinkName)
{
    return sinkName != nullptr && std::strcmp(sinkName, "auto_null") == 0;
}

}  // namespace korvel
