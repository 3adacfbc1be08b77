#include "marlBarcode.h"

#include "BarcodeEan13.h"
#include "marlDrawable.h"
#include "marlLinearBarcodes.h"

#include <algorithm>
#include <dmtx.h>
#include <memory>
#include <qrencode.h>

namespace {

const marlColor kBlack(0, 0, 0);
const marlColor kWhite(255, 255, 255);

// Linear symbols are drawn at least this wide; longer patterns get a surface as wide as they are.
const int kLinearSurfaceWidth = 600;
const int kTwoDimensionalSurface = 200;

struct NamedSymbology {
    const wchar_t* name;
    int number;
};

const NamedSymbology kSymbologyNames[] = {
    {L"DATAMATRIX", 1}, {L"QRCODE", 2},   {L"128A", 3}, {L"128B", 4},  {L"128C", 5},
    {L"CODE39", 6},     {L"CODE93", 7},   {L"EAN8", 8}, {L"EAN13", 9}, {L"UPCA", 10},
    {L"UPCE", 11},      {L"CODABAR", 12}, {L"I25", 13}, {L"MSI", 14},  {L"PLESSEY_UK", 15}};

// A white surface of the size, one column and row larger so that the stretched region (the
// drawn bounds plus one) stays on it.
bool makeWhiteSurface(marlDrawable& surface, marlDrawable* target, int width, int height) {
    if (!surface.createCompatible(target, width + 1, height + 1))
        return false;
    // Fills leave out their last column and row.
    surface.fillRectWithColor(marlRect(0, 0, width + 2, height + 2), kWhite);
    return true;
}

struct DmtxEncodeDeleter {
    void operator()(DmtxEncode* encode) const { dmtxEncodeDestroy(&encode); }
};
struct QrCodeDeleter {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

// The square Data Matrix sizes from 18 x 18 to 96 x 96, smallest first.
const DmtxSymbolSize kDataMatrixSizes[] = {
    DmtxSymbol18x18, DmtxSymbol20x20, DmtxSymbol22x22, DmtxSymbol24x24, DmtxSymbol26x26, DmtxSymbol32x32,
    DmtxSymbol36x36, DmtxSymbol40x40, DmtxSymbol44x44, DmtxSymbol48x48, DmtxSymbol52x52, DmtxSymbol64x64,
    DmtxSymbol72x72, DmtxSymbol80x80, DmtxSymbol88x88, DmtxSymbol96x96};

} // namespace

int symbologyFromName(const marlString& name) {
    for (const NamedSymbology& entry : kSymbologyNames)
        if (name.equalsIgnoreCaseChars(entry.name))
            return entry.number;
    return marlBarcode::kCode128;
}

int marlBarcode::draw(marlDrawable* drawable, const marlString& text, int symbology, const marlRect& target) {
    marlRect square = target;
    const std::string utf8 = text.toUtf8();
    switch (symbology) {
    case kCode128:
        return drawCode128(drawable, utf8, target);
    case kCode128B:
        return drawCode128B(drawable, utf8, target);
    case kCode128C:
        return drawCode128C(drawable, utf8, target);
    case kCode39:
        return drawCode39(drawable, utf8, target, 1);
    case kCode93:
        return drawCode93(drawable, utf8, target, 1);
    case kEan8:
        return drawEan8(drawable, utf8, target);
    case kEan13:
        return drawEan13(drawable, utf8, target);
    case kUpcA:
        return drawUpcA(drawable, utf8, target);
    case kUpcE:
        return drawUpcE(drawable, utf8, target);
    case kCodabar:
        return drawCodabar(drawable, utf8, target, 1);
    case kInterleaved2of5:
        return drawInterleaved2of5(drawable, utf8, target, 1);
    case kMsi:
        return drawMsi(drawable, utf8, target, 1);
    case kPlessey:
        return drawPlessey(drawable, utf8, target);
    default:
        break;
    }
    square.makeSquare();
    square.centerIn(target);
    if (symbology == kDataMatrix)
        return drawDataMatrix(drawable, utf8, square);
    return drawQrCode(drawable, utf8, square);
}

int marlBarcode::drawDataMatrix(marlDrawable* drawable, const std::string& text, const marlRect& target) {
    marlDrawable surface;
    if (!makeWhiteSurface(surface, drawable, kTwoDimensionalSurface - 1, kTwoDimensionalSurface - 1))
        return 0;
    std::string bytes = text;
    for (DmtxSymbolSize size : kDataMatrixSizes) {
        std::unique_ptr<DmtxEncode, DmtxEncodeDeleter> encode(dmtxEncodeCreate());
        if (!encode)
            return 0;
        dmtxEncodeSetProp(encode.get(), DmtxPropScheme, DmtxSchemeAutoBest);
        dmtxEncodeSetProp(encode.get(), DmtxPropSizeRequest, size);
        dmtxEncodeSetProp(encode.get(), DmtxPropModuleSize, 1);
        dmtxEncodeSetProp(encode.get(), DmtxPropMarginSize, 0);
        if (dmtxEncodeDataMatrix(encode.get(), static_cast<int>(bytes.size()),
                                 reinterpret_cast<unsigned char*>(bytes.data())) != DmtxPass)
            continue;
        const int rows = dmtxGetSymbolAttribute(DmtxSymAttribSymbolRows, size);
        const int columns = dmtxGetSymbolAttribute(DmtxSymAttribSymbolCols, size);
        // Row 0 is the bottom row of the symbol.
        for (int r = 0; r < rows; ++r)
            for (int x = 0; x < columns; ++x)
                if (dmtxSymbolModuleStatus(encode->message, size, r, x) & DmtxModuleOnRGB)
                    surface.setPixel(x + 1, rows - r, kBlack);
        drawable->stretchCopy(&surface, target.getX(), target.getY(), target.getWidth(), target.getHeight(),
                              0, 0, columns + 2, rows + 2);
        return 1;
    }
    return 0;
}

int marlBarcode::drawQrCode(marlDrawable* drawable, const std::string& text, const marlRect& target) {
    marlDrawable surface;
    if (!makeWhiteSurface(surface, drawable, kTwoDimensionalSurface - 1, kTwoDimensionalSurface - 1))
        return 0;
    std::unique_ptr<QRcode, QrCodeDeleter> code(
        QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1));
    if (!code)
        return 0;
    const int width = code->width;
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < width; ++x)
            if (code->data[y * width + x] & 1)
                surface.setPixel(x + 1, y + 1, kBlack);
    drawable->stretchCopy(&surface, target.getX(), target.getY(), target.getWidth(), target.getHeight(), 0, 0,
                          width + 2, width + 2);
    return 1;
}

int marlBarcode::drawLinear(marlDrawable* drawable, const marlString& pattern, int encoded,
                            const marlRect& target, int bottom, int shortDigits) {
    const int modules = encoded ? barPatternModules(pattern) : 0;
    marlDrawable surface;
    if (!makeWhiteSurface(surface, drawable, std::max(kLinearSurfaceWidth, modules + 1), bottom + 1))
        return 0;
    marlRect bounds(0, 0, 0, bottom + 1);
    if (encoded)
        drawBarPattern(&surface, 0, 0, bottom, pattern, bounds, shortDigits);
    drawable->stretchCopy(&surface, target.getX(), target.getY(), target.getWidth(), target.getHeight(), 0, 0,
                          bounds.getWidth() + 1, bounds.getHeight() + 1);
    return 1;
}

int marlBarcode::drawCode128(marlDrawable* drawable, const std::string& text, const marlRect& target) {
    marlString pattern;
    const int encoded = encodeCode128(text.c_str(), pattern);
    return drawLinear(drawable, pattern, encoded, target, 99, 0);
}

int marlBarcode::drawCode128B(marlDrawable* drawable, const std::string& text, const marlRect& target) {
    marlString pattern;
    const int encoded = encodeCode128B(text.c_str(), pattern);
    return drawLinear(drawable, pattern, encoded, target, 99, 0);
}

int marlBarcode::drawCode128C(marlDrawable* drawable, const std::string& text, const marlRect& target) {
    marlString pattern;
    const int encoded = encodeCode128C(text.c_str(), pattern);
    return drawLinear(drawable, pattern, encoded, target, 99, 0);
}

int marlBarcode::drawCode39(marlDrawable* drawable, const std::string& text, const marlRect& target,
                            int check) {
    marlString pattern;
    const int encoded = encodeCode39(text.c_str(), pattern, check);
    return drawLinear(drawable, pattern, encoded, target, 99, 0);
}

int marlBarcode::drawCode93(marlDrawable* drawable, const std::string& text, const marlRect& target,
                            int check) {
    marlString pattern;
    const int encoded = encodeCode93(text.c_str(), pattern, check);
    return drawLinear(drawable, pattern, encoded, target, 99, 0);
}

int marlBarcode::drawUpcE(marlDrawable* drawable, const std::string& text, const marlRect& target) {
    marlString pattern;
    const int encoded = encodeUpcE(text.c_str(), pattern);
    return drawLinear(drawable, pattern, encoded, target, 159, 1);
}

int marlBarcode::drawCodabar(marlDrawable* drawable, const std::string& text, const marlRect& target,
                             int check) {
    marlString pattern;
    const int encoded = encodeCodabar(text.c_str(), pattern, check);
    return drawLinear(drawable, pattern, encoded, target, 99, 0);
}

int marlBarcode::drawInterleaved2of5(marlDrawable* drawable, const std::string& text, const marlRect& target,
                                     int check) {
    marlString pattern;
    const int encoded = encodeInterleaved2of5(text.c_str(), pattern, check);
    return drawLinear(drawable, pattern, encoded, target, 99, 0);
}

int marlBarcode::drawMsi(marlDrawable* drawable, const std::string& text, const marlRect& target, int check) {
    marlString pattern;
    const int encoded = encodeMsi(text.c_str(), pattern, check);
    return drawLinear(drawable, pattern, encoded, target, 99, 0);
}

int marlBarcode::drawPlessey(marlDrawable* drawable, const std::string& text, const marlRect& target) {
    marlString pattern;
    const int encoded = encodePlessey(text.c_str(), pattern);
    return drawLinear(drawable, pattern, encoded, target, 99, 0);
}

int marlBarcode::drawEanFamily(marlDrawable* drawable, const std::string& text, const marlRect& target,
                               bool ean8) {
    marlDrawable surface;
    if (!makeWhiteSurface(surface, drawable, kLinearSurfaceWidth, 161))
        return 0;
    BarcodeEan13 symbol;
    marlRect bounds;
    // A refused number draws nothing: the stretched single white column paints the rectangle white.
    if (ean8 ? symbol.buildEan8(text.c_str()) : symbol.build(text.c_str()))
        symbol.draw(&surface, 0, 0, 120, 160, kBlack, kWhite, bounds);
    else
        bounds.setBounds(0, 0, 0, 161);
    drawable->stretchCopy(&surface, target.getX(), target.getY(), target.getWidth(), target.getHeight(), 0, 0,
                          bounds.getWidth() + 1, bounds.getHeight() + 1);
    return 1;
}

int marlBarcode::drawEan13(marlDrawable* drawable, const std::string& text, const marlRect& target) {
    return drawEanFamily(drawable, text, target, false);
}

int marlBarcode::drawEan8(marlDrawable* drawable, const std::string& text, const marlRect& target) {
    return drawEanFamily(drawable, text, target, true);
}

int marlBarcode::drawUpcA(marlDrawable* drawable, const std::string& text, const marlRect& target) {
    marlDrawable surface;
    if (!makeWhiteSurface(surface, drawable, kLinearSurfaceWidth, 160))
        return 0;
    marlRect bounds;
    if (!drawUpcAModules(&surface, 0, 0, 159, text.c_str(), bounds))
        bounds.setBounds(0, 0, 0, 160);
    drawable->stretchCopy(&surface, target.getX(), target.getY(), target.getWidth(), target.getHeight(), 0, 0,
                          bounds.getWidth() + 1, bounds.getHeight() + 1);
    return 1;
}
