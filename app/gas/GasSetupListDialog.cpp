#include "GasSetupListDialog.h"

namespace {

RecordListDialog::Texts listTexts(const GasSetupListDialog::Texts& texts) {
    const marlString noun(texts.noun);
    return {.title = texts.title,
            .gridTitle = texts.gridTitle,
            .editUnselected = L"Please select the " + noun + L" you wish to edit",
            .deleteUnselected = L"Please select the " + noun + L" you wish to delete",
            .deleteQuestion = L"Are you sure you want to delete the selected " + noun + L"?",
            .failureTitle = L"Database Error",
            .width = 600,
            .height = texts.height};
}

} // namespace

GasSetupListDialog::GasSetupListDialog(const Texts& texts, std::vector<marlColumnSetup> columns)
    : RecordListDialog(listTexts(texts), std::move(columns)) {}

void GasSetupListDialog::windowCreated(WindowEvent& event) {
    acceptedFlag = 0;
    RecordListDialog::windowCreated(event);
}

void GasSetupListDialog::onDefaultAction() {
    acceptedFlag = 1;
    closeWindow();
}

void GasSetupListDialog::onCancel() {
    acceptedFlag = 0;
    closeWindow();
}
