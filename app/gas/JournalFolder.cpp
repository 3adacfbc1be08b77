#include "JournalFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "marlFile.h"

namespace fs = std::filesystem;

namespace {

fs::path toPath(const marlString& text) {
    return fs::path(text.toUtf8());
}

bool isDriveLetterPath(const std::wstring& text) {
    return text.size() >= 2 && text[1] == L':' &&
           ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z')) &&
           (text.size() == 2 || text[2] == L'/');
}

// A file moved to its new name only while that name is free; errno tells why not (EEXIST when it is
// taken, by any kind of entry). Where the file system cannot rename without replacing, a second
// link takes the name, which no file system replaces either.
bool placeWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

constexpr int kMaxFiledNumber = 100000;

} // namespace

marlString filedJournalName(const marlString& name, int number) {
    if (number <= 1)
        return name;
    const std::wstring& text = name.str();
    const size_t dot = text.rfind(L'.');
    const std::wstring stem = dot == std::wstring::npos || dot == 0 ? text : text.substr(0, dot);
    const std::wstring ending = dot == std::wstring::npos || dot == 0 ? std::wstring() : text.substr(dot);
    return marlString(stem + L" (" + std::to_wstring(number) + L")" + ending);
}

marlString resolveJournalFolder(const marlString& setting) {
    marlString text(setting);
    text.trim();
    std::wstring path = text.str();
    std::replace(path.begin(), path.end(), L'\\', L'/');
    if (isDriveLetterPath(path)) {
        std::wstring rest = path.substr(2);
        while (!rest.empty() && rest.front() == L'/')
            rest.erase(rest.begin());
        return marlFile::getDriveRoot() + marlString(rest);
    }
    if (path.empty() || path.front() != L'/')
        return marlString();
    return marlString(path);
}

bool isJournalFile(const marlString& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(toPath(path), error);
    return !error && fs::is_regular_file(status) && marlFile::getFileName(path).endsWith(L".xml", false);
}

bool listJournalFiles(const marlString& folder, std::vector<marlString>& paths) {
    paths.clear();
    if (folder.isEmpty())
        return false;
    std::error_code error;
    fs::directory_iterator entries(toPath(folder), error);
    if (error)
        return false;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : entries) {
        const fs::file_status status = entry.symlink_status(error);
        if (error || !fs::is_regular_file(status))
            continue;
        const marlString name = marlString::fromUtf8(entry.path().filename().string());
        if (name.endsWith(L".xml", false))
            names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        paths.push_back(marlString::fromUtf8(name));
    return true;
}

bool fileJournalAway(const marlString& path, const marlString& folder, marlString& filedPath) {
    filedPath = marlString();
    const fs::path source = toPath(path);
    std::error_code error;
    static std::mt19937_64 random{std::random_device{}()};
    fs::path temporary;
    bool copied = false;
    for (int attempt = 0; attempt < 8 && !copied; ++attempt) {
        temporary =
            toPath(folder) / ("." + source.filename().string() + "." + std::to_string(random()) + ".tmp");
        // Without an overwrite option the copy creates the target exclusively.
        copied = fs::copy_file(source, temporary, fs::copy_options::none, error);
        if (!copied && !fs::exists(fs::symlink_status(temporary, error)))
            break;
    }
    if (!copied)
        return false;
    // The copy takes the first name that is free, made so that nothing there is ever replaced: a
    // controller that reuses a name, or a journal filed in two halves, keeps every earlier file.
    for (int number = 1; number <= kMaxFiledNumber; ++number) {
        const fs::path target =
            toPath(folder) / toPath(filedJournalName(marlFile::getFileName(path), number));
        if (!placeWithoutReplacing(temporary, target)) {
            if (errno == EEXIST)
                continue;
            break;
        }
        fs::remove(source, error);
        filedPath = marlString::fromUtf8(target.string());
        return true;
    }
    fs::remove(temporary, error);
    return false;
}
