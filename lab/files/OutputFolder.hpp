#pragma once

#include <string>

// Refuses (with the one-line reason) an output folder that exists and is not
// empty unless `force`, or that cannot be created or written. With `force`,
// the replica files of an earlier run in its replicas/ folder are removed,
// since they would be taken for this run's.
std::string PrepareOutputFolder(const std::string& dir, bool force);

// Removes the replica files (replicas/r*) of one setting's folder.
void RemoveReplicaFiles(const std::string& settingDir);
