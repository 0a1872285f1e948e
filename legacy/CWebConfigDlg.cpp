#include "legacy/CWebConfigDlg.h"

#include "common/CModuleBase.h"
#include "common/CReadReport.h"
#include "common/CUtils.h"
#include "common/CWriteReport.h"
#include "legacy/LegacyWrite.h"
#include "platform/snmp/CSnmpTable.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageMap.h"
#include "resources/legacy_config.h"

namespace {

const char* const kServiceTable = "10.94.89.89.66.30.1";

std::string ServiceColumn(const char* column)
{
    return KorvelOid(std::string(kServiceTable) + "." + column);
}

// The state and the protocol: 1 the service's default, 2 and 3 their words;
// a value the switch cannot mean shows empty.
std::string ServiceStateWord(const std::string& value)
{
    if (value == "2")
        return "disable";
    if (value == "3")
        return "enable";
    return value == "1" ? "default" : "";
}

std::string ServiceProtocolWord(const std::string& value)
{
    if (value == "2")
        return "http";
    if (value == "3")
        return "https";
    return value == "1" ? "default" : "";
}

// Decimal digits alone, within the range of an SNMP integer.
bool IsServiceNumber(const std::string& text)
{
    return legacy_write::IsDecimalNumber(text, 2147483647ULL);
}

std::string ServiceWhat(const std::string& index)
{
    return "the settings of service " + index;
}

// A value the request could not carry: nothing was sent, and it is said as
// a value the switch would refuse.
void SayNotCarried(const std::string& index)
{
    constexpr int kWrongValue = 10;
    CWriteReport report;
    report.Refused(ServiceWhat(index), kWrongValue);
    report.Report();
}

} // namespace

BEGIN_MESSAGE_MAP(CWebConfigDlg, CLegacyFrame)
    ON_NOTIFY(NM_CLICK, IDC_WEB_LIST, OnServiceClick)
    ON_BN_CLICKED(IDC_WEB_APPLY, ApplyService)
    ON_BN_CLICKED(IDC_WEB_HIDDEN_243, OnHiddenButton)
    ON_MESSAGE(CWebConfigDlg::WM_WEB_SET_REPLY, OnSetReply)
END_MESSAGE_MAP()

CWebConfigDlg::CWebConfigDlg(CWnd* pParent)
    : CLegacyFrame(IDD_WEB_CONFIG, pParent), m_setRequest(std::make_unique<CSnmpV1>(SnmpPduGet)),
      m_setWalker(std::make_unique<CSnmpTable4w>())
{
    m_nListId = IDC_WEB_LIST;
    m_strListWhat = "the web service table";
    m_nRefreshId = IDC_WEB_REFRESH;
    m_headings = {"  Index",        "  ServiceName     ", "  Enable       ",       "  UDP Port ",
                  "  MaxUsers    ", "  Protocol    ",     "  CertificateId      ", "  MaxIdleTimeOut            "};
    m_columnOids = {ServiceColumn("2"), ServiceColumn("3"), ServiceColumn("4"), ServiceColumn("5"),
                    ServiceColumn("6"), ServiceColumn("7"), ServiceColumn("8")};
}

BOOL CWebConfigDlg::DestroyWindow()
{
    if (m_setToken)
        m_setToken->Revoke();
    m_setWalker.reset();
    m_nSetRequestID = 0;
    return CLegacyFrame::DestroyWindow();
}

std::string CWebConfigDlg::ServiceOid(const std::string& column, const std::string& index)
{
    return KorvelOid(std::string(kServiceTable) + "." + column + "." + index);
}

void CWebConfigDlg::DoDataExchange(CDataExchange* pDX)
{
    CLegacyFrame::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WEB_STATUS, m_cbStatus);
    DDX_Control(pDX, IDC_WEB_FACILITY, m_cbFacility);
    DDX_Control(pDX, IDC_WEB_SEVERITY, m_cbSeverity);
    DDX_Control(pDX, IDC_WEB_HOST_IP, m_ipHost);
    DDX_Control(pDX, IDC_WEB_UDP_PORT, m_editUdpPort);
    DDX_Control(pDX, IDC_WEB_IDLE_TIMEOUT, m_editIdleTimeOut);
    DDX_Control(pDX, IDC_WEB_INDEX, m_editIndex);
}

BOOL CWebConfigDlg::OnInitDialog()
{
    m_setToken = LegacyReplyToken::Create(GetSafeHwnd(), WM_WEB_SET_REPLY);
    return CLegacyFrame::OnInitDialog();
}

void CWebConfigDlg::RefreshTable()
{
    m_bServiceRead = false;
    m_bTableRead = false;
    CLegacyFrame::RefreshTable();
}

void CWebConfigDlg::OnReadEnded()
{
    m_bTableRead = LastWalkComplete();
    // A read of the table that ended whole is the read Apply waits for: the
    // service in the boxes is picked again from it, so that Refresh, and the
    // read after an Apply, give Apply what it needs. A service the table no
    // longer holds leaves no row picked.
    const std::string index = m_editIndex.GetWindowText();
    if (!m_bTableRead || index.empty())
        return;
    int found = -1;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const bool bService = found < 0 && m_list.GetItemText(row, 0) == index;
        m_list.SetItemState(row, bService ? LVIS_SELECTED : 0, LVIS_SELECTED);
        if (bService)
            found = row;
    }
    if (found >= 0) {
        SelectService();
        return;
    }
    m_editIndex.SetWindowText("");
    m_editUdpPort.SetWindowText("");
    m_editIdleTimeOut.SetWindowText("");
    m_cbStatus.SetCurSel(-1);
}

void CWebConfigDlg::ReportWrite(CWriteReport& report)
{
    report.Report();
    // After a write the switch may or may not have taken, the rows are no
    // longer its services: a row picked from them would fill the boxes with
    // values it may no longer hold, and Apply would write them back.
    report.ForgetReads(m_bServiceRead, m_bTableRead);
}

std::vector<LegacyCell> CWebConfigDlg::BindingCells(CSnmp& reply, int binding)
{
    // The name and the certificate are text, the state and protocol one of
    // their values, the rest numbers; a value of another type shows empty.
    std::string text;
    if (binding == 0 || binding == 5)
        CModuleBase::OctetValue(&reply, binding, text);
    else if (binding == 1 || binding == 4)
        text = CModuleBase::EnumText(&reply, binding, {1, 2, 3});
    else if (binding == 2)
        text = CModuleBase::RangeText(&reply, binding, 0, 65535); // the UDP port, written back
    else if (binding == 6)
        text = CModuleBase::RangeText(&reply, binding, 0, 2147483647LL); // the idle time-out, written back
    else
        text = CModuleBase::IntegerText(&reply, binding); // the maximum users, a number shown
    if (binding == 0) {
        // The row's own index, one whole number, is the service Apply
        // writes; a row at any other index is no service and is skipped.
        const std::vector<unsigned long> arcs = IndexArcs(reply, 0);
        const int service = arcs.size() == 1 ? CUtils::RowNumber(std::to_string(arcs[0])) : 0;
        if (service == 0)
            return {};
        return {{0, std::to_string(service)}, {1, text}};
    }
    if (binding == 1)
        return {{2, ServiceStateWord(text)}};
    if (binding == 4)
        return {{5, ServiceProtocolWord(text)}};
    return {{binding + 1, text}};
}

void CWebConfigDlg::OnServiceClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    SelectService();
}

void CWebConfigDlg::SelectService()
{
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    // Apply writes the three values back only as the row showed them read,
    // from a table that is the switch's.
    m_bServiceRead = m_bTableRead && !m_list.GetItemText(row, 2).empty() && !m_list.GetItemText(row, 3).empty() &&
                     !m_list.GetItemText(row, 7).empty();
    m_editIndex.SetWindowText(m_list.GetItemText(row, 0));
    m_editUdpPort.SetWindowText(m_list.GetItemText(row, 3));
    m_editIdleTimeOut.SetWindowText(m_list.GetItemText(row, 7));
    // "default" is none of the entries: the selection is cleared.
    m_cbStatus.SetCurSel(m_cbStatus.FindStringExact(-1, m_list.GetItemText(row, 2)));
}

bool CWebConfigDlg::AddServiceBindings(CSnmp& request, const std::string& index) const
{
    const std::string udpPort = m_editUdpPort.GetWindowText();
    const std::string idleTimeOut = m_editIdleTimeOut.GetWindowText();
    // "disable" 2, "enable" 3; no entry chosen writes 1 (the service's default).
    const int selection = m_cbStatus.GetCurSel();
    const std::string state = std::to_string(selection < 0 ? 1 : selection + 2);
    return request.addValue(ServiceOid("4", index).c_str(), SnmpValueInteger, udpPort.c_str()) == 0 &&
           request.addValue(ServiceOid("8", index).c_str(), SnmpValueInteger, idleTimeOut.c_str()) == 0 &&
           request.addValue(ServiceOid("3", index).c_str(), SnmpValueInteger, state.data(),
                            static_cast<int>(state.size())) == 0;
}

void CWebConfigDlg::ApplyService()
{
    // The index comes only from a row of the table read: no row, no write.
    const std::string index = m_editIndex.GetWindowText();
    if (index.empty())
        return;
    if (!CReadReport::Require(m_bServiceRead, ServiceWhat(index)))
        return;
    // Nothing goes out that the switch could not take as a number.
    if (!IsServiceNumber(m_editUdpPort.GetWindowText())) {
        AfxMessageBox("UDP Port must be a decimal number.");
        return;
    }
    if (!IsServiceNumber(m_editIdleTimeOut.GetWindowText())) {
        AfxMessageBox("MaxIdleTimeOut must be a decimal number.");
        return;
    }
    if (m_nSnmpVersion == 1) {
        // One write at a time: Apply is off until the one out is answered,
        // so that its outcome is said.
        if (!m_setWalker || !m_setToken || WritePending())
            return;
        m_setRequest->setType(SnmpPduSet);
        m_setRequest->setCommunity(m_szWriteCommunity.c_str());
        m_setRequest->clearVarBindList();
        if (!AddServiceBindings(*m_setRequest, index)) {
            SayNotCarried(index);
            return;
        }
        m_setWalker->setRequest(m_setRequest.get());
        m_strSetIndex = index;
        if (m_setWalker->getNextAsync(m_szDeviceIP.c_str(), &LegacyReplyToken::OnReply, m_setToken->Key(), nullptr,
                                      0) == SnmpStatusOk) {
            m_nSetRequestID = m_setRequest->getRequestID();
            GetDlgItem(IDC_WEB_APPLY)->EnableWindow(FALSE);
        } else {
            CWriteReport report;
            report.Silent(ServiceWhat(index));
            report.Report();
        }
        // The table is read again once the switch has answered.
        return;
    }
    if (m_nSnmpVersion != 3)
        return;
    CWaitCursor wait;
    std::unique_ptr<CSnmpV3> request = MakeV3Request(SnmpPduSet);
    if (!request) {
        legacy_write::SayV3LevelRefused(ServiceWhat(index));
        return;
    }
    if (!AddServiceBindings(*request, index)) {
        SayNotCarried(index);
        return;
    }
    CWriteReport report;
    legacy_write::SendTableStep(report, *request, m_szDeviceIP,
                                static_cast<unsigned long>(m_nTimeout > 0 ? m_nTimeout : 0), ServiceWhat(index));
    ReportWrite(report);
    // A switch that did not answer is not asked again at once; the read
    // after the Apply is the user's, and its failure is said.
    if (!report.TimedOut()) {
        m_readReport.Begin();
        RefreshTable();
    }
}

LRESULT CWebConfigDlg::OnSetReply(WPARAM, LPARAM)
{
    if (!m_setToken)
        return 0;
    for (LegacyReplyToken::Reply& reply : m_setToken->Take()) {
        if (m_setToken->Revoked())
            break;
        if (!LegacyReplyToken::Answers(reply, m_nSetRequestID))
            continue; // an older request's reply
        GetDlgItem(IDC_WEB_APPLY)->EnableWindow(TRUE);
        CWriteReport report;
        report.Check(reply.status, reply.status == SnmpStatusOk ? reply.response.get() : nullptr,
                     ServiceWhat(m_strSetIndex));
        ReportWrite(report);
        // What the switch holds now, whether it took the values or not (a
        // read of the user's Apply, whose failure is said); a switch that
        // did not answer is not asked again at once.
        if (!report.TimedOut()) {
            m_readReport.Begin();
            RefreshTable();
        }
    }
    return 0;
}
