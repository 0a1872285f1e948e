// "Port Config": one row of the spanning tree table with the port's
// priority, path cost and enable state, written by Apply (and by OK, which
// then ends the dialog). "<= Prev Port" and "Next Port =>" move within the
// table's rows.
//
// The port is the table row's own index. A port whose settings could not be
// read, or were read as values the switch cannot mean, is said, and its
// fields are empty. Apply refuses a port whose settings could not be read,
// or whose write the switch left unanswered (until a read of the port), and
// judges trunk membership only by a trunk walk that read the whole table:
// it waits for a running walk, bounded by its time-out, and is refused while
// one still runs. A trunk walk of opening or Refresh that fails is said, once
// for the action with the port's read. A member of an aggregated link is
// never written from here. The cost is written only when the user changed it:
// the one shown is the cost in use, and an automatic cost stays automatic.
#pragma once

#include "common/CCommonSNMP.h"
#include "common/CReadReport.h"
#include "legacy/CLegacyTrunkGroups.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CStatic.h"

#include <string>

class CSpanTree;

class CSpanTreePortParam : public CDialog
{
public:
    explicit CSpanTreePortParam(CWnd* pParent = nullptr);
    ~CSpanTreePortParam() override;

    BOOL DestroyWindow() override;

    // The largest path cost (0 is the automatic cost).
    static constexpr int kMaxPathCost = 200000000;
    // Whether a typed text starts with a number, as CLegacyText::Number reads
    // it ("4096x" is 4096): a text without one is refused, never taken as 0.
    static bool StartsWithNumber(const std::string& text);

    int m_nItem = 0;                  // the row of the table shown
    CSpanTree* m_pSpanTree = nullptr; // the table dialog that opened this one

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnPrevPort();
    void OnNextPort();
    void OnApply();
    void OnRefresh();
    // The trunk walk's end: a failed walk is a failed read of the action.
    LRESULT OnTrunkWalkEnded(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void ShowPort();
    std::string PortWhat() const; // "the spanning tree settings of port 5"
    // True when the values were written or (a trunk member with unchanged
    // values) needed no write; false when refused, with its message shown.
    bool ApplyPort();

    CLegacyTrunkGroups m_trunkGroups; // the trunk walk and its groups
    CCommonSNMP m_cCommonSNMP;
    CCommonSNMP m_cCommonSNMPSet;
    CButton m_btnNext;
    CButton m_btnPrev;
    CStatic m_staticDesigRoot;
    CStatic m_staticStatus;
    CEdit m_editPriority;
    CEdit m_editPathCost;
    CButton m_checkEnable;
    CStatic m_staticForwardings;
    CStatic m_staticDesigPort;
    CStatic m_staticDesigCost;
    CStatic m_staticDesigBridge;
    CStatic m_staticPort;
    std::string m_strPort;
    int m_nPriority = 0;
    int m_nPathCost = 0;
    // The shown port's priority, cost in use and state as read ("" unknown).
    std::string m_strReadPriority;
    std::string m_strReadCost;
    std::string m_strReadEnable;
    // The shown port's settings came from the switch, and no write since may
    // have changed them.
    bool m_bPortRead = false;
    bool m_bPortReading = false; // the shown port's settings are being read
    CReadReport m_readReport;    // opening, Prev, Next and Refresh each read the port
    CComboBox m_comboPriority;
};
