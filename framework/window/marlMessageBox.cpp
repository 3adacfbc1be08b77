/*
 * Turns requests from components into platform message boxes. Notices go through showBox() and
 * offer Ok alone, while askQuestion() chooses the buttons and translates the reply with
 * answerCode(). Both find the owning window through ownerHandle(), and mayReplaceFile() builds its
 * overwrite question on askQuestion().
 */
#include "marlMessageBox.h"

#include "MessageBox.h"
#include "marlComponent.h"
#include "marlMessageHook.h"
#include "marlWindow.h"

#include <filesystem>
#include <system_error>

namespace {

// Goes from the component to its owner window and on to that one's window; a null at any step
// gives 0, a box without an owner.
platform::WindowHandle ownerHandle(marlComponent* component) {
    if (!component)
        return 0;
    marlWindow* owner = component->getOwnerWindow();
    if (!owner)
        return 0;
    marlWindow* window = owner->getWindow();
    return window ? window->getHandle() : 0;
}

int answerCode(platform::MessageBoxAnswer answer) {
    switch (answer) {
    case platform::MessageBoxAnswer::Yes:
        return kMessageAnswerYes;
    case platform::MessageBoxAnswer::No:
        return kMessageAnswerNo;
    case platform::MessageBoxAnswer::Ok:
        return kMessageAnswerOk;
    // A reply other than Yes, No or Ok, such as a cancelled question, ends here.
    default:
        return kMessageAnswerOther;
    }
}

void showBox(marlComponent* component, const marlString& text, const marlString& caption,
             platform::MessageBoxIcon icon) {
    platform::showMessageBox(ownerHandle(component), text.str(), caption.str(), icon,
                             platform::MessageBoxButtons::Ok);
}

} // namespace

void showInformationMessage(marlComponent* component, const marlString& text, const marlString& caption) {
    showBox(component, text, caption, platform::MessageBoxIcon::Information);
}

void showWarningMessage(marlComponent* component, const marlString& text, const marlString& caption) {
    showBox(component, text, caption, platform::MessageBoxIcon::Warning);
}

void showErrorMessage(marlComponent* component, const marlString& text, const marlString& caption) {
    showBox(component, text, caption, platform::MessageBoxIcon::Error);
}

int askQuestion(marlComponent* component, const marlString& text, const marlString& caption, int kind) {
    platform::MessageBoxButtons buttons = platform::MessageBoxButtons::YesNo;
    if (kind == 6)
        buttons = platform::MessageBoxButtons::YesNoCancel;
    else if (kind == 7)
        buttons = platform::MessageBoxButtons::OkCancel;
    return answerCode(platform::showMessageBox(ownerHandle(component), text.str(), caption.str(),
                                               platform::MessageBoxIcon::Question, buttons));
}

bool mayReplaceFile(marlComponent* component, const marlString& path, const marlString& caption) {
    std::error_code error;
    // A link, even one that points nowhere, is something there too.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path.toUtf8(), error)))
        return true;
    const std::wstring& whole = path.str();
    // For "/tmp/a.txt" the last slash is at 4, so the name starts at 5. Without a slash rfind()
    // gives npos, and npos + 1 wraps to 0, which keeps the whole path.
    const marlString name(whole.substr(whole.rfind(L'/') + 1));
    // Only a clear Yes allows replacing; any other answer counts as a refusal.
    return askQuestion(component, L"\"" + name + L"\" already exists. Do you want to replace it?", caption,
                       QuestionYesNo) == kMessageAnswerYes;
}
