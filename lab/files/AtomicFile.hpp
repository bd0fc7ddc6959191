#pragma once

#include <string>

// Writes `content` to a temporary file beside `path` and renames it onto
// `path`, so that no reader ever sees a half-written file. Throws
// std::runtime_error naming the file when it cannot be written.
void WriteFileAtomically(const std::string& path, const std::string& content);

// The temporary name WriteFileAtomically uses for `path` in this process
// (for writers, such as a plotting library, that write a file themselves).
std::string TemporaryNameFor(const std::string& path);
// Renames a finished temporary file onto `path`; throws on failure, and
// throws StoppedWhileWriting (removing the temporary) when a stop signal came
// since StopWritesOnSignal().
void CommitTemporary(const std::string& temporary, const std::string& path);
