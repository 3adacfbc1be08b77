/*
 * Registers the private font environment with GoogleTest before main runs, and creates and removes
 * the temporary folders that the tests write pictures into.
 */
#include "SurfaceTestSupport.h"

#include "PrivateFontHome.h"

#include <cstdlib>
#include <filesystem>

static testing::Environment* const fontHome = testing::AddGlobalTestEnvironment(new PrivateFontHome);

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovi-surface-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ignored);
}
