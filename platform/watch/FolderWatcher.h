// Tells which files were finished in one folder: closed after writing, moved in whole, or linked
// in (a new name of a file written elsewhere, or of an unnamed O_TMPFILE one). The kernel keeps
// the events in the order they happened; reading them never blocks. It also tells when the
// folder itself was removed, moved away or unmounted: watching then ends until the caller starts
// it again.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace platform {

class FolderWatcher {
public:
    FolderWatcher() = default;
    ~FolderWatcher();
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    // Starts watching the folder (stops watching an earlier one). False with error() set.
    bool start(const std::string& folder);
    void stop();
    bool isWatching() const { return m_descriptor >= 0; }
    const std::string& error() const { return m_error; }
    // True once takeFinishedFiles found the folder gone, until a start succeeds.
    bool folderGone() const { return m_folderGone; }
    const std::string& folder() const { return m_folder; }

    // The full paths of the files finished since the last call, in the order they were finished
    // (a name finished twice comes once, at its last place). `missed` turns true when the kernel's
    // queue overflowed and events were lost: the caller should look at the whole folder.
    std::vector<std::string> takeFinishedFiles(bool& missed);

private:
    int m_descriptor = -1;
    int m_watch = -1;
    std::string m_folder;
    std::string m_error;
    bool m_folderGone = false;
    // New names made by an open that writes them: finished when closed.
    std::set<std::string> m_writtenHere;
};

} // namespace platform
