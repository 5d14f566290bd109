/*
 * Plays text commands such as tap, drag and wait as queued input events and engine frames. Run
 * splits its text at semicolons, and RunOne checks each command and performs it or hands it to the
 * method that does. Gestures choose their press point with Aim, take a pointer id from
 * FreePointer, queue events with Down, Move and Up, and run frames through Step, which counts them
 * towards the run's limit. Two records outlast a command: down_ holds the ids in use and held_ the
 * objects pressed by name, so a press stays down until its release.
 */
#include "engine/driver/InputDriver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace googly {

namespace {

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, sep)) out.push_back(part);
    return out;
}

std::vector<std::string> Tokens(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string t;
    while (ss >> t) out.push_back(t);
    return out;
}

bool Space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string Trim(const std::string& s) {
    auto b = std::find_if_not(s.begin(), s.end(), Space);
    auto e = std::find_if_not(s.rbegin(), s.rend(), Space).base();
    return b < e ? std::string(b, e) : std::string();
}

float ToFloat(const std::string& s, const std::string& what) {
    try {
        size_t used = 0;
        // stof stops at the first character it cannot use, so the count must cover the whole text:
        // "12px" fails. Its own exceptions end in the same DriverError below.
        float v = std::stof(s, &used);
        if (used == s.size() && std::isfinite(v)) return v;
    } catch (...) {
    }
    throw DriverError(what + ": '" + s + "' is not a number");
}

// A number of a word that must lie within [lo, hi].
float Bounded(const std::string& s, const std::string& word, float lo, float hi, const char* what) {
    float v = ToFloat(s, word);
    if (v < lo || v > hi) {
        std::ostringstream m;
        m << "'" << word << "': " << what << " must be between " << lo << " and " << hi;
        throw DriverError(m.str());
    }
    return v;
}

int WholeCount(const std::string& s, const std::string& word, int lo, int hi, const char* what) {
    float v = Bounded(s, word, static_cast<float>(lo), static_cast<float>(hi), what);
    if (v != std::floor(v)) throw DriverError("'" + word + "': " + what + " must be a whole number");
    return static_cast<int>(v);
}

// The seconds a word's own number asks to wait ("wait 600", "hold A 2",
// "tilt 1 0 3", "frames 60"); nothing for other words, or for a number the word
// itself refuses when it is played.
float AskedSeconds(const std::vector<std::string>& t, float frameSeconds) {
    if (t.empty()) return 0;
    const bool frames = t[0] == "frames";
    const size_t at = t[0] == "wait" || frames ? 1 : t[0] == "hold" ? 2 : t[0] == "tilt" ? 3 : 0;
    if (at == 0 || t.size() != at + 1) return 0;
    char* end = nullptr;
    const float v = std::strtof(t[at].c_str(), &end);
    // Written as a negated test so that a NaN, which fails both comparisons, also counts as
    // nothing.
    if (*end || !(v >= 0 && v <= (frames ? WordLimits::frames : WordLimits::seconds))) return 0;
    return frames ? v * frameSeconds : v;
}

DriverError PastRunLimit() {
    return DriverError("the run would pass " + std::to_string(WordLimits::runMinutes) +
                       " minutes of game time, the most one run may play");
}

// The acceleration sent to end a shake or a tilt, as Input keeps the last value it was given.
const Vec3 kRest{0, 0, -1};
// Pixels a dragging finger moves per frame; above the drag threshold so no movement is lost.
const float kDragStep = 12.0f;
// Where an object's centre cannot be pressed, the driver tries the middles of
// a grid over its hit area: cells of at least this many canvas units, at most
// this many across.
const float kAimCell = 2.0f;
const float kAimCellsAcross = 48.0f;

}  // namespace

InputDriver::InputDriver(Engine& engine, float frameSeconds) : engine_(engine), dt_(frameSeconds) {}

// At 1/60 s a frame the limit is 60 x 60 x 60 = 216000 frames.
int InputDriver::RunLimitFrames() const { return static_cast<int>(std::lround(WordLimits::runMinutes * 60 / dt_)); }

void InputDriver::Step() {
    if (frames_ >= RunLimitFrames()) throw PastRunLimit();
    engine_.Frame(dt_);
    // Counted before the callback, so framesRun() there includes the frame just run.
    ++frames_;
    if (afterFrame) afterFrame();
}

void InputDriver::Frames(int n) {
    // Checked for the whole request first, so one that does not fit plays no frames at all;
    // subtracting avoids the overflow that frames_ + n could have.
    if (n > RunLimitFrames() - frames_) throw PastRunLimit();
    for (int i = 0; i < n; ++i) Step();
}

// Rounds to the nearest frame: at 1/60 s a frame, 0.15 gives 9 and 0.005 gives none.
void InputDriver::Seconds(float s) { Frames(std::max(0, static_cast<int>(std::lround(s / dt_)))); }

// A live object with the name that Find passed over is reported as hidden, which tells it from a
// misspelt name.
SceneObject& InputDriver::Need(const std::string& name) const {
    if (SceneObject* o = engine_.Find(name)) return *o;
    for (auto& o : engine_.objects())
        if (!o->destroyed() && o->name == name) throw DriverError(name + " is hidden");
    throw DriverError("no object named '" + name + "' in scene '" + engine_.currentSceneName() + "'");
}

// An object without a RectTransform is placed by its world position, so {2, 1} becomes canvas {80,
// 40} before the conversion to pixels.
Vec2 InputDriver::ScreenPointOf(const std::string& name) const {
    SceneObject& o = Need(name);
    Vec2 canvas = o.Get<RectTransform>() ? o.Get<RectTransform>()->canvasCentre()
                                         : o.transform.position().xy() * kCanvasUnitsPerWorldUnit;
    return engine_.CanvasToScreen(canvas);
}

// Tries the centre first and searches the rest of the hit area only if the centre is covered or
// off screen. If the search finds nothing, the error gives the reason found at the centre.
Vec2 InputDriver::Aim(const std::string& name) const {
    SceneObject& o = Need(name);
    const Vec2 centre = ScreenPointOf(name);
    const PointerReach reach = engine_.events().Reach(o, centre);
    if (reach.result == PointerReach::Result::Reached) return centre;
    // A finger presses whatever part shows: the centre may lie under another piece.
    if (reach.result != PointerReach::Result::Hidden)
        if (std::optional<Vec2> p = NearestReachable(o)) return *p;
    switch (reach.result) {
        case PointerReach::Result::Reached: break;
        case PointerReach::Result::OffScreen: throw DriverError(name + " is off screen");
        case PointerReach::Result::Hidden: throw DriverError(name + " is hidden");
        case PointerReach::Result::Covered: throw DriverError(name + " is covered by " + reach.cover->name);
    }
    return centre;
}

std::optional<Vec2> InputDriver::NearestReachable(const SceneObject& o) const {
    const auto* rect = o.Get<RectTransform>();
    // Without a rect there is no hit area to search, so such an object can be pressed only at its
    // centre.
    if (!rect) return std::nullopt;
    // Candidate points at the middles of a grid over the hit area, nearest the centre first.
    const Vec2 area = rect->hitAreaSize();
    // The larger side gets at most 48 cells: a 480 x 100 area uses cells of 10, so 48 by 10, while
    // a 20 x 10 area uses the minimum of 2, so 10 by 5.
    const float cell = std::max(kAimCell, std::max(area.x, area.y) / kAimCellsAcross);
    const int cols = std::max(1, static_cast<int>(area.x / cell)), rows = std::max(1, static_cast<int>(area.y / cell));
    std::vector<Vec2> offsets;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            offsets.push_back({(c + 0.5f) * area.x / cols - area.x / 2, (r + 0.5f) * area.y / rows - area.y / 2});
    // A stable sort keeps equally distant points in row order, so the same layout gives the same
    // press point.
    std::stable_sort(offsets.begin(), offsets.end(),
                     [](Vec2 a, Vec2 b) { return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y; });
    for (Vec2 offset : offsets) {
        const Vec2 p = engine_.CanvasToScreen(rect->HitAreaPoint(offset));
        if (engine_.events().Reach(o, p).result == PointerReach::Result::Reached) return p;
    }
    return std::nullopt;
}

// Gives the lowest id not in down_; Input also treats id 0 as the mouse. Call Down with the result
// before asking again, or the same id comes back.
int InputDriver::FreePointer() const {
    for (int id = 0;; ++id)
        if (std::find(down_.begin(), down_.end(), id) == down_.end()) return id;
}

void InputDriver::Down(int id, Vec2 p) {
    down_.push_back(id);
    engine_.QueueInput({RawInput::Kind::PointerDown, id, p, {}});
}
void InputDriver::Move(int id, Vec2 p) { engine_.QueueInput({RawInput::Kind::PointerMove, id, p, {}}); }
void InputDriver::Up(int id, Vec2 p) {
    std::erase(down_, id);
    engine_.QueueInput({RawInput::Kind::PointerUp, id, p, {}});
}
void InputDriver::Accel(Vec3 g) { engine_.QueueInput({RawInput::Kind::Acceleration, 0, {}, g}); }

void InputDriver::Run(const std::string& words) {
    for (const std::string& w : Split(words, ';')) {
        std::string t = Trim(w);
        if (!t.empty()) RunOne(t);
    }
}

void InputDriver::RunAll(const std::vector<std::string>& words) {
    auto named = [&](size_t i, const std::string& what) {
        return DriverError("input word " + std::to_string(i + 1) + " '" + words[i] + "': " + what);
    };
    // Adds up only the explicit waits, starting from the time already played: six "wait 600" make
    // exactly 3600 s and pass, a seventh is refused. Frames used by gestures are counted only
    // while playing.
    double asked = frames_ * dt_;
    for (size_t i = 0; i < words.size(); ++i)
        for (const std::string& w : Split(words[i], ';'))
            if ((asked += AskedSeconds(Tokens(w), dt_)) > WordLimits::runMinutes * 60.0)
                throw named(i, PastRunLimit().what());
    for (size_t i = 0; i < words.size(); ++i) {
        try {
            Run(words[i]);
        } catch (const DriverError& e) {
            throw named(i, e.what());
        }
    }
}

void InputDriver::RunOne(const std::string& word) {
    std::vector<std::string> t = Tokens(word);
    if (t.empty()) return;
    const std::string& verb = t[0];
    auto want = [&](size_t n, const char* form) {
        if (t.size() != n) throw DriverError("'" + word + "': expected " + form);
    };
    auto seconds = [&](const std::string& s) { return Bounded(s, word, 0, WordLimits::seconds, "seconds"); };
    auto pixels = [&](const std::string& s) {
        return Bounded(s, word, -WordLimits::pixels, WordLimits::pixels, "pixels");
    };
    if (verb == "tap") {
        // x6 means six taps; a lone x or another third token goes on to want(2), which rejects it.
        if (t.size() == 3 && t[2].size() > 1 && t[2][0] == 'x') {
            Tap(t[1], WholeCount(t[2].substr(1), word, 1, WordLimits::taps, "the count of taps"));
        } else {
            want(2, "tap NAME or tap NAME xN");
            Tap(t[1], 1);
        }
    } else if (verb == "click") {
        want(2, "click NAME");
        Click(t[1]);
    } else if (verb == "press") {
        want(2, "press NAME");
        if (held_.count(t[1])) throw DriverError("'" + word + "': '" + t[1] + "' is already pressed");
        Vec2 p = Aim(t[1]);
        int id = FreePointer();
        Down(id, p);
        held_[t[1]] = {id, p};
        Step();
    } else if (verb == "release") {
        want(2, "release NAME");
        auto it = held_.find(t[1]);
        if (it == held_.end()) throw DriverError("'" + word + "': '" + t[1] + "' is not pressed");
        // Lifts at the place of the press and does not aim again, so it works even if the object
        // has since moved or gone.
        Up(it->second.first, it->second.second);
        held_.erase(it);
        Step();
    } else if (verb == "hold") {
        want(3, "hold NAME SECONDS or hold NAME+NAME2 SECONDS");
        Hold(Split(t[1], '+'), seconds(t[2]));
    } else if (verb == "drag") {
        if (t.size() == 4 && t[2] == "->") DragTo(t[1], t[3]);
        else if (t.size() == 5 && t[2] == "by") DragBy(t[1], {pixels(t[3]), pixels(t[4])});
        else throw DriverError("'" + word + "': expected drag NAME -> NAME2 or drag NAME by DX DY");
    } else if (verb == "swipe") {
        want(4, "swipe NAME left|right|up|down PIXELS");
        Swipe(t[1], t[2], Bounded(t[3], word, 0, WordLimits::pixels, "pixels"));
    } else if (verb == "pinch") {
        want(4, "pinch NAME out|in PIXELS");
        if (t[2] != "out" && t[2] != "in") throw DriverError("'" + word + "': pinch goes out or in");
        Pinch(t[1], t[2] == "out", Bounded(t[3], word, 0, WordLimits::pixels, "pixels"));
    } else if (verb == "wheel") {
        want(2, "wheel AMOUNT");
        Wheel(Bounded(t[1], word, -WordLimits::wheel, WordLimits::wheel, "the amount"));
    } else if (verb == "shake") {
        want(1, "shake");
        Accel({kRest.x + 2.5f, kRest.y, kRest.z});
        // The jolt needs its own frame: Input keeps only the last acceleration of a frame, so
        // queuing both together would lose it.
        Step();
        Accel(kRest);
        Step();
    } else if (verb == "tilt") {
        want(4, "tilt X Y SECONDS");
        const float g = WordLimits::tilt;
        Accel({Bounded(t[1], word, -g, g, "X"), Bounded(t[2], word, -g, g, "Y"), kRest.z});
        Seconds(seconds(t[3]));
        Accel(kRest);
        Step();
    } else if (verb == "wait") {
        want(2, "wait SECONDS");
        Seconds(seconds(t[1]));
    } else if (verb == "frames") {
        want(2, "frames N");
        Frames(WholeCount(t[1], word, 0, WordLimits::frames, "frames"));
    } else {
        throw DriverError("unknown input word '" + verb + "'");
    }
}

// Aims anew for each tap, since the last one may have moved the object. Press and release take a
// frame each, so three taps run 3 x 2 + 2 x 8 + 1 = 23 frames.
void InputDriver::Tap(const std::string& name, int times) {
    for (int i = 0; i < times; ++i) {
        Vec2 p = Aim(name);
        int id = FreePointer();
        Down(id, p);
        Step();
        Up(id, p);
        Step();
        // About 0.15 s between taps, so they land on separate frames.
        if (i + 1 < times) Frames(8);
    }
    Step();
}

// Press and release within one frame, as a trackpad's tap-to-click or a quick
// tap on a slow frame arrives.
void InputDriver::Click(const std::string& name) {
    Vec2 p = Aim(name);
    int id = FreePointer();
    Down(id, p);
    Up(id, p);
    Step();
    // Input holds back a release that comes in the same frame as its press, so the touch ends in
    // this second frame.
    Step();
}

void InputDriver::MovePointer(int id, Vec2 from, Vec2 to, float stepPixels) {
    Vec2 d = to - from;
    // Rounds up to keep each move within stepPixels: 100 pixels at 12 take 9 moves of about 11.1.
    // The minimum of 1 avoids dividing by zero when both points are the same.
    int steps = std::max(1, static_cast<int>(std::ceil(d.length() / stepPixels)));
    for (int i = 1; i <= steps; ++i) {
        Move(id, from + d * (static_cast<float>(i) / steps));
        Step();
    }
}

void InputDriver::DragTo(const std::string& name, const std::string& target) {
    Vec2 start = Aim(name);
    Vec2 goal = ScreenPointOf(target);
    // The target only has to be on screen; it may be covered, since nothing is pressed there.
    if (engine_.events().Reach(Need(target), goal).result == PointerReach::Result::OffScreen)
        throw DriverError(target + " is off screen");
    int id = FreePointer();
    Down(id, start);
    Step();
    MovePointer(id, start, goal, kDragStep);
    // The piece may lag or lead its finger; close the last gap once so it sits on the target.
    Vec2 pointer = goal;
    // The drag itself may have removed or hidden the piece, and ScreenPointOf would then throw.
    if (engine_.Find(name)) {
        Vec2 gap = ScreenPointOf(target) - ScreenPointOf(name);
        // A piece whose centre is still the press point has not followed, so chasing the gap would
        // only take the finger off the target. Otherwise, for a piece 10 pixels short, the finger
        // goes 10 past the goal.
        if (gap.length() > 1.0f && !(ScreenPointOf(name) == start)) {
            MovePointer(id, pointer, pointer + gap, kDragStep);
            pointer = pointer + gap;
        }
    }
    // Rest on the target for a few physics steps before letting go.
    Frames(4);
    Up(id, pointer);
    Frames(2);
}

void InputDriver::DragBy(const std::string& name, Vec2 canvasDelta) {
    Vec2 start = Aim(name);
    // The delta is in canvas units, so at a scale of 2 a drag by 50 moves the finger 100 screen
    // pixels; Swipe and Pinch take screen pixels as they are.
    Vec2 end = start + canvasDelta * engine_.canvasScale();
    int id = FreePointer();
    Down(id, start);
    Step();
    MovePointer(id, start, end, kDragStep);
    Frames(4);
    Up(id, end);
    Frames(2);
}

// The presses are all queued before the first frame, so the fingers land together; holding for 1
// second at 1/60 s a frame runs 61 frames before they lift.
void InputDriver::Hold(const std::vector<std::string>& names, float seconds) {
    std::vector<std::pair<int, Vec2>> fingers;
    for (const std::string& n : names) {
        Vec2 p = Aim(n);
        int id = FreePointer();
        Down(id, p);
        fingers.push_back({id, p});
    }
    Step();
    Seconds(seconds);
    for (auto& [id, p] : fingers) Up(id, p);
    Frames(2);
}

void InputDriver::Swipe(const std::string& name, const std::string& dir, float pixels) {
    Vec2 d;
    if (dir == "left") d = {-pixels, 0};
    else if (dir == "right") d = {pixels, 0};
    else if (dir == "up") d = {0, pixels};
    else if (dir == "down") d = {0, -pixels};
    else throw DriverError("swipe goes left, right, up or down, not '" + dir + "'");
    // The flick takes about six moves when long (300 pixels in steps of 50) and uses the drag step
    // when short (30 pixels in 3 moves).
    Vec2 start = Aim(name);
    int id = FreePointer();
    Down(id, start);
    Step();
    // A quick flick: about a tenth of a second.
    MovePointer(id, start, start + d, std::max(kDragStep, pixels / 6));
    Up(id, start + d);
    Frames(2);
}

void InputDriver::Pinch(const std::string& name, bool out, float pixels) {
    Vec2 c = Aim(name);
    // The gap between the fingers never goes below 80 pixels: out by 100 widens it from 80 to 180,
    // in by 100 narrows it from 180 to 80.
    float from = out ? 80.0f : pixels + 80.0f;
    float to = out ? from + pixels : 80.0f;
    int a = FreePointer();
    Down(a, c + Vec2{-from / 2, 0});
    // Must follow Down for a, or FreePointer would give the same id twice.
    int b = FreePointer();
    Down(b, c + Vec2{from / 2, 0});
    Step();
    const int steps = 30;  // about half a second
    for (int i = 1; i <= steps; ++i) {
        float dist = from + (to - from) * static_cast<float>(i) / steps;
        Move(a, c + Vec2{-dist / 2, 0});
        Move(b, c + Vec2{dist / 2, 0});
        Step();
    }
    Up(a, c + Vec2{-to / 2, 0});
    Up(b, c + Vec2{to / 2, 0});
    Frames(2);
}

void InputDriver::Wheel(float amount) {
    const int steps = 10;
    // Input clears the scroll at each frame, so "wheel 5" arrives as 0.5 in each of 10 frames.
    for (int i = 0; i < steps; ++i) {
        engine_.QueueInput({RawInput::Kind::Wheel, 0, {}, {amount / steps, 0, 0}});
        Step();
    }
    Step();
}

}  // namespace googly
