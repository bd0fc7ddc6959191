// web_lab_trace_step_growth: a step-growth lab replica, traced (LabReplicaTrace.cpp).
#include "lab/step_growth_lab/StepGrowthLabModel.hpp"
#include "tests/web/LabReplicaTrace.hpp"

int main(int argc, char** argv) { return TraceLabReplica(stepGrowthLabModel, argc, argv); }
