// "DHCP Local Relay Settings": the global DHCP local relay state (the check
// box and its Apply) and the state of each active VLAN (the VID list, its
// name and state, and their Apply). While the walk runs the dialog is
// disabled as a whole; it comes back when the walk ends, however it ends
// (also when it cannot start). The list is replaced whole by a complete
// walk; a failed one leaves it as it was and is said, as is a refused or
// unanswered write. VLANs whose VLAN-table status is active are listed, and
// so are VLANs whose status could not be read; a state or status that could
// not be read (another value or type, a missing cell), the global state's
// included, is said once per read and shown empty. After a VLAN's write
// the switch left unanswered, its Apply waits for a read: choosing a VLAN
// would put the state listed before that write into the box.
#pragma once

#include "common/CListCtrlEx.h"
#include "common/CReadReport.h"
#include "legacy/CDHCPBootpLogic.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"

class CDHCPLocalRelayDlg : public CDialog
{
public:
    explicit CDHCPLocalRelayDlg(CWnd* pParent = nullptr);
    ~CDHCPLocalRelayDlg() override;

    BOOL DestroyWindow() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnRefresh();
    void OnApplyGlobal();
    void OnApplyVlan();
    void OnVidChange();
    LRESULT OnRelayNotify(WPARAM wParam, LPARAM lParam);
    // Replaces the list and the VID box with the rows of a complete walk.
    void ShowRows();
    static const char* StateWord(const std::string& strState);

    DECLARE_MESSAGE_MAP()

private:
    CListCtrlEx m_listVlans;
    CEdit m_editVlanName;
    CComboBox m_cbState;
    CComboBox m_cbVid;
    CButton m_chkEnable;
    CDHCPBootpLogic m_cLogic;
    bool m_bGlobalRead = false;
    bool m_bGlobalFailed = false;                  // this read of the global state failed
    bool m_bGlobalUnknown = false;                 // ... or gave a value outside its set
    std::vector<std::string> m_walkUnknown;        // what the walk that runs could not read
    bool m_bGlobalKept = false;                    // ... and the box shows an earlier read
    bool m_bListRead = false;                      // a walk has ended complete
    // The list is the switch's: the last walk ended complete, and no write
    // the switch left unanswered came after it. A VLAN's Apply waits for it.
    bool m_bListCurrent = false;
    std::vector<DHCP_local_relay_info> m_walkRows; // the rows of the walk that runs
    CReadReport m_readReport;
};
