// A process that a test waits on and that never ends: the test fails at the bound, saying what
// waited, where it stood (its last step and its stacks), and goes on at once.
#include "TempHome.h"
#include "TestProcess.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A box that no script answers: the station reads an answer that never comes.
[[gnu::noinline]] int waitForAnAnswerNobodyGives() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return 1;
    char answer = 0;
    return static_cast<int>(read(pipeEnds[0], &answer, 1));
}

std::string failuresOf(const testing::TestPartResultArray& failures) {
    std::string text;
    for (int i = 0; i < failures.size(); ++i)
        text += failures.GetTestPartResult(i).message() + std::string("\n");
    return text;
}

long long secondsSince(Clock::time_point start) {
    return static_cast<long long>(
        std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count());
}

TEST(StuckProcessTest, AStationThatNeverAnswersIsEndedAtItsBoundWithItsLastStepAndStacks) {
    testing::TestPartResultArray failures;
    std::vector<int> codes;
    const Clock::time_point start = Clock::now();
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        codes = testsupport::runInForkedProcesses(
            2,
            [](int station) {
                if (station == 0)
                    return 0;
                testsupport::stationStep("waits for the answer to \"Confirm Void\"");
                return waitForAnAnswerNobodyGives();
            },
            std::chrono::seconds(2));
    }
    // The bound, and the time gdb takes to read the stacks on a loaded machine.
    EXPECT_LT(secondsSince(start), 75);
    EXPECT_EQ(codes, (std::vector<int>{0, -1}));
    ASSERT_EQ(failures.size(), 1) << failuresOf(failures);
    const std::string said = failures.GetTestPartResult(0).message();
    EXPECT_NE(said.find("station 1 "), std::string::npos) << said;
    EXPECT_NE(said.find("did not end within 2 s"), std::string::npos) << said;
    EXPECT_NE(said.find("waits for the answer to \"Confirm Void\""), std::string::npos) << said;
    EXPECT_NE(said.find("waitForAnAnswerNobodyGives"), std::string::npos) << said;
}

// A thread of the test holds a lock for a while when the stations start, as a library's thread
// of its own holds its start-up (Pango's fontconfig reading): a station forked then would find
// the lock held for ever. They start once the thread has let go and ended, and take the lock.
TEST(StuckProcessTest, StationsStartOnceTheTestsOtherThreadsHaveEnded) {
    static std::mutex startUp;
    std::thread reading([] {
        const std::lock_guard<std::mutex> held(startUp);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    });
    reading.detach();
    while (startUp.try_lock()) { // until the thread holds it
        startUp.unlock();
        std::this_thread::yield();
    }
    const std::vector<int> codes = testsupport::runInForkedProcesses(
        2,
        [](int) {
            testsupport::stationStep("takes the start-up lock");
            const std::lock_guard<std::mutex> held(startUp);
            return 0;
        },
        std::chrono::seconds(20));
    EXPECT_EQ(codes, (std::vector<int>{0, 0}));
}

// Programs the test runs or leaves running: one that never ends fails the test at its bound and
// is killed; one that will not hear SIGTERM is killed when it is stopped.
TEST(StuckProcessTest, AProgramThatNeverEndsFailsAtItsBoundAndIsKilled) {
    TempHome home;
    const std::string deafLog = home.path("deaf.log");
    testing::TestPartResultArray failures;
    int ran = 0;
    bool ended = true;
    testsupport::BackgroundProcess deaf;
    const Clock::time_point start = Clock::now();
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        ran = testsupport::runProgram({"sleep", "600"}, "", "", "", std::chrono::seconds(1));
        testsupport::BackgroundProcess station;
        ASSERT_TRUE(station.start({"sleep", "600"}, "/dev/null"));
        ended = station.endsWithin(std::chrono::seconds(1), "the kitchen station");
        EXPECT_FALSE(station.isRunning());
        ASSERT_TRUE(deaf.start({"sh", "-c", "trap '' TERM; echo deaf; exec sleep 600"}, deafLog));
        // Stopped only once it has stopped hearing SIGTERM.
        const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(30);
        while (testsupport::readWholeFile(deafLog).empty() && Clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(testsupport::readWholeFile(deafLog), "deaf\n");
        const Clock::time_point stopping = Clock::now();
        deaf.stop();
        EXPECT_GE(secondsSince(stopping), 9);
        EXPECT_FALSE(deaf.isRunning());
    }
    EXPECT_LT(secondsSince(start), 150);
    EXPECT_EQ(ran, -1);
    EXPECT_FALSE(ended);
    ASSERT_EQ(failures.size(), 2) << failuresOf(failures);
    const std::string program = failures.GetTestPartResult(0).message();
    EXPECT_NE(program.find("sleep 600 (process "), std::string::npos) << program;
    EXPECT_NE(program.find("did not end within 1 s"), std::string::npos) << program;
    const std::string station = failures.GetTestPartResult(1).message();
    EXPECT_NE(station.find("the kitchen station (process "), std::string::npos) << station;
    EXPECT_NE(station.find("#0 "), std::string::npos) << station;
}

} // namespace
