// A stack of panels ("cards") in one area, of which the one shown is chosen by name.
#pragma once

#include "marlContainer.h"

#include <vector>

class marlCardPanel : public marlContainer {
public:
    class ComponentName {
    public:
        ComponentName(const marlString& cardName, int id) : name(cardName), componentId(id) {}
        virtual ~ComponentName() = default;
        marlString name;
        int componentId = 0;
    };

    marlCardPanel();
    ~marlCardPanel() override;

    int isContainer() override;
    void paint(marlDrawable* drawable, const marlRect& content) override;
    // The display walk of the panels above: a panel that comes into view shows its current card
    // again (and only it); one that goes out of view hides every card.
    void setDisplayed(int flag) override;

    // Every card is a marlTablePanel or derived from one. The first card added is shown.
    void addCard(const marlString& name, marlComponent* component);
    // Letter case is ignored; a name that matches no card hides all (while the panel shows).
    void showCard(const marlString& name, int flag = 1);
    // Asks every plain table-panel card, shown or not; the first refusal answers 0.
    int canLeaveCards();
    const marlString& getCurrentName() const { return m_currentName; }

private:
    std::vector<ComponentName> m_names;
    marlString m_currentName;
};
