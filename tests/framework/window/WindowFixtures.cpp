/*
 * Test doubles that turn window and input calls into something a test can compare. The components
 * turn mouse, key and focus calls into text lines in a log that several of them can share, so the
 * log also shows the order of calls between components. The dialog and the frame count their
 * life-cycle calls instead, and hand control back to the test through optional callbacks, where a
 * test usually fills the content panel with stackComponents.
 */
#include "WindowFixtures.h"

#include <utility>

namespace {

// Each word brings its own leading space and ctrl comes before shift, so callers append the result
// directly: both keys held give " ctrl shift", none gives an empty string.
std::string modifiers(const Event& event) {
    std::string text;
    if (event.isCtrlDown())
        text += " ctrl";
    if (event.isShiftDown())
        text += " shift";
    return text;
}

std::string point(const MouseEvent& event) {
    return std::to_string(event.getX()) + "," + std::to_string(event.getY());
}

} // namespace

RecordingComponent::RecordingComponent(CallLog* log, std::string name)
    : m_log(log), m_name(std::move(name)) {}

void RecordingComponent::write(const std::string& text) {
    // With a null log the component still works but leaves no lines.
    if (m_log)
        m_log->push_back(m_name + " " + text);
}

void RecordingComponent::paint(marlDrawable*, const marlRect& content) {
    ++paints;
    lastContent = content;
    // A page size above 0 is kept. After makeScrollable(100, 0, 10) the visible line count is 0
    // until the first paint and 10 from then on.
    if (m_scrollable && m_page <= 0)
        m_page = m_learntPage;
}

void RecordingComponent::makeScrollable(int64_t lines, int pageSize, int learntPageSize) {
    m_scrollable = 1;
    m_lines = lines;
    m_page = pageSize;
    m_learntPage = learntPageSize;
}

void RecordingComponent::mousePressed(MouseEvent& event) {
    write("mousePressed " + point(event) + " n" + std::to_string(event.getClickCount()) + modifiers(event));
}

void RecordingComponent::mouseReleased(MouseEvent& event) {
    write("mouseReleased " + point(event) + modifiers(event));
    if (onRelease)
        onRelease();
}

void RecordingComponent::mouseDoubleClicked(MouseEvent& event) {
    write("mouseDoubleClicked " + point(event) + " n" + std::to_string(event.getClickCount()));
}

void RecordingComponent::rightMousePressed(MouseEvent& event) {
    write("rightMousePressed " + point(event));
}

void RecordingComponent::mouseMoved(MouseEvent& event) {
    // Moves are left out unless a test asks for them, because tests compare the whole log and
    // pointer travel would add lines to it.
    if (logMoves)
        write("mouseMoved " + point(event));
}

void RecordingComponent::mouseWheel(MouseEvent& event) {
    write("mouseWheel " + std::to_string(event.getWheelDelta()) + " at " + point(event));
}

void RecordingComponent::keyTyped(KeyEvent& event) {
    write("keyTyped " + std::to_string(event.getKeyCode()) + modifiers(event));
}

void RecordingComponent::keyArrowUp(KeyEvent& event) {
    write("keyArrowUp" + modifiers(event));
}
void RecordingComponent::keyArrowDown(KeyEvent& event) {
    write("keyArrowDown" + modifiers(event));
}
void RecordingComponent::keyArrowLeft(KeyEvent& event) {
    write("keyArrowLeft" + modifiers(event));
}
void RecordingComponent::keyHome(KeyEvent& event) {
    write("keyHome" + modifiers(event));
}
void RecordingComponent::keyDelete(KeyEvent& event) {
    write("keyDelete" + modifiers(event));
}
void RecordingComponent::keyBackspace(KeyEvent& event) {
    write("keyBackspace" + modifiers(event));
}
void RecordingComponent::keyEnter(KeyEvent& event) {
    write("keyEnter" + modifiers(event));
}
void RecordingComponent::keyEscape(KeyEvent& event) {
    write("keyEscape" + modifiers(event));
}
void RecordingComponent::keyF5(KeyEvent& event) {
    write("keyF5" + modifiers(event));
}
void RecordingComponent::keyF12(KeyEvent& event) {
    write("keyF12" + modifiers(event));
}
void RecordingComponent::focusGained(FocusEvent&) {
    write("focusGained");
}
void RecordingComponent::focusLost(FocusEvent&) {
    write("focusLost");
}

void stackComponents(marlTablePanel* panel, const std::vector<marlComponent*>& components) {
    panel->addColumn(marlTablePanel::FILL, -1);
    for (size_t i = 0; i < components.size(); ++i) {
        panel->addRow(40, -1);
        panel->addComponent(components[i], 0, static_cast<int>(i), 1, 1, -1);
    }
    // The last row takes the height that is left over, below the rows of the components.
    panel->addRow(marlTablePanel::FILL, -1);
}

ScriptedDialog::ScriptedDialog(const marlString& title, int width, int height) {
    setTitle(title);
    setSize(width, height);
}

void ScriptedDialog::windowCreated(WindowEvent&) {
    ++created;
    // The counter is raised first, so the callback already sees this call counted.
    if (onCreated)
        onCreated(*this);
}

void ScriptedDialog::windowOpened(WindowEvent&) {
    ++opened;
}
int ScriptedDialog::canClose(WindowEvent&) {
    return mayClose;
}
void ScriptedDialog::windowClosed(WindowEvent&) {
    ++closed;
}

void ScriptedDialog::onCancel() {
    // The result is set before the close, so the opener can read it once showModal returns.
    result = 2;
    closeWindow();
}

void ScriptedDialog::onDefaultAction() {
    if (onDefault)
        onDefault();
}

ScriptedFrame::ScriptedFrame(const marlString& title) {
    setTitle(title);
}

void ScriptedFrame::windowCreated(WindowEvent&) {
    ++created;
    if (onCreated)
        onCreated(*this);
}

void ScriptedFrame::windowOpened(WindowEvent&) {
    ++opened;
}
int ScriptedFrame::canClose(WindowEvent&) {
    return mayClose;
}
void ScriptedFrame::windowClosed(WindowEvent&) {
    ++closed;
}
