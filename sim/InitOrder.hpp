#pragma once

// Static initialisation order of the program-wide globals, which live in
// several translation units: the random source first, then the globals that
// both programs share, then each program's own.
#if defined(__GNUC__)
#define TAVIR_INIT_ORDER(rank) __attribute__((init_priority(rank)))
#else
#define TAVIR_INIT_ORDER(rank)
#endif

#define TAVIR_INIT_RANDOM TAVIR_INIT_ORDER(1001)
#define TAVIR_INIT_SHARED TAVIR_INIT_ORDER(1002)
#define TAVIR_INIT_PROGRAM TAVIR_INIT_ORDER(1003)
