#include "tests/menus/MenuGame.h"

#include <chrono>
#include <thread>

#include "engine/core/Settings.h"
#include "tests/support/TestGame.h"

namespace googly::test {

namespace {
Engine* Build(std::unique_ptr<Engine>& out, const SettingList& settings, std::unique_ptr<HttpClient> http,
              FakeTimeService*& fake) {
    EngineServices s;
    s.settings = std::make_unique<Settings>();
    s.settings->LoadFile(AssetsDir() + "/settings.json");
    // Applied after the file, so a test's values win over the shipped ones.
    for (auto& [k, v] : settings) s.settings->Set(k, v);
    if (!http) {
        auto f = std::make_unique<FakeTimeService>();
        // A borrowed pointer: the engine takes ownership of the client, so it is valid only while
        // the engine lives.
        fake = f.get();
        http = std::move(f);
    }
    s.http = std::move(http);
    out = std::make_unique<Engine>(AssetsDir(), std::move(s));
    return out.get();
}
}  // namespace

// The header must keep driver declared after time and engine, because Build fills both while
// driver is being initialised.
MenuGame::MenuGame(const SettingList& settings, std::unique_ptr<HttpClient> http)
    : driver(*Build(engine, settings, std::move(http), time)) {}

void MenuGame::Open(const std::string& scene) {
    engine->LoadScene(scene);
    driver.Frames(1);
}

SceneObject* MenuGame::FindAny(const std::string& name) const {
    for (auto& o : engine->objects())
        if (!o->destroyed() && o->name == name) return o.get();
    return nullptr;
}

Button* MenuGame::ButtonOf(const std::string& name) const {
    SceneObject* o = FindAny(name);
    return o ? o->Get<Button>() : nullptr;
}

std::string MenuGame::Text(const std::string& name) const {
    SceneObject* o = FindAny(name);
    return o && o->Get<TextLabel>() ? o->Get<TextLabel>()->text : "<none>";
}

bool MenuGame::ImageShown(const std::string& name) const {
    SceneObject* o = FindAny(name);
    return o && o->Get<Image>() && o->Get<Image>()->shown;
}

bool MenuGame::LabelShown(const std::string& name) const {
    SceneObject* o = FindAny(name);
    return o && o->Get<TextLabel>() && o->Get<TextLabel>()->shown;
}

void SleepABit() { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }

}  // namespace googly::test
