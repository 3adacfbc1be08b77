// Handing a finished document on: to a CUPS destination as one job, or a PDF into a ".pdf" file.
#pragma once

#include <string>

namespace platform::printing {

struct SubmitOptions {
    // Wait until the job has completed, at most this long from the connection on. A job that
    // the server took is never cancelled: one still not done by then is left to the server.
    bool waitForCompletion = false;
    int completionTimeoutMs = 1900;
    // The MIME type of the bytes: a PDF for a queue's driver, or raw bytes for the printer itself.
    std::string documentFormat = "application/pdf";
    // The page the document was drawn for, as a PWG media name (see mediaName): a queue's driver
    // then prints on that page instead of its own default. Empty names none.
    std::string media;
};

enum class SubmitOutcome {
    Failed,        // refused, not taken whole, not printed, or the printer is stopped or unreachable
    Done,          // taken (and printed, when waited for)
    StillPrinting, // taken, and still printing when the wait ended
    Held,          // taken, but the printer is stopped or unreachable: the job waits in its queue
};

// The destination's name goes to CUPS as an IPP attribute only. The reason with Failed and
// StillPrinting; a job that was created but whose document was not taken is cancelled, one that
// was taken stays with the server whatever the printer does.
SubmitOutcome submitDocument(const std::string& destination, const std::string& title,
                             const std::string& document, const SubmitOptions& options, std::string& error);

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
