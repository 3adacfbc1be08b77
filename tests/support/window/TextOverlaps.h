// Hears what the screens draw while it listens and tells where two texts of one window run into
// each other, or a picture covers a text: two different lines whose ink shares a row and comes
// closer than a space apart, or a picture's opaque part over a line's ink. A line drawn again over
// itself (a shadow, a second paint) is one text.
#pragma once

#include "SurfaceTypes.h"

#include <string>
#include <vector>

namespace platform {
class Surface;
}

class TextOverlaps {
public:
    // Listens from here on, until the object goes.
    TextOverlaps();
    ~TextOverlaps();
    TextOverlaps(const TextOverlaps&) = delete;
    TextOverlaps& operator=(const TextOverlaps&) = delete;

    // Starts a paint to check: what was heard before is forgotten.
    void begin();
    // The overlaps of what was heard since `begin`, one text each ("\"A\" runs into \"B\"", …);
    // stops hearing until the next `begin`.
    std::vector<std::string> end();

    // The least ink gap between two texts on one row, in pixels: narrower than an Arial space.
    static constexpr int kLeastGap = 2;

    struct Line {
        const platform::Surface* surface = nullptr;
        std::string text;
        platform::PixelRect ink;
    };
    struct Picture {
        const platform::Surface* surface = nullptr;
        platform::PixelRect covered;
    };
    // The lines heard between the last `begin` and `end`.
    const std::vector<Line>& lines() const { return m_lines; }
    // The overlaps among these lines and pictures, as `end` tells them.
    static std::vector<std::string> overlapsOf(const std::vector<Line>& lines,
                                               const std::vector<Picture>& pictures);

private:
    bool m_listening = false;
    std::vector<Line> m_lines;
    std::vector<Picture> m_pictures;
};
