/*
 * Lays out numbered labels or blank buttons, one control per index with consecutive IDs, in one
 * row or split over two, on a ClxDialog. The usual order of calls is SetParentDlg, then optionally
 * SetPerRow, then ComputeSpacing or SetSpacing, then Create, which first destroys any earlier set.
 * The per-index accessors act on buttons only and ignore indexes out of range.
 */
#include "common/CBtnEXT.h"

#include "common/ClxDialog.h"

#include <algorithm>
#include <string>

namespace {
// Up to 28 controls fit one row; more are split. Example: 52 gives 26 per row, and 29 gives 14 in
// the first row and 15 in the second.
constexpr int kMaxOneRow = 28;
}

// A negative count becomes 0, and no controls are created.
CBtnEXT::CBtnEXT(int nCount, int nBoxSize, int nRowGap)
    : m_nBoxSize(nBoxSize), m_nRowGap(nRowGap), m_nCount(std::max(nCount, 0))
{
}

CBtnEXT::~CBtnEXT()
{
    DestroyControls();
}

void CBtnEXT::DestroyControls()
{
    // Controls whose windows are already gone are skipped. The vectors are then emptied, so
    // Button() returns null afterwards.
    for (auto& button : m_buttons)
        if (::IsWindow(button->GetSafeHwnd()))
            button->DestroyWindow();
    for (auto& label : m_labels)
        if (::IsWindow(label->GetSafeHwnd()))
            label->DestroyWindow();
    m_buttons.clear();
    m_labels.clear();
}

void CBtnEXT::SetParentDlg(ClxDialog* pDlg)
{
    m_pParent = pDlg;
}

int CBtnEXT::PerRow() const
{
    // An explicit count is capped at the total; 0 means the automatic split below.
    if (m_nPerRow > 0)
        return std::min(m_nPerRow, m_nCount);
    return m_nCount <= kMaxOneRow ? m_nCount : m_nCount / 2;
}

void CBtnEXT::SetPerRow(int nPerRow)
{
    m_nPerRow = std::max(nPerRow, 0);
}

void CBtnEXT::ComputeSpacing(int nLeft, int nRight)
{
    const int n = PerRow();
    // Spreads the row across nLeft to nRight with integer division. Example: left 10, right 400,
    // 10 boxes of 20 give (390 - 200) / 9 = 21. Call it after SetPerRow, since it uses PerRow.
    m_nSpacing = n > 1 ? (nRight - nLeft - n * m_nBoxSize) / (n - 1) : 0;
}

void CBtnEXT::SetSpacing(int nSpacing)
{
    m_nSpacing = nSpacing;
}

void CBtnEXT::Create(UINT nStyle, UINT nFirstID, int x1, int y1, int x2, int y2, int nPlacement)
{
    Create(nStyle, nFirstID, CRect(x1, y1, x2, y2), nPlacement);
}

void CBtnEXT::Create(UINT nStyle, UINT nFirstID, CRect rcRef, int nPlacement)
{
    DestroyControls();
    m_nFirstID = nFirstID;
    m_nState = 2;
    const bool labels = nStyle == LABEL_STYLE;

    // Placement 0 starts at the reference rectangle's top-right corner; any other value starts at
    // its bottom-left corner.
    const int x0 = nPlacement == 0 ? rcRef.right : rcRef.left;
    const int y0 = nPlacement == 0 ? rcRef.top : rcRef.bottom;
    const int n = PerRow();
    const int pitch = m_nSpacing + m_nBoxSize;

    for (int i = 0; i < m_nCount; ++i) {
        const bool firstRow = i < n;
        const int x = x0 + (firstRow ? i : i - n) * pitch;
        // Every index from PerRow() onward goes to the second row, which sits one box height plus
        // both gaps lower.
        const int y = firstRow ? y0 : y0 + m_nBoxSize + m_nRowGap + m_nExtraRowGap;
        const CRect rc(x, y, x + m_nBoxSize, y + m_nBoxSize);
        const UINT id = nFirstID + static_cast<UINT>(i);
        if (labels) {
            auto label = std::make_unique<CStatic>();
            // Labels are chosen only when nStyle equals LABEL_STYLE exactly. Their text is the
            // 1-based index.
            label->Create(std::to_string(i + 1).c_str(), WS_CHILD | nStyle, rc, m_pParent, id);
            label->ShowWindow(SW_SHOW);
            m_labels.push_back(std::move(label));
        } else {
            auto button = std::make_unique<CButton>();
            button->Create("", WS_CHILD | nStyle, rc, m_pParent, id);
            button->ShowWindow(SW_SHOW);
            m_buttons.push_back(std::move(button));
        }
    }
}

// The rectangle spans from the first control's top-left to the last control's bottom-right, in the
// parent's client coordinates. Buttons take precedence over labels.
void CBtnEXT::GetBoundingRect(CRect* pRect) const
{
    if (pRect == nullptr)
        return;
    CWnd* first = nullptr;
    CWnd* last = nullptr;
    if (!m_buttons.empty()) {
        first = m_buttons.front().get();
        last = m_buttons.back().get();
    } else if (!m_labels.empty()) {
        first = m_labels.front().get();
        last = m_labels.back().get();
    }
    if (first == nullptr || m_pParent == nullptr) {
        pRect->SetRectEmpty();
        return;
    }
    CRect rcFirst;
    CRect rcLast;
    first->GetWindowRect(&rcFirst);
    last->GetWindowRect(&rcLast);
    m_pParent->ScreenToClient(&rcFirst);
    m_pParent->ScreenToClient(&rcLast);
    pRect->SetRect(rcFirst.left, rcFirst.top, rcLast.right, rcLast.bottom);
}

CButton* CBtnEXT::Button(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_buttons.size()))
        return nullptr;
    return m_buttons[static_cast<size_t>(nIndex)].get();
}

void CBtnEXT::EnableButton(BOOL bEnable, int nIndex)
{
    if (CButton* button = Button(nIndex))
        button->EnableWindow(bEnable);
}

void CBtnEXT::SetCheck(int nCheck, int nIndex)
{
    if (CButton* button = Button(nIndex))
        button->SetCheck(nCheck);
}

int CBtnEXT::GetCheck(int nIndex) const
{
    const CButton* button = Button(nIndex);
    // A missing index reads as unchecked.
    return button != nullptr ? button->GetCheck() : BST_UNCHECKED;
}

void CBtnEXT::ShowAll(int nCmdShow)
{
    for (auto& button : m_buttons)
        if (::IsWindow(button->GetSafeHwnd()))
            button->ShowWindow(nCmdShow);
    for (auto& label : m_labels)
        label->ShowWindow(nCmdShow);
}
