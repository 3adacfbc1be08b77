#include "marlGeneralInputDialog.h"

#include "marlApplication.h"
#include "marlCheckBox.h"
#include "marlComboBox.h"
#include "marlDateSelector.h"
#include "marlDictionary.h"
#include "marlMaskedField.h"
#include "marlSpinner.h"
#include "marlTablePanel.h"
#include "marlTextField.h"
#include "marlTimeSelector.h"

#include <algorithm>

namespace {

constexpr int kDefaultWidth = 450;
constexpr int kMaximumWidth = 1000;
constexpr int kRowHeight = 30;

marlString imagePath(const wchar_t* fileName) {
    return marlApplication::getInstance().getImagesFolder() + L"/" + fileName;
}

} // namespace

marlGeneralInputDialog::marlGeneralInputDialog() = default;

// The fields go first (their controls with them), then the buttons, then the dialog.
marlGeneralInputDialog::~marlGeneralInputDialog() {
    m_fields.clear();
}

void marlGeneralInputDialog::setWidth(int width) {
    if (width < 0)
        m_width = -1;
    else
        m_width = std::min(width, kMaximumWidth);
}

void marlGeneralInputDialog::addField(const marlString& key, const marlString& label, int kind,
                                      std::unique_ptr<marlComponent> control) {
    auto field = std::make_unique<Field>();
    field->key = key;
    field->kind = kind;
    field->label.setAlignment(AlignLeft);
    field->label.setText(translateLabel(label));
    field->control = std::move(control);
    m_fields.push_back(std::move(field));
}

void marlGeneralInputDialog::addTextField(const marlString& key, const marlString& label, int flag,
                                          const marlString& initialText, int enabled) {
    auto field = std::make_unique<marlTextField>();
    // A concealed field shows stars and copies nothing: PINs and passwords pass through here.
    if (flag)
        field->setPasswordMode();
    if (!initialText.isEmpty())
        field->setText(initialText);
    if (!enabled)
        field->setEnabled(0);
    addField(key, label, flag ? 15 : 1, std::move(field));
}

void marlGeneralInputDialog::addComboBox(const marlString& key, const marlString& label,
                                         const std::vector<marlProperty>& items,
                                         const marlString& selectedKey) {
    auto combo = std::make_unique<marlComboBox>();
    for (const marlProperty& item : items)
        combo->addItem(item.getValue(), item.getName(), 0);
    if (!selectedKey.isEmpty())
        combo->selectItemByKey(selectedKey);
    addField(key, label, 2, std::move(combo));
}

void marlGeneralInputDialog::addTimeSelector(const marlString& key, const marlString& label,
                                             const marlString& initialTime, int minuteStep) {
    auto selector = std::make_unique<marlTimeSelector>();
    if (!initialTime.isEmpty())
        selector->setTime(initialTime);
    if (minuteStep > 1)
        selector->setMinuteStep(minuteStep);
    addField(key, label, 19, std::move(selector));
}

void marlGeneralInputDialog::addSpinner(const marlString& key, const marlString& label, int minimum,
                                        int maximum, int step, int initial) {
    auto spinner = std::make_unique<marlSpinner>();
    spinner->setNumericRange(minimum, maximum, step);
    spinner->setValue(marlString::fromInt(std::max(minimum, std::min(initial, maximum))));
    addField(key, label, 21, std::move(spinner));
}

const marlGeneralInputDialog::Field* marlGeneralInputDialog::findField(const marlString& key) const {
    for (const auto& field : m_fields)
        if (field->key.equalsIgnoreCase(key))
            return field.get();
    return nullptr;
}

marlComponent* marlGeneralInputDialog::getControl(const marlString& key) const {
    const Field* field = findField(key);
    return field ? field->control.get() : nullptr;
}

marlString marlGeneralInputDialog::getValue(const marlString& key) const {
    const Field* field = findField(key);
    if (!field || !field->control)
        return marlString();
    marlComponent* control = field->control.get();
    switch (field->kind) {
    case 1:
    case 15:
        if (auto* text = dynamic_cast<marlTextField*>(control))
            return text->getText();
        break;
    case 2:
        if (auto* combo = dynamic_cast<marlComboBox*>(control))
            return combo->getSelectedKey();
        break;
    case 3:
    case 6:
        if (auto* masked = dynamic_cast<marlMaskedField*>(control))
            return masked->getValue();
        break;
    case 4:
        if (auto* check = dynamic_cast<marlCheckBox*>(control))
            return check->isChecked() ? L"true" : L"false";
        break;
    case 7:
        if (auto* date = dynamic_cast<marlDateSelector*>(control))
            return date->getDate();
        break;
    case 19:
        if (auto* time = dynamic_cast<marlTimeSelector*>(control))
            return time->getTime();
        break;
    case 11:
    case 21:
        if (auto* spinner = dynamic_cast<marlSpinner*>(control))
            return spinner->getValue();
        break;
    default:
        break;
    }
    return marlString();
}

void marlGeneralInputDialog::windowCreated(WindowEvent&) {
    setCentered(1);
    result = 0;
    m_okButton.setText(L"OK");
    m_okButton.setImage(imagePath(L"ok.gif"), 0);
    m_okButton.setAction([this] { closeWith(1); });
    m_cancelButton.setText(L"Cancel");
    m_cancelButton.setImage(imagePath(L"cancel.gif"), 0);
    m_cancelButton.setAction([this] { closeWith(0); });

    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    panel->setMargins(20, 20, 20, 20);
    panel->addColumn(marlTablePanel::FILL, -1);
    panel->addColumn(100, -1);
    panel->addColumn(100, -1);
    int rows = 0;
    for (const auto& field : m_fields) {
        if (field->hasLabel) {
            panel->addRow(kRowHeight, -1);
            panel->addComponent(&field->label, 0, rows++, 3, 1, -1);
        }
        panel->addRow(kRowHeight, -1);
        panel->addComponent(field->control.get(), 0, rows++, 3, 1, -1);
    }
    panel->addRow(15, -1);
    panel->addRow(kRowHeight, -1);
    panel->addComponent(&m_okButton, 1, rows + 1, 1, 1, -1);
    panel->addComponent(&m_cancelButton, 2, rows + 1, 1, 1, -1);
    setSize(m_width < 1 ? kDefaultWidth : m_width, (rows + 2) * kRowHeight + 100);
}

// OK and Cancel carry their own actions; no other control reports to the dialog.
void marlGeneralInputDialog::actionPerformed(ActionEvent&) {}

void marlGeneralInputDialog::closeWith(int value) {
    result = value;
    closeWindow();
}
