// user_files.cpp -- the user's own files: the name of the made levels'
// folder (each child's own), the one safe writer (the workshop's slots, the
// state and profile files) and the one careful reader of a file a user may
// have put anything in. The share codes' deflate step is each backend's
// (platform/desktop/deflate_zlib.cpp; the page has none yet).
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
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

// A name beside `path` no file has yet: the time, the process and a count
// mixed into six letters (the game's own generator is not touched).
static std::string freshTemporaryName(const std::string& path, unsigned attempt) {
    static unsigned counter = 0;
    struct timespec now = {0, 0};
    clock_gettime(CLOCK_REALTIME, &now);
    uint64_t mix = (uint64_t)now.tv_nsec * 2654435761u ^ (uint64_t)now.tv_sec << 20 ^ (uint64_t)getpid() << 40 ^
                   (uint64_t)(++counter + attempt) * 0x9E3779B97F4A7C15ull;
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = path + ".tmp-";
    for (int i = 0; i < 6; i++, mix /= 36) name += kLetters[mix % 36];
    return name;
}

static bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += (size_t)n;
    }
    return true;
}

// The rename is kept too once the folder's own entry is on the disk; a
// folder that cannot be synced (some file systems) changes nothing.
static void syncFolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool writeFileSafely(const std::string& path, const std::string& bytes, std::string& error) {
    if (!makeParentFolders(path, error)) return false;
    // A fresh name, made here and now: whatever lies at an older temporary
    // name (a link to elsewhere, a FIFO, a crash's half write) is never
    // opened, and no link is followed.
    std::string temp;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; attempt++) {
        temp = freshTemporaryName(path, attempt);
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = writeAll(fd, bytes) && fsync(fd) == 0;
    int savedErrno = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && rename(temp.c_str(), path.c_str()) == 0) {
        syncFolderOf(path);
        if (fileWrittenHook) fileWrittenHook(path, bytes);
        return true;
    }
    error = path + ": " + std::strerror(ok ? errno : savedErrno);
    unlink(temp.c_str());
    return false;
}

UserFileResult readUserFile(const std::string& path, std::string& out, size_t maxBytes, std::string& error,
                            bool followLink) {
    out.clear();
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
    int fd = open(path.c_str(), flags);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return UserFileMissing;
        error = errno == ELOOP ? "a symbolic link (not followed)" : std::strerror(errno);
        return UserFileRefused;
    }
    struct stat st;
    UserFileResult result = UserFileRead;
    if (fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        result = UserFileRefused;
    } else if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "a folder, not a plain file" : "not a plain file";
        result = UserFileRefused;
    } else if ((uint64_t)st.st_size > maxBytes) {
        error = "too large (over " + std::to_string(maxBytes) + " bytes)";
        result = UserFileRefused;
    } else {
        // Read to the end, in case it grew since fstat, but never past the bound.
        char buffer[4096];
        for (;;) {
            ssize_t n = read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::strerror(errno);
                result = UserFileRefused;
                break;
            }
            if (n == 0) break;
            if (out.size() + (size_t)n > maxBytes) {
                error = "too large (over " + std::to_string(maxBytes) + " bytes)";
                result = UserFileRefused;
                break;
            }
            out.append(buffer, (size_t)n);
        }
    }
    close(fd);
    if (result != UserFileRead) out.clear();
    return result;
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

