// A station forked just as the process's first text starts the font engine, which reads the
// fonts in a thread of its own: the station measures its text all the same. (Run alone, as the
// test runner runs each test, the fork comes while that thread still reads.)
#include "StationStep.h"
#include "SurfaceTestSupport.h"
#include "TestProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

TEST(ForkedText, AStationForkedWhileTheFontsAreReadMeasuresItsText) {
    Canvas canvas;
    const std::vector<int> codes = testsupport::runInForkedProcesses(
        1,
        [&](int) {
            testsupport::stationStep("measures the text of \"Confirm Void\"");
            return canvas.context.measureText("Are you sure you want to void this sale?").width > 0 ? 0 : 1;
        },
        std::chrono::seconds(30));
    EXPECT_EQ(codes, std::vector<int>{0});
}
