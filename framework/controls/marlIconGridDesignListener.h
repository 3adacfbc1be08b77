// What the icon grid asks its designer before every change in design mode. Each answer is
// non-zero for yes; in/out arguments are the tile's own fields, which the listener may change.
#pragma once

#include "marlString.h"
#include "marlValueTypes.h"

class marlIconGridDesignListener {
public:
    virtual ~marlIconGridDesignListener() = default;
    // A new tile at this empty cell; non-zero adds it as the listener left it.
    virtual int newItemRequested(int row, int column, marlString& key, marlString& name, marlString& caption,
                                 marlString& imageFile, marlColor& face, marlColor& text, int& columnSpan,
                                 int& rowSpan) = 0;
    // Non-zero when the tile was changed.
    virtual int editItemRequested(int row, int column, marlString& key, marlString& name, marlString& caption,
                                  marlString& imageFile, marlColor& face, marlColor& text, int& columnSpan,
                                  int& rowSpan) = 0;
    virtual int canDeleteItem(int row, int column, const marlString& key, const marlString& name,
                              const marlString& caption) = 0;
    // The tile is about to take this position and size.
    virtual int itemMoved(int row, int column, const marlString& key, int columnSpan, int rowSpan) = 0;
};
