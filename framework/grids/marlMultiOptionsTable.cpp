#include "marlMultiOptionsTable.h"

#include "marlDictionary.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlNumberText.h"
#include "marlTheme.h"

#include <algorithm>

namespace {

const marlColor kBlack(0, 0, 0);
const marlColor kWhite(255, 255, 255);
const marlColor kGrey(128, 128, 128);
const marlColor kHeadingBlue(40, 72, 124);

template <typename Getter> marlColor themed(Getter getter) {
    marlColor color;
    getter(color);
    return color;
}

bool hasChoices(const std::vector<marlMultiOptionsTable::Row>& rows, const marlString& option) {
    for (const auto& row : rows)
        if (row.kind == 0 && row.optionName.equalsIgnoreCase(option))
            return true;
    return false;
}

// A price is money: no more digits before the point than the largest amount has, so that what is
// typed is what the price column keeps.
int moneyWholeDigits() {
    int digits = 1;
    for (double rest = kMoneyLimit; rest >= 10.0; rest /= 10.0)
        ++digits;
    return digits;
}

void drawButton(marlDrawable* d, const marlRect& rect, const marlString& label, const marlColor& fill,
                const marlColor& text) {
    d->drawWrappedText(rect, translateLabel(label), 1, 0, 0, 1, marlString(), 0, fill, text, 0);
}

} // namespace

marlMultiOptionsTable::marlMultiOptionsTable() {
    setClassName(L"marlMultiOptionsTable");
}

marlMultiOptionsTable::~marlMultiOptionsTable() = default;

void marlMultiOptionsTable::setTitle(const marlString& text) {
    m_title = text;
    repaint();
}

void marlMultiOptionsTable::setEditable(int flag) {
    m_editMode = flag;
    repaint();
}

void marlMultiOptionsTable::setListener(marlMultiOptionsTableListener* listener, int showDelete,
                                        int showEdit) {
    m_listener = listener;
    m_showDelete = showDelete;
    m_showEdit = showEdit;
    repaint();
}

marlMultiOptionsTable::Option* marlMultiOptionsTable::findOption(const marlString& name) {
    for (Option& option : m_options)
        if (option.name.equalsIgnoreCase(name))
            return &option;
    return nullptr;
}

void marlMultiOptionsTable::addOption(const marlString& name, int multiSelection) {
    if (name.isEmpty() || findOption(name))
        return;
    m_options.push_back({name, multiSelection});
    Row heading;
    heading.optionName = name;
    heading.kind = 1;
    heading.multiSelection = multiSelection;
    m_rows.push_back(heading);
    m_currentOption = name;
    if (m_visibleCount > 0) {
        m_lastVisible = static_cast<int>(m_rows.size()) - 1;
        m_firstVisible = std::max(static_cast<int>(m_rows.size()) - m_visibleCount, 0);
        repaint();
    }
}

void marlMultiOptionsTable::addChoice(const marlString& optionName, const marlString& key,
                                      const marlString& label, const marlString& id, double amount,
                                      int checked, const marlString& extra) {
    const Option* option = findOption(optionName);
    if (!option)
        return;
    Row row;
    row.optionName = option->name;
    row.multiSelection = option->multiSelection;
    row.key = key;
    row.label = label;
    row.id = id;
    row.amount = marlString::fromDouble(amount, 2);
    row.extra = extra;
    row.checked = checked ? 1 : 0;
    if (!option->multiSelection && row.checked)
        for (Row& other : m_rows)
            if (other.optionName.equalsIgnoreCase(optionName))
                other.checked = 0;
    size_t at = m_rows.size();
    for (size_t i = m_rows.size(); i-- > 0;)
        if (m_rows[i].optionName.equalsIgnoreCase(optionName)) {
            at = i + 1;
            break;
        }
    m_rows.insert(m_rows.begin() + static_cast<long>(at), row);
    if (m_amountRow >= static_cast<int>(at))
        ++m_amountRow;
    repaint();
}

void marlMultiOptionsTable::eraseRow(int index) {
    m_rows.erase(m_rows.begin() + index);
    if (m_amountRow == index)
        m_amountRow = -1;
    else if (m_amountRow > index)
        --m_amountRow;
}

void marlMultiOptionsTable::removeAllOptions() {
    m_options.clear();
    m_rows.clear();
    // The amount row named a row that is gone.
    m_amountRow = -1;
    repaint();
}

void marlMultiOptionsTable::removeGroup(const marlString& name) {
    for (int i = static_cast<int>(m_rows.size()); i-- > 0;)
        if (m_rows[i].optionName.equalsIgnoreCase(name))
            eraseRow(i);
    std::erase_if(m_options, [&](const Option& option) { return option.name.equalsIgnoreCase(name); });
    repaint();
}

void marlMultiOptionsTable::setAllChecked(int flag) {
    bool changed = false;
    for (Row& row : m_rows)
        if (row.kind == 0 && row.multiSelection) {
            row.checked = flag;
            changed = true;
        }
    if (changed)
        repaint();
}

int marlMultiOptionsTable::countRowsWithKey(const marlString& name) const {
    int n = 0;
    for (const Row& row : m_rows)
        n += row.kind == 0 && row.optionName.equalsIgnoreCase(name);
    return n;
}

int marlMultiOptionsTable::getRowValues(int index, marlString& optionName, int& kind, marlString& key,
                                        marlString& label, marlString& id, double& amount, int& checked,
                                        marlString& extra) const {
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return 0;
    const Row& row = m_rows[index];
    optionName = row.optionName;
    kind = row.kind;
    key = row.key;
    label = row.label;
    id = row.id;
    amount = row.amount.toDouble(-1);
    checked = row.checked;
    extra = row.extra;
    return 1;
}

int marlMultiOptionsTable::getCurrentGroup(marlString& name, int& multiSelection) const {
    if (m_currentOption.isEmpty())
        return 0;
    for (const Option& option : m_options)
        if (option.name.equalsIgnoreCase(m_currentOption)) {
            name = option.name;
            multiSelection = option.multiSelection;
            return 1;
        }
    return 0;
}

void marlMultiOptionsTable::getCheckedRows(std::vector<marlCheckedChoice>& rows) const {
    for (const Row& row : m_rows)
        if (row.kind == 0 && row.checked)
            rows.push_back(
                {row.optionName, row.key, row.id, 1, row.multiSelection, row.amount.toDouble(-1), row.extra});
}

void marlMultiOptionsTable::clampVisible() {
    const int count = static_cast<int>(m_rows.size());
    if (m_firstVisible < 0 || m_firstVisible >= count)
        m_firstVisible = 0;
    m_lastVisible = std::min(m_firstVisible + m_visibleCount - 1, count - 1);
}

void marlMultiOptionsTable::paint(marlDrawable* d, const marlRect& a) {
    if (!d)
        return;
    d->fillFaceRect(a);
    if (!isVisible())
        return;
    d->setFont(getDefaultFontName(), getDefaultFontSize(), 1, 0, 0);
    marlColor fill;
    marlColor text;
    getFillColor(fill);
    getTextColor(text);
    d->fillRectWithColor(a, fill);
    d->setForegroundColor(text);
    const int lineHeight = d->getTextHeight(L"M");
    const int stripHeight = lineHeight < 25 ? 25 : lineHeight + 10;
    const marlRect strip(a.getX() + 1, a.getY() + 1, a.getWidth() - 2, stripHeight);
    d->drawHeaderText(strip, m_title, 4);
    const int firstTop = strip.getBottom() + 1 + 10;
    const int pitch = lineHeight + 10;
    m_visibleCount = std::max((a.getBottom() - 9 - firstTop) / std::max(pitch, 1), 0);
    if (m_rows.empty()) {
        d->drawRectWithColor(a, kGrey);
        return;
    }
    clampVisible();
    int y = firstTop;
    for (int i = m_firstVisible; i <= m_lastVisible; ++i) {
        Row& row = m_rows[i];
        row.bounds = marlRect(a.getX() + 11, y, a.getWidth() - 22, lineHeight + 5);
        row.amountRect = marlRect(row.bounds.getRight() - 5 - 50 + 1, y, 50, row.bounds.getHeight());
        row.addButton = row.deleteButton = row.editButton = marlRect(0, 0, 1, 1);
        paintRow(d, i, lineHeight);
        y += pitch;
    }
    d->drawBorder(a);
}

void marlMultiOptionsTable::paintRow(marlDrawable* d, int index, int) {
    Row& row = m_rows[index];
    const marlRect& b = row.bounds;
    marlColor text;
    getTextColor(text);
    if (row.kind == 1) {
        if (index > 0)
            d->drawLineWithColor(b.getX(), b.getY() - 2, b.getRight(), b.getY() - 2, kGrey);
        d->setFont(getDefaultFontName(), getDefaultFontSize(), 1, 0, 0);
        const bool current = row.optionName.equalsIgnoreCase(m_currentOption) && !m_currentOption.isEmpty();
        if (current) {
            d->fillRectWithColor(b, themed(getThemeAccentColor));
            d->setForegroundColor(themed(getThemeAccentTextColor));
        } else {
            d->setForegroundColor(kHeadingBlue);
        }
        d->drawText(marlString(L" ") + row.optionName, b, AlignLeft, 1, 1);
        if (m_editMode && hasChoices(m_rows, row.optionName)) {
            // "+Price" heads the prices' column; the group's buttons stand left of it, "Edit Group"
            // ending where the selections' "Delete" buttons end.
            const int priceLeft = row.amountRect.getX() - 5;
            d->setForegroundColor(current ? themed(getThemeAccentTextColor) : kHeadingBlue);
            d->drawText(L"+Price  ",
                        marlRect(priceLeft, b.getY(), b.getRight() + 1 - priceLeft, b.getHeight()),
                        AlignRight, 1, 1);
            const int editRight = row.amountRect.getX() - 10;
            const int editWidth = std::min((editRight - b.getX()) / 2, 100);
            const marlRect edit(editRight - editWidth, b.getY(), editWidth, b.getHeight());
            drawButton(d, edit, L"Edit Group", marlColor(0, 158, 0), kWhite);
            row.editButton = edit;
            // Left of "Edit Group", so that it can be pressed.
            const marlString addLabel = translateLabel(L"Add Selection");
            const int addWidth = d->getTextWidth(addLabel) + 50;
            row.addButton = marlRect(edit.getX() - 5 - addWidth, b.getY(), addWidth, b.getHeight());
            drawButton(d, row.addButton, L"Add Selection", marlColor(0, 0, 158), kWhite);
        }
        d->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
        return;
    }
    d->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    const int enabled = m_editMode ? 0 : 1;
    const marlRect choice(b.getX() + 30, b.getY(), row.amountRect.getX() - b.getX() - 30, b.getHeight());
    d->setForegroundColor(text);
    if (!row.multiSelection) {
        d->drawCheckBoxWithText(choice, row.label, row.checked, enabled, 0, 0, 0, 0, 1);
    } else {
        d->drawTickBox(marlRect(choice.getX(), choice.getY(), 20, choice.getHeight()), enabled, row.checked,
                       0, 0, 1);
        d->drawText(row.label,
                    marlRect(choice.getX() + 23, choice.getY(), choice.getWidth() - 23, choice.getHeight()),
                    AlignLeft, 1, 1);
    }
    if (!m_editMode) {
        d->drawText(row.amount, row.amountRect, AlignRight, 1, 1);
        return;
    }
    d->drawButtonFrame(row.amountRect, 1, marlString(), 4);
    marlString shown = row.amount;
    if (index == m_amountRow && hasFocus())
        shown = shown + L"|";
    d->setForegroundColor(kBlack);
    d->drawText(shown, row.amountRect, AlignCentre, 1, 1);
    int x = row.amountRect.getX() - 80;
    if (m_showDelete) {
        row.deleteButton = marlRect(x, b.getY(), 70, b.getHeight());
        drawButton(d, row.deleteButton, L"Delete", marlColor(255, 0, 0), kWhite);
        x -= 75;
    }
    if (m_showEdit) {
        row.editButton = marlRect(x, b.getY(), 70, b.getHeight());
        drawButton(d, row.editButton, L"Edit", kBlack, kBlack);
    }
}

void marlMultiOptionsTable::mouseDoubleClicked(MouseEvent& event) {
    mousePressed(event);
}

void marlMultiOptionsTable::mousePressed(MouseEvent& event) {
    if (!canScroll())
        return;
    focusComponent(this);
    clampVisible();
    const int x = event.getX();
    const int y = event.getY();
    for (int i = m_firstVisible; i <= m_lastVisible && i < static_cast<int>(m_rows.size()); ++i) {
        if (!m_rows[i].bounds.contains(x, y))
            continue;
        if (m_rows[i].kind == 1)
            pressHeading(m_rows[i], x, y);
        else
            pressChoice(i, x, y);
        return;
    }
}

void marlMultiOptionsTable::pressHeading(Row& row, int x, int y) {
    const marlString name = row.optionName;
    if (m_editMode && m_listener) {
        if (row.addButton.getWidth() > 1 && row.addButton.contains(x, y)) {
            m_listener->addChoiceRequested(name, row.multiSelection);
        } else if (row.editButton.getWidth() > 1 && row.editButton.contains(x, y)) {
            marlString newName = name;
            int setting = row.multiSelection;
            if (m_listener->editOptionRequested(newName, setting)) {
                for (Row& other : m_rows)
                    if (other.optionName.equalsIgnoreCase(name)) {
                        other.optionName = newName;
                        other.multiSelection = setting;
                    }
                if (Option* option = findOption(name)) {
                    option->name = newName;
                    option->multiSelection = setting;
                }
                m_currentOption = newName;
                repaint();
                return;
            }
        }
    }
    m_currentOption = name;
    repaint();
}

void marlMultiOptionsTable::pressChoice(int index, int x, int y) {
    Row& row = m_rows[index];
    m_currentOption = marlString();
    if (!m_editMode) {
        if (row.multiSelection) {
            row.checked = row.checked ? 0 : 1;
        } else {
            for (Row& other : m_rows)
                if (other.kind == 0 && other.optionName.equalsIgnoreCase(row.optionName))
                    other.checked = 0;
            row.checked = 1;
        }
        repaint();
        return;
    }
    if (row.amountRect.contains(x, y)) {
        m_amountRow = index;
    } else if (m_listener && m_showDelete && row.deleteButton.getWidth() > 1 &&
               row.deleteButton.contains(x, y)) {
        if (m_listener->canDeleteRow(row.optionName, row.id, row.key))
            eraseRow(index);
    } else if (m_listener && m_showEdit && row.editButton.getWidth() > 1 && row.editButton.contains(x, y)) {
        m_listener->editChoiceRequested(row.optionName, row.id, row.key);
    }
    repaint();
}

void marlMultiOptionsTable::keyTyped(KeyEvent& event) {
    if (!m_editMode || m_amountRow < 0 || m_amountRow >= static_cast<int>(m_rows.size()) ||
        m_rows[m_amountRow].kind != 0)
        return;
    const wchar_t c = static_cast<wchar_t>(event.getKeyCode());
    marlString& amount = m_rows[m_amountRow].amount;
    const int point = amount.indexOf(L".", 0, true);
    if (c == L'.') {
        if (point >= 0)
            return;
    } else if (c >= L'0' && c <= L'9') {
        if (point >= 0 && amount.length() - point - 1 >= 2)
            return;
        if (point < 0 && amount.length() >= moneyWholeDigits())
            return;
    } else {
        return;
    }
    amount = amount + marlString(std::wstring(1, c));
    repaint();
}

void marlMultiOptionsTable::keyBackspace(KeyEvent&) {
    if (!m_editMode || m_amountRow < 0 || m_amountRow >= static_cast<int>(m_rows.size()))
        return;
    marlString& amount = m_rows[m_amountRow].amount;
    if (amount.isEmpty())
        return;
    amount = amount.left(amount.length() - 1);
    repaint();
}

void marlMultiOptionsTable::keyDelete(KeyEvent&) {
    if (!m_editMode || m_amountRow < 0 || m_amountRow >= static_cast<int>(m_rows.size()))
        return;
    marlString& amount = m_rows[m_amountRow].amount;
    if (amount.isEmpty())
        return;
    amount = marlString();
    repaint();
}

void marlMultiOptionsTable::keyArrowUp(KeyEvent&) {
    if (canScroll() && m_firstVisible > 0) {
        --m_firstVisible;
        repaint();
    }
}

void marlMultiOptionsTable::keyArrowDown(KeyEvent&) {
    if (canScroll() && m_lastVisible < static_cast<int>(m_rows.size()) - 1) {
        ++m_firstVisible;
        repaint();
    }
}

void marlMultiOptionsTable::keyPageUp(KeyEvent&) {
    if (!canScroll())
        return;
    const int shown = m_lastVisible - m_firstVisible + 1;
    m_firstVisible = std::max(m_firstVisible - shown, 0);
    repaint();
}

void marlMultiOptionsTable::keyPageDown(KeyEvent&) {
    const int last = static_cast<int>(m_rows.size()) - 1;
    if (!canScroll() || m_lastVisible >= last)
        return;
    const int shown = m_lastVisible - m_firstVisible + 1;
    const int distance = m_lastVisible - m_firstVisible;
    m_lastVisible = std::min(m_lastVisible + shown, last);
    m_firstVisible = std::max(m_lastVisible - distance, 0);
    repaint();
}

void marlMultiOptionsTable::mouseWheel(MouseEvent& event) {
    KeyEvent key;
    if (event.getWheelDelta() > 0)
        keyArrowUp(key);
    else if (event.getWheelDelta() < 0)
        keyArrowDown(key);
}

void marlMultiOptionsTable::scrollToLine(int64_t line) {
    const int count = static_cast<int>(m_rows.size());
    if (!canScroll() || line < 0 || line >= count)
        return;
    m_firstVisible = static_cast<int>(line);
    m_lastVisible = m_firstVisible + m_visibleCount - 1;
    if (m_lastVisible > count - 1) {
        m_lastVisible = count - 1;
        m_firstVisible = std::max(count - m_visibleCount, 0);
    }
    repaint();
}
