#pragma once

#include <string>

// Every name and path of a run's folder, so that each is spelt once, and
// the recognisers with which --force empties a folder of an earlier run's
// files, and of those only: a file of the user's beside them stays. Every
// writer of a new kind of file adds its name here. A temporary file of a
// write in progress, NAME.tmpPID, is the disk's (TemporaryPath,
// IsTemporaryFileName and ProcessOfTemporaryFileName, lab/disk/AtomicFile.hpp).

// At the top of a run's folder.
constexpr const char* runRecordFile = "run.json";
constexpr const char* runLockFile = "run.lock";
constexpr const char* sweepTableFile = "sweep.csv";

// In a setting's folder (the run's folder itself for a run without a sweep).
constexpr const char* summaryFile = "summary.json";
constexpr const char* seriesFile = "series.csv";
constexpr const char* distributionFile = "distribution.csv";
constexpr const char* wellMixedSeriesFile = "well_mixed.csv";
constexpr const char* wellMixedDistributionFile = "well_mixed_distribution.csv";
constexpr const char* kEffFile = "k_eff.csv";
constexpr const char* wellMixedEqualConversionFile = "well_mixed_equal_conversion.csv";
// The folders of a setting's numbered records: the box's replicas, and the
// well-mixed replicas of each box replica.
constexpr const char* replicasFolder = "replicas";
constexpr const char* wellMixedFolder = "well_mixed";

// "replicas/r00042.json" for index 42 in folder "replicas", relative to the
// setting's folder.
std::string RecordFileName(const char* folder, int index);
// The box's replica file, "replicas/r00042.json" for replica 42.
std::string ReplicaFileName(int replica);
// The well-mixed replicas of box replica 42: "well_mixed/r00042.json".
std::string WellMixedReplicaFileName(int boxReplica);
// The index a record file's name holds, 42 for "r00042.json"; -1 for any
// other name.
int ReplicaOfFileName(const std::string& name);
// "distribution_at_0.5.csv": the distribution when the conversion first
// reached `target`.
std::string SnapshotFileName(double target);

// A file at the top of a run's folder: run.json, run.lock, sweep.csv and the
// sweep's plots.
bool IsRunFileName(const std::string& name);

// A file of one setting's folder: summary.json, the CSV files and the plots.
bool IsSettingFileName(const std::string& name);

// A file of a setting's replicas/ or well_mixed/ folder: rNNNNN.json.
bool IsReplicaFileName(const std::string& name);

// A setting's folder inside a sweep's folder: NAME=VALUE, joined by '_'.
bool IsSettingFolderName(const std::string& name);
