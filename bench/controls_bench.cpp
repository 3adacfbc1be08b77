// Controls filled or stepped at shop scale: a combo box given 20,000 sorted items (shuffled, and
// in name order as a query returns them), and a date moved by 2.9 million days either way.
// Median of five runs each.
#include "BenchSupport.h"
#include "marlComboBox.h"
#include "marlDates.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

const int kItems = benchSize(20000, 500);
const int kRuns = benchSize(5, 1);
const int kDays = benchSize(2900000, 20000);

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Customer names of mixed case, some of them equal.
std::vector<marlString> names(bool shuffled) {
    std::vector<marlString> out;
    for (int i = 0; i < kItems; ++i) {
        marlString name;
        name.format(i % 3 ? L"Customer %05d" : L"customer %05d", i % (kItems - kItems / 40));
        out.push_back(name);
    }
    if (shuffled)
        std::shuffle(out.begin(), out.end(), std::mt19937(7));
    else
        std::stable_sort(out.begin(), out.end(),
                         [](const marlString& a, const marlString& b) { return a.compareIgnoreCase(b) < 0; });
    return out;
}

double fillMs(const std::vector<marlString>& texts) {
    std::vector<double> ms;
    for (int run = 0; run < kRuns; ++run) {
        marlComboBox box;
        const auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < texts.size(); ++i)
            box.addItem(texts[i], marlString::fromInt(static_cast<int>(i)), 1);
        ms.push_back(secondsSince(start) * 1000.0);
        if (box.getItemCount() != kItems)
            return -1;
    }
    return median(ms);
}

} // namespace

int main() {
    const double shuffled = fillMs(names(true));
    const double ordered = fillMs(names(false));
    std::vector<double> dayMs;
    bool stepped = true;
    for (int run = 0; run < kRuns; ++run) {
        marlString date(L"20240229");
        const auto start = std::chrono::steady_clock::now();
        addDaysToDate(date, kDays);
        subtractDaysFromDate(date, kDays);
        dayMs.push_back(secondsSince(start) * 1000.0);
        stepped = stepped && date.str() == L"20240229";
    }
    if (shuffled < 0 || ordered < 0 || !stepped) {
        std::fprintf(stderr, "controls_bench: a list or a date came out wrong\n");
        return 1;
    }
    std::printf("dropdown_20000_shuffled_ms: %.2f\n", shuffled);
    std::printf("dropdown_20000_ordered_ms: %.2f\n", ordered);
    std::printf("add_days_2900000_ms: %.4f\n", median(dayMs));
    return 0;
}
