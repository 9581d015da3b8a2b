// sdl_locale.cpp -- the desktop's preferred languages, as SDL reads them
// (the desktop's settings; on Linux LANGUAGE, then LANG).
#include <SDL.h>

#include <string>

#include "platform/platform.h"

std::vector<std::string> preferredLanguages() {
    std::vector<std::string> languages;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return languages;
    for (const SDL_Locale* l = locales; l->language; l++) {
        std::string code = l->language;
        if (l->country) code += std::string("_") + l->country;
        languages.push_back(code);
    }
    SDL_free(locales);
    return languages;
}
