// Dates and times typed or imported in loose forms, brought to the stored forms.
#pragma once

#include "marlString.h"

// "YYYYMMDD" for a real date whose year was written with four digits; otherwise the trimmed
// input. Month-first and year-first orders are read; eight digits pass through unchanged.
marlString normalizeDateText(const marlString& text);
// "HHMMSS" for a real time, AM and PM honoured; otherwise the trimmed input. Six digits pass
// through unchanged.
marlString normalizeTimeText(const marlString& text);
