/*
 * A community list frame. The constructor names the list, its refresh button, four headings and
 * the four column OIDs whose values fill the rows. BindingCells turns each reply binding into the
 * cell of the matching column: names and engine IDs are taken as octet strings, and the storage
 * type as a word. A value of another type is passed to the frame's unknown-value helpers. After a
 * read that gave rows, the engine ID column is widened to fit.
 */
#include "legacy/CCommunityInfo.h"

#include "common/CModuleBase.h"
#include "legacy/LegacyWords.h"
#include "resources/legacy.h"

CCommunityInfo::CCommunityInfo(CWnd* pParent) : CLegacyFrame(IDD_COMMUNITY_INFO, pParent)
{
    m_nListId = IDC_COMMUNITY_LIST;
    m_strListWhat = "the community list";
    m_nRefreshId = IDC_LEGACY_REFRESH_V3;
    m_headings = {"   Community Name    ", "   Security Name    ", "        Engine ID          ",
                  "   Storage Mode     "};
    m_columnOids = {"1.3.6.1.6.3.18.1.1.1.2", "1.3.6.1.6.3.18.1.1.1.3", "1.3.6.1.6.3.18.1.1.1.4",
                    "1.3.6.1.6.3.18.1.1.1.7"};
}

std::vector<LegacyCell> CCommunityInfo::BindingCells(CSnmp& reply, int binding)
{
    switch (binding) {
    case 0: {
        // The name, all its bytes; a value of another type is unknown.
        std::string name;
        if (!CModuleBase::OctetValue(&reply, 0, name))
            UnknownCell("the name of a community");
        return {{0, name}};
    }
    case 1:
        return {{1, NameOrSaid(reply, 1, "the security name of a community")}};
    case 2: {
        // An engine ID is an octet string; a value of another type is unknown.
        std::string engineId;
        if (!CModuleBase::OctetValue(&reply, 2, engineId))
            UnknownCell("the engine ID of a community");
        // Shown as hex bytes, so an engine ID that holds unprintable bytes still shows.
        return {{2, legacy::HexBytes(engineId)}};
    }
    case 3:
        // EnumValue is given storage types 1-5 as the only known values.
        return {{3, KnownOrSaid(legacy::StorageTypeWord(EnumValue(reply, 3, {1, 2, 3, 4, 5})),
                                "the storage type of a community")}};
    default:
        // Any other binding is left to the frame's own handling.
        return CLegacyFrame::BindingCells(reply, binding);
    }
}

void CCommunityInfo::OnReadEnded()
{
    // Never narrower than its heading.
    if (m_list.GetSafeHwnd() && m_list.GetItemCount() > 0)
        m_list.SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER);
}
