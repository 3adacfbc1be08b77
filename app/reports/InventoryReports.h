// The stock reports of the current location over all time: counts and the value on hand.
#pragma once

class marlReportViewer;

void buildInventoryCountReport(marlReportViewer& viewer);
void buildInventoryValueReport(marlReportViewer& viewer);
