// audio_tunes.h -- builds the game's music module (instruments, patterns,
// orders). Called by gen_music; false (with a message on stderr) when the
// written tune does not fit the section orders the game expects.
#pragma once

#include "tools/lib/audio/audio_xm.h"

bool buildTune(XmModule* m);
