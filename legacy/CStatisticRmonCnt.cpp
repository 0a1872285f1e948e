/*
 * Shows one etherStatsTable counter, chosen from a list, for a page of 24 of the owner's rows, and
 * pages through the rows with Prev Group and Next Group. Each read builds one request per slot and
 * hands it to m_slots, which sends it asynchronously. Replies come back to this window as
 * WM_COUNTER_REPLY and are taken in together with m_readReport. The slots are started in
 * OnInitDialog before the first read and stopped in DestroyWindow. The row indexes come from the
 * owner's m_strIndexList, and the opener sets m_nGroupCount.
 */
#include "legacy/CStatisticRmonCnt.h"

#include "legacy/CStatisticRmon1.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageMap.h"
#include "resources/legacy.h"

#include <algorithm>

namespace {

// Maps a list position to a table column. For example, position 0 gives 4 and position 8 gives 13,
// because 12 is not in the list.
constexpr int kCounterColumns[] = {4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19};

} // namespace

BEGIN_MESSAGE_MAP(CStatisticRmonCnt, CLegacyFrame)
    ON_BN_CLICKED(IDC_RMON1_GROUP_REFRESH, OnRefreshCounters)
    ON_CBN_SELCHANGE(IDC_RMON1_GROUP_COUNTER, OnRefreshCounters)
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_RMON1_NEXT_GROUP, OnNextGroup)
    ON_BN_CLICKED(IDC_RMON1_PREV_GROUP, OnPrevGroup)
    ON_MESSAGE(CStatisticRmonCnt::WM_COUNTER_REPLY, OnCounterReply)
END_MESSAGE_MAP()

CStatisticRmonCnt::CStatisticRmonCnt(CStatisticRmon1* pOwner) : CLegacyFrame(IDD_RMON1_GROUP, pOwner), m_pOwner(pOwner)
{
    m_strCaption = "RMON 1 Parameter Information";
    m_bReadOnInit = false;
}

int CStatisticRmonCnt::CounterColumn(int position)
{
    // Any position outside the 15 entries gives 0.
    if (position < 0 || position >= static_cast<int>(std::size(kCounterColumns)))
        return 0;
    return kCounterColumns[position];
}

void CStatisticRmonCnt::DoDataExchange(CDataExchange* pDX)
{
    CLegacyFrame::DoDataExchange(pDX);
    // Binds the counter list's selected position to m_nParameter.
    DDX_CBIndex(pDX, IDC_RMON1_GROUP_COUNTER, m_nParameter);
}

BOOL CStatisticRmonCnt::OnInitDialog()
{
    CLegacyFrame::OnInitDialog();
    // The slots start before anything asks them, because RefreshCounters below sends through them.
    m_slots.Start(GetSafeHwnd(), WM_COUNTER_REPLY, IDC_RMON1_VALUE_FIRST);
    // Nothing is shown before it was read.
    for (int k = 0; k < kSlots; ++k)
        SetDlgItemText(IDC_RMON1_VALUE_FIRST + k, "");
    // With one group or none there is nothing to page to.
    if (m_nGroupCount <= 1) {
        GetDlgItem(IDC_RMON1_NEXT_GROUP)->EnableWindow(FALSE);
        GetDlgItem(IDC_RMON1_PREV_GROUP)->EnableWindow(FALSE);
    }
    RelabelItems();
    // The first counter is selected before the first read, because RefreshCounters refuses an
    // empty list text.
    static_cast<CComboBox*>(GetDlgItem(IDC_RMON1_GROUP_COUNTER))->SetCurSel(0);
    // The first read counts as the user's, so its failures are said.
    RefreshCounters(true);
    // Every 2000 ms the timer reads again with bUser false, so its failures stay quiet.
    SetTimer(kTimerId, 2000);
    return TRUE;
}

BOOL CStatisticRmonCnt::DestroyWindow()
{
    // The slots stop while the window they post to still exists.
    m_slots.Stop();
    return CLegacyFrame::DestroyWindow();
}

void CStatisticRmonCnt::OnCancel()
{
    // The timer is stopped here on cancel; DestroyWindow does not stop it.
    KillTimer(kTimerId);
    CLegacyFrame::OnCancel();
}

void CStatisticRmonCnt::OnTimer(UINT_PTR nIDEvent)
{
    RefreshCounters(false);
    CLegacyFrame::OnTimer(nIDEvent);
}

std::string CStatisticRmonCnt::IndexAt(int position) const
{
    // A null owner or an out-of-range position gives an empty text, which RefreshCounters treats
    // as a slot without a row.
    if (!m_pOwner || position < 0 || position >= static_cast<int>(m_pOwner->m_strIndexList.size()))
        return std::string();
    return m_pOwner->m_strIndexList[static_cast<std::size_t>(position)];
}

void CStatisticRmonCnt::OnRefreshCounters()
{
    // Both the Refresh button and a change of counter start a new report, so they count as the
    // user's read.
    m_readReport.Begin();
    RefreshCounters(true);
}

void CStatisticRmonCnt::RefreshCounters(bool bUser)
{
    auto* counters = static_cast<CComboBox*>(GetDlgItem(IDC_RMON1_GROUP_COUNTER));
    const std::string chosen = counters->GetWindowText();
    // The shown text is matched back to a list position. Empty or unmatched text is refused with
    // the message.
    const int position = chosen.empty() ? CB_ERR : counters->FindString(-1, chosen);
    if (position == CB_ERR) {
        MessageBox("Please input parameter!");
        return;
    }
    // The position comes from the text, not only from the data exchange.
    m_nParameter = position;
    // The first row of the group, counted from 0. For example, group 3 starts at row 48.
    const int first = (m_nGroup - 1) * kSlots;
    const int count = m_pOwner ? m_pOwner->m_nIndexCount : 0;
    // Only the last group can be short. For example, with 50 rows in 3 groups, group 3 asks
    // clamp(50 - 48, 0, 24) = 2 slots and the others ask 24.
    const int asked = m_nGroup == m_nGroupCount ? std::clamp(count - first, 0, kSlots) : kSlots;
    for (int k = 0; k < kSlots; ++k) {
        const std::string index = IndexAt(first + k);
        // A slot without a row asks nothing, and a reply to what it asked
        // before is not shown any more.
        if (k >= asked || index.empty()) {
            m_slots.Forget(k);
            continue;
        }
        // A slot whose request could not be sent is asked again, so that
        // every Refresh of it reads (or says it could not).
        if (!CanReadV1Only())
            continue;
        // For example, counter position 0 with index "1" gives 1.3.6.1.2.1.16.1.1.1.4.1.
        const std::string oid = "1.3.6.1.2.1.16.1.1.1." + std::to_string(CounterColumn(m_nParameter)) + "." + index;
        m_slots.Ask(k, oid, m_szDeviceIP, m_szReadCommunity, bUser, m_readReport);
    }
}

LRESULT CStatisticRmonCnt::OnCounterReply(WPARAM, LPARAM)
{
    // Every pending reply is taken in at once and reported through the same m_readReport.
    m_slots.TakeReplies(m_readReport);
    return 0;
}

void CStatisticRmonCnt::RelabelItems()
{
    for (int j = 1; j <= kSlots; ++j) {
        const std::string index = IndexAt((m_nGroup - 1) * kSlots + j - 1);
        // The label shows at most the first three characters of the index. A slot with no row
        // reads just "Item ".
        SetDlgItemText(IDC_RMON1_ITEM_FIRST + j - 1, "Item " + index.substr(0, std::min<std::size_t>(3, index.size())));
    }
}

void CStatisticRmonCnt::HideSurplusItems()
{
    // Only the last group can have slots without rows.
    if (m_nGroup < m_nGroupCount)
        return;
    // For example, 50 rows in group 3 give 2 shown slots, so the loop blanks and disables slots 24
    // down to 3. When shown is 0 or less, all 24 are disabled.
    const int shown = (m_pOwner ? m_pOwner->m_nIndexCount : 0) - (m_nGroup - 1) * kSlots;
    for (int j = kSlots; j > shown && j >= 1; --j) {
        SetDlgItemText(IDC_RMON1_VALUE_FIRST + j - 1, "");
        GetDlgItem(IDC_RMON1_VALUE_FIRST + j - 1)->EnableWindow(FALSE);
        GetDlgItem(IDC_RMON1_ITEM_FIRST + j - 1)->EnableWindow(FALSE);
    }
}

void CStatisticRmonCnt::EnableAllItems()
{
    // This undoes what HideSurplusItems disabled on the last group.
    for (int j = 0; j < kSlots; ++j) {
        GetDlgItem(IDC_RMON1_VALUE_FIRST + j)->EnableWindow(TRUE);
        GetDlgItem(IDC_RMON1_ITEM_FIRST + j)->EnableWindow(TRUE);
    }
}

void CStatisticRmonCnt::OnNextGroup()
{
    // Next from the last group wraps to group 1 and re-enables the slots that group had disabled.
    if (++m_nGroup > m_nGroupCount) {
        EnableAllItems();
        m_nGroup = 1;
    }
    RelabelItems();
    HideSurplusItems();
    // A change of group counts as the user's read.
    m_readReport.Begin();
    RefreshCounters(true);
}

void CStatisticRmonCnt::OnPrevGroup()
{
    // Prev from group 1 wraps to the last group. Stepping down from the last group to the one
    // before it re-enables the disabled slots.
    if (--m_nGroup < 1)
        m_nGroup = m_nGroupCount;
    if (m_nGroup == m_nGroupCount - 1)
        EnableAllItems();
    RelabelItems();
    HideSurplusItems();
    m_readReport.Begin();
    RefreshCounters(true);
}
