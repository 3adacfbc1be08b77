// A self-drawn folder browser: a header with a go-up button and the current directory, the
// directory's folders and files in columns, and buttons that scroll a column back or on.
#pragma once

#include "marlComponent.h"

#include <vector>

class marlFileBrowser : public marlComponent {
public:
    struct Entry {
        marlString name;
        marlString path;
        int isFolder = 0;
        int marked = 0;
        marlRect rect;
    };
    static constexpr int kNewFolderCommand = 1;
    static constexpr int kRefreshCommand = 2;

    marlFileBrowser();
    ~marlFileBrowser() override;

    void setDirectory(const marlString& path);
    void goUp();
    int setMultiSelect(int flag);
    void setFolderMode(int flag) { m_folderMode = flag; }
    void getSelectedPaths(std::vector<marlString>& out) const;

    const marlString& getDirectory() const { return m_directory; }
    const std::vector<Entry>& getEntries() const { return m_entries; }
    int getSelected() const { return m_selected; }
    int getFirstVisible() const { return m_firstVisible; }
    int getLastVisible() const { return m_lastVisible; }
    int getRowsPerColumn() const { return m_rowsPerColumn; }
    const marlRect& getGoUpButton() const { return m_goUpButton; }
    const marlRect& getBackButton() const { return m_backButton; }
    const marlRect& getForwardButton() const { return m_forwardButton; }
    // Where every new browser of the process starts.
    static marlString getRememberedDirectory();
    static void setRememberedDirectory(const marlString& path);
    // One name component a user may give a new folder: trimmed, not empty, not "." or "..", no
    // separator and no control character.
    static bool isAcceptableFolderName(const marlString& name);

    void paint(marlDrawable* drawable, const marlRect& rect) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyArrowLeft(KeyEvent& event) override;
    void keyArrowRight(KeyEvent& event) override;
    // The page keys move the selection by the entries shown, and the page with it; Return opens
    // the selected folder or chooses the selected file, as a double click does.
    void keyPageUp(KeyEvent& event) override;
    void keyPageDown(KeyEvent& event) override;
    void keyEnter(KeyEvent& event) override;
    int usesWindowKey(int virtualKey) override;

private:
    void list(const marlString& path);
    void clearMarks();
    void openEntry(int index);
    void scrollBack();
    void scrollOn();
    void createFolder();
    void paintEntry(marlDrawable* drawable, int index, const marlRect& rect, int lineHeight);

    std::vector<Entry> m_entries;
    marlString m_directory;
    int m_multiSelect = 0;
    int m_folderMode = 0;
    int m_firstVisible = 0;
    int m_lastVisible = -1;
    int m_rowsPerColumn = 0;
    int m_selected = 0;
    marlRect m_header;
    marlRect m_goUpButton;
    marlRect m_bottomBar;
    marlRect m_backButton;
    marlRect m_forwardButton;
};
