// session.cpp -- the GameSession of each thread: the game's own on the main
// thread; a level proof running on a thread of its own (solve/) plays on
// that thread's, so it never touches the one the player sees.
#include "ground/session.h"

SESSION_CONSTINIT thread_local GameSession session;
