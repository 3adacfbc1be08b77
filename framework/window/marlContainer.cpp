/*
 * Keeps a list of child pointers and answers point, id and listing queries by recursing into
 * children that are containers themselves. asContainer decides at each step whether to descend or
 * treat the child as a leaf. Point and listing queries skip hidden children, while the id lookup
 * still finds them.
 */
#include "marlContainer.h"

#include <algorithm>

namespace {

marlContainer* asContainer(marlComponent* component) {
    return component && component->isContainer() ? dynamic_cast<marlContainer*>(component) : nullptr;
}

} // namespace

marlContainer::marlContainer() {
    setClassName(L"marlContainer");
    setFocusable(0);
    setFrameShown(0);
}

marlContainer::~marlContainer() = default;

int marlContainer::isContainer() {
    return 1;
}

void marlContainer::add(marlComponent* child) {
    if (child)
        m_children.push_back(child);
}

bool marlContainer::containsChild(const marlComponent* child) const {
    return std::find(m_children.begin(), m_children.end(), child) != m_children.end();
}

marlComponent* marlContainer::findComponentAt(int x, int y) {
    if (!isVisible() || !containsPoint(x, y))
        return nullptr;
    // Insertion order decides between overlapping siblings: the first one hit ends the search, so
    // the one added earlier wins.
    for (marlComponent* child : m_children) {
        if (!child || !child->isVisible() || !child->containsPoint(x, y))
            continue;
        marlContainer* container = asContainer(child);
        if (!container)
            return child;
        marlComponent* found = container->findComponentAt(x, y);
        return found ? found : child;
    }
    return this;
}

marlComponent* marlContainer::findComponentById(int id) {
    if (id < 1)
        return nullptr;
    if (getId() == id)
        return this;
    // Direct leaves go before any subtree, so with a duplicate id a leaf here beats one nested in
    // a container added earlier.
    for (marlComponent* child : m_children)
        if (child && !child->isContainer() && child->getId() == id)
            return child;
    for (marlComponent* child : m_children) {
        if (marlContainer* container = asContainer(child)) {
            if (marlComponent* found = container->findComponentById(id))
                return found;
        }
    }
    return nullptr;
}

// Appends without clearing, which lets the recursion share one list; the container itself is not
// added.
int marlContainer::collectVisibleComponents(std::vector<marlComponent*>& list) {
    if (!isVisible())
        return 1;
    for (marlComponent* child : m_children) {
        if (!child || !child->isVisible())
            continue;
        list.push_back(child);
        if (marlContainer* container = asContainer(child))
            container->collectVisibleComponents(list);
    }
    return 1;
}

void marlContainer::setDisplayed(int flag) {
    setDisplayedFlag(flag);
}
