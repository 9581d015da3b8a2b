// game_driver.h -- runs the real game headless, frame by frame, from input
// masks: what the tests, the replay tools and the level solver build on.
// Links the headless platform backend.
#pragma once

#include <cstdint>
#include <string>

#include "ground/session.h"

// A fresh start-up of the game whose data lies in `gameFolder` (the folder
// with data.dat, sfx/, music/, quib/). Anything of an earlier start-up in
// this process is released first. Returns startUp's result (0 = running).
int bootGame(const std::string& gameFolder);
// Releases what a start-up made (actors, pictures, sounds, music).
void shutDownGame();

// Hold exactly the keys that give `mask` (Bomb with Space).
void holdKeysFor(InputMask mask);
// One pass of the main loop with those keys held. False when the loop ended.
bool stepFrame(InputMask mask);
// From the title: choose `level` and press Play (pointer on Play, Return
// pressed for one frame, then released). Afterwards the game is in the
// first frame of the level's intro. False if it did not get there.
bool playFromTitle(int level);

// From a level screen: Escape to the title, then Exit to the credits (the
// pointer left at (600, 400) on them).
bool openCreditsFromLevel();

// The actor of a kind (n-th, from 1), as findActor gives it.
struct Actor;
Actor* actorOf(int kind, int n = 1);
