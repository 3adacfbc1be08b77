// A component that holds child components in insertion order (not owned). Coordinates of
// children at every depth are client coordinates of the owning window.
#pragma once

#include "marlComponent.h"

#include <vector>

class marlContainer : public marlComponent {
public:
    marlContainer();
    ~marlContainer() override;

    int isContainer() override;

    // A null child is ignored; the child's parent is left to the adopting panel.
    void add(marlComponent* child);
    const std::vector<marlComponent*>& getChildren() const { return m_children; }
    bool containsChild(const marlComponent* child) const;
    // The deepest shown component under the point, level by level; 0 when the container is
    // hidden or does not contain the point.
    marlComponent* findComponentAt(int x, int y);
    marlComponent* findComponentById(int id);
    // Every shown descendant in pre-order; hidden children and their subtrees are left out.
    int collectVisibleComponents(std::vector<marlComponent*>& list);
    // Panels pass their displayed state on to the subtree below them.
    virtual void setDisplayed(int flag);

private:
    std::vector<marlComponent*> m_children;
};
