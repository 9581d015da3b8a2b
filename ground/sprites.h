// sprites.h -- the ground floor of drawing: loading a keyed picture,
// drawing a rectangle of it, letting it go. Every part of the game that
// draws uses these; they see only the platform.
#pragma once

struct Picture;

// A bare file name in, pure blue transparent; null on failure.
Picture* loadKeyedPicture(const char* name);
// Draws the w x h rectangle at (sx, sy) of p with its top-left at (dx, dy);
// nothing for a null picture.
void drawSprite(Picture* p, int sx, int sy, int dx, int dy, int w, int h);
// Deletes p (if any) and sets it to null.
void releasePicture(Picture*& p);
