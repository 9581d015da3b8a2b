// paths.cpp -- makeGamePath: files beside the program; reading a small file
// whole, and asking whether one is there. The game writes its paths with '\' ("sfx\", "quib\e1s1.pak"); here
// they become '/' and are put after the folder of the running program (from
// /proc/self/exe, so the game finds its data whatever the working directory).
// Headless runs may point the folder elsewhere (headlessSetGameFolder). An
// installed program finds its data in the install's data folder (below).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform_internal.h"

static std::string folderOverride;
static std::string programFolder;
static bool programFolderKnown = false;
static std::string lastPath;  // the answer of the latest call

void setGameFolderOverride(const char* folder) {
    folderOverride = folder ? folder : "";
    while (folderOverride.size() > 1 && folderOverride.back() == '/') folderOverride.pop_back();
}

// readlink into a buffer that grows until the whole path fits.
static std::string readProgramFolder() {
    std::vector<char> buffer(512);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return ".";
        if ((size_t)n < buffer.size()) {
            std::string exe(buffer.data(), (size_t)n);
            size_t slash = exe.rfind('/');
            if (slash == std::string::npos) return ".";
            if (slash == 0) return "/";
            return exe.substr(0, slash);
        }
        buffer.resize(buffer.size() * 2);
    }
}

// An installed game keeps its data apart from the program (PREFIX/games and
// PREFIX/share/games/burrowbop): when no data.dat is beside the program and
// there is one in BURROWBOP_DATA_FROM_PROGRAM (that folder as seen from the
// program's, set by the install rules), the data folder is the game folder.
// A folder with data.dat beside the program (the build's, a copied one)
// always wins.
static std::string dataFolderOf(const std::string& program) {
#ifdef BURROWBOP_DATA_FROM_PROGRAM
    if (access((program + "/data.dat").c_str(), F_OK) != 0) {
        // The program's folder has no links left (/proc/self/exe): ".." may go lexically.
        std::string installed =
            std::filesystem::path(program + "/" + BURROWBOP_DATA_FROM_PROGRAM).lexically_normal().string();
        while (installed.size() > 1 && installed.back() == '/') installed.pop_back();
        if (access((installed + "/data.dat").c_str(), F_OK) == 0) return installed;
    }
#endif
    return program;
}

static const std::string& gameFolder() {
    if (!folderOverride.empty()) return folderOverride;
    if (!programFolderKnown) {
        programFolder = dataFolderOf(readProgramFolder());
        programFolderKnown = true;
    }
    return programFolder;
}

const char* makeGamePath(const char* name) {
    std::string relative = name ? name : "";
    for (char& c : relative)
        if (c == '\\') c = '/';
    if (!relative.empty() && relative[0] == '/') relative.erase(0, 1);
    const std::string& folder = gameFolder();
    lastPath = folder;
    if (lastPath.empty() || lastPath.back() != '/') lastPath += '/';
    lastPath += relative;
    return lastPath.c_str();
}

bool fileExists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool readSmallFile(const char* path, std::string& out, long maxBytes) {
    out.clear();
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) return false;
    char buffer[4096];
    bool ok = true;
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        if ((long)(out.size() + n) > maxBytes) {
            ok = false;
            break;
        }
        out.append(buffer, n);
    }
    if (std::ferror(f)) ok = false;
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}
