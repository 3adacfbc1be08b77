// Fills a carrier picker from the stored SMS carriers.
#pragma once

class marlComboBox;

// One item per active carrier, in the database's order: the carrier name shown, its key kept.
// When the carriers cannot be read the box stays empty.
void fillSmsCarrierComboBox(marlComboBox& box);
