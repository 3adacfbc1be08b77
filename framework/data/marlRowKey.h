// The key (marluid) of a new row: the time stamp YYYYMMDDhhmmssmmm, then the station part of this
// process, then the process's insert counter. Stations that insert in the same millisecond with
// the same counter still make different keys, and a key still begins with the moment it was made.
#pragma once

#include <cstdint>
#include <string>

// Digits of the station part and the longest key made (a 32-bit counter): within the 40
// characters of the key column.
constexpr int kRowKeyStationDigits = 10;
constexpr int kRowKeyLongest = 17 + kRowKeyStationDigits + 10;

// This process's station part: drawn from the system's random source on first use, and again
// in a child forked from a process that had one.
const std::wstring& rowKeyStationPart();

// Replaces out with the key of a row made at `stamp` (17 digits), taking the next value of the
// process's counter, which every connection of the process shares.
void makeRowKey(std::wstring& out, const std::wstring& stamp);
