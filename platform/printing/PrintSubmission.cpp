/*
 * Hands finished document bytes to a CUPS queue or writes them to a PDF file. submitDocument
 * creates a job, sends the bytes as its only document and, when asked to, lets waitForJob poll the
 * job and its printer over the same connection until one of them settles the outcome or the time
 * is up. writePdfFile has checkFolderLinks look at the path, fills a temporary file beside the
 * target and renames it into place, so that the target's name goes from the old content to the
 * complete new one in one step.
 */
#include "PrintSubmission.h"

#include "CupsConnection.h"

#include <cups/cups.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform::printing {

namespace {

// The job's state, or 0 when it cannot be read.
int jobState(http_t* http, int jobId) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[256];
    snprintf(uri, sizeof uri, "ipp://localhost/jobs/%d", jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const wanted[] = {"job-state"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr, wanted);
    ipp_t* response = cupsDoRequest(http, request, "/");
    // IPP job states begin at 3, so 0 matches none of the states waitForJob looks for, and a
    // failed query just leads to another round.
    int state = 0;
    if (response) {
        if (ipp_attribute_t* attr = ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
            state = ippGetInteger(attr, 0);
        ippDelete(response);
    }
    return state;
}

// Why the destination cannot print now, or "": stopped, or its backend cannot reach the printer.
std::string printerTrouble(http_t* http, const std::string& destination) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[1024];
    // The library encodes characters such as a space, which a queue name could otherwise bring
    // into the URI unescaped.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     destination.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-state", "printer-state-reasons", "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    ipp_t* response = cupsDoRequest(http, request, "/");
    // No answer counts as no trouble, so that one lost reply does not end the wait as Held.
    if (!response)
        return std::string();
    std::string trouble;
    ipp_attribute_t* state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
    bool unreachable = false;
    if (ipp_attribute_t* reasons = ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD))
        for (int i = 0; i < ippGetCount(reasons); ++i) {
            const char* reason = ippGetString(reasons, i, nullptr);
            // Compares only the first 14 characters, so that a reason with a severity suffix, such
            // as "offline-report-warning", matches too.
            unreachable = unreachable || (reason && strncmp(reason, "offline-report", 14) == 0);
        }
    // The network backends say so only in the state message, while they try again.
    if (ipp_attribute_t* message = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
        if (const char* text = ippGetString(message, 0, nullptr))
            for (const char* sign : {"may not exist or is unavailable", "is not connected",
                                     "is not responding", "Unable to locate printer"})
                unreachable = unreachable || strstr(text, sign) != nullptr;
    // A queue that is both stopped and unreachable is reported as stopped, since it would not
    // print even with the printer back.
    if (state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED)
        trouble = "The printer \"" + destination + "\" is stopped; the job waits in its queue.";
    else if (unreachable)
        trouble = "The printer \"" + destination +
                  "\" cannot be reached; the job waits in its queue and prints when the printer is back.";
    ippDelete(response);
    return trouble;
}

// Each round looks at the job before the printer, so a job that is already completed counts as
// Done even if the printer has stopped since. The deadline is tested after both, so even a timeout
// of 0 gets one full look.
SubmitOutcome waitForJob(http_t* http, const std::string& destination, int jobId,
                         std::chrono::steady_clock::time_point deadline, std::string& error) {
    auto pause = std::chrono::milliseconds(2);
    for (;;) {
        const int state = jobState(http, jobId);
        if (state == IPP_JSTATE_COMPLETED)
            return SubmitOutcome::Done;
        if (state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED) {
            error = "The printer \"" + destination + "\" did not print the job.";
            return SubmitOutcome::Failed;
        }
        // Empty while the printer is well, which also clears the text of the round before.
        error = printerTrouble(http, destination);
        if (!error.empty())
            return SubmitOutcome::Held;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        // The spooler needs a moment per job; polling grows gently instead of spinning.
        std::this_thread::sleep_for(pause);
        // The waits run 2, 4, 8, 16, 32 and then 50 ms, so short jobs are noticed quickly and long
        // ones cost few requests.
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    // Cancelling now could cut a job that is coming out of the printer: it is left to the server.
    error = "The printer \"" + destination + "\" is still printing.";
    return SubmitOutcome::StillPrinting;
}

} // namespace

SubmitOutcome submitDocument(const std::string& destination, const std::string& title,
                             const std::string& document, const SubmitOptions& options, std::string& error) {
    // Taken before connecting, so that the time spent on connecting and sending counts against the
    // timeout as well.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(options.completionTimeoutMs);
    CupsConnection http;
    if (!http.open()) {
        error = "The print server cannot be reached.";
        return SubmitOutcome::Failed;
    }
    cups_option_t* jobOptions = nullptr;
    int optionCount = 0;
    // Without a media name the job carries no option for it, and the queue's own default applies.
    if (!options.media.empty())
        optionCount = cupsAddOption("media", options.media.c_str(), optionCount, &jobOptions);
    const int jobId = cupsCreateJob(http.get(), destination.c_str(), title.c_str(), optionCount, jobOptions);
    // Freed before the job number is checked, so that the failure return needs no cleanup of its
    // own.
    cupsFreeOptions(optionCount, jobOptions);
    if (jobId <= 0) {
        error = "The printer \"" + destination + "\" refused the job: " + cupsLastErrorString();
        return SubmitOutcome::Failed;
    }
    bool ok = cupsStartDocument(http.get(), destination.c_str(), jobId, title.c_str(),
                                options.documentFormat.c_str(), 1) == HTTP_STATUS_CONTINUE;
    // Skipped when the document could not be started. The finish call below still runs in that
    // case, to end the request and collect the server's reply.
    ok = ok && cupsWriteRequestData(http.get(), document.data(), document.size()) == HTTP_STATUS_CONTINUE;
    const ipp_status_t finished = cupsFinishDocument(http.get(), destination.c_str());
    // The IPP codes up to this one are the successful ones, including those that report ignored
    // attributes.
    ok = ok && finished <= IPP_STATUS_OK_EVENTS_COMPLETE;
    if (!ok) {
        // The reason is read before the cancel, whose own request would replace the library's last
        // error. The cancel keeps a job without its full document from staying in the queue.
        error = "The printer \"" + destination + "\" did not take the job: " + cupsLastErrorString();
        cupsCancelJob2(http.get(), destination.c_str(), jobId, 0);
        return SubmitOutcome::Failed;
    }
    if (options.waitForCompletion)
        return waitForJob(http.get(), destination, jobId, deadline, error);
    // Without waiting, Done means only that the server took the job, not that it was printed.
    return SubmitOutcome::Done;
}

bool checkFolderLinks(const std::string& path, bool refuseLinkedFile, std::string& error) {
    struct stat status {};
    if (refuseLinkedFile && ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        error = "The file \"" + path + "\" is a symbolic link; nothing is written through it.";
        return false;
    }
    // Starting at 1 passes over the root: for "/home/a/x.pdf" the loop looks at "/home" and
    // "/home/a". The last part is not a folder, so only refuseLinkedFile covers it.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        // A folder that is missing or cannot be examined is passed over; opening the file in it
        // reports the error later.
        if (::lstat(folder.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            continue;
        // Links owned by root or by the effective user are followed, so that system links in a
        // path keep working.
        if (status.st_uid != 0 && status.st_uid != ::geteuid()) {
            error = "The folder \"" + folder + "\" is a link of another user; nothing is written through it.";
            return false;
        }
    }
    return true;
}

bool writePdfFile(const std::string& path, const std::string& pdf, std::string& error) {
    // A link at the path itself need not be refused here: rename replaces the link and does not
    // write to what it points to.
    if (!checkFolderLinks(path, false, error))
        return false;
    std::random_device random;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        // The temporary name extends the target's, which puts it in the same folder; rename cannot
        // move a file to another file system.
        temporary = path + ".part-" + std::to_string(random());
        // O_EXCL fails on a name that already exists, even as a link. Only that failure is worth
        // another random name, up to 8 in all. The mode 0600 stays with the file after the rename.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        error = "The file \"" + path + "\" cannot be created: " + strerror(errno);
        return false;
    }
    size_t written = 0;
    bool ok = true;
    while (ok && written < pdf.size()) {
        const ssize_t n = ::write(fd, pdf.data() + written, pdf.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing counts as a failure, so the loop cannot go round forever.
        ok = n > 0;
        if (ok)
            written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close stands first in the expression so that it runs even after an earlier failure, and its
    // own error also prevents the rename.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        // The text is put together before unlink, which can change errno.
        error = "The file \"" + path + "\" cannot be written: " + strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace platform::printing
