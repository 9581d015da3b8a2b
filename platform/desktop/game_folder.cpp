// game_folder.cpp -- the desktop's game folder (both backends, and the
// tools) is whole from the start: a picture not found is not coming later.
#include "../platform_internal.h"

bool waitForRestOfGameFolder() { return false; }
