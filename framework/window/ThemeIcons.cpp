/*
 * Turns an image name or stored path into the file to load, falling back on the Tango theme's
 * icons. resolveImagePath tries the path as given, then with forward slashes, then the table row
 * for its last component. A row holds only a relative icon name; themeFolder supplies the folder
 * in front of it, which is searched for once and then kept while the process runs. Finding nothing
 * is a normal result: themeIconPath answers with an empty string, resolveImagePath with the path
 * it was given.
 */
#include "ThemeIcons.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

// Both pointers refer to string literals, so a row owns nothing and the whole table can be
// constexpr.
struct ThemeIcon {
    // A bare file name with its extension and no folder, because the lookup cuts the path down to
    // its last component first. The comparison is exact and minds case: "Save.gif" does not find
    // the row "save.gif".
    const wchar_t* imageName;
    // Context folder and icon name below the theme's 32x32 folder, without ".png".
    const char* icon;
};

// Searched from the top, and the first match ends the search, so a second row with the same
// imageName would never be reached. Different names may share an icon, as calculate.gif and
// calculator.gif do.
constexpr ThemeIcon kThemeIcons[] = {
    {L"add.gif", "actions/list-add"},
    {L"administration.gif", "categories/preferences-system"},
    {L"appointment.gif", "actions/appointment-new"},
    {L"associate.gif", "apps/system-users"},
    {L"attach.gif", "status/mail-attachment"},
    {L"businesssettings.gif", "categories/preferences-desktop"},
    {L"calculate.gif", "apps/accessories-calculator"},
    {L"calculator.gif", "apps/accessories-calculator"},
    {L"calendar.gif", "mimetypes/x-office-calendar"},
    {L"cancel.gif", "actions/process-stop"},
    {L"cash.gif", "mimetypes/application-certificate"},
    {L"cashdrawersetup.gif", "mimetypes/package-x-generic"},
    {L"cashier_inout.gif", "apps/preferences-system-session"},
    {L"cashtips.gif", "emotes/face-smile"},
    {L"categorysetup.gif", "places/folder"},
    {L"changepassword.gif", "actions/system-lock-screen"},
    {L"clear.gif", "actions/edit-clear"},
    {L"clockin.gif", "apps/date"},
    {L"close.gif", "actions/system-log-out"},
    {L"closeshift.gif", "actions/media-playback-stop"},
    {L"companyprofile.gif", "mimetypes/x-office-address-book"},
    {L"consenttermssetup.gif", "mimetypes/x-office-document"},
    {L"convert.gif", "actions/go-jump"},
    {L"currencydenominations.gif", "mimetypes/x-office-spreadsheet"},
    {L"customersetup.gif", "apps/system-users"},
    {L"delete.gif", "actions/edit-delete"},
    {L"deliveryorder.gif", "actions/mail-forward"},
    {L"departmentsetup.gif", "places/network-workgroup"},
    {L"discount.gif", "actions/go-down"},
    {L"edit.gif", "apps/accessories-text-editor"},
    {L"emailsetup.gif", "apps/internet-mail"},
    {L"employeesetup.gif", "actions/contact-new"},
    {L"exit.gif", "actions/system-log-out"},
    {L"expenses.gif", "mimetypes/x-office-spreadsheet"},
    {L"expenseshistory.gif", "actions/document-open"},
    {L"export.gif", "actions/document-save-as"},
    {L"exportdatabase.gif", "devices/drive-harddisk"},
    {L"filter.gif", "actions/system-search"},
    {L"find.gif", "actions/edit-find"},
    {L"floorlayout.gif", "mimetypes/x-office-drawing"},
    {L"fuelpumpsetup.gif", "devices/battery"},
    {L"fueltanksetup.gif", "devices/drive-removable-media"},
    {L"fueltypesetup.gif", "mimetypes/x-office-spreadsheet"},
    {L"giftcard.gif", "emblems/emblem-favorite"},
    {L"giftcards.gif", "emblems/emblem-favorite"},
    {L"go.gif", "actions/go-next"},
    {L"help.gif", "apps/help-browser"},
    {L"home.gif", "actions/go-home"},
    {L"importdata.gif", "actions/document-open"},
    {L"inventoryadjustments.gif", "mimetypes/package-x-generic"},
    {L"inventorycheck.gif", "actions/system-search"},
    {L"jobtitlesetup.gif", "mimetypes/x-office-document-template"},
    {L"keyboard.gif", "devices/input-keyboard"},
    {L"kitchenmonitor.gif", "devices/video-display"},
    {L"laborhours.gif", "mimetypes/x-office-calendar"},
    {L"layaway.gif", "places/folder-saved-search"},
    {L"login.gif", "actions/go-jump"},
    {L"logo.gif", "places/start-here"},
    {L"logoicon.gif", "places/start-here"},
    {L"logout.gif", "actions/system-log-out"},
    {L"marketing.gif", "actions/mail-message-new"},
    {L"new.gif", "actions/document-new"},
    {L"ok.gif", "actions/go-next"},
    {L"order.gif", "mimetypes/x-office-document"},
    {L"pagefirst.gif", "actions/go-first"},
    {L"pagelast.gif", "actions/go-last"},
    {L"pagenext.gif", "actions/go-next"},
    {L"pageprev.gif", "actions/go-previous"},
    {L"payment.gif", "mimetypes/application-certificate"},
    {L"paymentgateway.gif", "places/network-server"},
    {L"paymenthistory.gif", "mimetypes/x-office-spreadsheet"},
    {L"paymentmethods.gif", "mimetypes/application-certificate"},
    {L"payrollentries.gif", "mimetypes/x-office-spreadsheet"},
    {L"pickuporder.gif", "actions/mail-reply-sender"},
    {L"picture.gif", "mimetypes/image-x-generic"},
    {L"pricechange.gif", "actions/go-up"},
    {L"pricecheck.gif", "actions/edit-find"},
    {L"print.gif", "actions/document-print"},
    {L"printersetup.gif", "devices/printer"},
    {L"processed.gif", "status/dialog-information"},
    {L"productinventory.gif", "mimetypes/package-x-generic"},
    {L"productmodifiers.gif", "actions/list-add"},
    {L"productoptionssetup.gif", "actions/document-properties"},
    {L"productparts.gif", "categories/applications-other"},
    {L"productsetup.gif", "mimetypes/package-x-generic"},
    {L"purchaseorders.gif", "mimetypes/x-office-document"},
    {L"quote.gif", "mimetypes/x-office-document-template"},
    {L"rebuilddatabase.gif", "actions/view-refresh"},
    {L"receivedinventoryhistory.gif", "actions/document-open"},
    {L"receiveinventory.gif", "actions/go-bottom"},
    {L"refresh.gif", "actions/view-refresh"},
    {L"refund.gif", "actions/edit-undo"},
    {L"refundhistory.gif", "actions/edit-undo"},
    {L"rename.gif", "apps/accessories-text-editor"},
    {L"repair.gif", "categories/applications-system"},
    {L"report.gif", "mimetypes/x-office-document"},
    {L"reports.gif", "mimetypes/x-office-presentation"},
    {L"reservation.gif", "actions/appointment-new"},
    {L"returnrental.gif", "actions/edit-undo"},
    {L"returnshistory.gif", "actions/edit-undo"},
    {L"save.gif", "actions/document-save"},
    {L"scan.gif", "devices/camera-photo"},
    {L"select.gif", "actions/go-jump"},
    {L"sendemail.gif", "actions/mail-message-new"},
    {L"sendsms.gif", "apps/internet-group-chat"},
    {L"setup.gif", "categories/preferences-system"},
    {L"shiporder.gif", "actions/mail-forward"},
    {L"showall.gif", "actions/edit-select-all"},
    {L"shuffle.gif", "actions/view-refresh"},
    {L"smssetup.gif", "apps/internet-group-chat"},
    {L"suppliersetup.gif", "places/network-workgroup"},
    {L"surcharge.gif", "actions/go-up"},
    {L"taxsetup.gif", "apps/accessories-calculator"},
    {L"testconnection.gif", "status/network-idle"},
    {L"tovigas.ico", "devices/battery"},
    {L"tovijewelry.ico", "emblems/emblem-favorite"},
    {L"tovirental.ico", "devices/video-display"},
    {L"tovirestaurant.ico", "emotes/face-grin"},
    {L"toviretail.ico", "mimetypes/package-x-generic"},
    {L"tovisalon.ico", "apps/preferences-desktop-theme"},
    {L"toviwholesale.ico", "places/network-workgroup"},
    {L"unprocessed.gif", "status/dialog-warning"},
    {L"update.gif", "apps/system-software-update"},
    {L"utilities.gif", "categories/applications-accessories"},
    {L"view.gif", "actions/document-print-preview"},
};

// The theme's 32x32 folder in the first data folder that holds it ($XDG_DATA_DIRS, as the icon
// theme rules search them), with a trailing separator; empty without the theme.
const std::string& themeFolder() {
    // The lambda runs on the first call only, and C++ guarantees that this initialisation happens
    // once even with several threads. A theme installed or a variable changed later goes unnoticed
    // until the program starts again.
    static const std::string folder = [] {
        const char* dirs = std::getenv("XDG_DATA_DIRS");
        std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
        // The view points into list, so list has to stay alive and unchanged until the loop ends.
        std::string_view rest(list);
        while (!rest.empty()) {
            // With "/usr/local/share:/usr/share" the first pass finds the colon at 16, takes
            // "/usr/local/share" and leaves "/usr/share". The second finds no colon, so substr
            // takes the whole remainder and rest becomes empty, which ends the loop.
            const std::size_t colon = rest.find(':');
            const std::string dir(rest.substr(0, colon));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
            // Two colons in a row or a leading colon give an empty entry; without this test it
            // would turn into "/icons/Tango/32x32/" at the root of the file system.
            if (dir.empty())
                continue;
            // The trailing slash matters: callers append the icon name directly.
            const std::string candidate = dir + "/icons/Tango/32x32/";
            std::error_code error;
            // Looks for the "actions" subfolder rather than the folder itself, so a theme folder
            // lacking it is passed over and the search goes on. The error_code overload reports an
            // unreadable or missing path as false instead of throwing.
            if (std::filesystem::is_directory(candidate + "actions", error))
                return candidate;
        }
        return std::string();
    }();
    return folder;
}

// Follows symbolic links, as is_regular_file does, and answers false for a folder, a missing file
// or a failed query, without throwing a file system error.
bool isFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Accepts both separators, since stored paths may use either: "images\save.gif" and
// "images/save.gif" both give "save.gif". A path that ends in a separator gives an empty name,
// because substr may start exactly at the end of the text.
marlString lastComponent(const marlString& path) {
    const std::wstring& text = path.str();
    const std::size_t cut = text.find_last_of(L"/\\");
    return marlString(cut == std::wstring::npos ? text : text.substr(cut + 1));
}

} // namespace

// Checks the table and the theme folder, but not that the icon file itself exists; hasImageFile
// makes that test on the resolved path.
marlString themeIconPath(const marlString& imagePath) {
    const marlString name = lastComponent(imagePath);
    for (const ThemeIcon& entry : kThemeIcons) {
        if (name.str() != entry.imageName)
            continue;
        // An empty folder means no theme was found. Without this test the result would be a
        // relative path such as "actions/document-save.png", taken from the current folder.
        if (themeFolder().empty())
            return marlString();
        // For "save.gif" with the theme under /usr/share this gives
        // "/usr/share/icons/Tango/32x32/actions/document-save.png". The sum is a new string, so
        // the cached folder stays as it is.
        return marlString::fromUtf8(themeFolder() + entry.icon + ".png");
    }
    return marlString();
}

// The order sets the priority: a file at the given path comes before the theme. The result is
// worked out anew on each call, so a picture added or removed while the program runs takes effect
// at the next lookup.
marlString resolveImagePath(const marlString& imagePath) {
    if (imagePath.isEmpty() || isFile(imagePath.toUtf8()))
        return imagePath;
    // A backslash is an ordinary character in a Linux file name, so a path stored with backslashes
    // is tried again with slashes. Without a backslash the second test would only repeat the
    // first, so it is skipped.
    std::string forward = imagePath.toUtf8();
    if (forward.find('\\') != std::string::npos) {
        std::replace(forward.begin(), forward.end(), '\\', '/');
        if (isFile(forward))
            return marlString::fromUtf8(forward);
    }
    // Works from the original path, as lastComponent copes with both separators.
    const marlString icon = themeIconPath(imagePath);
    return icon.isEmpty() ? imagePath : icon;
}

// The file test has to follow the resolving: resolveImagePath hands back the original path when it
// finds nothing, so a non-empty result does not prove that a file exists.
bool hasImageFile(const marlString& imagePath) {
    return !imagePath.isEmpty() && isFile(resolveImagePath(imagePath).toUtf8());
}

// Builds a fresh list on each call, which the caller owns. It includes names whose icon may not be
// installed, as neither the theme folder nor the files are looked at.
std::vector<marlString> themeIconImageNames() {
    std::vector<marlString> names;
    for (const ThemeIcon& entry : kThemeIcons)
        names.emplace_back(entry.imageName);
    return names;
}
