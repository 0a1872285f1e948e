// What the surveillance dialog tests share: the switch with its surveillance
// data, the component table's objects, rows made on the switch before a
// dialog opens, and what the switch received.
#pragma once

#include "resources/ports_vlans.h"
#include "vlan/VlanTestSupport.h"

#include "platform/ui/CComboBox.h"
#include "platform/ui/CListCtrl.h"

#include <string>
#include <vector>

namespace survtest {

inline const std::string kEnterprise = "1.3.6.1.4.1.32473.10.76.19.1";
inline const std::string& kState = vlantest::kSurveillanceState;
inline const std::string kVlanId = kEnterprise + ".26.1.2.0";
inline const std::string kPriority = kEnterprise + ".26.1.3.0";
inline const std::string kPorts = kEnterprise + ".26.1.4.0";
inline const std::string& kAsymmetric = vlantest::kAsymmetricState;
using vlantest::kVoiceState;
inline const std::string kVoiceOuiAddress = kEnterprise + ".21.2.1.1.1";

// Column c of the component table's row with this index (".0.17.34.51.68.85").
inline std::string Component(int column, const std::string& index)
{
    return kEnterprise + ".26.2.1.1." + std::to_string(column) + index;
}
// The row indexes of the switch's two default rows (the OUIs 1A-6E-40 and 1A-6E-41).
inline const std::string kFirstDefaultIndex = ".26.110.64.0.0.0";
inline const std::string kSecondDefaultIndex = ".26.110.65.0.0.0";

inline std::string DataFile(const std::string& name)
{
    return KorvelSimulator::TestData(name);
}

// The component lists of the two dialogs: the auto surveillance VLAN
// dialog's and the surveillance OUI dialog's.
inline CListCtrl& CameraList(CWnd& d)
{
    return Item<CListCtrl>(d, IDC_SURV_LIST);
}
inline CListCtrl& OuiList(CWnd& d)
{
    return Item<CListCtrl>(d, IDC_SURVOUI_LIST);
}

// The VLAN tests' switch fixture, with what the switch received
// (SetBindings) and the ends of its walks (WaitForGetNextFrom).
class SurveillanceTest : public vlantest::VlanTest
{
protected:
    void SetUp() override
    {
        vlantest::VlanTest::SetUp();
        g_strModelName = "KSX-Bellis";
    }

    // The 28-port switch with its VLANs and surveillance data; without the
    // VLAN file the asymmetric VLAN mode and the voice VLAN cannot be read.
    void StartSurveillanceSwitch(bool withVlanData = true)
    {
        std::vector<std::string> files{KorvelSimulator::BaseData()};
        if (withVlanData)
            files.push_back(DataFile("vlan.snmprec"));
        files.push_back(DataFile("surveillance.snmprec"));
        StartSwitch(files, 28);
    }

    // The same switch with a fixture of this folder over it.
    void StartSurveillanceSwitchWith(const std::string& fixture)
    {
        StartSwitch({KorvelSimulator::BaseData(), DataFile("vlan.snmprec"), DataFile("surveillance.snmprec"),
                     std::string(KORVEL_SOURCE_DIR) + "/tests/surveillance/fixtures/" + fixture + ".snmprec"},
                    28);
    }

    // A user-defined row made on the switch before the dialog opens.
    void MakeRow(const std::string& index, const std::string& description)
    {
        ASSERT_EQ(sim->Set(Component(5, index), SnmpValueInteger, "4"), 0);
        ASSERT_EQ(sim->Set(Component(2, index), SnmpValueOctetString, description), 0);
    }

    // The auto surveillance VLAN dialog has read everything: the component
    // table (rows), the global settings after the VLAN table (Apply comes
    // back), the voice OUIs and the trunk groups.
    bool WaitForReads(CWnd& d, int rows, bool applyExpected = true)
    {
        const bool listed = Pump(
            [&] {
                return Enabled(d, IDC_SURV_REFRESH) && CameraList(d).GetItemCount() == rows &&
                       (!applyExpected || Enabled(d, IDC_SURV_APPLY));
            },
            20000);
        WaitForGetNextFrom(kVoiceOuiAddress + ".2");
        WaitForGetNextFrom(kEnterprise + ".8.1.3.1.2.8");
        return listed;
    }
    // The surveillance OUI dialog has read its list.
    static bool WaitForList(CWnd& d, int rows)
    {
        return Pump([&] { return Enabled(d, IDC_SURVOUI_REFRESH) && OuiList(d).GetItemCount() == rows; }, 20000);
    }

    // Fills the global settings of the auto surveillance VLAN dialog, and
    // clicks Apply.
    static void TypeSettings(CWnd& d, bool enabled, const std::string& vid, int priority, const std::string& ports)
    {
        d.CheckDlgButton(IDC_SURV_ENABLE, enabled ? BST_CHECKED : BST_UNCHECKED);
        d.SetDlgItemText(IDC_SURV_VLAN_ID, vid);
        Item<CComboBox>(d, IDC_SURV_PRIORITY).SetCurSel(priority);
        d.SetDlgItemText(IDC_SURV_PORTS, ports);
    }
    static void ApplyWith(CWnd& d, bool enabled, const std::string& vid, int priority, const std::string& ports)
    {
        TypeSettings(d, enabled, vid, priority, ports);
        ClickButton(d, IDC_SURV_APPLY);
    }

    // Types an entry into the auto surveillance VLAN dialog (MAC mode, or
    // OUI mode with the first three octets), and clicks Add.
    static void TypeEntry(CWnd& d, bool ouiMode, int type, const std::string& description, const std::string& address)
    {
        ChooseInCombo(d, IDC_SURV_MODE, ouiMode ? 1 : 0);
        Item<CComboBox>(d, IDC_SURV_COMPONENT_TYPE).SetCurSel(type);
        d.SetDlgItemText(IDC_SURV_DESCRIPTION, description);
        d.SetDlgItemText(IDC_SURV_ADDRESS, address);
    }
    static void AddEntry(CWnd& d, bool ouiMode, int type, const std::string& description, const std::string& address)
    {
        TypeEntry(d, ouiMode, type, description, address);
        ClickButton(d, IDC_SURV_ADD);
    }
    // Types an entry into the surveillance OUI dialog, and clicks Add.
    static void TypeEntry(CWnd& d, const std::string& description, const std::string& address)
    {
        d.SetDlgItemText(IDC_SURVOUI_DESCRIPTION, description);
        d.SetDlgItemText(IDC_SURVOUI_ADDRESS, address);
    }
    static void AddEntry(CWnd& d, const std::string& description, const std::string& address)
    {
        TypeEntry(d, description, address);
        ClickButton(d, IDC_SURVOUI_ADD);
    }
};

// The rows of a list, one text per row with its cells joined by " | ".
inline std::vector<std::string> Rows(CListCtrl& list, int columns)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        std::string row;
        for (int c = 0; c < columns; ++c)
            row += (c == 0 ? "" : " | ") + list.GetItemText(i, c);
        rows.push_back(row);
    }
    return rows;
}

using vlantest::Texts;

} // namespace survtest
