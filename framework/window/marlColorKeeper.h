// Reads a drawable's two current colours and sets them back when it goes out of scope, so that a
// drawing operation never leaves a colour changed.
#pragma once

#include "marlDrawable.h"

class marlColorKeeper {
public:
    explicit marlColorKeeper(marlDrawable& drawable)
        : m_drawable(drawable), m_background(drawable.getBackgroundColor()),
          m_foreground(drawable.getForegroundColor()) {}
    ~marlColorKeeper() {
        m_drawable.setBackgroundColor(m_background);
        m_drawable.setForegroundColor(m_foreground);
    }
    marlColorKeeper(const marlColorKeeper&) = delete;
    marlColorKeeper& operator=(const marlColorKeeper&) = delete;

    const marlColor& foreground() const { return m_foreground; }

private:
    marlDrawable& m_drawable;
    marlColor m_background;
    marlColor m_foreground;
};
