#include "legacy/CDHCPInfoDlg.h"

#include "legacy/CLegacyText.h"

#include "common/CModuleBase.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/ui/CWaitCursor.h"
#include "resources/legacy.h"

namespace {

const std::string kDhcpInfoRoot = KorvelOid("10.94.89.89.38");

// "Yes" for 1, "No" for 2; anything else (another value or type) is
// unknown, empty.
std::string YesNo(const std::string& value)
{
    return value == "1" ? "Yes" : value == "2" ? "No" : "";
}

} // namespace

BEGIN_MESSAGE_MAP(CDHCPInfoDlg, CLegacyFrame)
    ON_BN_CLICKED(IDC_DHCPI_CLOSE, OnClose)
    ON_BN_CLICKED(IDC_DHCPI_APPLY, OnApply)
END_MESSAGE_MAP()

CDHCPInfoDlg::CDHCPInfoDlg(CWnd* pParent) : CLegacyFrame(IDD_DHCP_INFO, pParent)
{
    m_strCaption = "DHCP Information";
    m_nRefreshId = IDC_DHCPI_REFRESH;
    m_strV1OnlyWhat = "the DHCP information";
}

void CDHCPInfoDlg::RefreshTable()
{
    CWaitCursor wait;
    ReadOnce({kDhcpInfoRoot + ".14.0", kDhcpInfoRoot + ".26.0", kDhcpInfoRoot + ".31.0"});
}

void CDHCPInfoDlg::OnReadReply(CSnmp& reply)
{
    std::string strVersion;
    const bool bVersionRead = CModuleBase::OctetValue(&reply, 0, strVersion);
    // Only an octet string is the version's text: a number served in its place is not shown as one.
    m_strMibVersion = bVersionRead ? strVersion.substr(0, strVersion.find('\0')) : std::string();
    m_strRelayExists = YesNo(EnumValue(reply, 1, {1, 2}));
    m_strServerExists = YesNo(EnumValue(reply, 2, {1, 2}));
    GetDlgItem(IDC_DHCPI_MIB_VERSION)->SetWindowText(m_strMibVersion);
    GetDlgItem(IDC_DHCPI_RELAY_EXISTS)->SetWindowText(m_strRelayExists);
    GetDlgItem(IDC_DHCPI_SERVER_EXISTS)->SetWindowText(m_strServerExists);
    m_bRead = true;
    // A value of another type or outside its set shows empty and is said.
    std::vector<std::string> unknown;
    if (!bVersionRead)
        unknown.push_back("the DHCP MIB version");
    if (m_strRelayExists.empty())
        unknown.push_back("whether the DHCP relay exists");
    if (m_strServerExists.empty())
        unknown.push_back("whether the DHCP server exists");
    if (!unknown.empty())
        m_readReport.Fail(CLegacyText::JoinNames(unknown));
}

void CDHCPInfoDlg::OnReadFailed()
{
    m_readReport.Fail("the DHCP information", m_bRead);
}

void CDHCPInfoDlg::OnOK()
{
    // Nothing of this dialog is written: Enter keeps it open.
}

void CDHCPInfoDlg::OnApply()
{
    OnOK();
}

void CDHCPInfoDlg::OnClose()
{
    OnCancel();
}
