// The printer set-up screen over the destinations of a private CUPS server, and the printer roles
// file it writes.
#include "PrintTestSupport.h"
#include "PrintersSetupDialog.h"
#include "SetupFixture.h"
#include "marlPrinterRecord.h"
#include "marlPrinterRecordManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

namespace {

using platform::MessageBoxAnswer;

// A queue of the running test's own.
std::string queueName(const std::string& suffix) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("setup_") + info->name() + "_" + suffix;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '_')
            c = '_';
    return name;
}

class PrintersSetupTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        ASSERT_TRUE(printtest::ensureCupsServer());
        first = printtest::addQueue(queueName("first"), printtest::QueueKind::Letter);
        second = printtest::addQueue(queueName("second"), printtest::QueueKind::Roll);
    }
    std::string filePath() const { return narrow(getPrintersFilePath()); }
    std::vector<marlPrinterRecord> records() const {
        std::vector<marlPrinterRecord> out;
        readPrinterRecordsFile(getPrintersFilePath(), out);
        return out;
    }
    static std::vector<std::string> items(marlComboBox& box) {
        std::vector<std::string> out;
        for (int i = 0; i < box.getItemCount(); ++i) {
            marlString text;
            marlString key;
            box.getItemAt(i, text, key);
            out.push_back(narrow(text) + "=" + narrow(key));
        }
        return out;
    }
    std::string first;
    std::string second;
};

TEST_F(PrintersSetupTest, ListsSaveAndReopen) {
    {
        PrintersSetupDialog dialog;
        run(dialog, [&] {
            EXPECT_EQ(dialog.tabs.getTabName(0).str(), L"Station Printer");
            EXPECT_EQ(dialog.tabs.getTabName(1).str(), L"Report Printer");
            EXPECT_TRUE(dialog.tabs.getTabName(2).isEmpty());
            const std::vector<std::string> listed = items(dialog.station.printerList);
            ASSERT_FALSE(listed.empty());
            EXPECT_EQ(listed[0], "No Selection=NOSELECTION");
            // A fresh install has no printer file: every role opens at "No Selection".
            for (const auto* role : {&dialog.station, &dialog.report, &dialog.kitchen})
                EXPECT_EQ(role->printerList.getSelectedText().str(), L"No Selection");
            for (const std::string& queue : {first, second})
                EXPECT_EQ(std::count(listed.begin(), listed.end(), queue + "=" + queue), 1) << queue;
            std::vector<std::string> sorted = listed;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
            EXPECT_EQ(items(dialog.station.portList).front(), "COM1=COM1");
            EXPECT_EQ(items(dialog.station.portList).back(), "LPT4=LPT4");
            EXPECT_EQ(dialog.station.fontName.getText().str(), L"Arial");

            dialog.station.printerList.selectItemByText(marlString::fromUtf8(first));
            dialog.station.portList.selectItemByText(L"COM3");
            dialog.station.receiptBox.setChecked(1);
            dialog.station.fontSize.setText(L"12");
            dialog.station.margins[0].setValue(L"7");
            dialog.report.printerList.selectItemByText(marlString::fromUtf8(second));
            driver.click(&dialog.saveButton);
        });
        EXPECT_EQ(dialog.result, 1);
    }
    const std::vector<marlPrinterRecord> saved = records();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].printerType, 11);
    EXPECT_EQ(saved[1].printerType, 12);
    EXPECT_EQ(saved[2].printerType, 10);
    EXPECT_EQ(narrow(saved[0].printerName), first);
    EXPECT_EQ(narrow(saved[0].portName), "COM3");
    EXPECT_EQ(saved[0].isReceiptPrinter, 1);
    EXPECT_EQ(saved[0].fontSize, 12.0);
    EXPECT_EQ(saved[0].marginLeft, 7.0);
    EXPECT_EQ(narrow(saved[2].printerName), second);
    EXPECT_TRUE(saved[2].portName.isEmpty());
    EXPECT_EQ(saved[2].isReceiptPrinter, 0);
    // With no file, what the loaders assume: active on, the third flag off.
    for (const marlPrinterRecord& record : saved) {
        EXPECT_EQ(record.isActive, 1);
        EXPECT_EQ(record.extraFlag, 0);
    }
    EXPECT_TRUE(saved[1].printerName.isEmpty());

    const std::string bytes = TempHome::readFile(filePath());
    {
        PrintersSetupDialog dialog;
        run(dialog, [&] {
            EXPECT_EQ(narrow(dialog.station.printerList.getSelectedText()), first);
            EXPECT_EQ(dialog.station.portList.getSelectedText().str(), L"COM3");
            EXPECT_EQ(dialog.station.fontSize.getText().str(), L"12");
            EXPECT_EQ(dialog.station.margins[0].getValue().str(), L"7");
            EXPECT_EQ(narrow(dialog.report.printerList.getSelectedText()), second);
            // Cancel after a change writes nothing.
            dialog.station.printerList.setSelectedIndex(0);
            driver.click(&dialog.cancelButton);
        });
        EXPECT_EQ(dialog.result, 0);
    }
    EXPECT_EQ(TempHome::readFile(filePath()), bytes);

    // "No Selection" stores no printer; reopened, the list shows "No Selection" again.
    {
        PrintersSetupDialog dialog;
        run(dialog, [&] {
            dialog.station.printerList.setSelectedIndex(0);
            driver.click(&dialog.saveButton);
        });
    }
    EXPECT_TRUE(records()[0].printerName.isEmpty());
    PrintersSetupDialog dialog;
    run(dialog, [&] {
        EXPECT_EQ(dialog.station.printerList.getSelectedIndex(), 0);
        EXPECT_EQ(dialog.station.printerList.getSelectedText().str(), L"No Selection");
        driver.click(&dialog.cancelButton);
    });
}

TEST_F(PrintersSetupTest, TheKitchenRecordAndTheUnplacedFlagsAreCarriedThrough) {
    marlPrinterRecord station;
    station.printerType = 11;
    station.printerName = marlString::fromUtf8(first);
    station.isActive = 0;
    station.extraFlag = 1;
    station.fontName = L"Arial";
    station.fontSize = 10;
    station.marginLeft = station.marginTop = station.marginRight = station.marginBottom = 5;
    marlPrinterRecord kitchen = station;
    kitchen.printerType = 12;
    kitchen.printerName = marlString::fromUtf8(second);
    kitchen.portName = L"LPT2";
    kitchen.isReceiptPrinter = 1;
    kitchen.fontName = L"Courier";
    kitchen.fontSize = 14;
    marlPrinterRecord report = station;
    report.printerType = 10;
    report.extraFlag = 1;
    // A name CUPS no longer has opens without a selection and saves empty.
    report.printerName = L"gone-since";
    {
        marlPrinterRecordManager manager;
        ASSERT_EQ(manager.savePrinters({report, kitchen, station}), 1);
    }
    PrintersSetupDialog dialog;
    run(dialog, [&] {
        EXPECT_EQ(dialog.report.printerList.getSelectedIndex(), -1);
        driver.click(&dialog.saveButton);
    });
    const std::vector<marlPrinterRecord> saved = records();
    ASSERT_EQ(saved.size(), 3u);
    const marlPrinterRecord& k = saved[1];
    EXPECT_EQ(k.printerType, 12);
    EXPECT_EQ(narrow(k.printerName), second);
    EXPECT_EQ(narrow(k.portName), "LPT2");
    EXPECT_EQ(narrow(k.fontName), "Courier");
    EXPECT_EQ(k.fontSize, 14.0);
    EXPECT_EQ(k.isReceiptPrinter, 1);
    EXPECT_EQ(k.isActive, 0);
    EXPECT_EQ(k.extraFlag, 1);
    EXPECT_EQ(saved[0].isActive, 0);
    EXPECT_EQ(saved[0].extraFlag, 1);
    EXPECT_EQ(saved[2].isActive, 0);
    EXPECT_EQ(saved[2].extraFlag, 1);
    EXPECT_TRUE(saved[2].printerName.isEmpty());
}

TEST_F(PrintersSetupTest, TheReceiptPaperWidthIsShownCheckedAndKept) {
    {
        PrintersSetupDialog dialog;
        run(dialog, [&] {
            // No file: the width of 80 mm paper.
            EXPECT_EQ(dialog.station.paperWidth.getText().str(), L"576");
            EXPECT_EQ(dialog.station.paperWidthLabel.getText().str(), L"Paper Width:");
            struct Case {
                const wchar_t* text;
                const wchar_t* refusal; // nullptr: saved
            };
            for (const Case c :
                 {Case{L"4097", L"Paper Width must be at most 4096 dots"},
                  Case{L"12.5", L"Paper Width must be a whole number"}, Case{L"384", nullptr}}) {
                dialog.station.paperWidth.setText(c.text);
                if (c.refusal)
                    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                driver.click(&dialog.saveButton);
                if (c.refusal) {
                    ASSERT_NE(driver.lastPrompt(), nullptr);
                    EXPECT_EQ(driver.lastPrompt()->text, c.refusal);
                    EXPECT_EQ(dialog.result, 0);
                }
            }
        });
        EXPECT_EQ(dialog.result, 1);
    }
    ASSERT_EQ(records().size(), 3u);
    EXPECT_EQ(records()[0].paperWidth, 384);
    PrintersSetupDialog dialog;
    run(dialog, [&] {
        EXPECT_EQ(dialog.station.paperWidth.getText().str(), L"384");
        driver.click(&dialog.cancelButton);
    });
}

TEST_F(PrintersSetupTest, AFailedWriteShowsTheManagersBoxThenOurs) {
    // The file's path taken by a folder: the write cannot open it.
    ASSERT_EQ(::mkdir(filePath().c_str(), 0700), 0);
    PrintersSetupDialog dialog;
    run(dialog, [&] {
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.saveButton);
        EXPECT_EQ(dialog.result, 0);
        driver.click(&dialog.cancelButton);
    });
    const std::vector<std::wstring> boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find(L"Error opening printer file"), std::wstring::npos);
    EXPECT_EQ(boxes[1], L"Unknown error\nError saving printer settings");
}

} // namespace
