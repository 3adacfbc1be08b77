/*
 * Reads one permission through a member pointer and shows the refusal box when it is false.
 */
#include "SetupRights.h"

#include "UserRights.h"
#include "marlComponent.h"

bool holdsSetupRight(marlComponent& owner, SetupRight right) {
    if (getUserRights().*right)
        return true;
    owner.showErrorMessage(kUnauthorizedText, kUnauthorizedTitle);
    return false;
}
