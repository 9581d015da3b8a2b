// art_font.h -- the game's own lettering: a 5 x 7 bitmap font (with one row
// of descender) drawn as round marker strokes, so it can be scaled to any
// size and outlined. Used for the title, the panel, the credits, the digits
// of the sprite sheet and the labels of the contact sheet.
#pragma once

#include <string>

#include "art_canvas.h"

struct TextStyle {
    float sx = 4, sy = 4;         // pixels per font pixel, across and down
    float stroke = 0.55f;         // stroke radius, in font pixels (of the smaller scale)
    Rgb fill = {255, 255, 255};
    Rgb rim = {40, 28, 48};
    float rimWidth = 2;           // 0: no outline
    float shadow = 0;             // offset of a dark drop shadow, pixels (0: none)
    const Rgb* letterColours = nullptr;  // optional: colour per letter, cycling
    int letterColourCount = 0;
};

// Width in pixels that drawText will use for the string.
float textWidth(const std::string& s, const TextStyle& st);
// Height of a capital letter including the rim.
float textHeight(const TextStyle& st);
// Draws the string with the top-left of its first capital at (x, y).
void drawText(Canvas& c, const std::string& s, float x, float y, const TextStyle& st);
void drawTextCentred(Canvas& c, const std::string& s, float cx, float y, const TextStyle& st);
// One glyph's strokes as a shape with its top-left font pixel centre at (x, y).
Shape glyphShape(char ch, float x, float y, float sx, float sy, float radius);
// Columns a glyph uses (first and last, 0..4); false for unknown glyphs.
bool glyphColumns(char ch, int& first, int& last);
