#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace googly {

struct RendererOptions {
    std::string artDir;  // where <sprite>.svg files live
    // Searched (recursively) for Comfortaa, then DejaVu Sans.
    std::vector<std::string> fontDirs{"/usr/share/fonts"};
    // Text without the font's hinting: a quarter of the time per glyph, and
    // at two device pixels to the point hinting no longer shows.
    bool unhintedText = false;
};

// The text and art found for a renderer; throws std::runtime_error naming
// where it looked when no usable font is there.
struct FontFiles {
    std::string regular, bold;
};
FontFiles FindFonts(const std::vector<std::string>& dirs);

// Draws the engine's draw list with an SDL renderer: SVG sprites rasterised at
// their on-screen size, text through SDL_ttf, lines, fills and sprite masks.
// One renderer serves the window and offscreen screenshots.
class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, RendererOptions options);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws a whole frame into the current target, which is drawable pixels big.
    void DrawFrame(const DrawList& list, int drawableW, int drawableH);
    // Draws commands on top of what is there (overlays, labels).
    void Draw(const DrawList& list, int drawableW, int drawableH);
    // Call once per presented frame: lets unused rasterisations go.
    void EndFrame();
    // This frame stretched a nearby size of some sprite, as too many were new
    // at once: the same list drawn again would look sharper.
    bool drewStandIns() const { return standIns_; }
    // While on, every sprite is rasterised at half its size and drawn stretched,
    // as a stand-in: a first picture that comes sooner, sharpened by the frames after it.
    void SetDraft(bool on) { draft_ = on; }

    // A text command's lines as they are drawn on a drawable of this size, in
    // canvas units (zero when nothing is drawn).
    Vec2 TextSize(const DrawCommand& c, int drawableW, int drawableH);

    const FontFiles& fonts() const { return fontFiles_; }
    // Sprites that could not be drawn (each logged once).
    const std::set<std::string>& failedSprites() const { return failed_; }

private:
    struct Tex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    struct Masked {
        uint64_t key = 0;
        Tex tex;
        float x = 0, y = 0;
    };

    // The last command that paints the whole w x h screen with one opaque colour
    // (nothing before it can show), or list.size() when there is none.
    size_t LastCover(const DrawList& list, int w, int h) const;
    void DrawFrom(const DrawList& list, size_t first, int w, int h);
    void DrawOne(const DrawCommand& c, float scale, float cx, float cy);
    void DrawImage(const DrawCommand& c, float scale, float cx, float cy);
    void DrawRect(const DrawCommand& c, float scale, float cx, float cy);
    void DrawTiles(const DrawCommand& c, float W, float H, float px, float py);
    void DrawText(const DrawCommand& c, float scale, float cx, float cy);
    void DrawLine(const DrawCommand& c, float scale, float cx, float cy);
    void DrawMasked(const DrawCommand& c, const std::vector<const DrawCommand*>& masks, float scale, float cx,
                    float cy);
    Tex* Sprite(const std::string& name, int w, int h);
    bool SpriteAspect(const std::string& name, float& aspect);
    const std::string* SvgText(const std::string& name);
    TTF_Font* Font(bool bold, int px);
    void CloseFonts();
    Tex* TextTexture(const DrawCommand& c, int px, int wrapPx, int boxH);
    // The text at the drawable's scale, fitted to its box.
    Tex* LaidOutText(const DrawCommand& c, float scale);
    void Fail(const std::string& sprite, const std::string& why);
    SDL_Texture* Target(int index, int w, int h);

    SDL_Renderer* r_;
    RendererOptions options_;
    FontFiles fontFiles_;
    struct {
        std::string regular, bold;
    } fontBytes_;                                      // the two faces' files, whole: the open fonts read from them
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;  // (bold, pixel size); null: would not open
    int outW_ = 0, outH_ = 0;
    uint64_t frame_ = 1;
    int rasterisedThisFrame_ = 0;
    bool standIns_ = false;
    bool draft_ = false;
    std::map<std::string, Tex> sprites_;
    std::map<std::string, std::string> svg_;
    std::map<std::string, float> aspect_;
    std::map<std::string, Tex> texts_;
    std::map<int, Masked> masked_;
    SDL_Texture* targets_[2] = {nullptr, nullptr};
    int targetW_ = 0, targetH_ = 0;
    std::set<std::string> failed_;
};

}  // namespace googly
