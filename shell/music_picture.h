// music_picture.h -- the music switch as a picture a grown-up can tap: left
// of the title's level panel and on the pause sign's row. A click or a tap
// on it switches the music off or on, as M does (the keys and the pad keep
// theirs). Its latch lives outside the game state: it is input.
#pragma once

// The title's place for it (game pixels) and the pause row's.
struct MusicPicturePlace {
    int left, top, right, bottom;
};
const MusicPicturePlace kTitleMusicPlace = {190, 210, 250, 270};
const MusicPicturePlace kPauseMusicPlace = {250, 350, 305, 405};

// Draws the picture centred in `place` and switches the music at a new
// press of the mouse (a finger) on it, with a little slack for a finger.
void runMusicPicture(const MusicPicturePlace& place);
