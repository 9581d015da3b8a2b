// paths.cpp -- makeGamePath: files beside the program; reading a small file
// whole, and asking whether one is there. The game writes its paths with '\' ("sfx\", "quib\e1s1.pak"); here
// they become '/' and are put after the folder of the running program (from
// /proc/self/exe, so the game finds its data whatever the working directory).
// Headless runs may point the folder elsewhere (headlessSetGameFolder).
#include <unistd.h>

#include <cstdio>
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

static const std::string& gameFolder() {
    if (!folderOverride.empty()) return folderOverride;
    if (!programFolderKnown) {
        programFolder = readProgramFolder();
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
