// "Device Configure": the objects that the description file KSXWren_CFG.XML
// names, read with SNMPv1 GETs whatever SNMP version the module runs with.
// Under "Configuration Options" the objects of its "DEVCFG" section, set one
// at a time by picking a label of the object's value table and Apply; under
// "Device Info" the read-only objects of its "DEVINFO" section. The file is
// looked for in the current directory. An object with a value table shows
// the label of its INTEGER value; a value of another type or outside the
// table, a time that is no number, or a value that is no number, octet
// string or address, shows empty and is said once. A write is followed by
// a read of the configuration list, unless the switch left it unanswered;
// Apply waits until that list has been read since. Apply is off while a
// write awaits its answer, so that every write's outcome is said.
#pragma once

#include "common/CReadReport.h"
#include "legacy/CMibXMLParse.h"
#include "legacy/LegacyReplyToken.h"
#include "platform/snmp/CSnmp4w.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"

#include <memory>
#include <string>

class CDeviceCfgDlg : public CDialog
{
public:
    static constexpr const char* kFileName = "KSXWren_CFG.XML";
    static constexpr UINT WM_DEVCFG_REPLY = WM_APP + 0x0A20;

    explicit CDeviceCfgDlg(CWnd* pParent = nullptr);
    ~CDeviceCfgDlg() override;

    BOOL DestroyWindow() override;

    // The text shown for a device information value counted in hundredths of
    // a second: "H Hour M Min".
    static std::string TimeText(const std::string& value);

    // Whether the configuration list is the switch's: Apply may write.
    bool ConfigListRead() const { return m_bConfigRead; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnRefresh();
    void OnApply();
    void OnConfigClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnHeaderClick(NMHDR* pNMHDR, LRESULT* pResult);
    LRESULT OnReply(WPARAM wParam, LPARAM lParam);

    void ReadInfoList();
    void ReadConfigList();
    // One GET of the section's objects (instance 0); its reply replaces the
    // list whole, a failed one is said and leaves the list as it was.
    void ReadList(CMibXMLParse& reader, CListCtrl& list, CSnmp4w& requester, int kind, int& awaited);
    static std::string ListWhat(int kind);
    // Fills the list from the reply; false when a value with a value table
    // or a time was shown empty, unknown (of another type, outside its set).
    bool ShowReply(CMibXMLParse& reader, CListCtrl& list, CSnmp& response, bool timeValues);

    CSnmp4w m_snmpInfo;
    CSnmp4w m_snmpConfig;
    CSnmp4w m_snmpSet;
    std::string m_strDeviceIP;
    std::string m_strReadCommunity;
    std::string m_strWriteCommunity;
    std::string m_strSelectedName;
    ValueList m_arrValues;
    CMibXMLParse m_xmlConfig;
    CMibXMLParse m_xmlInfo;
    CButton m_btnApply;
    CListCtrl m_listInfo;
    CListCtrl m_listConfig;
    CComboBox m_cbValue;

    std::shared_ptr<LegacyReplyToken> m_token;
    // The request each list awaits (0: none); older replies are dropped.
    int m_nInfoRequest = 0;
    int m_nConfigRequest = 0;
    int m_nInfoAsked = 0;   // the objects the information read asked for
    int m_nConfigAsked = 0; // the objects the configuration read asked for
    int m_nSetRequest = 0;
    std::string m_strWrittenLabel; // what the awaited write sets, for its message
    // The configuration list is the switch's: its last read was answered,
    // and no write the switch left unanswered came after it. Apply, whose
    // labels leave out the value listed, waits for it.
    bool m_bConfigRead = false;
    CReadReport m_readReport;      // opening, Refresh, the read after Apply

    DECLARE_MESSAGE_MAP()
};
