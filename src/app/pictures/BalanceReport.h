#pragma once
#include <string>

#include "app/AppOptions.h"
#include "autoplay/RunReport.h"

// `--balance-report DIR` after an autoplay run: DIR/report.json (the run
// report, what tuning it ran with, and the plots' file names) and one PNG
// line chart per figure of the levels. Without the option it does nothing;
// false (said on stderr) when the folder or a file cannot be written.
bool WriteBalanceReport(const AppOptions& options, const autoplay::RunReport& report);

// `--balance-compare A B --out DIR`: the figures of two balance reports (a
// report.json or the folder holding it) on one chart each, with a legend,
// and a table of their totals on stdout. 0 when written, 1 when the plots
// cannot be written, 2 when a report cannot be read.
int BalanceCompareCommand(const AppOptions& options);
