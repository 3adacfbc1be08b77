// The active fuel types of the current location as combo items (text Name, key marluid), in the
// database's order; the combo stays empty when they cannot be read.
#pragma once

class marlComboBox;

void fillFuelTypeChoices(marlComboBox& combo);
