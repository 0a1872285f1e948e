#include "legacy/CStatisticRmon1.h"

#include "common/CModuleBase.h"
#include "common/CUtils.h"
#include "legacy/CRmon1Entry.h"
#include "legacy/CStatisticRmonCnt.h"
#include "legacy/CStatisticRmonInf.h"
#include "platform/ui/MessageMap.h"
#include "resources/legacy.h"

#include <algorithm>
#include <cstdlib>

namespace {

const std::string kEtherStatsEntry = "1.3.6.1.2.1.16.1.1.1";
constexpr int kGroupSize = 24;

// The dotted text of an OBJECT IDENTIFIER binding; empty for a value of any
// other type.
std::string ObjectIdText(CSnmp& reply, int binding)
{
    int type = 0;
    char* text = nullptr;
    if (reply.getValue(binding, &type, &text) != 0 || text == nullptr || type != 0x06)
        return std::string();
    return text;
}

// The interface a data source names: N of ifIndex.N (one whole number); 0
// for a data source that names no interface.
int DataSourcePort(const std::string& dataSource)
{
    const std::string ifIndex = "1.3.6.1.2.1.2.2.1.1.";
    if (dataSource.compare(0, ifIndex.size(), ifIndex) != 0)
        return 0;
    return CUtils::RowNumber(dataSource.substr(ifIndex.size()));
}

std::string EtherStatsOid(int column, const std::string& index)
{
    return kEtherStatsEntry + "." + std::to_string(column) + "." + index;
}

} // namespace

BEGIN_MESSAGE_MAP(CStatisticRmon1, CLegacyFrame)
    ON_BN_CLICKED(IDC_RMON1_PARAMETER, OnParameter)
    ON_BN_CLICKED(IDC_RMON1_INTERFACE, OnInterface)
    ON_BN_CLICKED(IDC_RMON1_ADD, OnAdd)
    ON_BN_CLICKED(IDC_RMON1_DELETE, OnDelete)
    ON_NOTIFY(NM_CLICK, IDC_RMON1_LIST, OnListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_RMON1_LIST, OnListDoubleClick)
END_MESSAGE_MAP()

CStatisticRmon1::CStatisticRmon1(CWnd* pParent) : CLegacyFrame(IDD_RMON1_STATISTIC, pParent, LegacyForm::Heap)
{
    m_nListId = IDC_RMON1_LIST;
    m_strListWhat = "the RMON statistics list";
    m_headings = {" Index    ", " Data Source     "};
    m_columnOids = {kEtherStatsEntry + ".1", kEtherStatsEntry + ".2"};
    m_nRefreshId = IDC_RMON1_REFRESH;
    m_bRefreshEmpties = true;
    m_nCountId = IDC_RMON1_COUNT;
    m_strCaption = " RMON 1 Statistic Information: " + std::string(" Port ") + std::to_string(m_nPort);
}

std::string CStatisticRmon1::InterfaceText(const std::string& dataSource)
{
    const std::size_t at = dataSource.find("2.2.1.1.");
    if (at == std::string::npos)
        return dataSource;
    return "Interface #" + dataSource.substr(at + 8);
}

BOOL CStatisticRmon1::OnInitDialog()
{
    CLegacyFrame::OnInitDialog();
    ReadIfNumber();
    GetDlgItem(IDC_RMON1_DELETE)->EnableWindow(FALSE);
    return TRUE;
}

void CStatisticRmon1::OnRefresh()
{
    CLegacyFrame::OnRefresh();
    // The interface count, when the opening could not read it.
    if (!m_bIfNumberRead)
        ReadIfNumber();
    GetDlgItem(IDC_RMON1_DELETE)->EnableWindow(FALSE);
}

void CStatisticRmon1::EmptyList()
{
    CLegacyFrame::EmptyList();
    m_strIndexList.clear();
    m_rowPorts.clear();
    m_nIndexCount = 0;
    m_bListWhole = false;
}

void CStatisticRmon1::RefreshTable()
{
    CLegacyFrame::RefreshTable();
    // The counter views take the index list whole: not while a walk is
    // still adding rows to it.
    EnableViews(!WalkRunning());
}

void CStatisticRmon1::EnableViews(bool bEnable)
{
    GetDlgItem(IDC_RMON1_PARAMETER)->EnableWindow(bEnable ? TRUE : FALSE);
    GetDlgItem(IDC_RMON1_INTERFACE)->EnableWindow(bEnable ? TRUE : FALSE);
}

std::vector<LegacyCell> CStatisticRmon1::BindingCells(CSnmp& reply, int binding)
{
    // The index shown is the row's own (ShowReply lets only one-arc indexes
    // through), the one Delete and the counter views use; the data source
    // is an object identifier, and a value of another type shows empty.
    if (binding == 1)
        return {LegacyCell{1, InterfaceText(ObjectIdText(reply, 1))}};
    const std::vector<unsigned long> arcs = IndexArcs(reply, 0);
    return {LegacyCell{0, arcs.size() == 1 ? std::to_string(arcs[0]) : std::string()}};
}

bool CStatisticRmon1::ShowReply(CSnmp& reply, bool stopAtHole)
{
    // A row is known by its own index (one arc, 1..65535); a row at any
    // other index cannot be an entry and is skipped.
    const std::vector<unsigned long> arcs = IndexArcs(reply, 0);
    if (arcs.size() != 1 || arcs[0] < 1 || arcs[0] > 65535)
        return true;
    const int before = m_list.GetItemCount();
    const bool shown = CLegacyFrame::ShowReply(reply, stopAtHole);
    // The index list follows the list row for row.
    if (m_list.GetItemCount() > before) {
        m_strIndexList.push_back(std::to_string(arcs[0]));
        m_rowPorts.push_back(DataSourcePort(ObjectIdText(reply, 1)));
        m_nIndexCount = static_cast<int>(m_strIndexList.size());
    }
    return shown;
}

void CStatisticRmon1::OnReadEnded()
{
    // A failed walk has put the last complete rows back: their indexes too.
    if (LastWalkComplete()) {
        m_lastIndexList = m_strIndexList;
        m_lastRowPorts = m_rowPorts;
    } else {
        m_strIndexList = m_lastIndexList;
        m_rowPorts = m_lastRowPorts;
    }
    m_nIndexCount = static_cast<int>(m_strIndexList.size());
    m_bListWhole = LastWalkComplete();
    EnableViews(true);
}

void CStatisticRmon1::ReadIfNumber()
{
    ReadOnce({"1.3.6.1.2.1.2.1.0"});
}

void CStatisticRmon1::OnReadReply(CSnmp& reply)
{
    const std::string strNumber = CModuleBase::RangeText(&reply, 0, 0, 2147483647LL);
    m_bIfNumberRead = !strNumber.empty();
    m_nIfNumber = std::atoi(strNumber.c_str());
    // A count the switch cannot mean is a failed read of it.
    if (!m_bIfNumberRead)
        OnReadFailed();
}

void CStatisticRmon1::OnReadFailed()
{
    m_readReport.Fail("the interface count");
}

int CStatisticRmon1::SelectedRow() const
{
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

bool CStatisticRmon1::AskEntry(std::string& index, std::string& interfaceNumber, std::string& property)
{
    CRmon1Entry entry(this);
    if (entry.DoModal() != IDOK)
        return false;
    index = entry.m_strIndex;
    interfaceNumber = entry.m_strInterface;
    property = entry.m_strProperty;
    return true;
}

void CStatisticRmon1::RunView(CDialog& view)
{
    view.DoModal();
}

void CStatisticRmon1::OnAdd()
{
    std::string index;
    std::string interfaceNumber;
    std::string property;
    if (!AskEntry(index, interfaceNumber, property))
        return;
    // A create request at an index in use would, on a switch that takes it,
    // give that row a new data source: Add judges the indexes of a list read
    // whole, and takes only the indexes such a list can show.
    // While a walk runs the list is being read: the refusal waits for it,
    // not for a Refresh that would only start it again.
    if (!CanWriteV1Only() || !CReadReport::Require(m_bListWhole && !WalkRunning(), m_strListWhat,
                                                   WalkRunning() ? CReadReport::kTryAgain : CReadReport::kPressRefresh))
        return;
    if (CRmon1Entry::IsRowNumber(index)) {
        const long long number = std::stoll(index);
        if (number > 65535) {
            MessageBox("Index must be from 1 to 65535.", "RMON 1 Control", MB_OK | MB_ICONWARNING);
            return;
        }
        if (std::find(m_strIndexList.begin(), m_strIndexList.end(), std::to_string(number)) != m_strIndexList.end()) {
            MessageBox("Statistics entry " + std::to_string(number) + " already exists.", "RMON 1 Control",
                       MB_OK | MB_ICONWARNING);
            return;
        }
    }
    // The entry dialog lets only numbers through; a row is never asked for
    // by an identifier that ends in a dot.
    CWriteReport report;
    if (CRmon1Entry::IsRowNumber(index) && CRmon1Entry::IsRowNumber(interfaceNumber))
        WriteValues({{EtherStatsOid(21, index), SnmpValueInteger, "2"},
                     {EtherStatsOid(2, index), SnmpValueObjectId, "1.3.6.1.2.1.2.2.1.1." + interfaceNumber},
                     {EtherStatsOid(20, index), SnmpValueOctetString, property}},
                    report, "the statistics entry " + index);
    ReadAfterWrite(report);
}

void CStatisticRmon1::ReadAfterWrite(CWriteReport& report)
{
    report.Report();
    // After a write the switch may or may not have taken, the indexes listed
    // are no longer those in use until a walk ends whole; a switch that did
    // not answer is not asked again at once.
    report.ForgetReads(m_bListWhole);
    if (report.TimedOut())
        return;
    m_readReport.Begin();
    RefreshTable();
}

void CStatisticRmon1::OnDelete()
{
    if (MessageBox("Do you want to delete the control item?", "", MB_OKCANCEL) != IDOK)
        return;
    const int row = SelectedRow();
    if (row < 0 || row >= static_cast<int>(m_strIndexList.size()))
        return;
    const std::string index = m_strIndexList[static_cast<std::size_t>(row)];
    CWriteReport report;
    WriteValues({{EtherStatsOid(21, index), SnmpValueInteger, "4"}}, report,
                "the deletion of statistics entry " + index);
    ReadAfterWrite(report);
    GetDlgItem(IDC_RMON1_DELETE)->EnableWindow(FALSE);
}

void CStatisticRmon1::OnParameter()
{
    if (WalkRunning())
        return;
    CStatisticRmonCnt view(this);
    view.m_nGroup = 1;
    view.m_nGroupCount = (m_nIndexCount + kGroupSize - 1) / kGroupSize;
    view.m_nParameter = 0;
    RunView(view);
}

void CStatisticRmon1::OnInterface()
{
    if (WalkRunning())
        return;
    const int row = SelectedRow();
    CStatisticRmonInf view(this);
    view.m_nIndexSel.fill(row < 0 ? 0 : row);
    RunView(view);
}

void CStatisticRmon1::OnListClick(NMHDR*, LRESULT* pResult)
{
    if (pResult)
        *pResult = 0;
    const int row = SelectedRow();
    if (row < 0) {
        GetDlgItem(IDC_RMON1_DELETE)->EnableWindow(FALSE);
        return;
    }
    // The interface the row's data source named as read, never its text.
    m_nPort = row < static_cast<int>(m_rowPorts.size()) ? m_rowPorts[static_cast<std::size_t>(row)] : 0;
    // Judged against the interface count only once it was read.
    if (m_bIfNumberRead && m_nPort > m_nIfNumber)
        m_nPort = 0;
    // A data source that names no interface of the switch gives no port:
    // the title shows none (never port 1 in its place), and it is said.
    SetWindowText(" RMON1 Group Info" + std::string(" - Port : ") + (m_nPort > 0 ? std::to_string(m_nPort) : ""));
    GetDlgItem(IDC_RMON1_DELETE)->EnableWindow(TRUE);
    if (m_nPort == 0) {
        m_readReport.Begin();
        const std::string index = row < static_cast<int>(m_strIndexList.size())
                                      ? " " + m_strIndexList[static_cast<std::size_t>(row)]
                                      : std::string();
        m_readReport.Fail("the interface of statistics entry" + index);
    }
}

void CStatisticRmon1::OnListDoubleClick(NMHDR*, LRESULT* pResult)
{
    if (pResult)
        *pResult = 0;
    if (SelectedRow() < 0) {
        GetDlgItem(IDC_RMON1_DELETE)->EnableWindow(FALSE);
        return;
    }
    OnInterface();
}
