/*
 * Validates date, month and clock texts, and stands in for the user when three values are asked
 * for. The three checks test the length and the digits first, so the conversions after them meet
 * nothing but digits. The dialog part logs a question, then replies from the front of the queue
 * its test filled.
 */
#include "DateFixtures.h"

#include <chrono>

namespace {

// Empty text passes, so callers check the length too.
bool allDigits(const marlString& text) {
    for (int i = 0; i < text.length(); ++i) {
        if (text.getCharAt(i) < L'0' || text.getCharAt(i) > L'9')
            return false;
    }
    return true;
}

} // namespace

bool isRealDate(const marlString& text) {
    if (text.length() != 8 || !allDigits(text))
        return false;
    const int year = text.left(4).toInt();
    // The calendar knows month lengths and leap years: 20240229 passes, while 20230229 and month
    // 13 fail.
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(text.mid(4, 2).toInt())),
                                           std::chrono::day(static_cast<unsigned>(text.mid(6, 2).toInt()))};
    // chrono accepts year 0, so 0000 is ruled out here.
    return year >= 1 && year <= 9999 && date.ok();
}

bool isRealYearMonth(const marlString& text) {
    if (text.length() != 6 || !allDigits(text))
        return false;
    const int year = text.left(4).toInt();
    const int month = text.right(2).toInt();
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12;
}

bool isClockTime(const marlString& text) {
    return text.length() == 4 && allDigits(text) && text.left(2).toInt() <= 23 && text.right(2).toInt() <= 59;
}

int ScriptedSkip::askThreeValues(marlComponent*, const marlString& label1, marlString& value1,
                                 const marlString& label2, marlString& value2, const marlString& label3,
                                 marlString& value3, const marlString& title, int option1, int option2,
                                 int option3, int dialogValue) {
    // Logged before the values are overwritten, so the brackets hold what the caller offered, and
    // cancelled questions are logged too.
    asked.push_back(title.toUtf8() + ": " + label1.toUtf8() + " [" + value1.toUtf8() + "] " +
                    label2.toUtf8() + " [" + value2.toUtf8() + "] " + label3.toUtf8() + " [" +
                    value3.toUtf8() + "] " + std::to_string(option1) + " " + std::to_string(option2) + " " +
                    std::to_string(option3) + " " + std::to_string(dialogValue));
    if (answers.empty())
        return 0;
    // A copy, because the erase destroys the queued element.
    const Answer answer = answers.front();
    answers.erase(answers.begin());
    value1 = answer.months.c_str();
    value2 = answer.weeks.c_str();
    value3 = answer.days.c_str();
    return 1;
}
