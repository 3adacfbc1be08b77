// The scheduler's picture: heading, provider names, the time axis with the current quarter
// marked, bookable time in each provider's colour, the blocks by status and the legend.
#include "marlCalendarScheduler.h"

#include "marlDates.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlTheme.h"

namespace {

struct StatusColors {
    marlColor fill;
    marlColor text;
};

// Fixed colours of the status codes, made once.
const StatusColors& statusColors(const marlString& status) {
    static const StatusColors completed{marlColor(0, 128, 0), marlColor(255, 255, 255)};
    static const StatusColors cancelled{marlColor(199, 31, 34), marlColor(255, 255, 255)};
    static const StatusColors inProgress{marlColor(255, 219, 27), marlColor(0, 0, 0)};
    static const StatusColors waiting{marlColor(237, 125, 49), marlColor(0, 0, 0)};
    static const StatusColors noShow{marlColor(192, 192, 192), marlColor(0, 0, 0)};
    static const StatusColors checkedOut{marlColor(158, 210, 191), marlColor(0, 0, 0)};
    static const StatusColors active{marlColor(170, 37, 255), marlColor(255, 255, 255)};
    if (status.equalsIgnoreCaseChars(L"COMPLETED"))
        return completed;
    if (status.equalsIgnoreCaseChars(L"CANCELLED"))
        return cancelled;
    if (status.equalsIgnoreCaseChars(L"INPROGRESS"))
        return inProgress;
    if (status.equalsIgnoreCaseChars(L"WAITING"))
        return waiting;
    if (status.equalsIgnoreCaseChars(L"NOSHOW"))
        return noShow;
    if (status.equalsIgnoreCaseChars(L"CHECKEDOUT"))
        return checkedOut;
    return active;
}

struct LegendEntry {
    const wchar_t* label;
    const wchar_t* status;
};

const LegendEntry kLegend[marlCalendarScheduler::LegendCount] = {
    {L"Scheduled", L"ACTIVE"},    {L"Waiting", L"WAITING"}, {L"In Progress", L"INPROGRESS"},
    {L"Completed", L"COMPLETED"}, {L"No Show", L"NOSHOW"},  {L"Cancelled", L"CANCELLED"},
};

} // namespace

void marlCalendarScheduler::paint(marlDrawable* d, const marlRect& b) {
    if (!d)
        return;
    d->fillFaceRect(b);
    if (!isVisible() || getWidth() == 0 || getHeight() == 0)
        return;
    d->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    marlColor fill;
    marlColor text;
    getFillColor(fill);
    getTextColor(text);
    d->fillRectWithColor(b, fill);
    int hour = 0;
    int minute = 0;
    int second = 0;
    getLocalTimeOfDay(hour, minute, second);
    const int now = hour * 60 + minute;
    computeLayout(d, b);

    d->setForegroundColor(text);
    d->drawText(m_heading.isEmpty() ? marlString(L"A P P O I N T M E N T S") : m_heading, m_headingBar,
                AlignCentre, 1, 1);
    marlColor shade;
    d->fillRectWithColor(m_gridArea, getThemeShadeColor(shade));
    d->setTransparentText(1);
    const int providers = static_cast<int>(m_providers.size());
    if (providers == 0)
        d->drawText(L"No Schedulees Added", m_headerRow, AlignCentre, 1, 1);

    marlColor accent;
    marlColor accentText;
    marlColor headerCell;
    marlColor gridText;
    getThemeAccentColor(accent);
    getThemeAccentTextColor(accentText);
    getHeaderCellColor(headerCell);
    getGridTextColor(gridText);
    const marlColor lineGrey(128, 128, 128);
    const int rowCount = static_cast<int>(m_rows.size());
    const int v = m_visibleColumns;
    for (int slot = 0; slot < m_rowSlots; ++slot) {
        const int index = m_firstVisibleRow + slot;
        const bool hasRow = index >= 0 && index < rowCount;
        int quarter = -1;
        if (hasRow) {
            const TimeRow& row = m_rows[static_cast<size_t>(index)];
            const int time = row.hour * 60 + row.minute;
            const bool current = now >= time && now < time + 15;
            d->fillRectWithColor(row.labelRect, current ? accent : headerCell);
            d->setForegroundColor(current ? accentText : gridText);
            d->drawText(row.label, row.labelRect, AlignCentre, 1, 1);
            d->drawBorder(row.labelRect);
            quarter = row.hour * 4 + row.minute / 15;
        }
        for (int c = 0; c < v; ++c) {
            const Cell& cell = m_cells[static_cast<size_t>(slot * v + c)];
            const marlRect& r = cell.rect;
            if (hasRow && cell.column >= 0 && cell.column < providers) {
                const ServiceProvider& provider = m_providers[static_cast<size_t>(cell.column)];
                if (quarter >= provider.firstQuarter && quarter <= provider.lastQuarter)
                    d->fillRectWithColor(r, provider.cellColor);
            }
            d->drawLineWithColor(r.getX(), r.getBottom(), r.getX(), r.getY(), lineGrey);
            d->drawLineWithColor(r.getX(), r.getY(), r.getRight(), r.getY(), lineGrey);
            if (slot == 0 && cell.column >= 0 && cell.column < providers) {
                const ServiceProvider& provider = m_providers[static_cast<size_t>(cell.column)];
                d->drawHeaderCell(provider.header);
                d->setForegroundColor(gridText);
                d->drawText(provider.name, provider.header, AlignCentre, 1, 1);
                d->drawBorder(provider.header);
            }
        }
    }

    if (providers > 0) {
        // Every block is lettered in Arial 8; nothing else is drawn between them, so the font is
        // selected once around the loop rather than twice per block.
        d->setFont(L"Arial", 8, 0, 0, 0);
        for (int i = 0; i < static_cast<int>(m_appointments.size()); ++i) {
            const Appointment& a = m_appointments[static_cast<size_t>(i)];
            if (!a.laidOut)
                continue;
            const bool selected = i == m_selected;
            const bool cancelled = a.status.equalsIgnoreCaseChars(L"CANCELLED");
            if (cancelled && !selected && !m_showCancellations)
                continue;
            const StatusColors& colors = statusColors(a.status);
            d->fillRectWithColor(a.rect, selected ? accent : colors.fill);
            d->setForegroundColor(selected ? accentText : colors.text);
            std::vector<marlString> parts{a.title};
            if (!a.detail.isEmpty())
                parts.push_back(a.detail);
            parts.back() += L" ( " + marlString::fromInt(a.length) + L" Minutes )";
            parts.push_back(a.status);
            // A short block puts the status beside the name, then every line side by side, so that
            // the status is never left out.
            const int room = std::max(1, a.rect.getHeight() / std::max(1, d->getTextHeight(L"Ay")));
            if (static_cast<int>(parts.size()) > room) {
                parts.front() += L"  " + parts.back();
                parts.pop_back();
            }
            while (static_cast<int>(parts.size()) > room) {
                parts[parts.size() - 2] += L"  " + parts.back();
                parts.pop_back();
            }
            marlString lines;
            for (const marlString& part : parts)
                lines += (lines.isEmpty() ? marlString() : marlString(L"\n")) + part;
            d->drawMultilineText(lines, a.rect, AlignCentreTop);
        }
        d->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    }

    // Legend.
    marlColor legendFill;
    marlColor legendText;
    d->fillRectWithColor(m_legendBar, getGridLineColor(legendFill));
    d->setForegroundColor(getGridDarkColor(legendText));
    int x = m_legendBar.getX() + 1;
    for (int item = 0; item < LegendCount; ++item) {
        if (item == Cancelled && !m_showCancellations) {
            m_legendItems[item].setBounds(0, 0, 0, 0);
            continue;
        }
        const StatusColors& colors = statusColors(kLegend[item].status);
        m_legendItems[item].setBounds(x, m_legendBar.getY() + 1, 0, 0);
        drawLegendItem(d, m_legendItems[item], colors.fill, colors.text, kLegend[item].label);
        x = m_legendItems[item].getRight() + 10;
    }
    d->drawBorder(m_legendBar);

    const marlColor black(0, 0, 0);
    d->drawWrappedText(m_cancellationsToggle,
                       m_showCancellations ? L"Hide Cancellations" : L"Show Cancellations", 1, 0, 0, 1,
                       marlString(), 0, black, black, 0);
    if (m_leftScroll.getWidth() > 0) {
        d->drawLeftButton(m_leftScroll, m_firstVisibleColumn > 0);
        d->drawRightButton(m_rightScroll, m_lastVisibleColumn < providers - 1);
    }
    d->setTransparentText(0);
    d->drawBorder(b);
}

void marlCalendarScheduler::drawLegendItem(marlDrawable* d, marlRect& item, const marlColor& fill,
                                           const marlColor& /*text*/, const marlString& label) {
    const marlRect& g = m_legendBar;
    marlRect swatch(item.getX(), g.getY() + 1, g.getHeight(), g.getHeight() - 2);
    if (swatch.getRight() < g.getRight()) {
        d->fillRectWithColor(swatch, fill);
        swatch.setBounds(swatch.getRight() + 5, swatch.getY(), d->getTextWidth(label) + 5,
                         swatch.getHeight());
        if (swatch.getRight() < g.getRight()) {
            marlColor keep = d->getForegroundColor();
            marlColor own;
            getTextColor(own);
            d->setForegroundColor(own);
            d->drawText(label, swatch, AlignLeft, 1, 1);
            d->setForegroundColor(keep);
        }
    }
    item.setBounds(item.getX(), g.getY() + 1, swatch.getRight() - item.getX(), g.getHeight() - 2);
    d->drawRect(item);
}
