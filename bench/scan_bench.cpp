// 1,000 scans of 13 digits and Enter through the headless dispatch into a text field in a frame
// (which reads and clears it, as a sale screen does), against the floor of the same input into a
// component that only appends the character. Prints the times, the ratio and the time a
// character, which must stay well under a scanner's pace of about 1 ms.
#include "HeadlessWindowing.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlFrame.h"
#include "marlTablePanel.h"
#include "marlTextField.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

const int kScans = benchSize(1000, 50);
const std::wstring kCode = L"4006381333931";

// The floor: takes each character and nothing else.
class AppendOnly : public marlComponent {
public:
    void keyTyped(KeyEvent& event) override { text += static_cast<wchar_t>(event.getKeyCode()); }
    void keyEnter(KeyEvent&) override { text.clear(); }
    std::wstring text;
};

// Reads the scan and clears the field for the next one.
class ScanReader : public marlActionHandler {
public:
    explicit ScanReader(marlTextField& field) : m_field(field) {}
    void actionPerformed(ActionEvent&) override {
        last = m_field.getText();
        ++count;
        m_field.setText(L"");
    }
    marlString last;
    int count = 0;

private:
    marlTextField& m_field;
};

class ScanFrame : public marlFrame {
public:
    explicit ScanFrame(marlComponent& target) : m_target(target) {}
    void windowCreated(WindowEvent&) override {
        marlTablePanel* panel = getContentPanel();
        panel->setMargins(10, 10, 10, 10);
        panel->addColumn(300, -1);
        panel->addRow(30, -1);
        panel->addRow(marlTablePanel::FILL, -1);
        panel->addComponent(&m_target, 0, 0, 1, 1, -1);
    }

private:
    marlComponent& m_target;
};

void startHeadless() {
    std::string error;
    platform::startWindowing(platform::BackendKind::Headless, std::string(), error);
    platform::headless::setScreenSize(1280, 1024);
    // As in the running program, whose main frame switches touch mode off: no keyboard button.
    marlApplication::getInstance().setFieldButtonFlag(0);
}

void runScans() {
    for (int i = 0; i < kScans; ++i) {
        platform::headless::typeText(kCode);
        platform::headless::pressKey(platform::vk::Return);
        platform::dispatchPendingMessages();
    }
}

void BM_ScansIntoTextField(benchmark::State& state) {
    startHeadless();
    marlTextField field;
    ScanReader reader(field);
    field.setActionHandler(&reader);
    ScanFrame frame(field);
    frame.showFrame();
    frame.setFocusTo(&field);
    platform::dispatchPendingMessages();
    for (auto _ : state)
        runScans();
    if (reader.last.str() != kCode)
        state.SkipWithError("a scan did not arrive whole");
    platform::stopWindowing();
}
BENCHMARK(BM_ScansIntoTextField)->Unit(benchmark::kMillisecond);

void BM_ScansIntoAppendOnly(benchmark::State& state) {
    startHeadless();
    AppendOnly floor;
    ScanFrame frame(floor);
    frame.showFrame();
    frame.setFocusTo(&floor);
    platform::dispatchPendingMessages();
    for (auto _ : state)
        runScans();
    platform::stopWindowing();
}
BENCHMARK(BM_ScansIntoAppendOnly)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                times[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double timeOf(const std::string& name) const {
        if (const auto median = medians.find(name); median != medians.end())
            return median->second;
        const auto time = times.find(name);
        return time == times.end() ? 0 : time->second;
    }
    std::map<std::string, double> times;
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double field = reporter.timeOf("BM_ScansIntoTextField");
    const double floor = reporter.timeOf("BM_ScansIntoAppendOnly");
    if (field > 0 && floor > 0) {
        const double characters = kScans * static_cast<double>(kCode.size() + 1);
        std::printf("1,000 scans into the text field (ms): %.2f\n", field);
        std::printf("1,000 scans into the append-only floor (ms): %.2f\n", floor);
        std::printf("text field / floor: %.2f\n", field / floor);
        std::printf("text field per scan (ms): %.4f\n", field / kScans);
        std::printf("text field per character (ms): %.4f\n", field / characters);
    }
    benchmark::Shutdown();
    return 0;
}
