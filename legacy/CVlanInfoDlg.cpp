#include "legacy/CVlanInfoDlg.h"

#include "common/CModuleBase.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageMap.h"
#include "resources/legacy.h"

namespace {

std::string VlanOid(const char* object)
{
    return KorvelOid(std::string("10.94.89.89.48.") + object);
}

} // namespace

BEGIN_MESSAGE_MAP(CVlanInfoDlg, CLegacyFrame)
    ON_BN_CLICKED(IDC_INFO_REFRESH, OnRefreshInfo)
    ON_BN_CLICKED(IDC_INFO_APPLY, OnApply)
    ON_BN_CLICKED(IDC_INFO_CLOSE, OnClose)
END_MESSAGE_MAP()

CVlanInfoDlg::CVlanInfoDlg(CWnd* pParent) : CLegacyFrame(IDD_VLAN_INFO, pParent)
{
    m_strCaption = "VLAN Configuration";
    m_bReadOnInit = false;
    m_columnOids = {VlanOid("1.0"),  VlanOid("2.0"),  VlanOid("27.0"), VlanOid("29.0"), VlanOid("31.0"),
                    VlanOid("32.0"), VlanOid("35.0"), VlanOid("36.0"), VlanOid("38.0")};
    m_strV1OnlyWhat = "the VLAN information";
}

std::string CVlanInfoDlg::YesNoWord(const std::string& value)
{
    // 1 and 2 only: anything else is unknown, empty.
    return value == "1" ? "Yes" : value == "2" ? "No" : "";
}

BOOL CVlanInfoDlg::OnInitDialog()
{
    CLegacyFrame::OnInitDialog();
    ReadInfo();
    return TRUE;
}

void CVlanInfoDlg::OnRefreshInfo()
{
    CWaitCursor wait;
    m_readReport.Begin();
    ReadInfo();
}

void CVlanInfoDlg::ReadInfo()
{
    // Until this read is answered, the box is not what Apply may write back.
    m_bRead = false;
    ReadOnce(m_columnOids);
}

void CVlanInfoDlg::OnReadReply(CSnmp& reply)
{
    // Numbers and truth values (INTEGERs 1 and 2): a value of another type,
    // or a truth value outside its set, shows empty (a box stays unchecked)
    // and is said as a failed read of it.
    bool bAllKnown = true;
    const auto number = [&](int position) {
        std::string text = IntegerValue(reply, position); // a count or a VLAN id, a number shown
        bAllKnown = bAllKnown && !text.empty();
        return text;
    };
    const auto truth = [&](int position) {
        std::string value = CModuleBase::EnumText(&reply, position, {1, 2});
        bAllKnown = bAllKnown && !value.empty();
        return value;
    };
    SetDlgItemText(IDC_INFO_EDIT_1310, number(0));
    SetDlgItemText(IDC_INFO_EDIT_1312, number(1));
    SetDlgItemText(IDC_INFO_EDIT_1313, YesNoWord(truth(3)));
    SetDlgItemText(IDC_INFO_EDIT_1314, YesNoWord(truth(4)));
    SetDlgItemText(IDC_INFO_EDIT_1315, YesNoWord(truth(6)));
    SetDlgItemText(IDC_INFO_EDIT_1316, number(7));
    const std::pair<int, int> boxes[] = {{IDC_INFO_CHECK_1008, 2}, {IDC_INFO_CHECK_1009, 5}, {IDC_INFO_CHECK_1098, 8}};
    for (const auto& [id, position] : boxes)
        static_cast<CButton*>(GetDlgItem(id))->SetCheck(truth(position) == "1" ? BST_CHECKED : BST_UNCHECKED);
    // Only a state of its set is a read the box can write back.
    m_bRead = !CModuleBase::EnumText(&reply, 2, {1, 2}).empty();
    m_bReadWhole = bAllKnown;
    if (!bAllKnown)
        m_readReport.Fail("the VLAN information");
}

void CVlanInfoDlg::OnReadFailed()
{
    m_bRead = false;
    m_readReport.Fail("the VLAN information", m_bReadWhole);
}

// Writes nothing before a read: the box would not show the switch's value.
void CVlanInfoDlg::OnOK()
{
    UpdateData(TRUE);
    // Written over SNMPv1 only: under SNMPv3 the write is refused in words.
    if (!CanWriteV1Only())
        return;
    if (!m_bRead) {
        CReadReport::RefuseUnread("the VLAN settings");
        return;
    }
    WriteVlanInfo();
}

void CVlanInfoDlg::WriteVlanInfo()
{
    const bool checked = static_cast<CButton*>(GetDlgItem(IDC_INFO_CHECK_1008))->GetCheck() == BST_CHECKED;
    CWriteReport report;
    WriteValues({{VlanOid("27.0"), SnmpValueInteger, checked ? "1" : "2"}}, report, "SendUnknownToAllPorts");
    report.Report();
}

void CVlanInfoDlg::OnApply()
{
    OnOK();
}

void CVlanInfoDlg::OnClose()
{
    OnCancel();
}
