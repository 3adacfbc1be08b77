// The process-wide grid cache lives as long as the test program: it is made at the start in a
// private TMPDIR of the run's own, which the tests' own temporary homes do not replace. A test
// program whose screens open cache grids compiles this file in.
#include "TempHome.h"
#include "marlDatabaseCache.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class GridCacheEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        m_home = std::make_unique<TempHome>();
        ASSERT_EQ(marlDatabaseCache::shared().isOpen(), 1);
    }
    void TearDown() override {}

private:
    // Kept until the program ends, after the shared cache has gone.
    std::unique_ptr<TempHome> m_home;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GridCacheEnvironment);

} // namespace
