/*
 * Lays the inherited customer account and command toolbar in one filling column once build() has
 * run: the account, if there is one, spans rows 0 to 2, the toolbar takes row 4.
 */
#include "App_Dashboard_Wholesale.h"

namespace {

constexpr int F = marlTablePanel::FILL;

} // namespace

App_Dashboard_Wholesale::App_Dashboard_Wholesale() : App_Dashboard_Pos(marlString()) {
    build();
    layOut();
}

App_Dashboard_Wholesale::~App_Dashboard_Wholesale() = default;

// The account takes the title line's place too.
void App_Dashboard_Wholesale::layOut() {
    addColumn(F, -1);
    for (int height : {30, 10, F, 10, 50})
        addRow(height, -1);
    if (m_customerProfilePanel)
        addComponent(&m_customerProfilePanel->component(), 0, 0, 1, 3, -1);
    addComponent(&m_commandToolBar, 0, 4, 1, 1, -1);
}
