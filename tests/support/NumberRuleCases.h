// The texts every field that holds a number is tried with, and the refusal each one must give.
#pragma once

#include <string>
#include <vector>

struct NumberRuleCase {
    std::wstring typed;
    std::wstring box; // empty: taken
};

// A letter, a sign where none is allowed, an exponent, a comma, two signs, a figure past the
// field's bound and one the field takes.
inline std::vector<NumberRuleCase> numberRuleCases(const std::wstring& field, const std::wstring& bound,
                                                   const std::wstring& pastBound, const std::wstring& valid) {
    return {
        {L"abc", field + L" must be a number"},
        {L"-5", field + L" cannot be negative"},
        {L"1e9", field + L" must be a number"},
        {L"1,5", field + L" must be a number (use a point for decimals)"},
        {L"+-5", field + L" must be a number"},
        {pastBound, field + L" cannot be more than " + bound},
        {valid, L""},
    };
}
