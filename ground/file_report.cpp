// file_report.cpp -- one line on standard error per missing or refused file.
#include "ground/file_report.h"

#include <cstdio>
#include <set>

static std::set<std::string> reportedFiles;

void reportFileProblem(const std::string& path, const char* what) {
    if (!reportedFiles.insert(path).second) return;
    std::fprintf(stderr, "burrowbop: %s: %s\n", path.c_str(), what);
}

void forgetReportedFiles() { reportedFiles.clear(); }
