// damage.h -- which parts of the frame changed since it was last shown.
//
// Every blit and clear only sets pixels to values that depend on nothing
// but the picture, its rectangles and the clear colour. So the blitter keeps
// the list of what it drew this frame and, when the frame is shown, compares
// it entry by entry with the list of the frame shown before: a pixel can
// only differ where an entry differs (in either list). A still screen draws
// the same list every frame and shows no change at all; in play only the
// rows around the moving sprites change. Loading or freeing a picture
// changes everything.
#pragma once

#include <vector>

struct Picture;

// One drawing operation, clipped to the picture and the frame: the source
// rectangle (sx, sy, w, h) of `picture` lands at (dx, dy); keyed: through
// its colour key (blitAlphaRect). A clear has no picture, its colour in sx
// and the whole frame as its rectangle.
struct DrawOp {
    const Picture* picture;
    int keyed, sx, sy, dx, dy, w, h;
    bool operator==(const DrawOp& o) const {
        return picture == o.picture && keyed == o.keyed && sx == o.sx && sy == o.sy && dx == o.dx &&
               dy == o.dy && w == o.w && h == o.h;
    }
};

// A changed part of the 800 x 600 frame, in frame pixels.
struct DamageBand {
    int x, y, w, h;
};

void damageNote(const DrawOp& op);
// The next damageTake reports the whole frame.
void damageNoteEverything();
// The parts changed since the last call, as bands of consecutive rows
// (top to bottom, each as wide as what changed in its rows, never
// overlapping); then starts the next frame. The first call reports the
// whole frame.
void damageTake(std::vector<DamageBand>* bands);

// The blitter's side (picture.cpp), at each present: draws what this frame
// noted, only inside the parts that differ from the frame shown before, and
// hands those parts out (damageTake).
void composeFrame(std::vector<DamageBand>* bands);
