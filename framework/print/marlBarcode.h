// Draws one barcode symbol for a text into a rectangle of any drawable: first one pixel per
// module on an off-screen surface, then stretched onto the rectangle. Linear symbols fill the
// rectangle; two-dimensional ones fill the largest square centred in it.
#pragma once

#include "marlString.h"
#include "marlValueTypes.h"

#include <string>

class marlDrawable;

// The symbology number a product's symbology name stands for; names ignore case, and an empty
// or unknown name is Code 128 (3).
int symbologyFromName(const marlString& name);

class marlBarcode {
public:
    enum Symbology {
        kDataMatrix = 1,
        kQrCode = 2,
        kCode128 = 3,
        kCode128B = 4,
        kCode128C = 5,
        kCode39 = 6,
        kCode93 = 7,
        kEan8 = 8,
        kEan13 = 9,
        kUpcA = 10,
        kUpcE = 11,
        kCodabar = 12,
        kInterleaved2of5 = 13,
        kMsi = 14,
        kPlessey = 15
    };

    marlBarcode() = default;
    virtual ~marlBarcode() = default;

    // 1 when the symbology's routine ran (a refused linear text leaves the rectangle white), 0
    // when nothing was drawn.
    int draw(marlDrawable* drawable, const marlString& text, int symbology, const marlRect& target);

    int drawDataMatrix(marlDrawable* drawable, const std::string& text, const marlRect& target);
    int drawQrCode(marlDrawable* drawable, const std::string& text, const marlRect& target);
    int drawCode128(marlDrawable* drawable, const std::string& text, const marlRect& target);
    int drawCode128B(marlDrawable* drawable, const std::string& text, const marlRect& target);
    int drawCode128C(marlDrawable* drawable, const std::string& text, const marlRect& target);
    int drawCode39(marlDrawable* drawable, const std::string& text, const marlRect& target, int check);
    int drawCode93(marlDrawable* drawable, const std::string& text, const marlRect& target, int check);
    int drawEan13(marlDrawable* drawable, const std::string& text, const marlRect& target);
    int drawEan8(marlDrawable* drawable, const std::string& text, const marlRect& target);
    int drawUpcA(marlDrawable* drawable, const std::string& text, const marlRect& target);
    int drawUpcE(marlDrawable* drawable, const std::string& text, const marlRect& target);
    int drawCodabar(marlDrawable* drawable, const std::string& text, const marlRect& target, int check);
    int drawInterleaved2of5(marlDrawable* drawable, const std::string& text, const marlRect& target,
                            int check);
    int drawMsi(marlDrawable* drawable, const std::string& text, const marlRect& target, int check);
    int drawPlessey(marlDrawable* drawable, const std::string& text, const marlRect& target);

private:
    // Draws an encoded bar pattern (empty when the encoder refused the text) and stretches it.
    int drawLinear(marlDrawable* drawable, const marlString& pattern, int encoded, const marlRect& target,
                   int bottom, int shortDigits);
    int drawEanFamily(marlDrawable* drawable, const std::string& text, const marlRect& target, bool ean8);
};
