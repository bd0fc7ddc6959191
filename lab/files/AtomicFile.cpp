/*
 * Writes go to a temporary name first and reach the target only by a rename. The name is handed to
 * NoteTemporaryFile before a file is made under it, and the commit asks WritesStopped before
 * renaming. A failed commit removes the temporary and throws.
 */
#include "AtomicFile.hpp"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "StopState.hpp"

std::string TemporaryNameFor(const std::string& path) {
    // Beside the target, so that the rename stays within one file system; the
    // process number keeps concurrent workers apart.
    const std::string temporary = path + ".tmp" + std::to_string(static_cast<long>(getpid()));
    NoteTemporaryFile(temporary.c_str());
    return temporary;
}

void CommitTemporary(const std::string& temporary, const std::string& path) {
    if (WritesStopped()) {
        std::remove(temporary.c_str());
        throw StoppedWhileWriting("stopped while writing " + path);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot write " + path);
    }
}

void WriteFileAtomically(const std::string& path, const std::string& content) {
    const std::string temporary = TemporaryNameFor(path);
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) throw std::runtime_error("cannot write " + path);
        file.write(content.data(), static_cast<std::streamsize>(content.size()));
        // Flushed before the check, since a full disk may show only once the buffered bytes are
        // written out. The block's end closes the file before the rename.
        file.flush();
        if (!file) {
            file.close();
            std::remove(temporary.c_str());
            throw std::runtime_error("cannot write " + path);
        }
    }
    CommitTemporary(temporary, path);
}
