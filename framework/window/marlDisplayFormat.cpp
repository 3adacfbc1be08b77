#include "marlDisplayFormat.h"

#include "marlDates.h"

namespace {

// The digits before the point, ".", and the fraction cut or filled with "0" to the given places.
marlString withPlaces(const marlString& value, int places) {
    const int dot = value.indexOf(L".", 0, true);
    marlString whole = dot < 0 ? value : value.left(dot);
    marlString fraction = dot < 0 ? marlString(L"00") : value.mid(dot + 1, -1);
    if (places <= 0) {
        fraction = marlString();
    } else if (fraction.length() > places) {
        fraction = fraction.left(places);
    } else {
        const int wanted = places > 1000 ? 1000 : places;
        while (fraction.length() < wanted)
            fraction += L'0';
    }
    if (fraction.isEmpty())
        return whole;
    return whole + L"." + fraction;
}

} // namespace

marlString formatValueForDisplay(const marlString& value, int kind, const marlString& /*mask*/, int /*count*/,
                                 int places) {
    switch (kind) {
    case 7:
        return formatDateForDisplay(value);
    case 8:
    case 20:
        return formatTimestampForDisplay(value);
    case 19:
        return formatTimeForDisplay(value);
    case 3: {
        marlString copy = value;
        return copy.applyMask(value);
    }
    case 15: {
        marlString stars;
        return stars.assignRepeated(L'*', value.length());
    }
    case 16: {
        marlString copy = value;
        return copy.applyMask(marlString(L"(###) ###-####"));
    }
    case 18:
        return withPlaces(value, 2);
    case 6:
        return withPlaces(value, places);
    case kValueKindQuantity:
        return storedQuantityText(value);
    default:
        return value;
    }
}

marlString storedTextForKind(const marlString& stored, int kind) {
    // A figure is cut to its places when shown, never rounded: SQLite's binary 0.7999999999999999
    // and a server's 0.800000 both keep six decimals first, as a server column holds them.
    if (kind == 6 || kind == 18 || kind == kValueKindQuantity)
        return storedQuantityText(stored);
    return stored;
}
