// The colour and font dialogs with their helpers. Both close only through their buttons or the
// close box, and their helpers show them over the parent as given.
#pragma once

#include "marlCheckBox.h"
#include "marlColorChart.h"
#include "marlComboBox.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlStandardDialog.h"
#include "marlTextField.h"

class marlGetColorDialog : public marlStandardDialog,
                           public marlSelectionHandler,
                           public marlDataChangeHandler {
public:
    marlGetColorDialog();
    ~marlGetColorDialog() override;
    void windowCreated(WindowEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;
    void dataChanged(ChangeEvent& event) override;
    void acceptColor();

    static int askColor(marlComponent* parent, marlColor& color);

    marlColor color{0, 0, 0};
    marlColorChart chart;
    marlTextField red;
    marlTextField green;
    marlTextField blue;
    marlLabel preview;

protected:
    void accept() override { acceptColor(); }
};

class marlGetFontDialog : public marlStandardDialog {
public:
    marlGetFontDialog();
    ~marlGetFontDialog() override;
    void windowCreated(WindowEvent& event) override;
    void acceptFont();
    void fillFontList();

    static int askFont(marlComponent* parent, marlString& fontName, double& size, int& bold, int& italic,
                       int& underline);

    marlString fontName;
    int size = -1;
    int bold = 0;
    int italic = 0;
    int underline = 0;
    marlLabel nameLabel;
    marlLabel sizeLabel;
    marlComboBox names;
    marlTextField sizeField;
    marlCheckBox boldBox;
    marlCheckBox italicBox;
    marlCheckBox underlineBox;

protected:
    void accept() override { acceptFont(); }
};
