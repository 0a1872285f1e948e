/*
 * Builds a number label and a check box for each port when the dialog opens, sizes the window
 * around them, and starts the base's trunk walk, whose end arrives as WM_TRUNK_WALK_ABORTED. The
 * boxes keep m_nPortChecked, one flag per port, in step with their checks. Apply validates the
 * address and MAC, matches the address against the handed rows, and checks the port mask and the
 * trunk groups. After confirmation it writes the row as a series of SETs on m_cCommonSNMP, each
 * sent through SendStep, which can stop the series. Only a row that reaches activation closes the
 * dialog with IDOK.
 */
#include "features/security/CAddARPEntry.h"

#include "common/CUtils.h"
#include "common/CWriteReport.h"
#include "common/Globals.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/system/DebugTrace.h"
#include "platform/system/Sleep.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "platform/ui/MessageBox.h"
#include "resources/arp.h"
#include "resources/main.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

const std::string CAddARPEntry::kTable = KorvelOid("10.76.19.1.14.3.1.1");

namespace {

constexpr const char* kMacFormat = "Please enter correct MAC format(ex:00-00-00-00-00-01)";
constexpr const char* kConfirm = "Make sure the host IP and MAC exists or you will lose the connection.";
// Layout sizes in dialog client pixels: the label and box width, their height, and the horizontal
// step between ports.
constexpr int kLabelWidth = 16;
constexpr int kControlHeight = 17;
constexpr int kPitch = 20;
// Vertical distance between the first and second row of ports when the ports are split into two
// rows.
constexpr int kSecondRowOffset = 40;
// Milliseconds to wait after the row is created and after the ports are written, before the next
// SET.
constexpr DWORD kPause = 50;

std::string Lower(std::string text)
{
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

int ExtraGap(int nPorts)
{
    // Extra horizontal space per port for the smaller switches, so their boxes spread wider; for 8
    // ports each port takes 35 + 20 = 55 pixels.
    switch (nPorts) {
    case 16:
        return 4;
    case 10:
        return 25;
    case 8:
        return 35;
    default:
        return 0;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CAddARPEntry, ClxDialog)
    ON_BN_CLICKED(IDC_ARPADD_ALL_PORTS, OnAllPorts)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ARPADD_BOX_FIRST, IDC_ARPADD_BOX_LAST, OnPortBox)
    ON_BN_CLICKED(IDC_ARPADD_APPLY, OnApply)
    ON_BN_CLICKED(IDC_ARPADD_CANCEL, OnCancelClicked)
    ON_MESSAGE(WM_TRUNK_WALK_ABORTED, OnTrunkWalkEnd)
END_MESSAGE_MAP()

CAddARPEntry::CAddARPEntry(CWnd* pParent) : ClxDialog(IDD_ARP_ADD_ENTRY, pParent) {}

CAddARPEntry::~CAddARPEntry() = default;

std::string CAddARPEntry::ColumnOid(int nColumn, const std::string& strAddress)
{
    return kTable + "." + std::to_string(nColumn) + "." + strAddress;
}

void CAddARPEntry::SetExistingEntries(std::vector<ARP_entry_info> entries)
{
    // The flag is what lets OnApply's duplicate check run; without this call Apply is always
    // refused.
    m_Existing = std::move(entries);
    m_bExistingCurrent = true;
}

BOOL CAddARPEntry::DestroyWindow()
{
    OutputDebugString("==================DestroyWindow===============");
    // The session is closed before the window goes, and the base loses the handle, so the trunk
    // walk no longer has this window to report to.
    m_cCommonSNMP.Close();
    OutputDebugString("==================m_cCommonSNMP.Close===============");
    m_ModuleBase.SetHwnd(nullptr);
    return ClxDialog::DestroyWindow();
}

void CAddARPEntry::DoDataExchange(CDataExchange* pDX)
{
    ClxDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ARPADD_ADDRESS, m_ipAddress);
    DDX_Control(pDX, IDC_ARPADD_MAC, m_editMac);
    DDX_Control(pDX, IDC_ARPADD_ALL_PORTS, m_chkAllPorts);
}

BOOL CAddARPEntry::OnInitDialog()
{
    ClxDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);
    // One flag per port, all clear; a negative port count gives an empty vector rather than a huge
    // size.
    m_nPortChecked.assign(static_cast<size_t>(std::max(g_nPortCount, 0)), 0);
    // 17 characters is exactly the "00-00-00-00-00-01" form that CheckAddressAndMac requires.
    m_editMac.LimitText(17);
    m_editMac.SetWindowText("");
    CreatePortControls();
    // The trunk walk's end comes here: a failed one is said, and Apply is
    // refused until one has read the whole table.
    m_readReport.Begin();
    // The handle is set before the walk starts so that its end can reach OnTrunkWalkEnd.
    m_ModuleBase.SetHwnd(GetSafeHwnd());
    m_ModuleBase.StartTrunkWalk();
    return TRUE;
}

LRESULT CAddARPEntry::OnTrunkWalkEnd(WPARAM wParam, LPARAM /*lParam*/)
{
    // A nonzero wParam marks a failed walk; the failure is recorded in m_readReport.
    if (wParam != 0)
        m_readReport.Fail(CModuleBase::kTrunkGroupsWhat);
    return 0;
}

void CAddARPEntry::CreatePortControls()
{
    const auto clientRect = [this](int nID) {
        CRect rc;
        GetDlgItem(nID)->GetWindowRect(&rc);
        ScreenToClient(&rc);
        return rc;
    };
    const CRect rcPorts = clientRect(IDC_ARPADD_PORTS_LABEL);
    const int nGap = ExtraGap(g_nPortCount);
    // 48 or 52 ports are split into two rows of 24 or 26; every other count stays in one row.
    const bool bTwoRows = g_nPortCount == 48 || g_nPortCount == 52;
    const int nPerRow = bTwoRows ? g_nPortCount / 2 : g_nPortCount;

    CRect rcLastBox;
    for (int i = 0; i < g_nPortCount; ++i) {
        // The guard keeps the division away from zero.
        const int nRow = i / std::max(nPerRow, 1);
        const int e = i % std::max(nPerRow, 1);
        // Worked example with 16 ports: port 3 (e = 2) sits at left + 5 + 2 * 24.
        const int x = rcPorts.left + 5 + e * (nGap + kPitch);
        const int y = rcPorts.bottom + 6 + nRow * kSecondRowOffset;
        // Controls are created only if no child with that ID exists yet, so a second call does not
        // duplicate them.
        if (GetDlgItem(IDC_ARPADD_LABEL_FIRST + i) == nullptr) {
            auto label = std::make_unique<CStatic>();
            label->Create(std::to_string(i + 1).c_str(), WS_CHILD | WS_VISIBLE | SS_CENTER | SS_SUNKEN,
                          CRect(x, y, x + kLabelWidth, y + kControlHeight), this, IDC_ARPADD_LABEL_FIRST + i);
            m_pPortLabels.push_back(std::move(label));
        }
        // Each box sits 18 pixels below its label; the first one is one pixel narrower. The last
        // box's rectangle is kept to place the buttons.
        rcLastBox = CRect(x, y + 18, x + (i == 0 ? 15 : kLabelWidth), y + 18 + kControlHeight);
        if (GetDlgItem(IDC_ARPADD_BOX_FIRST + i) == nullptr) {
            auto box = std::make_unique<CButton>();
            box->Create("", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, rcLastBox, this, IDC_ARPADD_BOX_FIRST + i);
            m_pPortBoxes.push_back(std::move(box));
        }
    }
    // Without ports there is no last box, so the buttons, frame and window keep their template
    // layout.
    if (g_nPortCount < 1)
        return;

    // Cancel ends under the last box, Apply beside it; the frame and the
    // window grow around them.
    CRect rcCancel = clientRect(IDC_ARPADD_CANCEL);
    CRect rcApply = clientRect(IDC_ARPADD_APPLY);
    // Cancel's right edge is aligned with the last box and its top is set 5 pixels below it; Apply
    // moves by the same offset, keeping its place beside Cancel.
    const int dx = rcLastBox.right - rcCancel.right;
    const int dy = rcLastBox.bottom + 5 - rcCancel.top;
    rcCancel.OffsetRect(dx, dy);
    rcApply.OffsetRect(dx, dy);
    GetDlgItem(IDC_ARPADD_CANCEL)->MoveWindow(&rcCancel);
    GetDlgItem(IDC_ARPADD_APPLY)->MoveWindow(&rcApply);

    CRect rcFrame = clientRect(IDC_ARPADD_FRAME);
    const int nMargin = rcFrame.left;
    // The frame only grows: its right edge reaches Cancel plus the same inset the ports label has
    // inside the frame.
    rcFrame.right = std::max(rcCancel.right + (rcPorts.left - rcFrame.left), rcFrame.right);
    rcFrame.bottom = rcCancel.bottom + 10;
    GetDlgItem(IDC_ARPADD_FRAME)->MoveWindow(&rcFrame);

    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rcClient;
    GetClientRect(&rcClient);
    // The window's border and caption are added back to the frame's extent, with the frame's left
    // margin repeated on the right and at the bottom.
    const int nWidth = rcWindow.Width() - rcClient.Width() + rcFrame.right + nMargin;
    const int nHeight = rcWindow.Height() - rcClient.Height() + rcFrame.bottom + nMargin;
    SetWindowPos(nullptr, 0, 0, nWidth, nHeight, SWP_NOMOVE | SWP_NOZORDER);
}

void CAddARPEntry::OnAllPorts()
{
    const int nCheck = m_chkAllPorts.GetCheck();
    // Only created boxes are visited; the size check keeps a box without a flag from writing past
    // m_nPortChecked.
    for (size_t i = 0; i < m_pPortBoxes.size(); ++i) {
        m_pPortBoxes[i]->SetCheck(nCheck);
        if (i < m_nPortChecked.size())
            m_nPortChecked[i] = nCheck == BST_CHECKED ? 1 : 0;
    }
}

void CAddARPEntry::OnPortBox(UINT nID)
{
    // An ID below the first box wraps to a huge unsigned value and fails both checks.
    const size_t i = nID - IDC_ARPADD_BOX_FIRST;
    if (i < m_pPortBoxes.size() && i < m_nPortChecked.size())
        m_nPortChecked[i] = m_pPortBoxes[i]->GetCheck() == BST_CHECKED ? 1 : 0;
}

void CAddARPEntry::OnCancelClicked()
{
    OnCancel();
}

BOOL CAddARPEntry::CheckAddressAndMac(const std::string& strAddress, const std::string& strMac)
{
    // Any result other than 1 refuses the address with this message.
    if (CUtils::CheckIPv4Address(strAddress) != 1) {
        AfxMessageBox("Multicast IP is not allowed");
        return TRUE;
    }
    // The dash positions are read only when the length is 17, because && stops at the first false.
    bool bForm = strMac.size() == 17;
    for (size_t pos : {2, 5, 8, 11, 14})
        bForm = bForm && strMac[pos] == '-';
    std::string strDigits;
    // Characters at positions 2, 5, 8, 11 and 14 are the dashes; the other 12 are the hex digits.
    for (size_t i = 0; bForm && i < strMac.size(); ++i)
        if (i % 3 != 2)
            strDigits += strMac[i];
    bForm = bForm && strDigits.size() >= 12 && strDigits != "000000000000" &&
            strDigits.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
    if (!bForm) {
        AfxMessageBox(kMacFormat);
        return TRUE;
    }
    if (Lower(strDigits) == "ffffffffffff") {
        AfxMessageBox("Broadcast MAC is not allowed.");
        return TRUE;
    }
    // An odd first octet has the group bit set; "01-00-5E-00-00-01" is refused here. The digits
    // were checked as hex, so stoi does not throw.
    if (std::stoi(strDigits.substr(0, 2), nullptr, 16) % 2 != 0) {
        AfxMessageBox("Multicast MAC address is not allowed.");
        return TRUE;
    }
    return FALSE;
}

BOOL CAddARPEntry::CheckTrunkGroups()
{
    return m_ModuleBase.CheckTrunkConsistency(m_nPortChecked);
}

bool CAddARPEntry::SendStep(CWriteReport& report, const std::string& strWhat, const std::string& strAddress,
                            bool bCreated)
{
    if (report.Send(m_cCommonSNMP, strWhat + " of the entry " + strAddress))
        return true;
    // A row left waiting is no entry: it goes again, unless the switch is
    // silent (one time-out per action).
    if (bCreated && !report.TimedOut()) {
        // The removal goes through its own report, so its result never enters the report shown to
        // the user.
        CWriteReport cleanup;
        m_cCommonSNMP.Open(SnmpPduSet);
        m_cCommonSNMP.AddValue(ColumnOid(4, strAddress), SnmpValueInteger, "6");
        cleanup.Send(m_cCommonSNMP, strAddress);
    }
    report.Report();
    // Which entries the switch holds is no longer what the list read.
    report.ForgetReads(m_bExistingCurrent);
    return false;
}

void CAddARPEntry::OnApply()
{
    BYTE f0 = 0;
    BYTE f1 = 0;
    BYTE f2 = 0;
    BYTE f3 = 0;
    m_ipAddress.GetAddress(f0, f1, f2, f3);
    char szAddress[16];
    std::snprintf(szAddress, sizeof szAddress, "%u.%u.%u.%u", f0, f1, f2, f3);
    const std::string strAddress = szAddress;
    std::string strMac;
    m_editMac.GetWindowText(strMac);

    if (CheckAddressAndMac(strAddress, strMac))
        return;

    // An entry of the same address: an active one is refused, one in any
    // other state is replaced, one whose state is unknown is left alone;
    // judged by the rows the list read, while they are the switch's.
    if (!CReadReport::Require(m_bExistingCurrent, "the ARP spoofing prevention list", CReadReport::kRefreshTheList))
        return;
    bool bReplace = false;
    for (const ARP_entry_info& entry : m_Existing) {
        if (entry.strAddress != strAddress)
            continue;
        if (!CReadReport::Require(!entry.strRowStatus.empty(), "the state of the entry " + strAddress,
                                  CReadReport::kRefreshTheList))
            return;
        if (entry.strRowStatus == "1") {
            AfxMessageBox(Lower(entry.strMac) == Lower(strMac) ? "Duplicate MAC and IP." : "Duplicate IP.");
            return;
        }
        // A match that is not active is removed first, so the new row can be created under the
        // same index.
        bReplace = true;
    }

    std::string strMask;
    CUtils::PortFlagsToHex(m_nPortChecked, strMask);
    // A mask of only zeros means no port box is checked.
    if (strMask.find_first_not_of('0') == std::string::npos) {
        AfxMessageBox("Invalid Port Number");
        return;
    }
    // The groups are read once, when the dialog opens: while that walk runs
    // the refusal asks to try again in a moment, after it failed to open the
    // dialog again.
    if (!m_ModuleBase.RequireTrunks(CReadReport::kOpenAgain))
        return;
    if (!CheckTrunkGroups()) {
        AfxMessageBox("ARP Spoofing Prevention enabled port must match to the aggregated link port.");
        return;
    }
    // MB_DEFBUTTON2 makes Cancel the default, so Enter does not start the write.
    if (AfxMessageBox(kConfirm, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK)
        return;

    CUtils::PadHexPortMask(strMask);
    std::vector<BYTE> ports;
    // The byte count rounds up: 7 hex digits give 4 bytes.
    CUtils::HexToByteValues(strMask, ports, static_cast<int>(strMask.size() + 1) / 2);
    std::string strMacHex;
    for (size_t i = 0; i < strMac.size(); ++i)
        if (i % 3 != 2)
            strMacHex += strMac[i];
    std::vector<BYTE> mac;
    // The 12 digits left after dropping the dashes give the 6 MAC octets.
    CUtils::HexToByteValues(strMacHex, mac, 6);

    CWriteReport report;
    if (bReplace) {
        m_cCommonSNMP.Open(SnmpPduSet);
        m_cCommonSNMP.AddValue(ColumnOid(4, strAddress), SnmpValueInteger, "6");
        // bCreated is false for this step and for the creation step, because no row of this Apply
        // exists yet to remove.
        if (!SendStep(report, "the removal of the inactive row", strAddress, false))
            return;
    }
    m_cCommonSNMP.Open(SnmpPduSet);
    // The row status written at creation depends on the model name.
    m_cCommonSNMP.AddValue(ColumnOid(4, strAddress), SnmpValueInteger, g_strModelName == "KVT-Pipit R1" ? "4" : "5");
    if (!SendStep(report, "the creation", strAddress, false))
        return;
    Sleep(kPause);
    m_cCommonSNMP.Open(SnmpPduSet);
    m_cCommonSNMP.AddValueLen(ColumnOid(2, strAddress), SnmpValueOctetString, mac.data(), static_cast<int>(mac.size()));
    // From here on a failure removes the row this Apply created, unless the switch stopped
    // answering.
    if (!SendStep(report, "the MAC address", strAddress, true))
        return;
    // The ports go with the MAC again, in the same prepared request.
    m_cCommonSNMP.AddValueLen(ColumnOid(3, strAddress), SnmpValueOctetString, ports.data(),
                              static_cast<int>(ports.size()));
    if (!SendStep(report, "the ports", strAddress, true))
        return;
    Sleep(kPause);
    m_cCommonSNMP.Open(SnmpPduSet);
    m_cCommonSNMP.AddValue(ColumnOid(4, strAddress), SnmpValueInteger, "1");
    if (!SendStep(report, "the activation", strAddress, true))
        return;
    // The MAC edit is cleared only after the activation was accepted; any earlier failure leaves
    // the input in place for another try.
    m_editMac.SetWindowText("");
    EndDialog(IDOK);
}
