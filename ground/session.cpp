// session.cpp -- the one GameSession of the process.
#include "ground/session.h"

GameSession session;
