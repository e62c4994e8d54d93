#pragma once
// A fingerprint of where a run ended, for telling whether two runs repeated each other exactly:
// 64-bit FNV-1a over the exact bytes of
//
//   the frame count (int64);
//   for each live object in creation order: its name (length as uint64, then the bytes), its own
//   active flag (one byte, 0 or 1), its world position (x, y, z), world rotation (w, x, y, z) and
//   lossy scale (x, y, z) as 32-bit floats;
//   the number of those objects (uint64);
//   the shared random source's four 32-bit state words.
//
// Integers go in least significant byte first and floats as their IEEE-754 bit patterns, so the
// same state gives the same hash on any machine; 0 and -0 differ, which a repeatable run never mixes.
//
//   std::printf("state hash %s\n", FormatStateHash(StateHash(engine)).c_str());
#include <cstdint>
#include <string>

namespace nw {

class Engine;

std::uint64_t StateHash(const Engine& engine);
// Sixteen lower-case hexadecimal digits.
std::string FormatStateHash(std::uint64_t hash);

}  // namespace nw
