#pragma once
// Page-cache advice for files that another library maps (MeCab maps its dictionary's files
// itself and gives out no addresses).
//
// A fault in a mapping that the kernel was told nothing about reads a whole read-ahead window
// around the page (128 KiB on many disks, several MiB on some), so a MeCab lookup that touches
// a few hundred scattered pages of a large connection matrix reads hundreds of MiB from a cold
// disk. Told that the mapping is read at random, the kernel reads only the pages touched.

#include <string>

// Advises random reads (MADV_RANDOM) for every mapping of this process of a file inside folder
// (the folder itself or below it; the folder's path may lead through symbolic links). Returns
// how many mappings were advised; 0 when there are none or /proc/self/maps cannot be read.
int AdviseRandomReads(const std::string& folder);
