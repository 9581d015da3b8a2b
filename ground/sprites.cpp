// sprites.cpp -- the picture helpers every drawing part of the game uses.
#include "ground/sprites.h"

#include <string>

#include "platform/platform.h"
#include "ground/file_report.h"

Picture* loadKeyedPicture(const char* name) {
    Picture* p = newPicture();
    if (!p) return nullptr;
    setColorKey(p, true, 0, 0, 255);
    // The platform lower-cases the name in place: give it a private copy.
    std::string copy(name);
    if (!loadPicture(p, &copy[0])) {
        deletePicture(p);
        reportFileProblem(std::string(name) + " in " + makeGamePath("data.dat"), "missing or damaged: not drawn");
        return nullptr;
    }
    return p;
}

void drawSprite(Picture* p, int sx, int sy, int dx, int dy, int w, int h) {
    if (!p) return;
    blitAlphaRect(p, (float)sx, (float)sy, (float)(sx + w), (float)(sy + h), (float)dx, (float)dy);
}

void releasePicture(Picture*& p) {
    if (p) deletePicture(p);
    p = nullptr;
}
