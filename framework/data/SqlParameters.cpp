/*
 * Builds a statement's value list in two ways: appending at the end, or overwriting by zero-based
 * index, where the setters go through slot to grow the list first.
 */
#include "SqlParameters.h"

void SqlParameters::addText(const marlString& text) {
    SqlParameter p;
    p.text = text;
    m_values.push_back(p);
}

void SqlParameters::addNumber(double number) {
    SqlParameter p;
    p.isNumber = true;
    p.number = number;
    m_values.push_back(p);
}

void SqlParameters::append(const SqlParameters& other) {
    m_values.insert(m_values.end(), other.m_values.begin(), other.m_values.end());
}

namespace {

SqlParameter& slot(std::vector<SqlParameter>& values, int index) {
    // With two values held, index 4 resizes to five, leaving 2 and 3 as empty text; the returned
    // reference lasts only until the vector next reallocates.
    if (static_cast<size_t>(index) >= values.size()) {
        values.resize(static_cast<size_t>(index) + 1);
    }
    return values[static_cast<size_t>(index)];
}

} // namespace

void SqlParameters::setText(int index, const marlString& text) {
    SqlParameter& p = slot(m_values, index);
    p.isNumber = false;
    p.text = text;
    p.number = 0.0;
}

void SqlParameters::setText(int index, const wchar_t* text) {
    SqlParameter& p = slot(m_values, index);
    p.isNumber = false;
    p.text.assign(text);
    p.number = 0.0;
}

void SqlParameters::setNumber(int index, double number) {
    SqlParameter& p = slot(m_values, index);
    p.isNumber = true;
    p.text.assign(L"");
    p.number = number;
}

void SqlParameters::truncate(int count) {
    // Only ever shortens: of five values, 3 keeps the first three, while 8 or a negative count
    // changes nothing.
    if (count >= 0 && static_cast<size_t>(count) < m_values.size()) {
        m_values.resize(static_cast<size_t>(count));
    }
}
