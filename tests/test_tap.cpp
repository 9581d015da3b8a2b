// Tap to go: the hero goes where a cell is tapped by a way the search finds
// with the rules, a tap beside his feet drops a bomb, a cell out of reach
// shows the cross, the keys take over at once; and the fifty levels won by
// the taps of levels/solutions/taps.txt alone.
#include <gtest/gtest.h>

#include "audio/audio.h"
#include "ground/session.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "play/play.h"
#include "shell/shell.h"
#include "shell/tap.h"
#include "shell/workshop.h"
#include "solve/solve.h"
#include "support/fixture.h"
#include "tools/lib/driver/game_driver.h"
#include "tools/lib/tap/tap_play.h"

namespace {

// A small level: the hero on the left of a floor of earth over an open
// hall, a ladder up to a shelf, a bag, the door, and a steel box nobody
// gets into.
std::vector<std::string> tapLevel() {
    return levelRows({
        {9, "..........XXX"},
        {10, "..........X.X"},
        {11, ".......H..XXX"},
        {12, ".......H.........$."},
        {13, "@......H..........D"},
        {14, "###################"},
    });
}

bool startTapLevel() {
    std::string folder = makeGameFolder({{1, tapLevel()}});
    if (!bootAndPlay(folder, 1)) return false;
    return runUntilState(Playing, 2000);
}

TapCell cell(int column, int row) { return {column, row}; }

int heroColumn() { return cellOfBody(actorOf(Hero)->x, actorOf(Hero)->y) % kGridColumns; }
int heroRow() { return cellOfBody(actorOf(Hero)->x, actorOf(Hero)->y) / kGridColumns; }

TEST(Tap, WalksClimbsAndTakesWhatIsTapped) {
    ASSERT_TRUE(startTapLevel());
    ASSERT_TRUE(playOneTap(cell(5, 13)));
    EXPECT_EQ(heroColumn(), 5);
    EXPECT_EQ(heroRow(), 13);
    // The ladder's top: up it to the shelf it stands on.
    ASSERT_TRUE(playOneTap(cell(7, 11)));
    EXPECT_EQ(heroColumn(), 7);
    EXPECT_EQ(heroRow(), 11);
    EXPECT_TRUE(tapIdle());
    // A tap in the air means the floor under it; the bag's cell takes the bag.
    ASSERT_TRUE(playOneTap(cell(3, 5)));
    EXPECT_EQ(heroColumn(), 3);
    EXPECT_EQ(heroRow(), 13);
    int gold = session.goldLeft;
    ASSERT_TRUE(playOneTap(cell(17, 13)));
    EXPECT_EQ(session.goldLeft, gold - 1);
}

TEST(Tap, ATapDuringTheIntroWaitsForPlay) {
    std::string folder = makeGameFolder({{1, tapLevel()}});
    ASSERT_TRUE(bootAndPlay(folder, 1));
    runFrames(5);
    ASSERT_EQ(session.screenState, LevelIntro);
    headlessQuickClick(5 * 32 + 16, 13 * 32 + 16);
    ASSERT_TRUE(runUntilState(Playing, 2000));
    runFrames(2);
    for (int f = 0; f < 600 && !tapIdle(); f++) runFrames(1);
    EXPECT_EQ(heroColumn(), 5);
}

TEST(Tap, OutOfReachShowsTheCrossAndTheHeroStays) {
    ASSERT_TRUE(startTapLevel());
    Actor before = *actorOf(Hero);
    // Inside the steel box, and the bedrock (nothing to stand on top of).
    for (TapCell c : {cell(11, 10), cell(5, 17)}) {
        ASSERT_TRUE(playOneTap(c));
        EXPECT_TRUE(tapIdle());
        EXPECT_EQ(actorOf(Hero)->x, before.x);
        EXPECT_EQ(actorOf(Hero)->y, before.y);
    }
    // The cross is drawn over the tapped cell for a moment.
    headlessSetDrawing(true);
    headlessQuickClick(11 * 32 + 16, 10 * 32 + 16);
    runFrames(2);
    const uint32_t* px = headlessFramePixels();
    uint32_t centre = px[(10 * 32 + 16) * 800 + 11 * 32 + 16] & 0xFFFFFF;
    EXPECT_EQ(centre, 0xDE2C2Cu) << std::hex << centre;  // the cross's red
}

TEST(Tap, BesideHisFeetDropsABombThere) {
    ASSERT_TRUE(startTapLevel());
    ASSERT_TRUE(playOneTap(cell(4, 13)));
    ASSERT_EQ(heroColumn(), 4);
    // The floor under the next column: he steps there and drops the bomb.
    ASSERT_TRUE(playOneTap(cell(5, 14)));
    ASSERT_TRUE(session.bombInPlay);
    const Actor* bomb = actorOf(LitBomb);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ((int)bomb->x / 32, 5);
    EXPECT_EQ((int)bomb->y / 32, 13);
    // He falls through the hole it digs.
    runUntilState(Playing, 1);
    for (int f = 0; f < 200 && heroRow() < 16; f++) runFrames(1);
    EXPECT_EQ(heroRow(), 16);
    // A tap on the hero himself: a bomb where he stands.
    for (int f = 0; f < 300 && (session.bombInPlay || session.holeActive); f++) runFrames(1);
    const Actor* h = actorOf(Hero);
    headlessQuickClick((int)h->x + 16, (int)h->y + 16);
    for (int f = 0; f < 30 && !session.bombInPlay; f++) runFrames(1);
    EXPECT_TRUE(session.bombInPlay);
}

TEST(Tap, TheKeysTakeOverAndTheStatusBarIsNoCell) {
    ASSERT_TRUE(startTapLevel());
    headlessQuickClick(18 * 32 + 16, 13 * 32 + 16);
    runFrames(40);
    ASSERT_FALSE(tapIdle());
    ASSERT_GT(actorOf(Hero)->x, 32.0f);
    float x = actorOf(Hero)->x;
    runFrames(5, InputLeft);
    EXPECT_TRUE(tapIdle());
    EXPECT_LT(actorOf(Hero)->x, x);  // the player's Left, at once
    // A new tap changes where he goes.
    headlessQuickClick(18 * 32 + 16, 13 * 32 + 16);
    runFrames(30);
    ASSERT_FALSE(tapIdle());
    ASSERT_TRUE(playOneTap(cell(1, 13)));
    EXPECT_EQ(heroColumn(), 1);
    // A press on the status bar moves nobody.
    x = actorOf(Hero)->x;
    headlessQuickClick(200, 590);
    runFrames(30);
    EXPECT_TRUE(tapIdle());
    EXPECT_EQ(actorOf(Hero)->x, x);
}

// ---- the fifty levels by taps alone ----
class TapLevels : public ::testing::TestWithParam<int> {};

TEST_P(TapLevels, WonByTapsAlone) {
    static std::vector<std::vector<TapCell>> taps;
    static std::string error;
    static bool loaded = loadTapsFile(std::string(SOURCE_DIR) + "/levels/solutions/taps.txt", taps, error);
    ASSERT_TRUE(loaded) << error;
    int level = GetParam();
    if (taps[level].empty()) GTEST_SKIP() << "level " << level << " is not won by taps yet";
    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    TapPlayResult r = playLevelByTaps(level, taps[level]);
    EXPECT_TRUE(r.won) << "level " << level << ": " << r.tapsUsed << " taps played, hero lost " << r.heroLost
                       << ", nothing more to do after tap " << r.stuckAt;
    EXPECT_EQ(r.tapsUsed, (int)taps[level].size()) << "won before the last tap";
    shutDownGame();
}

INSTANTIATE_TEST_SUITE_P(Levels, TapLevels, ::testing::Range(1, kLastLevel + 1));

// The file's damaged lines are refused with their line number.
TEST(TapsFile, DamagedLinesAreRefused) {
    int level = 0;
    std::vector<TapCell> t;
    EXPECT_TRUE(parseTapLine("07 3,15 22,6", level, t));
    EXPECT_EQ(level, 7);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].column, 22);
    for (const char* bad : {"", "51 1,1", "0 1,1", "3", "3 1;1", "3 25,1", "3 1,18", "3 1,2,3", "3 -1,2", "x 1,1"})
        EXPECT_FALSE(parseTapLine(bad, level, t)) << bad;
    std::string folder = makeTempFolder("taps");
    std::string path = folder + "/taps.txt";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("# comment\n\n01 1,1\n02 oops\n", f);
    std::fclose(f);
    std::vector<std::vector<TapCell>> all;
    std::string error;
    EXPECT_FALSE(loadTapsFile(path, all, error));
    EXPECT_NE(error.find(":4:"), std::string::npos) << error;
    EXPECT_FALSE(loadTapsFile(folder + "/none.txt", all, error));
}

}  // namespace

// ---- the music picture ----
namespace {

void clickAt(int x, int y) {
    headlessQuickClick(x, y);
    runFrames(3);
}

TEST(MusicPicture, ATapOnTheTitleOrThePauseRowSwitchesTheMusic) {
    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    ASSERT_EQ(session.screenState, Title);
    bool before = musicSwitchedOff();
    clickAt(220, 240);
    EXPECT_NE(musicSwitchedOff(), before);
    EXPECT_EQ(session.screenState, Title);  // no title button pressed with it
    EXPECT_EQ(session.selectedLevel, 1);
    clickAt(220, 240);
    EXPECT_EQ(musicSwitchedOff(), before);
    // A click beside it does nothing.
    clickAt(160, 240);
    EXPECT_EQ(musicSwitchedOff(), before);
    shutDownGame();

    std::string folder = makeGameFolder({{1, tapLevel()}});
    ASSERT_TRUE(bootAndPlay(folder, 1));
    ASSERT_TRUE(runUntilState(Playing, 2000));
    runFrames(3, InputPause);
    ASSERT_EQ(session.screenState, Paused);
    clickAt(277, 377);
    EXPECT_NE(musicSwitchedOff(), before);
    EXPECT_EQ(session.screenState, Paused);  // the pause goes on
    EXPECT_TRUE(tapIdle());                  // and the hero was sent nowhere
}

}  // namespace

// ---- Copy's tick in the workshop ----
namespace {

TEST(WorkshopCopy, ShowsATickForTwoSeconds) {
    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    enterWorkshop();
    runFrames(2);
    startFromLevel(1);
    EXPECT_LE(workshop.copiedMs, 0.0f);
    copyShareCode();
    EXPECT_GT(workshop.copiedMs, 0.0f);
    std::string text;
    ASSERT_TRUE(clipboardText(text));
    EXPECT_FALSE(text.empty());
    runFrames(130);
    EXPECT_LE(workshop.copiedMs, 0.0f);
    shutDownGame();
}

}  // namespace
