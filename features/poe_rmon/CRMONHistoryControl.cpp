/*
 * Shows the switch's RMON history control rows in a list with a Delete button per row, and creates
 * new rows from the edits. Refresh starts a walk of the table. The end of the latest walk fills
 * the list, re-enables the controls and reports the read. Apply checks the inputs against fixed
 * ranges and the indexes shown, then adds the row. A Delete click removes the row by the index
 * kept in its item data. After a write, the report decides whether the table is read again or
 * Apply stays off until Refresh.
 */
#include "features/poe_rmon/CRMONHistoryControl.h"

#include "common/Globals.h"
#include "features/poe_rmon/RmonDialogs.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "resources/main.h"
#include "resources/rmon.h"

#include <algorithm>
#include <cstdio>

namespace {

// The last of the seven columns, headed with an empty string, holds each row's Delete button.
constexpr int kHistoryButtonColumn = 6;

} // namespace

BEGIN_MESSAGE_MAP(CRMONHistoryControl, CDialog)
    ON_BN_CLICKED(IDC_RMON_HISTORY_APPLY, OnApply)
    ON_BN_CLICKED(IDC_RMON_HISTORY_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_RMON_HISTORY_CLOSE, OnClose)
    ON_EN_CHANGE(IDC_RMON_HISTORY_INDEX, OnEditChange)
    ON_EN_CHANGE(IDC_RMON_HISTORY_PORT, OnEditChange)
    ON_EN_CHANGE(IDC_RMON_HISTORY_BUCKETS, OnEditChange)
    ON_EN_CHANGE(IDC_RMON_HISTORY_INTERVAL, OnEditChange)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CRMONHistoryControl::CRMONHistoryControl(CWnd* pParent) : CDialog(IDD_RMON_HISTORY_CONTROL, pParent) {}

CRMONHistoryControl::~CRMONHistoryControl() = default;

BOOL CRMONHistoryControl::DestroyWindow()
{
    m_rmon.CloseSessions();
    return CDialog::DestroyWindow();
}

void CRMONHistoryControl::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RMON_HISTORY_LIST, m_list);
    DDX_Control(pDX, IDC_RMON_HISTORY_PORT, m_editPort);
    DDX_Control(pDX, IDC_RMON_HISTORY_OWNER, m_editOwner);
    DDX_Control(pDX, IDC_RMON_HISTORY_INTERVAL, m_editInterval);
    DDX_Control(pDX, IDC_RMON_HISTORY_INDEX, m_editIndex);
    DDX_Control(pDX, IDC_RMON_HISTORY_BUCKETS, m_editBuckets);
    DDX_Control(pDX, IDC_RMON_HISTORY_REFRESH, m_btnRefresh);
    DDX_Control(pDX, IDC_RMON_HISTORY_CLOSE, m_btnClose);
    DDX_Control(pDX, IDC_RMON_HISTORY_APPLY, m_btnApply);
}

LRESULT CRMONHistoryControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the end of the walk started last counts (see the Ethernet
    // statistics dialog).
    if (message == WM_WALK_FINISHED && m_rmon.IsLatestWalk(CRMON::kHistoryControl, lParam)) {
        FillList();
        SayWalkEnd(m_readReport, CRMON::WalkFailed(lParam), "the RMON history control list",
                   m_rmon.IsTableRead(CRMON::kHistoryControl) != FALSE,
                   m_rmon.UnknownStatusRow(CRMON::kHistoryControl));
    } else if (message == WM_CELL_BUTTON_CLICK) {
        CWriteReport report;
        // DeleteRow's result is not used: the report alone decides whether to read the table
        // again.
        DeleteRow(static_cast<int>(wParam), report);
        if (ReadAgainAfter(report, m_rmon, CRMON::kHistoryControl))
            Refresh();
        else
            m_btnApply.EnableWindow(FALSE); // the rows are no longer current
    }
    // Handled messages also go on to the base procedure, so the dialog's own handling of them
    // still runs.
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CRMONHistoryControl::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);
    SetWindowText("RMON History Control Configuration");
    m_editOwner.LimitText(kRmonOwnerMaxChars);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, "Index");
    m_list.InsertColumn(1, "Port");
    m_list.InsertColumn(2, "Buckets Requested");
    m_list.InsertColumn(3, "Buckets Granted");
    m_list.InsertColumn(4, "Interval");
    m_list.InsertColumn(5, "Owner");
    m_list.InsertColumn(6, "");
    ResetInputs();
    // The columns have their widths before the first rows (and their
    // buttons) arrive, and again once the dialog is laid out.
    SetColumnWidths();
    // The posted size message carries zeros, but SetColumnWidths measures the list itself, so only
    // the timing matters.
    PostMessage(WM_SIZE, 0, 0);
    Refresh();
    return TRUE;
}

void CRMONHistoryControl::EnableControls(BOOL bEnable)
{
    for (CEdit* edit : {&m_editPort, &m_editOwner, &m_editInterval, &m_editIndex, &m_editBuckets})
        edit->EnableWindow(bEnable);
    m_btnRefresh.EnableWindow(bEnable);
    m_btnClose.EnableWindow(bEnable);
    // Nothing is created until the latest walk has read the table whole.
    m_btnApply.EnableWindow(bEnable && m_rmon.IsTableCurrent(CRMON::kHistoryControl));
}

BOOL CRMONHistoryControl::Refresh()
{
    m_readReport.Begin();
    EnableControls(FALSE);
    // Without a window handle for the walk to report to, no walk starts and the controls come back
    // at once; the read report has already begun.
    if (!m_rmon.SetHwnd(GetSafeHwnd())) {
        EnableControls(TRUE);
        return FALSE;
    }
    // The controls stay disabled until the walk's end reaches FillList, which enables them again.
    return m_rmon.StartHistoryControlWalk();
}

void CRMONHistoryControl::OnRefresh()
{
    Refresh();
}

void CRMONHistoryControl::FillList()
{
    // Buttons are removed row by row while the rows still exist, before DeleteAllItems clears
    // them.
    for (int nRow = 0; nRow < m_list.GetItemCount(); ++nRow)
        m_list.RemoveButton(nRow, kHistoryButtonColumn, 0);
    m_list.DeleteAllItems();
    m_arrIndexes.clear();
    for (const RMON_history_control_configuration& row : m_rmon.GetHistoryControl()) {
        // Only rows with status 1 are listed, so rows in any other state are also absent from
        // m_arrIndexes and escape the duplicate check.
        if (row.nStatus != 1)
            continue;
        const int nRow = m_list.InsertItem(m_list.GetItemCount(), std::to_string(row.nIndex));
        // The index kept as item data is what DeleteRow sends, whatever the cell text shows.
        m_list.SetItemData(nRow, static_cast<DWORD_PTR>(row.nIndex));
        m_list.SetItemText(nRow, 1, KnownNumber(row.Known(1), row.nPort));
        m_list.SetItemText(nRow, 2, KnownNumber(row.Known(2), row.nBucketsRequested));
        // Known takes the row's field number, not the list column: granted buckets are asked for
        // with 6 but shown in column 3.
        m_list.SetItemText(nRow, 3, KnownNumber(row.Known(6), row.nBucketsGranted));
        m_list.SetItemText(nRow, 4, KnownNumber(row.Known(3), row.nInterval));
        m_list.SetItemText(nRow, 5, row.strOwner);
        m_list.AddButton(nRow, kHistoryButtonColumn, ButtonSpec(0, "Delete"));
        m_arrIndexes.push_back(row.nIndex);
    }
    EnableControls(TRUE);
    PostMessage(WM_SIZE, 0, 0);
}

void CRMONHistoryControl::OnApply()
{
    RMON_history_control_configuration row;
    row.nIndex = CRMON::ToNumber(m_editIndex.GetWindowText());
    row.nPort = CRMON::ToNumber(m_editPort.GetWindowText());
    row.nBucketsRequested = CRMON::ToNumber(m_editBuckets.GetWindowText());
    row.nInterval = CRMON::ToNumber(m_editInterval.GetWindowText());
    row.strOwner = m_editOwner.GetWindowText();

    char szPortText[64];
    // With a port count of 24, the text reads "Port number must be between 1 and 24!".
    std::snprintf(szPortText, sizeof szPortText, "Port number must be between 1 and %d!", g_nPortCount);
    const char* pszRefusal = nullptr;
    // The checks run in order, and only the first refusal is shown; for example, index 0 is
    // refused before the port is looked at.
    if (row.nIndex < 1 || row.nIndex > 65535)
        pszRefusal = "Index must be between 1 and 65535!";
    else if (std::find(m_arrIndexes.begin(), m_arrIndexes.end(), row.nIndex) != m_arrIndexes.end())
        pszRefusal = "Index had already exits!";
    else if (row.nPort < 1 || row.nPort > g_nPortCount)
        pszRefusal = szPortText;
    else if (row.nBucketsRequested < 1 || row.nBucketsRequested > 50)
        pszRefusal = "Buckets requested must be between 1 and 50!";
    else if (row.nInterval < 1 || row.nInterval > 3600)
        pszRefusal = "Interval must be between 1 and 3600!";
    if (pszRefusal != nullptr) {
        MessageBox(pszRefusal, "", MB_OK);
        return;
    }

    EnableControls(FALSE);
    CWriteReport report;
    const bool bAdded = m_rmon.AddHistoryControl(row, &report) != FALSE;
    // The inputs are cleared whether or not the add succeeded.
    ResetInputs();
    const bool bReadAgain = ReadAgainAfterApply(report, bAdded, m_rmon, CRMON::kHistoryControl);
    EnableControls(TRUE);
    if (bReadAgain)
        Refresh();
}

void CRMONHistoryControl::ResetInputs()
{
    m_editPort.SetWindowText("");
    m_editOwner.SetWindowText("");
    m_editIndex.SetWindowText("");
    // The bucket default of 50 is the highest value Apply accepts.
    m_editInterval.SetWindowText("1800");
    m_editBuckets.SetWindowText("50");
}

BOOL CRMONHistoryControl::DeleteRow(int nRow, CWriteReport& report)
{
    if (!m_list.IsValidItem(nRow))
        return FALSE;
    // The row's own index, as the walk read it, never the text shown.
    const int nIndex = static_cast<int>(m_list.GetItemData(nRow));
    // Only the button goes here; the row itself stays until the next fill.
    m_list.RemoveButton(nRow, kHistoryButtonColumn, 0);
    return m_rmon.DeleteHistoryControl(nIndex, &report);
}

void CRMONHistoryControl::OnClose()
{
    // Closing goes through WM_CLOSE, the same path as the window's own close box.
    SendMessage(WM_CLOSE, 0, 0);
}

void CRMONHistoryControl::OnEditChange() {}

void CRMONHistoryControl::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    SetColumnWidths();
}

void CRMONHistoryControl::SetColumnWidths()
{
    // This can run before the list control is attached, from the first size message or
    // OnInitDialog, so it returns when there is no window yet.
    if (!m_list.GetSafeHwnd())
        return;
    CRect rcList;
    m_list.GetWindowRect(&rcList);
    const int nRequested = m_list.GetStringWidth("Buckets Requested ") + 10;
    const int nGranted = m_list.GetStringWidth("Buckets Granted ") + 10;
    const int nInterval = m_list.GetStringWidth("Interval ") + 10;
    // The four remaining columns (index, port, owner, Delete) share what is left after 20 pixels
    // are held back. For a 700-pixel list with measured widths of 120, 110 and 70, each gets
    // (700-120-110-70-20)/4 = 95.
    const int nRest = (rcList.Width() - nRequested - nGranted - nInterval - 20) / 4;
    m_list.SetColumnWidth(0, nRest);
    m_list.SetColumnWidth(1, nRest);
    m_list.SetColumnWidth(2, nRequested);
    m_list.SetColumnWidth(3, nGranted);
    m_list.SetColumnWidth(4, nInterval);
    m_list.SetColumnWidth(5, nRest);
    m_list.SetColumnWidth(kHistoryButtonColumn, nRest);
    // The cell buttons are moved to match the new column edges.
    m_list.RepositionButtons();
}
