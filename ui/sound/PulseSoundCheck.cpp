#include "PulseSoundCheck.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>

#include <chrono>
#include <functional>
#include <memory>

namespace korvel {
namespace {

using Clock = std::chrono::steady_clock;

struct LoopDeleter {
    void operator()(pa_mainloop* loop) const { pa_mainloop_free(loop); }
};
struct ContextDeleter {
    void operator()(pa_context* context) const
    {
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
};

// Runs the loop until `done` holds or the deadline passes; whether `done` held.
bool iterateUntil(pa_mainloop* loop, Clock::time_point deadline, const std::function<bool()>& done)
{
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        if (left <= 0 || pa_mainloop_prepare(loop, static_cast<int>(left)) < 0 || pa_mainloop_poll(loop) < 0
            || pa_mainloop_dispatch(loop) < 0) {
            return done();
        }
    }
    return true;
}

void countSink(pa_context*, const pa_sink_info* info, int eol, void* outputs)
{
    if (eol == 0 && info != nullptr) {
        ++*static_cast<int*>(outputs);
    }
}

}  // namespace

bool PulseSoundCheck::soundAvailable() const
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kAnswerMs);
    const std::unique_ptr<pa_mainloop, LoopDeleter> loop(pa_mainloop_new());
    if (!loop) {
        return false;
    }
    const std::unique_ptr<pa_context, ContextDeleter> context(
        pa_context_new(pa_mainloop_get_api(loop.get()), "KORVEL"));
    // A missing server is reported, never started by us.
    if (!context || pa_context_connect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        return false;
    }
    const bool ready = iterateUntil(loop.get(), deadline, [&] {
        const pa_context_state_t state = pa_context_get_state(context.get());
        return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
    });
    if (!ready || pa_context_get_state(context.get()) != PA_CONTEXT_READY) {
        return false;
    }
    int outputs = 0;
    pa_operation* listing = pa_context_get_sink_info_list(context.get(), &countSink, &outputs);
    if (listing == nullptr) {
        return false;
    }
    const bool listed =
        iterateUntil(loop.get(), deadline, [&] { return pa_operation_get_state(listing) != PA_OPERATION_RUNNING; });
    pa_operation_unref(listing);
    return listed && outputs > 0;
}

}  // namespace korvel
