/*
 * Shows the switch's time profiles in a list, adds one built from the fields at the top and
 * deletes the selected one, all through m_PowSavSettings. RefreshList starts a table walk whose
 * rows come back as WM_TIME_PROFILE_NOTIFY messages: wParam 0 carries one row, which is buffered
 * in m_RowsBuilding; wParam 2 reports a failed walk; any other value ends the walk, and the list
 * and m_nRowIndex are then rebuilt together. OnAdd acts only after a walk has read the whole table
 * with every row known, then checks the count, the name and the times before writing. Both Add and
 * Delete start a new walk unless the switch timed out.
 */
#include "features/poe_rmon/CTimeProfileInfo.h"

#include "common/CUtils.h"
#include "common/CWriteReport.h"
#include "common/ComboText.h"
#include "common/ListColumn.h"
#include "features/poe_rmon/PoeTables.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "resources/main.h"
#include "resources/power_saving.h"

#include <algorithm>
#include <iterator>

namespace {

// The edit box takes at most this many characters of a profile name.
constexpr int kProfileNameLength = 20;
// Caps the list at 8 rows and keeps FindFreeIndex's search to the indexes 1 to 8.
constexpr int kMaxProfiles = 8;

// Ordered Monday to Sunday, as m_checkWeekdays and the profile's strWeekdays are, so position i
// means the same day in all three.
constexpr int kProfileWeekdayIds[] = {IDC_TP_MONDAY, IDC_TP_TUESDAY,  IDC_TP_WEDNESDAY, IDC_TP_THURSDAY,
                                      IDC_TP_FRIDAY, IDC_TP_SATURDAY, IDC_TP_SUNDAY};

// The order of the columns is the order of the cells array in OnTimeProfileNotify; column 0, the
// name, is what CheckProfileName compares against.
constexpr ListColumn kTimeProfileColumns[] = {{"Profile Name", 100, LVCFMT_LEFT}, {"Weekdays", 180, LVCFMT_LEFT},
                                              {"From Day", 80, LVCFMT_CENTER},    {"To Day", 80, LVCFMT_CENTER},
                                              {"Start Time", 80, LVCFMT_CENTER},  {"End Time", 70, LVCFMT_CENTER}};

std::string LastTwo(const std::string& strText)
{
    // Keeps the last two characters, so "2011" becomes "11" and "7" stays "7"; it is applied to
    // month, day, hour and minute, never to the year.
    return strText.size() > 2 ? strText.substr(strText.size() - 2) : strText;
}

// A day and a time of a profile as the list shows them; empty when the
// switch did not give a part of it.
std::string DayText(const TIME_point_info& point)
{
    // For example, year "2012", month "3" and day "7" show as "2012/03/07".
    return poe_tables::DayText(point.strYear, LastTwo(point.strMonth), LastTwo(point.strDay));
}

std::string TimeText(const TIME_point_info& point)
{
    return poe_tables::TimeText(LastTwo(point.strHour), LastTwo(point.strMinute));
}

} // namespace

BEGIN_MESSAGE_MAP(CTimeProfileInfo, CDialog)
    ON_BN_CLICKED(IDC_TP_ADD, OnAdd)
    ON_BN_CLICKED(IDC_TP_REFRESH, RefreshList)
    ON_BN_CLICKED(IDC_TP_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_TP_DATE, OnDate)
    ON_BN_CLICKED(IDC_TP_ALL_DAYS, OnAllDays)
    ON_CBN_SELCHANGE(IDC_TP_FROM_MONTH, OnFromDayChange)
    ON_CBN_SELCHANGE(IDC_TP_FROM_YEAR, OnFromDayChange)
    ON_CBN_SELCHANGE(IDC_TP_TO_MONTH, OnToDayChange)
    ON_CBN_SELCHANGE(IDC_TP_TO_YEAR, OnToDayChange)
    ON_MESSAGE(WM_TIME_PROFILE_NOTIFY, OnTimeProfileNotify)
END_MESSAGE_MAP()

CTimeProfileInfo::CTimeProfileInfo(CWnd* pParent) : CDialog(IDD_TIME_PROFILE, pParent) {}

CTimeProfileInfo::~CTimeProfileInfo() = default;

void CTimeProfileInfo::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Relies on kProfileWeekdayIds having one id for each of the seven weekday check boxes.
    for (std::size_t i = 0; i < m_checkWeekdays.size(); ++i)
        DDX_Control(pDX, kProfileWeekdayIds[i], m_checkWeekdays[i]);
    DDX_Control(pDX, IDC_TP_ALL_DAYS, m_checkAllDays);
    DDX_Control(pDX, IDC_TP_DATE, m_checkDate);
    DDX_Control(pDX, IDC_TP_NAME, m_editName);
    DDX_Control(pDX, IDC_TP_START_MINUTE, m_comboStartMinute);
    DDX_Control(pDX, IDC_TP_START_HOUR, m_comboStartHour);
    DDX_Control(pDX, IDC_TP_FROM_YEAR, m_comboFromYear);
    DDX_Control(pDX, IDC_TP_FROM_MONTH, m_comboFromMonth);
    DDX_Control(pDX, IDC_TP_FROM_DAY, m_comboFromDay);
    DDX_Control(pDX, IDC_TP_TO_YEAR, m_comboToYear);
    DDX_Control(pDX, IDC_TP_TO_MONTH, m_comboToMonth);
    DDX_Control(pDX, IDC_TP_TO_DAY, m_comboToDay);
    DDX_Control(pDX, IDC_TP_END_MINUTE, m_comboEndMinute);
    DDX_Control(pDX, IDC_TP_END_HOUR, m_comboEndHour);
    DDX_Control(pDX, IDC_TP_LIST, m_listProfiles);
}

BOOL CTimeProfileInfo::OnInitDialog()
{
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);
    InsertListColumns(m_listProfiles, kTimeProfileColumns);
    m_listProfiles.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    // Day lists start at 1 to 31; OnFromDayChange and OnToDayChange refill them when the month or
    // year changes.
    FillNumbers(m_comboFromYear, 2011, 2029);
    FillNumbers(m_comboToYear, 2011, 2029);
    FillNumbers(m_comboFromMonth, 1, 12);
    FillNumbers(m_comboToMonth, 1, 12);
    FillNumbers(m_comboFromDay, 1, 31);
    FillNumbers(m_comboToDay, 1, 31);
    FillNumbers(m_comboStartHour, 0, 23);
    FillNumbers(m_comboEndHour, 0, 23);
    FillNumbers(m_comboStartMinute, 0, 59);
    FillNumbers(m_comboEndMinute, 0, 59);
    m_editName.LimitText(kProfileNameLength);
    // Set before the first walk so that its notifications reach this window.
    m_PowSavSettings.m_hOwnerWnd = GetSafeHwnd();
    RefreshList();
    return TRUE;
}

void CTimeProfileInfo::RefreshList()
{
    m_readReport.Begin();
    // The walk still running is stopped first: its end, should it be
    // served inside this start, is taken before what it filled is cleared
    // below. The list shown stays the last complete read, but no new
    // profile is judged on it until this walk has read the table to its end
    // (a start that failed has said so already).
    m_PowSavSettings.StartTimeProfileWalk();
    // Cleared so that OnAdd refuses until this walk has reached its end.
    m_bListRead = false;
    m_RowsBuilding.clear();
    // Stays true until a row of this walk turns out unknown.
    m_bRowsBuildingKnown = true;
    m_strUnknownStatus.clear();
}

LRESULT CTimeProfileInfo::OnTimeProfileNotify(WPARAM wParam, LPARAM lParam)
{
    // One row; a null lParam is skipped but still answered with 0.
    if (wParam == 0) {
        if (const auto* pProfile = reinterpret_cast<const TIME_profile_info*>(lParam)) {
            // Only rows with status "1" are buffered for the list; other statuses are dropped.
            if (pProfile->strRowStatus == "1")
                m_RowsBuilding.push_back(*pProfile);
            // A row that may be in service, or a listed one whose name is
            // unknown, leaves the count and the name check unjudged. A row of
            // unknown status is not listed, and that is said once the walk
            // has ended.
            if (pProfile->strRowStatus.empty() || (pProfile->strRowStatus == "1" && !pProfile->bNameKnown))
                m_bRowsBuildingKnown = false;
            // Only the first row of unknown status is named, so the failure is reported once per
            // walk.
            if (pProfile->strRowStatus.empty() && m_strUnknownStatus.empty())
                m_strUnknownStatus = "the status of the time profile " + pProfile->strIndex;
        }
        return 0;
    }
    if (wParam == 2) {
        // The walk failed: the list keeps the last complete read.
        m_RowsBuilding.clear();
        m_bRowsBuildingKnown = true;
        m_strUnknownStatus.clear();
        m_readReport.Fail("the time profile list", m_listProfiles.GetItemCount() > 0);
        return 0;
    }
    // The walk has read the whole table: every profile in service is listed.
    m_bListRead = true;
    // Hands the finished walk's verdict to OnAdd and resets the flag for the next walk.
    m_bRowsKnown = m_bRowsBuildingKnown;
    m_bRowsBuildingKnown = true;
    m_listProfiles.DeleteAllItems();
    // Rebuilt alongside the rows, so that list row n holds the profile whose index is
    // m_nRowIndex[n].
    m_nRowIndex.clear();
    for (const TIME_profile_info& profile : m_RowsBuilding) {
        // Without the date flag "1", both day cells stay blank and only the times are shown.
        const bool bDate = profile.strDateFlag == "1";
        const std::string cells[] = {profile.strName,
                                     poe_tables::WeekdaysText(profile.strWeekdays),
                                     bDate ? DayText(profile.from) : "",
                                     bDate ? DayText(profile.to) : "",
                                     TimeText(profile.from),
                                     TimeText(profile.to)};
        const int nRow = static_cast<int>(m_nRowIndex.size());
        // A non-numeric index reads as 0.
        m_nRowIndex.push_back(poe_tables::DecimalValue(profile.strIndex));
        for (int nCell = 0; nCell < static_cast<int>(std::size(cells)); ++nCell)
            m_listProfiles.SetOrInsertItemText(nRow, nCell, cells[nCell].c_str());
    }
    m_RowsBuilding.clear();
    // Reported only after the list has been rebuilt, so the rows that were read are shown in any
    // case.
    if (!m_strUnknownStatus.empty())
        m_readReport.Fail(m_strUnknownStatus);
    m_strUnknownStatus.clear();
    return 0;
}

void CTimeProfileInfo::OnAdd()
{
    // The count, the name and the free index are judged on the whole list:
    // every row's status and every listed row's name read.
    if (!CReadReport::Require(m_bListRead && m_bRowsKnown, "the time profile list"))
        return;
    // With 8 rows already listed, a ninth is refused before any field is checked.
    if (m_listProfiles.GetItemCount() >= kMaxProfiles) {
        AfxMessageBox("The Max entry is 8.", MB_OK);
        return;
    }
    if (!CheckProfileName(m_editName.GetWindowText()))
        return;
    // Read here for building the profile; CheckProfileTimes reads the check box again itself.
    const bool bDate = m_checkDate.GetCheck() == BST_CHECKED;
    if (!CheckProfileTimes())
        return;
    TIME_profile_info profile;
    // The count check above keeps this below 8 rows when the index is chosen.
    profile.strIndex = std::to_string(FindFreeIndex());
    profile.strName = m_editName.GetWindowText();
    // "1" with a date range and "2" without; without one, the year, month and day of both ends
    // stay empty.
    profile.strDateFlag = bDate ? "1" : "2";
    if (bDate) {
        profile.from.strYear = m_strFrom[0];
        profile.from.strMonth = m_strFrom[1];
        profile.from.strDay = m_strFrom[2];
        profile.to.strYear = m_strTo[0];
        profile.to.strMonth = m_strTo[1];
        profile.to.strDay = m_strTo[2];
    }
    profile.from.strHour = m_strFrom[3];
    profile.from.strMinute = m_strFrom[4];
    profile.to.strHour = m_strTo[3];
    profile.to.strMinute = m_strTo[4];
    for (std::size_t i = 0; i < m_checkWeekdays.size(); ++i)
        profile.strWeekdays[i] = m_checkWeekdays[i].GetCheck() == BST_CHECKED ? "1" : "2";
    CWriteReport report;
    m_PowSavSettings.AddTimeProfile(profile, report);
    report.Report();
    // What the switch holds now, unless it did not answer: then the list is
    // no longer known to be its, and Add waits for a read.
    report.ForgetReads(m_bListRead);
    if (!report.TimedOut())
        RefreshList();
}

BOOL CTimeProfileInfo::CheckProfileName(const std::string& strName)
{
    if (strName.empty()) {
        AfxMessageBox("The Profile name can not be empty,please input it.", MB_OK);
        return FALSE;
    }
    if (!CUtils::HasNoSpecialChars(strName)) {
        AfxMessageBox("Invalid Profile name.", MB_OK);
        return FALSE;
    }
    // Only an exact match with a listed name counts as a duplicate.
    for (int nRow = 0; nRow < m_listProfiles.GetItemCount(); ++nRow) {
        if (m_listProfiles.GetItemText(nRow, 0) == strName) {
            AfxMessageBox("The Profile Name is exist.", MB_OK);
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CTimeProfileInfo::CheckProfileTimes()
{
    const bool bDate = m_checkDate.GetCheck() == BST_CHECKED;
    if (bDate) {
        // Enables the date lists again here before they are read.
        EnableDateLists(TRUE);
        if (!Selected(m_comboFromYear, m_strFrom[0]) || !Selected(m_comboFromMonth, m_strFrom[1]) ||
            !Selected(m_comboFromDay, m_strFrom[2]) || !Selected(m_comboToYear, m_strTo[0]) ||
            !Selected(m_comboToMonth, m_strTo[1]) || !Selected(m_comboToDay, m_strTo[2]))
            return FALSE;
    } else {
        EnableDateLists(FALSE);
        // Without a date, both ends get year, month and day "2". Both days then total 20202, and
        // ScheduleProblem judges the times alone: with wrap allowed, only equal times are refused.
        for (std::size_t i = 0; i < 3; ++i)
            m_strFrom[i] = m_strTo[i] = "2";
    }
    if (!Selected(m_comboStartHour, m_strFrom[3]) || !Selected(m_comboStartMinute, m_strFrom[4]) ||
        !Selected(m_comboEndHour, m_strTo[3]) || !Selected(m_comboEndMinute, m_strTo[4]))
        return FALSE;
    // Times are compared as hour × 100 + minute, so 08:00 to 17:30 is 800 to 1730. On a single
    // dated day, 08:00 to 07:00 is refused with the message given here.
    const std::string strProblem =
        poe_tables::ScheduleProblem(m_strFrom, m_strTo, !bDate, "'Start Time' can't be greater than 'End Time'");
    if (!strProblem.empty()) {
        AfxMessageBox(strProblem, MB_OK);
        return FALSE;
    }
    return TRUE;
}

int CTimeProfileInfo::FindFreeIndex() const
{
    // Returns the first position i whose index is not i + 1. For example, indexes [1, 2, 4] give 3
    // and [1, 2] give 3; all of 1 to 8 taken gives 0.
    for (int i = 0; i < kMaxProfiles; ++i) {
        const auto pos = static_cast<std::size_t>(i);
        if (pos >= m_nRowIndex.size() || m_nRowIndex[pos] != i + 1)
            return i + 1;
    }
    return 0;
}

void CTimeProfileInfo::OnDelete()
{
    // -1 when no row is selected.
    const int nRow = m_listProfiles.GetNextItem(-1, LVNI_SELECTED);
    // A row beyond m_nRowIndex has no known index, so it is treated the same as no selection.
    if (nRow < 0 || nRow >= static_cast<int>(m_nRowIndex.size())) {
        AfxMessageBox("Please select the Time Range to be deleted!", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CWriteReport report;
    m_PowSavSettings.DeleteTimeProfile(std::to_string(m_nRowIndex[static_cast<std::size_t>(nRow)]), report);
    report.Report();
    report.ForgetReads(m_bListRead);
    if (!report.TimedOut())
        RefreshList();
}

void CTimeProfileInfo::OnDate()
{
    // Brings the controls' state in before the check box is read.
    UpdateData(TRUE);
    EnableDateLists(m_checkDate.GetCheck() == BST_CHECKED ? TRUE : FALSE);
}

void CTimeProfileInfo::OnAllDays()
{
    UpdateData(TRUE);
    // Each weekday takes the All Days box's state, so unchecking that box clears all seven days.
    for (CButton& day : m_checkWeekdays)
        day.SetCheck(m_checkAllDays.GetCheck());
    UpdateData(FALSE);
}

void CTimeProfileInfo::OnFromDayChange()
{
    // Refills the day list to fit the chosen month and year.
    CUtils::FillDayCombo(&m_comboFromYear, &m_comboFromMonth, &m_comboFromDay);
}

void CTimeProfileInfo::OnToDayChange()
{
    CUtils::FillDayCombo(&m_comboToYear, &m_comboToMonth, &m_comboToDay);
}

void CTimeProfileInfo::EnableDateLists(BOOL bEnable)
{
    // Covers the year, month and day lists of both ends; the time lists stay enabled.
    for (CComboBox* pCombo :
         {&m_comboFromYear, &m_comboFromMonth, &m_comboFromDay, &m_comboToYear, &m_comboToMonth, &m_comboToDay})
        pCombo->EnableWindow(bEnable);
}
