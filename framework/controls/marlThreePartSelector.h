// The base of the date and time selectors: three parts side by side, each with its up and down
// button, one of them selected; the arrow keys and Tab move between the parts.
#pragma once

#include "marlComponent.h"

class marlThreePartSelector : public marlComponent {
public:
    void paint(marlDrawable* drawable, const marlRect& content) override;
    void keyArrowLeft(KeyEvent& event) override;
    void keyArrowRight(KeyEvent& event) override;
    int keyTab(KeyEvent& event) override;
    // The focus selects the first part.
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    // A double click steps as a second press does.
    void mouseDoubleClicked(MouseEvent& event) override;

    // The text a part shows.
    virtual marlString getPartText(int part) const = 0;
    int getSelectedPart() const { return m_selectedPart; }
    const marlRect& getPartRect(int part) const { return m_parts[part]; }
    const marlRect& getUpButton(int part) const { return m_upButtons[part]; }
    const marlRect& getDownButton(int part) const { return m_downButtons[part]; }

protected:
    // The value as text, to tell whether the user changed it.
    virtual marlString valueText() const = 0;
    // A value the user changed raises an ActionEvent when the handler ends (setting it in code
    // raises none).
    class UserChange {
    public:
        explicit UserChange(marlThreePartSelector& owner) : m_owner(owner), m_before(owner.valueText()) {}
        ~UserChange();
        UserChange(const UserChange&) = delete;
        UserChange& operator=(const UserChange&) = delete;

    private:
        marlThreePartSelector& m_owner;
        marlString m_before;
    };

    void layout(const marlRect& content);
    // The part (0 .. 2) under a point, or -1.
    int partAt(int x, int y) const;

    int m_selectedPart = -1;
    marlRect m_parts[3];
    marlRect m_upButtons[3];
    marlRect m_downButtons[3];
};
