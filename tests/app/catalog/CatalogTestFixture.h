// A shell database with a shown frame, and the ways the catalogue tests drive a modal dialog.
#pragma once
#include "ShellTestFixture.h"
#include "marlDialog.h"
#include "marlFrame.h"
#include "marlGrid.h"

#include <functional>
#include <string>
#include <utility>

class marlButton;
class marlIncrementalSearchDialog;

class CatalogTest : public ShellDatabaseTest {
protected:
    void SetUp() override;

    // Runs the steps inside the dialog's loop; the dialog is closed after them if they did not.
    void run(marlDialog& dialog, std::function<void()> steps);
    // Clicks the button, answering its last box (earlier ones are scripted before); that box's text
    // and caption.
    std::pair<std::string, std::string>
    clickExpectingBox(marlButton& button, platform::MessageBoxAnswer answer = platform::MessageBoxAnswer::Ok);
    // The next picker chooses the row whose column holds the value (cancels when value is empty).
    void chooseInNextPicker(const wchar_t* column, const std::string& value);
    // Logs in an employee holding the listed rights ("Y" each).
    void logInWith(const std::vector<std::string>& rights);
    // The product's "received|current" as the Inventory Count report shows them, two decimals,
    // once the stock the saves left, the movements' figure, what the sale screen has on hand and
    // its units in stock (or its stored count) are checked to agree, before and after a rebuild.
    std::string checkedStock(const std::string& productId);

    marlFrame frame;
};
