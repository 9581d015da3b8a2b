// solver_replay.h -- playing a recorded solution quickly: the same run as
// runReplay (tools/lib/replay.h) -- a fresh start-up, Play at the replay's
// level, every mask in turn, the same counts -- but with drawing switched off
// once the level plays, so fifty levels replay in seconds even in the
// sanitizer build. verify_levels uses it; the solver's own final check uses
// runReplay with drawing on, so every recorded solution has been played both
// ways.
#pragma once

#include <string>

#include "tools/lib/replay.h"

// Stops on the frame that wins (runReplay with stopAtWin). The state after
// the first start-up of a game folder is kept and reused for later calls.
ReplayResult playSolutionQuietly(const std::string& gameFolder, const Replay& r);
