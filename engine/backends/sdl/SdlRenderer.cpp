/*
 * Draws a list of images, texts and lines with SDL, rasterising SVG sprites and text near their
 * size on screen and keeping the textures between frames. DrawFrame finds the topmost solid
 * rectangle that hides everything under it, and DrawFrom sends the commands from there on to the
 * routine for their kind, or to DrawMasked for pictures revealed by stamps. Commands use reference
 * units with the origin in the middle and y up; each routine converts them with the same scale and
 * centre. EndFrame has to follow each frame, since it advances the frame count by which unused
 * textures are dropped and renews the rasterising budget.
 */
#include "engine/backends/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace googly {

namespace {

// Past this many new rasterisations in one frame (a sprite being scaled by an
// animation), a nearby cached size is stretched instead.
constexpr int kRasterBudgetPerFrame = 8;
// Limits each side of a sprite's texture, and stands in for the width or height of a text box that
// has none.
constexpr int kMaxTexture = 4096;
// An entry goes once it has been unused for more than this many frames. As EndFrame sweeps on
// every 60th frame, that happens at an age of 121 to 180.
constexpr uint64_t kKeepFrames = 120;
constexpr int kMaxFontPx = 1024;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Folders are tried in order, and in each one the direct path comes before the slower search
// through its subfolders. The error_code overloads make an unreadable folder count as a miss
// instead of throwing. An empty result means not found.
std::string FindFile(const std::vector<std::string>& dirs, const std::string& file) {
    std::error_code ec;
    for (const std::string& d : dirs) {
        if (!fs::is_directory(d, ec)) continue;
        if (fs::exists(fs::path(d) / file, ec)) return (fs::path(d) / file).string();
        for (auto it = fs::recursive_directory_iterator(d, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->path().filename() == file) return it->path().string();
    }
    return "";
}

// A point of the command's rectangle, local offset (pixels, y up) to drawable pixels.
struct Frame {
    // The pivot in drawable pixels, y down, and the rotation in degrees.
    float px, py, rot;
    SDL_FPoint At(float x, float y) const {
        Vec2 v = RotateDeg({x, y}, rot);
        // The offset is turned while y still points up; the minus then converts it to SDL's
        // downward y.
        return {px + v.x, py - v.y};
    }
};

}  // namespace

// The regular face decides the family. Its bold is looked for beside it first, then in all
// folders, and failing that the regular face serves as bold, so both paths are set on return.
// Throws if no family has a regular face.
FontFiles FindFonts(const std::vector<std::string>& dirs) {
    const std::pair<const char*, const char*> families[] = {{"Comfortaa-Regular.ttf", "Comfortaa-Bold.ttf"},
                                                            {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}};
    for (const auto& [regular, bold] : families) {
        FontFiles f;
        f.regular = FindFile(dirs, regular);
        if (f.regular.empty()) continue;
        f.bold = FindFile({fs::path(f.regular).parent_path().string()}, bold);
        if (f.bold.empty()) f.bold = FindFile(dirs, bold);
        if (f.bold.empty()) f.bold = f.regular;
        return f;
    }
    std::string where;
    for (const std::string& d : dirs) where += (where.empty() ? "" : ", ") + d;
    throw std::runtime_error(
        "no font for text: looked for Comfortaa-Regular.ttf (package fonts-comfortaa) and "
        "DejaVuSans.ttf (package fonts-dejavu-core) under " +
        (where.empty() ? std::string("no folder") : where));
}

namespace {
// Far above any face or drawing the game ships (fonts about 135 KiB, drawings under 8 KiB),
// so a stray file in the art or font folder cannot fill the memory.
constexpr size_t kMaxFontFileBytes = 16u << 20;
constexpr size_t kMaxSvgFileBytes = 1u << 20;
}  // namespace

// The destructor does not run for a constructor that throws, so each step that fails after
// TTF_Init has to undo the earlier ones itself.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, RendererOptions options) : r_(renderer), options_(std::move(options)) {
    if (!r_) throw std::runtime_error("no SDL renderer to draw with");
    fontFiles_ = FindFonts(options_.fontDirs);
    // Each face is read once: every size opens from these bytes, so FreeType's many small
    // seeks and reads of the font tables cost no file-system calls (slow in a browser).
    for (const auto& [file, bytes] :
         {std::pair{&fontFiles_.regular, &fontBytes_.regular}, std::pair{&fontFiles_.bold, &fontBytes_.bold}}) {
        try {
            *bytes = ReadBoundedFile(*file, kMaxFontFileBytes);
        } catch (const JsonFileError& e) {
            throw std::runtime_error("cannot read font " + e.file + ": " + e.problem);
        }
    }
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    // Both faces must open now, so a broken font file is reported at start rather than as missing text.
    const bool regular = Font(false, 24) != nullptr;
    if (!regular || !Font(true, 24)) {
        // Copied before the fonts are closed and SDL_ttf is shut down, as later calls may replace
        // the message.
        std::string why = TTF_GetError();
        const std::string file = regular ? fontFiles_.bold : fontFiles_.regular;
        CloseFonts();
        TTF_Quit();
        throw std::runtime_error("cannot open font " + file + ": " + why);
    }
}

// Must run before TTF_Quit and while fontBytes_ is alive, since open fonts read from it. A size
// that failed to open is kept as null and skipped.
void SdlRenderer::CloseFonts() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
}

// Textures belong to r_, which is not destroyed here, so the SDL renderer must outlive this
// object. Text entries may hold a null texture left by a failed rendering; sprite entries are
// stored only with a valid one.
SdlRenderer::~SdlRenderer() {
    for (auto& [k, t] : sprites_) SDL_DestroyTexture(t.tex);
    for (auto& [k, t] : texts_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [k, m] : masked_)
        if (m.tex.tex) SDL_DestroyTexture(m.tex.tex);
    for (SDL_Texture* t : targets_)
        if (t) SDL_DestroyTexture(t);
    CloseFonts();
    TTF_Quit();
}

// Starting at the covering rectangle skips hidden commands and the clear, as that rectangle paints
// every pixel itself. If nothing covers the output, LastCover returns the list's size and the
// whole list is drawn over the sky.
void SdlRenderer::DrawFrame(const DrawList& list, int w, int h) {
    const size_t cover = LastCover(list, w, h);
    if (cover == list.size()) {
        // Sky blue beyond the scene's own background, for very wide windows.
        SDL_SetRenderDrawColor(r_, 0x8F, 0xD3, 0xF4, 0xFF);
        SDL_RenderClear(r_);
    }
    DrawFrom(list, cover == list.size() ? 0 : cover, w, h);
}

// Does not clear, so the list goes on top of what the target already holds.
void SdlRenderer::Draw(const DrawList& list, int w, int h) { DrawFrom(list, 0, w, h); }

// Searches from the top down, so the first hit hides the most. Only a plain, unrotated, fully
// opaque rectangle outside any mask counts. At scale 1 in a 1000x700 output, a centred one must
// measure at least 1002x702: its left edge is then 500 - 501 = -1 and its right edge 1001. The
// result is the list's size when none qualifies.
size_t SdlRenderer::LastCover(const DrawList& list, int w, int h) const {
    const float scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    const float cx = w * 0.5f, cy = h * 0.5f;
    for (size_t i = list.size(); i-- > 0;) {
        const DrawCommand& c = list[i];
        if (c.kind != DrawCommand::Kind::Image || !c.sprite.empty() || c.isMask || c.maskGroup > 0 ||
            ToSdl(c.color).a != 255 || std::fmod(c.rotation, 360.0f) != 0)
            continue;
        const float hw = std::fabs(c.size.x) * scale * 0.5f, hh = std::fabs(c.size.y) * scale * 0.5f;
        const float left = cx + c.centre.x * scale - hw, top = cy - c.centre.y * scale - hh;
        // A pixel to spare on every side, whichever way the renderer rounds a float rectangle.
        if (left <= -1 && top <= -1 && left + hw * 2 >= w + 1 && top + hh * 2 >= h + 1) return i;
    }
    return list.size();
}

void SdlRenderer::DrawFrom(const DrawList& list, size_t first, int w, int h) {
    // DrawMasked sizes its targets and clips its box by these, so they are set before any command
    // is drawn.
    outW_ = w;
    outH_ = h;
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    // The smaller ratio makes the whole reference area fit; the longer direction of the output
    // shows more of the scene.
    const float scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    const float cx = w * 0.5f, cy = h * 0.5f;
    // Masks stamp wherever they are in the list, hidden or not.
    std::map<int, std::vector<const DrawCommand*>> masks;
    // Goes through the whole list, not from first, so a stamp lying below the covering rectangle
    // still counts.
    for (const DrawCommand& c : list)
        if (c.isMask) masks[c.maskGroup].push_back(&c);
    for (size_t i = first; i < list.size(); ++i) {
        const DrawCommand& c = list[i];
        if (c.isMask) continue;
        // A group without stamps gets an empty list here, and DrawMasked then draws nothing. Texts
        // and lines ignore their mask group.
        if (c.kind == DrawCommand::Kind::Image && c.maskGroup > 0) DrawMasked(c, masks[c.maskGroup], scale, cx, cy);
        else DrawOne(c, scale, cx, cy);
    }
}

// Call once after each frame. Pointers returned by Sprite and TextTexture stay valid until this
// sweep, because a std::map does not move its entries when others are added.
void SdlRenderer::EndFrame() {
    ++frame_;
    rasterisedThisFrame_ = 0;
    standIns_ = false;
    if (frame_ % 60 != 0) return;
    auto sweep = [this](std::map<std::string, Tex>& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.lastUsed + kKeepFrames < frame_) {
                if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(sprites_);
    sweep(texts_);
    for (auto it = masked_.begin(); it != masked_.end();) {
        if (it->second.tex.lastUsed + kKeepFrames < frame_) {
            if (it->second.tex.tex) SDL_DestroyTexture(it->second.tex.tex);
            it = masked_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::DrawOne(const DrawCommand& c, float scale, float cx, float cy) {
    switch (c.kind) {
        case DrawCommand::Kind::Image: DrawImage(c, scale, cx, cy); break;
        case DrawCommand::Kind::Text: DrawText(c, scale, cx, cy); break;
        case DrawCommand::Kind::Line: DrawLine(c, scale, cx, cy); break;
    }
}

// The set serves twice: a name is logged just the first time, and Sprite gives up at once on any
// name in it.
void SdlRenderer::Fail(const std::string& sprite, const std::string& why) {
    if (failed_.insert(sprite).second) GlobalLog().Error("cannot draw sprite '" + sprite + "': " + why);
}

// Returns the SVG source, read once and then kept for the renderer's life, or null after Fail. The
// raster calls read straight from the returned string.
const std::string* SdlRenderer::SvgText(const std::string& name) {
    auto it = svg_.find(name);
    if (it != svg_.end()) return &it->second;
    // Keeps the lookup inside the art folder: a name such as "../x" is refused before a path is
    // built.
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        Fail(name, "a sprite is a file name under " + options_.artDir + ", not a path");
        return nullptr;
    }
    const std::string path = options_.artDir + "/" + name + ".svg";
    try {
        // The right side of an assignment is evaluated first, so a read that throws leaves no
        // empty entry behind to be taken for a cached one.
        return &(svg_[name] = ReadBoundedFile(path, kMaxSvgFileBytes));
    } catch (const JsonFileError& e) {
        Fail(name, path + " " + e.problem);
        return nullptr;
    }
}

// Gets width over height by rasterising the drawing once at its natural size, which is what 0, 0
// asks for, and keeps just the ratio. The ratios are not swept, so later calls cost one lookup.
bool SdlRenderer::SpriteAspect(const std::string& name, float& aspect) {
    auto it = aspect_.find(name);
    if (it != aspect_.end()) {
        aspect = it->second;
        return true;
    }
    const std::string* svg = SvgText(name);
    if (!svg) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 0, 0);
    // The image loader leaves the stream open, so it is closed here; the bytes stay owned by svg_.
    SDL_RWclose(rw);
    // The height is checked because it divides below.
    if (!s || s->h <= 0) {
        if (s) SDL_FreeSurface(s);
        Fail(name, std::string("not a drawable SVG: ") + IMG_GetError());
        return false;
    }
    aspect = aspect_[name] = static_cast<float>(s->w) / static_cast<float>(s->h);
    SDL_FreeSurface(s);
    return true;
}

SdlRenderer::Tex* SdlRenderer::Sprite(const std::string& name, int w, int h) {
    if (failed_.count(name)) return nullptr;
    w = std::clamp(w, 1, kMaxTexture);
    h = std::clamp(h, 1, kMaxTexture);
    if (draft_) {
        // Nanosvg's time goes with the pixels: a quarter of them, a quarter of the wait.
        w = (w + 1) / 2;
        // Rounds up so a side of 1 stays 1; 301 becomes 151.
        h = (h + 1) / 2;
        standIns_ = true;
    }
    const std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h);
    auto it = sprites_.find(key);
    if (it != sprites_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    if (rasterisedThisFrame_ >= kRasterBudgetPerFrame) {
        Tex* best = nullptr;
        // The "@" ends the name, so a search for "cat" does not pick up "catfish@64x64". Keys with
        // the same prefix lie next to each other in the map.
        const std::string prefix = name + "@";
        for (auto i = sprites_.lower_bound(prefix);
             i != sprites_.end() && i->first.compare(0, prefix.size(), prefix) == 0; ++i)
            if (!best || std::abs(i->second.w - w) < std::abs(best->w - w)) best = &i->second;
        // With no size of this sprite cached there is nothing to stretch, so it is rasterised even
        // beyond the budget.
        if (best) {
            best->lastUsed = frame_;
            standIns_ = true;
            return best;
        }
    }
    const std::string* svg = SvgText(name);
    if (!svg) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s) {
        Fail(name, std::string("not a drawable SVG: ") + IMG_GetError());
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r_, s);
    Tex t{tex, s->w, s->h, frame_};
    SDL_FreeSurface(s);
    if (!tex) {
        Fail(name, std::string("no texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    ++rasterisedThisFrame_;
    return &(sprites_[key] = t);
}

void SdlRenderer::DrawRect(const DrawCommand& c, float scale, float cx, float cy) {
    const float hw = std::fabs(c.size.x) * scale * 0.5f, hh = std::fabs(c.size.y) * scale * 0.5f;
    if (hw <= 0 || hh <= 0 || c.color.a <= 0) return;
    const SDL_Color col = ToSdl(c.color);
    // Whole turns count as unrotated.
    if (std::fmod(c.rotation, 360.0f) == 0) {
        // The common case, and much cheaper than triangles in software.
        const SDL_FRect r{cx + c.centre.x * scale - hw, cy - c.centre.y * scale - hh, hw * 2, hh * 2};
        SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
        // An opaque fill needs no blending, which saves most of its cost in software.
        if (col.a == 255) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(r_, &r);
        // DrawFrom sets blending once for the whole list, so it must be back on for the next
        // command.
        if (col.a == 255) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        return;
    }
    Frame f{cx + c.centre.x * scale, cy - c.centre.y * scale, c.rotation};
    SDL_Vertex v[4];
    const float xs[4] = {-hw, hw, hw, -hw}, ys[4] = {hh, hh, -hh, -hh};
    // Corners run from top left clockwise, and the two triangles share the diagonal from 0 to 2.
    for (int i = 0; i < 4; ++i) v[i] = {f.At(xs[i], ys[i]), col, {0, 0}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
}

// Takes the steps in a fixed order: fit the aspect, tile if possible, fetch the texture, then draw
// it whole or partly filled. Negative sizes count as their absolute value; mirroring comes from
// flipX and flipY alone.
void SdlRenderer::DrawImage(const DrawCommand& c, float scale, float cx, float cy) {
    if (c.sprite.empty()) return DrawRect(c, scale, cx, cy);
    float W = std::fabs(c.size.x) * scale, H = std::fabs(c.size.y) * scale;
    if (W < 0.5f || H < 0.5f || c.color.a <= 0) return;
    if (c.preserveAspect) {
        float aspect = 1;
        if (!SpriteAspect(c.sprite, aspect)) return;
        // Shrinks the side that is too long: a 200x100 box with aspect 1.5 has a ratio of 2, so
        // the width becomes 150.
        if (W / H > aspect) W = H * aspect;
        else H = W / aspect;
    }
    // A filled, turned or mirrored sprite is not tiled but stretched over the rectangle as one
    // copy.
    if (c.tiled && c.fillMethod == FillMethod::None && std::fmod(c.rotation, 360.0f) == 0 && !c.flipX && !c.flipY)
        return DrawTiles(c, W, H, cx + c.centre.x * scale, cy - c.centre.y * scale);
    Tex* t = Sprite(c.sprite, static_cast<int>(std::lround(W)), static_cast<int>(std::lround(H)));
    if (!t) return;
    const SDL_Color col = ToSdl(c.color);
    // The texture is shared by all commands of this sprite and size, and modulation stays on it,
    // so it is set before each draw.
    SDL_SetTextureColorMod(t->tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t->tex, col.a);
    const float px = cx + c.centre.x * scale, py = cy - c.centre.y * scale;
    const float fill = std::clamp(c.fillAmount, 0.0f, 1.0f);
    // A full fill takes the ordinary path below, with no partial geometry.
    const bool filled = c.fillMethod != FillMethod::None && fill < 1.0f;
    if (filled && fill <= 0) return;

    if (filled && c.fillMethod == FillMethod::Radial) {
        // Clockwise from twelve o'clock, as a clock hand sweeps.
        Frame f{px, py, c.rotation};
        std::vector<float> angles{0};
        const float end = fill * 2 * kPi;
        // The fan needs a vertex at each corner the hand has passed, or the edge would cut across
        // it. Half full ends at pi, giving the angles 0, pi/4, 3pi/4 and pi, and so three
        // triangles.
        for (float corner : {0.25f, 0.75f, 1.25f, 1.75f})
            if (corner * kPi < end) angles.push_back(corner * kPi);
        angles.push_back(end);
        std::vector<SDL_Vertex> v;
        v.push_back({f.At(0, 0), col, {0.5f, 0.5f}});
        for (float a : angles) {
            float dx = std::sin(a), dy = std::cos(a);
            // Dividing by the larger part pushes the point from the circle out to the edge of the
            // unit square; W and H then stretch it to the picture. The larger part is at least
            // about 0.7, so the division is sound.
            float m = std::max(std::fabs(dx), std::fabs(dy));
            dx /= m;
            dy /= m;
            float u = 0.5f + dx * 0.5f, vv = 0.5f - dy * 0.5f;
            // Flips mirror only the texture coordinates; the sweep itself stays clockwise.
            if (c.flipX) u = 1 - u;
            if (c.flipY) vv = 1 - vv;
            v.push_back({f.At(dx * W * 0.5f, dy * H * 0.5f), col, {u, vv}});
        }
        std::vector<int> idx;
        for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
        // The tint rides on the vertices; the texture's own modulation stays neutral so it is not applied twice.
        SDL_SetTextureColorMod(t->tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(t->tex, 255);
        SDL_RenderGeometry(r_, t->tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
        return;
    }

    SDL_Rect src{0, 0, t->w, t->h};
    SDL_FRect dst{px - W * 0.5f, py - H * 0.5f, W, H};
    SDL_FPoint pivot{W * 0.5f, H * 0.5f};
    if (filled && c.fillMethod == FillMethod::Horizontal) {
        // At least one texture pixel, as a small fill could round to an empty source. The pivot
        // stays at the middle of the full width, so a rotated bar does not shift as it fills.
        src.w = std::max(1, static_cast<int>(std::lround(t->w * fill)));
        dst.w = W * fill;
    } else if (filled && c.fillMethod == FillMethod::Vertical) {
        // Fills up from the bottom edge.
        const int hidden = static_cast<int>(std::lround(t->h * (1 - fill)));
        src.y = std::min(hidden, t->h - 1);
        src.h = t->h - src.y;
        dst.y += H * (1 - fill);
        dst.h = H * fill;
        // The pivot counts from the top of dst, which has just moved down, so it moves up by as
        // much to stay at the full picture's centre. With H 100 and fill 0.25, dst starts 75 lower
        // and the pivot is 50 - 75 = -25.
        pivot.y -= H * (1 - fill);
    }
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    const bool exact = t->w == static_cast<int>(std::lround(W)) && t->h == static_cast<int>(std::lround(H));
    if (flip == 0 && std::fmod(c.rotation, 360.0f) == 0 && exact) {
        // Pixel for pixel: the texture was rasterised at this size, so no scaling pass (and no blur).
        const SDL_Rect d{static_cast<int>(std::lround(px - t->w * 0.5f)) + src.x,
                         static_cast<int>(std::lround(py - t->h * 0.5f)) + src.y, src.w, src.h};
        SDL_RenderCopy(r_, t->tex, &src, &d);
    } else SDL_RenderCopyExF(r_, t->tex, &src, &dst, -c.rotation, &pivot, static_cast<SDL_RendererFlip>(flip));
}

// Copies at the sprite's own shape from the left edge; the last one is cut where the rectangle ends.
void SdlRenderer::DrawTiles(const DrawCommand& c, float W, float H, float px, float py) {
    float aspect = 1;
    if (!SpriteAspect(c.sprite, aspect)) return;
    // At least one pixel, so the loop below moves on. With W 250, H 100 and aspect 1, copies start
    // at 0, 100 and 200 from the left edge, and the last shows half the texture in 50 pixels.
    const float tileW = std::max(1.0f, H * aspect);
    Tex* t = Sprite(c.sprite, static_cast<int>(std::lround(tileW)), static_cast<int>(std::lround(H)));
    if (!t) return;
    const SDL_Color col = ToSdl(c.color);
    SDL_SetTextureColorMod(t->tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t->tex, col.a);
    const float left = px - W * 0.5f, right = px + W * 0.5f;
    // The half pixel keeps rounding errors from adding a sliver at the right edge.
    for (float x = left; x < right - 0.5f; x += tileW) {
        const float w = std::min(tileW, right - x);
        const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(t->w * w / tileW))), t->h};
        const SDL_FRect dst{x, py - H * 0.5f, w, H};
        SDL_RenderCopyF(r_, t->tex, &src, &dst);
    }
}

// One open font per face and size: changing a font's size drops its glyph
// cache, so every changed label would re-read and re-hint each of its glyphs.
TTF_Font* SdlRenderer::Font(bool bold, int px) {
    px = std::clamp(px, 1, kMaxFontPx);
    // A size that fails to open stays in the map as null and is not tried again.
    auto [it, added] = fonts_.try_emplace(std::pair{bold, px}, nullptr);
    if (added) {
        const std::string& bytes = bold ? fontBytes_.bold : fontBytes_.regular;
        // The 1 lets SDL_ttf close the stream with the font. The stream does not copy the bytes,
        // so fontBytes_ must stay unchanged while fonts are open.
        it->second = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, px);
        if (it->second && options_.unhintedText) TTF_SetFontHinting(it->second, TTF_HINTING_NONE);
    }
    return it->second;
}

SdlRenderer::Tex* SdlRenderer::TextTexture(const DrawCommand& c, int px, int wrapPx, int boxH) {
    // The key holds what shapes the pixels. Colour is left out because the text is rendered white
    // and tinted when drawn, so a fading label keeps one texture.
    std::string key = c.text;
    key += '\x1f' + std::to_string(px) + ',' + std::to_string(wrapPx) + ',' + std::to_string(boxH) + ',' +
           std::to_string(static_cast<int>(c.align)) + (c.bold ? "b" : "r");
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.tex ? &it->second : nullptr;
    }
    const int wrapAlign = c.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                          : c.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_CENTER;
    // Text that would spill out of its box shrinks a little, never below 70 %.
    // Past that it spills, which the layout check of the scenes catches.
    SDL_Surface* s = nullptr;
    // Each try is a tenth smaller, cut to a whole number. For 40 the sizes are 40, 36, 32 and 28;
    // after 28 the next would fall under 70 %, so that rendering is kept even if it is too large.
    // The test for size 1 stops tiny text from looping forever.
    for (int size = px;; size = std::max(1, static_cast<int>(size * 0.9f))) {
        TTF_Font* f = Font(c.bold, size);
        if (!f) break;
        // Set on each use, since labels with different alignment share the open font.
        TTF_SetFontWrappedAlign(f, wrapAlign);
        s = TTF_RenderUTF8_Blended_Wrapped(f, c.text.c_str(), SDL_Color{255, 255, 255, 255}, wrapPx);
        if (!s) break;
        const bool fits = s->h <= boxH && s->w <= wrapPx;
        if (fits || size * 0.9f < px * 0.7f || size <= 1) break;
        SDL_FreeSurface(s);
        // Cleared so that a font failing at the next size ends in the error below, not in the use
        // of a freed surface.
        s = nullptr;
    }
    if (!s) {
        // Remembered, so the error is logged once rather than every frame.
        GlobalLog().Error("cannot draw text '" + c.text + "': " + TTF_GetError());
        texts_[key] = Tex{nullptr, 0, 0, frame_};
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r_, s);
    Tex t{tex, s->w, s->h, frame_};
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return &(texts_[key] = t);
}

// Shared by TextSize and DrawText, so the measured text is the very texture that gets drawn. A box
// side of 0 means no limit in that direction, up to kMaxTexture.
SdlRenderer::Tex* SdlRenderer::LaidOutText(const DrawCommand& c, float scale) {
    const int px = static_cast<int>(std::lround(c.fontSize * scale));
    if (px < 1 || c.color.a <= 0) return nullptr;
    const float W = std::fabs(c.size.x) * scale, H = std::fabs(c.size.y) * scale;
    const int wrap = std::max(1, static_cast<int>(std::lround(W > 0 ? W : kMaxTexture)));
    return TextTexture(c, px, wrap, static_cast<int>(std::lround(H > 0 ? H : kMaxTexture)));
}

// Gives the size in reference units, after any shrinking to fit, or zero when nothing would be
// drawn. A scale of 0 gives a font size of 0 and so no texture, which keeps the division from
// being reached.
Vec2 SdlRenderer::TextSize(const DrawCommand& c, int drawableW, int drawableH) {
    const float scale = std::min(drawableW / kReferenceWidth, drawableH / kReferenceHeight);
    const Tex* t = LaidOutText(c, scale);
    return t ? Vec2{t->w / scale, t->h / scale} : Vec2{};
}

void SdlRenderer::DrawText(const DrawCommand& c, float scale, float cx, float cy) {
    Tex* t = LaidOutText(c, scale);
    if (!t) return;
    const float W = std::fabs(c.size.x) * scale;
    const SDL_Color col = ToSdl(c.color);
    SDL_SetTextureColorMod(t->tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t->tex, col.a);
    float offset = 0;
    // Moves the texture's centre so that its edge meets the box's edge: a 200 wide box with 80
    // wide text gives -60 for left and 60 for right. The offset is then turned with the box.
    if (c.align == TextAlign::Left) offset = -W * 0.5f + t->w * 0.5f;
    else if (c.align == TextAlign::Right) offset = W * 0.5f - t->w * 0.5f;
    Frame f{cx + c.centre.x * scale, cy - c.centre.y * scale, c.rotation};
    SDL_FPoint at = f.At(offset, 0);
    // Whole pixels, so unrotated text is not smeared between two.
    SDL_FRect dst{std::round(at.x - t->w * 0.5f), std::round(at.y - t->h * 0.5f), static_cast<float>(t->w),
                  static_cast<float>(t->h)};
    if (std::fmod(c.rotation, 360.0f) == 0) SDL_RenderCopyF(r_, t->tex, nullptr, &dst);
    else SDL_RenderCopyExF(r_, t->tex, nullptr, &dst, -c.rotation, nullptr, SDL_FLIP_NONE);
}

void SdlRenderer::DrawLine(const DrawCommand& c, float scale, float cx, float cy) {
    if (c.points.size() < 2 || c.color.a <= 0) return;
    // Half the thickness, kept at 0.5 or more so thin lines stay about a pixel wide.
    const float half = std::max(0.5f, c.width * scale * 0.5f);
    const SDL_Color col = ToSdl(c.color);
    std::vector<SDL_FPoint> p;
    for (Vec2 q : c.points) p.push_back({cx + q.x * scale, cy - q.y * scale});
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        float dx = p[i + 1].x - p[i].x, dy = p[i + 1].y - p[i].y;
        float len = std::sqrt(dx * dx + dy * dy);
        // Points that coincide have no direction, and the division by len below would fail.
        if (len < 1e-3f) continue;
        // The segment's normal, as long as half the thickness; adding and subtracting it at both
        // ends gives the four corners of a quad.
        float nx = -dy / len * half, ny = dx / len * half;
        int b = static_cast<int>(v.size());
        v.push_back({{p[i].x + nx, p[i].y + ny}, col, {0, 0}});
        v.push_back({{p[i + 1].x + nx, p[i + 1].y + ny}, col, {0, 0}});
        v.push_back({{p[i + 1].x - nx, p[i + 1].y - ny}, col, {0, 0}});
        v.push_back({{p[i].x - nx, p[i].y - ny}, col, {0, 0}});
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    // Round joints and ends, so thick bends have no notches.
    if (half >= 1.5f && c.color.a >= 1.0f) {
        const int seg = 12;
        for (const SDL_FPoint& q : p) {
            int b = static_cast<int>(v.size());
            v.push_back({q, col, {0, 0}});
            for (int k = 0; k < seg; ++k) {
                float a = 2 * kPi * k / seg;
                v.push_back({{q.x + std::cos(a) * half, q.y + std::sin(a) * half}, col, {0, 0}});
            }
            // The remainder closes the circle: for k = 11 the third corner is the first rim point
            // again.
            for (int k = 0; k < seg; ++k) idx.insert(idx.end(), {b, b + 1 + k, b + 1 + (k + 1) % seg});
        }
    }
    if (!idx.empty())
        SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

// Off-screen targets as large as the output, 0 for the picture and 1 for the stamps. A change of
// size drops them all. A failed creation leaves the slot null, so the next call tries again.
SDL_Texture* SdlRenderer::Target(int index, int w, int h) {
    if (targetW_ != w || targetH_ != h) {
        for (SDL_Texture*& t : targets_) {
            if (t) SDL_DestroyTexture(t);
            t = nullptr;
        }
        targetW_ = w;
        targetH_ = h;
    }
    if (!targets_[index]) {
        targets_[index] = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (targets_[index]) SDL_SetTextureBlendMode(targets_[index], SDL_BLENDMODE_BLEND);
    }
    return targets_[index];
}

// Shows the picture only where the group's stamps lie. SDL's blend modes are not used for this:
// both are drawn off screen, read back and combined pixel by pixel, which is slow, so the result
// is kept per group and reused while the key stays the same.
void SdlRenderer::DrawMasked(const DrawCommand& c, const std::vector<const DrawCommand*>& masks, float scale, float cx,
                             float cy) {
    if (masks.empty()) return;  // nothing stamped yet: the hidden picture stays hidden
    // The on-screen box of the picture, which is all the masks can reveal.
    const float hw = std::fabs(c.size.x) * scale * 0.5f, hh = std::fabs(c.size.y) * scale * 0.5f;
    Frame f{cx + c.centre.x * scale, cy - c.centre.y * scale, c.rotation};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto [sx, sy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        SDL_FPoint q = f.At(sx * hw, sy * hh);
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    // Rounded outwards so partly covered edge pixels are kept, then clipped to the output. A
    // picture wholly outside leaves no width or height and is skipped.
    SDL_Rect box{std::max(0, static_cast<int>(std::floor(x0))), std::max(0, static_cast<int>(std::floor(y0))), 0, 0};
    box.w = std::min(outW_, static_cast<int>(std::ceil(x1))) - box.x;
    box.h = std::min(outH_, static_cast<int>(std::ceil(y1))) - box.y;
    if (box.w <= 0 || box.h <= 0) return;

    std::ostringstream k;
    auto put = [&k](const DrawCommand& d) {
        k << d.sprite << ' ' << d.centre.x << ' ' << d.centre.y << ' ' << d.size.x << ' ' << d.size.y << ' '
          << d.rotation << ' ' << d.color.r << ' ' << d.color.g << ' ' << d.color.b << ' ' << d.color.a << ' '
          << d.fillAmount << ' ' << d.flipX << d.flipY << ';';
    };
    // The output size is part of the key because it sets the scale. The cached picture is redone
    // only when this text's hash changes, so whatever is to trigger a redraw has to be written
    // into it.
    k << outW_ << 'x' << outH_ << ':';
    put(c);
    for (const DrawCommand* m : masks) put(*m);
    const uint64_t key = std::hash<std::string>{}(k.str());
    Masked& cached = masked_[c.maskGroup];
    if (!cached.tex.tex || cached.key != key) {
        // Remembered because the caller may itself be drawing into a target; it is put back once
        // both pictures are read.
        SDL_Texture* before = SDL_GetRenderTarget(r_);
        SDL_Texture* picture = Target(0, outW_, outH_);
        SDL_Texture* stamps = Target(1, outW_, outH_);
        if (!picture || !stamps) {
            GlobalLog().Error(std::string("cannot draw a masked picture: ") + SDL_GetError());
            return;
        }
        std::vector<Uint32> a(static_cast<size_t>(box.w) * box.h), b(a.size());
        DrawCommand plain = c;
        plain.maskGroup = 0;
        SDL_SetRenderTarget(r_, picture);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        // Clear, transparent pixels, so that the alpha read back is the drawn picture's own.
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
        SDL_RenderClear(r_);
        DrawImage(plain, scale, cx, cy);
        SDL_RenderReadPixels(r_, &box, SDL_PIXELFORMAT_ARGB8888, a.data(), box.w * 4);
        SDL_SetRenderTarget(r_, stamps);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
        SDL_RenderClear(r_);
        for (const DrawCommand* m : masks) {
            DrawCommand stamp = *m;
            stamp.isMask = false;
            // The stamp's own tint and fade are replaced by the default colour, so they do not
            // affect what it reveals.
            stamp.color = Color{};
            DrawImage(stamp, scale, cx, cy);
        }
        SDL_RenderReadPixels(r_, &box, SDL_PIXELFORMAT_ARGB8888, b.data(), box.w * 4);
        SDL_SetRenderTarget(r_, before);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        // The picture was blended onto clear pixels, so its colour is premultiplied: undo that
        // while keeping only the alpha the stamps allow.
        for (size_t i = 0; i < a.size(); ++i) {
            const Uint32 pa = a[i] >> 24, ma = b[i] >> 24;
            // Both alphas multiply: a picture pixel of 200 under a stamp of 128 gives 200 * 128 /
            // 255 = 100.
            const Uint32 out = pa * ma / 255;
            // Also keeps pa from being zero in the division below.
            if (pa == 0 || out == 0) {
                a[i] = 0;
                continue;
            }
            // With alpha 128, a stored 64 becomes 64 * 255 / 128 = 127. The limit catches a
            // channel that rounding left above its alpha.
            auto un = [pa](Uint32 ch) { return std::min<Uint32>(255, ch * 255 / pa); };
            a[i] = (out << 24) | (un((a[i] >> 16) & 0xFF) << 16) | (un((a[i] >> 8) & 0xFF) << 8) | un(a[i] & 0xFF);
        }
        // A texture of the right size is reused; another size needs a new one.
        if (cached.tex.tex && (cached.tex.w != box.w || cached.tex.h != box.h)) {
            SDL_DestroyTexture(cached.tex.tex);
            cached.tex.tex = nullptr;
        }
        if (!cached.tex.tex) {
            cached.tex.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, box.w, box.h);
            if (!cached.tex.tex) return;
            SDL_SetTextureBlendMode(cached.tex.tex, SDL_BLENDMODE_BLEND);
        }
        SDL_UpdateTexture(cached.tex.tex, nullptr, a.data(), box.w * 4);
        cached.tex.w = box.w;
        cached.tex.h = box.h;
        // Set after the upload, so a texture that could not be made is tried again on the next
        // draw.
        cached.key = key;
        cached.x = static_cast<float>(box.x);
        cached.y = static_cast<float>(box.y);
    }
    // Marks it as used on cached frames too, or EndFrame would drop a picture that is still shown.
    cached.tex.lastUsed = frame_;
    SDL_FRect dst{cached.x, cached.y, static_cast<float>(cached.tex.w), static_cast<float>(cached.tex.h)};
    SDL_RenderCopyF(r_, cached.tex.tex, nullptr, &dst);
}

}  // namespace googly
