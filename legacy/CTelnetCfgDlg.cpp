#include "legacy/CTelnetCfgDlg.h"

#include "common/CModuleBase.h"
#include "common/CUtils.h"
#include "common/CWriteReport.h"
#include "legacy/LegacyWrite.h"
#include "platform/snmp/CSnmpTable.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageMap.h"
#include "resources/legacy.h"

namespace {

// Which request of the scalar pair a reply answers.
enum TelnetReply
{
    kSettingsRead = 1,
    kStatusRead = 2,
    kTimeoutWrite = 3,
    kStatusWrite = 4,
};

std::string TelnetOid(const std::string& relative)
{
    return KorvelOid("10.94.89.89.58." + relative);
}

std::string SessionStatusOid(const std::string& id)
{
    return TelnetOid("4.1.4." + id);
}

} // namespace

BEGIN_MESSAGE_MAP(CTelnetCfgDlg, CLegacyFrame)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_TELNET_SESSION_LIST, OnSessionItemChanged)
    ON_NOTIFY(NM_CLICK, IDC_TELNET_SESSION_LIST, OnSessionClick)
    ON_BN_CLICKED(IDC_TELNET_APPLY_STATUS, OnApplySessionStatus)
    ON_BN_CLICKED(IDC_TELNET_APPLY_SETTINGS, OnApplyTelnetSettings)
    ON_MESSAGE(CTelnetCfgDlg::WM_TELNET_REPLY, OnScalarReply)
END_MESSAGE_MAP()

CTelnetCfgDlg::CTelnetCfgDlg(CWnd* pParent)
    : CLegacyFrame(IDD_TELNET_CFG, pParent), m_scalarRequest(std::make_unique<CSnmpV1>(SnmpPduGet))
{
    m_nListId = IDC_TELNET_SESSION_LIST;
    m_strListWhat = "the Telnet session list";
    m_nRefreshId = IDC_TELNET_REFRESH;
    m_headings = {" TelnetSessionId ", " ClientAddress            ", " LoginTime                   ",
                  " Status           "};
    m_columnOids = {TelnetOid("4.1.1"), TelnetOid("4.1.2"), TelnetOid("4.1.3"), TelnetOid("4.1.4")};
    m_bReadOnInit = false;
}

CTelnetCfgDlg::~CTelnetCfgDlg()
{
    if (m_scalarToken)
        m_scalarToken->Revoke();
    m_scalarSender.reset();
}

BOOL CTelnetCfgDlg::DestroyWindow()
{
    if (m_scalarToken)
        m_scalarToken->Revoke();
    m_scalarSender.reset();
    m_nScalarRequest = 0;
    return CLegacyFrame::DestroyWindow();
}

void CTelnetCfgDlg::DoDataExchange(CDataExchange* pDX)
{
    CLegacyFrame::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TELNET_TIMEOUT, m_editTimeout);
    DDX_Control(pDX, IDC_TELNET_HIDDEN_217, m_edit217);
    DDX_Control(pDX, IDC_TELNET_HIDDEN_216, m_edit216);
    DDX_Control(pDX, IDC_TELNET_SESSION_ID, m_editSessionId);
    DDX_Control(pDX, IDC_TELNET_REFRESH, m_btnRefresh);
    DDX_Control(pDX, IDC_TELNET_STATUS, m_cbStatus);
    DDX_Control(pDX, IDC_TELNET_HIDDEN_205, m_chk205);
    DDX_Control(pDX, IDC_TELNET_HIDDEN_203, m_chk203);
    DDX_Control(pDX, IDC_TELNET_HIDDEN_213, m_chk213);
    DDX_Control(pDX, IDC_TELNET_PASSWORD, m_editPassword);
    DDX_Control(pDX, IDC_TELNET_HIDDEN_206, m_chk206);
    DDX_Control(pDX, IDC_TELNET_HIDDEN_210, m_cb210);
}

BOOL CTelnetCfgDlg::OnInitDialog()
{
    CLegacyFrame::OnInitDialog();
    m_scalarToken = LegacyReplyToken::Create(GetSafeHwnd(), WM_TELNET_REPLY);
    m_scalarSender = std::make_unique<CSnmp4w>();
    m_readReport.Begin();
    ReadTelnetSettings();
    RefreshTable();
    return TRUE;
}

void CTelnetCfgDlg::OnRefresh()
{
    m_readReport.Begin();
    ReadTelnetSettings();
    // The chosen session's status is read again with the rest, so that
    // Refresh brings back the read its Apply waits for.
    const std::string id = m_editSessionId.GetWindowText();
    if (!id.empty()) {
        m_strStatusReadId.clear();
        m_cbStatus.SetCurSel(-1);
        if (m_nSnmpVersion == 1 && ScalarPending())
            m_strQueuedStatusId = id;
        else
            ReadSessionStatus(id);
    }
    RefreshTable();
}

bool CTelnetCfgDlg::WriteOut() const
{
    return ScalarPending() && (m_nScalarKind == kTimeoutWrite || m_nScalarKind == kStatusWrite);
}

void CTelnetCfgDlg::EnableApplies()
{
    const BOOL bEnable = WriteOut() ? FALSE : TRUE;
    GetDlgItem(IDC_TELNET_APPLY_STATUS)->EnableWindow(bEnable);
    GetDlgItem(IDC_TELNET_APPLY_SETTINGS)->EnableWindow(bEnable);
}

std::vector<LegacyCell> CTelnetCfgDlg::BindingCells(CSnmp& reply, int binding)
{
    // Each column of its own type: the client an address, the login time
    // text, the status 1 or 2; anything else shows empty.
    switch (binding) {
    case 0: {
        // The session id shown, and written by, is the row's own index: one
        // whole number. A row at any other index is no session and is skipped.
        const std::vector<unsigned long> arcs = IndexArcs(reply, 0);
        const int session = arcs.size() == 1 ? CUtils::RowNumber(std::to_string(arcs[0])) : 0;
        if (session == 0)
            return {};
        return {{0, std::to_string(session)}};
    }
    case 1:
        return {{1, CModuleBase::IpAddressText(&reply, 1)}};
    case 3: {
        const std::string status = CModuleBase::EnumText(&reply, 3, {1, 2});
        return {{3, status == "1" ? "Connected" : status == "2" ? "Unconnected" : ""}};
    }
    default: {
        std::string text;
        CModuleBase::OctetValue(&reply, binding, text);
        return {{binding, text}};
    }
    }
}

bool CTelnetCfgDlg::SendScalar(int pduType, const std::string& community, const std::vector<LegacyValue>& values,
                               int kind)
{
    if (!m_scalarSender || !m_scalarToken)
        return false;
    m_scalarRequest->setType(pduType);
    m_scalarRequest->setCommunity(community.c_str());
    m_scalarRequest->clearVarBindList();
    for (const LegacyValue& v : values)
        if (m_scalarRequest->addValue(v.oid.c_str(), v.type, v.type == SnmpValueNull ? nullptr : v.value.c_str()) != 0)
            return false;
    m_scalarSender->setRequest(m_scalarRequest.get());
    // A read still awaited that a write supersedes is asked again once the
    // write has been answered, so that it is never lost in silence.
    if (pduType == SnmpPduSet && ScalarPending()) {
        if (m_nScalarKind == kSettingsRead)
            m_bQueuedSettingsRead = true;
        else if (m_nScalarKind == kStatusRead)
            m_strQueuedStatusId = m_strStatusAskedId;
    }
    // A request still awaited is superseded: its reply will be stale.
    m_nScalarRequest = 0;
    if (m_scalarSender->sendAsync(m_szDeviceIP.c_str(), 0, &LegacyReplyToken::OnReply, m_scalarToken->Key(), nullptr,
                                  0) != SnmpStatusOk)
        return false;
    m_nScalarRequest = m_scalarSender->getRequestID();
    m_nScalarKind = kind;
    return true;
}

void CTelnetCfgDlg::ReadTelnetSettings()
{
    if (!CanReadV1Only("the Telnet configuration"))
        return;
    // While the read is awaited, what the boxes show is no longer the last
    // read: Apply waits for its answer.
    m_bSettingsRead = false;
    // A request still out (a write awaiting its answer) is not replaced, so
    // its outcome is said: the settings are read once it has been answered.
    if (ScalarPending()) {
        m_bQueuedSettingsRead = true;
        return;
    }
    m_bQueuedSettingsRead = false;
    if (!SendScalar(SnmpPduGet, m_szReadCommunity,
                    {{TelnetOid("2.0"), SnmpValueNull, ""}, {TelnetOid("3.0"), SnmpValueNull, ""}}, kSettingsRead))
        SettingsReadFailed();
}

void CTelnetCfgDlg::SettingsReadFailed()
{
    // The boxes keep what an earlier read showed; Apply waits for a read.
    const bool bKeptLast = m_bSettingsShown;
    m_bSettingsRead = false;
    m_readReport.Fail("the Telnet settings", bKeptLast);
}

void CTelnetCfgDlg::ShowSettings(CSnmp& response)
{
    // The time-out is written back as it was read: a value of another type
    // or out of range is shown unknown and refuses Apply.
    const std::string strTimeout = CModuleBase::RangeText(&response, 1, 0, 2147483647LL);
    std::string strPassword;
    const bool bPassword = CModuleBase::OctetValue(&response, 0, strPassword);
    m_editPassword.SetWindowText(strPassword);
    m_editTimeout.SetWindowText(strTimeout);
    m_bSettingsRead = !strTimeout.empty();
    m_bSettingsShown = bPassword && m_bSettingsRead;
    // A value the switch cannot mean is a failed read of it, said.
    if (!bPassword || !m_bSettingsRead)
        m_readReport.Fail("the Telnet settings");
}

LRESULT CTelnetCfgDlg::OnScalarReply(WPARAM, LPARAM)
{
    if (!m_scalarToken)
        return 0;
    for (LegacyReplyToken::Reply& reply : m_scalarToken->Take()) {
        if (m_scalarToken->Revoked())
            break;
        if (!LegacyReplyToken::Answers(reply, m_nScalarRequest))
            continue; // superseded
        CSnmp* response = reply.status == SnmpStatusOk ? reply.response.get() : nullptr;
        int nErrorStatus = 0;
        int nErrorIndex = 0;
        if (response)
            response->getError(&nErrorStatus, &nErrorIndex);
        switch (m_nScalarKind) {
        case kSettingsRead:
            if (response && nErrorStatus == 0 && response->getVarBindCount() >= 2)
                ShowSettings(*response);
            else
                SettingsReadFailed();
            break;
        case kStatusRead:
            ShowStatus(response && nErrorStatus == 0 ? response : nullptr);
            break;
        case kTimeoutWrite: {
            CWriteReport report;
            report.Check(reply.status, response, "the Telnet time-out");
            report.Report();
            // What the switch holds now, unless it has just been silent.
            if (!report.TimedOut()) {
                m_readReport.Begin();
                ReadTelnetSettings();
            }
            break;
        }
        case kStatusWrite: {
            CWriteReport report;
            report.Check(reply.status, response, "the status of session " + m_strWrittenSession);
            report.Report();
            // The read after the Apply is the user's: its failure is said.
            if (!report.TimedOut()) {
                m_readReport.Begin();
                RefreshTable();
            }
            break;
        }
        default:
            break;
        }
    }
    // The settings asked for while a request was out are read now, then a
    // session clicked meanwhile.
    if (!ScalarPending() && m_bQueuedSettingsRead) {
        m_bQueuedSettingsRead = false;
        ReadTelnetSettings();
    }
    if (!ScalarPending() && !m_strQueuedStatusId.empty()) {
        const std::string id = std::move(m_strQueuedStatusId);
        m_strQueuedStatusId.clear();
        ReadSessionStatus(id);
    }
    EnableApplies();
    return 0;
}

void CTelnetCfgDlg::ShowStatus(CSnmp* response)
{
    // The status of a session no longer chosen is not shown under another
    // one's id: the read of the session chosen since follows.
    if (m_strStatusAskedId != m_editSessionId.GetWindowText())
        return;
    // No reply, or a session the switch does not have (an exception in
    // place of the value): the read failed.
    if (response == nullptr || response->getVarBindCount() < 1 || !CModuleBase::HasValue(response, 0)) {
        StatusReadFailed();
        return;
    }
    // 1 connected, 2 not; a status the switch cannot mean selects nothing,
    // is said, and is never written back (the user may choose one).
    const std::string value = CModuleBase::EnumText(response, 0, {1, 2});
    m_cbStatus.SetCurSel(value == "1" ? 0 : value == "2" ? 1 : -1);
    m_strStatusReadId = m_editSessionId.GetWindowText();
    if (value.empty())
        m_readReport.Fail("the status of session " + m_strStatusReadId);
}

void CTelnetCfgDlg::StatusReadFailed()
{
    m_cbStatus.SetCurSel(-1);
    m_strStatusReadId.clear();
    m_readReport.Fail("the status of session " + m_editSessionId.GetWindowText());
}

void CTelnetCfgDlg::OnSessionItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    if (!(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED))
        return;
    m_cbStatus.EnableWindow(TRUE);
    // A row chosen with the keyboard is chosen as a click chooses it: the
    // Session ID box and the Status list follow it, so that Apply never
    // writes one session's status to another. A click's own selection
    // change reads it here; the click that follows does not read again.
    const std::string id = m_list.GetItemText(change->iItem, 0);
    if (id == m_editSessionId.GetWindowText() && !id.empty())
        return;
    m_strChosenByChange = id;
    ChooseSession(id);
}

void CTelnetCfgDlg::OnSessionClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    const std::string id = m_list.GetItemText(row, 0);
    if (!m_strChosenByChange.empty() && id == m_strChosenByChange) {
        m_strChosenByChange.clear();
        return;
    }
    m_strChosenByChange.clear();
    ChooseSession(id);
}

void CTelnetCfgDlg::ChooseSession(const std::string& id)
{
    m_editSessionId.SetWindowText(id);
    // Choosing a session is the user's read of its status; until it comes,
    // no status stands in the list.
    m_readReport.Begin();
    m_strStatusReadId.clear();
    m_cbStatus.SetCurSel(-1);
    // A row with no session id names no session.
    if (id.empty())
        return;
    // A request still out (a write awaiting its answer, the read after it) is
    // not replaced: the status is read once it has been answered.
    if (m_nSnmpVersion == 1 && ScalarPending()) {
        m_strQueuedStatusId = id;
        return;
    }
    ReadSessionStatus(id);
}

void CTelnetCfgDlg::ReadSessionStatus(const std::string& id)
{
    m_strStatusAskedId = id;
    if (m_nSnmpVersion == 1) {
        if (!SendScalar(SnmpPduGet, m_szReadCommunity, {{SessionStatusOid(id), SnmpValueNull, ""}}, kStatusRead))
            StatusReadFailed();
        return;
    }
    if (m_nSnmpVersion != 3)
        return;
    CWaitCursor wait;
    std::unique_ptr<CSnmpV3> request = MakeV3Request(SnmpPduGet);
    if (!request) {
        StatusReadFailed();
        return;
    }
    CSnmpTable table(request.get());
    request->addValue(SessionStatusOid(id).c_str(), SnmpValueNull);
    CSnmp* response = nullptr;
    const int status = table.getNext(m_szDeviceIP.c_str(), response, m_nTimeout > 0 ? m_nTimeout : 0);
    std::unique_ptr<CSnmp> owned(response);
    int nErrorStatus = 0;
    int nErrorIndex = 0;
    if (status == SnmpStatusOk && owned)
        owned->getError(&nErrorStatus, &nErrorIndex);
    ShowStatus(status == SnmpStatusOk && nErrorStatus == 0 ? owned.get() : nullptr);
}

void CTelnetCfgDlg::OnApplyTelnetSettings()
{
    if (!CanWriteV1Only("the Telnet configuration"))
        return;
    // One write at a time: the Applies are off until it is answered.
    if (WriteOut())
        return;
    if (!m_bSettingsRead) {
        CReadReport::RefuseUnread("the Telnet settings");
        return;
    }
    const std::string strTimeout = m_editTimeout.GetWindowText();
    if (!legacy_write::IsDecimalNumber(strTimeout, 2147483647ULL)) {
        AfxMessageBox("Timeout must be a decimal number.");
        return;
    }
    if (!SendScalar(SnmpPduSet, m_szWriteCommunity, {{TelnetOid("3.0"), SnmpValueInteger, strTimeout}},
                    kTimeoutWrite)) {
        CWriteReport report;
        report.Silent("the Telnet time-out");
        report.Report();
    }
    EnableApplies();
}

void CTelnetCfgDlg::OnApplySessionStatus()
{
    const std::string id = m_editSessionId.GetWindowText();
    if (id.empty())
        return;
    // The status is written only once this session's was read, and only as
    // an entry shown or chosen: no selection would be taken as "UnConnected".
    if (!CReadReport::Require(m_strStatusReadId == id && m_cbStatus.GetCurSel() >= 0, "the status of session " + id))
        return;
    const std::string value = m_cbStatus.GetCurSel() == 0 ? "1" : "2";
    if (m_nSnmpVersion == 1) {
        // One write at a time: the Applies are off until it is answered.
        if (WriteOut())
            return;
        m_strQueuedStatusId.clear();
        m_strWrittenSession = id;
        if (!SendScalar(SnmpPduSet, m_szWriteCommunity, {{SessionStatusOid(id), SnmpValueInteger, value}},
                        kStatusWrite)) {
            CWriteReport report;
            report.Silent("the status of session " + id);
            report.Report();
        }
        EnableApplies();
        return;
    }
    if (m_nSnmpVersion != 3)
        return;
    CWaitCursor wait;
    std::unique_ptr<CSnmpV3> request = MakeV3Request(SnmpPduSet);
    if (!request) {
        legacy_write::SayV3LevelRefused("the status of session " + id);
        return;
    }
    request->addValue(SessionStatusOid(id).c_str(), SnmpValueInteger, value.c_str());
    CWriteReport report;
    legacy_write::SendTableStep(report, *request, m_szDeviceIP,
                                static_cast<unsigned long>(m_nTimeout > 0 ? m_nTimeout : 0),
                                "the status of session " + id);
    report.Report();
    // The read after the Apply is the user's: its failure is said.
    if (!report.TimedOut()) {
        m_readReport.Begin();
        RefreshTable();
    }
}
