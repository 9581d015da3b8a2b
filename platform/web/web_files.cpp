// web_files.cpp -- the page keeps no made levels, has no clipboard and no
// deflate step yet (browser storage and #level=CODE come with the page's
// workshop): a share code is neither made nor read there.
#include <string>

#include "platform/platform.h"

std::string madeLevelsFolder() { return ""; }
bool setClipboardText(const std::string&) { return false; }
bool clipboardText(std::string& text) {
    text.clear();
    return false;
}
bool compressBytes(const std::string&, std::string& out) {
    out.clear();
    return false;
}
bool expandBytes(const std::string&, std::string& out, size_t) {
    out.clear();
    return false;
}
