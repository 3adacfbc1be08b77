#include "marlEvent.h"

Event::~Event() = default;
ActionEvent::~ActionEvent() = default;
ChangeEvent::~ChangeEvent() = default;
SelectionEvent::~SelectionEvent() = default;
MouseEvent::~MouseEvent() = default;
KeyEvent::~KeyEvent() = default;
FocusEvent::~FocusEvent() = default;
WindowEvent::~WindowEvent() = default;
DragDropEvent::~DragDropEvent() = default;
