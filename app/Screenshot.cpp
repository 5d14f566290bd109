/*
 * Draws scenes offscreen into PNG files, either one scene alone or the whole list as thumbnails on
 * a sheet. Both start SDL's video, play through PlayRun on a headless engine and draw the last
 * frame. The sheet uses one engine per scene but a single thumbnail texture, which is filled,
 * copied into its cell and reused. Labels are gathered along the way and drawn at the end.
 */
#include "app/Screenshot.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "app/GameServices.h"
#include "app/GameSettings.h"
#include "app/PlayRun.h"
#include "engine/backends/sdl/WindowCore.h"
#include "engine/driver/InputDriver.h"

namespace googly {

namespace {

// Screenshots start from a fresh saved state unless a data folder is named,
// so the same command gives the same picture.
EngineServices OffscreenServices(const Options& options, const std::string& assetsDir) {
    if (options.dataDir) return MakeGameServices(options, assetsDir);
    // MakeGameServices is not called on this path, so no prefs.sqlite is opened.
    EngineServices s;
    s.settings = GameSettings(assetsDir, options.settings);
    return s;
}

// A picture shows the scene once it has settled (the level frame fades in),
// unless the command line says how many frames to run.
Options PictureOptions(const Options& options) {
    Options o = options;
    if (!o.framesGiven) o.frames = 60;
    return o;
}

// Declared first in each run, so it is destroyed last, after the engine and the Offscreen. The
// software driver must be set before SDL_InitSubSystem, which is when SDL picks one.
struct SdlVideo {
    SdlVideo() {
        Offscreen::UseSoftwareVideo();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("cannot start SDL's dummy video: ") + SDL_GetError());
    }
    ~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

}  // namespace

RendererOptions GameRendererOptions(const std::string& assetsDir) {
    RendererOptions o;
    o.artDir = assetsDir + "/art";
    return o;
}

void DrawEngineFrame(Engine& engine, Offscreen& out) { out.Draw(WindowPicture(engine)); }

int RunScreenshot(const Options& options, const std::string& assetsDir) {
    SdlVideo video;
    Engine engine(assetsDir, OffscreenServices(options, assetsDir));
    // sizeGiven is tested because Options always holds a size, 1024 by 768 by default.
    const int w = options.sizeGiven ? options.width : 800, h = options.sizeGiven ? options.height : 600;
    engine.SetScreenSize({float(w), float(h)});
    engine.SetHeadless(true);
    const int start = ResolveScene(engine, *options.screenshotScene, "--screenshot");
    Offscreen out(w, h, GameRendererOptions(assetsDir));
    InputDriver driver(engine);
    PlayRun(engine, PictureOptions(options), driver, start);
    DrawEngineFrame(engine, out);
    out.SavePng(options.screenshotFile);
    return 0;
}

int RunContactSheet(const Options& options, const std::string& assetsDir) {
    SdlVideo video;
    const int tw = options.sizeGiven ? options.width : 240, th = options.sizeGiven ? options.height : 180;
    const int pad = 8, labelH = 26, columns = 8;
    std::vector<SceneEntry> scenes;
    {
        Engine probe(assetsDir, OffscreenServices(options, assetsDir));
        scenes = probe.sceneList();
    }
    const int count = static_cast<int>(scenes.size());
    // Rounds up: 17 scenes give (17 + 7) / 8 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    // At the default size 3 rows make 8 + 8 * 248 = 1992 by 8 + 3 * 214 = 650 pixels.
    const int sheetW = pad + columns * (tw + pad), sheetH = pad + rows * (th + labelH + pad);
    Offscreen sheet(sheetW, sheetH, GameRendererOptions(assetsDir));
    SDL_Renderer* sdl = sheet.sdl();
    SDL_Texture* thumb = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    if (!thumb) throw std::runtime_error(std::string("cannot make a thumbnail: ") + SDL_GetError());
    // Cleared once, before the loop; clearing the sheet later would wipe thumbnails already
    // copied.
    SDL_SetRenderDrawColor(sdl, 0xFF, 0xF8, 0xE7, 0xFF);
    SDL_RenderClear(sdl);

    const float sheetScale = std::min(sheetW / kReferenceWidth, sheetH / kReferenceHeight);
    DrawList labels;
    for (int i = 0; i < count; ++i) {
        // A new engine for each scene, so nothing one leaves in memory shows in the next
        // thumbnail.
        Engine engine(assetsDir, OffscreenServices(options, assetsDir));
        engine.SetScreenSize({float(tw), float(th)});
        engine.SetHeadless(true);
        Options one = PictureOptions(options);
        // Otherwise the same input words would play in every scene.
        one.inputFile.reset();
        one.playSolution.reset();
        InputDriver driver(engine);
        PlayRun(engine, one, driver, i);
        SDL_SetRenderTarget(sdl, thumb);
        sheet.renderer().DrawFrame(engine.BuildDrawList(), tw, th);
        // The target must leave thumb before the copy, which reads from it.
        SDL_SetRenderTarget(sdl, nullptr);
        // Scene 10 is in column 2, row 1: x = 8 + 2 * 248 = 504, y = 8 + 214 = 222.
        const int x = pad + (i % columns) * (tw + pad), y = pad + (i / columns) * (th + labelH + pad);
        SDL_Rect dst{x, y, tw, th};
        SDL_RenderCopy(sdl, thumb, nullptr, &dst);

        // Labels are placed in pixels, so they go through the sheet's own canvas.
        DrawCommand label;
        label.kind = DrawCommand::Kind::Text;
        const Vec2 centre{x + tw * 0.5f, y + th + labelH * 0.5f};
        // Pixels from the top left become units from the centre with y upward. On a 1992 by 650
        // sheet the first label's centre (128, 201) lies -868 and 124 pixels from the middle, each
        // then divided by sheetScale.
        label.centre = {(centre.x - sheetW * 0.5f) / sheetScale, (sheetH * 0.5f - centre.y) / sheetScale};
        label.size = Vec2{float(tw), float(labelH)} / sheetScale;
        label.fontSize = 15 / sheetScale;
        label.text = std::to_string(i) + "  " + scenes[i].name;
        label.color = {0.118f, 0.165f, 0.267f, 1};
        labels.push_back(label);
        sheet.renderer().EndFrame();
    }
    sheet.renderer().Draw(labels, sheetW, sheetH);
    SDL_RenderPresent(sdl);
    SDL_DestroyTexture(thumb);
    sheet.SavePng(*options.contactSheet);
    std::cout << "contact sheet of " << count << " scenes: " << *options.contactSheet << "\n";
    return 0;
}

}  // namespace googly
