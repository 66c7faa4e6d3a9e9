#pragma once

#include <cstddef>
#include <vector>

namespace korvel {

// Ties a recording's samples to the clock its blocks were delivered on. A block is delivered
// at once or later, never sooner, so a sample was recorded at the earliest origin (delivery
// time less the frames delivered by then) among the deliveries around it. Only deliveries
// within a short window count: a null sink's samples part from the system's clock by a few
// hundred parts per million, and over a whole recording that would add up to milliseconds.
class RecordingClock {
public:
    struct Delivery {
        double atMs;
        std::size_t frames;  // frames delivered by then
    };

    RecordingClock(int rate, double windowMs);

    void delivered(double atMs, std::size_t framesSoFar) { deliveries_.push_back({atMs, framesSoFar}); }
    const std::vector<Delivery>& deliveries() const { return deliveries_; }

    // When a block would have begun had it come at once.
    double origin(const Delivery& delivery) const;
    // When the frame was recorded, from the deliveries over the window from its block on.
    double timeOf(std::size_t frame) const;
    // The same from the deliveries so far only, over the latest window.
    double liveTimeOf(std::size_t frame) const;

private:
    int rate_;
    double windowMs_;
    std::vector<Delivery> deliveries_;
};

}  // namespace korvel
