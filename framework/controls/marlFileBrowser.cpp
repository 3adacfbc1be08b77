#include "marlFileBrowser.h"

#include "marlDrawable.h"
#include "marlFile.h"
#include "marlPopupMenu.h"
#include "marlStringInputHook.h"
#include "marlTheme.h"

#include <algorithm>

namespace {

const wchar_t* const kParentName = L"[Parent Directory]";
const marlColor kGreen(0, 155, 0);

marlString& rememberedDirectory() {
    static marlString directory;
    return directory;
}

bool isSeparator(wchar_t c) {
    return c == L'/' || c == L'\\';
}

} // namespace

marlString marlFileBrowser::getRememberedDirectory() {
    return rememberedDirectory();
}

void marlFileBrowser::setRememberedDirectory(const marlString& path) {
    rememberedDirectory() = path;
}

bool marlFileBrowser::isAcceptableFolderName(const marlString& name) {
    marlString trimmed(name);
    trimmed.trim();
    if (trimmed.isEmpty() || trimmed.str() == L"." || trimmed.str() == L"..")
        return false;
    for (wchar_t c : trimmed.str())
        if (isSeparator(c) || c < 32 || c == 127)
            return false;
    return true;
}

marlFileBrowser::marlFileBrowser() {
    setClassName(L"marlFileBrowser");
    setDirectory(rememberedDirectory());
}

marlFileBrowser::~marlFileBrowser() = default;

void marlFileBrowser::setDirectory(const marlString& path) {
    list(path);
}

void marlFileBrowser::list(const marlString& path) {
    m_directory = path;
    std::vector<marlFolderEntry> listing;
    if (!m_directory.isEmpty()) {
        rememberedDirectory() = m_directory;
        marlFile::listFolder(listing, m_directory, marlString(L"*"));
    } else {
        marlFile::listDrives(listing);
    }
    m_entries.clear();
    if (!m_directory.isEmpty()) {
        Entry parent;
        parent.name = kParentName;
        parent.path = kParentName;
        parent.isFolder = 1;
        m_entries.push_back(parent);
    }
    for (int folders = 1; folders >= 0; --folders) {
        if (!folders && m_folderMode)
            break;
        for (const marlFolderEntry& item : listing) {
            if ((item.isFolder != 0) != (folders != 0))
                continue;
            Entry entry;
            entry.name = item.name.isEmpty() ? item.path : item.name;
            entry.path = item.path;
            entry.isFolder = folders;
            m_entries.push_back(entry);
        }
    }
    m_firstVisible = 0;
    m_selected = 0;
    m_lastVisible = -1;
    m_rowsPerColumn = 0;
}

void marlFileBrowser::goUp() {
    if (m_directory.isEmpty())
        return;
    marlString directory(m_directory);
    directory.trim();
    if (directory.str() == L"/") {
        list(marlString());
    } else {
        const std::wstring& text = directory.str();
        int cut = -1;
        for (int i = static_cast<int>(text.size()) - 2; i >= 0; --i) {
            if (isSeparator(text[static_cast<size_t>(i)])) {
                cut = i;
                break;
            }
        }
        if (cut == 0)
            directory = L"/";
        else if (cut > 0)
            directory = directory.left(cut);
        list(directory);
    }
    repaint();
}

int marlFileBrowser::setMultiSelect(int flag) {
    m_multiSelect = flag;
    return m_multiSelect;
}

void marlFileBrowser::getSelectedPaths(std::vector<marlString>& out) const {
    out.clear();
    if (m_folderMode) {
        if (!m_directory.isEmpty())
            out.push_back(m_directory);
        return;
    }
    if (m_multiSelect) {
        for (const Entry& entry : m_entries)
            if (entry.marked && !entry.isFolder)
                out.push_back(entry.path);
        return;
    }
    if (m_selected >= 0 && m_selected < static_cast<int>(m_entries.size())) {
        const Entry& entry = m_entries[static_cast<size_t>(m_selected)];
        if (!entry.isFolder && entry.path.str() != kParentName)
            out.push_back(entry.path);
    }
}

void marlFileBrowser::clearMarks() {
    for (Entry& entry : m_entries)
        entry.marked = 0;
}

void marlFileBrowser::scrollBack() {
    if (m_firstVisible <= 0)
        return;
    m_firstVisible = std::max(0, m_firstVisible - m_rowsPerColumn);
    repaint();
}

void marlFileBrowser::scrollOn() {
    const int count = static_cast<int>(m_entries.size());
    if (m_lastVisible >= count - 1)
        return;
    m_firstVisible += m_rowsPerColumn;
    if (m_firstVisible >= count)
        m_firstVisible = count - m_rowsPerColumn + 1;
    m_firstVisible = std::max(0, m_firstVisible);
    repaint();
}

void marlFileBrowser::keyArrowUp(KeyEvent&) {
    if (m_selected <= 0)
        return;
    --m_selected;
    if (m_selected < m_firstVisible)
        m_firstVisible = std::max(0, m_firstVisible - m_rowsPerColumn);
    repaint();
}

void marlFileBrowser::keyArrowDown(KeyEvent&) {
    const int count = static_cast<int>(m_entries.size());
    if (m_selected >= count - 1)
        return;
    ++m_selected;
    if (m_selected > m_lastVisible) {
        m_firstVisible += m_rowsPerColumn;
        if (m_firstVisible >= count)
            m_firstVisible = count - m_rowsPerColumn + 1;
        m_firstVisible = std::max(0, m_firstVisible);
    }
    repaint();
}

void marlFileBrowser::keyPageUp(KeyEvent&) {
    if (m_selected <= 0)
        return;
    const int page = std::max(1, m_lastVisible - m_firstVisible + 1);
    m_selected = std::max(0, m_selected - page);
    m_firstVisible = std::max(0, m_firstVisible - page);
    if (m_selected < m_firstVisible)
        m_firstVisible = m_selected;
    repaint();
}

void marlFileBrowser::keyPageDown(KeyEvent&) {
    const int count = static_cast<int>(m_entries.size());
    if (m_selected >= count - 1)
        return;
    const int page = std::max(1, m_lastVisible - m_firstVisible + 1);
    m_selected = std::min(count - 1, m_selected + page);
    // The next page, or the last one, shown whole.
    m_firstVisible = std::max(0, std::min(m_firstVisible + page, count - page));
    if (m_selected < m_firstVisible)
        m_firstVisible = m_selected;
    repaint();
}

void marlFileBrowser::keyEnter(KeyEvent&) {
    openEntry(m_selected);
}

int marlFileBrowser::usesWindowKey(int virtualKey) {
    return virtualKey == platform::vk::Return ? 1 : 0;
}

void marlFileBrowser::keyArrowLeft(KeyEvent&) {
    scrollBack();
}

void marlFileBrowser::keyArrowRight(KeyEvent&) {
    scrollOn();
}

void marlFileBrowser::mousePressed(MouseEvent& event) {
    focusComponent(this);
    const int x = event.getX();
    const int y = event.getY();
    KeyEvent key;
    if (m_goUpButton.contains(x, y)) {
        goUp();
        return;
    }
    if (m_backButton.contains(x, y)) {
        keyArrowLeft(key);
        return;
    }
    if (m_forwardButton.contains(x, y)) {
        keyArrowRight(key);
        return;
    }
    int index = -1;
    for (int i = m_firstVisible; i <= m_lastVisible && i < static_cast<int>(m_entries.size()); ++i) {
        if (m_entries[static_cast<size_t>(i)].rect.contains(x, y)) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        repaint();
        return;
    }
    Entry& entry = m_entries[static_cast<size_t>(index)];
    const bool markable = m_folderMode || !entry.isFolder;
    if (event.getClickCount() < 2) {
        if (m_multiSelect) {
            if (event.isCtrlDown()) {
                if (markable)
                    entry.marked = entry.marked ? 0 : 1;
            } else if (event.isShiftDown() && m_selected >= 0 &&
                       m_selected < static_cast<int>(m_entries.size())) {
                const int from = std::min(m_selected, index);
                const int to = std::max(m_selected, index);
                for (int i = from; i <= to; ++i) {
                    Entry& inRange = m_entries[static_cast<size_t>(i)];
                    if (m_folderMode || !inRange.isFolder)
                        inRange.marked = 1;
                }
            } else {
                clearMarks();
                entry.marked = markable ? 1 : 0;
            }
        }
        m_selected = index;
        repaint();
        return;
    }
    openEntry(index);
}

void marlFileBrowser::openEntry(int index) {
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return;
    Entry& entry = m_entries[static_cast<size_t>(index)];
    if (entry.path.str() == kParentName) {
        goUp();
    } else if (!entry.isFolder) {
        clearMarks();
        entry.marked = 1;
        m_selected = index;
        ActionEvent action;
        action.setCode(getId());
        action.setSourceId(getId());
        action.setText1(entry.path);
        fireActionEvent(action);
    } else {
        setDirectory(entry.path);
    }
    repaint();
}

void marlFileBrowser::mouseDoubleClicked(MouseEvent& event) {
    mousePressed(event);
}

void marlFileBrowser::createFolder() {
    marlString name;
    if (askStringThroughHook(this, marlString(L"New Folder Name:"), name, 0, marlString(), 0, 0) != 1)
        return;
    // The typed name becomes exactly one new folder inside the current directory.
    if (m_directory.isEmpty() || !isAcceptableFolderName(name))
        return;
    name.trim();
    marlString path = m_directory;
    if (!isSeparator(path.getCharAt(path.length() - 1)))
        path += L"/";
    path += name;
    if (!marlFile::createFolder(path))
        return;
    setDirectory(m_directory);
    repaint();
}

void marlFileBrowser::rightMousePressed(MouseEvent& event) {
    marlPopupMenu menu;
    menu.addItem(marlString(L"New Folder"), kNewFolderCommand, 1);
    menu.addSeparator();
    menu.addItem(marlString(L"Refresh"), kRefreshCommand, 1);
    const int command = menu.show(event.getScreenX(), event.getScreenY(), getOwnerWindow());
    if (command == kNewFolderCommand) {
        createFolder();
    } else if (command == kRefreshCommand) {
        // The directory is read again: what changed on disk shows.
        setDirectory(m_directory);
        repaint();
    }
}

void marlFileBrowser::paintEntry(marlDrawable* drawable, int index, const marlRect& rect, int lineHeight) {
    Entry& entry = m_entries[static_cast<size_t>(index)];
    entry.rect = rect;
    const marlRect icon(rect.getX(), rect.getY(), lineHeight, lineHeight);
    const marlRect text(icon.getRight() + 2, rect.getY(), rect.getWidth() - lineHeight - 2, lineHeight);
    const bool highlighted = (hasFocus() && index == m_selected) || (m_multiSelect && entry.marked);
    marlColor ink;
    if (highlighted) {
        marlColor accent;
        const marlRect mark(text.getX(), text.getY(), drawable->getTextWidth(entry.name), lineHeight);
        drawable->fillRectWithColor(mark, getThemeAccentColor(accent));
        getThemeAccentTextColor(ink);
    } else {
        getTextColor(ink);
    }
    if (entry.path.str() == kParentName)
        drawable->drawLeftArrow(icon, kGreen, 1);
    else if (entry.isFolder)
        drawable->drawFolderIcon(icon);
    else
        drawable->drawFileIcon(icon);
    drawable->setForegroundColor(ink);
    drawable->drawText(entry.name, text, AlignLeft, 1, 1);
}

void marlFileBrowser::paint(marlDrawable* drawable, const marlRect& rect) {
    if (!drawable)
        return;
    drawable->fillFaceRect(rect);
    if (!isVisible())
        return;
    drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 1, 0, 0);
    const marlRect area(rect.getX() + 4, rect.getY() + 4, rect.getWidth() - 4, rect.getHeight() - 4);
    marlColor fill;
    getFillColor(fill);
    drawable->fillRectWithColor(area, fill);
    m_header = marlRect(area.getX(), area.getY(), area.getWidth(), 32);

    marlColor ink;
    getTextColor(ink);
    m_goUpButton = marlRect(area.getX() + 3, area.getY() + 3,
                            drawable->getTextWidth(marlString(L" << Previous Directory:")) + 30, 26);
    drawable->setForegroundColor(kGreen);
    drawable->drawText(marlString(L" << Previous Directory"), m_goUpButton, AlignLeft, 1, 1);
    const marlRect label(m_goUpButton.getRight() + 15, m_goUpButton.getY(),
                         drawable->getTextWidth(marlString(L" | Current Directory: ")), 26);
    drawable->setForegroundColor(ink);
    drawable->drawText(marlString(L" | Current Directory:"), label, AlignLeft, 1, 1);
    const int pathX = label.getRight() + 5;
    if (!m_directory.isEmpty())
        drawable->drawText(m_directory, marlRect(pathX, label.getY(), m_header.getRight() - pathX, 26),
                           AlignLeft, 1, 1);

    m_bottomBar = marlRect(area.getX() + 3, area.getBottom() - 23, area.getWidth() - 6, 20);
    m_backButton = marlRect();
    m_forwardButton = marlRect();
    const int listTop = m_header.getBottom() + 3;
    const marlRect list(m_bottomBar.getX(), listTop, m_bottomBar.getWidth(),
                        m_bottomBar.getY() - listTop - 1);
    const int lineHeight = std::max(1, drawable->getTextHeight(marlString(L"AAA")));
    int columnWidth = (list.getWidth() - 6) / 3;
    if (columnWidth < 150)
        columnWidth = 150;
    if (columnWidth > list.getWidth() - 6)
        columnWidth = list.getWidth() - 6;
    if (columnWidth <= 0)
        columnWidth = 1;
    const int columns = (list.getWidth() - 6) / columnWidth;

    m_lastVisible = m_firstVisible - 1;
    m_rowsPerColumn = 0;
    const int count = static_cast<int>(m_entries.size());
    int index = m_firstVisible;
    for (int column = 0; column < columns && index < count; ++column) {
        const int x = list.getX() + 3 + column * columnWidth;
        int y = list.getY() + 3;
        while (index < count) {
            const marlRect entryRect(x, y, columnWidth, lineHeight);
            if (entryRect.getBottom() > list.getBottom())
                break;
            paintEntry(drawable, index, entryRect, lineHeight);
            y += lineHeight;
            m_lastVisible = index;
            if (column == 0)
                ++m_rowsPerColumn;
            ++index;
        }
    }

    const marlColor black(0, 0, 0);
    if (m_firstVisible > 0) {
        m_backButton = marlRect(m_bottomBar.getX(), m_bottomBar.getY(), 20, 20);
        drawable->drawLeftArrow(m_backButton, black, 1);
        drawable->drawButtonFrame(m_backButton, 1, marlString(), 4);
    }
    if (m_lastVisible < count - 1) {
        m_forwardButton = marlRect(m_bottomBar.getRight() + 1 - 20, m_bottomBar.getY(), 20, 20);
        drawable->drawRightArrow(m_forwardButton, black, 0);
        drawable->drawButtonFrame(m_forwardButton, 1, marlString(), 4);
    }
    const marlColor grey(128, 128, 128);
    drawable->drawLineWithColor(area.getX(), list.getY() - 2, area.getRight() + 1, list.getY() - 2, grey);
    drawable->drawLineWithColor(area.getX(), list.getBottom(), area.getRight() + 1, list.getBottom(), grey);
    drawable->drawBorder(rect);
}
