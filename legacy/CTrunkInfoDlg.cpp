#include "legacy/CTrunkInfoDlg.h"

#include "common/CModuleBase.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageMap.h"
#include "resources/legacy.h"

namespace {

std::string TrunkOid(const char* object)
{
    return KorvelOid(std::string("10.94.89.89.65.") + object);
}

} // namespace

BEGIN_MESSAGE_MAP(CTrunkInfoDlg, CLegacyFrame)
    ON_BN_CLICKED(IDC_INFO_REFRESH, OnRefreshInfo)
    ON_BN_CLICKED(IDC_INFO_APPLY, OnApply)
    ON_BN_CLICKED(IDC_INFO_CLOSE, OnClose)
END_MESSAGE_MAP()

CTrunkInfoDlg::CTrunkInfoDlg(CWnd* pParent) : CLegacyFrame(IDD_TRUNK_INFO, pParent)
{
    m_strCaption = "Trunk Information";
    m_bReadOnInit = false;
    m_columnOids = {TrunkOid("1.0"), TrunkOid("3.0"), TrunkOid("4.0"), TrunkOid("5.0")};
    m_strV1OnlyWhat = "the trunk information";
}

std::string CTrunkInfoDlg::CreationSupportWord(const std::string& value)
{
    // 0 is no support, 1 and 2 support; anything else is unknown, empty.
    if (value == "0")
        return "notSupported";
    return value == "1" || value == "2" ? "supportsTrunkOrLacp" : "";
}

BOOL CTrunkInfoDlg::OnInitDialog()
{
    CLegacyFrame::OnInitDialog();
    ReadOnce(m_columnOids);
    return TRUE;
}

void CTrunkInfoDlg::OnRefreshInfo()
{
    CWaitCursor wait;
    m_readReport.Begin();
    ReadOnce(m_columnOids);
}

void CTrunkInfoDlg::OnReadReply(CSnmp& reply)
{
    // Three numbers and the creation support (an INTEGER 0, 1 or 2): a value
    // of another type, or outside its set, shows empty and is said as a
    // failed read of it.
    const std::string values[] = {IntegerValue(reply, 0), IntegerValue(reply, 1), IntegerValue(reply, 2),
                                  CModuleBase::EnumText(&reply, 3, {0, 1, 2})};
    SetDlgItemText(IDC_INFO_EDIT_1310, values[0]);
    SetDlgItemText(IDC_INFO_EDIT_1312, values[1]);
    SetDlgItemText(IDC_INFO_EDIT_1313, values[2]);
    SetDlgItemText(IDC_INFO_EDIT_1314, CreationSupportWord(values[3]));
    m_bRead = true;
    for (const std::string& value : values)
        m_bRead = m_bRead && !value.empty();
    if (!m_bRead)
        m_readReport.Fail("the trunk information");
}

void CTrunkInfoDlg::OnReadFailed()
{
    m_readReport.Fail("the trunk information", m_bRead);
}

// The boxes only show the switch's capabilities: OK (Enter, Apply) writes
// nothing and keeps the dialog open.
void CTrunkInfoDlg::OnOK()
{
    UpdateData(TRUE);
}

void CTrunkInfoDlg::OnApply()
{
    OnOK();
}

void CTrunkInfoDlg::OnClose()
{
    OnCancel();
}
