// Pieces shared by the date, time and scheduler tests: date and time checks, a Skip dialog with
// scripted answers, and a listener of change events.
#pragma once

#include "marlHandlers.h"
#include "marlString.h"
#include "marlThreeValueInputHook.h"

#include <string>
#include <vector>

// An eight-digit "YYYYMMDD" of a real day, year 0001 to 9999.
bool isRealDate(const marlString& text);
// Six digits "YYYYMM", year 0001 to 9999, month 1 to 12.
bool isRealYearMonth(const marlString& text);
// Four digits in 0000 .. 2359.
bool isClockTime(const marlString& text);

// Answers the next Skip questions with the queued values; an empty queue cancels.
class ScriptedSkip : public IThreeValueInputHook {
public:
    ScriptedSkip() { setThreeValueInputHook(this); }
    ~ScriptedSkip() override { setThreeValueInputHook(nullptr); }
    int askThreeValues(marlComponent* parent, const marlString& label1, marlString& value1,
                       const marlString& label2, marlString& value2, const marlString& label3,
                       marlString& value3, const marlString& title, int option1, int option2, int option3,
                       int dialogValue) override;
    struct Answer {
        std::wstring months, weeks, days;
    };
    std::vector<Answer> answers;
    std::vector<std::string> asked;
};

class ChangeRecorder : public marlDataChangeHandler {
public:
    void dataChanged(ChangeEvent& event) override { changes.push_back(event); }
    std::vector<ChangeEvent> changes;
};
