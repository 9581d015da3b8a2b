// tap.h -- tap to go: a tap (or a click) on a cell in play sends the hero
// there by a way the search finds with the game's own rules; a tap on the
// hero, or on a floor cell beside his feet that a bomb can dig, drops a bomb
// there. The way enters the game only as the frame's input mask, as a demo's
// does, so the rules never see a tap. A cell he cannot reach shows a small
// cross and he stays. Any key, pad button or the page's d-pad takes over at
// once. Its record lives outside the game state (it is input, not state).
#pragma once

#include "ground/session.h"

// Called by runFrame's screen step before the demo's and a made level's
// input: a new press on the field sets a target, and while a way is
// followed `mask` becomes its next frame's mask.
void runTapInput(InputMask& mask);
// After the screen's frame: the cross on a cell that cannot be reached,
// and the hand at the mouse for a moment after it moved (the system's
// cursor is hidden in the game).
void drawTapSigns();
// Nothing asked, searched or followed (the tests wait for this).
bool tapIdle();
// Forgets any target (a new level, a demo, the title).
void cancelTap();
