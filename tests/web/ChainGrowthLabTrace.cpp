// web_lab_trace_chain_growth: a chain-growth lab replica, traced (LabReplicaTrace.cpp).
#include "lab/chain_growth_lab/ChainGrowthLabModel.hpp"
#include "tests/web/LabReplicaTrace.hpp"

int main(int argc, char** argv) { return TraceLabReplica(chainGrowthLabModel, argc, argv); }
