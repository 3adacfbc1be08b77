// The pick-one field: the selected item's text with a down-arrow button, over a list of
// (text, key) items kept in an owned drop-down list. Every change of the selection, by the
// user or the program, is reported as a SelectionEvent and marks the owner window modified.
#pragma once

#include "marlComponent.h"
#include "marlCutTextHint.h"
#include "marlDropdownList.h"
#include "marlDropdownListListener.h"

class marlComboBox : public marlComponent, public marlDropdownListListener {
public:
    marlComboBox();
    ~marlComboBox() override;

    int addItem(const marlString& text, const marlString& key, int sorted);
    void removeAllItems();
    int getItemCount() const { return m_list.getItemCount(); }
    void getItemAt(int index, marlString& text, marlString& key) const;
    marlString getSelectedText() const { return m_selectedText; }
    marlString getSelectedKey() const { return m_selectedKey; }
    int getSelectedIndex() const { return m_selectedIndex; }
    int selectItemByKey(const marlString& key);
    int selectItemByText(const marlString& text);
    int setSelectedIndex(int index);
    int indexOfText(const marlString& text);
    void setItemText(const marlString& newText, const marlString& oldText, const marlString& key);
    void setSideButtonShown(int shown) { m_sideButtonShown = shown; }
    int isSideButtonShown() const { return m_sideButtonShown; }
    void refreshSelection();

    marlDropdownList& getList() { return m_list; }
    const marlRect& getArrowButton() const { return m_arrowButton; }
    const marlRect& getSideButton() const { return m_sideButton; }
    // The selected text when the last paint cut it short.
    const marlCutTexts& cutTexts() const { return m_cutTexts; }
    // Where the list opens, in the owner window's client coordinates.
    void computePopupPlace(int& left, int& top, int& width, int& height);

    int validate() override;
    void paint(marlDrawable* drawable, const marlRect& rect) override;
    void mousePressed(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void keyTyped(KeyEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyPageUp(KeyEvent& event) override;
    void keyPageDown(KeyEvent& event) override;
    void keyHome(KeyEvent& event) override;
    void keyEnd(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;

    void itemChosen(int index, const marlString& text, const marlString& key) override;
    void dropdownCancelled() override;

private:
    // Runs a move of the list's current item and, when it changed something, shows it.
    void applyMove(int changed);

    marlDropdownList m_list;
    marlRect m_arrowButton;
    marlRect m_sideButton;
    marlString m_selectedText;
    marlString m_selectedKey;
    int m_selectedIndex = -1;
    int m_dropped = 0;
    int m_sideButtonShown = 0;
    int m_wheelRemainder = 0;
    marlCutTexts m_cutTexts;
};
