#pragma once

#include <string>

// Writes `content` to a temporary file beside `path`, checks every write, the
// flush to the disk (fsync) and the close, and only then renames it onto
// `path`, so that no reader ever sees a half-written or damaged file under
// its final name. Throws std::runtime_error naming the file and the reason
// (for example "No space left on device") when any step fails; the temporary
// is removed.
void WriteFileAtomically(const std::string& path, const std::string& content);

// The temporary name under which process `pid` writes `path`: PATH.tmpPID,
// beside it, so that the rename stays within one file system, and with the
// process number, which keeps concurrent workers apart.
std::string TemporaryPath(const std::string& path, long pid);
// Whether a file's name is a temporary one's, NAME.tmpPID: a write in
// progress, or left by a writer that was killed.
bool IsTemporaryFileName(const std::string& name);
// The process that writes a temporary file of that name (PID), or -1 for
// another name.
long ProcessOfTemporaryFileName(const std::string& name);

// The temporary name WriteFileAtomically uses for `path` in this process
// (for writers, such as a plotting library, that write a file themselves).
std::string TemporaryNameFor(const std::string& path);
// Flushes a temporary file that another writer wrote to the disk (fsync) and
// renames it onto `path`; removes it and throws, naming `path`, on failure.
// Check the temporary's content before committing it. Like
// WriteFileAtomically, throws StoppedWhileWriting (removing the temporary)
// when a stop signal came since StopWritesOnSignal().
void CommitTemporary(const std::string& temporary, const std::string& path);
