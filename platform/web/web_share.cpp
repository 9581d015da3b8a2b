// web_share.cpp -- sharing a level on the page: the address that opens a
// level code (#level=CODE), read at start-up and on every change of the
// address, and the clipboard through the browser.
//
// Copy: navigator.clipboard.writeText, called in the frame after the key or
// click that asked (still inside the browser's user-gesture window); once
// it is done, "link copied" shows beside a tick for two seconds; where the
// browser refuses, a small panel over the picture shows the address,
// selected, for a parent to copy by hand. Paste: Ctrl+V is the browser's
// own paste (the game's keys leave it alone), caught before the frame that
// sees the keys; the paste button asks navigator.clipboard.readText, whose
// answer comes a moment later and is pasted then (clipboardAnswerArrived);
// where that is refused, the panel asks for the address to be pasted into
// its field. Both a bare code and a whole address are taken: the game reads
// the code out of an address (levelCodeOfText below).
#include <emscripten.h>

#include <string>

#include "web_internal.h"

// Module.burrowbopShare: what the browser's events left for the game.
//   pasted   text waiting for clipboardText (null: none)
//   arrived  an answer came after clipboardText said "later"
//   asking   the browser (or the panel) is being asked
//   address  a level code from the page's address not yet taken (null: none)
EM_JS(void, web_share_install, (), {
    var share = Module.burrowbopShare =
        {pasted : null, pastedAt : 0, arrived : false, asking : false, address : null, panel : null};
    var codeOf = function(hash) {
        var m = /^#(?:.*&)?level=([^&]*)/.exec(hash || String());
        if (!m) return null;
        try {
            return decodeURIComponent(m[1]);
        } catch (e) {
            return m[1];
        }
    };
    share.address = codeOf(window.location.hash);
    window.addEventListener('hashchange', function() {
        var code = codeOf(window.location.hash);
        if (code !== null) share.address = code;
    });
    // Text waiting for the game: a paste the game does not take at once
    // (Ctrl+V on a screen that pastes nothing) is forgotten.
    share.put = function(text) {
        share.pasted = text;
        share.pastedAt = performance.now();
    };
    document.addEventListener('paste', function(e) {
        if (share.panel && share.panel.contains(e.target)) return;  // the panel's own field
        share.put(e.clipboardData ? e.clipboardData.getData('text/plain') : String());
    });

    // The panel: a line for the parent, a field, and a button that closes it.
    // Keys typed there stay there (the game sees none of them).
    share.openPanel = function(copying, text) {
        if (share.panel) share.panel.remove();
        var panel = document.createElement('div');
        panel.id = 'share-panel';
        panel.setAttribute('role', 'dialog');
        panel.style.cssText = 'position:fixed;left:50%;top:40%;transform:translate(-50%,-50%);z-index:10;' +
                              'background:#fff8e0;color:#222;border:4px solid #d08020;border-radius:12px;' +
                              'padding:16px;font:18px sans-serif;width:min(90vw,640px);box-sizing:border-box';
        var line = document.createElement('div');
        line.textContent = copying ? 'The address of this level: copy it to share the level.'
                                   : 'Paste the address of a level (or its code) here.';
        var field = document.createElement('input');
        field.id = 'share-field';
        field.type = 'text';
        field.value = copying ? text : String();
        field.readOnly = copying;
        field.style.cssText = 'display:block;width:100%;box-sizing:border-box;margin:12px 0;font:16px monospace;' +
                              'padding:8px';
        var ok = document.createElement('button');
        ok.id = 'share-ok';
        ok.textContent = '\u2714';
        ok.style.cssText = 'font:28px sans-serif;padding:4px 24px;min-width:25%';
        panel.append(line, field, ok);
        var close = function(take) {
            if (!copying && take && field.value.trim() !== String()) {
                share.put(field.value);
                share.arrived = true;
            }
            share.asking = false;
            panel.remove();
            share.panel = null;
            var canvas = document.getElementById('canvas');
            if (canvas) canvas.focus();
        };
        ok.addEventListener('click', function() { close(true); });
        field.addEventListener('paste', function() { setTimeout(function() { close(true); }, 0); });
        ['keydown', 'keyup', 'keypress'].forEach(function(type) {
            panel.addEventListener(type, function(e) {
                e.stopPropagation();
                if (type === 'keydown' && (e.key === 'Enter' || e.key === 'Escape')) close(e.key === 'Enter');
            });
        });
        document.body.appendChild(panel);
        share.panel = panel;
        field.focus();
        if (copying) field.select();
    };
});

EM_JS(void, web_share_copy, (const char* text), {
    var share = Module.burrowbopShare, value = UTF8ToString(text);
    var refused = function(why) {
        console.warn('burrowbop: the browser would not take the address of the level on its clipboard (' + why +
                     '); it is shown to copy by hand');
        share.openPanel(true, value);
    };
    // Copied: a tick and, for a parent, the words, for two seconds.
    var copied = function() {
        var note = document.getElementById('share-copied') || document.createElement('div');
        note.id = 'share-copied';
        note.setAttribute('role', 'status');
        note.textContent = '\u2714 link copied';
        note.style.cssText = 'position:fixed;left:50%;top:8px;transform:translateX(-50%);z-index:10;' +
                             'pointer-events:none;background:#2eb246;color:#fff;border-radius:10px;' +
                             'padding:6px 16px;font:bold 20px sans-serif';
        document.body.appendChild(note);
        clearTimeout(share.copiedTimer);
        share.copiedTimer = setTimeout(function() { note.remove(); }, 2000);
    };
    try {
        navigator.clipboard.writeText(value).then(copied, function(e) { refused(e.message); });
    } catch (e) {
        refused(e.message);
    }
});

// 1: `text` is filled (the length in *length); 0: nothing now, the browser
// is asked (or the panel opened) and the answer comes later.
EM_JS(int, web_share_take_pasted, (), {
    var share = Module.burrowbopShare;
    if (share.pasted !== null && performance.now() - share.pastedAt < 2000) return 1;
    share.pasted = null;
    if (share.asking) return 0;
    share.asking = true;
    var answered = false;
    var refused = function(why) {
        if (answered) return;
        answered = true;
        console.warn('burrowbop: the browser would not give its clipboard (' + why + '); a field asks for the code');
        share.openPanel(false, String());
    };
    try {
        navigator.clipboard.readText().then(function(text) {
            if (answered) return;
            answered = true;
            share.put(text);
            share.arrived = true;
            share.asking = false;
        }, function(e) { refused(e.message); });
        setTimeout(function() { refused('no answer'); }, 4000);  // a question the browser never asks
    } catch (e) {
        refused(e.message);
    }
    return 0;
});

// Moves a waiting text (pasted or from the address) into the game's memory:
// its length in UTF-8 bytes first, then the bytes.
EM_JS(int, web_share_length, (int fromAddress), {
    var share = Module.burrowbopShare, text = fromAddress ? share.address : share.pasted;
    return text === null ? -1 : lengthBytesUTF8(text);
});
EM_JS(void, web_share_copy_out, (int fromAddress, char* buffer, int size), {
    var share = Module.burrowbopShare;
    stringToUTF8((fromAddress ? share.address : share.pasted) || String(), buffer, size);
    if (fromAddress)
        share.address = null;
    else
        share.pasted = null;
});
EM_JS(int, web_share_asking, (), { return Module.burrowbopShare.asking ? 1 : 0; });
EM_JS(int, web_share_arrived, (), {
    var share = Module.burrowbopShare, arrived = share.arrived;
    share.arrived = false;
    return arrived ? 1 : 0;
});
EM_JS(int, web_page_address_length, (), { return lengthBytesUTF8(window.location.href.split('#')[0]); });
EM_JS(void, web_page_address, (char* buffer, int size), {
    stringToUTF8(window.location.href.split('#')[0], buffer, size);
});

static void installOnce() {
    static bool installed = false;
    if (!installed) web_share_install();
    installed = true;
}

static bool takeText(int fromAddress, std::string& text) {
    text.clear();
    int length = web_share_length(fromAddress);
    if (length < 0) return false;
    std::string buffer((size_t)length + 1, '\0');
    web_share_copy_out(fromAddress, &buffer[0], length + 1);
    buffer.resize((size_t)length);
    text.swap(buffer);
    return true;
}

// A whole address is taken for its #level=CODE part, anything else as it is.
static std::string levelCodeOfText(const std::string& text) {
    size_t at = text.find("#level=");
    if (at == std::string::npos) at = text.find("&level=");
    if (at == std::string::npos) return text;
    std::string code = text.substr(at + 7);
    size_t end = code.find_first_of("&# \t\r\n");
    return end == std::string::npos ? code : code.substr(0, end);
}

bool setClipboardText(const std::string& text) {
    installOnce();
    web_share_copy(text.c_str());
    return true;
}

bool clipboardText(std::string& text) {
    installOnce();
    text.clear();
    if (!web_share_take_pasted()) return false;
    std::string pasted;
    takeText(0, pasted);
    size_t a = pasted.find_first_not_of(" \t\r\n"), b = pasted.find_last_not_of(" \t\r\n");
    text = levelCodeOfText(a == std::string::npos ? "" : pasted.substr(a, b - a + 1));
    return true;
}

bool clipboardAnswerComing() {
    installOnce();
    return web_share_asking() != 0;
}

bool clipboardAnswerArrived() {
    installOnce();
    return web_share_arrived() != 0;
}

std::string levelAddress(const std::string& code) {
    int length = web_page_address_length();
    std::string address((size_t)length + 1, '\0');
    web_page_address(&address[0], length + 1);
    address.resize((size_t)length);
    return address + "#level=" + code;
}

bool addressedLevelCode(std::string& code) {
    installOnce();
    return takeText(1, code);
}
