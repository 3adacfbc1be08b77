/*
 * Gives the control tests a window with fixed positions, a recorder of events and a small image
 * file. ControlFrame::place() collects components, and show() hands them to a FixedPanel once the
 * frame is created; the panel then sets their bounds again on each paint. The recorder turns a
 * callback into a line of text and, for actions, selections and mouse clicks, also stores a copy
 * of the event.
 */
#include "ChoiceFixtures.h"

#include "Windowing.h"

#include "marlDrawable.h"
#include <fstream>

// Holds the pointer without owning it, so the child must outlive the painting of this panel.
void FixedPanel::place(marlComponent* child, const marlRect& bounds) {
    m_bounds.emplace_back(child, bounds);
    add(child);
    child->setParent(this);
}

void FixedPanel::paint(marlDrawable* drawable, const marlRect& content) {
    if (!isVisible() || !drawable)
        return;
    // The face goes first; filled later, it would cover the children.
    drawable->fillFaceRect(content);
    // Set again on each paint and not derived from `content`, so a layout pass or a resize can't
    // move a control away from the coordinates a test clicks at.
    for (auto& [child, bounds] : m_bounds)
        child->setBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    paintChildren(drawable);
}

namespace {

std::string describeEvent(const Event& event) {
    return "code " + std::to_string(event.getCode()) + " source " + std::to_string(event.getSourceId()) +
           " text1 '" + narrow(event.getText1()) + "' text2 '" + narrow(event.getText2()) + "'";
}

} // namespace

std::string narrow(const marlString& text) {
    return text.toUtf8();
}

// Builds the file byte by byte: header, colour table, one image, end mark. Returns false if the
// file can't be opened.
bool writeTestGif(const std::string& path) {
    std::string bytes = "GIF89a";
    // Low byte first: 16 becomes 0x10 0x00.
    const auto word = [&bytes](int value) {
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>(value >> 8);
    };
    word(16);
    word(16);
    bytes += static_cast<char>(0x80); // a global table of two colours
    bytes += '\0';
    bytes += '\0';
    // The length is given because the text holds zero bytes; without it the string would end after
    // the first byte.
    bytes += std::string("\xFF\x00\x00\x00\x00\xFF", 6);
    bytes += ',';
    word(0);
    word(0);
    word(16);
    word(16);
    bytes += '\0';
    bytes += '\2'; // the smallest code size; clear is 4, end is 5
    // Every two pixels follow a clear code, so that the codes stay three bits wide.
    std::vector<int> codes;
    // 128 pairs of three codes and the end code make 385 codes, or 1155 bits.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; x += 2) {
            codes.push_back(4);
            codes.push_back(x < 8 ? 0 : 1);
            codes.push_back(x + 1 < 8 ? 0 : 1);
        }
    codes.push_back(5);
    std::string packed;
    int buffer = 0;
    int bits = 0;
    // Codes are packed from the lowest bit up. The first three, 4, 0, 0, are nine bits: the byte
    // 0x04 goes out and one zero bit waits for the next code.
    for (int code : codes) {
        buffer |= code << bits;
        bits += 3;
        while (bits >= 8) {
            packed += static_cast<char>(buffer & 0xFF);
            buffer >>= 8;
            bits -= 8;
        }
    }
    // 1155 bits fill 144 bytes and leave three, which are the end code; dropping them would cut
    // the data short.
    if (bits > 0)
        packed += static_cast<char>(buffer & 0xFF);
    // A block's length is a single byte, hence at most 255 per block; the 145 bytes here fit in
    // one.
    for (size_t i = 0; i < packed.size(); i += 255) {
        const std::string block = packed.substr(i, 255);
        bytes += static_cast<char>(block.size());
        bytes += block;
    }
    // A block of length zero ends the image data.
    bytes += '\0';
    bytes += ';';
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

void ChoiceRecorder::actionPerformed(ActionEvent& event) {
    actions.push_back(event);
    lines.push_back("action " + describeEvent(event) + " action1 '" + narrow(event.getActionText1()) + "'");
}

void ChoiceRecorder::selectionChanged(SelectionEvent& event) {
    selections.push_back(event);
    lines.push_back("selection " + describeEvent(event) + " from '" + narrow(event.getSelectionText1()) +
                    "' to '" + narrow(event.getSelectionText2()) + "'");
}

void ChoiceRecorder::mouseClicked(MouseEvent& event) {
    mice.push_back(event);
    lines.push_back("mouse " + describeEvent(event) + " clicks " + std::to_string(event.getClickCount()));
}

void ChoiceRecorder::sideButtonPressed(marlComponent* source) {
    lines.push_back("side " + std::to_string(source->getId()));
}

void ChoiceRecorder::itemChosen(int index, const marlString& text, const marlString& key) {
    lines.push_back("chosen " + std::to_string(index) + " '" + narrow(text) + "' '" + narrow(key) + "'");
}

void ChoiceRecorder::dropdownCancelled() {
    lines.push_back("cancelled");
}

int ChoiceRecorder::newItemRequested(int row, int column, marlString& key, marlString& name, marlString&,
                                     marlString&, marlColor&, marlColor&, int& columnSpan, int& rowSpan) {
    lines.push_back("new " + std::to_string(row) + "," + std::to_string(column) + " spans " +
                    std::to_string(columnSpan) + "x" + std::to_string(rowSpan));
    // With `answer` 0 the key and name stay as the caller passed them; the request is recorded
    // either way.
    if (answer) {
        key = L"k-new";
        name = newName;
    }
    return answer;
}

int ChoiceRecorder::editItemRequested(int row, int column, marlString& key, marlString& name, marlString&,
                                      marlString&, marlColor&, marlColor&, int&, int&) {
    lines.push_back("edit " + std::to_string(row) + "," + std::to_string(column) + " " + narrow(key));
    if (answer)
        name = L"Edited";
    return answer;
}

int ChoiceRecorder::canDeleteItem(int row, int column, const marlString& key, const marlString& name,
                                  const marlString& caption) {
    lines.push_back("delete " + std::to_string(row) + "," + std::to_string(column) + " " + narrow(key) + " " +
                    narrow(name) + " " + narrow(caption));
    return answer;
}

int ChoiceRecorder::itemMoved(int row, int column, const marlString& key, int columnSpan, int rowSpan) {
    lines.push_back("moved " + narrow(key) + " to " + std::to_string(row) + "," + std::to_string(column) +
                    " spans " + std::to_string(columnSpan) + "x" + std::to_string(rowSpan));
    return answer;
}

ControlFrame::ControlFrame() {
    m_frame.setSize(1000, 700);
}

ControlFrame::~ControlFrame() = default;

// Call it before show(), which copies the list; a component placed later never reaches the panel.
void ControlFrame::place(marlComponent* component, int x, int y, int width, int height) {
    component->setBounds(x, y, width, height);
    m_placed.emplace_back(component, marlRect(x, y, width, height));
}

void ControlFrame::show() {
    auto placed = m_placed;
    FixedPanel* panel = &m_panel;
    m_frame.onCreated = [placed, panel](ScriptedFrame& f) {
        // One filling cell lets the panel cover the whole content area, so the bounds given to
        // place() are also client coordinates.
        f.getContentPanel()->addColumn(marlTablePanel::FILL, -1);
        f.getContentPanel()->addRow(marlTablePanel::FILL, -1);
        f.getContentPanel()->addComponent(panel, 0, 0, 1, 1, -1);
        for (const auto& [component, bounds] : placed)
            panel->place(component, bounds);
    };
    // A failure here leaves only show(), not the test that called it.
    ASSERT_EQ(m_frame.showFrame(), 1);
    // Painting gives the controls their bounds and hit rectangles. The modified mark is cleared
    // last, so a test starts from 0 whatever the setup changed.
    m_frame.repaint();
    m_frame.setModified(0);
}

void ControlFrame::clickAt(int x, int y) {
    m_driver.clickAt(&m_frame, x, y);
}

void ControlFrame::doubleClickAt(int x, int y) {
    // Goes to the platform directly instead of through the driver, so the queued messages must be
    // pumped here.
    platform::headless::doubleClick(m_frame.getHandle(), x, y);
    m_driver.pump();
}
