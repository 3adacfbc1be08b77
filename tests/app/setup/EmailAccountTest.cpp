// The mail account's file as the dialog writes it, files built by another program read back, the
// password rules, and the file's mode and its link handling.
#include "EmailSettings.h"
#include "EmailSettingsDialog.h"
#include "SetupFixture.h"
#include "TestProcess.h"
#include "marlInstallation.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::MessageBoxAnswer;

// Widens ASCII to UTF-16LE by putting a zero byte after each character, so "587" becomes the six
// bytes 35 00 38 00 37 00. No terminator is added, and a character outside ASCII would come out
// wrong.
std::string units(const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// The dialog, LoadEmailSettings and the Python scripts meet only through the file at
// emailSettingsPath(). A test can therefore write with one of them and read with another, and a
// leftover file is what the next dialog in the same test opens with.
class EmailAccountTest : public SetupTest {
protected:
    std::string filePath() const { return narrow(emailSettingsPath()); }
    std::string fileBytes() const { return TempHome::readFile(filePath()); }
    // Opens the dialog, fills it, presses OK and answers every box; the boxes shown.
    std::vector<std::wstring> save(const std::wstring& server, const std::wstring& port,
                                   const std::wstring& password, const std::wstring& confirmation, bool ssl,
                                   size_t boxes = 0, int* result = nullptr) {
        // Boxes pile up over a test, so the count taken here lets the helper return just those
        // raised by this one save.
        const size_t before = boxTexts().size();
        EmailSettingsDialog dialog;
        run(dialog, [&] {
            dialog.serverField.setText(marlString(server));
            dialog.portField.setText(marlString(port));
            dialog.addressField.setText(L"clerk@example.test");
            dialog.fromField.setText(L"shop@example.test");
            dialog.passwordField.setText(marlString(password));
            dialog.confirmField.setText(marlString(confirmation));
            dialog.sslBox.setChecked(ssl ? 1 : 0);
            // The answers are queued before the click that raises the boxes, since a modal box
            // would otherwise wait inside that click.
            for (size_t i = 0; i < boxes; ++i)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.okButton);
            // A refused save leaves result other than 1 with the dialog still open, so Cancel ends
            // the run. The caller then sees 0 in result.
            if (dialog.result != 1)
                driver.click(&dialog.cancelButton);
        });
        if (result)
            *result = dialog.result;
        // Both iterators below must come from one vector, hence the local copy. With before at 2
        // and three boxes now, the third alone is returned.
        const std::vector<std::wstring> all = boxTexts();
        return std::vector<std::wstring>(all.begin() + static_cast<long>(before), all.end());
    }
    // Runs python3 with the script; its standard output.
    std::string python(const std::string& script) {
        const std::string scriptPath = m_home.path("script.py");
        const std::string outPath = m_home.path("script.out");
        TempHome::writeFile(scriptPath, script);
        // The script finds the account file's path in sys.argv[1], and its printed text goes to
        // script.out. A non-zero exit marks the test failed but does not stop it, so whatever was
        // printed still comes back.
        EXPECT_EQ(testsupport::runProgram({"/usr/bin/python3", scriptPath, filePath()}, "", outPath), 0);
        return TempHome::readFile(outPath);
    }
};

// Pins the byte layout: sender at 0, server at 512, port at 1024 (200 bytes), account address at
// 1224, password at 1736, mail profile at 2248 and two flags at 2760, which makes 2764 in all. The
// four combinations of SSL and password run over the same file, so a later save must also wipe
// what an earlier one left.
TEST_F(EmailAccountTest, SavedFilesHoldTheSlotsAndNothingElse) {
    for (bool ssl : {true, false}) {
        for (const std::wstring& password : {std::wstring(L"s3cret"), std::wstring()}) {
            int result = 0;
            EXPECT_TRUE(save(L"mail.example.test", L"587", password, password, ssl, 0, &result).empty());
            ASSERT_EQ(result, 1);
            const std::string bytes = fileBytes();
            ASSERT_EQ(bytes.size(), 2764u);
            const std::string expected[][2] = {
                {std::string(bytes, 0, 512), units("shop@example.test")},
                {std::string(bytes, 512, 512), units("mail.example.test")},
                {std::string(bytes, 1024, 200), units("587")},
                {std::string(bytes, 1224, 512), units("clerk@example.test")},
            };
            for (const auto& [slot, text] : expected) {
                EXPECT_EQ(slot.substr(0, text.size()), text);
                // The rest of the slot must be zero, so a shorter text leaves no remains of a
                // longer one or of uninitialised memory.
                EXPECT_EQ(slot.substr(text.size()), std::string(slot.size() - text.size(), '\0'));
            }
            const std::string stored = bytes.substr(1736, 512);
            if (password.empty()) {
                EXPECT_EQ(stored, std::string(512, '\0'));
            } else {
                // The cipher form, never the plain text, and zeros after it.
                EXPECT_EQ(stored.find(units("s3cret")), std::string::npos);
                // The search goes by bytes, not by UTF-16 units. If the last cipher unit is ASCII,
                // the match starts at its own zero high byte, one byte early, and the check for
                // zeros up to the slot's end still holds.
                const size_t end = stored.find(std::string(2, '\0'));
                ASSERT_NE(end, std::string::npos);
                EXPECT_GT(end, 0u);
                EXPECT_EQ(stored.substr(end), std::string(512 - end, '\0'));
            }
            EXPECT_EQ(bytes.substr(2248, 512), std::string(512, '\0'));
            // The first flag is for MAPI and stays N, the second follows the SSL box. The explicit
            // length 4 is needed because the literals hold zero bytes, at which a plain conversion
            // would stop.
            EXPECT_EQ(bytes.substr(2760, 4), ssl ? std::string("N\0Y\0", 4) : std::string("N\0N\0", 4));
            EmailProfile back;
            ASSERT_EQ(LoadEmailSettings(back), 1);
            marlString plain = back.storedPassword;
            // decryptText works in place on cipher text. An empty stored password was never
            // encrypted, so it is compared as it is.
            if (!plain.isEmpty())
                decryptText(plain);
            EXPECT_EQ(plain.str(), password);
        }
    }
    // Another program reads the same layout back.
    EXPECT_EQ(python("import struct,sys\n"
                     "b=open(sys.argv[1],'rb').read()\n"
                     "t=lambda o,n: b[o:o+n].decode('utf-16-le').split('\\0')[0]\n"
                     "print(len(b),t(0,512),t(512,512),t(1024,200),t(1224,512),repr(t(2248,512)),"
                     "chr(struct.unpack_from('<H',b,2760)[0]),chr(struct.unpack_from('<H',b,2762)[0]))\n"),
              "2764 shop@example.test mail.example.test 587 clerk@example.test '' N N\n");
}

TEST_F(EmailAccountTest, FilesBuiltElsewhereReadWithinTheirSlots) {
    // In the case without terminators, 1380 units fill the 2760 bytes before the flags, so a
    // 512-byte slot must yield exactly 256 characters and not run into its neighbour. The nearly-Y
    // flags are a lower-case y and 0x159, whose low byte 0x59 is Y: a reader that ignores case or
    // looks at one byte would take them for Y. A file of 2763 bytes is refused, one of 2768 is
    // read.
    const struct {
        const char* name;
        std::string script; // writes sys.argv[1]
        int loaded;
        std::string server;
        std::string mapiProfile;
        wchar_t useMapi;
        wchar_t useSsl;
    } cases[] = {
        {"mail client profile",
         "s=lambda t,n: t.encode('utf-16-le').ljust(n,b'\\0')\n"
         "b=s('a@x.test',512)+s('smtp.example.test',512)+s('25',200)+s('a',512)+s('',512)+s('Outlook',512)"
         "+struct.pack('<HH',ord('Y'),ord('Y'))\n",
         1, "smtp.example.test", "Outlook", L'Y', L'Y'},
        // Every slot full to its end, no terminator anywhere.
        {"no terminator", "b=('A'*1380).encode('utf-16-le')+struct.pack('<HH',ord('Y'),ord('Y'))\n", 1,
         std::string(256, 'A'), std::string(256, 'A'), L'Y', L'Y'},
        {"flags only nearly Y", "b=bytes(2760)+struct.pack('<HH',ord('y'),0x159)\n", 1, "", "", L'N', L'N'},
        {"one byte short", "b=bytes(2763)\n", 0, "", "", L'N', L'N'},
        {"empty", "b=b''\n", 0, "", "", L'N', L'N'},
        // A longer file reads its first 2764 bytes.
        {"trailing bytes",
         "b=bytes(512)+'h.example.test'.encode('utf-16-le').ljust(2248,b'\\0')+bytes(4)+b'junk'\n", 1,
         "h.example.test", "", L'N', L'N'},
    };
    for (const auto& c : cases) {
        // The case's script only sets b; the import line before it and the write after it are
        // shared by the cases.
        python("import struct,sys\n" + c.script + "open(sys.argv[1],'wb').write(b)\n");
        EmailProfile profile;
        ASSERT_EQ(LoadEmailSettings(profile), c.loaded) << c.name;
        if (!c.loaded)
            continue;
        EXPECT_EQ(narrow(profile.serverHost), c.server) << c.name;
        EXPECT_EQ(narrow(profile.mapiProfile), c.mapiProfile) << c.name;
        EXPECT_EQ(profile.useMapi, c.useMapi) << c.name;
        EXPECT_EQ(profile.useSsl, c.useSsl) << c.name;
    }
    // Saving from the dialog sends by SMTP again and empties the profile.
    python("import struct,sys\n"
           "s=lambda t,n: t.encode('utf-16-le').ljust(n,b'\\0')\n"
           "b=s('a@x.test',512)+s('smtp.example.test',512)+s('25',200)+s('',512)+s('',512)+s('Outlook',512)"
           "+struct.pack('<HH',ord('Y'),ord('N'))\n"
           "open(sys.argv[1],'wb').write(b)\n");
    EXPECT_TRUE(save(L"smtp.example.test", L"25", L"", L"", false).empty());
    const std::string bytes = fileBytes();
    // These 516 bytes are the 512-byte profile slot and both flags. The file on disk had a profile
    // and Y for MAPI, so values merely carried over from it would show here.
    EXPECT_EQ(bytes.substr(2248, 516), std::string(512, '\0') + std::string("N\0N\0", 4));
}

// The password limit counts UTF-8 bytes, not characters: 87 two-byte and 58 three-byte characters
// are both 174 bytes and are stored, while 59 three-byte ones make 177 and are refused. 89
// two-byte characters (178 bytes) fail although 100 ASCII ones pass.
TEST_F(EmailAccountTest, PasswordPairsAndWhatTheyStore) {
    const std::wstring mismatch = L"Password mismatch\nConfirmed password and password do not match.";
    const std::wstring tooLong = L"Password too long\nThe password is too long to be stored.";
    const std::wstring failed = L"Database Error\nError saving the settings.";
    const std::wstring twoByte = L"\u00e9";
    const std::wstring threeByte = L"\u20ac";
    const std::wstring fourByte = L"\U0001F600";
    auto repeat = [](const std::wstring& unit, int count) {
        std::wstring out;
        for (int i = 0; i < count; ++i)
            out += unit;
        return out;
    };
    const struct {
        const char* name;
        std::wstring password;
        std::wstring confirmation;
        std::vector<std::wstring> boxes;
        std::wstring stored; // the plain password read back, when saved
    } cases[] = {
        {"same", L"s3cret", L"s3cret", {}, L"s3cret"},
        {"trimmed apart", L" s3cret", L"s3cret ", {}, L"s3cret"},
        {"case differs", L"Secret", L"secret", {mismatch}, L""},
        {"confirmation only", L"", L"x", {mismatch}, L""},
        {"both empty", L"", L"", {}, L""},
        {"spaces only", L"   ", L"", {}, L""},
        {"100 ASCII", repeat(L"a", 100), repeat(L"a", 100), {}, repeat(L"a", 100)},
        {"87 two-byte", repeat(twoByte, 87), repeat(twoByte, 87), {}, repeat(twoByte, 87)},
        {"89 two-byte", repeat(twoByte, 89), repeat(twoByte, 89), {tooLong}, L""},
        {"58 three-byte", repeat(threeByte, 58), repeat(threeByte, 58), {}, repeat(threeByte, 58)},
        {"59 three-byte", repeat(threeByte, 59), repeat(threeByte, 59), {tooLong}, L""},
        {"43 outside the BMP", repeat(fourByte, 43), repeat(fourByte, 43), {}, repeat(fourByte, 43)},
        {"45 outside the BMP", repeat(fourByte, 45), repeat(fourByte, 45), {tooLong}, L""},
    };
    for (const auto& c : cases) {
        // The marker makes a refused save visible, as the file must still read "old" afterwards.
        // It is also too short to load, so the dialog does not start from the previous case's
        // account.
        ASSERT_TRUE(TempHome::writeFile(filePath(), "old"));
        int result = 0;
        // The number of expected boxes doubles as the number of answers queued, and an empty list
        // means that the save must succeed.
        EXPECT_EQ(
            save(L"mail.example.test", L"25", c.password, c.confirmation, true, c.boxes.size(), &result),
            c.boxes)
            << c.name;
        if (!c.boxes.empty()) {
            EXPECT_EQ(result, 0) << c.name;
            EXPECT_EQ(fileBytes(), "old") << c.name;
            continue;
        }
        EXPECT_EQ(result, 1) << c.name;
        EmailProfile back;
        ASSERT_EQ(LoadEmailSettings(back), 1) << c.name;
        marlString plain = back.storedPassword;
        if (!plain.isEmpty())
            decryptText(plain);
        EXPECT_EQ(plain.str(), c.stored) << c.name;
    }

    // A server name too long for its slot in UTF-16 units: the warning alone, the file kept.
    ASSERT_TRUE(TempHome::writeFile(filePath(), "old"));
    // Outside the BMP a character takes two UTF-16 units, so 128 of them are 256 units or 512
    // bytes, the whole slot with no room for a terminator. A check that counted characters would
    // see only 128.
    EXPECT_EQ(save(repeat(fourByte, 128), L"25", L"", L"", true, 1), std::vector<std::wstring>{failed});
    EXPECT_EQ(fileBytes(), "old");

    // Without a usable key a password cannot be stored: a failed save, not an empty password.
    marlInstallation& installation = marlInstallation::getInstance();
    // The installation object is shared, so the key is kept here and put back below. The check in
    // between is an EXPECT, which lets the test go on to restore the key even when it fails.
    const marlString key = installation.getStoredValueKey();
    ASSERT_TRUE(installation.setValue(L"StoredValueKey", L"not a key"));
    EXPECT_EQ(save(L"mail.example.test", L"25", L"s3cret", L"s3cret", true, 1),
              std::vector<std::wstring>{failed});
    ASSERT_TRUE(installation.setValue(L"StoredValueKey", key));
    EXPECT_EQ(fileBytes(), "old");
}

TEST_F(EmailAccountTest, TheFileIsPrivateAndALinkAtItsPathIsReplaced) {
    const std::string outside = m_home.path("outside.txt");
    ASSERT_TRUE(TempHome::writeFile(outside, "keep me"));
    ASSERT_EQ(::symlink(outside.c_str(), filePath().c_str()), 0);
    ::umask(022);
    // Under the umask 022 set above, a file created with the usual 0666 would end up as 0644. The
    // 0600 found below must therefore come from the save itself.
    EXPECT_TRUE(save(L"mail.example.test", L"25", L"s3cret", L"s3cret", true).empty());
    EXPECT_EQ(TempHome::readFile(outside), "keep me");
    struct stat info {};
    // lstat looks at the path itself. stat would follow a surviving link and report the regular
    // file outside, which would hide the failure.
    ASSERT_EQ(::lstat(filePath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 2764);

    // A write that cannot replace the path (a folder stands there): the warning, nothing changed.
    ASSERT_EQ(::unlink(filePath().c_str()), 0);
    ASSERT_EQ(::mkdir(filePath().c_str(), 0700), 0);
    // The file inside shows afterwards that the failed save neither emptied nor removed the
    // folder.
    ASSERT_TRUE(TempHome::writeFile(filePath() + "/inside", "x"));
    EXPECT_EQ(save(L"other.example.test", L"25", L"", L"", false, 1),
              std::vector<std::wstring>{L"Database Error\nError saving the settings."});
    EXPECT_EQ(TempHome::readFile(filePath() + "/inside"), "x");
    EmailProfile none;
    EXPECT_EQ(LoadEmailSettings(none), 0);
}

TEST_F(EmailAccountTest, TheDialogShowsTheStoredAccountAndTheHelp) {
    {
        EmailSettingsDialog fresh;
        EXPECT_EQ(fresh.portField.getText().str(), L"25");
        EXPECT_EQ(fresh.sslBox.isChecked(), 0);
        EXPECT_TRUE(fresh.passwordField.isPasswordMode());
        EXPECT_TRUE(fresh.confirmField.isPasswordMode());
    }
    // An empty port is stored and shown as empty; the 25 seen above is only the default when no
    // account has been saved.
    EXPECT_TRUE(save(L"mail.example.test", L"", L"s3cret", L"s3cret", true).empty());
    EmailSettingsDialog dialog;
    EXPECT_EQ(dialog.serverField.getText().str(), L"mail.example.test");
    EXPECT_EQ(dialog.portField.getText().str(), L"");
    // The stored password comes back decrypted in both fields, so pressing OK without touching
    // them still passes the match check.
    EXPECT_EQ(dialog.passwordField.getText().str(), L"s3cret");
    EXPECT_EQ(dialog.confirmField.getText().str(), L"s3cret");
    EXPECT_EQ(dialog.sslBox.isChecked(), 1);
    run(dialog, [&] {
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.helpButton);
        driver.click(&dialog.cancelButton);
    });
    // An ASSERT, because the next lines dereference the pointer.
    ASSERT_NE(driver.lastPrompt(), nullptr);
    EXPECT_EQ(driver.lastPrompt()->caption, L"Email Settings Help...");
    const std::wstring help = driver.lastPrompt()->text;
    for (const wchar_t* part : {L"SSL", L"465", L"587", L"less secure"})
        EXPECT_NE(help.find(part), std::wstring::npos) << narrow(part);
    EXPECT_EQ(help.find(L"smtp."), std::wstring::npos);
    EXPECT_EQ(help.find(L"s3cret"), std::wstring::npos);
}

} // namespace
