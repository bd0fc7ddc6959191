# What the Slurm tests depend on: a one-node cluster's daemons and clients,
# and munge. With TAVIR_SLURM_TESTS on (the default, and always under
# scripts/test.sh) every one of them must be there, and configuring stops with
# the names of the missing ones and their Debian packages, which
# `scripts/setup.sh --tests` installs.
set(tavir_missing "")
foreach(part "munged;munge" "mungekey;munge" "munge;munge" "slurmctld;slurmctld" "slurmd;slurmd" "sbatch;slurm-client"
             "squeue;slurm-client" "scontrol;slurm-client" "sinfo;slurm-client" "ss;iproute2")
  list(GET part 0 program)
  list(GET part 1 package)
  find_program(TAVIR_${program}_PROGRAM ${program} PATHS /usr/sbin /sbin)
  if(NOT TAVIR_${program}_PROGRAM)
    list(APPEND tavir_missing "the program ${program} (${package})")
  endif()
endforeach()
if(tavir_missing)
  list(JOIN tavir_missing "\n  " text)
  message(FATAL_ERROR "The Slurm tests cannot run; missing:\n  ${text}\n"
                      "Run scripts/setup.sh --tests, or configure with -DTAVIR_SLURM_TESTS=OFF to build without them.")
endif()
