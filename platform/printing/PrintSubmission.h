// Handing a finished document on: to a CUPS destination as one job, or a PDF into a ".pdf" file.
#pragma once

#include <string>

namespace platform::printing {

struct SubmitOptions {
    // Wait until the job has completed; a job still not done by then is cancelled and reported.
    // The time counts from the connection on, and leaves room for the cancel, so that the whole
    // call is over within 2 s.
    bool waitForCompletion = false;
    int completionTimeoutMs = 1900;
    // The MIME type of the bytes: a PDF for a queue's driver, or raw bytes for the printer itself.
    std::string documentFormat = "application/pdf";
};

// The destination's name goes to CUPS as an IPP attribute only. False with the reason; a job that
// was created and then failed is cancelled.
bool submitDocument(const std::string& destination, const std::string& title, const std::string& document,
                    const SubmitOptions& options, std::string& error);

// Written to a new file beside the target (mode 0600, created exclusively) and moved over the
// target only when complete, so that a failed write leaves no partial file and a symbolic link at
// the target is replaced, never followed.
// The folders on the way are checked as by checkFolderLinks.
bool writePdfFile(const std::string& path, const std::string& pdf, std::string& error);

// False with the reason when a folder on the way to the file is a symbolic link that someone other
// than the user or the system owns (a link planted to send the file elsewhere), or when
// `refuseLinkedFile` is set and the file itself is a symbolic link.
bool checkFolderLinks(const std::string& path, bool refuseLinkedFile, std::string& error);

} // namespace platform::printing
