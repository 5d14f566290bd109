#pragma once
#include <concepts>
#include <memory>
#include <vector>

#include "engine/time/Coroutine.h"

namespace googly {

class Script;
struct HttpRequest;
class RoutineScheduler;

// A wait in scaled seconds: co_await seconds(0.5f).
struct WaitSeconds {
    float seconds;
};
inline WaitSeconds seconds(float s) { return {s}; }

struct RoutineState {
    enum class Wait { None, Time, Routine, Request };
    co::coroutine_handle<> handle;
    Script* owner = nullptr;
    bool done = false;
    bool stopped = false;
    bool running = false;
    Wait wait = Wait::None;
    double wakeAt = 0;
    std::shared_ptr<RoutineState> waitingOn;
    std::shared_ptr<HttpRequest> request;
};

// A delayed routine of a script. Calling the coroutine starts it: its first
// step runs inside the call, up to its first wait. The returned handle can be
// awaited by another routine; dropping it does not stop the routine.
class Routine {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    struct promise_type {
        // Routines are members of scripts: the script is the first argument.
        // (g++ 12 ignores a constrained constructor here, so the check is the conversion.)
        template <class S, class... Args>
        explicit promise_type(S& self, Args&&...) : owner(&self) {}

        Routine get_return_object();
        co::suspend_never initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            std::shared_ptr<RoutineState> state;
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(co::coroutine_handle<>) const noexcept { state->running = false; }
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitSeconds w);
        Awaiter await_transform(const Routine& other);
        Awaiter await_transform(std::shared_ptr<HttpRequest> request);

        Script* owner;
        std::shared_ptr<RoutineState> state;
    };

    bool done() const { return !state_ || state_->done || state_->stopped; }

private:
    explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    std::shared_ptr<RoutineState> state_;
};

// Resumes waiting routines once per frame, in the order they were started.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    void Add(std::shared_ptr<RoutineState> state) { routines_.push_back(std::move(state)); }
    void Step(double now);
    void StopAll(const Script* owner);
    size_t count() const;
    double now() const { return now_; }
    void SetNow(double t) { now_ = t; }
    void Clear();

private:
    void Sweep();
    std::vector<std::shared_ptr<RoutineState>> routines_;
    double now_ = 0;
};

}  // namespace googly
