#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace korvel {

// Ties a recording's samples to the clock its blocks were delivered on. A block is delivered
// at once or later, never sooner. A null sink's samples part from the system's clock by a few
// hundred parts per million, steadily, while how late each block comes varies with the
// phase of the sink's and the reader's wake-ups: a sample's time is taken from the line of the
// samples' rate against the clock, fitted over the second half of the recording (the source
// may skip time at first, while its sink is idle), laid under the earliest deliveries.
class RecordingClock {
public:
    struct Delivery {
        double atMs;
        std::size_t frames;  // frames delivered by then
    };

    // Where the frames fall on the clock: frame n at firstMs + n x msPerFrame.
    struct Line {
        double firstMs;
        double msPerFrame;
    };

    explicit RecordingClock(int rate, double liveWindowMs = 1000);

    void delivered(double atMs, std::size_t framesSoFar)
    {
        deliveries_.push_back({atMs, framesSoFar});
        line_.reset();
    }
    const std::vector<Delivery>& deliveries() const { return deliveries_; }

    // When a block would have begun had it come at once, at the nominal rate.
    double origin(const Delivery& delivery) const;
    // How much slower the samples came than the clock, in parts per million.
    double driftPpm() const;
    // The line the frames fall on, fitted on first use after a delivery.
    const Line& line() const;
    // When the frame was recorded.
    double timeOf(std::size_t frame) const;
    // The same from the latest deliveries only (those of the live window), as they come.
    double liveTimeOf(std::size_t frame) const;
    // The same from the deliveries of the window that begins with the first to hold the frame:
    // for a source that loses time in steps (PipeWire's graph, held up, drops whole cycles),
    // which no line follows.
    double localTimeOf(std::size_t frame, double windowMs) const;

private:
    double nominalMs(std::size_t frames) const;

    int rate_;
    double liveWindowMs_;
    std::vector<Delivery> deliveries_;
    mutable std::optional<Line> line_;
};

}  // namespace korvel
