// web_audio.cpp -- sound in the browser. The page starts Web Audio at the
// first key, click or touch (browsers allow no sound before) and from then
// on asks web_mix_audio for the shared mixer's output, like the desktop's
// audio device callback. Until then nothing is mixed: the game runs
// silent, as on a desktop without a sound card.
//
// The page has no threads: a sample loadSample queues is decoded between
// frames, one at a time, when the page calls web_idle (mixerDecodeOneWaiting),
// or at once when it is played first.
#include <algorithm>
#include <deque>

#include "../sound_internal.h"
#include "web_internal.h"

Sound* newSound() { return mixerNewSound(); }

static std::deque<Sound*> waiting;

void queueDecoding(Sound* s, const std::string& path) {
    s->pendingPath = path;
    waiting.push_back(s);
}

void finishDecoding(Sound* s, bool wantSamples) {
    auto it = std::find(waiting.begin(), waiting.end(), s);
    if (it == waiting.end()) return;
    waiting.erase(it);
    if (wantSamples) decodeSampleInto(s, s->pendingPath);
}

bool mixerDecodeOneWaiting() {
    if (waiting.empty()) return false;
    Sound* s = waiting.front();
    waiting.pop_front();
    decodeSampleInto(s, s->pendingPath);
    return !waiting.empty();
}

void mixerStopWorker() { waiting.clear(); }
