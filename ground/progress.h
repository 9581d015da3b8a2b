// progress.h -- what the game remembers between runs, for each child: the
// highest level reached, the window mode, the music switch and the speed,
// one profile per child, each shown on the title as a face.
//
// Each profile has a state file of its own in the user's state folder and
// a levels folder of its own (the workshop's slots) in the user's data
// folder (platform.h: userStateFolder, userDataFolder):
//
//     profile 1   state     levels/      (the single player's files, as ever)
//     profile N   state-N   levels-N/    (N = 2..8)
//
// and one more file, "profiles", lists the profiles there are and the one
// used last. Without it there is one profile, the first: a single player's
// files are read and written exactly as before, and nothing else is made
// until a second profile is.
//
// A state file is lines of text:
//
//     # BURROWBOP remembers where the child got to. Delete to start afresh.
//     level 12
//     mode window
//     music off
//     speed 75
//
// Any line may be missing; lines starting with '#' and blank lines are
// skipped, and so are spaces at a line's end and Windows line ends. Anything
// else -- an unknown word, a level outside 1..highest, a file over 4 KiB, a
// folder in the file's place -- makes the whole file damaged: it is ignored
// with one line on standard error (the profile starts empty) and replaced
// at that profile's next change. A speed that is not 50, 75 or 100 is left
// out alone, with one line: the level reached is worth more than the speed.
// The list is lines too:
//
//     # BURROWBOP's children, a face each: the profiles there are, the last used.
//     profiles 1 2 5
//     last 2
//
// numbers 1..8, each once, `last` among them. A damaged list costs one line
// and shows the first profile alone (the other profiles' files stay where
// they are, untouched) until a profile is made or removed.
//
// Every file is written only when what it records changes, through
// writeFileSafely, so a crash never leaves half a file; when the folder
// cannot be written the game says so once and keeps everything in memory.
// With no state folder (the headless backend unless a test asks) nothing is
// read or written at all.
#pragma once

#include <string>

// ---- One profile's state file -------------------------------------------------------
struct Progress {
    int level = 0;       // highest level reached, 0: none yet
    int windowMode = -1; // -1: none yet, 0: full screen, 1: window
    bool musicOff = false;
    int speed = 0;       // 0: none yet, else 50, 75 or 100 (percent)
};
// The file's text into `out`; false (out left as it was) when anything in it
// is not understood. An empty text is damaged: the game never writes one.
// A speed line of another value sets speedLeftOut (when given) and is skipped.
bool parseProgress(const std::string& text, int highestLevel, Progress& out, bool* speedLeftOut = nullptr);
std::string progressText(const Progress& p);

// ---- The chosen profile's state (the game's calls) ----------------------------------
// loadRememberedState reads the list and the last profile's state once, at
// start-up: a missing file is a first start. The remember* calls rewrite the
// chosen profile's file only when what they record changes.
void loadRememberedState(int highestLevel);  // levels beyond highestLevel are damage
int rememberedLevel();                       // 0: none yet
int rememberedWindowMode();                  // -1: none yet, 0: full screen, 1: window
void rememberLevelReached(int level);        // kept if higher than the one remembered
void rememberWindowMode(bool windowed);
bool rememberedMusicOff();                   // false: none yet, or on
void rememberMusicOff(bool off);
int rememberedSpeed();                       // 0: none yet, else 50, 75 or 100
void rememberSpeed(int percent);             // anything else is ignored

// ---- Profiles -------------------------------------------------------------------
const int kMaxProfiles = 8;
struct ProfileList {
    int count = 1;
    int numbers[kMaxProfiles] = {1};  // ascending, 1..kMaxProfiles
    int last = 1;                     // one of them
};
bool parseProfileList(const std::string& text, ProfileList& out);
std::string profileListText(const ProfileList& list);

int profileCount();
int profileNumber(int index);  // 0 <= index < profileCount(), ascending
int chosenProfile();
// The profile's files: "state" / "state-N" under the state folder, "levels"
// / "levels-N" under the data folder.
std::string profileStateName(int number);
std::string profileLevelsName(int number);
// Makes `number` the chosen profile: its state is read (as at start-up) and
// the workshop's folder becomes its own. False when there is no such profile.
bool chooseProfile(int number);
// A new profile, the lowest free number, made and chosen: its number, or 0
// when all eight are there.
int makeProfile();
// Takes the profile away with its state file and its slots (the workshop's
// files in its levels folder; anything else there stays, and so does the
// folder then). Never the only profile. When it was the chosen one, the
// first that is left is chosen. False when nothing was removed.
bool removeProfile(int number);
