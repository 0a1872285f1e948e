/*
 * Fills the group table: each row gets five list columns from three column bindings. The first
 * binding's index gives the security model and name, and its value gives the group name. The other
 * two bindings become storage and status words, and any value that cannot be shown is left empty
 * and named once when the walk ends.
 */
#include "legacy/CGroupInfo.h"

#include "legacy/LegacyWords.h"
#include "resources/legacy.h"

CGroupInfo::CGroupInfo(CWnd* pParent) : CLegacyFrame(IDD_GROUP_INFO, pParent)
{
    m_nListId = IDC_GROUP_LIST;
    m_strListWhat = "the group list";
    m_nRefreshId = IDC_LEGACY_REFRESH_V3;
    m_headings = {" Security Mode ", " Security Name        ", " Group Name    ", "   Storage Mode     ",
                  "   Group Status  "};
    m_columnOids = {"1.3.6.1.6.3.16.1.2.1.3", "1.3.6.1.6.3.16.1.2.1.4", "1.3.6.1.6.3.16.1.2.1.5"};
}

std::vector<LegacyCell> CGroupInfo::BindingCells(CSnmp& reply, int binding)
{
    switch (binding) {
    // Column 0 must be the first cell here: ShowReply drops any cell for a later column that comes
    // before a row's column-0 cell.
    case 0: {
        // Index: security model, then the security name (length-prefixed).
        const std::vector<unsigned long> arcs = IndexArcs(reply, 0);
        std::string model;
        std::string name;
        // An index that is not exactly a model (1 or more: 0 is no model)
        // and a name shows both empty.
        std::size_t pos = 1;
        // Example: arcs that start with 3 and whose remaining arcs TakeIndexName uses up exactly
        // show model "v3"; a first arc of 0, or arcs left over after the name, show both cells
        // empty.
        if (!arcs.empty() && arcs[0] >= 1 && legacy::TakeIndexName(arcs, pos, name) && pos == arcs.size()) {
            model = "v" + std::to_string(arcs[0]);
        } else {
            name.clear();
            UnknownCell("the security model and name of a group entry");
        }
        return {{0, model}, {1, name}, {2, NameOrSaid(reply, 0, "the group name of a group entry")}};
    }
    case 1:
        return {{3, KnownOrSaid(legacy::StorageTypeWord(EnumValue(reply, 1, {1, 2, 3, 4, 5})),
                                "the storage type of a group entry")}};
    case 2:
        return {{4, KnownOrSaid(legacy::RowStatusWord(EnumValue(reply, 2, {1, 2, 3, 4, 5, 6})),
                                "the status of a group entry")}};
    default:
        return {};
    }
}
