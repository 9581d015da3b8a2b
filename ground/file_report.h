// file_report.h -- telling the person who installed the game about a file
// that is missing or refused. The game plays on without it; this says so
// once, on standard error.
#pragma once

#include <string>

// One line on standard error for a file that is missing or refused
// ("burrowbop: <path>: <what>"), the first time only in a run: a level is
// read again at every restart.
void reportFileProblem(const std::string& path, const char* what);
// Start-up forgets what was said, so a new run names every problem again.
void forgetReportedFiles();
