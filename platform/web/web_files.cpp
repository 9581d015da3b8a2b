// web_files.cpp -- the page's made levels and deflate step.
//
// The workshop keeps its slots as on the desktop (slotNN.level,
// slotNN.solution, written through a temporary file and a rename) in the
// page's memory file system under /browser-storage/burrowbop/levels (each
// child's levels folder beside it), kept in the browser's storage by
// web_storage.cpp.
//
// Share codes are deflated and read by our own zlib streams
// (platform/deflate_own.cpp): the page links no zlib.

#include <string>

#include "platform/deflate_own.h"
#include "web_internal.h"

std::string madeLevelsFolder() { return userDataFolder() + "/" + madeLevelsFolderName(); }

bool compressBytes(const std::string& in, std::string& out) { return ownCompressBytes(in, out); }
bool expandBytes(const std::string& in, std::string& out, size_t maxBytes) {
    return ownExpandBytes(in, out, maxBytes);
}
