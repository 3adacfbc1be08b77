// The frame that the history lists share: a filter row of one chosen record (a customer or a
// product) and a date range, framed labels showing them, "Clear Filters" enabled while any is
// set, and a database grid rebuilt on every change with the filters as bound terms.
#pragma once

#include <cstdint>
#include <functional>

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridDatabase.h"
#include "marlLabel.h"

class marlTablePanel;

class App_HistoryListDialog : public marlDialog {
public:
    // The caption of the chosen record's label ("Customer:") and of its button.
    App_HistoryListDialog(const wchar_t* keyCaption, const wchar_t* keyButtonText, const wchar_t* gridTitle);
    ~App_HistoryListDialog() override;

    // Enter and Escape close the list.
    void onDefaultAction() override;
    void onCancel() override;

    void setDateFilter(const marlString& fromDate, const marlString& toDate);
    void clearFilters();

    marlString fromDateFilter;
    marlString toDateFilter;

    marlLabel keyLabel;
    marlLabel keyValue;
    marlLabel fromLabel;
    marlLabel fromValue;
    marlLabel toLabel;
    marlLabel toValue;
    marlButton keyButton;
    marlButton dateButton;
    marlButton clearButton;
    marlButton closeButton;
    marlGridDatabase grid;

protected:
    // Rebuilds the grid's columns and filters and reopens its rows.
    virtual void reloadList() = 0;
    // The record picker of the filter button; the key filter takes the chosen record.
    virtual void chooseKey() = 0;
    // The customer picker, neither a new nor the walk-in customer offered.
    void chooseCustomerKey();

    void setKeyFilter(const marlString& uid, const marlString& name);
    // A button of the dialog's own and what pressing it does.
    void setUpButton(marlButton& button, const wchar_t* text, const wchar_t* image,
                     std::function<void()> action);
    // The date range picker; the date filters take the chosen range.
    void chooseDates();

    // A reload: the wait cursor and no painting until openList, an empty grid with its title.
    void beginList(const wchar_t* title);
    // Opens the table newest first with the filters that are set, the values bound.
    void openList(const marlString& table, const wchar_t* keyColumn, const wchar_t* dateColumn);

    // Title, 1400 by 800 centred, margins of 20, ten columns (the first of the given width) over
    // the filter row, the grid and the foot row; the panel for the foot row's buttons.
    marlTablePanel* layOutList(const wchar_t* title, int firstColumnWidth, int footGap);

    marlString keyFilter;
};
