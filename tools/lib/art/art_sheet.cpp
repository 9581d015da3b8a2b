// art_sheet.cpp -- lays every sprite out on "spriteszuns.bmp" by the tables
// of ground/sprite_layout.h. Each sprite is painted in a canvas of its own
// size and copied clipped to its rectangle; where two rectangles of the
// table overlap (big digits 3/4, 5/6, 8/9; the star under the bonus row),
// the painter is given only the part that is its own, so each rectangle
// shows exactly its own picture. The menu and credits pointers share one
// top-left corner and one hand.
#include <algorithm>

#include "ground/sprite_layout.h"
#include "art_paint.h"

namespace {

void place(Canvas& sheet, const SheetRect& r, const Canvas& sprite, int dx = 0, int dy = 0) {
    blitClipped(sheet, sprite, r.x + dx, r.y + dy, r.x, r.y, r.w, r.h);
}

void paintFrame(Canvas& c, int kind, int pose, int frame) {
    switch (kind) {
    case Hero: paintHero(c, pose, frame); break;
    case GoldBag: paintGoldBag(c, frame); break;
    case PlusMark: paintMarkSign(c, true, frame); break;
    case MinusMark: paintMarkSign(c, false, frame); break;
    case DecorBob: paintDecorBob(c); break;
    case DecorSway: paintDecorSway(c); break;
    case Bonus100: case Bonus150: case Bonus200: case Bonus250: case Bonus500:
        paintPointsBonus(c, kind - Bonus100 + 1);
        break;
    case BonusLife: paintLifeBonus(c); break;
    case ExitDoor: paintExitDoor(c, frame); break;
    case FastMonster: paintFastMonster(c, pose, frame); break;
    case SlowMonster: paintSlowMonster(c, pose, frame); break;
    case Trampoline: paintTrampoline(c, frame); break;
    case LitBomb: paintLitBomb(c, frame); break;
    case BonusTime: paintTimeBonus(c); break;
    case Explosion: paintExplosion(c, frame); break;
    default: break;
    }
}

// The columns of `r` that no other rectangle of the same digit row covers.
void ownColumns(const SheetRect* set, int n, int i, int& left, int& right) {
    left = set[i].x;
    right = set[i].x + set[i].w;
    for (int j = 0; j < n; j++) {
        if (j == i || set[j].y != set[i].y) continue;
        int a = set[j].x, b = set[j].x + set[j].w;
        if (b <= left || a >= right) continue;
        if (a > set[i].x) right = std::min(right, a);
        else left = std::max(left, b);
    }
}

}  // namespace

Canvas paintSpriteSheet() {
    Canvas sheet = makeCanvas(kSpriteSheetWidth, kSpriteSheetHeight);
    for (int k = 0; k < ActorKindCount; k++) {
        const ActorKindInfo& a = kActorKinds[k];
        if (k == MenuPointer) continue;
        for (int p = 0; p < a.poses; p++)
            for (int f = 0; f < a.frames; f++) {
                Canvas c = makeCanvas(a.w, a.h);
                paintFrame(c, k, p, f);
                place(sheet, {a.x0 + f * a.w, a.y0 + p * a.h, a.w, a.h}, c);
            }
    }
    // The star sits two rows under the bonus row: it keeps out of them.
    {
        Canvas c = makeCanvas(kStarSprite.w, kStarSprite.h);
        paintStar(c);
        int bonusBottom = kActorKinds[Bonus100].y0 + kActorKinds[Bonus100].h;
        int skip = std::max(0, bonusBottom - kStarSprite.y);
        SheetRect own = {kStarSprite.x, kStarSprite.y + skip, kStarSprite.w, kStarSprite.h - skip};
        place(sheet, own, c);
    }
    {
        Canvas c = makeCanvas(kPauseSign.w, kPauseSign.h);
        paintPauseSign(c);
        place(sheet, kPauseSign, c);
    }
    {
        Canvas c = makeCanvas(kDemoSign.w, kDemoSign.h);
        paintDemoSign(c);
        place(sheet, kDemoSign, c);
    }
    {
        Canvas c = makeCanvas(kMusicOffSign.w, kMusicOffSign.h);
        paintMusicOffSign(c);
        place(sheet, kMusicOffSign, c);
    }
    {
        Canvas c = makeCanvas(kRewindSign.w, kRewindSign.h);
        paintRewindSign(c);
        place(sheet, kRewindSign, c);
    }
    {
        Canvas c = makeCanvas(kTapCross.w, kTapCross.h);
        paintTapCross(c);
        place(sheet, kTapCross, c);
    }
    for (int on = 0; on < 2; on++) {
        const SheetRect& r = on ? kMusicPictureOn : kMusicPictureOff;
        Canvas c = makeCanvas(r.w, r.h);
        paintMusicPicture(c, on);
        place(sheet, r, c);
    }
    for (int good = 0; good < 2; good++) {
        const SheetRect& r = good ? kGoodMarkIcon : kBadMarkIcon;
        Canvas c = makeCanvas(r.w, r.h);
        paintMarkIcon(c, good);
        place(sheet, r, c);
    }
    {
        Canvas c = makeCanvas(kStatusStrip.w, kStatusStrip.h);
        paintStatusStrip(c);
        place(sheet, kStatusStrip, c);
    }
    for (int d = 0; d < 10; d++) {
        SheetRect r = {kSmallDigitX[d], kSmallDigitY, kSmallDigitW[d], kSmallDigitH};
        Canvas c = makeCanvas(r.w, r.h);
        paintDigit(c, d, 13, false);
        place(sheet, r, c);
    }
    for (int d = 0; d < 10; d++) {
        int left, right;
        ownColumns(kBigDigit, 10, d, left, right);
        Canvas c = makeCanvas(right - left, kBigDigitH);
        paintDigit(c, d, std::min(26, right - left), true);
        place(sheet, {left, kBigDigit[d].y, right - left, kBigDigitH}, c);
    }
    for (int b = 0; b < ButtonCount; b++)
        for (int lit = 0; lit < 2; lit++) {
            const SheetRect& r = lit ? kTitleButtons[b].lit : kTitleButtons[b].normal;
            Canvas c = makeCanvas(r.w, r.h);
            paintButton(c, b, lit);
            place(sheet, r, c);
        }
    {
        // One hand in the part both pointer rectangles share.
        const ActorKindInfo& m = kActorKinds[MenuPointer];
        SheetRect both = {m.x0, m.y0, std::min(m.w, kCreditsPointer.w), std::min(m.h, kCreditsPointer.h)};
        Canvas c = makeCanvas(both.w, both.h);
        paintHandPointer(c);
        place(sheet, both, c);
    }
    paintWorkshopSprites(sheet);
    paintProfileSprites(sheet);
    paintSpeedSprites(sheet);
    return sheet;
}
