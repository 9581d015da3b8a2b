// web_storage.cpp -- the page's state file, kept in the browser's storage
// (localStorage, key "burrowbop.state") between visits.
//
// The game reads and writes its state file as on the desktop
// (platform/settings.cpp: the level reached and the other settings, one
// line each), here in the page's memory file system under
// /browser-storage. Before the game starts, the stored text is put there
// as the file; after each game frame, a file the game has replaced (every
// write is a new file renamed into place) is copied back to the browser's
// storage. The text is carried as it is, whatever lines it holds, and
// judged only by the game: damaged text is reported and ignored there, and
// stays stored until the game writes its next state.
//
// A browser without storage (disabled, private mode) leaves the game
// without memory between visits, as before, with one warning.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "web_internal.h"

static const char* const kStorageFolder = "/browser-storage";
static const char* const kStateFile = "/browser-storage/burrowbop/state";

// The stored text's length in UTF-8 bytes, or -1 when nothing is stored
// (or the browser gives no storage).
EM_JS(int, web_stored_state_length, (), {
    try {
        var text = window.localStorage.getItem('burrowbop.state');
        return text === null ? -1 : lengthBytesUTF8(text);
    } catch (e) {
        console.warn('burrowbop: the browser keeps no storage for this page (' + e.message +
                     '); the level reached is not kept');
        return -1;
    }
});

// Copies the stored text into buffer (size bytes with room for a final 0).
EM_JS(void, web_stored_state_copy, (char* buffer, int size), {
    var text = '';
    try {
        text = window.localStorage.getItem('burrowbop.state') || '';
    } catch (e) {
    }
    stringToUTF8(text, buffer, size);
});

EM_JS(void, web_store_state, (const char* text, int length), {
    try {
        window.localStorage.setItem('burrowbop.state', UTF8ToString(text, length));
    } catch (e) {
        if (!Module.burrowbopStorageWarned)
            console.warn('burrowbop: the browser would not keep the level reached (' + e.message + ')');
        Module.burrowbopStorageWarned = true;
    }
});

// The state file as last seen: a new inode or time is a new write.
static struct stat lastSeen = {};

static bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtime == b.st_mtime;
}

static bool readAll(const char* path, std::string& text) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Before main: the stored text becomes the state file, and the game looks
// for its state there (XDG_STATE_HOME, as on the desktop).
static void restoreStoredState() {
    setenv("XDG_STATE_HOME", kStorageFolder, 1);
    mkdir(kStorageFolder, 0700);
    mkdir("/browser-storage/burrowbop", 0700);
    int length = web_stored_state_length();
    if (length < 0) return;
    std::string text((size_t)length + 1, '\0');
    web_stored_state_copy(&text[0], length + 1);
    text.resize((size_t)length);
    FILE* f = std::fopen(kStateFile, "wb");
    if (!f) return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    stat(kStateFile, &lastSeen);
}

static const struct RestoreAtStart {
    RestoreAtStart() { restoreStoredState(); }
} restoreAtStart;

void webKeepStoredState() {
    struct stat now;
    if (stat(kStateFile, &now) != 0 || sameFile(now, lastSeen)) return;
    std::string text;
    if (!readAll(kStateFile, text)) return;
    lastSeen = now;
    web_store_state(text.data(), (int)text.size());
}
