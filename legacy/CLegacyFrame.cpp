/*
 * Base of the legacy dialogs: reads one list of column OIDs, as a walk or as one GET by
 * m_nWalkPduType, and shows each reply through ShowReply and BindingCells, which derived dialogs
 * override. Over SNMPv1 the walk, the scalar read and the one-shot read run asynchronously:
 * callbacks hand replies to a LegacyReplyToken tied to WM_LEGACY_REPLY, and OnLegacyReply routes
 * them by kind. Each kind keeps the request id it awaits (0: none), so a reply to a replaced or
 * closed request is dropped. Over SNMPv3, walks and scalar reads finish within the call. A failed
 * walk puts back the last complete rows and tells m_readReport.
 */
#include "legacy/CLegacyFrame.h"

#include "common/CModuleBase.h"
#include "common/CUtils.h"
#include "common/Globals.h"
#include "legacy/CLegacyText.h"
#include "legacy/LegacyWrite.h"
#include "platform/snmp/CSnmpTable.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CHeaderCtrl.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/CursorIcon.h"
#include "platform/ui/MessageMap.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

namespace {

// Which request a reply answers.
enum ReplyKind
{
    // Each async callback tags its reply with one of these so that OnLegacyReply can pass it to
    // the handler of its own request.
    kWalkReply = 1,
    kReadReply = 2,
    kScalarReply = 3,
};

constexpr UINT kModuleIcon = 447;

// Decimal text as strtol reads it with base 10, clamped to 32 bits.
int DecimalNumber(const std::string& text)
{
    errno = 0;
    long value = std::strtol(text.c_str(), nullptr, 10);
    // Example: "3" gives 3; empty or non-numeric text gives 0, a version that RefreshTable neither
    // walks nor reads; a number beyond int is clamped to its limit.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Splits dotted text into its numbers and skips empty parts: "3.5..7." gives 3, 5, 7; a part that
// starts with no digit gives 0.
std::vector<unsigned long> OidArcs(const std::string& text)
{
    std::vector<unsigned long> arcs;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t dot = text.find('.', start);
        if (dot == std::string::npos)
            dot = text.size();
        if (dot > start)
            arcs.push_back(std::strtoul(text.substr(start, dot - start).c_str(), nullptr, 10));
        start = dot + 1;
    }
    return arcs;
}

} // namespace

BEGIN_MESSAGE_MAP(CLegacyFrame, CDialog)
    ON_MESSAGE(CLegacyFrame::WM_LEGACY_REPLY, OnLegacyReply)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CLegacyFrame::CLegacyFrame(UINT nIDTemplate, CWnd* pParent, LegacyForm form)
    : CDialog(nIDTemplate, pParent), m_form(form), m_walkRequest(std::make_unique<CSnmpV1>(SnmpPduGet)),
      m_scalarRequest(std::make_unique<CSnmpV1>(SnmpPduGet))
{
    // The member form has its table walker from construction; the heap form gets one in
    // OnInitDialog if it has none by then.
    if (m_form == LegacyForm::Member)
        m_tableWalker = std::make_unique<CSnmpTable4w>();
}

CLegacyFrame::~CLegacyFrame()
{
    // Revoking the token stops OnLegacyReply from dispatching and makes the start methods refuse;
    // the walkers then go, and with them any reply they have not delivered.
    if (m_token)
        m_token->Revoke();
    // The walkers go before the requests they read.
    m_tableWalker.reset();
    m_scalarWalker.reset();
    m_oneShot.reset();
}

BOOL CLegacyFrame::DestroyWindow()
{
    if (m_token)
        m_token->Revoke();
    m_tableWalker.reset();
    m_scalarWalker.reset();
    m_oneShot.reset();
    // Ids of zero match no reply, so the handlers drop anything still queued.
    m_nRequestID = 0;
    m_nReadRequestID = 0;
    m_nScalarRequestID = 0;
    return CDialog::DestroyWindow();
}

void CLegacyFrame::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // A dialog whose list id is 0 binds no list control.
    if (m_nListId != 0)
        DDX_Control(pDX, m_nListId, m_list);
}

BOOL CLegacyFrame::OnInitDialog()
{
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(kModuleIcon), TRUE);
    // The token must exist before any read: StartV1Walk, ReadScalars and ReadOnce refuse without
    // it, and every async callback delivers to it.
    m_token = LegacyReplyToken::Create(GetSafeHwnd(), WM_LEGACY_REPLY);
    if (m_form == LegacyForm::Heap && !m_tableWalker)
        m_tableWalker = std::make_unique<CSnmpTable4w>();
    m_oneShot = std::make_unique<CSnmp4w>();
    m_scalarWalker = std::make_unique<CSnmpTable4w>();
    if (m_nListId != 0) {
        for (std::size_t i = 0; i < m_headings.size(); ++i)
            m_list.InsertAutoWidthColumn(m_headings[i].c_str(), static_cast<int>(i), -1, 0xF, LVCFMT_LEFT);
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    }
    if (!m_strCaption.empty())
        SetWindowText(m_strCaption);
    CopyConnection();
    if (m_form == LegacyForm::Heap)
        EmptyList();
    // Begin comes before the first read, so failures of the opening read are reported as one
    // action.
    m_readReport.Begin();
    if (m_bReadOnInit)
        RefreshTable();
    return TRUE;
}

BOOL CLegacyFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Only a click of the refresh button is handled here; every other command goes to CDialog.
    if (m_nRefreshId != 0 && id == static_cast<UINT>(m_nRefreshId) && code == BN_CLICKED) {
        OnRefresh();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CLegacyFrame::OnRefresh()
{
    m_readReport.Begin();
    // StartV1Walk and RunV3Walk empty the list again when they send, so this flag matters for the
    // time before that, or when nothing is sent at all, as with a refused SNMPv3 level.
    if (m_bRefreshEmpties)
        EmptyList();
    RefreshTable();
}

void CLegacyFrame::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    if (!m_bReadOnShow || m_nRefreshId == 0)
        return;
    CWnd* refresh = GetDlgItem(m_nRefreshId);
    // Posting instead of calling defers the read until this message has returned, and routes it
    // through OnCommand like a real click.
    PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_nRefreshId), BN_CLICKED),
                reinterpret_cast<LPARAM>(refresh ? refresh->GetSafeHwnd() : nullptr));
}

void CLegacyFrame::CopyConnection()
{
    m_szDeviceIP = g_strDeviceIP;
    m_szReadCommunity = g_strReadCommunity;
    m_szWriteCommunity = g_strWriteCommunity;
    // A version other than 1 or 3 makes the member form read nothing.
    m_nSnmpVersion = DecimalNumber(g_strSnmpVersion);
    m_nTimeout = DecimalNumber(g_strTimeout);
    m_strSecurityLevel = g_strSecurityLevel;
    m_szUserName = g_strUserName;
    m_strAuthProtocol = g_strAuthProtocol;
    m_szAuthPassword = g_strAuthPassword;
    m_strPrivProtocol = g_strPrivProtocol;
    m_szPrivPassword = g_strPrivPassword;
}

void CLegacyFrame::RefreshTable()
{
    // Nothing is read before the window exists or after it is gone.
    if (!GetSafeHwnd())
        return;
    if (m_form == LegacyForm::Heap) {
        // The heap form reads the connection parameters at every walk, and
        // reads over SNMPv1 only.
        CopyConnection();
        EmptyList();
        // Over SNMPv3 the heap form reads nothing and says so once; other versions read nothing
        // and say nothing.
        if (CanReadV1Only())
            StartV1Walk();
        return;
    }
    // The member form walks asynchronously over SNMPv1 and within the call over SNMPv3.
    if (m_nSnmpVersion == 1)
        StartV1Walk();
    else if (m_nSnmpVersion == 3)
        RunV3Walk();
}

void CLegacyFrame::EmptyList()
{
    if (m_pWalkList || m_nListId != 0)
        WalkList().DeleteAllItems();
    if (m_nCountId != 0)
        SetDlgItemText(m_nCountId, "0");
}

unsigned long CLegacyFrame::WalkTimeout() const
{
    // The member form always passes 0 to its walker.
    if (m_form == LegacyForm::Heap && m_nTimeout > 0)
        return static_cast<unsigned long>(m_nTimeout);
    return 0;
}

void CLegacyFrame::StartV1Walk()
{
    if (m_columnOids.empty() || !m_token || m_token->Revoked())
        return;
    // Numbering each start shows whether another start happened while the old walker stopped.
    // Example: this start takes 5, and a Refresh served during old.reset() takes 6; nStart then
    // differs from m_nWalkStarts, so this start returns and leaves walk 6 running.
    const unsigned long nStart = ++m_nWalkStarts;
    // A walk that runs is replaced: its walker goes, and with it every reply
    // it has not delivered yet; a reply already queued carries an id that is
    // no longer awaited.
    const bool running = m_nRequestID != 0;
    // Replies handled while the old walker stops are stale.
    m_nRequestID = 0;
    if (running || !m_tableWalker) {
        // The new walker is in place before the old one stops: its stop
        // serves carried calls, and a Refresh served there walks on the new
        // one. Such a walk (or a close) is left as it is: this start has
        // nothing more to do.
        std::unique_ptr<CSnmpTable4w> old = std::exchange(m_tableWalker, std::make_unique<CSnmpTable4w>());
        old.reset();
        if (nStart != m_nWalkStarts || !m_tableWalker || m_token->Revoked())
            return;
    }
    // The list and the unknown names are cleared only after the replacement checks pass. The
    // request then lists every column OID with a null value, so each step returns one row.
    EmptyList();
    m_walkUnknown.clear();
    m_walkRequest->setType(m_nWalkPduType);
    m_walkRequest->setCommunity(m_szReadCommunity.c_str());
    m_walkRequest->clearVarBindList();
    for (const std::string& oid : m_columnOids)
        m_walkRequest->addValue(oid.c_str(), SnmpValueNull);
    m_tableWalker->setRequest(m_walkRequest.get());
    NextStep();
}

// A send that fails ends the walk as failed, which puts back the last complete rows.
void CLegacyFrame::NextStep()
{
    // The reply is handled on this thread, so the id is in place before it
    // is looked at.
    if (m_tableWalker->getNextAsync(m_szDeviceIP.c_str(), &CLegacyFrame::OnTableReply, m_token->Key(), nullptr,
                                    WalkTimeout()) == SnmpStatusOk)
        m_nRequestID = m_walkRequest->getRequestID();
    else
        EndWalk(false);
}

// Every walk ends here, complete or not, and always reaches OnReadEnded.
void CLegacyFrame::EndWalk(bool complete)
{
    // Cleared first, so a reply still queued for this walk is dropped.
    m_nRequestID = 0;
    m_bLastWalkComplete = complete;
    if (complete) {
        KeepLastRead();
        // Values the rows show as unknown are a failed read of them.
        if (!m_walkUnknown.empty())
            m_readReport.Fail(CLegacyText::JoinNames(m_walkUnknown));
    } else {
        // A walk cut short is never shown as the table: the last complete
        // read comes back, and the failure is said once per user action.
        PutBackLastRead();
        // The second argument tells the report whether rows from an earlier complete read were put
        // back.
        m_readReport.Fail(m_strListWhat, !m_lastRows.empty());
    }
    OnReadEnded();
}

void CLegacyFrame::KeepLastRead()
{
    CListCtrlEx& list = WalkList();
    // Cleared first, so a list with no window leaves no kept rows.
    m_lastRows.clear();
    if (!list.GetSafeHwnd())
        return;
    // A list without a header is copied as a single column.
    const int columns = list.GetHeaderCtrl() ? list.GetHeaderCtrl()->GetItemCount() : 1;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < columns; ++column)
            cells.push_back(list.GetItemText(row, column));
        m_lastRows.push_back(std::move(cells));
    }
}

// The count shows the number of rows put back, not the number the failed walk reached.
void CLegacyFrame::PutBackLastRead()
{
    CListCtrlEx& list = WalkList();
    if (list.GetSafeHwnd()) {
        list.DeleteAllItems();
        for (std::size_t row = 0; row < m_lastRows.size(); ++row)
            for (std::size_t column = 0; column < m_lastRows[row].size(); ++column)
                list.SetOrInsertItemText(static_cast<int>(row), static_cast<int>(column),
                                         m_lastRows[row][column].c_str());
    }
    if (m_nCountId != 0)
        SetDlgItemText(m_nCountId, std::to_string(m_lastRows.size()));
}

// Only hands the reply and its kind to the token; the dialog handles it in OnLegacyReply.
int CLegacyFrame::OnTableReply(CSnmp* response, int requestId, void* userData, int status)
{
    LegacyReplyToken::Deliver(userData, kWalkReply, response, requestId, status);
    return 0;
}

int CLegacyFrame::OnOneShotReply(CSnmp* response, int requestId, void* userData, int status)
{
    LegacyReplyToken::Deliver(userData, kReadReply, response, requestId, status);
    return 0;
}

LRESULT CLegacyFrame::OnLegacyReply(WPARAM, LPARAM)
{
    if (!m_token)
        return 0;
    // The whole queue is taken as one batch. The per-reply Revoked check is needed because a
    // handler may close the dialog, and DestroyWindow revokes the token; the remaining replies are
    // then dropped.
    for (LegacyReplyToken::Reply& reply : m_token->Take()) {
        if (m_token->Revoked())
            break;
        if (reply.kind == kWalkReply)
            HandleWalkReply(reply.requestId, reply.status, reply.response.get());
        else if (reply.kind == kReadReply)
            HandleReadReply(reply.requestId, reply.status, reply.response.get());
        else if (reply.kind == kScalarReply)
            HandleScalarReply(reply.requestId, reply.status, reply.response.get());
    }
    return 0;
}

void CLegacyFrame::HandleWalkReply(int requestId, int status, CSnmp* response)
{
    // No request is ever awaited with id 0, so a requestId of 0 and the replies of a replaced walk
    // both stop here.
    if (requestId == 0 || requestId != m_nRequestID)
        return; // stale: the walk in progress goes on
    // Example: a step answered with end-of-walk ends the walk complete; a timeout, a missing
    // response, or an OK reply with fewer bindings than columns ends it failed.
    if (status != SnmpStatusOk || !response || response->getVarBindCount() < static_cast<int>(m_columnOids.size())) {
        EndWalk(status == SnmpStatusEndOfWalk);
        return;
    }
    // The id is cleared before ShowReply, so no request is awaited while the row is shown.
    m_nRequestID = 0;
    if (m_nWalkPduType == SnmpPduGet) {
        int errorStatus = 0;
        int errorIndex = 0;
        response->getError(&errorStatus, &errorIndex);
        // For a GET, any error status fails the read; walk steps are not checked here.
        if (errorStatus != 0) {
            EndWalk(false);
            return;
        }
    }
    const bool shown = ShowReply(*response, false);
    // A GET ends after its one reply and is complete only if ShowReply took every value. A walk
    // step goes on with NextStep unless the walker is gone, which ends the walk as failed.
    if (m_nWalkPduType == SnmpPduGet || !m_tableWalker) {
        // A GET whose values the dialog could not take all has failed.
        EndWalk(m_nWalkPduType == SnmpPduGet && shown);
        return;
    }
    NextStep();
}

bool CLegacyFrame::ShowReply(CSnmp& reply, bool stopAtHole)
{
    CListCtrlEx& list = WalkList();
    // Rows are added after those already shown.
    int row = list.GetItemCount();
    if (m_bRowPerPort) {
        const std::vector<unsigned long> arcs = IndexArcs(reply, 0);
        // Example with m_bRowPerPort: with two rows shown, a reply for port 5 pads rows 2 and 3
        // with empty first cells and fills row 4; a later reply for port 1 has row 0, below the
        // count, and is skipped.
        const int port = arcs.size() == 1 ? CUtils::RowPort(std::to_string(arcs[0])) : 0;
        if (port == 0 || port - 1 < row)
            return true; // no port of the switch, or one already shown
        row = port - 1;
        while (list.GetItemCount() < row)
            list.SetOrInsertItemText(list.GetItemCount(), 0, "");
    }
    bool inserted = false;
    for (int i = 0; i < reply.getVarBindCount(); ++i) {
        // With stopAtHole set, the first binding without a value fails the reply and leaves the
        // cells already set.
        if (stopAtHole && !HasValueText(reply, i))
            return false;
        for (const LegacyCell& cell : BindingCells(reply, i)) {
            // Cells for later columns that come before any column-0 cell are dropped, so a reply
            // whose bindings give no column-0 cell adds nothing.
            if (cell.column == 0)
                inserted = true;
            else if (!inserted)
                continue; // a row is inserted by its first cell
            list.SetOrInsertItemText(row, cell.column, cell.text.c_str());
        }
    }
    // The count is row + 1, so with one row per port it is the number of the port just shown.
    if (inserted && m_nCountId != 0)
        SetDlgItemText(m_nCountId, std::to_string(row + 1));
    return true;
}

void CLegacyFrame::UnknownCell(const std::string& what)
{
    // Each name is kept once, in the order first seen; the list is cleared when a walk starts.
    if (std::find(m_walkUnknown.begin(), m_walkUnknown.end(), what) == m_walkUnknown.end())
        m_walkUnknown.push_back(what);
}

std::string CLegacyFrame::KnownOrSaid(const std::string& text, const std::string& what)
{
    if (text.empty())
        UnknownCell(what);
    return text;
}

std::string CLegacyFrame::NameOrSaid(CSnmp& reply, int binding, const std::string& what)
{
    std::string bytes;
    if (!CModuleBase::OctetValue(&reply, binding, bytes))
        UnknownCell(what);
    // The text ends at the first NUL byte, as in ValueText.
    return bytes.substr(0, bytes.find('\0'));
}

std::vector<LegacyCell> CLegacyFrame::BindingCells(CSnmp& reply, int binding)
{
    // By default binding i fills column i with its octet text.
    return {LegacyCell{binding, ValueText(reply, binding)}};
}

void CLegacyFrame::RunV3Walk()
{
    // With no columns the read ends at once and nothing is reported.
    if (m_columnOids.empty()) {
        OnReadEnded();
        return;
    }
    std::unique_ptr<CSnmpV3> request = MakeV3Request(m_nWalkPduType);
    if (!request) {
        // The level asks for more security than the protocols give: no
        // request is made, and the read has failed.
        EndWalk(false);
        return;
    }
    // The walk below runs to its end within this call, so no request id is kept and no reply can
    // be stale.
    CWaitCursor wait;
    EmptyList();
    m_walkUnknown.clear();
    CSnmpTable table(request.get());
    for (const std::string& oid : m_columnOids)
        request->addValue(oid.c_str(), SnmpValueNull);
    const unsigned long timeout = m_nTimeout > 0 ? static_cast<unsigned long>(m_nTimeout) : 0;
    CSnmp* response = nullptr;
    int status = table.getNext(m_szDeviceIP.c_str(), response, timeout);
    bool complete = false;
    while (status == SnmpStatusOk && response) {
        std::unique_ptr<CSnmp> owned(response);
        response = nullptr;
        if (m_nWalkPduType == SnmpPduGet) {
            // One GET: a binding without a value, or one the dialog cannot
            // take, fails the read.
            int errorStatus = 0;
            int errorIndex = 0;
            owned->getError(&errorStatus, &errorIndex);
            complete = errorStatus == 0 && owned->getVarBindCount() >= static_cast<int>(m_columnOids.size()) &&
                       ShowReply(*owned, true);
            break;
        }
        // A walk step is one row; a cell the row lacks is an empty cell.
        ShowReply(*owned, false);
        status = table.getNext(m_szDeviceIP.c_str(), response, timeout);
    }
    // Frees a response still held when the loop stops on a non-OK status; after a break the
    // response is already owned.
    delete response;
    // Example: a walk that stops on end-of-walk is complete; one stopped by a timeout is not, and
    // the last complete rows come back.
    EndWalk(complete || status == SnmpStatusEndOfWalk);
}

std::unique_ptr<CSnmpV3> CLegacyFrame::MakeV3Request(int pduType) const
{
    // Auth needs protocol "2" or "3", and privacy needs protocol "2"; level "2" requires auth, and
    // level "3" requires both.
    const bool auth = m_strAuthProtocol == "2" || m_strAuthProtocol == "3";
    const bool priv = m_strPrivProtocol == "2";
    // A level the protocols cannot give is refused: nothing is sent with
    // less security than asked for.
    if ((m_strSecurityLevel == "2" && !auth) || (m_strSecurityLevel == "3" && !(auth && priv)))
        return nullptr;
    auto request = std::make_unique<CSnmpV3>(pduType);
    request->setMsgMaxSize(1024);
    request->setMsgSecurityModel(3);
    request->setUserName(m_szUserName.c_str());
    // Level "3" gives flags 3 and level "2" gives 1; auth protocol "2" gives algorithm 0 and "3"
    // gives 1. Any other level sends with flags 0 and no passwords.
    if (m_strSecurityLevel == "2" || m_strSecurityLevel == "3") {
        request->setMsgFlags(m_strSecurityLevel == "3" ? 3 : 1);
        request->setAuthArith(m_strAuthProtocol == "2" ? 0 : 1);
        request->setAuthPwd(m_szAuthPassword.c_str(), static_cast<int>(m_szAuthPassword.size()));
        if (m_strSecurityLevel == "3") {
            request->setPriArith(0);
            request->setPriPwd(m_szPrivPassword.c_str(), static_cast<int>(m_szPrivPassword.size()));
        }
    } else {
        request->setMsgFlags(0);
    }
    return request;
}

int CLegacyFrame::OnScalarReply(CSnmp* response, int requestId, void* userData, int status)
{
    LegacyReplyToken::Deliver(userData, kScalarReply, response, requestId, status);
    return 0;
}

// Returns FALSE when nothing was asked. Over SNMPv1, TRUE means a reply is awaited through
// HandleScalarReply; over SNMPv3, TRUE means OnScalarsRead or OnScalarsFailed has already run. A
// refused SNMPv3 level returns FALSE, and the caller decides whether that counts as a failure.
BOOL CLegacyFrame::ReadScalars(int tag, const std::vector<std::string>& oids)
{
    if (oids.empty() || !m_token)
        return FALSE;
    if (m_nSnmpVersion == 1) {
        // Refused while the walker of a replaced read stops (a call that its
        // stop serves), and once the window is going.
        if (!m_scalarWalker || m_bScalarWalkerStopping || m_token->Revoked())
            return FALSE;
        if (m_nScalarRequestID != 0) {
            // A read that is still awaited is replaced: its reply is stale,
            // also when the old walker's stop serves it.
            m_nScalarRequestID = 0;
            std::unique_ptr<CSnmpTable4w> old = std::exchange(m_scalarWalker, std::make_unique<CSnmpTable4w>());
            // While set, any ReadScalars reached from the old walker's stop returns FALSE instead
            // of replacing the walker again.
            m_bScalarWalkerStopping = true;
            old.reset();
            m_bScalarWalkerStopping = false;
            if (!m_scalarWalker || m_token->Revoked())
                return FALSE; // closed meanwhile
        }
        // The tag is passed back to OnScalarsRead or OnScalarsFailed together with the reply.
        m_nScalarTag = tag;
        m_scalarRequest->setType(SnmpPduGet);
        m_scalarRequest->setCommunity(m_szReadCommunity.c_str());
        m_scalarRequest->clearVarBindList();
        for (const std::string& oid : oids)
            m_scalarRequest->addValue(oid.c_str(), SnmpValueNull);
        m_scalarWalker->setRequest(m_scalarRequest.get());
        if (m_scalarWalker->getNextAsync(m_szDeviceIP.c_str(), &CLegacyFrame::OnScalarReply, m_token->Key(), nullptr,
                                         0) != SnmpStatusOk)
            return FALSE;
        m_nScalarRequestID = m_scalarRequest->getRequestID();
        return TRUE;
    }
    if (m_nSnmpVersion != 3)
        return FALSE;
    std::unique_ptr<CSnmpV3> request = MakeV3Request(SnmpPduGet);
    if (!request)
        return FALSE;
    CWaitCursor wait;
    CSnmpTable table(request.get());
    for (const std::string& oid : oids)
        request->addValue(oid.c_str(), SnmpValueNull);
    CSnmp* response = nullptr;
    const unsigned long timeout = m_nTimeout > 0 ? static_cast<unsigned long>(m_nTimeout) : 0;
    if (table.getNext(m_szDeviceIP.c_str(), response, timeout) != SnmpStatusOk || !response) {
        delete response;
        OnScalarsFailed(tag);
        return TRUE;
    }
    std::unique_ptr<CSnmp> owned(response);
    int errorStatus = 0;
    int errorIndex = 0;
    owned->getError(&errorStatus, &errorIndex);
    // The SNMPv3 read passes stopAtHole as true; the SNMPv1 reply below passes false.
    if (errorStatus != 0 || owned->getVarBindCount() < static_cast<int>(oids.size()))
        OnScalarsFailed(tag);
    else
        OnScalarsRead(tag, *owned, true);
    return TRUE;
}

void CLegacyFrame::HandleScalarReply(int requestId, int status, CSnmp* response)
{
    if (requestId == 0 || requestId != m_nScalarRequestID)
        return; // stale
    m_nScalarRequestID = 0;
    int errorStatus = 0;
    int errorIndex = 0;
    if (status == SnmpStatusOk && response)
        response->getError(&errorStatus, &errorIndex);
    // The binding count is checked against the request's own bindings.
    if (status != SnmpStatusOk || !response || errorStatus != 0 ||
        response->getVarBindCount() < m_scalarRequest->getVarBindCount()) {
        OnScalarsFailed(m_nScalarTag);
        return;
    }
    OnScalarsRead(m_nScalarTag, *response, false);
}

// By default a scalar reply is ignored.
void CLegacyFrame::OnScalarsRead(int, CSnmp&, bool) {}

// The first that applies names what cannot be read: an explicit text, the heap form's list name,
// or the window title in quotes.
std::string CLegacyFrame::V1OnlyWhat() const
{
    if (!m_strV1OnlyWhat.empty())
        return m_strV1OnlyWhat;
    if (m_form == LegacyForm::Heap)
        return m_strListWhat;
    return "the dialog \"" + GetWindowText() + "\"";
}

bool CLegacyFrame::CanReadV1Only(const std::string& what)
{
    if (m_nSnmpVersion == 1)
        return true;
    // The flag is set on the first refusal, so later refused reads stay silent, while
    // CanWriteV1Only speaks at every refused write.
    if (m_nSnmpVersion == 3 && !m_bNotOverV3Said) {
        // Said once: an empty list or empty boxes are not the switch's.
        m_bNotOverV3Said = true;
        CReadReport::SayNotOverV3(what.empty() ? V1OnlyWhat() : what);
    }
    return false;
}

bool CLegacyFrame::CanWriteV1Only(const std::string& what)
{
    if (m_nSnmpVersion == 1)
        return true;
    // Each refused write over SNMPv3 is said; other versions refuse silently.
    if (m_nSnmpVersion == 3)
        CReadReport::SayNotOverV3(what.empty() ? V1OnlyWhat() : what);
    return false;
}

BOOL CLegacyFrame::ReadOnce(const std::vector<std::string>& oids)
{
    // A refusal here, SNMPv3 included, returns FALSE without calling OnReadFailed.
    if (oids.empty() || !m_oneShot || !m_token || !CanReadV1Only())
        return FALSE;
    CSnmpV1 request(SnmpPduGet);
    request.setCommunity(m_szReadCommunity.c_str());
    for (const std::string& oid : oids)
        request.addValue(oid.c_str(), SnmpValueNull);
    m_oneShot->setRequest(&request);
    if (m_oneShot->sendAsync(m_szDeviceIP.c_str(), &CLegacyFrame::OnOneShotReply, m_token->Key(), nullptr, 0) !=
        SnmpStatusOk) {
        // No reply will come: the read has failed.
        m_nReadRequestID = 0;
        OnReadFailed();
        return FALSE;
    }
    // The id and binding count are kept for HandleReadReply, which drops other ids and fails a
    // reply with fewer bindings.
    m_nReadRequestID = m_oneShot->getRequestID();
    m_nReadCount = oids.size();
    return TRUE;
}

void CLegacyFrame::HandleReadReply(int requestId, int status, CSnmp* response)
{
    if (requestId == 0 || requestId != m_nReadRequestID)
        return;
    m_nReadRequestID = 0;
    int errorStatus = 0;
    int errorIndex = 0;
    if (status == SnmpStatusOk && response)
        response->getError(&errorStatus, &errorIndex);
    if (status != SnmpStatusOk || !response || errorStatus != 0 ||
        response->getVarBindCount() < static_cast<int>(m_nReadCount)) {
        OnReadFailed();
        return;
    }
    OnReadReply(*response);
}

void CLegacyFrame::OnReadReply(CSnmp&) {}

BOOL CLegacyFrame::WriteValues(const std::vector<LegacyValue>& values)
{
    // The report is local, so this form returns only the result of the write.
    CWriteReport unsaid;
    return WriteValues(values, unsaid, std::string()) ? TRUE : FALSE;
}

bool CLegacyFrame::WriteValues(const std::vector<LegacyValue>& values, CWriteReport& report, const std::string& what)
{
    // A report that has already failed stops every later write, so a series of writes sharing one
    // report ends at its first failure.
    if (report.Failed() || values.empty() || !CanWriteV1Only())
        return false;
    return legacy_write::SendV1(report, m_szDeviceIP, m_szWriteCommunity, values, what);
}

std::string CLegacyFrame::ValueText(CSnmp& reply, int binding)
{
    const std::string bytes = ValueBytes(reply, binding);
    // Example: bytes "ab", NUL, "cd" show as "ab".
    return bytes.substr(0, bytes.find('\0'));
}

bool CLegacyFrame::HasValueText(CSnmp& reply, int binding)
{
    return CModuleBase::HasValue(&reply, binding);
}

std::string CLegacyFrame::IntegerValue(CSnmp& reply, int binding)
{
    return CModuleBase::IntegerText(&reply, binding);
}

std::string CLegacyFrame::EnumValue(CSnmp& reply, int binding, std::initializer_list<long long> values)
{
    return CModuleBase::EnumText(&reply, binding, values);
}

std::string CLegacyFrame::RangeValue(CSnmp& reply, int binding, long long low, long long high)
{
    return CModuleBase::RangeText(&reply, binding, low, high);
}

std::string CLegacyFrame::CodeValue(CSnmp& reply, int binding)
{
    return CModuleBase::IntegerCodeText(&reply, binding);
}

std::string CLegacyFrame::OidValue(CSnmp& reply, int binding)
{
    int type = 0;
    char* text = nullptr;
    // Empty unless the value reads back as text of the one type accepted.
    if (reply.getValue(binding, &type, &text) != 0 || !text || type != 0x06)
        return std::string();
    return text;
}

std::string CLegacyFrame::AddressValue(CSnmp& reply, int binding)
{
    return CModuleBase::IpAddressText(&reply, binding);
}

std::string CLegacyFrame::ValueBytes(CSnmp& reply, int binding)
{
    std::string bytes;
    CModuleBase::OctetValue(&reply, binding, bytes);
    return bytes;
}

// Example: column "1.3.6.1.6.3.16.1.2.1.3" and binding OID "1.3.6.1.6.3.16.1.2.1.3.3.2.5.7" give
// 3, 2, 5, 7.
std::vector<unsigned long> CLegacyFrame::IndexArcs(CSnmp& reply, int binding) const
{
    char* oid = nullptr;
    // A binding with no column OID of its own gives no arcs.
    if (binding < 0 || binding >= static_cast<int>(m_columnOids.size()) || reply.getOid(binding, &oid) != 0 || !oid)
        return {};
    const std::string full = oid;
    const std::string& column = m_columnOids[static_cast<std::size_t>(binding)];
    // An OID equal to the column, the column followed only by a dot, or one sharing a prefix
    // without a dot boundary gives no arcs.
    if (full.size() <= column.size() + 1 || full.compare(0, column.size(), column) != 0 || full[column.size()] != '.')
        return {};
    return OidArcs(full.substr(column.size() + 1));
}
