/*
 * Copies a renderer's output into a surface, saves that as PNG under a temporary name and renames
 * it into place. SaveScreenshot adds the widget list only once the picture is written.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Log.h"
#include "platform/WidgetList.h"

namespace eng {

bool SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::Error(std::string("Screenshot: no picture to read: ") + SDL_GetError());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("Screenshot: ") + SDL_GetError());
        return false;
    }
    // The format asked for must match the surface's, as the pixels are copied straight into its
    // memory.
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    std::filesystem::path temp = file;
    // The temporary file sits beside the target, so the rename stays within one folder.
    temp += ".part";
    if (ok) ok = IMG_SavePNG(surface, temp.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, file, ec);
    if (!ok || ec) {
        Log::Error("Screenshot not written to " + file.string() + ": " + (ec ? ec.message() : SDL_GetError()));
        // Clears away a partly written file; the target itself is untouched.
        std::filesystem::remove(temp, ec);
        return false;
    }
    Log::Info("Screenshot written to " + file.string());
    return true;
}

bool SaveScreenshot(Engine& engine, SDL_Renderer* renderer, const std::filesystem::path& file) {
    return SaveRendererPng(renderer, file) && SaveWidgetList(engine, file);
}

}  // namespace eng
