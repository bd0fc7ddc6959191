#pragma once

#include <string>
#include <vector>

// The model's figures at one reaction pass (pass 0: the world as placed).
struct Sample {
    long pass = 0;
    std::vector<double> figures;
};

// The distribution when the conversion first reached a requested value.
struct Snapshot {
    double target = 0;      // the requested conversion
    long pass = 0;          // the pass at which it was reached
    double conversion = 0;  // the conversion at that pass
    std::vector<long> lengthCounts;
};

// Everything one replica measured. Plain data: written to and read from the
// replica's own file, and all that aggregation needs.
struct ReplicaResult {
    int replica = 0;
    bool complete = false;            // false when the run was stopped before its end
    long passes = 0;                  // reaction passes done
    std::vector<Sample> samples;      // every sampleEvery passes, and at the end
    std::vector<long> finalCounts;    // chain-length histogram at the end
    std::vector<Snapshot> snapshots;  // the requested conversions that were reached, in request order
    // The final world's fingerprint (sim/WorldFingerprint.hpp), 16
    // hexadecimal digits: every position's bits and every bond, so that two
    // runs that should be the same are seen to be, even where every figure
    // agrees. Empty for a replica stopped before its end and for a
    // well-mixed replica, which has no world.
    std::string worldFingerprint;
};
