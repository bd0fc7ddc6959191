# What the Slurm tests depend on: a one-node cluster's daemons and clients,
# and munge. With TAVIR_SLURM_TESTS on (the default, and always under
# scripts/test.sh) every one of them must be there, and configuring stops with
# the names of the missing ones and their Debian packages, which
# `scripts/setup.sh --tests` installs.
include(${CMAKE_CURRENT_LIST_DIR}/TavirMissingPrograms.cmake)
set(tavir_missing "")
tavir_missing_programs(tavir_missing munged munge mungekey munge munge munge slurmctld slurmctld slurmd slurmd
                       sbatch slurm-client squeue slurm-client scontrol slurm-client sinfo slurm-client ss iproute2)
tavir_stop_if_missing(tavir_missing "The Slurm tests cannot run"
                      "Run scripts/setup.sh --tests, or configure with -DTAVIR_SLURM_TESTS=OFF to build without them.")
