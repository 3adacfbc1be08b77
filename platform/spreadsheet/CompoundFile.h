// One named stream of an OLE2 compound file, read and written through libgsf.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The whole stream of that name at the root of the compound file (the name matched ignoring
// ASCII letter case when no exact match exists). False when the file is missing, is not a
// compound file, lacks the stream, or declares a stream larger than the file itself.
bool readCompoundStream(const std::string& path, const char* streamName, std::vector<uint8_t>& out);
bool readCompoundStreamFromBytes(const uint8_t* data, size_t size, const char* streamName,
                                 std::vector<uint8_t>& out);

// Writes a compound file holding just that stream, replacing the file. False when it could not
// be written.
bool writeCompoundStream(const std::string& path, const char* streamName, const std::vector<uint8_t>& bytes);

} // namespace platform
