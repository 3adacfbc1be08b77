/*
 * Reads one stream out of a compound file, or writes a file with one stream, through libgsf
 * objects held by owning handles. Both readers turn their source, a path or a block of memory,
 * into a GsfInput and share readFrom(), which opens the container, finds the stream and copies it.
 * Writing goes from the file sink to the container to the stream, and closes them in the opposite
 * order. Failures come back as false.
 */
#include "CompoundFile.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

// Each GObject of libgsf is held by one of these and released with its holder.
struct ObjectRelease {
    void operator()(void* object) const {
        if (object != nullptr)
            g_object_unref(object);
    }
};
template <class T> using GsfHandle = std::unique_ptr<T, ObjectRelease>;

void dropError(GError*& error) {
    if (error != nullptr)
        g_error_free(error);
    error = nullptr;
}

// The caller owns the returned object. Without an exact match, the first child in directory order
// that differs just in ASCII case is taken.
GsfInput* findChild(GsfInfile* root, const char* name) {
    if (GsfInput* exact = gsf_infile_child_by_name(root, name))
        return exact;
    const int count = gsf_infile_num_children(root);
    for (int i = 0; i < count; ++i) {
        const char* childName = gsf_infile_name_by_index(root, i);
        if (childName != nullptr && g_ascii_strcasecmp(childName, name) == 0)
            return gsf_infile_child_by_index(root, i);
    }
    return nullptr;
}

bool readFrom(GsfInput* file, const char* streamName, std::vector<uint8_t>& out) {
    out.clear();
    GError* error = nullptr;
    GsfHandle<GsfInfile> root(gsf_infile_msole_new(file, &error));
    dropError(error);
    if (!root)
        return false;
    GsfHandle<GsfInput> stream(findChild(root.get(), streamName));
    if (!stream)
        return false;
    // A directory entry may claim any size; no stream can hold more than the file around it.
    const gsf_off_t size = gsf_input_size(stream.get());
    if (size < 0 || size > gsf_input_size(file))
        return false;
    out.resize(static_cast<size_t>(size));
    size_t done = 0;
    while (done < out.size()) {
        // Reads at most 65536 bytes at a time: a stream of 150000 bytes takes pieces of 65536,
        // 65536 and 18928. An empty stream skips the loop and counts as success.
        const size_t piece = std::min<size_t>(out.size() - done, 1 << 16);
        if (gsf_input_read(stream.get(), piece, out.data() + done) == nullptr) {
            // The bytes read so far are dropped, so a failure does not leave a partial stream with
            // the caller.
            out.clear();
            return false;
        }
        done += piece;
    }
    return true;
}

} // namespace

bool readCompoundStream(const std::string& path, const char* streamName, std::vector<uint8_t>& out) {
    out.clear();
    GError* error = nullptr;
    GsfHandle<GsfInput> file(gsf_input_stdio_new(path.c_str(), &error));
    dropError(error);
    return file && readFrom(file.get(), streamName, out);
}

bool readCompoundStreamFromBytes(const uint8_t* data, size_t size, const char* streamName,
                                 std::vector<uint8_t>& out) {
    out.clear();
    if (data == nullptr || size == 0)
        return false;
    // FALSE leaves the buffer with the caller; the input reads from it in place and is released
    // before this function returns.
    GsfHandle<GsfInput> file(gsf_input_memory_new(data, static_cast<gsf_off_t>(size), FALSE));
    return file && readFrom(file.get(), streamName, out);
}

bool writeCompoundStream(const std::string& path, const char* streamName, const std::vector<uint8_t>& bytes) {
    GError* error = nullptr;
    GsfHandle<GsfOutput> sink(gsf_output_stdio_new(path.c_str(), &error));
    dropError(error);
    if (!sink)
        return false;
    GsfHandle<GsfOutfile> root(gsf_outfile_msole_new(sink.get()));
    if (!root)
        return false;
    bool written = false;
    {
        GsfHandle<GsfOutput> stream(gsf_outfile_new_child(root.get(), streamName, FALSE));
        if (stream) {
            // Empty data needs no write and counts as written.
            written = bytes.empty() || gsf_output_write(stream.get(), bytes.size(), bytes.data());
            // The close stands first in the expression so that it also runs after a failed write.
            written = gsf_output_close(stream.get()) && written;
        }
    }
    // The container and the file must close cleanly even after a failed stream.
    const bool rootClosed = gsf_output_close(GSF_OUTPUT(root.get()));
    // Closing a sink that is already closed would report failure, so its state is asked first.
    const bool sinkClosed = gsf_output_is_closed(sink.get()) || gsf_output_close(sink.get());
    return written && rootClosed && sinkClosed;
}

} // namespace platform
