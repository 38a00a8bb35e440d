#pragma once
// The page cache of a folder's files, for the benchmarks of a cold start.

#include <cstdint>
#include <string>

// The bytes of the regular files in dir that are in the page cache now.
std::uint64_t ResidentBytes(const std::string& dir);

// Evicts the regular files of dir from the page cache (vmtouch -e; no other file is touched),
// or with touch reads them all in (vmtouch -t). False when vmtouch failed or is missing.
bool EvictOrTouch(const std::string& dir, bool touch);

// The folder of the system dictionary the program would choose with SORONE_DICTIONARY set to
// forced ("unidic" or "ipadic"); empty when there is none. Leaves SORONE_DICTIONARY set.
std::string DictionaryFolder(const char* forced);

// This process's bytes read from the disk (/proc/self/io), or -1.
long long ProcessReadBytes();

// This process's CPU time so far (user and system), in seconds.
double ProcessCpuSeconds();
