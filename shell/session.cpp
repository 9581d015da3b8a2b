// session.cpp -- the one GameSession of the process.
#include "shell/session.h"

GameSession session;
