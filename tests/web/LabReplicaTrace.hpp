#pragma once

struct LabModel;

// The main of web_lab_trace_MODEL (LabReplicaTrace.cpp) for one model.
int TraceLabReplica(const LabModel& model, int argc, char** argv);
