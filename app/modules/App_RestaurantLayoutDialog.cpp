#include "App_RestaurantLayoutDialog.h"

#include "FloorLayoutItemRecord.h"
#include "IDatabase.h"
#include "LayoutItemDialog.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "ShellImages.h"
#include "TableSeating.h"
#include "marlTablePanel.h"

namespace {
constexpr int F = marlTablePanel::FILL;
}

App_RestaurantLayoutDialog::App_RestaurantLayoutDialog() = default;

App_RestaurantLayoutDialog::~App_RestaurantLayoutDialog() = default;

void App_RestaurantLayoutDialog::windowCreated(WindowEvent&) {
    setTitle(L"Restaurant Floor Layout Designer");
    setSize(1200, 720);
    setCentered(1);
    result = 0;
    okButton.setText(L"OK");
    okButton.setImage(shellImagePath(L"ok.gif"), 1);
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(shellImagePath(L"cancel.gif"), 1);
    okButton.setAction([this] {
        result = 1;
        closeWindow();
    });
    cancelButton.setAction([this] {
        result = 0;
        closeWindow();
    });
    heading.setText(L"Restaurant Tables Setup");
    heading.setAlignment(AlignLeft);
    heading.setFont(marlString(), 18, 1, 1);
    heading.setFillColor(marlColor(158, 0, 0));
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {F, 120, 120})
            panel->addColumn(width, -1);
        for (int height : {F, 10, 35})
            panel->addRow(height, -1);
        panel->addComponent(&grid, 0, 0, 3, 1, -1);
        panel->addComponent(&heading, 0, 2, 1, 1, -1);
        panel->addComponent(&okButton, 1, 2, 1, 1, -1);
        panel->addComponent(&cancelButton, 2, 2, 1, 1, -1);
    }
    grid.setColumnCount(10);
    grid.setRowCount(10);
    grid.setHorizontalGap(5);
    grid.setVerticalGap(5);
    grid.setCellOutlinesShown(1);
    grid.setDesignMode(1, this);
    loadTables();
}

void App_RestaurantLayoutDialog::loadTables() {
    grid.removeAllTiles();
    RecordsetHandle recordset(RecordStore::database());
    if (!recordset.isValid())
        return;
    IDatabase* db = recordset.database();
    if (!db->RecordsetOpen(recordset.id(), FloorLayoutItemRecord::tableName(), marlString(), 1))
        return;
    for (int more = db->RecordsetMoveFirst(recordset.id()); more;
         more = db->RecordsetMoveNext(recordset.id())) {
        FloorLayoutItemRecord table;
        table.readFrom(recordset.id());
        grid.addTile(table.marluid, table.Name, table.ActionName, table.StartColumn, table.StartRow,
                     table.ColumnSpan, table.RowSpan, table.ImagePath, table.BackgroundColor,
                     table.ForegroundColor);
    }
}

int App_RestaurantLayoutDialog::newItemRequested(int row, int column, marlString& key, marlString& name,
                                                 marlString& caption, marlString& imageFile, marlColor& face,
                                                 marlColor& text, int& columnSpan, int& rowSpan) {
    LayoutItemDialog form;
    form.showModal(this);
    if (form.result != 1)
        return 0;
    FloorLayoutItemRecord table;
    table.Name = form.name;
    table.ActionName = form.actionName;
    table.ImagePath = form.imagePath;
    table.BackgroundColor = form.background;
    table.ForegroundColor = form.foreground;
    table.ColumnSpan = form.columnSpan;
    table.RowSpan = form.rowSpan;
    table.StartRow = row;
    table.StartColumn = column;
    marlString error;
    if (!table.save(error)) {
        showErrorMessage(error, marlString());
        return 0;
    }
    key = table.marluid;
    name = table.Name;
    caption = table.ActionName;
    imageFile = table.ImagePath;
    face = table.BackgroundColor;
    text = table.ForegroundColor;
    columnSpan = table.ColumnSpan;
    rowSpan = table.RowSpan;
    return 1;
}

int App_RestaurantLayoutDialog::editItemRequested(int row, int column, marlString& key, marlString& name,
                                                  marlString& caption, marlString& imageFile, marlColor& face,
                                                  marlColor& text, int& columnSpan, int& rowSpan) {
    FloorLayoutItemRecord table;
    if (!table.loadByUid(key))
        return 0;
    LayoutItemDialog form;
    form.name = name;
    form.actionName = caption;
    form.imagePath = imageFile;
    form.background = face;
    form.foreground = text;
    form.columnSpan = columnSpan;
    form.rowSpan = rowSpan;
    form.showModal(this);
    if (form.result != 1)
        return 0;
    table.Name = form.name;
    table.ActionName = form.actionName;
    table.ImagePath = form.imagePath;
    table.BackgroundColor = form.background;
    table.ForegroundColor = form.foreground;
    table.ColumnSpan = form.columnSpan;
    table.RowSpan = form.rowSpan;
    table.StartRow = row;
    table.StartColumn = column;
    // Only the layout is written: a seating made at a counter meanwhile stays.
    marlString error;
    if (!writeTableLayout(table, error)) {
        showErrorMessage(error, marlString());
        return 0;
    }
    name = table.Name;
    caption = table.ActionName;
    imageFile = table.ImagePath;
    face = table.BackgroundColor;
    text = table.ForegroundColor;
    columnSpan = table.ColumnSpan;
    rowSpan = table.RowSpan;
    return 1;
}

int App_RestaurantLayoutDialog::canDeleteItem(int, int, const marlString& key, const marlString& name,
                                              const marlString&) {
    if (askQuestion(L"Are you sure you want to delete table " + name + L"?", L"Confirm Deletion",
                    QuestionYesNo) != AnswerYes)
        return 0;
    return FloorLayoutItemRecord::deactivate(key) ? 1 : 0;
}

int App_RestaurantLayoutDialog::itemMoved(int row, int column, const marlString& key, int columnSpan,
                                          int rowSpan) {
    FloorLayoutItemRecord table;
    if (!table.loadByUid(key))
        return 0;
    return writeTablePlace(table.marluid, row, column, columnSpan, rowSpan) ? 1 : 0;
}
