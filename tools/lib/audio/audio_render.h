// audio_render.h -- plays the music module through DUMB, the way the game's
// platform does, into 16-bit stereo at 44100 Hz. gen_music --render and the
// tests use it to check that every section starts and sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Renders `seconds` of the module at `path`, starting at pattern `order`.
// False when DUMB cannot load the file.
bool renderModule(const std::string& path, int order, float seconds, std::vector<int16_t>* stereo);

// Writes 16-bit stereo 44100 Hz samples as a WAV file (for measuring with sox).
bool writeStereoWav(const std::string& path, const std::vector<int16_t>& stereo);
