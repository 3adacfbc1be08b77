/*
 * Opens the cash drawer and keeps its settings and its log of openings. openCashDrawer reads the
 * settings record, then either prints a short slip on the receipt printer or sends the configured
 * code bytes to a device. The settings live in one record of fixed size, and the encode and decode
 * functions share the offsets below, so a change to one side must be made to the other. Settings
 * and log both sit in the application's data folder, and neither is written while that folder is
 * unset.
 */
#include "CashDrawer.h"

#include "DevicePort.h"
#include "PosixFile.h"
#include "marlApplication.h"
#include "marlCodes.h"
#include "marlDates.h"
#include "marlFile.h"
#include "marlInstallation.h"
#include "marlPrinter.h"
#include "marlPrinterRecord.h"
#include "marlReceiptLayout.h"
#include "marlUtf16.h"
#include "marlValueTypes.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Byte offsets in the stored record. Each field starts where the one before it ends: 2 + 100 =
// 102, 102 + 100 = 202, 202 + 600 = 802, 802 + 60 = 862. The last flag ends at 866, and the rest
// of the 898 bytes stays zero. Moving an offset makes existing settings files unreadable.
constexpr int kFlagOffset = 0;
constexpr int kPortOffset = 2;
constexpr int kPortTypeOffset = 102;
constexpr int kCodesOffset = 202;
constexpr int kSpareOffset = 802;
constexpr int kOpenWhenPaidOffset = 862;
constexpr int kShowButtonOffset = 864;
constexpr int kTextFieldBytes = 100;
// 600 bytes are 300 UTF-16 units. One is the closing NUL, which leaves the 299 characters of
// kCashDrawerCodesMaxChars.
constexpr int kCodesFieldBytes = 600;
constexpr int kSpareFieldBytes = 60;
// Every byte within this time, or the port counts as not there.
constexpr int kPortTimeoutMs = 2000;

// A flag is one UTF-16LE character: the letter in the low byte, then a zero byte.
void putFlag(std::string& record, int offset, bool value) {
    record[static_cast<size_t>(offset)] = value ? 'Y' : 'N';
    record[static_cast<size_t>(offset) + 1] = 0;
}

// Goes through unsigned char so that a byte of 0x80 or more is not sign-extended into the other
// half. The bytes 0x59 0x00 give 0x0059, which is Y.
wchar_t flagAt(const std::string& record, int offset) {
    const auto low = static_cast<unsigned char>(record[static_cast<size_t>(offset)]);
    const auto high = static_cast<unsigned char>(record[static_cast<size_t>(offset) + 1]);
    return static_cast<wchar_t>(low | (high << 8));
}

void putText(std::string& record, int offset, int bytes, const marlString& text) {
    writeUtf16Field(text, reinterpret_cast<unsigned char*>(record.data()) + offset, bytes);
}

marlString textAt(const std::string& record, int offset, int bytes) {
    return readUtf16Field(reinterpret_cast<const unsigned char*>(record.data()) + offset, bytes);
}

marlString dataFile(const wchar_t* name) {
    return marlApplication::getInstance().getDataFolder() + getPathSeparator() + name;
}

// A name or reason cannot start a line of its own in the log.
marlString oneLine(marlString text) {
    text.replace(L"\r", L" ");
    text.replace(L"\n", L" ");
    return text;
}

// write may take only part of the data, so the loop goes on from where it stopped. An interrupted
// call is tried again. A result of 0 counts as failure, which keeps the loop from running forever.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Printing the slip is what opens the drawer here; no code bytes are sent from this function. If
// the layout cannot be opened, nothing is printed or logged.
void openThroughReceiptPrinter(const marlString& name, const marlString& reason) {
    marlPrinterRecord settings;
    loadStationPrinterSettings(settings);
    marlReceiptLayout layout;
    if (!layout.open(settings, L"Cash Drawer Opened", false)) {
        showErrorMessageNoOwner(L"Unable to obtain a handle to the receipt printer.", L".");
        return;
    }
    marlString stamp;
    getCurrentDateTimeForDisplay(stamp);
    layout.addText(marlString(L"Cash Drawer Opened at ") + stamp, AlignLeft, false);
    const int printed = layout.print();
    // The drawer opened with the job that reached the printer, and its log says so.
    appendCashDrawerLog(name, reason);
    if (!printed)
        showErrorMessageNoOwner(L"Error connecting to the receipt printer.", L".");
}

} // namespace

marlString getCashDrawerSettingsPath() {
    return dataFile(L"marlDrawer.dat");
}

marlString getCashDrawerLogPath() {
    return dataFile(L"marlDrawerLog.txt");
}

std::string encodeCashDrawerRecord(const CashDrawerSettings& settings) {
    // Starting from zeros gives the bytes that no field covers a fixed value.
    std::string record(kCashDrawerRecordSize, '\0');
    putFlag(record, kFlagOffset, settings.receiptPrinter);
    putText(record, kPortOffset, kTextFieldBytes, settings.port);
    putText(record, kPortTypeOffset, kTextFieldBytes, settings.portType);
    putText(record, kCodesOffset, kCodesFieldBytes, settings.openCodes);
    putText(record, kSpareOffset, kSpareFieldBytes, marlString());
    putFlag(record, kOpenWhenPaidOffset, settings.openWhenPaid);
    putFlag(record, kShowButtonOffset, settings.showButton);
    return record;
}

bool decodeCashDrawerRecord(const std::string& bytes, CashDrawerSettings& settings) {
    // The size is checked before any field is touched. The reads below use fixed offsets up to
    // byte 865 and rely on it.
    if (bytes.size() < static_cast<size_t>(kCashDrawerRecordSize))
        return false;
    // Here only an explicit Y counts, so a zero character means the drawer is opened through the
    // port, not the receipt printer.
    settings.receiptPrinter = flagAt(bytes, kFlagOffset) == L'Y';
    settings.port = textAt(bytes, kPortOffset, kTextFieldBytes);
    settings.portType = textAt(bytes, kPortTypeOffset, kTextFieldBytes);
    settings.openCodes = textAt(bytes, kCodesOffset, kCodesFieldBytes);
    settings.spare = textAt(bytes, kSpareOffset, kSpareFieldBytes);
    // Only an explicit "N" turns these off, so a zero character reads as set.
    settings.openWhenPaid = flagAt(bytes, kOpenWhenPaidOffset) != L'N';
    settings.showButton = flagAt(bytes, kShowButtonOffset) != L'N';
    return true;
}

int readCashDrawerSettings(CashDrawerSettings& settings) {
    marlFile file;
    if (!file.openReadWriteShared(getCashDrawerSettingsPath(), false))
        return 0;
    std::string bytes(kCashDrawerRecordSize, '\0');
    const bool read = file.rewind() && file.read(bytes.data(), kCashDrawerRecordSize);
    // Closed before the result is looked at, so that success and failure both leave the file
    // closed.
    file.close();
    if (!read)
        return 0;
    return decodeCashDrawerRecord(bytes, settings) ? 1 : 0;
}

int readCashDrawerSettings(bool& receiptPrinter, marlString& port, marlString& portType,
                           marlString& openCodes, marlString& spare, bool& openWhenPaid, bool& showButton) {
    // Reading into a local struct first is what keeps the caller's variables unchanged on failure.
    CashDrawerSettings settings;
    if (!readCashDrawerSettings(settings))
        return 0;
    receiptPrinter = settings.receiptPrinter;
    port = settings.port;
    portType = settings.portType;
    openCodes = settings.openCodes;
    spare = settings.spare;
    openWhenPaid = settings.openWhenPaid;
    showButton = settings.showButton;
    return 1;
}

// Returns 0 on every failure, but shows a box only when the temporary file cannot be created. The
// other failures are left for the caller to report.
int writeCashDrawerSettings(const CashDrawerSettings& settings) {
    const std::string target = PosixFile::toSystemPath(getCashDrawerSettingsPath());
    if (marlApplication::getInstance().getDataFolder().isEmpty())
        return 0;
    // Process id and counter together make the temporary name differ between processes and between
    // calls in one process. O_EXCL refuses a name that already exists, such as one left by an
    // earlier run. Only that case tries the next number, up to 20 times; another error ends the
    // loop at once.
    static std::atomic<unsigned> counter{0};
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
        temporary = target + "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        showErrorMessageNoOwner(marlString::fromUtf8(target + "\n" + std::strerror(errno)), L"");
        return 0;
    }
    // The data is flushed to the disk before the rename, so the new name cannot come to stand for
    // a file whose contents were never stored. close can still report a write error, so its result
    // counts as well.
    bool written = writeAll(fd, encodeCashDrawerRecord(settings)) && ::fsync(fd) == 0;
    if (::close(fd) != 0)
        written = false;
    // rename replaces a symbolic link in the target's place instead of writing through it.
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return 0;
    }
    return 1;
}

// The pieces become bytes in the order they are written: "27,112 300" gives 27, 112 and 44,
// because 300 keeps only its low 8 bits.
std::string cashDrawerCodeBytes(const marlString& openCodes) {
    std::vector<marlString> pieces;
    openCodes.tokenize(pieces, L", ");
    std::string bytes;
    for (const marlString& piece : pieces)
        bytes.push_back(static_cast<char>(static_cast<unsigned>(piece.toInt()) & 0xFFu));
    return bytes;
}

// Accepts exactly COM1 to COM4 and USB1 to USB4, in capitals. The length is tested first, so
// name[3] exists when it is read. Port numbers start at 1 and device numbers at 0: COM2 looks up
// the setting CashDrawerCOM2 and falls back to /dev/ttyS1, and USB1 falls back to /dev/usb/lp0.
std::string cashDrawerDevicePath(const marlString& port) {
    const std::wstring& name = port.str();
    if (name.size() != 4 || name[3] < L'1' || name[3] > L'4')
        return {};
    const int index = name[3] - L'1';
    const std::wstring kind = name.substr(0, 3);
    std::wstring key;
    std::string fallback;
    if (kind == L"COM") {
        key = L"CashDrawerCOM";
        fallback = "/dev/ttyS" + std::to_string(index);
    } else if (kind == L"USB") {
        key = L"CashDrawerUSB";
        fallback = "/dev/usb/lp" + std::to_string(index);
    } else {
        return {};
    }
    key.push_back(name[3]);
    const marlString configured = marlInstallation::getInstance().getValue(key.c_str());
    return configured.isEmpty() ? fallback : configured.toUtf8();
}

void openCashDrawer(const marlString& name, const marlString& reason) {
    CashDrawerSettings settings;
    if (!readCashDrawerSettings(settings)) {
        showErrorMessageNoOwner(
            L"Unable to retrieve Cash Drawer settings, please make sure the cash drawer has been setup.",
            L"Database Error.");
        return;
    }
    if (settings.receiptPrinter) {
        openThroughReceiptPrinter(name, reason);
        return;
    }
    const std::string device = cashDrawerDevicePath(settings.port);
    std::string error;
    // An unknown port name gives an empty path and is caught before any write is tried. Both cases
    // show the same box and return, so the log line below stands only for codes that were sent.
    if (device.empty() ||
        !writeToDevicePort(device, cashDrawerCodeBytes(settings.openCodes), kPortTimeoutMs, error)) {
        showErrorMessageNoOwner(L"Unable to connect to the cash drawer port.", L"Invalid port.");
        return;
    }
    appendCashDrawerLog(name, reason);
}

void appendCashDrawerLog(const marlString& name, const marlString& reason) {
    const std::string path = PosixFile::toSystemPath(getCashDrawerLogPath());
    // Without a data folder the path would be just the separator and the file name, outside any
    // folder of the application.
    if (marlApplication::getInstance().getDataFolder().isEmpty())
        return;
    marlString who = name;
    who.trim();
    // A blank name, or one of blanks only, is replaced by the logged-in user's name and number, so
    // the line still says who opened the drawer.
    if (who.isEmpty()) {
        const marlApplication& app = marlApplication::getInstance();
        who = app.getLoggedInUserName() + L"   (User#  " + app.getLoggedInUserId() + L")";
    }
    marlString line;
    getCurrentDateTimeForDisplay(line);
    line += L": Cash Drawer opened by User  ";
    line += oneLine(who);
    if (!reason.isEmpty()) {
        line += L"   REASON: ";
        line += oneLine(reason);
    }
    // The log names the staff: kept private, and never written through a link or into a pipe.
    PosixFile::writeToPrivateLog(path, line.toUtf8() + "\r\n", false);
}
