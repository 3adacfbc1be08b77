// The palette of 49 colours as a 7 x 7 grid of swatches; a click reports the swatch's index.
#pragma once

#include "marlComponent.h"

#include <vector>

class marlColorChart : public marlComponent {
public:
    struct Swatch {
        marlColor color;
        marlRect rect;
    };
    static constexpr int kColumns = 7;
    static constexpr int kRows = 7;

    marlColorChart();
    ~marlColorChart() override;

    int getColorAt(int index, marlColor& color) const;
    const std::vector<Swatch>& getSwatches() const { return m_swatches; }

    void paint(marlDrawable* drawable, const marlRect& rect) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;

private:
    std::vector<Swatch> m_swatches;
};

// Shows one colour as a filled box; a click asks for a new one through the colour dialog.
class marlColorChooserField : public marlComponent {
public:
    marlColorChooserField();
    ~marlColorChooserField() override;

    void setColor(const marlColor& color);
    marlColor getColor() const { return m_color; }

    void paint(marlDrawable* drawable, const marlRect& rect) override;
    void mousePressed(MouseEvent& event) override;

private:
    marlColor m_color;
};
