#include "marlGridMemory.h"

namespace {

// The most empty texts one write may add to a row.
constexpr int kMaxPadding = 5000;

} // namespace

int64_t marlGridMemory::sourceGetRowCount() {
    return static_cast<int64_t>(m_rows.size());
}

int64_t marlGridMemory::sourceAppendRow(int rowFlag) {
    Row row;
    row.flag = rowFlag;
    m_rows.push_back(std::move(row));
    const int64_t index = static_cast<int64_t>(m_rows.size()) - 1;
    setSelectedRow(index);
    repaint();
    return index;
}

int marlGridMemory::sourceCommitRow() {
    return 1;
}

int marlGridMemory::sourceGetRowFlag(int64_t row) {
    if (row < 0 || row >= sourceGetRowCount())
        return 0;
    return m_rows[static_cast<size_t>(row)].flag;
}

int marlGridMemory::sourceReload(const marlString&, int) {
    return 0;
}

int marlGridMemory::sourceCanEditInPlace() {
    return 1;
}

int marlGridMemory::sourceDeleteRow(int64_t row) {
    if (row < 0 || row >= sourceGetRowCount())
        return 0;
    m_rows.erase(m_rows.begin() + row);
    return 1;
}

int marlGridMemory::sourceDeleteAllRows() {
    m_rows.clear();
    return 1;
}

int marlGridMemory::sourceSetCellValue(int64_t row, const marlString& columnName, const marlString& value) {
    const int index = findColumn(columnName);
    if (row < 0 || row >= sourceGetRowCount() || index < 0)
        return 0;
    std::vector<marlString>& texts = m_rows[static_cast<size_t>(row)].texts;
    const int wanted = getColumnCount();
    if (static_cast<int>(texts.size()) < wanted) {
        if (wanted - static_cast<int>(texts.size()) > kMaxPadding)
            return 0;
        texts.resize(static_cast<size_t>(wanted));
    }
    texts[static_cast<size_t>(index)] = value;
    repaint();
    return 1;
}

const marlString* marlGridMemory::sourcePeekCellValue(int64_t row, const marlString& columnName) {
    const int index = findColumn(columnName);
    if (row < 0 || row >= sourceGetRowCount() || index < 0)
        return nullptr;
    const std::vector<marlString>& texts = m_rows[static_cast<size_t>(row)].texts;
    return index < static_cast<int>(texts.size()) ? &texts[static_cast<size_t>(index)] : nullptr;
}

int marlGridMemory::sourceGetCellValue(int64_t row, const marlString& columnName, marlString& value) {
    value.assign(nullptr);
    const int index = findColumn(columnName);
    if (row < 0 || row >= sourceGetRowCount() || index < 0)
        return 0;
    const std::vector<marlString>& texts = m_rows[static_cast<size_t>(row)].texts;
    if (index < static_cast<int>(texts.size()))
        value = texts[static_cast<size_t>(index)];
    return 1;
}
