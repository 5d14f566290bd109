/*
 * Drives script coroutines through a RoutineState record shared by the promise, the Routine handle
 * and the scheduler. Starting a coroutine registers its record. A co_await that has to wait writes
 * its condition there, and Step polls the conditions once per call and resumes the routines that
 * are ready. Stopping only sets a flag, and a coroutine frame is freed later by Sweep or Clear,
 * not while it is marked running.
 */
#include "engine/time/Routine.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/scene/Script.h"

namespace googly {

// Runs before the coroutine body. Since the initial suspend does not suspend, running is set here
// to cover the first step, and a Step or Sweep reached from inside it leaves the frame alone.
Routine Routine::promise_type::get_return_object() {
    state = std::make_shared<RoutineState>();
    state->handle = Handle::from_promise(*this);
    state->owner = owner;
    state->running = true;
    owner->engine().routines().Add(state);
    return Routine(state);
}

// Suspending at the end keeps the frame alive, so the handle stays valid until Sweep destroys it.
co::suspend_always Routine::promise_type::final_suspend() noexcept {
    state->done = true;
    state->running = false;
    return {};
}

void Routine::promise_type::unhandled_exception() {
    // A fault in a routine ends that routine only; the game runs on.
    try {
        throw;
    } catch (const std::exception& e) {
        GlobalLog().Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        GlobalLog().Error("routine failed");
    }
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
    state->wait = RoutineState::Wait::Time;
    // An absolute scaled time, counted from the last time given to the scheduler: 0.5 seconds
    // awaited at 2.0 wakes at 2.5.
    state->wakeAt = owner->engine().routines().now() + w.seconds;
    return {state, false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(const Routine& other) {
    if (other.done()) return {state, true};
    state->wait = RoutineState::Wait::Routine;
    state->waitingOn = other.state_;
    return {state, false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(std::shared_ptr<HttpRequest> request) {
    if (!request || request->done) return {state, true};
    state->wait = RoutineState::Wait::Request;
    state->request = std::move(request);
    return {state, false};
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    // Destroying a coroutine that is not suspended is undefined, so a running one is skipped.
    for (auto& r : routines_)
        if (r->handle && !r->running) r->handle.destroy();
    routines_.clear();
}

void RoutineScheduler::Step(double now) {
    now_ = now;
    // Routines started during this step wait for the next frame.
    size_t n = routines_.size();
    // A resumed routine may add routines or call Clear, so the list is indexed and its size is
    // checked again on each pass.
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        auto r = routines_[i];
        if (r->done || r->stopped || r->running) continue;
        bool ready = false;
        switch (r->wait) {
            case RoutineState::Wait::None: ready = false; break;
            case RoutineState::Wait::Time: ready = now_ + 1e-9 >= r->wakeAt; break;
            case RoutineState::Wait::Routine:
                // A stopped routine counts as finished, or its waiter would never wake.
                ready = !r->waitingOn || r->waitingOn->done || r->waitingOn->stopped;
                break;
            case RoutineState::Wait::Request: ready = !r->request || r->request->done; break;
        }
        if (!ready) continue;
        // Cleared before resuming, because the body may write its next wait into these same
        // fields.
        r->wait = RoutineState::Wait::None;
        r->waitingOn.reset();
        r->request.reset();
        r->running = true;
        r->handle.resume();
    }
    Sweep();
}

void RoutineScheduler::StopAll(const Script* owner) {
    for (auto& r : routines_)
        if (r->owner == owner) r->stopped = true;
}

size_t RoutineScheduler::count() const {
    size_t n = 0;
    for (auto& r : routines_) n += !(r->done || r->stopped);
    return n;
}

void RoutineScheduler::Sweep() {
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) {
        if (!(r->done || r->stopped) || r->running) return false;
        r->handle.destroy();
        r->handle = {};
        return true;
    });
}

}  // namespace googly
