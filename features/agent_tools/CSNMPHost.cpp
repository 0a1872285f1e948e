/*
 * Dialog over the agent's trap host table: it lists, adds and deletes hosts. A refresh begins
 * m_rowsBuilding and, after a short pause, starts a walk. Rows then arrive as WM_LOGIC_NOTIFY
 * wParam 0, and wParam 1 ends the walk. OnApply validates the address through the CEditEXIPV6
 * control and builds the row index from the address length, the address's OID index and the
 * address type. It checks that index against the last complete list and creates the row through
 * the row-status column. OnDelete removes the selected row by its stored index.
 */
#include "features/agent_tools/CSNMPHost.h"

#include "common/CModuleBase.h"
#include "common/CUtils.h"
#include "common/ListColumn.h"
#include "features/agent_tools/SNMP_host_info.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/system/DebugTrace.h"
#include "platform/system/Sleep.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "platform/ui/MessageBox.h"
#include "resources/main.h"
#include "resources/snmp_agent.h"

#include <algorithm>
#include <iterator>

namespace {

// Pause before each walk starts, the first one from OnInitDialog included.
constexpr DWORD kRefreshPauseMs = 50;
// Checked against the rows on show, so an 11th host is refused.
constexpr int kMaxHosts = 10;

// Row-status column of the host table.
const std::string kHostRowStatus = KorvelOid("10.76.19.1.25.6.2.1.6");

constexpr ListColumn kHostColumns[] = {
    {"Host IP Address", 150}, {"SNMP Version", 130}, {"Community Name/SNMPv3 User Name ", 250}};

// The selected index plus one is the version value written; e.g. "V3-AuthNoPriv" at index 3 writes
// "4".
const char* const kHostVersions[] = {"V1", "V2c", "V3-NoAuthNoPriv", "V3-AuthNoPriv", "V3-AuthPriv"};

} // namespace

BEGIN_MESSAGE_MAP(CSNMPHost, CDialog)
    ON_MESSAGE(WM_LOGIC_NOTIFY, OnLogicNotify)
    ON_BN_CLICKED(IDC_SNMP_APPLY, OnApply)
    ON_BN_CLICKED(IDC_SNMP_HOST_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_SNMP_HOST_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_SNMP_CANCEL, OnCancelInput)
    ON_BN_CLICKED(IDC_SNMP_HOST_CLOSE, OnClose)
    ON_BN_CLICKED(IDC_SNMP_HOST_ADD, OnAdd)
END_MESSAGE_MAP()

CSNMPHost::CSNMPHost(CWnd* pParent) : CDialog(IDD_SNMP_HOST, pParent) {}

CSNMPHost::~CSNMPHost() = default;

BOOL CSNMPHost::DestroyWindow()
{
    OutputDebugString("==================DestroyWindow===============");
    m_cSNMPConfig.CloseAll();
    return CDialog::DestroyWindow();
}

void CSNMPHost::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SNMP_HOST_LIST, m_listHosts);
    DDX_Control(pDX, IDC_SNMP_HOST_ADDRESS, m_editAddress);
    DDX_Control(pDX, IDC_SNMP_HOST_VERSION, m_comboVersion);
    DDX_Control(pDX, IDC_SNMP_HOST_NAME, m_editName);
}

BOOL CSNMPHost::OnInitDialog()
{
    OutputDebugString(".............initdialog begin..............");
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);

    InsertListColumns(m_listHosts, kHostColumns, LVCFMT_LEFT);
    m_listHosts.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    for (const char* pszVersion : kHostVersions)
        m_comboVersion.AddString(pszVersion);
    m_comboVersion.SetCurSel(0);
    m_editName.LimitText(CSNMPConfig::kNameLength);
    // Zone handling on; OnApply relies on it through m_strZone and ShowZoneError.
    m_editAddress.m_bZoneAllowed = 1;

    m_cSNMPConfig.m_hOwnerWnd = GetSafeHwnd();
    OutputDebugString("....................refresh begin ...........................");
    OnRefresh();
    return TRUE;
}

void CSNMPHost::EnableButtons(BOOL bEnable)
{
    for (int nId : {IDC_SNMP_APPLY, IDC_SNMP_CANCEL, IDC_SNMP_HOST_DELETE, IDC_SNMP_HOST_REFRESH})
        GetDlgItem(nId)->EnableWindow(bEnable);
}

void CSNMPHost::OnRefresh()
{
    EnableButtons(FALSE);
    m_rowsBuilding.Begin();
    Sleep(kRefreshPauseMs);
    m_cSNMPConfig.StartHostWalk();
}

LRESULT CSNMPHost::OnLogicNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 0) {
        // A null lParam adds no row.
        const auto* pInfo = reinterpret_cast<const SNMP_host_info*>(lParam);
        if (pInfo == nullptr)
            return 0;
        std::string strAddress = (*pInfo)[0];
        // Only a colon address that is also link-local gets slot 4 appended after '%', so the
        // row's address text carries its interface.
        if (strAddress.find(':') != std::string::npos && CSNMPConfig::IsLinkLocal(strAddress)) {
            strAddress += '%';
            strAddress += (*pInfo)[4];
        }
        // Slot 5 is the row's key, and slots 2 and 3 fill the version and name columns. Slot 1 is
        // not shown.
        m_rowsBuilding.Add((*pInfo)[5], {strAddress, (*pInfo)[2], (*pInfo)[3]}, (*pInfo)[6]);
        return 0;
    }
    if (wParam == 1) {
        m_rowsBuilding.End(m_listHosts, lParam, "the trap host list");
        EnableButtons(TRUE);
    }
    return 0;
}

void CSNMPHost::OnApply()
{
    // What the edit shows now is what is checked, also when it kept the focus.
    m_editAddress.OnKillFocus(nullptr);
    // Status 1 means a valid address and 0 an invalid one. Any other value is a zone problem,
    // which the edit reports itself.
    if (m_editAddress.m_nStatus != 1) {
        if (m_editAddress.m_nStatus == 0)
            AfxMessageBox("Invalid Host IP.");
        else
            m_editAddress.ShowZoneError();
        return;
    }
    std::string strAddress = m_editAddress.m_strAddress;
    // Address type "2" is compressed before the link-local test and the entry label. The row index
    // below comes from the edit, not from this string.
    if (m_editAddress.m_strAddrType == "2")
        strAddress = CUtils::CompressIPv6(strAddress);
    // The interface name is checked only for a link-local address.
    if (CSNMPConfig::IsLinkLocal(strAddress) && !CSNMPConfig::HasNoSpecialChars(m_editAddress.m_strZone)) {
        AfxMessageBox("Invalid Interface Name. ");
        return;
    }
    // The duplicate and the count are judged on a list read whole; the
    // duplicate by the rows' own indexes, of any status.
    if (!CReadReport::Require(m_rowsBuilding.HaveList(), "the trap host list"))
        return;
    // GetOidIndex sets the address length too.
    const std::string strAddressIndex = m_editAddress.GetOidIndex();
    // The index combines the address length set by GetOidIndex, that OID index and the address
    // type.
    const std::string strIndex =
        CSNMPConfig::HostIndex(m_editAddress.m_nAddrLength, strAddressIndex, m_editAddress.m_strAddrType);
    if (m_rowsBuilding.HasRow(strIndex)) {
        AfxMessageBox("This IP Address has used,please enter other IP Address");
        return;
    }
    // Trimmed first, so a name of only spaces counts as empty.
    const std::string strName = CSNMPConfig::Trimmed(m_editName.GetWindowText());
    if (strName.empty()) {
        AfxMessageBox("The Community String or SNMPv3 User Name can not be empty.");
        return;
    }
    if (!CSNMPConfig::HasNoSpecialChars(strName)) {
        AfxMessageBox("Invalid Community String/SNMPv3 User Name. ");
        return;
    }
    // No selection (-1) counts as the first entry and gives "1".
    const std::string strVersion = std::to_string(std::max(m_comboVersion.GetCurSel(), 0) + 1);
    // Judged last, after the address and name checks, on the rows from the last completed walk.
    if (m_listHosts.GetItemCount() >= kMaxHosts) {
        AfxMessageBox("Maximum number of Host Entry is 10.");
        return;
    }

    const std::string strOid = kHostRowStatus + "." + strIndex;
    // Set before CreateRow, whose callback writes the host.
    m_cSNMPConfig.m_pAddressEdit = &m_editAddress;
    CWriteReport report;
    // The inputs are cleared only when CreateRow returns true. The refresh below depends only on
    // ReadAfterWrite.
    if (m_cSNMPConfig.CreateRow(report, strOid, "trap host entry " + strAddress,
                                [&] { return m_cSNMPConfig.WriteHost(report, strName, strIndex, strVersion); }))
        ClearInputs();
    if (m_rowsBuilding.ReadAfterWrite(report))
        OnRefresh();
}

void CSNMPHost::OnDelete()
{
    // By the row's own index (CAgentTableRows), never one rebuilt from text.
    std::string strIndex;
    const int nItem = m_rowsBuilding.Selected(m_listHosts, strIndex);
    if (nItem < 0) {
        AfxMessageBox("Please Selecte the Item you would delete");
        return;
    }
    // The label takes column 0, which for a link-local host includes its "%" interface suffix.
    if (m_cSNMPConfig.DeleteListedRow(m_rowsBuilding, kHostRowStatus + strIndex,
                                      "trap host entry " + m_listHosts.GetItemText(nItem, 0)))
        OnRefresh();
}

void CSNMPHost::ClearInputs()
{
    m_editAddress.SetWindowText("");
    m_comboVersion.SetCurSel(0);
    m_editName.SetWindowText("");
}

void CSNMPHost::OnCancelInput()
{
    ClearInputs();
    OnRefresh();
}

void CSNMPHost::OnClose()
{
    // Ends the dialog through OnOK, where the other SNMP dialogs here use OnCancel.
    OnOK();
}

void CSNMPHost::OnAdd() {}
