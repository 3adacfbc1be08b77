#include "marlColorChart.h"

#include "marlColorDialogHook.h"
#include "marlDrawable.h"
#include "marlSharedOverrides.h"

namespace {

constexpr unsigned char kPalette[marlColorChart::kRows * marlColorChart::kColumns][3] = {
    {255, 255, 255}, {46, 39, 33},    {255, 255, 0},   {231, 93, 28},   {228, 55, 51},   {213, 20, 129},
    {221, 0, 54},    {210, 10, 39},   {152, 12, 51},   {135, 8, 77},    {87, 22, 126},   {162, 53, 136},
    {1, 125, 189},   {58, 40, 124},   {27, 97, 169},   {41, 34, 86},    {0, 151, 172},   {1, 122, 53},
    {0, 92, 41},     {229, 219, 192}, {92, 50, 26},    {133, 114, 71},  {150, 150, 148}, {221, 221, 219},
    {141, 204, 173}, {152, 136, 100}, {254, 166, 162}, {240, 214, 172}, {252, 233, 175}, {193, 179, 152},
    {95, 89, 81},    {251, 238, 194}, {97, 166, 171},  {172, 206, 192}, {53, 102, 151},  {255, 239, 211},
    {255, 254, 228}, {208, 236, 234}, {159, 214, 210}, {139, 122, 94},  {157, 126, 121}, {204, 172, 149},
    {154, 148, 124}, {116, 139, 131}, {91, 117, 108},  {237, 246, 238}, {209, 192, 137}, {179, 32, 77},
    {65, 46, 40}};

constexpr int kGap = 5;

IColorDialogHook*& colorDialogHook() {
    static IColorDialogHook* hook = nullptr;
    return hook;
}

} // namespace

void setColorDialogHook(IColorDialogHook* hook) {
    colorDialogHook() = hook;
}

IColorDialogHook* getColorDialogHook() {
    return colorDialogHook();
}

int askColorThroughHook(marlComponent* parent, marlColor& color) {
    IColorDialogHook* hook = colorDialogHook();
    return hook ? hook->askColor(parent, color) : 0;
}

marlColorChart::marlColorChart() {
    setClassName(L"marlColorChart");
    for (const auto& rgb : kPalette) {
        Swatch swatch;
        swatch.color = marlColor(rgb[0], rgb[1], rgb[2]);
        m_swatches.push_back(swatch);
    }
}

marlColorChart::~marlColorChart() = default;

int marlColorChart::getColorAt(int index, marlColor& color) const {
    if (index < 0 || index >= static_cast<int>(m_swatches.size()))
        return 0;
    color = m_swatches[static_cast<size_t>(index)].color;
    return 1;
}

void marlColorChart::paint(marlDrawable* drawable, const marlRect& rect) {
    if (!drawable)
        return;
    drawable->fillFaceRect(rect);
    if (!isVisible() || rect.getWidth() == 0 || rect.getHeight() == 0)
        return;
    const int cellWidth = (rect.getWidth() - (kColumns * kGap + kGap)) / kColumns;
    const int cellHeight = (rect.getHeight() - (kRows * kGap + kGap)) / kRows;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            Swatch& swatch = m_swatches[static_cast<size_t>(r * kColumns + c)];
            swatch.rect = marlRect(rect.getX() + kGap + c * (cellWidth + kGap),
                                   rect.getY() + kGap + r * (cellHeight + kGap), cellWidth, cellHeight);
            drawable->fillRectWithColor(swatch.rect, swatch.color);
            drawable->drawButtonFrame(swatch.rect, 0, marlString(), 4);
        }
    }
    drawable->drawBorder(rect);
}

void marlColorChart::mousePressed(MouseEvent& event) {
    focusComponent(this);
    for (size_t i = 0; i < m_swatches.size(); ++i) {
        if (!m_swatches[i].rect.contains(event.getX(), event.getY()))
            continue;
        const marlString index = marlString::fromInt(static_cast<int>(i));
        SelectionEvent selection;
        selection.setSourceId(getId());
        selection.setText1(index);
        selection.setText2(index);
        selection.setSelectionText2(index);
        fireSelectionEvent(selection);
        return;
    }
}

void marlColorChart::mouseDoubleClicked(MouseEvent& event) {
    pressAgainOnDoubleClick(*this, event);
}

marlColorChooserField::marlColorChooserField() : m_color(0, 0, 0) {
    setClassName(L"marlColorChooserField");
    setFocusable(0);
}

marlColorChooserField::~marlColorChooserField() = default;

void marlColorChooserField::setColor(const marlColor& color) {
    m_color = color;
    repaint();
}

void marlColorChooserField::paint(marlDrawable* drawable, const marlRect& rect) {
    if (!drawable)
        return;
    drawable->fillFaceRect(rect);
    if (!isVisible())
        return;
    drawable->fillRectWithColor(rect, m_color);
    drawable->drawRectWithColor(rect, marlColor(128, 128, 128));
}

void marlColorChooserField::mousePressed(MouseEvent&) {
    marlColor chosen = m_color;
    if (askColorThroughHook(this, chosen) == 1)
        setColor(chosen);
}
