// Objects of the switch's PoE branch that several PoE dialogs name: the time
// profile table, whose ids the PoE ports refer to, and the PoE time range
// table that the time range list and its editor keep. Both tables have the
// same 21 columns: .1 index, .2 name, .3 date in use, .4-.6 first day,
// .7-.8 start time, .9-.11 last day, .12-.13 end time, .14-.20 Monday to
// Sunday, .21 row status.
#pragma once

#include "common/CModuleBase.h"
#include "platform/snmp/KorvelMib.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace poe_tables {

inline constexpr int kRangeColumns = 21;
inline constexpr int kRowStatusColumn = 21;
// The editor keeps at most this many ranges in service.
inline constexpr int kMaxRanges = 8;
// The weekdays as the lists show them, Monday to Sunday, each with the comma
// that parts it from the next.
inline const char* const kWeekdayTexts[] = {"Mon,", "Tue,", "Wed,", "Thu,", "Fri,", "Sat,", "Sun,"};

inline std::string TimeProfileColumn(int nColumn)
{
    return KorvelOid("10.76.19.1.32.1.1." + std::to_string(nColumn));
}
inline std::string TimeRangeColumn(int nColumn)
{
    return KorvelOid("10.76.19.1.23.1.1." + std::to_string(nColumn));
}
inline std::string TimeRangeCell(int nColumn, const std::string& strIndex)
{
    return TimeRangeColumn(nColumn) + "." + strIndex;
}

// A number typed by the user or read from the switch: decimal, leading
// blanks and a sign accepted, up to the first other character; 0 without
// digits; clamped to the int range.
inline int DecimalValue(const std::string& strText)
{
    const long nValue = std::strtol(strText.c_str(), nullptr, 10);
    if (nValue > INT_MAX)
        return INT_MAX;
    if (nValue < INT_MIN)
        return INT_MIN;
    return static_cast<int>(nValue);
}

// The index of a row of one of the two tables from the part of a cell's
// identifier beyond its column (".5"): one arc, 1 to 65535; 0 for an index
// no row of these tables can have.
inline int RowIndex(const std::string& strSuffix)
{
    if (strSuffix.size() < 2 || strSuffix.size() > 6 || strSuffix[0] != '.')
        return 0;
    int nIndex = 0;
    for (std::size_t i = 1; i < strSuffix.size(); ++i) {
        if (strSuffix[i] < '0' || strSuffix[i] > '9')
            return 0;
        nIndex = nIndex * 10 + (strSuffix[i] - '0');
    }
    return nIndex >= 1 && nIndex <= 65535 ? nIndex : 0;
}

// A row of one of the two tables as the dialogs take it (value c - 1 is
// column .c): the index as a number of its range; the name as text; the date
// flag and the weekdays as INTEGERs 1 or 2; the days and times as INTEGERs
// of their ranges; the row status as an INTEGER of its set. Anything else is
// unknown: empty, never a state. *pbNameRead (when given) tells whether the
// name was an OCTET STRING, so that an empty name read is not one unknown.
inline std::vector<std::string> ReadScheduleRow(CSnmp* pResponse, bool* pbNameRead = nullptr)
{
    std::vector<std::string> v(kRangeColumns);
    v[0] = CModuleBase::RangeText(pResponse, 0, 1, 65535);
    const bool bNameRead = CModuleBase::OctetValue(pResponse, 1, v[1]);
    if (pbNameRead != nullptr)
        *pbNameRead = bNameRead;
    v[2] = CModuleBase::EnumText(pResponse, 2, {1, 2});
    const struct
    {
        int nColumn;
        long long nLow, nHigh;
    } kNumbers[] = {{4, 1, 9999}, {5, 1, 12},  {6, 1, 31},  {7, 0, 23},  {8, 0, 59},
                    {9, 1, 9999}, {10, 1, 12}, {11, 1, 31}, {12, 0, 23}, {13, 0, 59}};
    for (const auto& number : kNumbers)
        v[static_cast<std::size_t>(number.nColumn - 1)] =
            CModuleBase::RangeText(pResponse, number.nColumn - 1, number.nLow, number.nHigh);
    for (int nDay = 13; nDay < 20; ++nDay)
        v[static_cast<std::size_t>(nDay)] = CModuleBase::EnumText(pResponse, nDay, {1, 2});
    v[kRowStatusColumn - 1] = CModuleBase::EnumText(pResponse, kRowStatusColumn - 1, {1, 2, 3, 4, 5, 6});
    return v;
}

// The "Weekdays" cell of a row from its seven day values, Monday to Sunday
// ("1" selected, "2" not): the selected days parted by commas; empty when no
// day is selected, and when any day's value is unknown, so that a day the
// switch did not give never shows as not selected.
template <class Days> std::string WeekdaysText(const Days& days)
{
    std::string strDays;
    for (std::size_t i = 0; i < 7; ++i) {
        if (days[i].empty())
            return "";
        if (days[i] == "1")
            strDays += kWeekdayTexts[i];
    }
    if (!strDays.empty())
        strDays.pop_back();
    return strDays;
}

// A number of a day or a time as two digits (7 shows as 07); empty for an
// unknown one.
inline std::string TwoDigits(const std::string& strValue)
{
    if (strValue.empty())
        return "";
    const std::string strPadded = "00" + strValue;
    return strPadded.substr(strPadded.size() - 2);
}

// "08:05" of an hour and a minute; empty when either is unknown.
inline std::string TimeText(const std::string& strHour, const std::string& strMinute)
{
    return strHour.empty() || strMinute.empty() ? "" : TwoDigits(strHour) + ":" + TwoDigits(strMinute);
}

// "2010/03/07" of a year, a month and a day; empty when one is unknown.
inline std::string DayText(const std::string& strYear, const std::string& strMonth, const std::string& strDay)
{
    return strYear.empty() || strMonth.empty() || strDay.empty()
               ? ""
               : strYear + "/" + TwoDigits(strMonth) + "/" + TwoDigits(strDay);
}

// What is wrong with a schedule's first and last day and its start and end
// time (year, month, day, hour, minute each), as the message to show; empty
// when nothing is. An end before the start is refused on a single day; with
// bTimesAloneMayWrap a schedule without a date range may end before it starts.
inline std::string ScheduleProblem(const std::array<std::string, 5>& from, const std::array<std::string, 5>& to,
                                   bool bTimesAloneMayWrap, const char* pszStartAfterEnd)
{
    const int nStart = DecimalValue(from[3]) * 100 + DecimalValue(from[4]);
    const int nEnd = DecimalValue(to[3]) * 100 + DecimalValue(to[4]);
    if (nStart == nEnd)
        return "'Start Time' and 'End Time' can't be the same";
    const int nFirst = DecimalValue(from[0]) * 10000 + DecimalValue(from[1]) * 100 + DecimalValue(from[2]);
    const int nLast = DecimalValue(to[0]) * 10000 + DecimalValue(to[1]) * 100 + DecimalValue(to[2]);
    if (nLast < nFirst) {
        if (DecimalValue(to[0]) < DecimalValue(from[0]))
            return "'To year' can't be less than 'From year'";
        if (DecimalValue(to[1]) < DecimalValue(from[1]))
            return "'To month' can't be less than 'From month'";
        return "'To day' can't be less than 'From day'";
    }
    if (bTimesAloneMayWrap || nLast != nFirst)
        return "";
    return nEnd < nStart ? pszStartAfterEnd : "";
}

} // namespace poe_tables
