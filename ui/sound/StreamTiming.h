#pragma once

namespace korvel {

// How the beep stream keeps its sounds on the clock.
struct StreamTiming {
    int sampleRate = 44100;
    // The device's clock parts from the run's (a sound card's crystal, or a server's, may run
    // some 0.3 ms a second fast or slow), and its account of when the next frame will be
    // heard wobbles by a millisecond or so from one turn to the next. Once the median of that
    // account over a window strays from the timeline by the trim or more, the timeline is
    // trimmed by as much where nothing sounds, so that the correction is never heard.
    int lagWindowMs = 1000;
    int trimUs = 500;
    // A step of the device's account (PipeWire's graph losing a cycle) stands out at once: once
    // every reading over this span lies this far from the timeline or more, within the spread
    // of one another, the queue is written again on the new account wherever nothing sounds at
    // the frames rewritten first, so that the sounds queued are heard on time too. Shorter
    // excursions, of an odd report or two, move nothing.
    int stepSpanMs = 80;
    int stepUs = 2000;
    int stepSpreadUs = 1000;
    // Nothing may sound from where the rewriting for a step begins to this long from now:
    // PipeWire's server may have taken a cycle or two (up to 85 ms) beyond the firm frames,
    // which it plays as they were written.
    int stepQuietMs = 100;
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
