/*
 * Shows one trunk's ID, channel mode and member ports, and lets the user change the members, with
 * one numbered label and checkbox per port made at run time for g_nPortCount. OnInitDialog sizes
 * the per-port vectors before CreatePortControls and ShowTrunk use them. ShowTrunk fills the
 * fields from m_strTrunkID, m_strChannelMode and m_strPortMember, and OnPortCheck keeps
 * m_pPortSelected in step with the boxes. OK checks the mode, the member count and m_TrunkValid's
 * rule, then writes the members as a hex port mask; only a successful write sets m_strMemberMask
 * and closes the dialog.
 */
#include "features/ports_vlans/CKSXTrunkPort.h"

#include "common/CUtils.h"
#include "common/CWriteReport.h"
#include "common/Globals.h"
#include "features/ports_vlans/PortGridLayout.h"
#include "platform/system/DebugTrace.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "resources/main.h"
#include "resources/ports_vlans.h"

#include <cstdlib>

namespace {

// OK and Cancel keep to the lower right corner, the Port Member box grows both
// ways, the Trunk box grows in width, and the mode label and field follow the
// right edge.
const LxLayoutItem kTrunkLayout[] = {
    {IDOK, 2, 100},
    {IDCANCEL, 2, 100},
    {IDC_TRUNK_MEMBER_PORTS, 5, 100},
    {IDC_TRUNK_MEMBER_GROUP, 3, 100},
    {IDC_TRUNK_MEMBER_MODE_LABEL, 0, 100},
    {IDC_TRUNK_MEMBER_MODE, 0, 100},
};

// Window size (pixels) by port count; other counts keep the template's size.
const WindowSize kTrunkWindowSizes[] = {
    {10, 520, 275}, {16, 447, 275}, {20, 550, 255}, {24, 550, 275}, {28, 580, 275}, {48, 520, 330}, {52, 560, 330},
};

// Per-port controls, pixels in the dialog's client area.
constexpr int kPortLeft = 55;
// Labels are kPortWidth wide and columns step by kPortWidth + m_nPortGap: with 16 ports the gap is
// 4, so port 3 sits at x = 55 + 2 * 21 = 97.
constexpr int kPortWidth = 17;
constexpr int kCheckWidth = 20;
constexpr int kTrunkLabelTop = 125;
constexpr int kCheckTop = 140;
constexpr int kCheckBottom = 160;
// Pixels the second row of ports sits below the first.
constexpr int kTrunkSecondRowOffset = 45;

} // namespace

BEGIN_MESSAGE_MAP(CKSXTrunkPort, ClxDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_TRUNK_MEMBER_CHECK_FIRST, IDC_TRUNK_MEMBER_CHECK_LAST, OnPortCheck)
END_MESSAGE_MAP()

CKSXTrunkPort::CKSXTrunkPort(CWnd* pParent) : ClxDialog(IDD_TRUNK_MEMBER, pParent) {}

// Destroys the window of each run-time control; the unique_ptrs then free the objects.
CKSXTrunkPort::~CKSXTrunkPort()
{
    for (auto& pCheck : m_pPortCheck)
        pCheck->DestroyWindow();
    for (auto& pLabel : m_pPortLabel)
        pLabel->DestroyWindow();
}

void CKSXTrunkPort::DoDataExchange(CDataExchange* pDX)
{
    ClxDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TRUNK_MEMBER_MODE, m_editMode);
    DDX_Control(pDX, IDC_TRUNK_MEMBER_ID, m_editTrunkId);
}

BOOL CKSXTrunkPort::OnInitDialog()
{
    ClxDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);
    SetWindowText("Trunk member");

    // A negative port count gives empty vectors, so no port controls are made.
    const size_t nPorts = static_cast<size_t>(std::max(g_nPortCount, 0));
    m_pPortCheck.clear();
    m_pPortLabel.clear();
    for (size_t i = 0; i < nPorts; ++i) {
        m_pPortCheck.push_back(std::make_unique<CButton>());
        m_pPortLabel.push_back(std::make_unique<CStatic>());
    }
    // 1 at index port - 1 where that port is a member, else 0.
    m_pPortSelected.assign(nPorts, 0);

    SetLayout(kTrunkLayout, static_cast<int>(std::size(kTrunkLayout)));
    for (const WindowSize& size : kTrunkWindowSizes)
        if (size.nPorts == g_nPortCount)
            MoveWindow(200, 200, size.nWidth, size.nHeight);

    CreatePortControls();

    // If Init fails, ShowTrunk never runs and every box stays unchecked.
    if (m_TrunkValid.Init())
        ShowTrunk();
    else
        AfxMessageBox("TrunkValid Init Error !", MB_OK);
    return TRUE;
}

void CKSXTrunkPort::CreatePortControls()
{
    // By default all ports share one row with no extra gap; 10, 16 and 20 ports widen the gap, and
    // 48 and 52 ports split into two rows of 24 and 26.
    int nPerRow = g_nPortCount;
    m_nPortGap = 0;
    switch (g_nPortCount) {
    case 10:
        m_nPortGap = 25;
        break;
    case 16:
        m_nPortGap = 4;
        break;
    case 20:
        m_nPortGap = 6;
        break;
    case 48:
        nPerRow = 24;
        break;
    case 52:
        nPerRow = 26;
        break;
    default:
        break;
    }
    for (int i = 0; i < g_nPortCount; ++i) {
        // Only row 1 is offset: with 48 ports, i = 29 gives 29 / 24 = 1, so port 30 goes 45 pixels
        // lower.
        m_nRowOffset = nPerRow > 0 && i / nPerRow == 1 ? kTrunkSecondRowOffset : 0;
        CreatePortControl(IDC_TRUNK_MEMBER_CHECK_FIRST + i, IDC_TRUNK_MEMBER_LABEL_FIRST + i, i + 1);
    }
}

void CKSXTrunkPort::CreatePortControl(int nCheckId, int nLabelId, int nPort)
{
    const size_t nIndex = static_cast<size_t>(nPort - 1);
    if (nIndex >= m_pPortCheck.size())
        return;
    // A second-row port drops the first row's count: port 30 of 48 gets column 29 - 24 = 5, x = 55
    // + 5 * 17 = 140.
    int nColumn = nPort - 1;
    if (m_nRowOffset != 0)
        nColumn -= g_nPortCount == 48 ? 24 : g_nPortCount == 52 ? 26 : 0;
    const int x = kPortLeft + nColumn * (kPortWidth + m_nPortGap);

    // A control whose id already exists in the dialog is not made again.
    if (GetDlgItem(nLabelId) == nullptr) {
        const CRect rcLabel(x, kTrunkLabelTop + m_nRowOffset, x + kPortWidth, kCheckTop + m_nRowOffset);
        m_pPortLabel[nIndex]->Create(std::to_string(nPort).c_str(), WS_CHILD | SS_CENTER | SS_SUNKEN, rcLabel, this,
                                     static_cast<UINT>(nLabelId));
        m_pPortLabel[nIndex]->ShowWindow(SW_SHOW);
    }
    if (GetDlgItem(nCheckId) == nullptr) {
        const CRect rcCheck(x, kCheckTop + m_nRowOffset, x + kCheckWidth, kCheckBottom + m_nRowOffset);
        m_pPortCheck[nIndex]->Create("", WS_CHILD | BS_AUTOCHECKBOX, rcCheck, this, static_cast<UINT>(nCheckId));
        m_pPortCheck[nIndex]->ShowWindow(SW_SHOW);
    }
}

void CKSXTrunkPort::ShowTrunk()
{
    m_editTrunkId.SetWindowText(m_strTrunkID);
    m_editMode.SetWindowText(m_strChannelMode);
    // Cleared first, so a port missing from the member list shows unchecked.
    std::fill(m_pPortSelected.begin(), m_pPortSelected.end(), 0);
    ParseMemberList();
    for (size_t i = 0; i < m_pPortCheck.size(); ++i)
        m_pPortCheck[i]->SetCheck(m_pPortSelected[i] == 1 ? BST_CHECKED : BST_UNCHECKED);
}

// m_strPortMember is read as comma-separated port numbers: "3,5" marks indices 2 and 4. A text
// atoi reads as 0, or a number outside 1..port count, is skipped, and a repeated number changes
// nothing.
void CKSXTrunkPort::ParseMemberList()
{
    size_t start = 0;
    while (start < m_strPortMember.size()) {
        size_t comma = m_strPortMember.find(',', start);
        if (comma == std::string::npos)
            comma = m_strPortMember.size();
        const int nPort = std::atoi(m_strPortMember.substr(start, comma - start).c_str());
        if (nPort >= 1 && nPort <= static_cast<int>(m_pPortSelected.size()))
            m_pPortSelected[static_cast<size_t>(nPort - 1)] = 1;
        start = comma + 1;
    }
}

void CKSXTrunkPort::OnPortCheck(UINT nID)
{
    // The first check id maps to port 1.
    const int nPort = static_cast<int>(nID) - (IDC_TRUNK_MEMBER_CHECK_FIRST - 1);
    if (nPort < 1 || nPort > static_cast<int>(m_pPortSelected.size()))
        return;
    const size_t nIndex = static_cast<size_t>(nPort - 1);
    m_pPortSelected[nIndex] = m_pPortCheck[nIndex]->GetCheck() == BST_CHECKED ? 1 : 0;
}

void CKSXTrunkPort::OnOK()
{
    m_strMemberMask.clear();
    const std::string strTrunkId = m_editTrunkId.GetWindowText();
    // The mode is written with the members: only one of the two a trunk with
    // members can have, never one made up for a mode not given.
    const std::string strModeText = m_editMode.GetWindowText();
    // "LACP" becomes "1" and "Static" becomes "2"; any other text gives an empty mode, which is
    // refused.
    const std::string strMode = strModeText == "LACP" ? "1" : strModeText == "Static" ? "2" : std::string();
    if (strMode.empty()) {
        AfxMessageBox("Please select the Channel Mode (LACP or Static) first.", MB_OK);
        return;
    }

    std::vector<int> flags(m_pPortSelected.size(), 0);
    int nCount = 0;
    for (size_t i = 0; i < flags.size(); ++i) {
        flags[i] = m_pPortSelected[i] != 0 ? 1 : 0;
        nCount += flags[i];
    }
    // From 2 to 8 members are allowed, both ends included.
    if (nCount < 2) {
        AfxMessageBox("The mininum port members for an aggregated link is 2 !", MB_OK);
        return;
    }
    if (nCount > 8) {
        AfxMessageBox("The maxinum port member for an aggregated link is exceeded !", MB_OK);
        return;
    }

    // The selection is lent to m_TrunkValid only for this check and is detached again with nullptr
    // before the result is used.
    m_TrunkValid.SetSelection(&m_pPortSelected, m_strPortMember);
    const bool bAdmitted = m_TrunkValid.CheckTrunkMembers();
    m_TrunkValid.SetSelection(nullptr, m_strPortMember);
    if (!bAdmitted) {
        OutputDebugString("ture or faulse");
        return;
    }

    std::string strMask;
    // The per-port flags become a hex mask, which is padded before the write.
    CUtils::PortFlagsToHex(flags, strMask);
    CUtils::PadHexPortMask(strMask);
    CWriteReport report;
    // A return of 0 means the write failed; m_strMemberMask then stays as cleared on entry.
    if (m_TrunkValid.WriteTrunk(strMode, strMask, strTrunkId, report) == 0) {
        // The picker stays open with the user's choice, which OK writes whole.
        report.Report();
        report.ForgetReads(m_bListedTrunkCurrent);
        return;
    }
    // Set only here, so a caller sees the mask only after a successful write.
    m_strMemberMask = strMask;
    ClxDialog::OnOK();
}

BOOL CKSXTrunkPort::DestroyWindow()
{
    OutputDebugString("==================DestroyWindow===============");
    // m_TrunkValid is closed before the window goes.
    m_TrunkValid.Close();
    return ClxDialog::DestroyWindow();
}
