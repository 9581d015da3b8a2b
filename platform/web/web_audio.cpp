// web_audio.cpp -- sound in the browser. The page starts Web Audio at the
// first key, click or touch (browsers allow no sound before) and from then
// on asks web_mix_audio for the shared mixer's output, like the desktop's
// audio device callback. Until then nothing is mixed: the game runs
// silent, as on a desktop without a sound card.
#include "web_internal.h"

Sound* newSound() { return mixerNewSound(); }
