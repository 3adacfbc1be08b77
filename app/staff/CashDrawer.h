// The cash drawer: its settings in "marlDrawer.dat", opening it through the receipt printer or a
// port, and the log of openings in "marlDrawerLog.txt".
#pragma once

#include "marlString.h"

#include <string>

struct CashDrawerSettings {
    bool receiptPrinter = false;
    marlString port;
    marlString portType;
    marlString openCodes;
    marlString spare;
    bool openWhenPaid = true;
    bool showButton = true;
};

constexpr int kCashDrawerRecordSize = 898;
constexpr int kCashDrawerCodesMaxChars = 299;

marlString getCashDrawerSettingsPath();
marlString getCashDrawerLogPath();

// The record as stored: UTF-16LE texts ended by a NUL in their fields, flags "Y" or "N".
std::string encodeCashDrawerRecord(const CashDrawerSettings& settings);
// False (settings untouched) when the record is shorter than its size.
bool decodeCashDrawerRecord(const std::string& bytes, CashDrawerSettings& settings);

// 1 when the whole record was read, else 0 with the outputs as they were.
int readCashDrawerSettings(bool& receiptPrinter, marlString& port, marlString& portType,
                           marlString& openCodes, marlString& spare, bool& openWhenPaid, bool& showButton);
int readCashDrawerSettings(CashDrawerSettings& settings);
// Writes a new file beside the old one and renames it over, so a failed write keeps the old
// settings; 1 when written.
int writeCashDrawerSettings(const CashDrawerSettings& settings);

// The bytes of a code text: its pieces split at commas and blanks, each the low 8 bits of its
// number (0 when it is none).
std::string cashDrawerCodeBytes(const marlString& openCodes);
// The device of a port name: the installation's setting for it, else the usual device; empty for
// a name that is no port.
std::string cashDrawerDevicePath(const marlString& port);

// Opens the drawer by the settings and logs the opening; every failure shows its own box.
void openCashDrawer(const marlString& name, const marlString& reason);
void appendCashDrawerLog(const marlString& name, const marlString& reason);
