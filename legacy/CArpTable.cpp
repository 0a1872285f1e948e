/*
 * Lists the IP-to-MAC mapping table in the frame and prints it. BindingCells turns each binding
 * into one cell: interface, IP address, MAC bytes and mapping type. OnPrint asks for a printer and
 * sets up the document, then PrintPages lays the list's rows out in twips, kRowsPerPage to a page,
 * each page with a title, rule, heading and centred page number.
 */
#include "legacy/CArpTable.h"

#include "common/CModuleBase.h"
#include "legacy/LegacyWords.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CPrintDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageMap.h"
#include "resources/legacy.h"

#include <cstdio>

namespace {

// Where the printout goes on a page, in twips (1440 an inch, y negative down
// the page).
constexpr int kTitleX = 1340;
constexpr int kTitleY = -360;
constexpr int kRuleLeft = 720;
constexpr int kRuleRight = 6480;
constexpr int kRuleY = -620;
constexpr int kHeadingX = 420;
constexpr int kHeadingY = -980;
constexpr int kRowX = 360;
// Row n of a page sits at kFirstRowY - n * kRowHeight, e.g. the third row (n = 2) at -2160.
constexpr int kFirstRowY = -1440;
constexpr int kRowHeight = 360;
// Eight inches; the footer is centred within this width.
constexpr int kPageWidth = 11520;
// Ten inches down the page, at 1440 twips an inch.
constexpr int kFooterY = -14400;

// printf of up to four texts into a string of any length.
std::string Format(const char* format, const std::string& a, const std::string& b = std::string(),
                   const std::string& c = std::string(), const std::string& d = std::string())
{
    // The first call only measures: with a null buffer snprintf returns the length needed, and
    // zero or an error gives empty text.
    const int length = std::snprintf(nullptr, 0, format, a.c_str(), b.c_str(), c.c_str(), d.c_str());
    if (length <= 0)
        return std::string();
    // One extra byte for the terminator snprintf writes, trimmed off after the second call.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, a.c_str(), b.c_str(), c.c_str(), d.c_str());
    text.resize(static_cast<std::size_t>(length));
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CArpTable, CLegacyFrame)
    ON_BN_CLICKED(IDC_ARPT_PRINT, OnPrint)
    ON_BN_CLICKED(IDCANCEL, OnClose)
END_MESSAGE_MAP()

CArpTable::CArpTable(CWnd* pParent) : CLegacyFrame(IDD_ARP_TABLE, pParent, LegacyForm::Heap)
{
    m_nListId = IDC_ARPT_LIST;
    m_strListWhat = "the ARP table";
    m_nCountId = IDC_ARPT_COUNT;
    m_nRefreshId = IDC_ARPT_REFRESH;
    m_bRefreshEmpties = true;
    m_strCaption = "ARP Information";
    // Column order matches m_columnOids: interface (column 1), IP (column 3), MAC (column 2), type
    // (column 4).
    m_headings = {"Interface ", "     IP               ", "       MAC                     ", "  Type       "};
    m_columnOids = {"1.3.6.1.2.1.4.22.1.1", "1.3.6.1.2.1.4.22.1.3", "1.3.6.1.2.1.4.22.1.2", "1.3.6.1.2.1.4.22.1.4"};
}

std::string CArpTable::PhysAddressText(const std::string& bytes)
{
    return legacy::PhysAddressText(bytes);
}

std::string CArpTable::MappingTypeWord(const std::string& value)
{
    // Passed with a first value of 1, so 1 gives "Unknown" and 4 "Static".
    static const char* const kWords[] = {"Unknown", "Illegal", "Dynamic", "Static"};
    return legacy::EnumWord(value, 1, kWords, 4);
}

std::vector<LegacyCell> CArpTable::BindingCells(CSnmp& reply, int binding)
{
    switch (binding) {
    // A value of another type or outside its set shows empty and is said.
    case 0:
        return {{0, KnownOrSaid(IntegerValue(reply, 0), "the interface of an ARP entry")}};
    case 1:
        return {{1, KnownOrSaid(AddressValue(reply, 1), "the IP address of an ARP entry")}};
    case 2: {
        // A physical address is an octet string of any length, shown as its
        // bytes.
        std::string address;
        // Only a value that is not an octet string is unknown; its length is not checked.
        if (!CModuleBase::OctetValue(&reply, 2, address))
            UnknownCell("the MAC address of an ARP entry");
        return {{2, PhysAddressText(address)}};
    }
    case 3:
        return {{3, KnownOrSaid(MappingTypeWord(EnumValue(reply, 3, {1, 2, 3, 4})), "the type of an ARP entry")}};
    default:
        return {};
    }
}

void CArpTable::OnClose()
{
    EndDialog(IDOK);
}

std::string CArpTable::PrintedRow(const std::string& format, int row)
{
    return Format(format.c_str(), m_list.GetItemText(row, 0), m_list.GetItemText(row, 1), m_list.GetItemText(row, 2),
                  m_list.GetItemText(row, 3));
}

bool CArpTable::PrintPages(CDC& dc, const std::string& title, int rows)
{
    // Whole pages of 35 rows; a last page only for the rows left over.
    const int pages = (rows + kRowsPerPage - 1) / kRowsPerPage;
    const std::string heading = Format(" %10s %16s %20s %10s", "接口", "IP地址   ", "MAC 地址   ", "类型");
    for (int page = 1; page <= pages; ++page) {
        dc.StartPage();
        dc.TextOut(kTitleX, kTitleY, title);
        dc.MoveTo(kRuleLeft, kRuleY);
        dc.LineTo(kRuleRight, kRuleY);
        dc.TextOut(kHeadingX, kHeadingY, heading);
        // row % kRowsPerPage restarts the vertical position at the top of each page.
        for (int row = (page - 1) * kRowsPerPage; row < page * kRowsPerPage && row < rows; ++row)
            dc.TextOut(kRowX, -(row % kRowsPerPage) * kRowHeight + kFirstRowY, PrintedRow("%10s %16s %20s %10s", row));
        const std::string footer = Format("第 %s 页", std::to_string(page));
        // Centred by taking the footer's width from the page width and halving what is left.
        dc.TextOut((kPageWidth - dc.GetTextExtent(footer).cx) / 2, kFooterY, footer);
        // A failed page stops the job, and OnPrint then aborts the document.
        if (dc.EndPage() <= 0)
            return false;
    }
    return true;
}

void CArpTable::OnPrint()
{
    const int rows = m_list.GetItemCount();
    // An empty list prints nothing and opens no print dialog.
    if (rows == 0)
        return;
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                        this);
    if (dialog.DoModal() != IDOK)
        return;
    CDC dc;
    if (!dialog.CreatePrinterDC(dc)) {
        AfxMessageBox("Can't get printer info!");
        return;
    }
    // In MM_TWIPS y runs negative down the page, which is why the layout constants are negative.
    dc.SetMapMode(MM_TWIPS);
    const std::string title = " ARP Information";
    SetWindowText(title);
    DOCINFO info;
    info.lpszDocName = title.c_str();
    info.lpszOutput = nullptr;
    info.lpszDatatype = "raw";
    // A failed start restores the mapping mode and deletes the DC, as the normal path does.
    if (dc.StartDoc(&info) <= 0) {
        AfxMessageBox("Printer error!");
        dc.SetMapMode(MM_TEXT);
        dc.DeleteDC();
        return;
    }
    if (PrintPages(dc, title, rows))
        dc.EndDoc();
    else
        dc.AbortDoc();
    dc.SetMapMode(MM_TEXT);
    dc.DeleteDC();
}
