// art_faces.cpp -- the faces of the children's profiles on the title: eight
// animals, each on a colour of its own (so two faces never differ by colour
// alone), a pale face with a green plus that makes a new profile, the gold
// ring of the chosen one, the white ring of the lit one and the red cross
// that fills up while a grown-up holds a face to remove it. 48 x 48 each,
// the face a disc of radius 18 in the middle, the rings around it.
#include <cmath>

#include "ground/sprite_layout.h"
#include "art_paint.h"

namespace {
void part(Canvas& c, const Shape& s, Rgb col, float rim = 1.2f) { fillOutlined(c, s, col, pal::ink, rim); }

const float kCx = 24, kCy = 24, kDisc = 18;

enum Animal { Cat, Dog, Frog, Rabbit, Bear, Owl, Mouse, Pig };
struct FaceLook {
    Animal animal;
    Rgb disc;  // the colour behind the animal
    Rgb fur;
};
const FaceLook kLooks[kProfileFaceCount] = {
    {Cat, {70, 120, 230}, {250, 150, 50}},     // an orange cat on blue
    {Dog, {250, 214, 60}, {176, 116, 62}},     // a brown dog on yellow
    {Frog, {240, 128, 180}, {100, 196, 70}},   // a green frog on pink
    {Rabbit, {222, 60, 60}, {250, 250, 250}},  // a white rabbit on red
    {Bear, {50, 182, 176}, {140, 88, 48}},     // a brown bear on teal
    {Owl, {156, 92, 204}, {214, 170, 110}},    // a sandy owl on purple
    {Mouse, {250, 150, 40}, {176, 180, 196}},  // a grey mouse on orange
    {Pig, {96, 190, 80}, {250, 176, 190}},     // a pink pig on green
};
const Rgb kPink = {244, 140, 160};

void eyes(Canvas& c, float y, float apart, float r) {
    for (int side = -1; side <= 1; side += 2) {
        fill(c, circle(kCx + side * apart, y, r), pal::ink);
        fill(c, circle(kCx + side * apart + r * 0.35f, y - r * 0.35f, r * 0.4f), pal::white);
    }
}

void whiskers(Canvas& c, float y) {
    for (int side = -1; side <= 1; side += 2)
        for (int i = -1; i <= 1; i += 2)
            fill(c, capsule(kCx + side * 5, y, kCx + side * 12, y + i * 2.5f, 0.5f), pal::ink);
}

void paintAnimal(Canvas& c, const FaceLook& look) {
    Rgb fur = look.fur, light = shadeRgb(fur, 0.45f);
    switch (look.animal) {
    case Cat:
        part(c, polygon({11, 20, 13, 8, 21, 15}), fur);
        part(c, polygon({37, 20, 35, 8, 27, 15}), fur);
        part(c, circle(kCx, 26, 12), fur);
        fill(c, polygon({22, 28, 26, 28, 24, 30.5f}), kPink);
        eyes(c, 23, 5, 2.2f);
        whiskers(c, 30);
        break;
    case Dog:
        part(c, circle(kCx, 25, 12), fur);
        part(c, ellipse(12, 25, 4, 9), shadeRgb(fur, -0.35f));
        part(c, ellipse(36, 25, 4, 9), shadeRgb(fur, -0.35f));
        part(c, ellipse(kCx, 31, 6, 4.5f), light);
        fill(c, ellipse(kCx, 29, 2.6f, 2), pal::ink);
        eyes(c, 22, 5, 2.2f);
        break;
    case Frog:
        part(c, circle(17, 16, 5), fur);
        part(c, circle(31, 16, 5), fur);
        part(c, ellipse(kCx, 27, 14, 10), fur);
        fill(c, circle(17, 16, 3.2f), pal::white);
        fill(c, circle(31, 16, 3.2f), pal::white);
        fill(c, circle(17.5f, 16.5f, 1.8f), pal::ink);
        fill(c, circle(31.5f, 16.5f, 1.8f), pal::ink);
        fill(c, subtract(ellipse(kCx, 29, 8, 4.5f), ellipse(kCx, 27, 8.5f, 4)), pal::ink);
        break;
    case Rabbit:
        part(c, capsule(19, 6, 19, 18, 3.5f), fur);
        part(c, capsule(29, 6, 29, 18, 3.5f), fur);
        fill(c, capsule(19, 8, 19, 16, 1.5f), kPink);
        fill(c, capsule(29, 8, 29, 16, 1.5f), kPink);
        part(c, circle(kCx, 28, 11), fur);
        fill(c, circle(kCx, 31, 2), kPink);
        eyes(c, 26, 4.5f, 2.1f);
        whiskers(c, 32);
        break;
    case Bear:
        part(c, circle(14, 16, 4.5f), fur);
        part(c, circle(34, 16, 4.5f), fur);
        fill(c, circle(14, 16, 2.2f), light);
        fill(c, circle(34, 16, 2.2f), light);
        part(c, circle(kCx, 26, 12), fur);
        part(c, ellipse(kCx, 31, 6, 4.5f), light);
        fill(c, ellipse(kCx, 29.5f, 2.6f, 1.8f), pal::ink);
        eyes(c, 23, 5, 2.1f);
        break;
    case Owl:
        part(c, polygon({11, 10, 17, 16, 12, 19}), fur);
        part(c, polygon({37, 10, 31, 16, 36, 19}), fur);
        part(c, ellipse(kCx, 26, 13, 12), fur);
        for (int side = -1; side <= 1; side += 2) {
            part(c, circle(kCx + side * 6, 24, 5), pal::white, 1.0f);
            fill(c, circle(kCx + side * 6, 24, 2.4f), pal::ink);
            fill(c, circle(kCx + side * 6 + 0.9f, 23.1f, 0.9f), pal::white);
        }
        part(c, polygon({21.5f, 29, 26.5f, 29, 24, 34}), {250, 170, 40}, 1.0f);
        break;
    case Mouse:
        part(c, circle(13, 16, 6), fur);
        part(c, circle(35, 16, 6), fur);
        fill(c, circle(13, 16, 3.5f), kPink);
        fill(c, circle(35, 16, 3.5f), kPink);
        part(c, circle(kCx, 27, 11), fur);
        fill(c, circle(kCx, 31, 2), kPink);
        eyes(c, 25, 4.5f, 2);
        whiskers(c, 31);
        break;
    case Pig:
        part(c, polygon({12, 20, 13, 10, 20, 15}), fur);
        part(c, polygon({36, 20, 35, 10, 28, 15}), fur);
        part(c, circle(kCx, 26, 12), fur);
        part(c, ellipse(kCx, 30, 5.5f, 4), shadeRgb(fur, -0.12f), 1.0f);
        fill(c, ellipse(22, 30, 1.1f, 1.6f), pal::ink);
        fill(c, ellipse(26, 30, 1.1f, 1.6f), pal::ink);
        eyes(c, 22, 5.5f, 2);
        break;
    }
}

// Every face stands on a disc of its own colour, cut to the disc.
void paintFace(Canvas& c, int face) {
    const FaceLook& look = kLooks[face];
    part(c, circle(kCx, kCy, kDisc), look.disc, 1.5f);
    Canvas animal = makeCanvas(48, 48);
    paintAnimal(animal, look);
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 48; x++) {
            float dx = x + 0.5f - kCx, dy = y + 0.5f - kCy;
            if (isOpaque(animal, x, y) && dx * dx + dy * dy < (kDisc - 1.5f) * (kDisc - 1.5f))
                setPixel(c, x, y, pixelRgb(animal, x, y));
        }
}

void paintNewFace(Canvas& c) {
    part(c, circle(kCx, kCy, kDisc), {236, 232, 222}, 1.5f);
    Shape plus = unite(box(21, 12, 27, 36, 1.5f), box(12, 21, 36, 27, 1.5f));
    part(c, plus, pal::good, 1.2f);
}

void paintRing(Canvas& c, float inner, float outer, Rgb col) {
    part(c, subtract(circle(kCx, kCy, outer), circle(kCx, kCy, inner)), col, 1.0f);
}

void paintRemoveSign(Canvas& c) {
    part(c, circle(kCx, kCy, kDisc), pal::bad, 1.5f);
    part(c, unite(capsule(16, 16, 32, 32, 3), capsule(32, 16, 16, 32, 3)), pal::white, 1.0f);
}
}  // namespace

void paintProfileSprites(Canvas& sheet) {
    for (int i = 0; i < kProfileFaceCount; i++) {
        Canvas c = makeCanvas(48, 48);
        paintFace(c, i);
        blit(sheet, c, kProfileFaces[i].x, kProfileFaces[i].y);
    }
    Canvas added = makeCanvas(48, 48), chosen = makeCanvas(48, 48), lit = makeCanvas(48, 48),
           remove = makeCanvas(48, 48);
    paintNewFace(added);
    paintRing(chosen, 18.5f, 21.5f, pal::gold);
    paintRing(lit, 21.5f, 23.8f, pal::white);
    paintRemoveSign(remove);
    blit(sheet, added, kProfileNewFace.x, kProfileNewFace.y);
    blit(sheet, chosen, kProfileChosenRing.x, kProfileChosenRing.y);
    blit(sheet, lit, kProfileLitRing.x, kProfileLitRing.y);
    blit(sheet, remove, kProfileRemoveSign.x, kProfileRemoveSign.y);
}
