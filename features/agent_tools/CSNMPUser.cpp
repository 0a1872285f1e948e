/*
 * Dialog over the agent's SNMP user table. A refresh walks the table, with rows arriving as
 * WM_LOGIC_NOTIFY wParam 111 and the end as wParam 1. A user is keyed by name and version; its
 * group, its auth protocol and password, and its priv protocol and password are written through
 * CreateRow's callback. The encryption box is usable only for V3, and checking it opens the
 * protocol combos and passwords. Without it, both protocols are sent as "None" with empty
 * passwords. ResetForm returns every field and control to its starting state.
 */
#include "features/agent_tools/CSNMPUser.h"

#include "common/CModuleBase.h"
#include "common/ComboText.h"
#include "common/ListColumn.h"
#include "features/agent_tools/SNMP_user_info.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/system/DebugTrace.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "platform/ui/MessageBox.h"
#include "resources/main.h"
#include "resources/snmp_agent.h"

#include <initializer_list>
#include <iterator>

namespace {

constexpr int kMaxUsers = 50;
// Index of "V3" in kUserVersions.
constexpr int kVersionV3 = 2;
// Index of "DES" in kPrivProtocols, the only privacy choice that takes a password.
constexpr int kPrivDes = 0;

// Row-status column of the user table; a row's OID is this prefix followed by the name-and-version
// index.
const std::string kUserRowStatus = KorvelOid("10.76.19.1.25.2.1.1.8");

// Column order matches slots 0, 1, 2, 3 and 5 of SNMP_user_info taken in OnLogicNotify.
constexpr ListColumn kUserColumns[] = {
    {"User Name", 100}, {"Group Name", 100}, {"SNMP Version", 100}, {"Auth Protocol", 105}, {"Priv-Protocol", 105}};

const char* const kUserVersions[] = {"V1", "V2c", "V3"};
const char* const kAuthProtocols[] = {"MD5", "SHA"};
const char* const kPrivProtocols[] = {"DES", "None"};

} // namespace

BEGIN_MESSAGE_MAP(CSNMPUser, CDialog)
    ON_MESSAGE(WM_LOGIC_NOTIFY, OnLogicNotify)
    ON_BN_CLICKED(IDC_SNMP_APPLY, OnApply)
    ON_BN_CLICKED(IDC_SNMP_USER_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_SNMP_USER_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_SNMP_USER_CANCEL, OnCancelInput)
    ON_BN_CLICKED(IDC_SNMP_USER_CLOSE, OnClose)
    ON_BN_CLICKED(IDC_SNMP_USER_ENCRYPTED, OnEncryptedClicked)
    ON_CBN_SELCHANGE(IDC_SNMP_USER_VERSION, OnVersionChange)
    ON_CBN_SELCHANGE(IDC_SNMP_USER_PRIV_PROTOCOL, OnPrivProtocolChange)
END_MESSAGE_MAP()

CSNMPUser::CSNMPUser(CWnd* pParent) : CDialog(IDD_SNMP_USER, pParent) {}

CSNMPUser::~CSNMPUser() = default;

BOOL CSNMPUser::DestroyWindow()
{
    OutputDebugString("==================DestroyWindow===============");
    m_cSNMPConfig.CloseAll();
    return CDialog::DestroyWindow();
}

void CSNMPUser::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SNMP_USER_LIST, m_listUsers);
    DDX_Control(pDX, IDC_SNMP_USER_NAME, m_editName);
    DDX_Control(pDX, IDC_SNMP_USER_GROUP, m_editGroup);
    DDX_Control(pDX, IDC_SNMP_USER_VERSION, m_comboVersion);
    DDX_Control(pDX, IDC_SNMP_USER_ENCRYPTED, m_checkEncrypted);
    DDX_Control(pDX, IDC_SNMP_USER_AUTH_PROTOCOL, m_comboAuth);
    DDX_Control(pDX, IDC_SNMP_USER_AUTH_PASSWORD, m_editAuthPassword);
    DDX_Control(pDX, IDC_SNMP_USER_PRIV_PROTOCOL, m_comboPriv);
    DDX_Control(pDX, IDC_SNMP_USER_PRIV_PASSWORD, m_editPrivPassword);
}

BOOL CSNMPUser::OnInitDialog()
{
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);

    InsertListColumns(m_listUsers, kUserColumns, LVCFMT_LEFT);
    m_listUsers.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    for (const char* pszText : kUserVersions)
        m_comboVersion.AddString(pszText);
    for (const char* pszText : kAuthProtocols)
        m_comboAuth.AddString(pszText);
    for (const char* pszText : kPrivProtocols)
        m_comboPriv.AddString(pszText);
    // The passwords get no limit here; OnApply checks their length by protocol.
    m_editName.LimitText(CSNMPConfig::kNameLength);
    m_editGroup.LimitText(CSNMPConfig::kNameLength);
    // Runs before the first walk, leaving V1 selected and every encryption control disabled and
    // unchecked.
    ResetForm();
    m_cSNMPConfig.m_hOwnerWnd = GetSafeHwnd();
    OnRefresh();
    return TRUE;
}

void CSNMPUser::ResetForm()
{
    for (CEdit* pEdit : {&m_editName, &m_editGroup, &m_editAuthPassword, &m_editPrivPassword})
        pEdit->SetWindowText("");
    for (CComboBox* pBox : {&m_comboVersion, &m_comboAuth, &m_comboPriv})
        pBox->SetCurSel(0);
    // The explicit list type is needed because the pointers are to different control types.
    for (CWnd* pWnd : std::initializer_list<CWnd*>{&m_comboAuth, &m_comboPriv, &m_editAuthPassword, &m_editPrivPassword,
                                                   &m_checkEncrypted})
        pWnd->EnableWindow(FALSE);
    m_checkEncrypted.SetCheck(BST_UNCHECKED);
}

void CSNMPUser::EnableButtons(BOOL bEnable)
{
    for (int nId : {IDC_SNMP_APPLY, IDC_SNMP_USER_CANCEL, IDC_SNMP_USER_DELETE, IDC_SNMP_USER_REFRESH})
        GetDlgItem(nId)->EnableWindow(bEnable);
}

void CSNMPUser::OnRefresh()
{
    EnableButtons(FALSE);
    m_rowsBuilding.Begin();
    m_cSNMPConfig.StartUserWalk();
}

LRESULT CSNMPUser::OnLogicNotify(WPARAM wParam, LPARAM lParam)
{
    // Rows come with wParam 111: slot 7 is the row's key, slots 0 to 3 and 5 are the column texts,
    // and slot 8 goes as the third argument. Slots 4 and 6 are not shown, and a null lParam adds
    // nothing.
    if (wParam == 111) {
        const auto* pInfo = reinterpret_cast<const SNMP_user_info*>(lParam);
        if (pInfo != nullptr)
            m_rowsBuilding.Add((*pInfo)[7], {(*pInfo)[0], (*pInfo)[1], (*pInfo)[2], (*pInfo)[3], (*pInfo)[5]},
                               (*pInfo)[8]);
    } else if (wParam == 1) {
        // Ends the walk with the list and lParam; the buttons come back whatever End makes of it.
        m_rowsBuilding.End(m_listUsers, lParam, "the user list");
        EnableButtons(TRUE);
    }
    return 0;
}

// Shows the message, then focuses the edit and selects all its text (0 to -1) so the password can
// be retyped at once.
void CSNMPUser::RefusePassword(CEdit& edit, const char* pszMessage)
{
    AfxMessageBox(pszMessage);
    edit.SetFocus();
    edit.SetSel(0, -1);
}

void CSNMPUser::OnApply()
{
    // Trimmed first, so a name of only spaces counts as empty.
    const std::string strName = CSNMPConfig::Trimmed(m_editName.GetWindowText());
    if (strName.empty()) {
        AfxMessageBox("Please enter valid User Name ");
        return;
    }
    if (!CSNMPConfig::HasNoSpecialChars(strName)) {
        AfxMessageBox("Invalid User Name .");
        return;
    }
    const std::string strGroup = CSNMPConfig::Trimmed(m_editGroup.GetWindowText());
    if (strGroup.empty()) {
        AfxMessageBox("Please enter valid Group Name ");
        return;
    }
    if (!CSNMPConfig::HasNoSpecialChars(strGroup)) {
        AfxMessageBox("Invalid Group Name.");
        return;
    }
    const std::string strVersion = Selection(m_comboVersion);
    // The duplicate and the count are judged on a list read whole; the
    // duplicate by the rows' own indexes, of any status.
    if (!CReadReport::Require(m_rowsBuilding.HaveList(), "the user list"))
        return;
    // Name and version form the key, the same pair the row OID below is built from, so the check
    // and the create agree.
    if (m_rowsBuilding.HasRow(CSNMPConfig::NameModelIndex(strName, strVersion))) {
        AfxMessageBox("This User Entry already exists.");
        return;
    }
    // Counts the rows on show from the last completed walk; 50 rows refuse a 51st.
    if (m_listUsers.GetItemCount() >= kMaxUsers) {
        AfxMessageBox("Maximum number of User Entry is 50.");
        return;
    }

    // Kept when the box is unchecked: both protocols go as "None" and both passwords as empty.
    std::string strAuth = "None";
    std::string strAuthPassword;
    std::string strPriv = "None";
    std::string strPrivPassword;
    // Only the check mark decides. OnVersionChange disables the box without clearing it, so a box
    // checked under V3 still counts here after the version is changed.
    if (m_checkEncrypted.GetCheck() == BST_CHECKED) {
        strAuth = Selection(m_comboAuth);
        strAuthPassword = CSNMPConfig::Trimmed(m_editAuthPassword.GetWindowText());
        if (strAuthPassword.empty()) {
            AfxMessageBox("Auth-Protocol Password can't be empty.");
            return;
        }
        // MD5 allows up to 32 characters and SHA up to 40; e.g. a 33-character password passes SHA
        // but not MD5.
        if (strAuth == "MD5" && strAuthPassword.size() > 32) {
            RefusePassword(m_editAuthPassword, " MD5 Max. Password length is 32.");
            return;
        }
        if (strAuth == "SHA" && strAuthPassword.size() > 40) {
            RefusePassword(m_editAuthPassword, " SHA Max. Password length is 40.");
            return;
        }
        strPriv = Selection(m_comboPriv);
        // With "None" the privacy password edit is not read at all.
        if (strPriv == "DES") {
            strPrivPassword = CSNMPConfig::Trimmed(m_editPrivPassword.GetWindowText());
            if (strPrivPassword.empty()) {
                AfxMessageBox("Priv-Protocol Password can't be empty.");
                return;
            }
            if (strPrivPassword.size() > 32) {
                RefusePassword(m_editPrivPassword, " DES Max. Password length is 32.");
                return;
            }
        }
    }

    const std::string strOid = kUserRowStatus + CSNMPConfig::NameModelIndex(strName, strVersion);
    CWriteReport report;
    // The form is reset only when CreateRow returns true.
    if (m_cSNMPConfig.CreateRow(report, strOid, "user entry \"" + strName + "\"", [&] {
            return m_cSNMPConfig.WriteUser(report, strName, strVersion, strGroup, strAuth, strAuthPassword, strPriv,
                                           strPrivPassword);
        }))
        ResetForm();
    // ReadAfterWrite, given the report, decides whether the list is walked again.
    if (m_rowsBuilding.ReadAfterWrite(report))
        OnRefresh();
}

void CSNMPUser::OnDelete()
{
    // By the row's own index (CAgentTableRows), never one rebuilt from text.
    std::string strIndex;
    // Returns the list item and fills strIndex with that row's stored index; a negative result
    // means nothing is selected.
    const int nItem = m_rowsBuilding.Selected(m_listUsers, strIndex);
    if (nItem < 0) {
        AfxMessageBox("Please select the item would be delete!\n");
        return;
    }
    // The label takes column 0, the user name; the list is refreshed only when DeleteListedRow
    // returns true.
    if (m_cSNMPConfig.DeleteListedRow(m_rowsBuilding, kUserRowStatus + strIndex,
                                      "user entry \"" + m_listUsers.GetItemText(nItem, 0) + "\""))
        OnRefresh();
}

// Unlike ResetForm, only the encryption box is disabled here; its check mark and the enabled state
// of the other encryption controls are left as they were.
void CSNMPUser::OnCancelInput()
{
    for (CEdit* pEdit : {&m_editName, &m_editGroup, &m_editAuthPassword, &m_editPrivPassword})
        pEdit->SetWindowText("");
    for (CComboBox* pBox : {&m_comboAuth, &m_comboPriv, &m_comboVersion})
        pBox->SetCurSel(0);
    m_checkEncrypted.EnableWindow(FALSE);
    OnRefresh();
}

void CSNMPUser::OnClose()
{
    OnCancel();
}

void CSNMPUser::OnVersionChange()
{
    // Only V3 opens the encryption box; the protocol combos stay as they are until it is clicked.
    if (m_comboVersion.GetCurSel() == kVersionV3) {
        m_checkEncrypted.EnableWindow(TRUE);
    } else {
        // Leaving V3 disables the box and both combos; the password edits keep their state.
        m_checkEncrypted.EnableWindow(FALSE);
        m_comboAuth.EnableWindow(FALSE);
        m_comboPriv.EnableWindow(FALSE);
    }
}

void CSNMPUser::OnEncryptedClicked()
{
    // Checking opens both protocol combos and the auth password edit, and unchecking closes them.
    const BOOL bChecked = m_checkEncrypted.GetCheck() == BST_CHECKED ? TRUE : FALSE;
    m_comboAuth.EnableWindow(bChecked);
    m_comboPriv.EnableWindow(bChecked);
    m_editAuthPassword.EnableWindow(bChecked);
    if (m_comboPriv.GetCurSel() == kPrivDes)
        m_editPrivPassword.EnableWindow(TRUE);
}

void CSNMPUser::OnPrivProtocolChange()
{
    // The privacy password edit is open only while DES is selected.
    m_editPrivPassword.EnableWindow(m_comboPriv.GetCurSel() == kPrivDes ? TRUE : FALSE);
}
