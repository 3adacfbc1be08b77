// Values bound to the '?' markers of one statement, in marker order. Whatever a user typed
// reaches the database this way, never as part of the SQL text.
#pragma once

#include "marlString.h"

#include <vector>

class SqlParameter {
public:
    bool isNumber = false;
    marlString text;
    double number = 0.0;
};

class SqlParameters {
public:
    void addText(const marlString& text);
    void addNumber(double number);
    void append(const SqlParameters& other);
    void clear() { m_values.clear(); }
    // Sets the value at a marker, growing the list to reach it; the storage of a value set
    // before is reused, so a statement run per row keeps its values without allocating.
    void setText(int index, const marlString& text);
    void setText(int index, const wchar_t* text);
    void setNumber(int index, double number);
    void truncate(int count);

    int count() const { return static_cast<int>(m_values.size()); }
    bool isEmpty() const { return m_values.empty(); }
    const SqlParameter& at(int index) const { return m_values[static_cast<size_t>(index)]; }

private:
    std::vector<SqlParameter> m_values;
};
