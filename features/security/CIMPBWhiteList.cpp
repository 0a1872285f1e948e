/*
 * Lists the switch's white-list entries (IP, MAC, port) with their total and deletes the selected
 * one. OnRefresh disables both buttons, clears m_rows and starts m_logic's walk. OnEntryNotify
 * gathers row messages. At the end message it replaces the list and m_listed only when the walk
 * completed; otherwise it reports the failure and keeps the previous rows. Delete maps the
 * selection through m_listed, which holds the shown rows in list order.
 */
#include "features/security/CIMPBWhiteList.h"

#include "common/CWriteReport.h"
#include "common/ListColumn.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "platform/ui/MessageBox.h"
#include "resources/impb.h"
#include "resources/main.h"

#include <iterator>

namespace {

constexpr ListColumn kWhiteListColumns[] = {{"IP Address", 200}, {"Mac Address", 220}, {"Port", 160}};

} // namespace

BEGIN_MESSAGE_MAP(CIMPBWhiteList, CDialog)
    ON_BN_CLICKED(IDC_WL_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_WL_DELETE, OnDelete)
    ON_MESSAGE(WM_IMPB_ENTRY_NOTIFY, OnEntryNotify)
END_MESSAGE_MAP()

CIMPBWhiteList::CIMPBWhiteList(CWnd* pParent) : CDialog(IDD_IMPB_WHITE_LIST, pParent) {}

BOOL CIMPBWhiteList::DestroyWindow()
{
    m_logic.CloseSessions();
    return CDialog::DestroyWindow();
}

void CIMPBWhiteList::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WL_LIST, m_list);
    DDX_Control(pDX, IDC_WL_TOTAL, m_editTotal);
}

BOOL CIMPBWhiteList::OnInitDialog()
{
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);
    InsertListColumns(m_list, kWhiteListColumns, LVCFMT_CENTER);
    m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    m_logic.SetHwnd(GetSafeHwnd());
    OnRefresh();
    return TRUE;
}

void CIMPBWhiteList::OnRefresh()
{
    // One new user action; the list stays until a complete walk replaces it.
    m_readReport.Begin();
    // Both stay off until the end message, so Delete never indexes m_listed while a walk is about
    // to replace it.
    GetDlgItem(IDC_WL_REFRESH)->EnableWindow(FALSE);
    GetDlgItem(IDC_WL_DELETE)->EnableWindow(FALSE);
    m_rows.clear();
    m_logic.StartWhiteListWalk();
}

LRESULT CIMPBWhiteList::OnEntryNotify(WPARAM wParam, LPARAM lParam)
{
    // lParam points at the walked entry; it is copied, and a zero lParam is ignored.
    if (wParam == CIMPFunclogic::kNotifyRow && lParam != 0) {
        m_rows.push_back(*reinterpret_cast<const IMPB_entry_info*>(lParam));
    } else if (wParam == CIMPFunclogic::kNotifyEnd) {
        if (m_logic.EntryWalkComplete()) {
            m_list.DeleteAllItems();
            m_listed = m_rows;
            for (const IMPB_entry_info& row : m_rows) {
                const int nRow = m_list.GetItemCount();
                m_list.InsertItem(nRow, row.strIP);
                m_list.SetItemText(nRow, 1, row.strMac);
                m_list.SetItemText(nRow, 2, row.strPort);
            }
            m_bListRead = true;
        } else {
            m_readReport.Fail("the white list", m_bListRead);
        }
        GetDlgItem(IDC_WL_REFRESH)->EnableWindow(TRUE);
        GetDlgItem(IDC_WL_DELETE)->EnableWindow(TRUE);
        // The total is the list's row count, so after a failed walk it still counts the previous
        // rows.
        m_editTotal.SetWindowText(std::to_string(m_list.GetItemCount()));
    }
    return 0;
}

void CIMPBWhiteList::OnDelete()
{
    const int nRow = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0) {
        AfxMessageBox("Please select the item would be delete!\n");
        return;
    }
    // A selection past m_listed is dropped without a message.
    if (static_cast<size_t>(nRow) >= m_listed.size())
        return;
    // The row goes by its own index, whatever its status: also one whose
    // status is unknown, which keeps the all-ports guard of the binding
    // settings from judging the list until it is gone.
    IMPB_entry_info entry = m_listed[static_cast<size_t>(nRow)];
    // The copy is sent with VID "1" and state "3" as a delete action; m_listed stays as it was
    // until the refresh replaces it.
    entry.strVid = "1";
    entry.strState = "3";
    CWriteReport report;
    m_logic.SetWhiteListEntry(entry, CIMPFunclogic::kActionDelete, &report);
    report.Report();
    // A switch that did not answer is not read again at once.
    if (!report.TimedOut())
        OnRefresh();
}
