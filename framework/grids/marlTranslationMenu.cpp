#include "marlTranslationMenu.h"

#include "marlDictionary.h"
#include "marlExcel.h"
#include "marlLanguageLabelValuesDialog.h"
#include "marlLanguageTables.h"
#include "marlPopupMenu.h"
#include "marlStandardDialogHooks.h"
#include "marlTextDialogs.h"
#include "marlWindow.h"

namespace {

constexpr int kChangeTextCommand = 2025;
constexpr int kResetTextCommand = 2026;

class ExcelGridWorkbook : public marlGridWorkbook {
public:
    int newWorkbook() override { return m_book.newWorkbook(); }
    marlString getSheetName(int index) override { return m_book.getSheetName(index); }
    int setCellText(const marlString& sheet, int row, int column, const marlString& text) override {
        return m_book.setCellText(sheet, row, column, text);
    }
    int setCellNumber(const marlString& sheet, int row, int column, double value) override {
        return m_book.setCellNumber(sheet, row, column, value);
    }
    int saveAs(const marlString& path) override { return m_book.saveAs(path); }

private:
    marlExcel m_book;
};

} // namespace

int marlChangeTextMenu::showChangeTextMenu(marlComponent* owner, const marlPoint& screenPoint,
                                           const marlString& text, int showMenu) {
    if (text.isEmpty())
        return 0;
    const marlString key = toDictionaryKey(text);
    marlDictionary texts;
    loadLabelTranslations(key, texts);
    if (showMenu) {
        marlPopupMenu menu;
        menu.addItem(L"Change Text", kChangeTextCommand, 1);
        menu.addItem(L"Reset To Default Text", kResetTextCommand, 1);
        marlWindow* window = owner ? owner->getOwnerWindow() : nullptr;
        const int chosen = menu.show(screenPoint.getX(), screenPoint.getY(), window);
        if (chosen == kResetTextCommand) {
            saveLabelTranslation(key, key);
            return 1;
        }
        if (chosen != kChangeTextCommand)
            return 0;
    }
    marlLanguageLabelValuesDialog dialog;
    dialog.setLabelText(key);
    for (const wchar_t* language : marlLanguageLabelValuesDialog::languageNames())
        dialog.setTranslation(language, texts.getValue(language));
    dialog.showModal(dialogOwnerOrMainWindow(owner));
    if (dialog.result != 1)
        return 0;
    for (const wchar_t* language : marlLanguageLabelValuesDialog::languageNames())
        texts.setValue(language, dialog.getTranslation(language));
    return saveLabelTranslations(dialog.getLabelText(), texts);
}

bool marlStandardGridExportServices::chooseFolder(marlComponent* owner, marlString& folder) {
    return chooseFolderWithFileDialog(owner, folder);
}

bool marlStandardGridExportServices::chooseExportFile(marlComponent* owner, const marlString& name,
                                                      const marlString& extension, marlString& path) {
    return chooseSaveFileWithFileDialog(owner, name, extension, path);
}

std::unique_ptr<marlGridWorkbook> marlStandardGridExportServices::createWorkbook() {
    return std::make_unique<ExcelGridWorkbook>();
}
