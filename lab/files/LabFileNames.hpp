#pragma once

#include <string>

// The names of the files the lab writes, so that --force can empty a folder
// of an earlier run's files, and of those only: a file of the user's beside
// them stays. Every writer of a new kind of file adds its name here.

// A file at the top of a run's folder: run.json, run.lock, sweep.csv and the
// sweep's plots.
bool IsRunFileName(const std::string& name);

// A file of one setting's folder (the run's folder itself for a run without a
// sweep): summary.json, the CSV files and the plots.
bool IsSettingFileName(const std::string& name);

// A file of a setting's replicas/ or well_mixed/ folder: rNNNNN.json.
bool IsReplicaFileName(const std::string& name);
// The replica a file of that name holds (NNNNN), or -1 for another name.
int ReplicaOfFileName(const std::string& name);

// A temporary file of a write in progress: NAME.tmpPID.
bool IsTemporaryFileName(const std::string& name);
// The process that writes a temporary file of that name (PID), or -1 for
// another name.
long ProcessOfTemporaryFileName(const std::string& name);

// A setting's folder inside a sweep's folder: NAME=VALUE, joined by '_'.
bool IsSettingFolderName(const std::string& name);
