// user_files.cpp -- the workshop's files: the name of the made levels'
// folder (each child's own), writing a file safely. The share codes' deflate step is each backend's
// (platform/desktop/deflate_zlib.cpp; the page has none yet).
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/platform_internal.h"

void (*fileWrittenHook)(const std::string& path, const std::string& bytes) = nullptr;

static std::string levelsFolderName = "levels";
const std::string& madeLevelsFolderName() { return levelsFolderName; }
void chooseMadeLevelsFolder(const std::string& name) { levelsFolderName = name; }

// mkdir -p for the folders above `path`'s last part.
static bool makeParentFolders(const std::string& path, std::string& error) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
            error = folder + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

bool writeFileSafely(const std::string& path, const std::string& bytes, std::string& error) {
    if (!makeParentFolders(path, error)) return false;
    std::string temp = path + ".tmp";
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = temp + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += (size_t)n;
    }
    bool ok = done == bytes.size() && fsync(fd) == 0;
    int savedErrno = errno;
    if (close(fd) != 0) ok = false;
    if (ok && rename(temp.c_str(), path.c_str()) == 0) {
        if (fileWrittenHook) fileWrittenHook(path, bytes);
        return true;
    }
    error = path + ": " + std::strerror(ok ? errno : savedErrno);
    unlink(temp.c_str());
    return false;
}

std::vector<std::string> folderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (struct dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

