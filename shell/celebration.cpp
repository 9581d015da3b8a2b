// celebration.cpp -- the end of the game: after the last level the hero and
// the monsters dance in a row to a fanfare while stars rain down, with no
// words to read. It lasts until a key, a click or a pad button -- a new
// press, once everything has been let go and the dance has run a while --
// and then the credits come, which go back to the title.
#include <cmath>

#include "play/play.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "shell/shell.h"

static const float kQuietMs = 3000.0f;     // no press ends it before this
static const float kFanfareEveryMs = 9000.0f;
static const float kBeatMs = 300.0f;       // the fanfare's beat: the dancers hop on it
static const int kStars = 16;
static const float kFloorY = 420.0f;       // the dancers' feet stand on this line (sprite top + 32)

// Called by the end of the game-complete screen, after the panel wipe.
void startCelebration() {
    clearActors();
    session.screenState = Celebration;
    session.celebrationMs = 0;
    session.selectLatch = false;
    playCue(CueFanfare, session.sfxVolume);
}

static void drawCell(const ActorKindInfo& a, int pose, int frame, float x, float y) {
    drawSprite(session.spriteSheet, a.x0 + frame * a.w, a.y0 + pose * a.h, (int)x, (int)y, a.w, a.h);
}

// Stars fall at their own speeds and drift, each starting at its own place.
static void drawRainingStars(float t) {
    const SheetRect& s = kStarSprite;
    for (int i = 0; i < kStars; i++) {
        float speed = 0.06f + 0.025f * (i % 4);
        float x = std::fmod(i * 131.0f + 40.0f * std::sin(t * 0.001f + i), 832.0f) - 16.0f;
        float y = std::fmod(i * 53.0f + t * speed, 640.0f) - 32.0f;
        drawSprite(session.spriteSheet, s.x, s.y, (int)x, (int)y, s.w, s.h);
    }
}

// The dancers stand on a row of all the gold they took, glinting.
static void drawGoldFloor(float t) {
    const ActorKindInfo& a = kActorKinds[GoldBag];
    for (int i = 0; i < 19; i++) {
        int frame = ((int)(t / a.frameMs) + i * 2) % a.frames;
        drawCell(a, 0, frame, 96.0f + i * 32, kFloorY);
    }
}

// The hero in the middle, two monsters on each side; they hop on every
// beat, in turns, and turn round every two beats.
static void drawDancers(float t) {
    struct Dancer {
        int kind;
        float x;
        float phase;  // beats
    };
    static const Dancer kRow[5] = {{FastMonster, 160, 0.5f}, {SlowMonster, 280, 0},
                                   {Hero, 384, 0},           {SlowMonster, 488, 0},
                                   {FastMonster, 608, 0.5f}};
    float beats = t / kBeatMs;
    for (const Dancer& d : kRow) {
        const ActorKindInfo& a = kActorKinds[d.kind];
        float b = beats + d.phase;
        float hop = std::fabs(std::sin(b * 3.14159265f)) * 40.0f;
        bool right = ((int)std::floor(b / 2)) % 2 == 0;
        int frame = (int)(t / a.frameMs) % a.frames;
        int pose = d.kind == Hero ? (right ? PoseWalkRight : PoseWalkLeft) : (right ? 0 : 1);
        drawCell(a, pose, frame, d.x, kFloorY - 32 - hop);
    }
    // A ring of stars turns round the hero.
    const SheetRect& s = kStarSprite;
    float hop = std::fabs(std::sin(beats * 3.14159265f)) * 40.0f;
    for (int i = 0; i < 8; i++) {
        float angle = t * 0.002f + i * 0.785398f;
        drawSprite(session.spriteSheet, s.x, s.y, (int)(384 + std::sin(angle) * 56),
                   (int)(kFloorY - 32 - hop + std::cos(angle) * 44), s.w, s.h);
    }
}

void runCelebrationFrame(InputMask mask) {
    fadeMusicStep(session.frameStep * kMusicFadePerMs);  // the music of play fades under the fanfare
    session.celebrationMs += session.frameStep;
    float t = session.celebrationMs;
    if (!anyInputHeld(mask)) {
        session.selectLatch = true;
    } else if (session.selectLatch && t >= kQuietMs) {
        stopCue(CueFanfare);
        askScreen(AskCredits);
        session.creditsToTitle = true;
        return;
    }
    if (std::fmod(t, kFanfareEveryMs) < session.frameStep && t > session.frameStep)
        playCue(CueFanfare, session.sfxVolume);
    drawSprite(session.screenPicture, 0, 0, 0, 0, session.screenWidth, session.screenHeight);
    drawRainingStars(t);
    drawGoldFloor(t);
    drawDancers(t);
}
