#include "marlKeyboardDialog.h"

#include "WindowingTypes.h"
#include "marlTablePanel.h"
#include "marlTheme.h"

namespace {

constexpr int kFill = marlTablePanel::FILL;

struct Key {
    const wchar_t* caption;
    const wchar_t* sends;
};

// The blank key and SPACE both type a space. The ";" key types ";": no other key offers it.
// A drawn caption takes "&&" for one ampersand.
const Key kLetterKeys[] = {
    {L"Q", L"Q"},  {L"W", L"W"}, {L"E", L"E"}, {L"R", L"R"},       {L"T", L"T"},
    {L"Y", L"Y"},  {L"U", L"U"}, {L"I", L"I"}, {L"O", L"O"},       {L"P", L"P"},
    {L"A", L"A"},  {L"S", L"S"}, {L"D", L"D"}, {L"F", L"F"},       {L"G", L"G"},
    {L"H", L"H"},  {L"J", L"J"}, {L"K", L"K"}, {L"L", L"L"},       {L"DEL", L"DEL"},
    {L"Z", L"Z"},  {L"X", L"X"}, {L"C", L"C"}, {L"V", L"V"},       {L"B", L"B"},
    {L"N", L"N"},  {L"M", L"M"}, {L" ", L" "}, {L"SPACE", L" "},   {L"BACK", L"BACK"},
    {L",", L","},  {L";", L";"}, {L"=", L"="}, {L"_", L"_"},       {L"*", L"*"},
    {L"!", L"!"},  {L"@", L"@"}, {L"#", L"#"}, {L"$", L"$"},       {L"%", L"%"},
    {L"&&", L"&"}, {L"(", L"("}, {L")", L")"}, {L"{", L"{"},       {L"}", L"}"},
    {L"[", L"["},  {L"]", L"]"}, {L"|", L"|"}, {L"LEFT", L"LEFT"}, {L"RIGHT", L"RIGHT"},
};

const wchar_t* const kPadKeys[] = {L"/", L"*", L"+", L"7", L"8", L"9", L"4", L"5",
                                   L"6", L"1", L"2", L"3", L"-", L"0", L"."};

void setUpGrid(marlButtonGrid& grid, int columns, std::function<void(ActionEvent&)> action) {
    grid.setColumnCount(columns);
    grid.setRowCount(5);
    grid.setHorizontalGap(3);
    grid.setVerticalGap(3);
    grid.setButtonFont(10, 1);
    grid.setAction(std::move(action));
    grid.setRaiseOnPress(1);
    grid.setCaptionMarkers(1);
}

} // namespace

marlKeyboardDialog::marlKeyboardDialog(int inputKind, const marlString& inputMask, int inputLimit, int places)
    : kind(inputKind), mask(inputMask), limit(inputLimit), decimalPlaces(places) {
    setTitle(L"Keyboard");
    plainField.setKeyboardEnabled(0);
    maskedField.setKeyboardEnabled(0);
    switch (kind) {
    case 15:
        plainField.setPasswordMode();
        break;
    case 7:
        maskedField.setMask(L"##/##/####");
        break;
    case 14:
        maskedField.setEmailMode();
        break;
    case 3:
        maskedField.setMask(mask);
        break;
    case 6:
        maskedField.setDecimalPlaces(decimalPlaces);
        break;
    case 16:
        maskedField.setPhoneMode();
        break;
    default:
        break;
    }
}

marlKeyboardDialog::~marlKeyboardDialog() = default;

bool marlKeyboardDialog::usesMaskedField() const {
    return kind == 7 || kind == 14 || kind == 3 || kind == 6 || kind == 16;
}

marlComponent& marlKeyboardDialog::getEditedField() {
    if (usesMaskedField())
        return maskedField;
    return plainField;
}

void marlKeyboardDialog::setText(const marlString& text) {
    plainField.setText(text);
    maskedField.setText(text);
}

marlString& marlKeyboardDialog::getText(marlString& out) {
    if (!usesMaskedField()) {
        out = plainField.getText();
        return out;
    }
    const marlString value = maskedField.getValue();
    if (kind == 7 && value.length() == 8)
        out = value.mid(4, 4) + value.mid(0, 2) + value.mid(2, 2);
    else if (kind == 7 && value.length() == 10)
        out = value.right(4) + value.left(2) + value.mid(3, 2);
    else
        out = value;
    return out;
}

void marlKeyboardDialog::windowCreated(WindowEvent&) {
    beginContents(900, 450);
    layoutPanel({20, 20, 20, 20}, {300, kFill, 100, 100}, {25, 5, kFill, 15, 25});
    place(&getEditedField(), 0, 0, 4);
    place(&letterKeys, 0, 2, 2);
    place(&numberPad, 2, 2, 2);
    place(&m_okButton, 2, 4);
    place(&m_cancelButton, 3, 4);
    marlColor face;
    marlColor text;
    getThemeBackgroundColor(face);
    getThemeForegroundColor(text);
    // A key's text is the text it sends.
    const auto press = [this](ActionEvent& event) { pressKey(event.getActionText1()); };
    setUpGrid(letterKeys, 10, press);
    setUpGrid(numberPad, 3, press);
    letterKeys.removeAllButtons();
    numberPad.removeAllButtons();
    for (const Key& key : kLetterKeys)
        letterKeys.addButton(key.caption, key.sends, marlString(), face, text);
    for (const wchar_t* key : kPadKeys)
        numberPad.addButton(key, key, marlString(), face, text);
    focusComponent(&getEditedField());
}

void marlKeyboardDialog::pressKey(const marlString& keyText) {
    if (keyText.isEmpty())
        return;
    marlComponent& field = getEditedField();
    KeyEvent key;
    key.setSourceId(field.getId());
    if (keyText.str() == L"BACK") {
        key.setKeyCode(platform::vk::Back);
        field.keyBackspace(key);
    } else if (keyText.str() == L"DEL") {
        key.setKeyCode(platform::vk::Delete);
        field.keyDelete(key);
    } else if (keyText.str() == L"LEFT") {
        key.setKeyCode(platform::vk::Left);
        field.keyArrowLeft(key);
    } else if (keyText.str() == L"RIGHT") {
        key.setKeyCode(platform::vk::Right);
        field.keyArrowRight(key);
    } else {
        key.setKeyCode(keyText.charAt(0));
        field.keyTyped(key);
    }
}
