// An exclusive hold on one folder for processes that read, change and write a file in it the
// same way (stations starting together on one settings file): the folder itself is locked, so
// the file may be replaced by a rename while the hold lasts. Released when the object goes.
#pragma once

#include "marlString.h"

class PosixFolderLock {
public:
    // Waits up to five seconds for another holder.
    explicit PosixFolderLock(const marlString& folder);
    ~PosixFolderLock();

    PosixFolderLock(const PosixFolderLock&) = delete;
    PosixFolderLock& operator=(const PosixFolderLock&) = delete;

    bool isHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
