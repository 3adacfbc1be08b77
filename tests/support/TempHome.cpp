/*
 * Gives a test its own folder tree and points the environment at it for the object's lifetime. The
 * constructor makes the tree first and then redirects the variables, saving each old value; the
 * destructor restores them and deletes the tree. The environment belongs to the whole process, so
 * objects that overlap must end in the reverse order of their making. The static helpers work on
 * whatever path they are given.
 */
#include "TempHome.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

TempHome::TempHome() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] == '/' ? base : "/tmp") + "/tovi-test-XXXXXX";
    // mkdtemp replaces the six X characters in place, so pattern holds the real path afterwards.
    // On failure m_root stays empty and the environment untouched, and the destructor then has
    // nothing to undo.
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
        return;
    }
    m_root = pattern;
    makeFolders(dataHome());
    makeFolders(tmpDir());
    makeFolders(home());
    setVariable("XDG_DATA_HOME", dataHome());
    setVariable("TMPDIR", tmpDir());
    setVariable("HOME", home());
}

TempHome::~TempHome() {
    // Newest first, so that a name saved twice would end with its oldest value.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->second.first)
            ::setenv(it->first.c_str(), it->second.second.c_str(), 1);
        else
            ::unsetenv(it->first.c_str());
    }
    if (!m_root.empty()) {
        std::error_code ignored;
        // Tests may leave read-only folders behind; open them up so the tree can go.
        for (auto& entry : std::filesystem::recursive_directory_iterator(
                 m_root, std::filesystem::directory_options::skip_permission_denied, ignored)) {
            // is_directory follows links, so the second test keeps chmod away from folders outside
            // the tree. The mode changes before the iterator steps into the folder, which lets it
            // enter one that was closed.
            if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
                ::chmod(entry.path().c_str(), 0700);
        }
        std::filesystem::remove_all(m_root, ignored);
    }
}

void TempHome::setVariable(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    m_saved.push_back({name, {old != nullptr, old ? old : ""}});
    ::setenv(name, value.c_str(), 1);
}

bool TempHome::writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string TempHome::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempHome::fileExists(const std::string& path) {
    // lstat looks at the link itself, so a dangling symbolic link counts as existing.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool TempHome::makeFolders(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    // Asks for the end state because create_directories returns false when the folder was already
    // there.
    return std::filesystem::is_directory(path, ignored);
}

int TempHome::fileMode(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return -1;
    // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits:
    // 0100644 becomes 0644.
    return static_cast<int>(st.st_mode & 07777);
}
