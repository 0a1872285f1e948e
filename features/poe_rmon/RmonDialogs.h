// What the RMON table dialogs share: the limits of the fields they write and a
// look-up in the indexes a table holds.
#pragma once

#include "common/CReadReport.h"
#include "common/CWriteReport.h"
#include "features/poe_rmon/CRMON.h"
#include "platform/system/WinTypes.h"

#include <algorithm>
#include <string>
#include <vector>

// The longest owner text a row takes.
inline constexpr int kRmonOwnerMaxChars = 32;
// The range of a row index.
inline constexpr int kRmonFirstIndex = 1;
inline constexpr int kRmonLastIndex = 65535;

// A number of a row read from the switch as a list shows it: empty when
// unknown.
inline std::string KnownNumber(bool bKnown, long long nValue)
{
    return bKnown ? std::to_string(nValue) : std::string();
}

inline bool Contains(const std::vector<int>& values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// After a user's write to a table (a row added or removed): says a failure
// once; the table's rows are no longer current when the write left them
// stale (CRMON::ForgetTable), so that nothing is judged on them until a walk
// reads it whole again; and tells whether the dialog reads the switch again
// to show what it holds now: not after a switch that did not answer, which
// would cost the window a second time-out.
inline bool ReadAgainAfter(CWriteReport& report, CRMON& rmon, int nTable)
{
    const bool bFailed = report.Report();
    rmon.ForgetTable(nTable, report);
    return !bFailed || !report.TimedOut();
}

// After an Apply: as ReadAgainAfter, and the dialog reads the switch again
// only once something was written or refused by the switch; an Apply refused
// before anything went out leaves the list as read.
inline bool ReadAgainAfterApply(CWriteReport& report, bool bWritten, CRMON& rmon, int nTable)
{
    const bool bAgain = ReadAgainAfter(report, rmon, nTable);
    return bAgain && (bWritten || report.Failed());
}

// The end of a table walk (bFailed: it failed, was cut short or could not
// start): a failure of a read the user started is said once; the list keeps
// its last complete read. A walk that read the table whole with a row whose
// status is unknown (strUnknownRow names it; empty for none) lists every row
// but that one, and says so.
inline void SayWalkEnd(CReadReport& readReport, bool bFailed, const std::string& strWhat, bool bKeptLast,
                       const std::string& strUnknownRow = std::string())
{
    if (bFailed)
        readReport.Fail(strWhat, bKeptLast);
    else if (!strUnknownRow.empty())
        readReport.Fail(strUnknownRow);
}
