/*
 * Builds an engine on the assets folder and drives it for tests. Opening a scene also runs one
 * frame, so the caller finds it already started.
 */
#include "tests/support/TestGame.h"

namespace googly::test {

namespace {
std::unique_ptr<Engine> MakeEngine(std::initializer_list<std::pair<std::string, std::string>> settings) {
    EngineServices s;
    s.settings = std::make_unique<Settings>();
    s.settings->LoadFile(AssetsDir() + "/settings.json");
    // Applied after the file so that a test's own values win over the shipped ones.
    for (auto& [k, v] : settings) s.settings->Set(k, v);
    return std::make_unique<Engine>(AssetsDir(), std::move(s));
}
}  // namespace

std::string AssetsDir() { return GOOGLY_ASSETS_DIR; }
std::string FixturePath(const std::string& file) { return std::string(GOOGLY_FIXTURES_DIR) + "/" + file; }

TestGame::TestGame(std::initializer_list<std::pair<std::string, std::string>> settings)
    : engine(MakeEngine(settings)), driver(*engine) {}

void TestGame::Open(int buildIndex) {
    engine->LoadScene(buildIndex);
    driver.Frames(1);
}

void TestGame::OpenFixtureText(const std::string& path, int asBuildIndex) {
    engine->LoadSceneFile(path, asBuildIndex);
    driver.Frames(1);
}

SceneObject* TestGame::FindAny(const std::string& name) const {
    for (auto& o : engine->objects())
        if (!o->destroyed() && o->name == name) return o.get();
    return nullptr;
}

// `file_` is declared before `game`, so the scene is written before it is opened and removed only
// after the game is gone.
FrameFixture::FrameFixture(const std::string& objects) : file_(InLevelFrame(objects)) {
    game.OpenFixtureText(file_.path());
}

}  // namespace googly::test
