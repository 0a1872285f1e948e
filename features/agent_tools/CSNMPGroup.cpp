/*
 * Dialog that lists the agent's SNMP group table and adds or deletes its rows. OnRefresh disables
 * the buttons, begins a fresh m_rowsBuilding and starts a walk. Each row arrives as
 * WM_LOGIC_NOTIFY wParam 0 carrying an SNMP_group_info, and wParam 1 hands the collected rows to
 * the list control and enables the buttons again. OnApply checks the form against the last whole
 * list, creates the row through the row-status column and refreshes. OnDelete removes the selected
 * row by its stored index.
 */
#include "features/agent_tools/CSNMPGroup.h"

#include "common/CModuleBase.h"
#include "common/ComboText.h"
#include "common/ListColumn.h"
#include "features/agent_tools/SNMP_group_info.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/system/DebugTrace.h"
#include "platform/system/Sleep.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/CursorIcon.h"
#include "platform/ui/MessageBox.h"
#include "resources/main.h"
#include "resources/snmp_agent.h"

#include <iterator>

namespace {

// Pause between a successful write in OnApply and the walk that follows it.
constexpr DWORD kRefreshAfterWritePauseMs = 50;
constexpr int kMaxGroups = 50;
// Index of "v3" in kModels; the level combo is usable only for that selection.
constexpr int kModelV3 = 2;

// Row-status column of the group table; a row's OID is this prefix followed by its index.
const std::string kGroupRowStatus = KorvelOid("10.76.19.1.25.3.1.1.7");

// Column order matches the six text slots, 0 to 5, taken from SNMP_group_info in OnLogicNotify.
constexpr ListColumn kGroupColumns[] = {{"Group Name", 100},  {"Read View", 100},      {"Write View", 100},
                                        {"Notify View", 100}, {"Security Model", 100}, {"Security Level", 100}};
// The combos list these in this order, so OnModelChange can compare the selected index with
// kModelV3.
const char* const kModels[] = {"v1", "v2c", "v3"};
const char* const kLevels[] = {"NoAuthNoPriv", "AuthNoPriv", "AuthPriv"};

} // namespace

BEGIN_MESSAGE_MAP(CSNMPGroup, CDialog)
    ON_MESSAGE(WM_LOGIC_NOTIFY, OnLogicNotify)
    ON_BN_CLICKED(IDC_SNMP_GROUP_APPLY, OnApply)
    ON_BN_CLICKED(IDC_SNMP_GROUP_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_SNMP_GROUP_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_SNMP_GROUP_CANCEL, OnCancelInput)
    ON_BN_CLICKED(IDC_SNMP_GROUP_CLOSE, OnClose)
    ON_CBN_SELCHANGE(IDC_SNMP_GROUP_MODEL, OnModelChange)
END_MESSAGE_MAP()

CSNMPGroup::CSNMPGroup(CWnd* pParent) : CDialog(IDD_SNMP_GROUP, pParent) {}

CSNMPGroup::~CSNMPGroup() = default;

BOOL CSNMPGroup::DestroyWindow()
{
    OutputDebugString("==================DestroyWindow===============");
    m_cSNMPConfig.CloseAll();
    return CDialog::DestroyWindow();
}

void CSNMPGroup::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SNMP_GROUP_LIST, m_listGroups);
    DDX_Control(pDX, IDC_SNMP_GROUP_NAME, m_editName);
    DDX_Control(pDX, IDC_SNMP_GROUP_READ_VIEW, m_editReadView);
    DDX_Control(pDX, IDC_SNMP_GROUP_WRITE_VIEW, m_editWriteView);
    DDX_Control(pDX, IDC_SNMP_GROUP_NOTIFY_VIEW, m_editNotifyView);
    DDX_Control(pDX, IDC_SNMP_GROUP_MODEL, m_comboModel);
    DDX_Control(pDX, IDC_SNMP_GROUP_LEVEL, m_comboLevel);
}

BOOL CSNMPGroup::OnInitDialog()
{
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);

    InsertListColumns(m_listGroups, kGroupColumns, LVCFMT_LEFT);
    m_listGroups.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    for (const char* pszText : kModels)
        m_comboModel.AddString(pszText);
    for (const char* pszText : kLevels)
        m_comboLevel.AddString(pszText);
    m_comboModel.SetCurSel(0);
    m_comboLevel.SetCurSel(0);
    // Starts disabled because the model starts at v1.
    m_comboLevel.EnableWindow(FALSE);
    // All four text fields share the same length limit.
    for (CEdit* pEdit : {&m_editName, &m_editReadView, &m_editWriteView, &m_editNotifyView})
        pEdit->LimitText(CSNMPConfig::kNameLength);
    m_cSNMPConfig.m_hOwnerWnd = GetSafeHwnd();
    // The first walk starts once the owner handle is set; the buttons stay off until it ends.
    OnRefresh();
    return TRUE;
}

void CSNMPGroup::EnableButtons(BOOL bEnable)
{
    for (int nId : {IDC_SNMP_GROUP_APPLY, IDC_SNMP_GROUP_CANCEL, IDC_SNMP_GROUP_DELETE, IDC_SNMP_GROUP_REFRESH})
        GetDlgItem(nId)->EnableWindow(bEnable);
}

void CSNMPGroup::OnRefresh()
{
    EnableButtons(FALSE);
    m_rowsBuilding.Begin();
    m_cSNMPConfig.StartGroupWalk();
}

LRESULT CSNMPGroup::OnLogicNotify(WPARAM wParam, LPARAM lParam)
{
    // wParam 0 is one row: slot 6 is its key, slots 0 to 5 are the six column texts, and slot 7
    // goes as the third argument. A null lParam adds nothing.
    if (wParam == 0) {
        const auto* pInfo = reinterpret_cast<const SNMP_group_info*>(lParam);
        if (pInfo != nullptr)
            m_rowsBuilding.Add((*pInfo)[6],
                               {(*pInfo)[0], (*pInfo)[1], (*pInfo)[2], (*pInfo)[3], (*pInfo)[4], (*pInfo)[5]},
                               (*pInfo)[7]);
    } else if (wParam == 1) {
        // wParam 1 ends the walk, and End is given lParam along with the list. The buttons come
        // back whatever End makes of it.
        m_rowsBuilding.End(m_listGroups, lParam, "the group list");
        EnableButtons(TRUE);
    }
    return 0;
}

void CSNMPGroup::OnApply()
{
    CWaitCursor wait;
    const std::string strName = m_editName.GetWindowText();
    if (strName.empty()) {
        AfxMessageBox("Please enter valid group name!");
        return;
    }
    if (!CSNMPConfig::HasNoSpecialChars(strName)) {
        AfxMessageBox("Invalid Group Name.");
        return;
    }
    // The shown text of the selection, e.g. "v3".
    const std::string strModel = Selection(m_comboModel);
    // The duplicate and the count are judged on a list read whole; the
    // duplicate by the rows' own indexes, of any status: a row of the name
    // and model, whatever its level.
    if (!CReadReport::Require(m_rowsBuilding.HaveList(), "the group list"))
        return;
    // The key uses name and model only, so "g1" under v3 counts as a duplicate whatever level the
    // existing row has.
    if (m_rowsBuilding.HasRow(CSNMPConfig::NameModelIndex(strName, strModel))) {
        AfxMessageBox("This Group Entry already exists.");
        return;
    }
    // Counts the rows on show, which come from the last completed walk; 50 rows refuse a 51st.
    if (m_listGroups.GetItemCount() >= kMaxGroups) {
        AfxMessageBox("Maximum number of Group Entry is 50.");
        return;
    }

    const std::string strLevel = Selection(m_comboLevel);
    // The row's OID carries name, model and level, while the duplicate check above uses name and
    // model only.
    const std::string strOid = kGroupRowStatus + CSNMPConfig::GroupIndex(strName, strModel, strLevel);
    CWriteReport report;
    // CreateRow gets a label for its messages and a callback that writes the columns. The form is
    // cleared only when it returns true.
    if (m_cSNMPConfig.CreateRow(report, strOid, "group entry \"" + strName + "\"", [&] {
            return m_cSNMPConfig.WriteGroup(report, strName, strModel, strLevel, m_editReadView.GetWindowText(),
                                            m_editWriteView.GetWindowText(), m_editNotifyView.GetWindowText());
        })) {
        ClearForm();
        m_comboLevel.EnableWindow(FALSE);
    }
    // This runs whether or not the create succeeded; ReadAfterWrite, given the report, decides
    // whether the refresh happens.
    if (!m_rowsBuilding.ReadAfterWrite(report))
        return;
    Sleep(kRefreshAfterWritePauseMs);
    OnRefresh();
}

void CSNMPGroup::OnDelete()
{
    // By the row's own index (CAgentTableRows), never one rebuilt from text.
    std::string strIndex;
    // Returns the list item and fills strIndex with the index stored for that row. A negative
    // result means nothing is selected.
    const int nItem = m_rowsBuilding.Selected(m_listGroups, strIndex);
    if (nItem < 0) {
        AfxMessageBox("Please select the item would be delete!\n");
        return;
    }
    // The label takes column 0, the group name. The list is refreshed only when DeleteListedRow
    // returns true.
    if (m_cSNMPConfig.DeleteListedRow(m_rowsBuilding, kGroupRowStatus + strIndex,
                                      "group entry \"" + m_listGroups.GetItemText(nItem, 0) + "\""))
        OnRefresh();
}

void CSNMPGroup::ClearForm()
{
    for (CEdit* pEdit : {&m_editName, &m_editReadView, &m_editWriteView, &m_editNotifyView})
        pEdit->SetWindowText("");
    m_comboModel.SetCurSel(0);
    m_comboLevel.SetCurSel(0);
}

void CSNMPGroup::OnCancelInput()
{
    ClearForm();
    // Cancel also reloads the list from the switch.
    OnRefresh();
}

void CSNMPGroup::OnClose()
{
    OnCancel();
}

void CSNMPGroup::OnModelChange()
{
    // The level is still read in OnApply when disabled, so a v1 or v2c group is written with
    // whatever level is selected (NoAuthNoPriv after ClearForm).
    m_comboLevel.EnableWindow(m_comboModel.GetCurSel() == kModelV3 ? TRUE : FALSE);
}
