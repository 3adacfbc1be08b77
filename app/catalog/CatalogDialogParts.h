// Small pieces the catalogue's set-up dialogs share: button set-up, the required-label colour and
// the application database.
#pragma once

#include <functional>

#include "marlString.h"

class marlActionHandler;
class marlButton;
class marlDatabase;
class marlLabel;

void prepareCatalogButton(marlButton& button, const wchar_t* caption, const wchar_t* image,
                          marlActionHandler* handler);
// The same, the button running its own action when pressed.
void prepareCatalogButton(marlButton& button, const wchar_t* caption, const wchar_t* image,
                          std::function<void()> action);
void prepareFormLabel(marlLabel& label, const wchar_t* text, bool required);
// The application database as the one that runs bound queries; null without one.
marlDatabase* catalogDatabase();
// The database's last error text.
marlString catalogDatabaseError();
