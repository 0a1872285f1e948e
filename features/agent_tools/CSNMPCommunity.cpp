/*
 * A dialog page that lists the agent's communities and adds or deletes them. OnRefresh turns the
 * buttons off and starts CSNMPConfig's community walk; each row then comes back through
 * OnLogicNotify as a sent message (wParam 100 for a community, 111 for a user, 1 for the end).
 * m_rowsBuilding collects the communities, while the user combo is filled as users arrive. Apply
 * and Delete write through m_cSNMPConfig and refresh when m_rowsBuilding asks for a re-read. Once
 * DestroyWindow raises g_bDialogClosing, late notifications are dropped.
 */
#include "features/agent_tools/CSNMPCommunity.h"

#include "common/CModuleBase.h"
#include "common/Globals.h"
#include "common/ListColumn.h"
#include "features/agent_tools/SNMP_community_info.h"
#include "features/agent_tools/SNMP_user_info.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/system/DebugTrace.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "platform/ui/MessageBox.h"
#include "resources/main.h"
#include "resources/snmp_agent.h"

#include <cctype>
#include <iterator>

namespace {

// OnApply checks this limit against the list control's item count, which is the last whole list
// shown.
constexpr int kMaxCommunities = 10;

// The row status column; appending a row's index suffix gives that community's status cell.
const std::string kCommunityRowStatus = KorvelOid("10.76.19.1.25.5.1.1.3");

constexpr ListColumn kCommunityColumns[] = {{"Community Name", 250}, {"User Name", 248}};

// Compares byte by byte after tolower, so "Public" matches "public". The unsigned char cast keeps
// tolower's argument valid for octets above 127.
bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

BEGIN_MESSAGE_MAP(CSNMPCommunity, CDialog)
    ON_MESSAGE(WM_LOGIC_NOTIFY, OnLogicNotify)
    ON_BN_CLICKED(IDC_SNMP_COMMUNITY_APPLY, OnApply)
    ON_BN_CLICKED(IDC_SNMP_COMMUNITY_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_SNMP_COMMUNITY_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_SNMP_COMMUNITY_CLOSE, OnClose)
    ON_BN_CLICKED(IDC_SNMP_COMMUNITY_ADD, OnAdd)
    ON_BN_CLICKED(IDC_SNMP_COMMUNITY_CANCEL, OnCancelInput)
END_MESSAGE_MAP()

CSNMPCommunity::CSNMPCommunity(CWnd* pParent) : CDialog(IDD_SNMP_COMMUNITY, pParent)
{
    // Cleared so that this page's notifications are handled; DestroyWindow sets it back to 1.
    g_bDialogClosing = 0;
}

CSNMPCommunity::~CSNMPCommunity() = default;

BOOL CSNMPCommunity::DestroyWindow()
{
    // Raised before the sessions close, so rows still sent during CloseAll are ignored by
    // OnLogicNotify.
    g_bDialogClosing = 1;
    OutputDebugString("==================DestroyWindow===============");
    m_cSNMPConfig.CloseAll();
    return CDialog::DestroyWindow();
}

void CSNMPCommunity::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SNMP_COMMUNITY_LIST, m_listCommunities);
    DDX_Control(pDX, IDC_SNMP_COMMUNITY_NAME, m_editName);
    DDX_Control(pDX, IDC_SNMP_COMMUNITY_USER, m_comboUser);
}

BOOL CSNMPCommunity::OnInitDialog()
{
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);

    InsertListColumns(m_listCommunities, kCommunityColumns, LVCFMT_LEFT);
    m_listCommunities.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    GetDlgItem(IDC_SNMP_COMMUNITY_APPLY)->EnableWindow(TRUE);
    // Matches kNameLength, the longest name NameFromIndex accepts back from a row index.
    m_editName.LimitText(CSNMPConfig::kNameLength);
    // Must be set before the first walk, because every row and end is sent to this window.
    m_cSNMPConfig.m_hOwnerWnd = GetSafeHwnd();
    OnRefresh();
    return TRUE;
}

void CSNMPCommunity::EnableButtons(BOOL bEnable)
{
    for (int nId :
         {IDC_SNMP_COMMUNITY_APPLY, IDC_SNMP_COMMUNITY_CANCEL, IDC_SNMP_COMMUNITY_DELETE, IDC_SNMP_COMMUNITY_REFRESH})
        GetDlgItem(nId)->EnableWindow(bEnable);
}

void CSNMPCommunity::OnRefresh()
{
    // The buttons stay off until the end notification (wParam 1) turns them back on.
    EnableButtons(FALSE);
    m_rowsBuilding.Begin();
    m_bUserRowUnknown = false;
    m_bUsersRead = false;
    // The users are offered as this walk reads them: one deleted since the
    // last read is no longer offered.
    m_comboUser.ResetContent();
    m_cSNMPConfig.StartCommunityWalk();
}

LRESULT CSNMPCommunity::OnLogicNotify(WPARAM wParam, LPARAM lParam)
{
    if (g_bDialogClosing == 1)
        return 0;
    if (wParam == 100) {
        // The fields are name, user, status and index suffix; Add takes the status, the two texts
        // and the row's own index.
        const auto* pInfo = reinterpret_cast<const SNMP_community_info*>(lParam);
        if (pInfo != nullptr)
            m_rowsBuilding.Add((*pInfo)[2], {(*pInfo)[0], (*pInfo)[1]}, (*pInfo)[3]);
    } else if (wParam == 111) {
        const auto* pInfo = reinterpret_cast<const SNMP_user_info*>(lParam);
        // A user whose status the switch cannot mean leaves the users not
        // read whole.
        if (pInfo != nullptr && (*pInfo)[7].empty())
            m_bUserRowUnknown = true;
        // A user whose name is no text (shown empty) is not offered: the
        // community would be bound to a name that is not the user's.
        if (pInfo == nullptr || (*pInfo)[2] == "V3" || (*pInfo)[2] == "v3" || (*pInfo)[7] != "1" || (*pInfo)[0].empty())
            return 0;
        // A user already offered under any letter case is not added again.
        for (int i = 0; i < m_comboUser.GetCount(); ++i) {
            std::string strEntry;
            m_comboUser.GetLBText(i, strEntry);
            if (SameIgnoringCase(strEntry, (*pInfo)[0]))
                return 0;
        }
        m_comboUser.AddString((*pInfo)[0]);
        m_comboUser.SetCurSel(0);
    } else if (wParam == 1) {
        // The communities and the users that follow them end together; each
        // failed walk is told apart.
        m_rowsBuilding.End(m_listCommunities, (lParam & CSNMPConfig::kCommunitiesFailed) != 0 ? 1 : 0,
                           "the community list");
        m_bUsersRead = (lParam & CSNMPConfig::kUsersFailed) == 0 && !m_bUserRowUnknown;
        if (!m_bUsersRead)
            m_rowsBuilding.Fail("the user list");
        EnableButtons(TRUE);
    }
    return 0;
}

void CSNMPCommunity::OnApply()
{
    const std::string strName = CSNMPConfig::Trimmed(m_editName.GetWindowText());
    if (strName.empty()) {
        AfxMessageBox("Please enter valid Community Name !");
        return;
    }
    if (!CSNMPConfig::HasNoSpecialChars(strName)) {
        AfxMessageBox("Invalid Community Name.");
        return;
    }
    // The duplicate and the count are judged on a list read whole; the
    // duplicate by the rows' own indexes, of any status.
    if (!CReadReport::Require(m_rowsBuilding.HaveList(), "the community list"))
        return;
    // For example, "ab" becomes ".2.97.98", so "AB" has a different index and is not a duplicate
    // here.
    if (m_rowsBuilding.HasRow(CSNMPConfig::NameToOidIndex(strName))) {
        AfxMessageBox("This Community Entry already exists.");
        return;
    }
    if (m_listCommunities.GetItemCount() >= kMaxCommunities) {
        AfxMessageBox("Maximum number of Community Entry is 10.");
        return;
    }
    // Without an active SNMPv1 or SNMPv2c user there is nothing to bind to.
    std::string strUser;
    // GetCurSel gives -1 with nothing selected, which leaves strUser empty.
    if (m_comboUser.GetCurSel() >= 0)
        m_comboUser.GetLBText(m_comboUser.GetCurSel(), strUser);
    if (strUser.empty()) {
        // No user listed after a user walk that failed says nothing.
        if (!CReadReport::Require(m_bUsersRead, "the user list"))
            return;
        AfxMessageBox("There is no SNMPv1 or SNMPv2c user to choose as the User Name (View Policy).");
        return;
    }

    // The status cell of the new row: the column OID followed by the name's length and octets.
    const std::string strOid = kCommunityRowStatus + CSNMPConfig::NameToOidIndex(strName);
    CWriteReport report;
    // The lambda writes the user binding through the same report. SetCommunityUser sends nothing
    // once that report has failed.
    if (m_cSNMPConfig.CreateRow(report, strOid, "community entry \"" + strName + "\"",
                                [&] { return m_cSNMPConfig.SetCommunityUser(report, strName, strUser); })) {
        m_comboUser.SetCurSel(0);
        m_editName.SetWindowText("");
    }
    // Refreshes whether or not the write succeeded, whenever m_rowsBuilding asks for a re-read.
    if (m_rowsBuilding.ReadAfterWrite(report))
        OnRefresh();
}

void CSNMPCommunity::OnDelete()
{
    // By the row's own index (CAgentTableRows), never one rebuilt from text.
    std::string strIndex;
    // A negative value means no row is selected; otherwise strIndex gets the selected row's own
    // index.
    const int nItem = m_rowsBuilding.Selected(m_listCommunities, strIndex);
    if (nItem < 0) {
        AfxMessageBox("Please select the item would be delete!\n");
        return;
    }
    // The return value is m_rowsBuilding's ReadAfterWrite verdict on the delete.
    if (m_cSNMPConfig.DeleteListedRow(m_rowsBuilding, kCommunityRowStatus + strIndex,
                                      "community entry \"" + m_listCommunities.GetItemText(nItem, 0) + "\""))
        OnRefresh();
}

void CSNMPCommunity::OnClose()
{
    OnCancel();
}

void CSNMPCommunity::OnAdd()
{
    // Only turns Apply on; the entry fields are left as they are.
    GetDlgItem(IDC_SNMP_COMMUNITY_APPLY)->EnableWindow(TRUE);
}

void CSNMPCommunity::OnCancelInput()
{
    m_comboUser.SetCurSel(0);
    m_editName.SetWindowText("");
    // Clears the entry fields and reads the tables again.
    OnRefresh();
}
