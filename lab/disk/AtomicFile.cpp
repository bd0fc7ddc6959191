#include "lab/disk/AtomicFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "lab/core/StopState.hpp"

namespace {

[[noreturn]] void Fail(const std::string& temporary, const std::string& path, int error) {
    std::remove(temporary.c_str());
    throw std::runtime_error("cannot write " + path + ": " + std::strerror(error));
}

// Flushes an open file to the disk and closes it; the errno of the first
// failure, or 0. A full disk may show up only here, at the flush or the close.
int SyncAndClose(int fd) {
    int error = 0;
    if (::fsync(fd) != 0 && errno != EINVAL) error = errno;  // EINVAL: a file system without fsync
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// The last step of every write: the checked temporary takes its name, unless
// a stop signal came meanwhile.
void RenameTemporary(const std::string& temporary, const std::string& path) {
    if (WritesStopped()) {
        std::remove(temporary.c_str());
        throw StoppedWhileWriting("stopped while writing " + path);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) Fail(temporary, path, errno);
}

}  // namespace

std::string TemporaryPath(const std::string& path, long pid) { return path + ".tmp" + std::to_string(pid); }

bool IsTemporaryFileName(const std::string& name) {
    const std::size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0 || at + 4 == name.size()) return false;
    return name.find_first_not_of("0123456789", at + 4) == std::string::npos;
}

long ProcessOfTemporaryFileName(const std::string& name) {
    if (!IsTemporaryFileName(name)) return -1;
    const std::string digits = name.substr(name.rfind(".tmp") + 4);
    if (digits.size() > 18) return -1;  // no process number is that long
    return std::stol(digits);
}

std::string TemporaryNameFor(const std::string& path) {
    const std::string temporary = TemporaryPath(path, static_cast<long>(getpid()));
    NoteTemporaryFile(temporary.c_str());
    return temporary;
}

void CommitTemporary(const std::string& temporary, const std::string& path) {
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(temporary, path, errno);
    if (const int error = SyncAndClose(fd)) Fail(temporary, path, error);
    RenameTemporary(temporary, path);
}

void WriteFileAtomically(const std::string& path, const std::string& content) {
    const std::string temporary = TemporaryNameFor(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail(temporary, path, errno);
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : ENOSPC;
            ::close(fd);
            Fail(temporary, path, error);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (const int error = SyncAndClose(fd)) Fail(temporary, path, error);
    RenameTemporary(temporary, path);
}
