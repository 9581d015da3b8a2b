// web_storage.cpp -- the page's user folder, kept in the browser's storage
// (localStorage) between visits.
//
// The game keeps its files as on the desktop (ground/progress.cpp: the
// level reached and the settings of each child's profile; the workshop:
// slotNN.level and slotNN.solution in each child's levels folder), here in
// the page's memory file system under /browser-storage/burrowbop, which is
// both userStateFolder() and userDataFolder(). Before the game starts,
// every stored file is put back there; each file the game puts in place
// (writeFileSafely) is stored again at once, and each it removes
// (removeUserFile) is forgotten.
//
// A file at burrowbop/PATH is stored under the key "burrowbop.PATH": the
// first child's state file under "burrowbop.state", as the page always
// kept it, its slots under "burrowbop.levels/NAME". Files in the levels
// folders ("levels", "levels-2", ...) are stored as base64 of their bytes;
// the state files, plain text, as they are. What is stored is judged by
// the game, as a file on the desktop is: damaged text costs one console
// warning, the profile or slot shows empty and its stored data stays as
// it is.
//
// A browser without storage (disabled, private mode) leaves the game
// without memory between visits, as before, with one warning.
#include <emscripten.h>
#include <sys/stat.h>

#include <string>

#include "web_internal.h"

static const char* const kStorageFolder = "/browser-storage";
static const char* const kUserFolder = "/browser-storage/burrowbop";

std::string userStateFolder() { return kUserFolder; }
std::string userDataFolder() { return kUserFolder; }

// Every stored "burrowbop.PATH" into `folder`/PATH, making its folders. A
// PATH that is not plain names (letters, digits, '_', '.', '-', parts not
// "." or "..") is named once on the console and skipped.
EM_JS(void, web_restore_user_files, (const char* folder), {
    var dir = UTF8ToString(folder), prefix = 'burrowbop.', keys = [];
    try {
        for (var i = 0; i < window.localStorage.length; i++) {
            var key = window.localStorage.key(i);
            if (key && key.indexOf(prefix) === 0) keys.push(key);
        }
    } catch (e) {
        console.warn('burrowbop: the browser keeps no storage for this page (' + e.message +
                     '); the level reached is not kept');
        return;
    }
    keys.forEach(function(key) {
        var path = key.substring(prefix.length), parts = path.split('/');
        var plain = parts.length <= 3 && parts.every(function(p) {
            return /^[A-Za-z0-9_.-]+$/.test(p) && p !== '.' && p !== '..';
        });
        if (!plain) {
            console.warn('burrowbop: stored "' + key + '" is not a file of the game (left as it is)');
            return;
        }
        var text = window.localStorage.getItem(key) || String(), bytes = text;
        if (/^levels/.test(parts[0])) {
            try {
                var raw = atob(text);
                bytes = new Uint8Array(raw.length);
                for (var j = 0; j < raw.length; j++) bytes[j] = raw.charCodeAt(j);
            } catch (e) {
                bytes = text;  // not base64: the workshop finds it damaged
            }
        }
        try {
            var at = dir;
            for (var k = 0; k + 1 < parts.length; k++) {
                at += '/' + parts[k];
                try { FS.mkdir(at); } catch (e) { /* already there */ }
            }
            FS.writeFile(dir + '/' + path, bytes);
        } catch (e) {
            console.warn('burrowbop: stored "' + key + '" could not be restored (' + e.message + ')');
        }
    });
});

EM_JS(void, web_store_user_file, (const char* path, const char* bytes, int length), {
    var name = UTF8ToString(path), text;
    if (/^levels/.test(name)) {
        text = String();
        for (var i = 0; i < length; i++) text += String.fromCharCode(HEAPU8[bytes + i]);
        text = btoa(text);
    } else {
        text = UTF8ToString(bytes, length);
    }
    try {
        window.localStorage.setItem('burrowbop.' + name, text);
    } catch (e) {
        if (!Module.burrowbopStorageWarned)
            console.warn('burrowbop: the browser would not keep the files of the game (' + e.message + ')');
        Module.burrowbopStorageWarned = true;
    }
});

EM_JS(void, web_forget_user_file, (const char* path), {
    try {
        window.localStorage.removeItem('burrowbop.' + UTF8ToString(path));
    } catch (e) {
    }
});

// The part of `path` inside the user folder, or "" when it is elsewhere.
static std::string insideUserFolder(const std::string& path) {
    std::string folder = std::string(kUserFolder) + "/";
    if (path.compare(0, folder.size(), folder) != 0) return "";
    return path.substr(folder.size());
}

static void storeUserFile(const std::string& path, const std::string& bytes) {
    std::string inside = insideUserFolder(path);
    if (!inside.empty()) web_store_user_file(inside.c_str(), bytes.data(), (int)bytes.size());
}

static void forgetUserFile(const std::string& path) {
    std::string inside = insideUserFolder(path);
    if (!inside.empty()) web_forget_user_file(inside.c_str());
}

// Before main: the stored files come back, and the game's writes and
// removals reach the storage from then on.
static const struct RestoreAtStart {
    RestoreAtStart() {
        mkdir(kStorageFolder, 0700);
        mkdir(kUserFolder, 0700);
        mkdir("/browser-storage/burrowbop/levels", 0700);
        web_restore_user_files(kUserFolder);
        fileWrittenHook = storeUserFile;
        fileRemovedHook = forgetUserFile;
    }
} restoreAtStart;
