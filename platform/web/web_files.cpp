// web_files.cpp -- the page keeps no made levels and has no clipboard yet
// (browser storage and #level=CODE come with the page's workshop).
#include <string>

#include "platform/platform.h"

std::string madeLevelsFolder() { return ""; }
bool setClipboardText(const std::string&) { return false; }
bool clipboardText(std::string& text) {
    text.clear();
    return false;
}
