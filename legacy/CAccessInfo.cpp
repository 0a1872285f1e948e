/*
 * Shows the SNMP access table under 1.3.6.1.6.3.16.1.4.1 in the generic frame. The first binding's
 * index gives each row's group, security model and level, and the four columns fill the three view
 * names and the storage type, so seven cells come from four bindings.
 */
#include "legacy/CAccessInfo.h"

#include "legacy/LegacyWords.h"
#include "resources/legacy.h"

CAccessInfo::CAccessInfo(CWnd* pParent) : CLegacyFrame(IDD_ACCESS_INFO, pParent)
{
    m_nListId = IDC_ACCESS_LIST;
    m_strListWhat = "the access list";
    m_nRefreshId = IDC_LEGACY_REFRESH_V3;
    m_headings = {" Group Name ",         " Security Mode ",        " Security Level    ", " Read Community    ",
                  " Write Community    ", " General Access Name  ", "   Storage Mode  "};
    m_columnOids = {"1.3.6.1.6.3.16.1.4.1.5", "1.3.6.1.6.3.16.1.4.1.6", "1.3.6.1.6.3.16.1.4.1.7",
                    "1.3.6.1.6.3.16.1.4.1.8"};
}

std::vector<LegacyCell> CAccessInfo::BindingCells(CSnmp& reply, int binding)
{
    // Word lists passed with a first value of 1: model 3 gives "v3", level 2 gives "authNoPriv".
    static const char* const kModels[] = {"v1", "v2", "v3"};
    static const char* const kLevels[] = {"noAuthNoPriv", "authNoPriv", "authPriv"};
    if (binding == 0) {
        // Index: group name and context prefix (both length-prefixed), then
        // the security model and level.
        const std::vector<unsigned long> arcs = IndexArcs(reply, 0);
        // TakeIndexName moves pos past each length-prefixed name; after both names exactly two
        // arcs must remain, the model and the level.
        std::size_t pos = 0;
        std::string group;
        std::string context;
        std::string model;
        std::string level;
        // A malformed index (or a model or level outside its set) shows
        // those cells empty: unknown.
        if (legacy::TakeIndexName(arcs, pos, group) && legacy::TakeIndexName(arcs, pos, context) &&
            pos + 2 == arcs.size()) {
            model = std::to_string(arcs[pos]);
            level = std::to_string(arcs[pos + 1]);
        } else {
            // Clearing the group marks all three index cells unknown through the check below.
            group.clear();
        }
        if (group.empty() || legacy::EnumWord(model, 1, kModels, 3).empty() ||
            legacy::EnumWord(level, 1, kLevels, 3).empty())
            UnknownCell("the group, security model and level of an access entry");
        // The first binding also fills cell 3 with its own view name, so bindings 1 and 2 go to
        // cells 4 and 5.
        return {{0, group},
                {1, legacy::EnumWord(model, 1, kModels, 3)},
                {2, legacy::EnumWord(level, 1, kLevels, 3)},
                {3, NameOrSaid(reply, 0, "a view name of an access entry")}};
    }
    if (binding == 3)
        return {{6, KnownOrSaid(legacy::StorageTypeWord(EnumValue(reply, 3, {1, 2, 3, 4, 5})),
                                "the storage type of an access entry")}};
    // binding + 3 maps 1 to 4 and 2 to 5.
    if (binding == 1 || binding == 2)
        return {{binding + 3, NameOrSaid(reply, binding, "a view name of an access entry")}};
    return {};
}
