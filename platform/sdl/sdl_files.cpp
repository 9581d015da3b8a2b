// sdl_files.cpp -- the desktop's made-levels folder and SDL's clipboard.
#include <SDL.h>

#include <string>

#include "platform/platform.h"

std::string xdgMadeLevelsFolder();  // user_files.cpp

std::string madeLevelsFolder() { return xdgMadeLevelsFolder(); }
bool clipboardAnswerComing() { return false; }
bool clipboardAnswerArrived() { return false; }
std::string levelAddress(const std::string&) { return ""; }
bool addressedLevelCode(std::string& code) {
    code.clear();
    return false;
}

bool setClipboardText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

bool clipboardText(std::string& text) {
    text.clear();
    if (!SDL_HasClipboardText()) return false;
    char* got = SDL_GetClipboardText();
    if (!got) return false;
    text = got;
    SDL_free(got);
    return !text.empty();
}
