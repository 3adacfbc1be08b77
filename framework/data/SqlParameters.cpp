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
