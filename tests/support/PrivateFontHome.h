// For test programs that draw text: fontconfig reads the user's font configuration and may write
// its cache under the home folder. This environment points HOME and the XDG folders into a
// temporary home for the whole program, so that neither happens. Register it once per program:
//     static testing::Environment* const fontHome = testing::AddGlobalTestEnvironment(new PrivateFontHome);
#pragma once

#include "TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class PrivateFontHome : public ::testing::Environment {
public:
    void SetUp() override {
        m_home = std::make_unique<TempHome>();
        set("XDG_CONFIG_HOME", m_home->path("config"));
        set("XDG_CACHE_HOME", m_home->path("cache"));
    }
    void TearDown() override {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second.first)
                ::setenv(it->first.c_str(), it->second.second.c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
        m_saved.clear();
        m_home.reset();
    }

private:
    void set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        m_saved.push_back({name, {old != nullptr, old ? old : ""}});
        ::setenv(name, value.c_str(), 1);
    }
    std::unique_ptr<TempHome> m_home;
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> m_saved;
};
