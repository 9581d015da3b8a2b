// sdl_files.cpp -- the desktop's data and made-levels folders and SDL's clipboard.
#include <SDL.h>

#include <string>

#include "platform/platform_internal.h"

std::string userStateFolder() { return xdgStateFolder(); }
std::string userDataFolder() { return xdgDataFolder(); }
// An empty data folder gives an empty answer, not a bare "/" plus the made levels' folder name.
std::string madeLevelsFolder() {
    std::string data = userDataFolder();
    return data.empty() ? "" : data + "/" + madeLevelsFolderName();
}
// The desktop clipboard answers at once through clipboardText, so no answer is ever pending.
bool clipboardAnswerComing() { return false; }
bool clipboardAnswerArrived() { return false; }
std::string levelAddress(const std::string&) { return ""; }
// The desktop has no level addresses: the code comes back empty and the answer is false.
bool addressedLevelCode(std::string& code) {
    code.clear();
    return false;
}

bool setClipboardText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

bool clipboardText(std::string& text) {
    text.clear();
    if (!SDL_HasClipboardText()) return false;
    // SDL hands back its own copy, freed with SDL_free once it is in the string.
    char* got = SDL_GetClipboardText();
    if (!got) return false;
    text = got;
    SDL_free(got);
    // A clipboard holding only empty text counts as no text.
    return !text.empty();
}
