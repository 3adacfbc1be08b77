#include "marlFile.h"

#include "PosixFile.h"
#include "marlApplication.h"
#include "marlApplicationHooks.h"

namespace {

bool isSeparator(wchar_t c) {
    return c == L'/' || c == L'\\';
}

int lastSeparator(const marlString& path) {
    for (int i = path.length() - 1; i >= 0; --i) {
        if (isSeparator(path.getCharAt(i)))
            return i;
    }
    return -1;
}

} // namespace

marlFile::marlFile() : m_backend(std::make_unique<PosixFile>()) {}

marlFile::~marlFile() = default;

bool marlFile::create(const marlString& path, bool failIfExists) {
    return m_backend->create(path, failIfExists);
}

bool marlFile::openReadWriteShared(const marlString& path, bool createIfMissing) {
    return m_backend->openReadWriteShared(path, createIfMissing);
}

bool marlFile::openReadWrite(const marlString& path, bool createIfMissing) {
    return m_backend->openReadWrite(path, createIfMissing);
}

bool marlFile::close() {
    return m_backend->close();
}

int64_t marlFile::getSize() const {
    return m_backend->getSize();
}

bool marlFile::seek(uint32_t offsetLow, uint32_t offsetHigh) {
    return m_backend->seek(offsetLow, offsetHigh);
}

bool marlFile::rewind() {
    return m_backend->seek(0, 0);
}

bool marlFile::write(const void* buffer, uint32_t count) {
    return m_backend->write(buffer, count);
}

bool marlFile::read(void* buffer, uint32_t count) {
    return m_backend->read(buffer, count);
}

bool marlFile::exists(const marlString& path) {
    return PosixFile::exists(path);
}

bool marlFile::deleteFile(const marlString& path) {
    return PosixFile::deleteFile(path);
}

bool marlFile::copyFile(const marlString& source, const marlString& target, bool failIfExists) {
    return PosixFile::copyFile(source, target, failIfExists);
}

bool copyFileNoOverwrite(const marlString& source, const marlString& target) {
    return marlFile::copyFile(source, target, true);
}

marlString marlFile::getFileName(const marlString& path) {
    int at = lastSeparator(path);
    return at < 0 ? path : path.mid(at + 1, path.length() - at - 1);
}

marlString marlFile::getExtension(const marlString& path) {
    for (int i = path.length() - 1; i >= 0; --i) {
        if (path.getCharAt(i) == L'.')
            return path.mid(i + 1, path.length() - i - 1);
    }
    return marlString();
}

marlString marlFile::getFolder(const marlString& path) {
    int at = lastSeparator(path);
    return at < 0 ? marlString() : path.left(at + 1);
}

int marlFile::readTextFile(const marlString& path, marlString& out, int maxChars) {
    return PosixFile::readTextFile(path, out, maxChars);
}

bool marlFile::writeTextFile(const marlString& path, const marlString& text) {
    return PosixFile::writeTextFile(path, text);
}

bool marlFile::readFileBytes(const marlString& path, void* buffer, uint32_t count) {
    marlFile file;
    if (!file.openReadWriteShared(path, false))
        return false;
    bool ok = file.rewind() && file.read(buffer, count);
    file.close();
    return ok;
}

bool marlFile::writeFileBytes(const marlString& path, const void* buffer, uint32_t count) {
    marlFile file;
    if (!file.create(path, false))
        return false;
    bool ok = file.rewind() && file.write(buffer, count);
    if (!file.close())
        ok = false;
    return ok;
}

bool marlFile::replaceFileBytes(const marlString& path, const std::string& bytes, marlString& reason) {
    return PosixFile::replaceWholeFile(path, bytes, reason);
}

bool marlFile::listDrives(std::vector<marlFolderEntry>& entries) {
    return PosixFile::listDrives(entries);
}

bool marlFile::listFolder(std::vector<marlFolderEntry>& entries, const marlString& folder,
                          const marlString& pattern) {
    return PosixFile::listFolder(entries, folder, pattern);
}

bool marlFile::createFolder(const marlString& path) {
    return PosixFile::createFolder(path);
}

bool marlFile::createFolders(const marlString& path) {
    return PosixFile::createFolders(path);
}

marlString marlFile::getTempFolder() {
    return PosixFile::getTempFolder();
}

marlString marlFile::getDriveRoot() {
    return PosixFile::getDriveRoot();
}

bool marlFile::showOpenFileDialog(marlComponent* owner, std::vector<marlString>& files, bool fileMustExist,
                                  const wchar_t* title, const wchar_t* initialFileName,
                                  const wchar_t* defaultExtension, const wchar_t* initialFolder) {
    files.clear();
    IOpenFileDialogHook* dialog = marlApplication::getInstance().getOpenFileDialogHook();
    if (!dialog)
        return false;
    auto text = [](const wchar_t* value) { return value ? marlString(value) : marlString(); };
    const marlString caption = title ? marlString(title) : marlString(L"Please select or enter a file name");
    return dialog->showOpenFileDialog(owner, files, fileMustExist, caption, text(initialFileName),
                                      text(defaultExtension), text(initialFolder));
}
