#pragma once

namespace korvel {

// How the beep stream keeps its sounds on the clock.
struct StreamTiming {
    int sampleRate = 44100;
    // How far the device's account of when the next frame will be heard may stray from the
    // stream's timeline before the stream corrects it, and for how long. The server keeps
    // every frame's time, but its account wanders by several milliseconds for seconds at a
    // time, and a correction is heard: only a lasting slip (a device clock that drifts) should
    // cause one.
    int toleranceMs = 20;
    int persistenceMs = 3000;
    // A slip this large (the device ran dry through a stall, or stalled itself) is corrected
    // at once, so that no sound already late is written.
    int jumpMs = 50;
    // Frames the device will play within this time may be in its hands already: they are never
    // written again.
    int firmMs = 30;
    // A sound whose place is within that time plays at once if it is at most this late,
    // and is dropped otherwise: a beep out of time misleads the players more than a missing one.
    int maxLateMs = 20;
    // A start beep whose time passed sounds this long after the turn that finds it late: just
    // after a stall the device's account of its timing is the least sure, and a start beep
    // written for a frame already gone would lose its onset.
    int lateStartMs = 60;
};

}  // namespace korvel
