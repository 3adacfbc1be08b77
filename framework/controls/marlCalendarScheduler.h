// The day planner: a quarter-hour time axis, one column per service provider (five at a time,
// scrolled sideways), the day's appointments as blocks coloured by status, a legend of the status
// colours and a button that shows or hides cancellations. It holds display data only; every
// business action goes to its listener.
#pragma once

#include "marlCalendarSchedulerListener.h"
#include "marlComponent.h"

#include <vector>

struct marlNewAppointment;

class marlCalendarScheduler : public marlComponent {
public:
    struct TimeRow {
        marlRect rect;
        marlRect labelRect;
        marlString label;
        int hour = 0;
        int minute = 0;
    };
    struct Cell {
        marlRect rect;
        int row = -1;
        int column = -1;
        int hour = -1;
        int minute = -1;
    };
    struct ServiceProvider {
        marlRect header;
        marlString id;
        marlString name;
        marlString date;
        marlColor cellColor;
        marlColor secondColor;
        int firstQuarter = 0;
        int lastQuarter = 96;
    };
    struct Appointment {
        marlRect rect;
        marlString date;
        marlString providerId;
        marlString uid;
        marlString customerId;
        marlString title;
        marlString detail;
        marlString status;
        int laidOut = 0;
        int firstRow = -1;
        int lastRow = -1;
        int length = 0;
        int column = -1;
        int startHour = 0;
        int startMinute = 0;
        int endHour = 0;
        int endMinute = 0;
        marlColor color1;
        marlColor color2;
    };
    enum LegendItem { Scheduled, Waiting, InProgress, Completed, NoShow, Cancelled, LegendCount };

    marlCalendarScheduler();
    ~marlCalendarScheduler() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;
    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyPageUp(KeyEvent& event) override;
    void keyPageDown(KeyEvent& event) override;
    void keyArrowLeft(KeyEvent& event) override;
    void keyArrowRight(KeyEvent& event) override;
    void keyHome(KeyEvent& event) override;
    void keyEnd(KeyEvent& event) override;
    void keyEscape(KeyEvent& event) override;
    int usesWindowKey(int virtualKey) override;

    // Filling, in this order: day hours; removeAll, then each provider and its time range;
    // removeAllAppointments, then each appointment.
    void setListener(marlCalendarSchedulerListener* listener) { m_listener = listener; }
    // The most characters a new appointment's telephone and description may take; 0 for none.
    void setAppointmentTextLimits(int telephone, int description) {
        m_telephoneLimit = telephone;
        m_descriptionLimit = description;
    }
    void setDragEnabled(int flag) { m_dragEnabled = flag; }
    void setHeading(const marlString& heading);
    void setDayHours(int startHour, int startMinute, int endHour, int endMinute);
    // Both ends inclusive: "0900" to "1700" makes the 17:00 row bookable.
    void setTimeRange(const marlString& providerId, const marlString& startTime, const marlString& endTime);
    void addServiceProvider(const marlString& id, const marlString& name, const marlString& date,
                            const marlColor& cellColor, const marlColor& secondColor);
    bool addAppointment(const marlString& date, const marlString& uid, const marlString& providerId,
                        const marlString& customerId, const marlString& title, const marlString& detail,
                        int startHour, int startMinute, int endHour, int endMinute, const marlString& status,
                        const marlColor& color1, const marlColor& color2);
    void removeAll();
    void removeAllAppointments();
    int findProviderColumn(const marlString& id) const;

    int moveAppointmentTo(Appointment& appointment, int hour, int minute, int column);
    int editAppointment(Appointment& appointment);
    int openNewAppointmentDialog(const Cell& cell);
    int scrollDown(int rows);

    // The geometry of the last paint, recomputed from the bounds on every paint.
    void computeLayout(marlDrawable* drawable, const marlRect& bounds);
    const std::vector<TimeRow>& getTimeRows() const { return m_rows; }
    const std::vector<Cell>& getCells() const { return m_cells; }
    const std::vector<ServiceProvider>& getProviders() const { return m_providers; }
    const std::vector<Appointment>& getAppointments() const { return m_appointments; }
    const marlRect& getLegendItem(int item) const { return m_legendItems[item]; }
    const marlRect& getLegendBar() const { return m_legendBar; }
    const marlRect& getCancellationsToggle() const { return m_cancellationsToggle; }
    const marlRect& getLeftScrollButton() const { return m_leftScroll; }
    const marlRect& getRightScrollButton() const { return m_rightScroll; }
    const marlRect& getHeadingBar() const { return m_headingBar; }
    const marlRect& getHeaderRow() const { return m_headerRow; }
    const marlRect& getGridArea() const { return m_gridArea; }
    int getTimeColumnWidth() const { return m_timeColumnWidth; }
    int getColumnWidth() const { return m_columnWidth; }
    int getSelectedAppointment() const { return m_selected; }
    // The selected block's appointment, or an empty text; a refill of the lists selects it again
    // by this key, as a block's place in the lists may change.
    marlString getSelectedAppointmentUid() const;
    // Selects the block of that appointment; none when it is not among the blocks.
    void selectAppointment(const marlString& uid);
    int getFirstVisibleRow() const { return m_firstVisibleRow; }
    int getLastVisibleRow() const { return m_lastVisibleRow; }
    int getFirstVisibleColumn() const { return m_firstVisibleColumn; }
    int getLastVisibleColumn() const { return m_lastVisibleColumn; }
    int isShowingCancellations() const { return m_showCancellations; }
    const marlString& getLinkSource() const { return m_linkSource; }

private:
    void drawLegendItem(marlDrawable* drawable, marlRect& item, const marlColor& fill, const marlColor& text,
                        const marlString& label);
    void layoutAppointment(Appointment& appointment);
    void shareColumnsAmongOverlaps();
    // The top block under the point, or -1; cancelled blocks count only when asked to.
    int findBlockAt(int x, int y, bool withCancelled) const;
    // The cell whose inside (grid lines and outer pixels left out) holds the point.
    const Cell* cellStrictlyAt(int x, int y) const;
    const Cell* cellAt(int x, int y) const;
    bool isBookable(const Cell& cell) const;
    bool hasSelection() const;
    void legendClicked(int item);
    void showBlockMenu(int block, MouseEvent& event);
    void moveSelectedSideways(int direction);
    // Where a dragged block shows: the start and column, its length kept; nothing is stored.
    static void showBlockAt(Appointment& appointment, int hour, int minute, int column,
                            const marlString& providerId);
    // Stores the dragged block's drop through the listener; refused, it goes back where it was.
    void dropDraggedBlock();
    void bookAppointments(const marlNewAppointment& appointment);

    std::vector<TimeRow> m_rows;
    std::vector<Cell> m_cells;
    std::vector<ServiceProvider> m_providers;
    std::vector<Appointment> m_appointments;
    marlCalendarSchedulerListener* m_listener = nullptr;
    int m_telephoneLimit = 0;
    int m_descriptionLimit = 0;
    marlString m_heading;
    marlRect m_leftScroll;
    marlRect m_rightScroll;
    marlRect m_legendBar;
    marlRect m_legendItems[LegendCount];
    int m_showCancellations = 0;
    marlRect m_cancellationsToggle;
    int m_pressX = -1;
    int m_pressY = -1;
    int m_selected = -1;
    int m_maxVisibleColumns = 5;
    int m_firstVisibleRow = 0;
    int m_lastVisibleRow = -1;
    int m_firstVisibleColumn = 0;
    int m_lastVisibleColumn = -1;
    int m_dragging = 0;
    int m_dragEnabled = 0;
    marlString m_linkSource;
    // Rows between the pressed cell and the grabbed block's first row, and the cell the pointer
    // was last in, so that a drag moves the block only when the pointer enters another cell.
    int m_grabRowOffset = 0;
    int m_dragRow = -1;
    int m_dragColumn = -1;
    // The dragged block as stored: it follows the pointer, and the drop stores it once.
    Appointment m_dragOrigin;

    // Geometry of the last layout.
    marlRect m_bounds;
    marlRect m_headingBar;
    marlRect m_headerRow;
    marlRect m_gridArea;
    int m_textHeight = 0;
    int m_visibleColumns = 1;
    int m_columnWidth = 0;
    int m_timeColumnWidth = 0;
    int m_rowSlots = 0;
};
