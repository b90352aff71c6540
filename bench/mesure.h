// Measuring helpers shared by the benchmark's programs: wall clock, peak resident memory and medians.
#ifndef VIRELUNE_BENCH_MESURE_H
#define VIRELUNE_BENCH_MESURE_H

#include <vector>

// Wall-clock time in milliseconds on the machine's monotonic clock, whose origin every process shares:
// a time printed by one program can be subtracted from a time read by another.
double MaintenantMs();

// Peak resident memory of this process (VmHWM) in MiB; -1 when /proc/self/status cannot be read.
double PicMemoireMo();

// Bytes the allocator has handed out and not yet had back (mallinfo2), in MiB: unlike the resident
// memory it does not move with fragmentation, so a flat figure over many reloads means no leak.
double TasUtiliseMo();

// Processor time this process has used so far, every thread counted (the renderer's own with the game's),
// in milliseconds.
double TempsProcesseurMs();

// Median of the values (mean of the two middle ones for an even count); 0 for none.
double Mediane(std::vector<double> valeurs);

#endif
