// "Loopback Detection Settings": the global state, mode, interval, recover
// time and VLAN list of loopback detection, its state on a range of ports, and
// a list of every port's state and loop status (naming the VLANs in which a
// loop shut the port).
//
// Opened by the main window's command ID_LOOPBACK_DETECTION (32873). The reads
// are the work of m_cLbdLogic: a refresh walks the trunk groups and the VLAN
// loop table, then reads the globals and walks the port table; the dialog is
// disabled until both have ended. Loopback detection and spanning tree refuse
// each other on a port, and a link aggregation member may not run it: these
// checks refuse until the port table and the trunk groups were read whole.
// A global value the switch cannot mean shows empty and is said once; the
// VLAN list is written only in VLAN mode (port mode shows it empty and leaves
// the switch's list as it is). After a write the switch left unanswered (or a
// port range stopped part-way), what it may have changed is not judged again
// until a read: the global Apply stays off after one of its own, and enabling
// refuses after one of the port Apply.
#pragma once

#include "common/CListCtrlEx.h"
#include "common/CReadReport.h"
#include "features/layer2/CLBDetectionFunLogic.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"

class CLoopbackDetection : public CDialog
{
public:
    explicit CLoopbackDetection(CWnd* pParent = nullptr);

    // The one-shot timer that reads everything again after a global Apply.
    static constexpr UINT_PTR IDT_LBD_REFRESH = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnRefresh();
    void OnApplyGlobal();
    void OnApplyPorts();
    // FALSE, after its message, when spanning tree runs on the port and
    // globally; TRUE otherwise, also when the switch does not answer.
    BOOL CheckStpConflict(int nPort);

    void OnRadioEnabled();
    void OnRadioDisabled();
    void OnModeChange();
    void OnFromPortChange();
    void OnToPortChange();
    LRESULT OnLogicNotify(WPARAM wParam, LPARAM lParam);
    // The trunk walk has ended (wParam 1: it failed).
    LRESULT OnTrunkWalkEnd(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP()

private:
    void OnGlobals(const LBD_global_info& info);
    void OnPortRow(const LBD_port_info& row);
    // The globals read or the port walk has ended; the later one ends the refresh.
    void OnReadEnded();
    void OnRefreshEnded();
    void EnableApplyButtons(BOOL bEnable);
    bool IsVlanMode() const;

    CLBDetectionFunLogic m_cLbdLogic;
    int m_bLbdEnabled = 0;
    // Whether this refresh read the globals: the global Apply writes what
    // they filled in, never what an earlier read left shown.
    bool m_bGlobalsRead = false;
    // The fields show the globals of an earlier complete read.
    bool m_bGlobalsShown = false;
    // The reads of a refresh that have not ended yet.
    int m_nPendingReads = 0;
    CReadReport m_readReport;
    bool m_bPortsRead = false;       // the list shows a complete port walk
    // A port walk has completed and no write since may have outdated it.
    bool m_bPortsCurrent = false;
    std::string m_strUnknownCell;    // the port walk's first value a row shows as unknown
    bool m_bClearOnFirstRow = false; // the refresh's rows replace the list
    CButton m_btnApplyPorts;
    CButton m_btnRefresh;
    CEdit m_editRecoverTime;
    CEdit m_editInterval;
    CComboBox m_comboPortState;
    CComboBox m_comboToPort;
    CComboBox m_comboFromPort;
    CComboBox m_comboMode;
    CListCtrlEx m_listPorts;
    CEdit m_editVlanList;
};
