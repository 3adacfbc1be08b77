// The one colour theme of the user interface: six fixed themes and a custom one derived from a
// single colour. Paint routines ask these getters at every repaint.
#pragma once

#include "marlString.h"
#include "marlValueTypes.h"

// 1 taupe, 2 silver, 3 white, 5 green, 6 blue, 7 flat, -1 custom.
int getThemeNumber();
// Takes one of the six fixed numbers; any other number shows taupe. Clears a custom theme.
void setThemeNumber(int number);
// A theme name (any letter case) or a colour "r,g,b"; anything else shows taupe.
void setThemeByName(const marlString& name);
bool isFlatTheme();

marlColor getContrastColor(int red, int green, int blue);

// Each getter fills the caller's colour and returns it.
marlColor& getThemeFaceColor(marlColor& color);
marlColor& getThemeTextColor(marlColor& color);
marlColor& getThemeAccentColor(marlColor& color);
marlColor& getThemeAccentTextColor(marlColor& color);
marlColor& getThemeShadeColor(marlColor& color);
marlColor& getThemeLineColor(marlColor& color);
marlColor& getThemeHeaderColor(marlColor& color);
marlColor& getThemeHeaderTextColor(marlColor& color);
marlColor& getThemeBackgroundColor(marlColor& color);
marlColor& getThemeForegroundColor(marlColor& color);
marlColor& getDefaultBackgroundColor(marlColor& color);
marlColor& getDefaultForegroundColor(marlColor& color);
marlColor& getGridLineColor(marlColor& color);
marlColor& getGridDarkColor(marlColor& color);
marlColor& getGridTextColor(marlColor& color);
marlColor& getInputTextColor(marlColor& color);
marlColor& getHeaderCellColor(marlColor& color);
marlColor& getFieldBackgroundColor(marlColor& color, int enabled);
marlColor& getThemeFieldBorderColor(marlColor& color, int flag);
marlColor& getRequiredFieldColor(marlColor& color);
