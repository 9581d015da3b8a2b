// settings.cpp -- the user's own folders and the careful reading and removal
// of the files kept there. What those files mean (the level reached, the
// settings, each child's profile) is the game's, in ground/progress.cpp;
// here are only the folders and bytes.
//
// The desktop's folders come from the environment: $XDG_STATE_HOME/burrowbop
// and $XDG_DATA_HOME/burrowbop, ~/.local/state/burrowbop and
// ~/.local/share/burrowbop when a variable is unset, empty or relative.
// Each backend answers userStateFolder and userDataFolder (sdl_files.cpp,
// web_storage.cpp, headless_files.cpp).
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform_internal.h"

void (*fileRemovedHook)(const std::string& path) = nullptr;

static std::string xdgFolder(const char* variable, const char* underHome) {
    const char* xdg = std::getenv(variable);
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/burrowbop";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + underHome;
    return "";
}

std::string xdgStateFolder() { return xdgFolder("XDG_STATE_HOME", "/.local/state/burrowbop"); }
std::string xdgDataFolder() { return xdgFolder("XDG_DATA_HOME", "/.local/share/burrowbop"); }

bool makeUserFolder(const std::string& folder, std::string& error) {
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = slash == std::string::npos ? folder : folder.substr(0, slash);
        if (mkdir(part.c_str(), slash == std::string::npos ? 0700 : 0755) != 0 && errno != EEXIST) {
            error = part + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) {
        error = folder + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = folder + ": not a folder";
        return false;
    }
    return true;
}

bool removeUserFile(const std::string& path, std::string& error) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return true;
        error = path + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = path + ": a folder, not a file";
        return false;
    }
    if (unlink(path.c_str()) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    if (fileRemovedHook) fileRemovedHook(path);
    return true;
}

void removeUserFolderIfEmpty(const std::string& folder) {
    if (!folder.empty()) rmdir(folder.c_str());  // refused while anything is inside
}
