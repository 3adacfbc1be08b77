#include "marlCardPanel.h"

#include "marlDrawable.h"
#include "marlTablePanel.h"
#include "marlWindow.h"

namespace {

marlTablePanel* asCard(marlComponent* component) {
    return dynamic_cast<marlTablePanel*>(component);
}

bool inside(const marlRect& area, int x, int y) {
    return x >= area.getX() && x < area.getX() + area.getWidth() && y >= area.getY() &&
           y < area.getY() + area.getHeight();
}

} // namespace

marlCardPanel::marlCardPanel() {
    setClassName(L"marlCardPanel");
    setFocusable(0);
}

marlCardPanel::~marlCardPanel() = default;

int marlCardPanel::isContainer() {
    return 1;
}

void marlCardPanel::addCard(const marlString& name, marlComponent* component) {
    if (!component || containsChild(component))
        return;
    component->setBounds(0, 0, 0, 0);
    const bool first = getChildren().empty();
    if (marlTablePanel* card = asCard(component))
        card->setDisplayedFlag(first ? 1 : 0);
    else
        component->setDisplayedFlag(first ? 1 : 0);
    add(component);
    m_names.emplace_back(name, component->getId());
    component->setParent(this);
    if (m_names.size() == 1)
        showCard(name, 1);
}

void marlCardPanel::showCard(const marlString& name, int) {
    if (!isVisible()) {
        for (const ComponentName& record : m_names) {
            if (findComponentById(record.componentId) && record.name.equalsIgnoreCase(name)) {
                m_currentName = record.name;
                break;
            }
        }
        return;
    }
    setPaintEnabled(0);
    m_currentName = marlString();
    for (const ComponentName& record : m_names) {
        marlComponent* component = findComponentById(record.componentId);
        if (!component)
            continue;
        const int match = record.name.equalsIgnoreCase(name) ? 1 : 0;
        if (match)
            m_currentName = record.name;
        if (marlTablePanel* card = asCard(component))
            card->setDisplayed(match);
        else
            component->setDisplayedFlag(match);
    }
    setPaintEnabled(1);
    if (marlWindow* owner = getOwnerWindow())
        owner->repaint();
}

void marlCardPanel::setDisplayed(int flag) {
    setDisplayedFlag(flag);
    // Hiding every card here, as the walk would, left a tabbed pane inside a card on an empty
    // page until a tab was clicked: a panel that comes into view shows its current card again.
    for (const ComponentName& record : m_names) {
        marlComponent* component = findComponentById(record.componentId);
        if (!component)
            continue;
        const int shown =
            flag && !m_currentName.isEmpty() && record.name.equalsIgnoreCase(m_currentName) ? 1 : 0;
        if (marlTablePanel* card = asCard(component))
            card->setDisplayed(shown);
        else
            component->setDisplayedFlag(shown);
    }
}

int marlCardPanel::canLeaveCards() {
    for (marlComponent* child : getChildren()) {
        if (!child || !child->getClassName().equalsIgnoreCaseChars(L"marlTablePanel"))
            continue;
        if (marlTablePanel* card = asCard(child))
            if (!card->canLeavePanel())
                return 0;
    }
    return 1;
}

void marlCardPanel::paint(marlDrawable* drawable, const marlRect& content) {
    if (!drawable || !isVisible())
        return;
    marlColor background;
    marlColor foreground;
    getEffectiveColors(background, foreground);
    drawable->fillRectWithColor(content, background);
    drawable->setForegroundColor(foreground);
    const marlRect area(content.getX() - 1, content.getY() - 1, content.getWidth(), content.getHeight());
    for (marlComponent* child : getChildren()) {
        if (!child)
            continue;
        if (child->isVisible())
            child->setBounds(area.getX(), area.getY(), area.getWidth(), area.getHeight());
        else
            child->setBounds(0, 0, 0, 0);
    }
    if (hasBorder())
        drawable->drawBorder(area);
    for (marlComponent* child : getChildren()) {
        if (!child || !child->isVisible())
            continue;
        const marlRect bounds = child->getBounds();
        if (inside(area, bounds.getX(), bounds.getY()) &&
            inside(area, bounds.getX() + bounds.getWidth() - 1, bounds.getY() + bounds.getHeight() - 1))
            child->paintComponent(drawable);
    }
}
