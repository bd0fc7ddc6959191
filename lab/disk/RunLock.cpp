#include "lab/disk/RunLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// The holder's process number as it wrote it, or an empty string.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return "";
    std::string holder(text, static_cast<std::size_t>(got));
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    return holder.find_first_not_of("0123456789") == std::string::npos ? holder : "";
}

// A reader that looks whether the lock is held (FolderHolder) holds it
// shared for a moment: a run starting meanwhile tries again this many times,
// a millisecond apart, before it takes the folder for another run's.
constexpr int lockAttempts = 20;
constexpr useconds_t lockAttemptPause = 1000;

// flock(LOCK_EX | LOCK_NB), tried again over a reader's moment.
int LockExclusive(int handle) {
    for (int attempt = 1;; ++attempt) {
        if (flock(handle, LOCK_EX | LOCK_NB) == 0) return 0;
        if (errno != EWOULDBLOCK || attempt == lockAttempts) return -1;
        usleep(lockAttemptPause);
    }
}

}  // namespace

std::string FolderHolder(const std::string& dir, const std::string& fileName) {
    const std::string file = (std::filesystem::path(dir) / fileName).string();
    const int handle = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) return "";
    std::string holder;
    if (flock(handle, LOCK_SH | LOCK_NB) == 0) {
        flock(handle, LOCK_UN);
    } else if (errno == EWOULDBLOCK) {
        holder = HolderOf(handle);
        if (holder.empty()) holder = "?";
    }
    close(handle);
    return holder;
}

std::string RunLock::Take(const std::string& dir, const std::string& fileName) {
    Release();
    const std::string file = (std::filesystem::path(dir) / fileName).string();
    // The holder removes the file as it lets go: a lock taken on a file that
    // was removed meanwhile is not the folder's lock, so it is taken again.
    while (true) {
        const int handle = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (handle < 0) return "cannot create " + file + ": " + std::strerror(errno);
        if (LockExclusive(handle) != 0) {
            const int error = errno;
            const std::string holder = HolderOf(handle);
            close(handle);
            if (error != EWOULDBLOCK) return "cannot lock " + file + ": " + std::strerror(error);
            return dir + " is in use by another run" + (holder.empty() ? "" : " (process " + holder + ")") +
                   "; wait for it to end, or choose another --out";
        }
        struct stat opened {};
        struct stat named {};
        if (fstat(handle, &opened) == 0 && stat(file.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
            opened.st_ino == named.st_ino) {
            fd = handle;
            path = file;
            break;
        }
        close(handle);
    }
    const std::string holder = std::to_string(static_cast<long>(getpid())) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, holder.data(), holder.size(), 0) != static_cast<ssize_t>(holder.size())) {
        Release();
        return "cannot write " + file;
    }
    return "";
}

void RunLock::Release() {
    if (fd < 0) return;
    // Removed while still held, so that whoever opens the name next makes a
    // new file and locks that.
    unlink(path.c_str());
    close(fd);
    fd = -1;
    path.clear();
}
