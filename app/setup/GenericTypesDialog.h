// One named pick list of the GenericType table (job titles, customer terms): its entries in a
// grid, added, renamed and deleted one at a time, each change written when it is made.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlHandlers.h"

class GenericTypesDialog : public marlDialog, public marlMouseHandler {
public:
    GenericTypesDialog(const marlString& listName, const marlString& title, const marlString& entryWord);
    ~GenericTypesDialog() override;

    void loadItems();
    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void addItem();
    void editSelectedItem();
    void deleteSelectedItem();

    marlGridMemory grid;
    marlButton addButton;
    marlButton editButton;
    marlButton deleteButton;
    marlButton closeButton;

private:
    marlString m_listName;
    marlString m_title;
    marlString m_entryWord;
};
