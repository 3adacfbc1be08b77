#include "marlLanguageLabelValuesDialog.h"

#include "marlTablePanel.h"

namespace {
constexpr int kFill = marlTablePanel::FILL;
} // namespace

const std::array<const wchar_t*, marlLanguageLabelValuesDialog::kLanguageCount>&
marlLanguageLabelValuesDialog::languageNames() {
    static const std::array<const wchar_t*, kLanguageCount> names = {
        L"english", L"spanish", L"french",  L"italian", L"german", L"arabic",
        L"persian", L"turkish", L"chinese", L"russian", L"other"};
    return names;
}

marlLanguageLabelValuesDialog::marlLanguageLabelValuesDialog() {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    setTitle(L"Label Translations");
    static const wchar_t* const kCaptions[kLanguageCount] = {
        L"English Translation:", L"Spanish Translation:", L"French Translation:",  L"Italian Translation:",
        L"German Translation:",  L"Arabic Translation:",  L"Persian Translation:", L"Turkish Translation:",
        L"Chinese Translation:", L"Russian Translation:", L"Other Translation:"};
    for (int i = 0; i < kLanguageCount; ++i)
        captions[static_cast<size_t>(i)].setText(kCaptions[i]);
    labelCaption.setText(L"Label:");
    labelField.setEnabled(0);
}

marlLanguageLabelValuesDialog::~marlLanguageLabelValuesDialog() = default;

int marlLanguageLabelValuesDialog::indexOf(const marlString& language) const {
    for (int i = 0; i < kLanguageCount; ++i)
        if (language.equalsIgnoreCaseChars(languageNames()[static_cast<size_t>(i)]))
            return i;
    return -1;
}

void marlLanguageLabelValuesDialog::setTranslation(const marlString& language, const marlString& text) {
    const int index = indexOf(language);
    if (index >= 0)
        fields[static_cast<size_t>(index)].setText(text);
}

marlString marlLanguageLabelValuesDialog::getTranslation(const marlString& language) const {
    const int index = indexOf(language);
    return index < 0 ? marlString() : fields[static_cast<size_t>(index)].getText();
}

void marlLanguageLabelValuesDialog::windowCreated(WindowEvent&) {
    buildContent();
}

void marlLanguageLabelValuesDialog::buildContent() {
    beginContents(550, 450);
    layoutPanel({20, 20, 20, 20}, {kFill, 150, 150, 150, kFill},
                {25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 15, 30});
    labelCaption.setAlignment(AlignRight);
    place(&labelCaption, 1, 0);
    place(&labelField, 2, 0, 2);
    for (int i = 0; i < kLanguageCount; ++i) {
        captions[static_cast<size_t>(i)].setAlignment(AlignRight);
        place(&captions[static_cast<size_t>(i)], 1, i + 1);
        place(&fields[static_cast<size_t>(i)], 2, i + 1, 2);
    }
    place(&m_okButton, 2, 13);
    place(&m_cancelButton, 3, 13);
}
