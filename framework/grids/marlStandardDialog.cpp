#include "marlStandardDialog.h"

#include "marlApplication.h"
#include "marlTablePanel.h"
#include "marlTextDialogs.h"

#include <vector>

marlStandardDialog::marlStandardDialog() = default;

marlStandardDialog::~marlStandardDialog() = default;

marlString marlStandardDialog::flattenPrompt(const marlString& prompt) {
    std::wstring text = prompt.str();
    for (wchar_t& c : text)
        if (c == L'\r' || c == L'\n')
            c = L' ';
    return marlString(text.c_str());
}

void marlStandardDialog::onDefaultAction() {
    accept();
}

void marlStandardDialog::onCancel() {
    cancel();
}

void marlStandardDialog::accept() {
    closeWith(1);
}

void marlStandardDialog::cancel() {
    closeWith(0);
}

void marlStandardDialog::closeWith(int value) {
    result = value;
    closeWindow();
}

void marlStandardDialog::beginContents(int width, int height) {
    setSize(width, height);
    setCentered(1);
    result = 0;
    const marlString folder = marlApplication::getInstance().getImagesFolder() + getPathSeparator();
    m_okButton.setText(L"OK");
    m_okButton.setAction([this] { accept(); });
    m_okButton.setImage(folder + L"ok.gif", 0);
    m_cancelButton.setText(L"Cancel");
    m_cancelButton.setAction([this] { cancel(); });
    m_cancelButton.setImage(folder + L"cancel.gif", 0);
}

void marlStandardDialog::layoutPanel(std::initializer_list<int> margins, std::initializer_list<int> columns,
                                     std::initializer_list<int> rows) {
    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    const std::vector<int> m(margins);
    if (m.size() == 4)
        panel->setMargins(m[0], m[1], m[2], m[3]);
    for (int width : columns)
        panel->addColumn(width, -1);
    for (int height : rows)
        panel->addRow(height, -1);
}

void marlStandardDialog::place(marlComponent* component, int column, int row, int columnSpan, int rowSpan) {
    if (marlTablePanel* panel = getContentPanel())
        panel->addComponent(component, column, row, columnSpan, rowSpan, -1);
}

bool marlStandardDialog::runOver(marlComponent* parent) {
    showModal(dialogOwnerOrMainWindow(parent));
    return result == 1;
}
