// Handing a finished PDF on: to a CUPS destination as one job, or into a ".pdf" file.
#pragma once

#include <string>

namespace platform::printing {

struct SubmitOptions {
    // Wait until the job has completed; a job still not done by then is cancelled and reported.
    // The time counts from the connection on, and leaves room for the cancel, so that the whole
    // call is over within 2 s.
    bool waitForCompletion = false;
    int completionTimeoutMs = 1900;
};

// The destination's name goes to CUPS as an IPP attribute only. False with the reason; a job that
// was created and then failed is cancelled.
bool submitPdf(const std::string& destination, const std::string& title, const std::string& pdf,
               const SubmitOptions& options, std::string& error);

// Written to a new file beside the target (mode 0600, created exclusively) and moved over the
// target only when complete, so that a failed write leaves no partial file and a symbolic link at
// the target is replaced, never followed.
bool writePdfFile(const std::string& path, const std::string& pdf, std::string& error);

} // namespace platform::printing
