// What the cellular store's airtime payment and repair order forms share: the find-by-id, the
// carrier and customer pickers, the IMEI, telephone, date and note, and the save-then-print flow.
// A stored record can change only what each form leaves enabled.
#pragma once

#include "marlButton.h"
#include "marlDateSelector.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlTextArea.h"
#include "marlTextField.h"

class marlTablePanel;

class CellularFormDialog : public marlDialog {
public:
    explicit CellularFormDialog(const marlString& requestedId);
    ~CellularFormDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void setEntryFieldsEnabled(int flag);
    void find();
    void print();
    void save();
    void selectCarrier();
    void selectCustomer();

    marlString requestedId;
    marlString recordUid;
    marlString carrierId;
    marlString customerId;
    int savedFlag = 0;

    marlLabel idLabel;
    marlTextField idField;
    marlButton findButton;
    marlLabel carrierLabel;
    marlTextField carrierField;
    marlButton carrierButton;
    marlLabel customerLabel;
    marlTextField customerField;
    marlButton customerButton;
    marlLabel imeiLabel;
    marlTextField imeiField;
    marlButton printButton;
    marlLabel telephoneLabel;
    marlTextField telephoneField;
    marlLabel dateLabel;
    marlDateSelector dateSelector;
    marlLabel noteLabel;
    marlTextArea noteArea;
    marlButton saveButton;
    marlButton closeButton;

protected:
    struct Texts {
        const wchar_t* title;
        const wchar_t* idCaption;
        const wchar_t* findCaption;
        const wchar_t* findEmpty;
        const wchar_t* notFoundTitle;
        int height;
    };
    virtual Texts texts() const = 0;
    // The form's own rows, each adding its rows from the given one on and returning the next;
    // after the note they end with the row that takes "Save" and "Close", which is returned.
    virtual int layRowsBeforeDate(marlTablePanel& panel, int row) = 0;
    virtual int layRowsAfterDate(marlTablePanel& panel, int row) = 0;
    virtual int layRowsAfterNote(marlTablePanel& panel, int row) = 0;
    virtual void setOwnFieldsEnabled(int flag) = 0;
    // Shows the active row with that id; 0 when there is none.
    virtual int loadRecord(const marlString& id) = 0;
    // Writes the shown values over the stored row (or a new one). -1 when the shown row cannot
    // be read again, 0 with the record's message, 1 with the saved row's key and id.
    virtual int saveRecord(marlString& message, marlString& uid, marlString& nativeId) = 0;
    virtual void printReceipt(const marlString& id) = 0;

    void showNames();

private:
    bool canEditStored() const;
};
