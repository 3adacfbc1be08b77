// The scheduler's mouse, keys and menus: selecting, dragging, status changes through the legend,
// linking, scrolling, and the forms that edit or book appointments.
#include "marlCalendarScheduler.h"

#include "WindowingTypes.h"
#include "marlAppointmentFormsHook.h"
#include "marlDates.h"
#include "marlPopupMenu.h"

#include <algorithm>

namespace {

// Pairs the name a user reads for a status with the code that is stored for it. The confirmation
// question shows the label, while the listener and the block's status field get the code.
struct LegendStatus {
    const wchar_t* label;
    const wchar_t* code;
};

// Indexed directly by LegendItem, so the entries must stay in the order of that enum. A swapped
// pair would ask about one status and store another.
const LegendStatus kLegendStatus[marlCalendarScheduler::LegendCount] = {
    {L"Scheduled", L"ACTIVE"},    {L"Waiting", L"WAITING"}, {L"In Progress", L"INPROGRESS"},
    {L"Completed", L"COMPLETED"}, {L"No Show", L"NOSHOW"},  {L"Cancelled", L"CANCELLED"},
};

// Tells a cancelled block by its status text, in upper or lower case. The code must match the one
// in kLegendStatus, since a status change through the legend writes that text into the block.
bool isCancelled(const marlCalendarScheduler::Appointment& a) {
    return a.status.equalsIgnoreCaseChars(L"CANCELLED");
}

// Pads a clock part with a leading zero, 9 becoming "09", so that an hour and a minute can be
// joined into a four-digit time.
marlString twoDigits(int value) {
    marlString text;
    text.setIntPadded(value, 2, L'0');
    return text;
}

} // namespace

// Checks the index against the present list as well as against -1, because a refill can leave
// m_selected beyond the end. Code that indexes m_appointments with it relies on this test.
bool marlCalendarScheduler::hasSelection() const {
    return m_selected >= 0 && m_selected < static_cast<int>(m_appointments.size());
}

int marlCalendarScheduler::findBlockAt(int x, int y, bool withCancelled) const {
    // Runs from the last block to the first, so that where blocks overlap the one on top answers.
    for (int i = static_cast<int>(m_appointments.size()) - 1; i >= 0; --i) {
        const Appointment& a = m_appointments[static_cast<size_t>(i)];
        // A block that was not laid out may hold a rectangle from earlier, so it is passed over
        // before its rectangle counts.
        if (!a.laidOut || !a.rect.contains(x, y))
            continue;
        // Skipping instead of stopping lets a live block beneath a cancelled one still be found.
        if (!withCancelled && isCancelled(a))
            continue;
        return i;
    }
    return -1;
}

const marlCalendarScheduler::Cell* marlCalendarScheduler::cellStrictlyAt(int x, int y) const {
    for (const Cell& cell : m_cells) {
        const marlRect& r = cell.rect;
        // All four comparisons are strict, so a click on a grid line belongs to no cell and cannot
        // book or move by accident. For a cell from x 100 to 200, 101 and 199 hit while 100 and
        // 200 miss.
        if (r.getX() < x && x < r.getRight() && r.getY() < y && y < r.getBottom())
            return &cell;
    }
    return nullptr;
}

const marlCalendarScheduler::Cell* marlCalendarScheduler::cellAt(int x, int y) const {
    for (const Cell& cell : m_cells) {
        const marlRect& r = cell.rect;
        // The edges count here, so a drag along a grid line still has a cell. Where two cells
        // share an edge, the earlier one in m_cells wins.
        if (x >= r.getX() && x <= r.getRight() && y >= r.getY() && y <= r.getBottom())
            return &cell;
    }
    return nullptr;
}

bool marlCalendarScheduler::isBookable(const Cell& cell) const {
    if (cell.row < 0 || cell.row >= static_cast<int>(m_rows.size()) || cell.column < 0 ||
        cell.column >= static_cast<int>(m_providers.size()))
        return false;
    const TimeRow& row = m_rows[static_cast<size_t>(cell.row)];
    // Counts quarter hours from midnight, the unit of the provider's range: 09:00 gives 36 and
    // 17:00 gives 68. With a range of 36 to 68 both of those rows are bookable and 17:15, at 69,
    // is not.
    const int quarter = row.hour * 4 + row.minute / 15;
    const ServiceProvider& provider = m_providers[static_cast<size_t>(cell.column)];
    return quarter >= provider.firstQuarter && quarter <= provider.lastQuarter;
}

// Tests the targets in a fixed order: scroll buttons, cancellations toggle, legend, blocks, then
// cells. The first three work on the view or the current selection, so they come before the
// selection is cleared. Using one of them also gives up a link that was waiting for its second
// appointment.
void marlCalendarScheduler::mousePressed(MouseEvent& event) {
    focusComponent(this);
    const int x = event.getX();
    const int y = event.getY();
    m_pressX = x;
    m_pressY = y;
    const int providers = static_cast<int>(m_providers.size());
    // At the first column the test fails and the press falls through to the later targets, so
    // m_firstVisibleColumn cannot drop below 0 here.
    if (m_leftScroll.contains(x, y) && m_firstVisibleColumn >= 1) {
        m_linkSource = marlString();
        --m_firstVisibleColumn;
        repaint();
        return;
    }
    if (m_rightScroll.contains(x, y) && m_lastVisibleColumn < providers - 1) {
        m_linkSource = marlString();
        ++m_firstVisibleColumn;
        repaint();
        return;
    }
    if (m_cancellationsToggle.contains(x, y)) {
        m_linkSource = marlString();
        m_showCancellations = !m_showCancellations;
        repaint();
        return;
    }
    // Scrolling and the toggle above need no listener; everything from here on does.
    if (!m_listener)
        return;
    for (int item = 0; item < LegendCount; ++item) {
        if (m_legendItems[item].contains(x, y)) {
            m_linkSource = marlString();
            legendClicked(item);
            return;
        }
    }
    // Must come after the legend loop, as legendClicked acts on the block selected by an earlier
    // press.
    m_selected = -1;
    if (!m_listener->canEditAppointment()) {
        repaint();
        return;
    }
    // Cancelled blocks are left out even when shown, so a press goes through them to a live block
    // or to the cell.
    const int block = findBlockAt(x, y, false);
    if (block >= 0) {
        Appointment& a = m_appointments[static_cast<size_t>(block)];
        if (!m_linkSource.isEmpty()) {
            // A press on the source block itself links nothing and keeps the link waiting, so the
            // user can still pick another block.
            if (!a.uid.equalsIgnoreCase(m_linkSource)) {
                m_listener->linkAppointments(m_linkSource, a.uid);
                m_linkSource = marlString();
            }
            repaint();
            return;
        }
        m_selected = block;
        m_dragging = 1;
        // A full copy taken before the pointer moves anything. The drop needs it to put the block
        // back and to measure the real change.
        m_dragOrigin = a;
        // The block keeps the distance between the grabbed row and its first row while dragged.
        const Cell* pressed = cellAt(x, y);
        // Without a cell under the pointer these become -1, which matches no real cell, so the
        // first cell entered later counts as a change.
        m_dragRow = pressed ? pressed->row : -1;
        m_dragColumn = pressed ? pressed->column : -1;
        // With a block starting at row 8 and grabbed at row 10 the offset is 2; dragging to row 15
        // then starts the block at row 13.
        m_grabRowOffset = pressed ? std::max(0, pressed->row - a.firstRow) : 0;
        repaint();
        return;
    }
    repaint();
    // Reached only when no live block was hit, so a pending move lands on a cell that is inside
    // the provider's hours and not on top of another live appointment at that point.
    if (m_listener->isMovePending()) {
        const Cell* cell = cellStrictlyAt(x, y);
        if (cell && isBookable(*cell))
            m_listener->moveAppointment(m_providers[static_cast<size_t>(cell->column)].id, cell->hour,
                                        cell->minute);
    }
}

void marlCalendarScheduler::legendClicked(int item) {
    if (!hasSelection())
        return;
    // A status change is an edit, and "Cancelled" a cancellation: both need their permission
    // before the question is asked.
    if (!m_listener->canEditAppointment())
        return;
    // Cancelling through the legend asks for the same permission as the menu entry does, in
    // addition to the right to edit.
    if (item == Cancelled && !m_listener->canCancelAppointment())
        return;
    const LegendStatus& status = kLegendStatus[item];
    const marlString text =
        marlString(L"Change the status of the selected appointment to [") + marlString(status.label) + L"] ?";
    if (askQuestion(text, L"Confirm Status Change", QuestionYesNo) != AnswerYes)
        return;
    Appointment& a = m_appointments[static_cast<size_t>(m_selected)];
    // The block takes the new code only after the listener has accepted it, so the colour on
    // screen does not run ahead of the stored status.
    if (m_listener->setAppointmentStatus(a.uid, status.code)) {
        a.status = status.code;
        repaint();
    }
}

void marlCalendarScheduler::mouseReleased(MouseEvent&) {
    m_pressX = -1;
    m_pressY = -1;
    // The flag is read and cleared before the drop is handled, because the listener may ask a
    // question there, and pointer moves during it must not go on dragging.
    const bool dropped = m_dragging != 0;
    m_dragging = 0;
    m_dragRow = -1;
    m_dragColumn = -1;
    if (dropped)
        dropDraggedBlock();
    repaint();
}

void marlCalendarScheduler::showBlockAt(Appointment& a, int hour, int minute, int column,
                                        const marlString& providerId) {
    // The duration comes from the block's own start and end before they are overwritten. A block
    // from 09:30 to 10:15 lasts 45 minutes; moved to 14:45 its end is 885 + 45 = 930 minutes, or
    // 15:30.
    const int duration = (a.endHour * 60 + a.endMinute) - (a.startHour * 60 + a.startMinute);
    const int end = minute + hour * 60 + duration;
    a.column = column;
    a.providerId = providerId;
    a.startHour = hour;
    a.startMinute = minute;
    a.endHour = end / 60;
    a.endMinute = end % 60;
    minutesBetweenTimes(hour, minute, a.endHour, a.endMinute, a.length);
}

// The drop is one change, checked and stored once, however many cells the pointer crossed.
void marlCalendarScheduler::dropDraggedBlock() {
    const Appointment origin = m_dragOrigin;
    // Emptied before the listener is called, so the same drag cannot be dropped a second time.
    m_dragOrigin = Appointment();
    if (origin.uid.isEmpty())
        return;
    // Looks the block up by its uid, not by m_selected, since positions in the list may have
    // changed during the drag.
    for (Appointment& a : m_appointments) {
        if (!a.uid.equalsIgnoreCase(origin.uid))
            continue;
        // The place where the pointer left the block is saved first, because the next step
        // overwrites it with the stored one.
        const int hour = a.startHour;
        const int minute = a.startMinute;
        const int column = a.column;
        // It stands where it is stored until the listener takes the drop.
        showBlockAt(a, origin.startHour, origin.startMinute, origin.column, origin.providerId);
        // The stored end and length are put back exactly, replacing the values showBlockAt worked
        // out.
        a.endHour = origin.endHour;
        a.endMinute = origin.endMinute;
        a.length = origin.length;
        // As the block is back at its origin, a click without a real move compares equal there and
        // is not sent to the listener. A refusal leaves it at the origin with nothing to undo.
        moveAppointmentTo(a, hour, minute, column);
        return;
    }
}

// Only changes what is shown. The permission is asked again on each move, and the selection is
// checked because the list may have shrunk since the press.
void marlCalendarScheduler::mouseMoved(MouseEvent& event) {
    if (!m_dragEnabled || !m_listener || !m_dragging || !hasSelection())
        return;
    if (!m_listener->canEditAppointment())
        return;
    const Cell* cell = cellAt(event.getX(), event.getY());
    if (!cell || cell->hour < 0 || cell->minute < 0)
        return;
    // Moves within the cell under the pointer change nothing.
    if (cell->row == m_dragRow && cell->column == m_dragColumn)
        return;
    // Remembered even if the move is turned down below, so the same cell is not tried again until
    // the pointer leaves it.
    m_dragRow = cell->row;
    m_dragColumn = cell->column;
    const int startRow = cell->row - m_grabRowOffset;
    // Grabbed two rows down and dragged to row 1, the block would start at row -1; it then stays
    // where it was last shown.
    if (startRow < 0 || startRow >= static_cast<int>(m_rows.size()))
        return;
    const TimeRow& row = m_rows[static_cast<size_t>(startRow)];
    if (cell->column < 0 || cell->column >= static_cast<int>(m_providers.size()))
        return;
    // The block follows the pointer; the release stores where it lands.
    showBlockAt(m_appointments[static_cast<size_t>(m_selected)], row.hour, row.minute, cell->column,
                m_providers[static_cast<size_t>(cell->column)].id);
    repaint();
}

// Stores a new start and column, keeping the duration, and returns 1 only when the listener
// accepted it. An unknown column, an unchanged place or a refusal gives 0 and leaves the block
// untouched. Both the mouse drop and the sideways keys go through here.
int marlCalendarScheduler::moveAppointmentTo(Appointment& a, int hour, int minute, int column) {
    if (column < 0 || column >= static_cast<int>(m_providers.size()))
        return 0;
    if (hour == a.startHour && minute == a.startMinute && column == a.column)
        return 0;
    const int duration = (a.endHour * 60 + a.endMinute) - (a.startHour * 60 + a.startMinute);
    const int end = minute + hour * 60 + duration;
    const int endHour = end / 60;
    const int endMinute = end % 60;
    // Copies: the listener may ask a question, and the lists may be refilled meanwhile.
    const marlString providerId = m_providers[static_cast<size_t>(column)].id;
    const marlString uid = a.uid;
    const marlString date = a.date;
    if (!m_listener ||
        !m_listener->updateAppointmentTime(date, providerId, uid, hour, minute, endHour, endMinute, a.length))
        return 0;
    // The reference passed in may no longer be valid after the listener call, so the block is
    // searched for again by uid.
    for (Appointment& moved : m_appointments) {
        if (!moved.uid.equalsIgnoreCase(uid))
            continue;
        // The column is looked up from the provider id instead of reusing the argument, as a
        // refill may have put the providers in another order.
        moved.column = findProviderColumn(providerId);
        moved.providerId = providerId;
        moved.startHour = hour;
        moved.startMinute = minute;
        moved.endHour = endHour;
        moved.endMinute = endMinute;
        minutesBetweenTimes(hour, minute, endHour, endMinute, moved.length);
        break;
    }
    return 1;
}

void marlCalendarScheduler::mouseDoubleClicked(MouseEvent& event) {
    focusComponent(this);
    const int x = event.getX();
    const int y = event.getY();
    m_pressX = x;
    m_pressY = y;
    m_linkSource = marlString();
    // The second of two quick clicks arrives as a double click; passing it on as a press makes
    // both of them scroll.
    if (m_leftScroll.contains(x, y) || m_rightScroll.contains(x, y)) {
        mousePressed(event);
        return;
    }
    if (!m_listener || !m_listener->canEditAppointment())
        return;
    // Cancelled blocks are included so that they can be told from free space: one that is shown
    // stops the double click, while a hidden one is ignored and the cell below can be booked.
    const int block = findBlockAt(x, y, true);
    if (block >= 0 && !isCancelled(m_appointments[static_cast<size_t>(block)])) {
        editAppointment(m_appointments[static_cast<size_t>(block)]);
        return;
    }
    if (block >= 0 && m_showCancellations)
        return;
    if (!m_listener->canCreateAppointment())
        return;
    // Ends any drag before the dialog opens, so a later release does not treat it as a drop.
    m_dragging = 0;
    const Cell* cell = cellStrictlyAt(x, y);
    if (cell && isBookable(*cell)) {
        // A copy, because the pointer leads into m_cells, which a repaint behind the dialog may
        // rebuild.
        const Cell chosen = *cell;
        openNewAppointmentDialog(chosen);
    }
}

void marlCalendarScheduler::rightMousePressed(MouseEvent& event) {
    if (!m_listener)
        return;
    m_pressX = event.getX();
    m_pressY = event.getY();
    m_linkSource = marlString();
    m_selected = -1;
    // Here cancelled blocks answer as long as they are shown, since their menu can offer permanent
    // deletion.
    const int block = findBlockAt(event.getX(), event.getY(), m_showCancellations != 0);
    if (block >= 0) {
        showBlockMenu(block, event);
        return;
    }
    repaint();
    const Cell* cell = cellStrictlyAt(event.getX(), event.getY());
    if (!m_listener->canCreateAppointment() || !cell || !isBookable(*cell))
        return;
    const Cell chosen = *cell;
    marlPopupMenu menu;
    menu.addItem(L"New Appointment", 1, 1);
    if (menu.show(event.getScreenX(), event.getScreenY(), getOwnerWindow()) == 1)
        openNewAppointmentDialog(chosen);
}

// Builds the menu from what the listener permits, runs the choice and refreshes the schedule if
// something was changed. Entries 1 to 6 are fixed; ids from 1000 up stand for the listener's extra
// entries. Editing, moving to another date and linking return early, because they do not end in
// the shared refresh.
void marlCalendarScheduler::showBlockMenu(int block, MouseEvent& event) {
    Appointment& a = m_appointments[static_cast<size_t>(block)];
    const bool cancelled = isCancelled(a);
    const int canEdit = m_listener->canEditAppointment();
    // Without the right to edit, the menu opens only for a live block that may be cancelled.
    if (!canEdit && !(m_listener->canCancelAppointment() && !cancelled))
        return;
    m_selected = block;
    repaint();
    // Copies: the listener may refill the lists while the menu is up.
    const marlString uid = a.uid;
    const marlString customerId = a.customerId;
    const marlString status = a.status;
    marlPopupMenu menu;
    bool any = false;
    // Adds a separator only if an entry already stands above it, so the menu cannot begin with
    // one.
    auto add = [&](bool separatorFirst, const wchar_t* text, int id) {
        if (separatorFirst && any)
            menu.addSeparator();
        menu.addItem(text, id, 1);
        any = true;
    };
    if (!cancelled) {
        if (canEdit)
            add(false, L"Edit Appointment", 1);
        if (m_listener->canMoveAppointmentDate())
            add(false, L"Move Appointment", 2);
        if (m_listener->canCancelAppointment())
            add(true, L"Cancel Appointment", 3);
        if (m_listener->isLinked(uid))
            add(true, L"Unlink Appointment", 4);
        if (m_listener->canLink(uid))
            add(true, L"Link Appointment", 5);
        if (m_listener->canDeleteAppointment())
            add(true, L"Delete Permanently", 6);
    } else if (m_listener->canDeleteAppointment()) {
        add(false, L"Delete Permanently", 6);
    }
    std::vector<marlString> extras;
    m_listener->getExtraMenuItems(extras, uid, status);
    if (!extras.empty()) {
        menu.addSeparator();
        // The id carries the position in extras: the third entry gets 1002, and the choice is
        // turned back into index 2 below.
        for (size_t i = 0; i < extras.size(); ++i)
            menu.addItem(extras[i], 1000 + static_cast<int>(i), 1);
    }
    const int chosen = menu.show(event.getScreenX(), event.getScreenY(), getOwnerWindow());
    int done = 0;
    switch (chosen) {
    case 0:
        return;
    case 1:
        // The list may have become shorter while the menu was up, so the index is checked again.
        if (block < static_cast<int>(m_appointments.size()))
            editAppointment(m_appointments[static_cast<size_t>(block)]);
        m_selected = -1;
        repaint();
        return;
    case 2:
        m_listener->beginDateChange(uid);
        return;
    case 3:
        if (askQuestion(L"Are you sure you want to cancel the selected appointment?",
                        L"Confirm Appointment Cancellation", QuestionYesNo) == AnswerYes)
            done = m_listener->cancelAppointment(uid);
        break;
    case 4:
        if (askQuestion(
                L"The appointment will be unlinked from its sibling(s), are you sure you want to unlink it?",
                L"Confirm Unlinking", QuestionYesNo) == AnswerYes)
            done = m_listener->unlinkAppointment(uid);
        break;
    case 5:
        // Only remembers the first appointment; the next left press on a different block makes the
        // link in mousePressed.
        m_linkSource = uid;
        showInfoMessage(L"Click the appointment that you wish to link this appointment to", marlString());
        return;
    case 6:
        if (askQuestion(L"The appointment will be permanently deleted, are you sure you want to delete it?",
                        L"Confirm Deletion", QuestionYesNo) == AnswerYes)
            done = m_listener->deleteAppointment(uid);
        break;
    default:
        if (chosen >= 1000 && chosen - 1000 < static_cast<int>(extras.size()))
            done = m_listener->checkoutAppointment(extras[static_cast<size_t>(chosen - 1000)], uid,
                                                   customerId, status);
        break;
    }
    if (done) {
        m_listener->refreshSchedule();
        repaint();
    }
}

// Shows the form filled with the block's present values and stores the result through the listener
// before touching the block. It returns 1 on every path, so the result does not tell whether
// anything was changed.
int marlCalendarScheduler::editAppointment(Appointment& appointment) {
    IAppointmentFormsHook* hook = getAppointmentFormsHook();
    if (!hook || !m_listener)
        return 1;
    std::vector<marlProperty> choices;
    for (const ServiceProvider& provider : m_providers)
        choices.emplace_back(provider.id, provider.name);
    // Gives the start as four digits, 9:05 becoming "0905".
    marlString start = twoDigits(appointment.startHour) + twoDigits(appointment.startMinute);
    marlString length = marlString::fromInt(appointment.length);
    const marlString uid = appointment.uid;
    const marlString date = appointment.date;
    marlAppointmentInfo info;
    if (!hook->showAppointmentInfoForm(this, choices, appointment.providerId, marlString(), start, length,
                                       info))
        return 1;
    if (!m_listener->updateAppointmentTime(date, info.providerId, uid, info.startHour, info.startMinute,
                                           info.endHour, info.endMinute, info.length))
        return 1;
    // The form is modal: find the appointment again in case the lists were refilled meanwhile.
    for (Appointment& a : m_appointments) {
        if (!a.uid.equalsIgnoreCase(uid))
            continue;
        a.providerId = info.providerId;
        // Becomes whatever column the chosen provider has now, which may differ from the one it
        // had when the form opened.
        a.column = findProviderColumn(info.providerId);
        a.startHour = info.startHour;
        a.startMinute = info.startMinute;
        a.endHour = info.endHour;
        a.endMinute = info.endMinute;
        a.length = info.length;
        break;
    }
    repaint();
    return 1;
}

// Offers a booking at the cell's time with its provider preselected. It returns 1 once the dialog
// is confirmed, even if a booking then fails, and 0 if it could not run or was closed.
int marlCalendarScheduler::openNewAppointmentDialog(const Cell& cell) {
    if (cell.column < 0 || cell.column >= static_cast<int>(m_providers.size())) {
        showErrorMessage(L"Error retrieving the calendar date", marlString());
        return 0;
    }
    IAppointmentFormsHook* hook = getAppointmentFormsHook();
    if (!hook || !m_listener)
        return 0;
    marlNewAppointmentRequest request;
    request.title = L"New Appointment";
    // The date is taken from the column, because each provider column carries its own.
    request.date = m_providers[static_cast<size_t>(cell.column)].date;
    for (const ServiceProvider& provider : m_providers)
        request.providers.emplace_back(provider.id, provider.name);
    request.providerId = m_providers[static_cast<size_t>(cell.column)].id;
    request.startHour = cell.hour;
    request.startMinute = cell.minute;
    request.telephoneLimit = m_telephoneLimit;
    request.descriptionLimit = m_descriptionLimit;
    marlNewAppointment appointment;
    if (!hook->runAppointmentDialog(this, m_listener, request, appointment))
        return 0;
    bookAppointments(appointment);
    return 1;
}

void marlCalendarScheduler::bookAppointments(const marlNewAppointment& confirmed) {
    marlNewAppointment appointment = confirmed;
    // Starts empty and grows with each success. As the appointment is passed to every booking
    // call, the listener can see which of its services were booked before.
    appointment.bookedUids.clear();
    // Each service is a copy, so agreeing to a double booking applies to that service alone and
    // leaves the confirmed data unchanged.
    for (marlBookedService service : confirmed.services) {
        marlString uid;
        marlString error;
        marlBookingResult result = m_listener->bookNewService(appointment, service, uid, error);
        // Another station booked the span after the dialog looked: asked as the dialog asks.
        if (result == marlBookingResult::SlotTaken) {
            // Answering no skips this service only; the remaining ones are still booked.
            if (askQuestion(kDoubleBookingQuestion, L"Confirm Booking", QuestionYesNo) != AnswerYes)
                continue;
            service.doubleBookingAgreed = 1;
            // Tried once more with the agreement set. Any result other than Booked, even a slot
            // taken again, then ends in the error message.
            result = m_listener->bookNewService(appointment, service, uid, error);
        }
        if (result == marlBookingResult::Booked) {
            appointment.bookedUids.push_back(uid);
            continue;
        }
        // A booking that failed must not look booked.
        showErrorMessage(error.isEmpty() ? marlString(L"The appointment could not be booked") : error,
                         marlString());
    }
    m_listener->refreshSchedule();
    repaint();
}

// Moves the last visible row first and derives the first from it, which keeps the number of rows
// and stops at the end. With 40 rows and 15 to 34 visible, a page of 20 gives 20 to 39. Returns 0
// if the last row was already visible.
int marlCalendarScheduler::scrollDown(int rows) {
    const int count = static_cast<int>(m_rows.size());
    if (m_lastVisibleRow >= count - 1)
        return 0;
    const int span = m_lastVisibleRow - m_firstVisibleRow;
    m_lastVisibleRow = std::min(m_lastVisibleRow + rows, count - 1);
    m_firstVisibleRow = std::max(0, m_lastVisibleRow - span);
    return 1;
}

void marlCalendarScheduler::mouseWheel(MouseEvent& event) {
    KeyEvent key;
    if (event.getWheelDelta() < 0) {
        scrollDown(1);
        repaint();
    } else if (event.getWheelDelta() > 0) {
        // An empty key event is enough, since keyArrowUp does not read it.
        keyArrowUp(key);
    }
}

void marlCalendarScheduler::keyArrowUp(KeyEvent&) {
    if (m_firstVisibleRow > 0) {
        --m_firstVisibleRow;
        repaint();
    }
}

void marlCalendarScheduler::keyArrowDown(KeyEvent&) {
    if (scrollDown(1))
        repaint();
}

void marlCalendarScheduler::keyPageUp(KeyEvent&) {
    if (m_firstVisibleRow <= 0)
        return;
    // Goes back by the number of visible rows: from 30 to 49 that is 20, so the first row becomes
    // 10. Near the top it stops at 0.
    m_firstVisibleRow = std::max(0, m_firstVisibleRow - (m_lastVisibleRow - m_firstVisibleRow + 1));
    repaint();
}

void marlCalendarScheduler::keyPageDown(KeyEvent&) {
    if (scrollDown(m_lastVisibleRow - m_firstVisibleRow + 1))
        repaint();
}

void marlCalendarScheduler::keyHome(KeyEvent&) {
    m_firstVisibleRow = 0;
    repaint();
}

void marlCalendarScheduler::keyEnd(KeyEvent&) {
    const int count = static_cast<int>(m_rows.size());
    if (m_lastVisibleRow >= count - 1)
        return;
    // Must be worked out before m_lastVisibleRow changes, as it uses the old span. With 40 rows
    // and 0 to 19 visible it gives 20.
    m_firstVisibleRow = std::max(0, count - (m_lastVisibleRow - m_firstVisibleRow + 1));
    m_lastVisibleRow = count - 1;
    repaint();
}

// Moves the selected appointment one provider to the left (-1) or right (1) at the same time of
// day. Callers must have checked hasSelection, because the index is used unchecked.
void marlCalendarScheduler::moveSelectedSideways(int direction) {
    Appointment& a = m_appointments[static_cast<size_t>(m_selected)];
    const int column = a.column + direction;
    if (column < 0 || column >= static_cast<int>(m_providers.size()))
        return;
    // The move is stored through the listener like a drag, so a block never shows where its
    // appointment is not.
    if (!m_listener || !m_listener->canEditAppointment())
        return;
    if (moveAppointmentTo(a, a.startHour, a.startMinute, column) != 1)
        return;
    // Scrolls just far enough to keep the moved block in view. With five visible columns and a
    // move to column 7, the first becomes 3, so 3 to 7 show.
    if (column < m_firstVisibleColumn)
        m_firstVisibleColumn = column;
    else if (column > m_lastVisibleColumn)
        m_firstVisibleColumn = std::max(0, column - m_visibleColumns + 1);
    repaint();
}

void marlCalendarScheduler::keyArrowLeft(KeyEvent&) {
    // With a block selected the arrow moves the appointment, even if that move is refused; it
    // scrolls the columns only when nothing is selected.
    if (hasSelection()) {
        moveSelectedSideways(-1);
        return;
    }
    if (m_firstVisibleColumn >= 1) {
        --m_firstVisibleColumn;
        repaint();
    }
}

void marlCalendarScheduler::keyArrowRight(KeyEvent&) {
    if (hasSelection()) {
        moveSelectedSideways(1);
        return;
    }
    if (m_lastVisibleColumn < static_cast<int>(m_providers.size()) - 1) {
        ++m_firstVisibleColumn;
        repaint();
    }
}

// Claims Escape only while a block is selected, the same condition under which keyEscape has
// something to clear.
int marlCalendarScheduler::usesWindowKey(int virtualKey) {
    return virtualKey == platform::vk::Escape && m_selected >= 0 ? 1 : 0;
}

void marlCalendarScheduler::keyEscape(KeyEvent&) {
    if (m_selected >= 0) {
        m_selected = -1;
        repaint();
    }
}
