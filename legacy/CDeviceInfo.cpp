#include "legacy/CDeviceInfo.h"

#include "legacy/LegacyWords.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/ui/CDataExchange.h"
#include "resources/legacy.h"

CDeviceInfo::CDeviceInfo(CWnd* pParent) : CLegacyFrame(IDD_DEVICE_INFO, pParent)
{
    m_nListId = IDC_DEVICE_POWER_LIST;
    m_strListWhat = "the power supply list";
    m_nRefreshId = IDC_LEGACY_REFRESH_V3;
    m_bReadOnInit = false;
    m_headings = {" Description      ", " State     ", " Source            "};
    for (int column = 2; column <= 4; ++column)
        m_columnOids.push_back(KorvelOid("10.94.89.89.83.1.2.1." + std::to_string(column)));
}

void CDeviceInfo::DoDataExchange(CDataExchange* pDX)
{
    CLegacyFrame::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DEVICE_HTTP_PORT, m_editHttpPort);
    DDX_Control(pDX, IDC_DEVICE_PORT_COUNT, m_editPortCount);
    DDX_Control(pDX, IDC_DEVICE_USER_PORT, m_editUserPort);
    DDX_Control(pDX, IDC_DEVICE_LOOPBACK_PORT, m_editLoopbackPort);
}

BOOL CDeviceInfo::OnInitDialog()
{
    CLegacyFrame::OnInitDialog();
    ReadPortInfo();
    RefreshTable();
    return TRUE;
}

void CDeviceInfo::OnRefresh()
{
    m_readReport.Begin();
    ReadPortInfo();
    RefreshTable();
}

void CDeviceInfo::ReadPortInfo()
{
    // Nothing sent under SNMPv1 or SNMPv3 (a level the protocols cannot
    // give) is a failed read; another version reads nothing.
    if (!ReadScalars(0, {KorvelOid("10.94.89.89.66.10.0"), KorvelOid("10.94.89.89.54.2.0"),
                         KorvelOid("10.94.89.89.54.5.0"), KorvelOid("10.94.89.89.54.7.0")}) &&
        (m_nSnmpVersion == 1 || m_nSnmpVersion == 3))
        OnScalarsFailed(0);
}

void CDeviceInfo::OnScalarsRead(int, CSnmp& reply, bool /*stopAtHole*/)
{
    // Each box shows its number, or empty for a value missing, of another
    // type or beyond a port number's range; any such value is a failed read
    // of the port information, said once.
    CEdit* const boxes[] = {&m_editHttpPort, &m_editPortCount, &m_editUserPort, &m_editLoopbackPort};
    bool whole = true;
    for (int i = 0; i < 4; ++i) {
        const std::string text = RangeValue(reply, i, 0, 65535);
        boxes[i]->SetWindowText(text);
        whole = whole && !text.empty();
    }
    if (!whole)
        m_readReport.Fail("the port information");
}

void CDeviceInfo::OnScalarsFailed(int)
{
    // The boxes keep what they showed.
    m_readReport.Fail("the port information", !m_editPortCount.GetWindowText().empty());
}

std::string CDeviceInfo::SourceWord(const std::string& value, int snmpVersion)
{
    static const char* const kV1[] = {"Unknown", "AC", "DC", "External PowerSupply", "Internal Redundant"};
    static const char* const kV3[] = {"unknown", "ac", "dc", "externalPowerSupply", "internalRedundant"};
    // The five codes are the source's whole set ("unknown" is the switch's
    // own word for a source it cannot tell): any other code, or a value that
    // is no number at all, is a value the switch cannot mean, empty.
    return legacy::EnumWord(value, 1, snmpVersion == 3 ? kV3 : kV1, 5);
}

std::vector<LegacyCell> CDeviceInfo::BindingCells(CSnmp& reply, int binding)
{
    // The state and the source are codes of INTEGER columns: a value of
    // another type, a source outside its set, or a cell the row lacks is
    // unknown, empty, and said when the walk ends.
    if (binding == 1 || binding == 2) {
        const std::string text = binding == 1 ? CodeValue(reply, 1) : SourceWord(CodeValue(reply, 2), m_nSnmpVersion);
        if (text.empty()) {
            const std::vector<unsigned long> arcs = IndexArcs(reply, binding);
            const std::string supply = arcs.size() == 1 ? " " + std::to_string(arcs[0]) : std::string();
            UnknownCell((binding == 1 ? "the state of power supply" : "the source of power supply") + supply);
        }
        return {{binding, text}};
    }
    return CLegacyFrame::BindingCells(reply, binding);
}
