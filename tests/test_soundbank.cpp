// The sound bank: fixed ids, silent slots for missing files, the 128-slot
// limit, long paths; music fades.
#include <gtest/gtest.h>

#include <string>

#include "audio/audio.h"
#include "platform/headless/headless.h"
#include "tests/support/fixture.h"

// Even with no sound files, every one of the CueCount fixed slots gets a non-null sound, so each
// cue id stays at its own index.
TEST(SoundBank, MissingFilesKeepTheIdsInPlace) {
    freshSession();
    loadSoundBank("/nonexistent/sfx/");
    EXPECT_EQ(session.soundCount, CueCount);
    for (int i = 0; i < CueCount; i++) EXPECT_NE(session.soundBank[i].sound, nullptr);
    // Silent slots: playing and stopping them is harmless.
    playCue(CueGold, 70);
    stopCue(CueGold);
    playCue(999, 70);
    stopCue(-1);
    // An empty takeCues shows that none of the four calls above, two on a silent slot and two with
    // ids out of range, recorded a cue.
    EXPECT_TRUE(takeCues().empty());
}

TEST(SoundBank, SlotLimitAndLongPaths) {
    freshSession();
    loadSoundBank("/nonexistent/");
    std::string deep = "/" + std::string(400, 'd') + "/";
    // A 400-character folder name still registers, and the new sound lands in slot CueCount, the
    // first after the fixed ids.
    EXPECT_TRUE(registerSound(deep.c_str(), "or.ogg"));
    EXPECT_NE(session.soundBank[CueCount].sound, nullptr);
    while (session.soundCount < kSoundSlots) registerSound("/x/", "a.ogg");
    Sound* first = session.soundBank[0].sound;
    // Once all kSoundSlots are taken, a further registration fails and leaves the count and the
    // existing slots untouched.
    EXPECT_FALSE(registerSound("/x/", "b.ogg"));
    EXPECT_EQ(session.soundCount, kSoundSlots);
    EXPECT_EQ(session.soundBank[0].sound, first);
}

TEST(SoundBank, RealCuesPlayByIdAndHalfVolumeRules) {
    freshSession();
    std::string sfx = builtGameFolder() + "/sfx/";
    loadSoundBank(sfx.c_str());
    // Draining the cues first means only the two plays below are counted.
    takeCues();
    playCue(CueVictory, session.sfxVolume);
    playCue(CueClick, 0);  // volume 0: nothing plays
    std::vector<int> cues = takeCues();
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0], CueVictory);
}

TEST(SoundBank, HintsStopForMostCuesEvenAtVolumeZero) {
    freshSession();
    std::string sfx = builtGameFolder() + "/sfx/";
    loadSoundBank(sfx.c_str());
    auto hintPlaying = [] { return headlessSoundPlaying(session.soundBank[CueHintBase + 2].sound); };
    struct Row {
        int id, volume;
        bool hintGoesOn;
    } rows[] = {
        {CueTeleport, 70, true},       // the star ring
        {CueMonsterBounce, 70, true},  // a monster's bounce
        {CueHintBase + 4, 70, true},   // another hint
        {CueClick, 70, false},
        {CueClick, 0, false},          // silent, but the hint still stops
        {CueGold, 70, false},
    };
    // Each row starts hint CueHintBase + 2, plays one cue and checks whether the hint survives;
    // stopHints clears it before the next row.
    for (const Row& r : rows) {
        playCue(CueHintBase + 2, 70);
        ASSERT_TRUE(hintPlaying());
        playCue(r.id, r.volume);
        EXPECT_EQ(hintPlaying(), r.hintGoesOn) << r.id << " at " << r.volume;
        stopHints();
    }
    EXPECT_FALSE(hintPlaying());
}

TEST(Music, FadeReachesZeroOnTheSixtiethStep) {
    freshSession();
    session.musicFadeLevel = 120;
    int steps = 0;
    // A step of 16.66667 × 0.12 is about 2, so 120 falls to 0 in 60 steps; the 100-step cap stops
    // a fade that never ends.
    while (session.musicFadeLevel > 0 && steps < 100) {
        fadeMusicStep(16.66667f * 0.12f);
        steps++;
    }
    EXPECT_EQ(steps, 60);
    fadeMusicStep(2);  // already 0: nothing changes
    EXPECT_EQ(session.musicFadeLevel, 0);
}

TEST(Music, SectionsCycleAndReset) {
    freshSession();
    int seen[5];
    for (int& s : seen) {
        s = session.musicSection;
        nextMusicSection();
    }
    // The five reads wrap after three sections: 0, 1, 2, then 0 again.
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[1], 1);
    EXPECT_EQ(seen[2], 2);
    EXPECT_EQ(seen[3], 0);
    resetMusicSection();
    EXPECT_EQ(session.musicSection, 0);
}
