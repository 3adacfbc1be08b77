// The column tables that describe each record type: one descriptor per column drives the table
// definition, the row reader and the save, so a record type states its columns once.
#pragma once

#include "marlStringCipher.h"

#include <span>

#include "marlString.h"
#include "marlValueTypes.h"

enum class RecordFieldKind {
    Text,        // marlString, stored as it is
    Amount,      // double, stored with a fixed count of decimals
    WholeNumber, // int, stored in decimal
    Flag,        // bool switch, stored "Y" or "N"
    Colour,      // marlColor, stored "r,g,b"
    None,        // a column of the table that the record does not carry
};

enum RecordColumnOption : unsigned {
    kColumnEncrypted = 1u << 0,  // stored as encryptText of the field, read back through decryptText
    kColumnNotRead = 1u << 1,    // defined and written, never read into the record
    kColumnNotWritten = 1u << 2, // defined and read, never written by the save
    // Written when the row is inserted only: a counter that its own statements move in place by
    // the change (a stock count, a unit's stock flag, a balance, a payments total), which a later
    // save must not put back from the record's copy.
    kColumnInsertOnly = 1u << 3,
};

template <class R> struct RecordColumn {
    const wchar_t* name = nullptr;
    const wchar_t* typeWord = L"varchar";
    int width = 0; // characters of the plain value; 0 for "decimal"
    RecordFieldKind kind = RecordFieldKind::None;
    unsigned options = 0;
    int decimals = 2; // amounts only
    marlString R::*text = nullptr;
    double R::*amount = nullptr;
    int R::*number = nullptr; // whole numbers
    bool R::*flag = nullptr;
    marlColor R::*colour = nullptr;

    constexpr bool isEncrypted() const { return (options & kColumnEncrypted) != 0; }
    constexpr bool isRead() const { return kind != RecordFieldKind::None && (options & kColumnNotRead) == 0; }
    constexpr bool isWritten() const {
        return kind != RecordFieldKind::None && (options & kColumnNotWritten) == 0;
    }
    constexpr bool isWrittenOn(bool inserting) const {
        return isWritten() && (inserting || (options & kColumnInsertOnly) == 0);
    }
    // The width the column is created with: an encrypted column is wide enough for the cipher
    // form of any value that fits the plain width.
    constexpr int definedWidth() const {
        if (!isEncrypted())
            return width;
        const int cipher = cipherTextWidth(width);
        return cipher > width ? cipher : width;
    }
};

struct RecordIndex {
    const wchar_t* column = nullptr;
    bool unique = false;
    // A second column makes it a two-column index, still named after the first.
    const wchar_t* second = nullptr;
};

enum class RecordScope {
    Location, // rows of the database's current store location only
    Shared,   // rows that every store location sees (profile, locations, administrator login)
};

template <class R> struct RecordTable {
    const wchar_t* name = nullptr;
    std::span<const RecordColumn<R>> columns;
    std::span<const RecordIndex> indexes;
    RecordScope scope = RecordScope::Location;
};

// The characters the named column keeps of a value (its plain width), so that a form's field
// stops taking keys where the column ends; 0 for a name the table lacks.
template <class R> constexpr int recordColumnWidth(const RecordTable<R>& table, const wchar_t* column) {
    for (const RecordColumn<R>& c : table.columns) {
        const wchar_t* a = c.name;
        const wchar_t* b = column;
        while (*a != 0 && *a == *b) {
            ++a;
            ++b;
        }
        if (*a == 0 && *b == 0)
            return c.width;
    }
    return 0;
}

// A text that the program makes from others (a name from a first and a last name, a name copied
// from a wider column) cut to the characters its column keeps: a server in strict mode refuses a
// longer value, and the whole save with it. A width counts characters, not bytes.
inline marlString cutToColumnWidth(const marlString& value, int width) {
    return width > 0 && value.length() > width ? value.left(width) : value;
}
template <class R>
marlString cutToColumn(const RecordTable<R>& table, const wchar_t* column, const marlString& value) {
    return cutToColumnWidth(value, recordColumnWidth(table, column));
}

template <class R>
constexpr RecordColumn<R> textColumn(const wchar_t* name, int width, marlString R::*field,
                                     unsigned options = 0) {
    RecordColumn<R> c;
    c.name = name;
    c.width = width;
    c.kind = RecordFieldKind::Text;
    c.options = options;
    c.text = field;
    return c;
}

template <class R>
constexpr RecordColumn<R> amountColumn(const wchar_t* name, double R::*field, int decimals = 2,
                                       unsigned options = 0) {
    RecordColumn<R> c;
    c.name = name;
    c.typeWord = L"decimal";
    c.kind = RecordFieldKind::Amount;
    c.options = options;
    c.decimals = decimals;
    c.amount = field;
    return c;
}

// A whole number in a "decimal" column (width 0) or in a "varchar" column of the given width.
template <class R>
constexpr RecordColumn<R> wholeNumberColumn(const wchar_t* name, int width, int R::*field,
                                            unsigned options = 0) {
    RecordColumn<R> c;
    c.name = name;
    c.typeWord = width > 0 ? L"varchar" : L"decimal";
    c.width = width;
    c.kind = RecordFieldKind::WholeNumber;
    c.options = options;
    c.number = field;
    return c;
}

template <class R>
constexpr RecordColumn<R> flagColumn(const wchar_t* name, int width, bool R::*field, unsigned options = 0) {
    RecordColumn<R> c;
    c.name = name;
    c.width = width;
    c.kind = RecordFieldKind::Flag;
    c.options = options;
    c.flag = field;
    return c;
}

template <class R>
constexpr RecordColumn<R> colourColumn(const wchar_t* name, int width, marlColor R::*field,
                                       unsigned options = 0) {
    RecordColumn<R> c;
    c.name = name;
    c.width = width;
    c.kind = RecordFieldKind::Colour;
    c.options = options;
    c.colour = field;
    return c;
}

// A column that the table has and the record neither reads nor writes.
template <class R> constexpr RecordColumn<R> definedOnlyColumn(const wchar_t* name, int width) {
    RecordColumn<R> c;
    c.name = name;
    c.width = width;
    return c;
}

template <class R> constexpr RecordColumn<R> definedOnlyDecimalColumn(const wchar_t* name) {
    RecordColumn<R> c;
    c.name = name;
    c.typeWord = L"decimal";
    return c;
}
