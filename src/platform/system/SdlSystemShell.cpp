/*
 * Passes each request to SDL and turns a refusal into a logged warning and false, or into an empty
 * string when reading the clipboard.
 */
#include "platform/system/SdlSystemShell.h"

#include <SDL.h>

#include "platform/log/Log.h"

bool SdlSystemShell::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("clipboard not set: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string SdlSystemShell::GetClipboardText() {
    // SDL allocates this text for the caller, so it is copied out and released with SDL_free.
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string out(text);
    SDL_free(text);
    return out;
}

bool SdlSystemShell::OpenWebPage(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("page not opened: ") + SDL_GetError());
        return false;
    }
    return true;
}
