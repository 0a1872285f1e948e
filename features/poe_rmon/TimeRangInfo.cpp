#include "features/poe_rmon/TimeRangInfo.h"

#include "common/CModuleBase.h"
#include "common/CWriteReport.h"
#include "common/ListColumn.h"
#include "features/poe_rmon/PoeTables.h"
#include "features/poe_rmon/TimeBasedConfig.h"
#include "platform/snmp/CSnmp.h"
#include "platform/system/DebugTrace.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "resources/main.h"
#include "resources/poe.h"

#include <iterator>
#include <memory>

using poe_tables::DecimalValue;

namespace {

// The walk ended without the table (failed, cut short or not started); or
// (wParam 1) it read the table with a row of unknown status, lParam its index.
constexpr UINT WM_TIME_RANGE_READ_FAILED = WM_APP + 1011;

constexpr ListColumn kTimeRangeColumns[] = {{"Range Name", 80, LVCFMT_LEFT},   {"Weekdays", 200, LVCFMT_LEFT},
                                            {"From Day", 80, LVCFMT_CENTER},   {"To Day", 80, LVCFMT_CENTER},
                                            {"Start Time", 70, LVCFMT_CENTER}, {"End Time", 70, LVCFMT_CENTER}};

// The cells of a row from its 21 values (value c - 1 is column .c).
std::vector<std::string> RowCells(const std::vector<std::string>& v)
{
    const bool bDate = v[2] == "1";
    return {v[1],
            poe_tables::WeekdaysText(v.data() + 13),
            bDate ? poe_tables::DayText(v[3], v[4], v[5]) : "",
            bDate ? poe_tables::DayText(v[8], v[9], v[10]) : "",
            poe_tables::TimeText(v[6], v[7]),
            poe_tables::TimeText(v[11], v[12])};
}

} // namespace

BEGIN_MESSAGE_MAP(TimeRangInfo, CDialog)
    ON_BN_CLICKED(IDC_TR_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_TR_DELETE, OnBUTTONDelete)
    ON_BN_CLICKED(IDC_TR_ADD, OnAdd)
    ON_BN_CLICKED(IDC_TR_EDIT, OnEdit)
    ON_MESSAGE(WM_TIME_RANGE_READ_FAILED, OnReadFailed)
END_MESSAGE_MAP()

TimeRangInfo::TimeRangInfo(CWnd* pParent) : CDialog(IDD_POE_TIME_RANGES, pParent) {}

TimeRangInfo::~TimeRangInfo() = default;

BOOL TimeRangInfo::DestroyWindow()
{
    OutputDebugString("==================DestroyWindow===============");
    m_cCommonSNMP.Close();
    OutputDebugString("==================m_cCommonSNMP.Close===============");
    m_cCommonSNMPSet.Close();
    OutputDebugString("==================m_cCommonSNMPSet.Close===============");
    return CDialog::DestroyWindow();
}

void TimeRangInfo::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TR_LIST, m_listRanges);
    DDX_Control(pDX, IDC_TR_ADD, m_btnAdd);
    DDX_Control(pDX, IDC_TR_EDIT, m_btnEdit);
    DDX_Control(pDX, IDC_TR_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_TR_REFRESH, m_btnRefresh);
}

BOOL TimeRangInfo::OnInitDialog()
{
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);
    InsertListColumns(m_listRanges, kTimeRangeColumns);
    m_listRanges.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    OnRefresh();
    return TRUE;
}

void TimeRangInfo::OnRefresh()
{
    m_readReport.Begin();
    // Opening stops a walk still running, so none of its rows lands here. A
    // start refused (served inside a wait of this session) leaves the walk
    // that runs there, and its rows, alone, and ends as a failed read.
    const bool bOpen = m_cCommonSNMP.Open(SnmpPduGetNext);
    {
        std::lock_guard lock(m_csWalkData);
        if (bOpen)
            m_Building = Table();
        // The list shown stays the last complete read, but no new range is
        // judged on it until this walk has read the table to its end.
        m_bTableRead = false;
    }
    for (int nColumn = 1; bOpen && nColumn <= poe_tables::kRangeColumns; ++nColumn)
        m_cCommonSNMP.AddValue(poe_tables::TimeRangeColumn(nColumn), SnmpValueNull);
    EnableButtons(FALSE);
    if (!bOpen || !m_cCommonSNMP.StartAsync(&TimeRangInfo::OnTimeRangeTableReply, this))
        OnReadFailed(0, 0);
}

LRESULT TimeRangInfo::OnReadFailed(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 1) {
        m_readReport.Fail("the status of the time range " + std::to_string(lParam));
        return 0;
    }
    // The list keeps the last complete read.
    m_readReport.Fail("the time range list", m_listRanges.GetItemCount() > 0);
    EnableButtons(TRUE);
    return 0;
}

int TimeRangInfo::OnTimeRangeTableReply(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
{
    std::unique_ptr<CSnmp> pResponse(pResponseIn);
    auto* pThis = static_cast<TimeRangInfo*>(pUserData);
    CCommonSNMP& session = pThis->m_cCommonSNMP;
    if (!session.FindRequestID(nRequestID))
        return 0;
    // A walk stopped since its reply came (by the next Refresh, which clears
    // what it filled, or by Close) stores, publishes and says nothing.
    if (nStatus != SnmpStatusOk || !pResponse) {
        {
            std::lock_guard lock(pThis->m_csWalkData);
            if (!session.IsCurrent(nRequestID))
                return 0;
        }
        session.SignalDone();
        if (nStatus == SnmpStatusEndOfWalk) {
            Table table;
            {
                std::lock_guard lock(pThis->m_csWalkData);
                if (!session.IsCurrent(nRequestID))
                    return 0;
                table = pThis->m_Building;
                pThis->m_bTableRead = true;
                pThis->m_bRowsKnown = table.bWhole;
                pThis->m_nTimeRangeIds = table.ids;
                pThis->m_strTimeRangeNames = table.names;
                pThis->m_strRowStatus = table.states;
            }
            pThis->ShowTable(table);
            if (table.nUnknownStatus != 0)
                ::SendMessage(pThis->GetSafeHwnd(), WM_TIME_RANGE_READ_FAILED, 1, table.nUnknownStatus);
            pThis->EnableButtons(TRUE);
        } else {
            ::SendMessage(pThis->GetSafeHwnd(), WM_TIME_RANGE_READ_FAILED, 0, 0);
        }
        return 0;
    }
    // A row is known by its own index; one no range can have is left out.
    std::string strSuffix;
    session.GetIndexSuffix(0, pResponse.get(), strSuffix);
    const int nIndex = poe_tables::RowIndex(strSuffix);
    if (nIndex > 0) {
        bool bNameRead = false;
        const std::vector<std::string> values = poe_tables::ReadScheduleRow(pResponse.get(), &bNameRead);
        std::lock_guard lock(pThis->m_csWalkData);
        if (!session.IsCurrent(nRequestID))
            return 0;
        Table& t = pThis->m_Building;
        t.bWhole = t.bWhole && bNameRead && !values[poe_tables::kRowStatusColumn - 1].empty();
        if (values[poe_tables::kRowStatusColumn - 1].empty() && t.nUnknownStatus == 0)
            t.nUnknownStatus = nIndex;
        const std::size_t nListed = t.cells.size();
        if (t.ids.size() < nListed + 1)
            t.ids.resize(nListed + 1);
        t.ids[nListed] = nIndex;
        t.names.push_back(values[1]);
        t.states.push_back(values[poe_tables::kRowStatusColumn - 1]);
        if (values[poe_tables::kRowStatusColumn - 1] == "1")
            t.cells.push_back(RowCells(values));
    }
    if (!session.StartAsync(&TimeRangInfo::OnTimeRangeTableReply, pThis)) {
        session.SignalDone();
        ::SendMessage(pThis->GetSafeHwnd(), WM_TIME_RANGE_READ_FAILED, 0, 0);
    }
    return 0;
}

void TimeRangInfo::ShowTable(const Table& table)
{
    m_listRanges.DeleteAllItems();
    for (int nRow = 0; nRow < static_cast<int>(table.cells.size()); ++nRow) {
        const auto& cells = table.cells[static_cast<std::size_t>(nRow)];
        for (int nCell = 0; nCell < static_cast<int>(cells.size()); ++nCell)
            m_listRanges.SetOrInsertItemText(nRow, nCell, cells[static_cast<std::size_t>(nCell)].c_str());
    }
}

std::string TimeRangInfo::SelectedIndex(const char* pszMessage)
{
    if (m_listRanges.GetItemCount() == 0) {
        AfxMessageBox(pszMessage, MB_OK);
        return "";
    }
    const int nRow = m_listRanges.GetNextItem(-1, LVNI_SELECTED);
    int nIndex = 0;
    {
        std::lock_guard lock(m_csWalkData);
        if (nRow >= 0 && nRow < static_cast<int>(m_nTimeRangeIds.size()))
            nIndex = m_nTimeRangeIds[static_cast<std::size_t>(nRow)];
    }
    if (nIndex <= 0) {
        AfxMessageBox(pszMessage, MB_OK | MB_ICONINFORMATION);
        return "";
    }
    return std::to_string(nIndex);
}

void TimeRangInfo::OnBUTTONDelete()
{
    OutputDebugString("\n----------OnBUTTONDelete-------------\n");
    const std::string strIndex = SelectedIndex("Please select the Time Range to be deleted!");
    if (strIndex.empty())
        return;
    m_cCommonSNMPSet.Open(SnmpPduSet);
    m_cCommonSNMPSet.AddValue(poe_tables::TimeRangeCell(poe_tables::kRowStatusColumn, strIndex), SnmpValueInteger, "6");
    CWriteReport report;
    const bool bRemoved = report.Send(m_cCommonSNMPSet, "the removal of time range " + strIndex);
    report.Report();
    // A removal the switch may or may not have taken leaves the table unread
    // for Add's editor until a walk reads it whole.
    {
        std::lock_guard lock(m_csWalkData);
        report.ForgetReads(m_bTableRead);
    }
    if (bRemoved)
        OnRefresh();
}

void TimeRangInfo::OnAdd()
{
    // The editor judges a new range's name, the count of ranges in service
    // and the free index on the whole table: every row's name and status
    // read, so that no name or range it never read passes its checks.
    bool bRead = false;
    {
        std::lock_guard lock(m_csWalkData);
        bRead = m_bTableRead && m_bRowsKnown;
    }
    if (CReadReport::Require(bRead, "the time range list"))
        RunEditor(true, "");
}

void TimeRangInfo::OnEdit()
{
    const std::string strIndex = SelectedIndex("Please select the Time Range to be edit!");
    if (!strIndex.empty())
        RunEditor(false, strIndex);
}

void TimeRangInfo::RunEditor(bool bAddMode, const std::string& strIndex)
{
    TimeBasedConfig editor;
    editor.m_bAddMode = bAddMode ? 1 : 0;
    editor.m_strIndex = strIndex;
    {
        std::lock_guard lock(m_csWalkData);
        editor.m_nTimeRangeIds = m_nTimeRangeIds;
        editor.m_strTimeRangeNames = m_strTimeRangeNames;
        editor.m_strRowStatus = m_strRowStatus;
    }
    editor.DoModal();
    OnRefresh();
}

void TimeRangInfo::EnableButtons(BOOL bEnable)
{
    for (CButton* pButton : {&m_btnAdd, &m_btnEdit, &m_btnDelete, &m_btnRefresh})
        pButton->EnableWindow(bEnable);
}
