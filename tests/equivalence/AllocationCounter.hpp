#pragma once

// Every operator new of the test program counts here (AllocationCounter.cpp
// replaces the global allocation functions).
long AllocationCount();
