#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/backends/sdl/SafeArea.h"
#include "engine/core/Json.h"
#include "tests/support/TestGame.h"

namespace fs = std::filesystem;

namespace googly {
namespace {

bool Have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Where a scene's object is in a 1024 x 768 window (SDL's y down).
Vec2 WindowPointOf(int buildIndex, const std::string& name) {
    test::TestGame game;
    game.engine->SetScreenSize({1024, 768});
    game.Open(buildIndex);
    return ScreenToWindow(game.driver.ScreenPointOf(name), {1024, 768}, {1024, 768});
}

size_t ColoursIn(const fs::path& png) {
    SDL_Surface* s = IMG_Load(png.string().c_str());
    if (!s) return 0;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    std::set<uint32_t> colours;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x) colours.insert(static_cast<uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x]);
    SDL_FreeSurface(argb);
    return colours.size();
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The real program in a real (virtual) X display: real clicks and keys from
// xdotool, pictures of the window from its F12 key.
TEST(WindowUnderXvfb, ClicksThroughTheMenuIntoALevelAndEscBacksOut) {
    if (!Have("xvfb-run") || !Have("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/setup.sh)";
    const int menu = [] {
        test::TestGame g;
        return g.engine->BuildIndexOf("MainMenu");
    }();
    const Vec2 play = WindowPointOf(menu, "PlayButton");
    const Vec2 help = WindowPointOf(1, "HelpButton");  // a first run plays level 1

    const fs::path dir = fs::temp_directory_path() / ("googly-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path pictures = dir / "data" / "pictures";
    std::ofstream script(dir / "run.sh");
    script << "#!/bin/sh\n"
           << "shot() { xdotool key F12; n=0; while [ ! -f " << pictures.string()
           << "/googly-00$1.png ] && [ $n -lt 50 ]; do sleep 0.1; n=$((n+1)); done; }\n"
           // Other tests pin SDL to its offscreen drivers in this process; the window needs the real ones.
           << "timeout 30 env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER " << GOOGLY_BINARY << " --data-dir "
           << (dir / "data").string() << " --size 1024x768 --print-state > " << (dir / "state.json").string()
           << " 2>/dev/null &\n"
           << "pid=$!\n"
           << "wid=$(timeout 20 xdotool search --sync --pid $pid --name Googly | head -1)\n"
           << "[ -n \"$wid\" ] || { kill $pid; exit 3; }\n"
           << "xdotool windowfocus --sync $wid 2>/dev/null\n"
           << "sleep 2.5\n"  // the splash moves on to the menu after a second
           << "shot 1\n"
           << "xdotool mousemove --window $wid " << int(play.x) << " " << int(play.y) << " click 1\n"
           << "sleep 1.5\n"
           << "shot 2\n"
           << "xdotool mousemove --window $wid " << int(help.x) << " " << int(help.y) << " click 1\n"
           << "sleep 0.5\n"
           << "shot 3\n"
           << "xdotool key Escape; sleep 0.5\n"  // closes the help
           << "xdotool key Escape; sleep 1.5\n"  // back to the menu
           << "xdotool key Escape\n"             // and out
           << "wait $pid\n"
           << "echo $? > " << (dir / "exit.txt").string() << "\n";
    script.close();
    fs::permissions(dir / "run.sh", fs::perms::owner_all);
    // A display number of its own, so test runs side by side do not meet on one server.
    const std::string cmd = "timeout 120 xvfb-run -a -n " + std::to_string(200 + ::getpid() % 5000) +
                            " -s '-screen 0 1024x768x24' " + (dir / "run.sh").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    const fs::path menuShot = pictures / "googly-001.png", levelShot = pictures / "googly-002.png",
                   helpShot = pictures / "googly-003.png";
    ASSERT_TRUE(fs::exists(menuShot) && fs::exists(levelShot) && fs::exists(helpShot)) << "no pictures in " << pictures;
    EXPECT_GT(ColoursIn(menuShot), 100u) << "the menu is drawn";
    EXPECT_NE(Read(menuShot), Read(levelShot)) << "the click on Play changed the picture";
    EXPECT_NE(Read(levelShot), Read(helpShot)) << "the help button showed the help";
    EXPECT_EQ(Read(dir / "exit.txt"), "0\n") << "Esc in the menu closes the game";
    const std::string state = Read(dir / "state.json");
    EXPECT_NE(state.find("\"name\":\"MainMenu\""), std::string::npos) << state;
    EXPECT_NE(state.find("\"LevelPlaying\":1"), std::string::npos) << "level 1 was entered: " << state;
    EXPECT_FALSE(fs::exists(dir / "data" / "window.json")) << "never resized: no size of the player's to keep";
    fs::remove_all(dir);
}

// On a screen too small for the saved size the window opens shrunk to fit;
// quitting keeps the saved size. A size the player drags the window to is kept.
TEST(WindowUnderXvfb, KeepsThePlayersSizeNotOneShrunkToFitTheScreen) {
    if (!Have("xvfb-run") || !Have("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/setup.sh)";
    const fs::path dir = fs::temp_directory_path() / ("googly-window-size-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "window.json") << R"({"width":900,"height":650})"
                                                << "\n";
    std::ofstream script(dir / "run.sh");
    script << "#!/bin/sh\n"
           << "run() {\n"
           << "  timeout 30 env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER -u SDL_AUDIODRIVER " << GOOGLY_BINARY
           << " --data-dir " << (dir / "data").string() << " 2>/dev/null &\n"
           << "  pid=$!\n"
           << "  wid=$(timeout 20 xdotool search --sync --pid $pid --name Googly | head -1)\n"
           << "  [ -n \"$wid\" ] || { kill $pid; exit 3; }\n"
           << "  xdotool getwindowgeometry $wid | grep Geometry >> " << (dir / "opened.txt").string() << "\n"
           << "  xdotool windowfocus --sync $wid 2>/dev/null\n"
           << "  sleep 2\n"  // into the menu, where Esc quits
           << "  eval \"$1\"\n"
           << "  xdotool key Escape\n"
           << "  wait $pid\n"
           << "}\n"
           << "run true\n"
           << "cp " << (dir / "data" / "window.json").string() << " " << (dir / "after-quit.json").string() << "\n"
           << "run 'xdotool windowsize $wid 700 500; sleep 1'\n";
    script.close();
    fs::permissions(dir / "run.sh", fs::perms::owner_all);
    const std::string cmd = "timeout 120 xvfb-run -a -n " + std::to_string(200 + ::getpid() % 5000) +
                            " -s '-screen 0 1024x600x24' " + (dir / "run.sh").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_NE(Read(dir / "opened.txt").find("Geometry: 764x552"), std::string::npos) << Read(dir / "opened.txt");
    EXPECT_EQ(Json::parse(Read(dir / "after-quit.json")), Json::parse(R"({"width":900,"height":650})"));
    EXPECT_EQ(Json::parse(Read(dir / "data" / "window.json")), Json::parse(R"({"width":700,"height":500})"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace googly
