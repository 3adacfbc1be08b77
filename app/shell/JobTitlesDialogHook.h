// Opens the generic types list for one type ("JobTitleType") with its caption, item label and
// size, modally over the parent; set at start-up by the set-up library. Empty while none did, and
// the side buttons that need it are not shown.
#pragma once
#include <functional>

class marlComponent;
class marlString;

using GenericTypesDialogFunction =
    std::function<void(marlComponent& parent, const marlString& typeName, const marlString& caption,
                       const marlString& itemLabel, int width, int height)>;

void setGenericTypesDialogHook(GenericTypesDialogFunction open);
const GenericTypesDialogFunction& getGenericTypesDialogHook();
