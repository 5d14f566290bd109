#pragma once
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace googly {

class Engine;
class SceneObject;

class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounds on the numbers of the input words, so no word can run for hours or
// wrap round to nothing.
struct WordLimits {
    static constexpr int taps = 100;        // tap NAME xN
    static constexpr float seconds = 600;   // wait, hold, tilt
    static constexpr int frames = 36000;    // frames N (ten minutes at 60 a second)
    static constexpr float pixels = 10000;  // drag by, swipe, pinch
    static constexpr float wheel = 100;     // wheel AMOUNT
    static constexpr float tilt = 10;       // tilt X Y, in g
    static constexpr int runMinutes = 60;   // game time of a whole run, words and extra frames
};

// Plays input words ("tap Plus x6", "drag Ball -> Hand", "shake", ...) as real
// pointer, wheel and motion events through the engine, one frame at a time.
// The same words serve the tests, the scene files' solutions and input files.
// It plays like a finger: a word aims at the point of its object's hit area
// nearest the centre that a press reaches, and fails when the object is off
// screen, hidden or covered by other raycast targets all over.
class InputDriver {
public:
    explicit InputDriver(Engine& engine, float frameSeconds = 1.0f / 60.0f);

    // One word, or several separated by ";".
    void Run(const std::string& words);
    // Refuses, before playing any, words whose waits alone ask for more game
    // time than a run may play; a run that would pass it while playing stops there.
    void RunAll(const std::vector<std::string>& words);
    void Frames(int n);
    void Seconds(float s);

    // Called after every frame the driver runs (a window presents it).
    std::function<void()> afterFrame;
    int framesRun() const { return frames_; }

    // The centre of an object on the screen, in pixels.
    Vec2 ScreenPointOf(const std::string& name) const;

private:
    void RunOne(const std::string& word);
    int RunLimitFrames() const;
    SceneObject& Need(const std::string& name) const;
    // The screen point of an object a finger can press there; throws DriverError saying why not.
    Vec2 Aim(const std::string& name) const;
    std::optional<Vec2> NearestReachable(const SceneObject& o) const;
    void Click(const std::string& name);
    int FreePointer() const;
    void Down(int id, Vec2 p);
    void Move(int id, Vec2 p);
    void Up(int id, Vec2 p);
    void Accel(Vec3 g);
    void Step();
    void Tap(const std::string& name, int times);
    void DragTo(const std::string& name, const std::string& target);
    void DragBy(const std::string& name, Vec2 canvasDelta);
    void MovePointer(int id, Vec2 from, Vec2 to, float stepPixels);
    void Hold(const std::vector<std::string>& names, float seconds);
    void Swipe(const std::string& name, const std::string& dir, float pixels);
    void Pinch(const std::string& name, bool out, float pixels);
    void Wheel(float amount);

    Engine& engine_;
    float dt_;
    int frames_ = 0;
    std::map<std::string, std::pair<int, Vec2>> held_;  // press NAME -> pointer and place
    std::vector<int> down_;
};

}  // namespace googly
