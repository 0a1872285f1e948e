/*
 * Lists MIB views. The frame walks three table columns and passes each reply's bindings to
 * BindingCells, which spreads them over five list columns; the row index carried with binding 0
 * fills the first two columns.
 */
#include "legacy/CMibTreeInfo.h"

#include "legacy/LegacyWords.h"
#include "resources/legacy.h"

CMibTreeInfo::CMibTreeInfo(CWnd* pParent) : CLegacyFrame(IDD_MIB_TREE_INFO, pParent)
{
    m_nListId = IDC_MIB_TREE_LIST;
    m_strListWhat = "the MIB access control list";
    m_nRefreshId = IDC_LEGACY_REFRESH_V3;
    m_headings = {"   View Name    ", "   MIB Tree       ", "   Access Type ", "   Storage Mode     ",
                  "   Group Status  "};
    // Three columns fill five headings because the view name and subtree are read from the row
    // index, not from a column value.
    m_columnOids = {"1.3.6.1.6.3.16.1.5.2.1.4", "1.3.6.1.6.3.16.1.5.2.1.5", "1.3.6.1.6.3.16.1.5.2.1.6"};
}

std::vector<LegacyCell> CMibTreeInfo::BindingCells(CSnmp& reply, int binding)
{
    // Each binding returns the cells it fills as column and text pairs; a binding past the third
    // fills none.
    switch (binding) {
    case 0: {
        // Index: the view name, then the subtree (both length-prefixed).
        const std::vector<unsigned long> arcs = IndexArcs(reply, 0);
        std::size_t pos = 0;
        std::string view;
        std::string subtree;
        // An index that is not exactly a name and a subtree shows both empty.
        if (!legacy::TakeIndexName(arcs, pos, view) || !legacy::TakeIndexOid(arcs, pos, subtree) ||
            pos != arcs.size()) {
            view.clear();
            subtree.clear();
            UnknownCell("the view name and subtree of a MIB view");
        }
        return {{0, view},
                {1, subtree},
                {2, KnownOrSaid(legacy::ViewTypeWord(EnumValue(reply, 0, {1, 2})), "the type of a MIB view")}};
    }
    case 1:
        return {{3, KnownOrSaid(legacy::StorageTypeWord(EnumValue(reply, 1, {1, 2, 3, 4, 5})),
                                "the storage type of a MIB view")}};
    case 2:
        return {{4, KnownOrSaid(legacy::RowStatusWord(EnumValue(reply, 2, {1, 2, 3, 4, 5, 6})),
                                "the status of a MIB view")}};
    default:
        return {};
    }
}
