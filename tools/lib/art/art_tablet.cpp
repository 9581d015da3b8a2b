// art_tablet.cpp -- the pictures of the touch screen's helpers: the cross on
// a cell the hero cannot reach by a tap.
#include "art_paint.h"

void paintTapCross(Canvas& c) {
    // A soft red cross with a dark rim: "not there", never a scolding.
    Shape cross = unite(capsule(5, 5, 19, 19, 3.0f), capsule(19, 5, 5, 19, 3.0f));
    fillOutlined(c, cross, pal::bad, pal::ink, 1.3f);
}
