// session.cpp -- the GameSession: the game's one record (see session.h).
#include "ground/session.h"

GameSession session;
