// "Label Translations": the key of one screen text and a field per language, for the text's
// "Change Text" menu. The caller fills the fields, shows the dialog and, after OK, reads them.
#pragma once

#include "marlLabel.h"
#include "marlStandardDialog.h"
#include "marlTextField.h"

#include <array>

class marlLanguageLabelValuesDialog : public marlStandardDialog {
public:
    static constexpr int kLanguageCount = 11;
    // The language names in the dictionary table's order; the keys of the per-label texts.
    static const std::array<const wchar_t*, kLanguageCount>& languageNames();

    marlLanguageLabelValuesDialog();
    ~marlLanguageLabelValuesDialog() override;
    void windowCreated(WindowEvent& event) override;

    void setLabelText(const marlString& key) { labelField.setText(key); }
    marlString getLabelText() const { return labelField.getText(); }
    // By language name (letter case ignored); unknown names are ignored or read as "".
    void setTranslation(const marlString& language, const marlString& text);
    marlString getTranslation(const marlString& language) const;

    marlLabel labelCaption;
    marlTextField labelField;
    std::array<marlLabel, kLanguageCount> captions;
    std::array<marlTextField, kLanguageCount> fields;

private:
    int indexOf(const marlString& language) const;
    void buildContent();
};
