// A fresh home for one test: XDG_DATA_HOME, TMPDIR and HOME point into a new temporary tree,
// which is removed (and the environment restored) when the object goes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class TempHome {
public:
    TempHome();
    ~TempHome();

    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& root() const { return m_root; }
    // $XDG_DATA_HOME, without a trailing separator.
    std::string dataHome() const { return m_root + "/data"; }
    // The program's data folder under it (not created here).
    std::string dataFolder() const { return dataHome() + "/ToviPointOfSale"; }
    // $TMPDIR.
    std::string tmpDir() const { return m_root + "/tmp"; }
    std::string home() const { return m_root + "/home"; }
    // A path inside the tree.
    std::string path(const std::string& relative) const { return m_root + "/" + relative; }

    static bool writeFile(const std::string& path, const std::string& bytes);
    static std::string readFile(const std::string& path);
    static bool fileExists(const std::string& path);
    static bool makeFolders(const std::string& path);
    // Permission bits of a path (-1 when it is missing).
    static int fileMode(const std::string& path);

private:
    void setVariable(const char* name, const std::string& value);

    std::string m_root;
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> m_saved;
};

// A test fixture that runs every test in its own TempHome.
class TempHomeTest : public ::testing::Test {
protected:
    TempHome m_home;
};
