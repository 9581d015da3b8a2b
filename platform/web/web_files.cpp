// web_files.cpp -- the page's made levels and deflate step.
//
// The workshop keeps its slots as on the desktop (slotNN.level,
// slotNN.solution, written through a temporary file and a rename) in the
// page's memory file system under /browser-storage/burrowbop/levels. Before
// the game starts, every file stored in the browser (localStorage, key
// "burrowbop.levels/NAME", the bytes in base64) is put back there; each
// file the game puts in place is stored again at once. What is stored is
// judged by the workshop, as a file on the desktop is: damaged data costs
// one line, the slot shows empty and its stored data stays as it is.
//
// Share codes are deflated and read by our own zlib streams
// (platform/deflate_own.cpp): the page links no zlib.
#include <emscripten.h>
#include <sys/stat.h>

#include <string>

#include "platform/deflate_own.h"
#include "web_internal.h"

static const char* const kLevelsFolder = "/browser-storage/burrowbop/levels";

std::string madeLevelsFolder() { return kLevelsFolder; }

bool compressBytes(const std::string& in, std::string& out) { return ownCompressBytes(in, out); }
bool expandBytes(const std::string& in, std::string& out, size_t maxBytes) {
    return ownExpandBytes(in, out, maxBytes);
}

// Every stored file into `folder`. A name that is not a plain file name is
// named once on the console and skipped; text that is not base64 is put
// there as it is (the workshop then finds it damaged).
EM_JS(void, web_restore_made_levels, (const char* folder), {
    var dir = UTF8ToString(folder), prefix = 'burrowbop.levels/', keys = [];
    try {
        for (var i = 0; i < window.localStorage.length; i++) {
            var key = window.localStorage.key(i);
            if (key && key.indexOf(prefix) === 0) keys.push(key);
        }
    } catch (e) {
        return;  // no storage: the state's restore says so once
    }
    keys.forEach(function(key) {
        var name = key.substring(prefix.length);
        if (!/^[A-Za-z0-9_.-]+$/.test(name) || name === '.' || name === '..') {
            console.warn('burrowbop: stored "' + key + '" is not a file of the workshop (left as it is)');
            return;
        }
        var text = window.localStorage.getItem(key) || String(), bytes;
        try {
            var raw = atob(text);
            bytes = new Uint8Array(raw.length);
            for (var j = 0; j < raw.length; j++) bytes[j] = raw.charCodeAt(j);
        } catch (e) {
            bytes = text;
        }
        try {
            FS.writeFile(dir + '/' + name, bytes);
        } catch (e) {
            console.warn('burrowbop: stored "' + key + '" could not be restored (' + e.message + ')');
        }
    });
});

EM_JS(void, web_store_made_level, (const char* name, const char* bytes, int length), {
    var text = String();
    for (var i = 0; i < length; i++) text += String.fromCharCode(HEAPU8[bytes + i]);
    try {
        window.localStorage.setItem('burrowbop.levels/' + UTF8ToString(name), btoa(text));
    } catch (e) {
        if (!Module.burrowbopLevelsWarned)
            console.warn('burrowbop: the browser would not keep the levels of the workshop (' + e.message + ')');
        Module.burrowbopLevelsWarned = true;
    }
});

static void storeMadeLevelFile(const std::string& path, const std::string& bytes) {
    std::string folder = std::string(kLevelsFolder) + "/";
    if (path.compare(0, folder.size(), folder) != 0) return;
    web_store_made_level(path.c_str() + folder.size(), bytes.data(), (int)bytes.size());
}

static const struct RestoreLevelsAtStart {
    RestoreLevelsAtStart() {
        mkdir("/browser-storage", 0700);
        mkdir("/browser-storage/burrowbop", 0700);
        mkdir(kLevelsFolder, 0700);
        web_restore_made_levels(kLevelsFolder);
        fileWrittenHook = storeMadeLevelFile;
    }
} restoreLevelsAtStart;
