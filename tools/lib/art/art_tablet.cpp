// art_tablet.cpp -- the pictures of the touch screen's helpers: the cross on
// a cell the hero cannot reach by a tap, and the music picture of the title
// and the pause sign (a note on a round purple plate; crossed out while the
// music is off).
#include "art_paint.h"

namespace {
void part(Canvas& c, const Shape& s, Rgb col, float rim = 1.0f) { fillOutlined(c, s, col, pal::ink, rim); }
}  // namespace

void paintTapCross(Canvas& c) {
    // A soft red cross with a dark rim: "not there", never a scolding.
    Shape cross = unite(capsule(5, 5, 19, 19, 3.0f), capsule(19, 5, 5, 19, 3.0f));
    part(c, cross, pal::bad, 1.3f);
}

void paintMusicPicture(Canvas& c, bool on) {
    const Rgb plateColour = on ? Rgb{150, 90, 210} : Rgb{120, 110, 140};
    float W = (float)c.w, H = (float)c.h, cx = W / 2, cy = H / 2;
    Shape plate = circle(cx, cy, W / 2 - 2.0f);
    part(c, plate, plateColour, 1.8f);
    fill(c, subtract(grow(plate, -3.0f), moved(plate, 0, H * 0.28f)), shadeRgb(plateColour, 0.35f));  // gloss
    // Two joined notes.
    const Rgb note = pal::white;
    part(c, ellipse(cx - 8, cy + 9, 5.6f, 4.2f), note, 1.2f);
    part(c, ellipse(cx + 8, cy + 6, 5.6f, 4.2f), note, 1.2f);
    part(c, box(cx - 4.2f, cy - 12, cx - 1.8f, cy + 9), note, 0.9f);
    part(c, box(cx + 11.8f, cy - 15, cx + 14.2f, cy + 6), note, 0.9f);
    part(c, polygon({cx - 4.2f, cy - 12, cx + 14.2f, cy - 16, cx + 14.2f, cy - 10, cx - 4.2f, cy - 6}), note, 0.9f);
    if (!on) part(c, capsule(cx - 15, cy - 15, cx + 15, cy + 15, 3.0f), pal::bad, 1.2f);
}
