#pragma once
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/driver/InputDriver.h"
#include "engine/sdk/LocalAdSdk.h"
#include "game/core/GameManager.h"
#include "tests/support/SceneFile.h"

namespace googly::test {

std::string AssetsDir();
std::string FixturePath(const std::string& file);

// A game on the shipped assets with an in-memory store, played through the
// input driver as a player would.
class TestGame {
public:
    explicit TestGame(std::initializer_list<std::pair<std::string, std::string>> settings = {});

    // Loads a scene of the list (by build index) or a fixture file, and runs its first frame.
    void Open(int buildIndex);
    void OpenFixture(const std::string& file) { OpenFixtureText(FixturePath(file)); }
    // The level frame with no puzzle, posing as the level at this build index.
    void OpenFrameOnly(int asBuildIndex) { OpenFixtureText(FixturePath("frame-only.json"), asBuildIndex); }
    // Loads a scene file at this path.
    void OpenFixtureText(const std::string& path, int asBuildIndex = -1);

    void Run(const std::string& words) { driver.Run(words); }
    void Seconds(float s) { driver.Seconds(s); }
    void Frames(int n) { driver.Frames(n); }

    GameManager* controller() const { return engine->FindFirst<GameManager>(); }
    bool won() const { return controller() && controller()->wonThisScene(); }
    PreferenceStore& store() const { return engine->store(); }
    LocalAdSdk& ads() const { return static_cast<LocalAdSdk&>(engine->ads()); }
    SceneObject* Find(const std::string& name) const { return engine->Find(name); }
    // Finds an object whether it is shown or not.
    SceneObject* FindAny(const std::string& name) const;

    std::unique_ptr<Engine> engine;
    InputDriver driver;
};

// Where an object is in the world, shown or not.
inline Vec3 World(const TestGame& g, const std::string& name) { return g.FindAny(name)->transform.position(); }

// A game opened on a level scene made of these objects inside the shared frame.
class FrameFixture {
public:
    explicit FrameFixture(const std::string& objects);

private:
    SceneFile file_;

public:
    TestGame game;
};

}  // namespace googly::test
