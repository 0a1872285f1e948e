/*
 * Lists the interface table's index, operational status and speed through CMib2TableViewer. The
 * status cell is read through StateValue, which admits ifOperStatus values only, and FormatColumn
 * then turns each raw cell into the text shown.
 */
#include "features/agent_tools/CIntfList.h"

#include "common/CModuleBase.h"
#include "resources/mib2.h"

#include <cstdint>

BEGIN_MESSAGE_MAP(CIntfList, CMib2TableViewer)
    ON_BN_CLICKED(IDC_INTF_REFRESH, OnRefresh)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CIntfList::CIntfList(CWnd* pParent)
    : CMib2TableViewer(IDD_INTERFACE_TABLE,
                       Layout{{{"  Index          ", "1.3.6.1.2.1.2.2.1.1"},
                               {"  Link Status             ", "1.3.6.1.2.1.2.2.1.8", nullptr, Kind::State},
                               {"  Speed(b/s)                      ", "1.3.6.1.2.1.2.2.1.5"}},
                              IDC_INTF_LIST,
                              IDC_INTF_REFRESH,
                              IDC_INTF_ENTRIES,
                              3,
                              false,
                              true,
                              "an interface"},
                       pParent)
{
}

std::string CIntfList::WindowTitle() const
{
    return "Interface Table";
}

// Any other value gives empty text, so the cell is reported as unknown.
std::string CIntfList::StateValue(CSnmp* pResponse, int nIndex) const
{
    // ifOperStatus: up, down, testing, unknown, dormant, notPresent,
    // lowerLayerDown.
    return CModuleBase::EnumText(pResponse, nIndex, {1, 2, 3, 4, 5, 6, 7});
}

std::string CIntfList::FormatColumn(int nColumn, const std::string& strValue) const
{
    // Empty stays empty so that the viewer still counts the cell as unknown.
    if (strValue.empty())
        return strValue;
    if (nColumn == 1) {
        if (strValue == "1")
            return "Connected";
        if (strValue == "2")
            return "UnConnected";
        if (strValue == "3")
            return "Test";
        // Values 4 to 7 all show as "Unknown"; StateValue lets nothing else through.
        return "Unknown";
    }
    // For example, "100000000" gives 100000000 / 1000000, shown as "100M", while "999999" shows
    // "0M". Text with a non-digit, more than ten digits or a value above UINT32_MAX gives empty,
    // and the length check keeps stoull from overflowing.
    if (nColumn == 2) {
        // ifSpeed is a Gauge32: up to 4294967295 bits per second.
        if (strValue.size() > 10 || strValue.find_first_not_of("0123456789") != std::string::npos)
            return std::string();
        const std::uint64_t nSpeed = std::stoull(strValue);
        if (nSpeed > UINT32_MAX)
            return std::string();
        return std::to_string(nSpeed / 1000000) + "M";
    }
    return strValue;
}
