// web_locale.cpp -- the page's preferred languages: navigator.languages
// (else navigator.language), most preferred first ("fr-FR", "de", ...).
#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/platform.h"

// The list joined by commas: its length in UTF-8 bytes first, then the bytes.
EM_JS(int, web_languages_length, (), {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
             : (navigator.language ? [navigator.language] : []);
    return lengthBytesUTF8(Array.prototype.join.call(list, ","));
});
EM_JS(void, web_languages_copy_out, (char* buffer, int size), {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
             : (navigator.language ? [navigator.language] : []);
    stringToUTF8(Array.prototype.join.call(list, ","), buffer, size);
});

std::vector<std::string> preferredLanguages() {
    std::vector<std::string> languages;
    int length = web_languages_length();
    if (length <= 0 || length > 4096) return languages;
    std::vector<char> buffer((size_t)length + 1);
    web_languages_copy_out(buffer.data(), length + 1);
    std::string all(buffer.data());
    size_t from = 0;
    while (from < all.size()) {
        size_t comma = all.find(',', from);
        if (comma == std::string::npos) comma = all.size();
        if (comma > from) languages.push_back(all.substr(from, comma - from));
        from = comma + 1;
    }
    return languages;
}
