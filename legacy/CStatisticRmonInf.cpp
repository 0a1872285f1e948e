/*
 * Shows 17 etherStatsTable counters side by side. Row r reads column r + 3 for the index chosen in
 * its own list. Each read sends one request per row through m_slots, and the replies arrive as
 * WM_COUNTER_REPLY. The first read happens on open, later ones every 5 s and on Refresh or on a
 * change in any list.
 */
#include "legacy/CStatisticRmonInf.h"

#include "legacy/CRmon1Entry.h"
#include "legacy/CStatisticRmon1.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageMap.h"
#include "resources/legacy.h"

BEGIN_MESSAGE_MAP(CStatisticRmonInf, CLegacyFrame)
    ON_BN_CLICKED(IDC_RMON1_INTERFACE_REFRESH, OnRefreshCounters)
    ON_CONTROL_RANGE(CBN_SELCHANGE, 1007, 1007, OnIndexChange)
    ON_CONTROL_RANGE(CBN_SELCHANGE, 1085, 1100, OnIndexChange)
    ON_WM_TIMER()
    ON_MESSAGE(CStatisticRmonInf::WM_COUNTER_REPLY, OnCounterReply)
END_MESSAGE_MAP()

CStatisticRmonInf::CStatisticRmonInf(CStatisticRmon1* pOwner)
    : CLegacyFrame(IDD_RMON1_INTERFACE, pOwner), m_pOwner(pOwner)
{
    m_strCaption = "RMON 1 Interface Information";
    m_bReadOnInit = false;
}

void CStatisticRmonInf::DoDataExchange(CDataExchange* pDX)
{
    CLegacyFrame::DoDataExchange(pDX);
    // Binds each row's list selection to m_nIndexSel, in the order of kIndexListIds.
    for (int r = 0; r < kRows; ++r)
        DDX_CBIndex(pDX, kIndexListIds[static_cast<std::size_t>(r)], m_nIndexSel[static_cast<std::size_t>(r)]);
}

BOOL CStatisticRmonInf::OnInitDialog()
{
    CLegacyFrame::OnInitDialog();
    m_slots.Start(GetSafeHwnd(), WM_COUNTER_REPLY, IDC_RMON1_VALUE_FIRST);
    // Nothing is shown before it was read.
    for (int r = 0; r < kRows; ++r)
        SetDlgItemText(IDC_RMON1_VALUE_FIRST + r, "");
    // Every list gets all of the owner's indexes and then selects the position the opener set.
    for (int r = 0; r < kRows; ++r) {
        auto* list = static_cast<CComboBox*>(GetDlgItem(kIndexListIds[static_cast<std::size_t>(r)]));
        if (m_pOwner)
            for (const std::string& index : m_pOwner->m_strIndexList)
                list->AddString(index);
        list->SetCurSel(m_nIndexSel[static_cast<std::size_t>(r)]);
    }
    RefreshCounters(true);
    // Every 5000 ms the timer reads again with bUser false, so its failures stay quiet.
    SetTimer(kTimerId, 5000);
    return TRUE;
}

BOOL CStatisticRmonInf::DestroyWindow()
{
    m_slots.Stop();
    return CLegacyFrame::DestroyWindow();
}

void CStatisticRmonInf::OnCancel()
{
    KillTimer(kTimerId);
    CLegacyFrame::OnCancel();
}

void CStatisticRmonInf::OnTimer(UINT_PTR nIDEvent)
{
    RefreshCounters(false);
    CLegacyFrame::OnTimer(nIDEvent);
}

void CStatisticRmonInf::OnIndexChange(UINT)
{
    // A new index counts as the user's read.
    OnRefreshCounters();
}

void CStatisticRmonInf::OnRefreshCounters()
{
    m_readReport.Begin();
    RefreshCounters(true);
}

std::string CStatisticRmonInf::RowIndexText(int row)
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(kIndexListIds[static_cast<std::size_t>(row)]));
    // Row 0 takes the window text, so an index typed into it counts. The other rows take only the
    // selected item, and give empty text when nothing is selected.
    if (row == 0)
        return list->GetWindowText();
    std::string text;
    if (list->GetCurSel() != CB_ERR)
        list->GetLBText(list->GetCurSel(), text);
    return text;
}

void CStatisticRmonInf::RefreshCounters(bool bUser)
{
    // Takes the lists' current selections into m_nIndexSel before the rows are read.
    UpdateData(TRUE);
    for (int r = 0; r < kRows; ++r) {
        const std::string index = RowIndexText(r);
        // A row without an index number asks nothing, and shows no reply to
        // what it asked before.
        if (!CRmon1Entry::IsRowNumber(index)) {
            m_slots.Forget(r);
            // Unlike a slot's reply, the value box is also blanked here.
            SetDlgItemText(IDC_RMON1_VALUE_FIRST + r, "");
            continue;
        }
        // A row whose request could not be sent is asked again, so that
        // every Refresh of it reads (or says it could not).
        if (!CanReadV1Only())
            continue;
        // For example, row 0 reads column 3 and row 16 reads column 19.
        const std::string oid = "1.3.6.1.2.1.16.1.1.1." + std::to_string(r + 3) + "." + index;
        m_slots.Ask(r, oid, m_szDeviceIP, m_szReadCommunity, bUser, m_readReport);
    }
}

LRESULT CStatisticRmonInf::OnCounterReply(WPARAM, LPARAM)
{
    m_slots.TakeReplies(m_readReport);
    return 0;
}
