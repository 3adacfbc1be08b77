/*
 * Turns a day of quarter-hour rows, provider columns and appointments into the rectangles of a
 * scheduler grid. Providers have to be added before their appointments, since an appointment is
 * tied to its provider's column when it is added. computeLayout then works from the outside in:
 * bars, rows and cells, provider headers, appointment blocks, and finally the lanes for
 * overlapping blocks. The first visible row and column decide which part of the data gets a place
 * on the grid.
 */
#include "marlCalendarScheduler.h"

#include "marlDates.h"
#include "marlDrawable.h"
#include "marlFont.h"

#include <algorithm>

marlCalendarScheduler::marlCalendarScheduler() {
    setClassName(L"marlCalendarScheduler");
}

marlCalendarScheduler::~marlCalendarScheduler() = default;

void marlCalendarScheduler::setHeading(const marlString& heading) {
    m_heading = heading;
    repaint();
}

// A refused call leaves the existing rows as they are.
void marlCalendarScheduler::setDayHours(int startHour, int startMinute, int endHour, int endMinute) {
    // Compared unsigned, so negative values are refused too.
    if (static_cast<unsigned>(startHour) > 23 || static_cast<unsigned>(endHour) > 23 || startHour > endHour ||
        static_cast<unsigned>(startMinute) > 45 || static_cast<unsigned>(endMinute) > 45)
        return;
    m_rows.clear();
    // Counted in quarters since midnight, with the end left out. 9:00 to 17:30 runs from 36 up to
    // but not including 70, which makes 34 rows, the last at 17:15. Minutes between quarters round
    // down.
    const int first = startHour * 4 + startMinute / 15;
    const int past = endHour * 4 + endMinute / 15;
    for (int q = first; q < past; ++q) {
        TimeRow row;
        row.hour = q / 4;
        row.minute = (q % 4) * 15;
        row.label.format(L"%02d:%02d", row.hour, row.minute);
        m_rows.push_back(row);
    }
    repaint();
}

void marlCalendarScheduler::setTimeRange(const marlString& providerId, const marlString& startTime,
                                         const marlString& endTime) {
    // Times are four characters, hours then minutes.
    if (startTime.length() != 4 || endTime.length() != 4)
        return;
    const int column = findProviderColumn(providerId);
    if (column < 0)
        return;
    ServiceProvider& provider = m_providers[static_cast<size_t>(column)];
    // "0930" becomes 9 * 4 + 30 / 15 = 38, the same count of quarters since midnight that
    // setDayHours uses.
    provider.firstQuarter =
        static_cast<int>(startTime.left(2).toLong() * 4 + startTime.right(2).toLong() / 15);
    provider.lastQuarter = static_cast<int>(endTime.left(2).toLong() * 4 + endTime.right(2).toLong() / 15);
    repaint();
}

void marlCalendarScheduler::addServiceProvider(const marlString& id, const marlString& name,
                                               const marlString& date, const marlColor& cellColor,
                                               const marlColor& secondColor) {
    ServiceProvider provider;
    provider.id = id;
    provider.name = name;
    provider.date = date;
    provider.cellColor = cellColor;
    provider.secondColor = secondColor;
    m_providers.push_back(provider);
    repaint();
}

bool marlCalendarScheduler::addAppointment(const marlString& date, const marlString& uid,
                                           const marlString& providerId, const marlString& customerId,
                                           const marlString& title, const marlString& detail, int startHour,
                                           int startMinute, int endHour, int endMinute,
                                           const marlString& status, const marlColor& color1,
                                           const marlColor& color2) {
    // An unknown provider refuses the appointment, and nothing is stored.
    const int column = findProviderColumn(providerId);
    if (column < 0)
        return false;
    Appointment appointment;
    appointment.date = date;
    appointment.uid = uid;
    appointment.providerId = providerId;
    appointment.customerId = customerId;
    appointment.title = title;
    appointment.detail = detail;
    appointment.startHour = startHour;
    appointment.startMinute = startMinute;
    appointment.endHour = endHour;
    appointment.endMinute = endMinute;
    appointment.status = status;
    appointment.color1 = color1;
    appointment.color2 = color2;
    // Kept as an index into m_providers, so code that removes or reorders providers has to renew
    // it. removeAll empties both lists together for that reason to hold.
    appointment.column = column;
    minutesBetweenTimes(startHour, startMinute, endHour, endMinute, appointment.length);
    m_appointments.push_back(appointment);
    repaint();
    return true;
}

void marlCalendarScheduler::removeAll() {
    m_providers.clear();
    m_appointments.clear();
    repaint();
}

// The providers stay, so new appointments can be added for them at once.
void marlCalendarScheduler::removeAllAppointments() {
    m_appointments.clear();
    repaint();
}

marlString marlCalendarScheduler::getSelectedAppointmentUid() const {
    // The index may date from before the appointments were removed, so it is checked against the
    // present size.
    if (m_selected < 0 || m_selected >= static_cast<int>(m_appointments.size()))
        return marlString();
    return m_appointments[static_cast<size_t>(m_selected)].uid;
}

void marlCalendarScheduler::selectAppointment(const marlString& uid) {
    // Reset first, so an empty or unknown uid clears the selection. Otherwise the first match is
    // taken, ignoring case.
    m_selected = -1;
    for (size_t i = 0; i < m_appointments.size() && !uid.isEmpty(); ++i)
        if (m_appointments[i].uid.equalsIgnoreCase(uid)) {
            m_selected = static_cast<int>(i);
            break;
        }
    repaint();
}

// With a repeated id the first column wins, so appointments and time ranges for that id all go
// there.
int marlCalendarScheduler::findProviderColumn(const marlString& id) const {
    for (size_t i = 0; i < m_providers.size(); ++i) {
        if (m_providers[i].id.equalsIgnoreCase(id))
            return static_cast<int>(i);
    }
    return -1;
}

// The order of steps matters: headers copy their position from the cells, appointments read the
// row and header rectangles, and the lanes split the finished appointment rectangles.
void marlCalendarScheduler::computeLayout(marlDrawable* drawable, const marlRect& b) {
    m_bounds = b;
    m_cells.clear();
    // At least 1, because the height left for rows is divided by it below.
    const int th = std::max(1, drawable->getTextHeight(L"M"));
    m_textHeight = th;
    const int providers = static_cast<int>(m_providers.size());
    // At least one column even without providers, so the division by the column count holds.
    // std::clamp needs m_maxVisibleColumns to be 1 or more.
    m_visibleColumns = std::clamp(providers, 1, m_maxVisibleColumns);
    const int v = m_visibleColumns;
    // 80 pixels are set aside for the time column, which later also takes the remainder of this
    // division. A width of 800 with 7 columns gives 102 each and a time column of 800 - 714 = 86.
    m_columnWidth = (b.getWidth() - 80) / v;
    const int w = m_columnWidth;
    m_headingBar.setBounds(b.getX(), b.getY(), b.getWidth(), std::max(25, th));
    m_headerRow.setBounds(b.getX(), m_headingBar.getBottom() + 1, b.getWidth(), th + th / 2);
    // The height left between the header row and the smallest legend. Only whole rows are used and
    // the legend absorbs the rest: 205 pixels at a text height of 20 give 10 rows and a legend of
    // 24 + 5 = 29.
    const int s = b.getBottom() - (th + 4) - m_headerRow.getBottom() - 1;
    const int n = std::max(0, s / th);
    const int legendHeight = th + 4 + (s - n * th);
    m_legendBar.setBounds(b.getX(), b.getBottom() + 1 - legendHeight, b.getWidth(), legendHeight);
    m_timeColumnWidth = b.getWidth() - w * v;
    const int t = m_timeColumnWidth;
    m_gridArea.setBounds(b.getX() + t, m_headerRow.getBottom() + 1, b.getRight() - (b.getX() + t),
                         m_legendBar.getY() - (m_headerRow.getBottom() + 1));
    // Without providers this is -1 when the view starts at column 0, so no appointment passes the
    // column test.
    m_lastVisibleColumn = std::min(m_firstVisibleColumn + v - 1, providers - 1);

    // Rows.
    m_lastVisibleRow = -1;
    m_rowSlots = 0;
    const int rowCount = static_cast<int>(m_rows.size());
    for (int i = 0; i < n; ++i) {
        const int y = m_headerRow.getBottom() + 1 + i * th;
        // getBottom is taken as the last pixel row inside, so a slot counts only when it fits
        // completely.
        if (y + th - 1 > m_gridArea.getBottom())
            break;
        ++m_rowSlots;
        // The index may run past the last row. Such slots still get cells, with hour and minute
        // -1, so the grid fills its area.
        const int index = m_firstVisibleRow + i;
        int hour = -1;
        int minute = -1;
        if (index >= 0 && index < rowCount) {
            TimeRow& row = m_rows[static_cast<size_t>(index)];
            // Only rows in view get new rectangles; the others keep the ones from an earlier
            // layout and must not be used for positions.
            row.labelRect.setBounds(b.getX(), y, t, th);
            row.rect.setBounds(row.labelRect.getRight(), y, b.getRight() - row.labelRect.getRight(), th);
            m_lastVisibleRow = index;
            hour = row.hour;
            minute = row.minute;
        }
        for (int c = 0; c < v; ++c) {
            Cell cell;
            const int x = m_gridArea.getX() + c * w;
            cell.rect.setBounds(x, y, std::min(w, b.getRight() - x), th);
            cell.row = index;
            cell.column = m_firstVisibleColumn + c;
            cell.hour = hour;
            cell.minute = minute;
            m_cells.push_back(cell);
        }
    }

    // Provider headers.
    for (int c = 0; c < v && !m_cells.empty(); ++c) {
        const int column = m_firstVisibleColumn + c;
        if (column < 0 || column >= providers)
            continue;
        // Cells are stored row by row, so the first v of them are the top row, one for each
        // visible column.
        const marlRect& cell = m_cells[static_cast<size_t>(c)].rect;
        m_providers[static_cast<size_t>(column)].header.setBounds(cell.getX(), m_headerRow.getY(),
                                                                  cell.getWidth(), m_headerRow.getHeight());
    }

    // Every block first gets the full column width; the call after the loop then narrows those
    // that overlap.
    for (Appointment& appointment : m_appointments)
        layoutAppointment(appointment);
    shareColumnsAmongOverlaps();

    // The toggle at the right end of the heading bar.
    const int toggleWidth = drawable->getTextWidth(L"Show Cancellations") + 30;
    m_cancellationsToggle.setBounds(m_headingBar.getRight() - toggleWidth, m_headingBar.getY(), toggleWidth,
                                    m_headingBar.getHeight());

    // The scroll buttons appear only when a provider is out of view, side by side above the time
    // column. Otherwise their rectangles are emptied.
    if (m_firstVisibleColumn > 0 || m_lastVisibleColumn < providers - 1) {
        const int half = t / 2;
        m_leftScroll.setBounds(b.getX(), m_headerRow.getY() + 1, half, m_headerRow.getHeight() - 2);
        m_rightScroll.setBounds(b.getX() + t - half, m_headerRow.getY() + 1, half,
                                m_headerRow.getHeight() - 2);
    } else {
        m_leftScroll.setBounds(0, 0, 0, 0);
        m_rightScroll.setBounds(0, 0, 0, 0);
    }
}

void marlCalendarScheduler::layoutAppointment(Appointment& appointment) {
    // Cleared up front, so each early return leaves the block marked as not placed and its old
    // rectangle is not taken for a current one.
    appointment.laidOut = 0;
    appointment.firstRow = -1;
    appointment.lastRow = -1;
    const int rowCount = static_cast<int>(m_rows.size());
    if (rowCount == 0)
        return;
    const int start = appointment.startHour * 60 + appointment.startMinute;
    const int end = appointment.endHour * 60 + appointment.endMinute;
    int first = -1;
    int last = rowCount - 1;
    // Takes the rows whose time lies from start up to but not including end. With rows from 9:00,
    // an appointment from 9:30 to 10:15 gets rows 2 to 4. A start between quarters moves to the
    // next row: 9:35 begins at 9:45. An end after the last row keeps the last row.
    for (int i = 0; i < rowCount; ++i) {
        const int time = m_rows[static_cast<size_t>(i)].hour * 60 + m_rows[static_cast<size_t>(i)].minute;
        if (first < 0 && time >= start)
            first = i;
        if (time >= end) {
            last = i - 1;
            break;
        }
    }
    appointment.firstRow = first;
    appointment.lastRow = last;
    // first stays -1 when the start is later than the last row. first exceeds last when no row
    // falls inside the appointment, such as one that ends before the day begins. The other tests
    // drop blocks scrolled out of view.
    if (first < 0 || first > last || m_lastVisibleRow < 0 || last < m_firstVisibleRow ||
        first > m_lastVisibleRow)
        return;
    if (appointment.column < m_firstVisibleColumn || appointment.column > m_lastVisibleColumn ||
        appointment.column >= static_cast<int>(m_providers.size()))
        return;
    const marlRect& header = m_providers[static_cast<size_t>(appointment.column)].header;
    // Limited to the visible rows, both to cut off the part that is scrolled away and because only
    // those rows have current rectangles.
    const int top = m_rows[static_cast<size_t>(std::max(first, m_firstVisibleRow))].rect.getY() + 1;
    const int bottom = m_rows[static_cast<size_t>(std::min(last, m_lastVisibleRow))].rect.getBottom();
    appointment.rect.setBounds(header.getX() + 1, top, header.getRight() - header.getX(), bottom - top + 1);
    appointment.laidOut = 1;
}

// Blocks of one provider whose rows overlap (a double booking) stand side by side, each in a lane
// of the column, so that every one of them shows; a block that overlaps nothing keeps the whole
// column. Hidden cancellations take no lane.
void marlCalendarScheduler::shareColumnsAmongOverlaps() {
    // Holds indices into m_appointments, so the sort leaves the appointments in their own order.
    std::vector<int> shown;
    for (int i = 0; i < static_cast<int>(m_appointments.size()); ++i) {
        const Appointment& a = m_appointments[static_cast<size_t>(i)];
        if (a.laidOut && (m_showCancellations || !a.status.equalsIgnoreCaseChars(L"CANCELLED")))
            shown.push_back(i);
    }
    // The sweep below relies on this order: one column after another, each from the top down. The
    // index breaks ties, so blocks that start on the same row keep their lanes from one layout to
    // the next.
    std::sort(shown.begin(), shown.end(), [this](int x, int y) {
        const Appointment& a = m_appointments[static_cast<size_t>(x)];
        const Appointment& b = m_appointments[static_cast<size_t>(y)];
        if (a.column != b.column)
            return a.column < b.column;
        return a.firstRow != b.firstRow ? a.firstRow < b.firstRow : x < y;
    });
    size_t begin = 0;
    while (begin < shown.size()) {
        // One cluster: the blocks of a column joined by overlapping rows, each given the first lane
        // free at its first row.
        const Appointment& head = m_appointments[static_cast<size_t>(shown[begin])];
        // The end grows as blocks join. Rows 0 to 3, 2 to 5 and 5 to 6 form one cluster, although
        // the first and the third do not touch.
        int clusterEnd = head.lastRow;
        std::vector<int> laneEnds;
        std::vector<int> laneOf;
        size_t end = begin;
        for (; end < shown.size(); ++end) {
            const Appointment& a = m_appointments[static_cast<size_t>(shown[end])];
            if (a.column != head.column || (end > begin && a.firstRow > clusterEnd))
                break;
            clusterEnd = std::max(clusterEnd, a.lastRow);
            size_t lane = 0;
            // Lane ends are the last rows occupied, hence >=: a lane ending at row 3 is free from
            // row 4. In the example the second block opens lane 1 and the third returns to lane 0,
            // so two lanes serve three blocks.
            while (lane < laneEnds.size() && laneEnds[lane] >= a.firstRow)
                ++lane;
            if (lane == laneEnds.size())
                laneEnds.push_back(a.lastRow);
            else
                laneEnds[lane] = a.lastRow;
            laneOf.push_back(static_cast<int>(lane));
        }
        const int lanes = static_cast<int>(laneEnds.size());
        // A single lane means nothing overlaps, and the block keeps the full column.
        if (lanes > 1) {
            for (size_t k = begin; k < end; ++k) {
                Appointment& a = m_appointments[static_cast<size_t>(shown[k])];
                const int lane = laneOf[k - begin];
                const int width = a.rect.getWidth();
                // Both edges are computed from the full width, so rounding leaves no gap between
                // lanes. 100 pixels in 3 lanes split at 33 and 66, giving widths of 33, 33 and 34.
                const int left = a.rect.getX() + lane * width / lanes;
                const int right = a.rect.getX() + (lane + 1) * width / lanes;
                a.rect.setBounds(left, a.rect.getY(), right - left, a.rect.getHeight());
            }
        }
        // The first block of a cluster is always accepted, so end is past begin and the loop moves
        // on.
        begin = end;
    }
}
