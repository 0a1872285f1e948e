/*
 * Helpers shared by the surveillance dialogs for the switch's surveillance component table. They
 * turn an address into its six-arc row index and into dash-separated text, read the address and
 * description bindings of a walk step, and judge whether the listed rows admit a new address.
 * Writes go through a CCommonSNMP session and a CWriteReport. AddRow sends a create request,
 * pauses, then sends a settings request, and removes the row through DeleteRow when that second
 * request fails. Every write is addressed by a row index, and an empty index stops it before
 * anything is sent.
 */
#include "features/ports_vlans/CSurveillanceOui.h"

#include "common/CCodeConvert.h"
#include "common/CCommonSNMP.h"
#include "common/CModuleBase.h"
#include "common/CReadReport.h"
#include "common/CUtils.h"
#include "platform/snmp/CSnmp.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/system/Sleep.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// The row status column: AddRow writes 4 to it to create a row and DeleteRow writes 6 to destroy
// one.
constexpr int kRowStatusColumn = 5;
// Compared with >= in ListAdmits, so the sixth user-defined entry is refused.
constexpr int kMaxUserRows = 5;
// Written to column 3 only when AddRow is asked for the mask.
const unsigned char kOuiMask[6] = {0xff, 0xff, 0xff, 0x00, 0x00, 0x00};

} // namespace

// Both OUIs are locally administered values of the maker's camera line.
const char* const CSurveillanceOui::kFirstDefaultOui = "1A6E40";
const char* const CSurveillanceOui::kSecondDefaultOui = "1A6E41";
const char* const CSurveillanceOui::kAddFailed = "Failed to add the OUI entry.";

// Example: "1A6E41" gives "1A-6E-41-00-00-00"; the text is cut into three pairs, so it expects six
// characters.
std::string CSurveillanceOui::DefaultRowText(const char* pszOui)
{
    const std::string oui = pszOui;
    return oui.substr(0, 2) + "-" + oui.substr(2, 2) + "-" + oui.substr(4, 2) + "-00-00-00";
}

bool CSurveillanceOui::IsDefaultRowIndex(const std::string& strIndex, const char* pszOui)
{
    return !strIndex.empty() && strIndex == MacToOidSuffix(DefaultRowText(pszOui));
}

std::string CSurveillanceOui::Column(int nColumn)
{
    // Column(5) gives the row status column; callers append the row index after it.
    return KorvelOid("10.76.19.1.26.2.1.1." + std::to_string(nColumn));
}

bool CSurveillanceOui::AddressDigits(const std::string& strAddress, std::string& strDigits)
{
    std::string digits;
    // Dashes anywhere are skipped, so "001122334455" and "00-11-22-33-44-55" both pass; any other
    // non-hex character fails at once.
    for (char c : strAddress) {
        if (c == '-')
            continue;
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
        digits += c;
    }
    if (digits.size() != 12)
        return false;
    // strDigits is written only on success and is left unchanged on failure.
    strDigits = digits;
    return true;
}

std::string CSurveillanceOui::MacToOidSuffix(const std::string& strAddress)
{
    std::string digits;
    if (!AddressDigits(strAddress, digits))
        return std::string();
    std::string suffix;
    // Each pair of hex digits becomes one decimal arc, e.g. "1A" gives ".26".
    for (std::size_t i = 0; i < digits.size(); i += 2)
        suffix += "." + std::to_string(std::stoi(digits.substr(i, 2), nullptr, 16));
    return suffix;
}

std::string CSurveillanceOui::RowIndex(CCommonSNMP& session, CSnmp* pResponse)
{
    std::string strSuffix;
    std::vector<unsigned long> arcs;
    // Fails when the suffix is not read, cannot be split into arcs, has other than six arcs, or
    // has any arc above 255.
    if (session.GetIndexSuffix(0, pResponse, strSuffix) != 0 || !CUtils::IndexArcs(strSuffix, arcs) ||
        arcs.size() != 6 || std::any_of(arcs.begin(), arcs.end(), [](unsigned long arc) { return arc > 255; }))
        return std::string();
    return strSuffix;
}

std::string CSurveillanceOui::OctetsText(std::string_view octets)
{
    std::string text;
    char pair[4];
    for (std::size_t i = 0; i < 6; ++i) {
        // Octets past the sixth are ignored, and missing ones print as 00.
        const unsigned value = i < octets.size() ? static_cast<unsigned char>(octets[i]) : 0U;
        // The buffer holds "-XX" plus the terminator, hence four characters.
        std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : "-%02X", value);
        text += pair;
    }
    return text;
}

std::string CSurveillanceOui::AddressText(CSnmp* pResponse, int nIndex)
{
    std::string octets;
    return CModuleBase::FixedOctets(pResponse, nIndex, 6, octets) ? OctetsText(octets) : std::string();
}

std::string CSurveillanceOui::DescriptionText(CSnmp* pResponse, int nIndex)
{
    std::string strRaw;
    std::string strText;
    // Text that is not whole UTF-8 stays empty rather than being shown converted wrongly.
    if (CModuleBase::OctetValue(pResponse, nIndex, strRaw) && CCodeConvert::IsUtf8Text(strRaw))
        CCodeConvert::Utf8ToAnsi(strRaw, strText);
    return strText;
}

std::string CSurveillanceOui::Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool CSurveillanceOui::SameText(const std::string& a, const std::string& b)
{
    return Upper(a) == Upper(b);
}

bool CSurveillanceOui::ListAdmits(CListCtrl& list, const std::vector<std::string>& rowIndexes, bool bListRead,
                                  const char* pszListWhat, int nColumn, const std::string& strDigits,
                                  bool (*isDefaultRow)(const std::string& strRowText))
{
    // Without the whole table no entry reads as absent, and the count of
    // user-defined entries is not known.
    if (!CReadReport::Require(bListRead, pszListWhat))
        return false;
    // When the digits are not twelve hex digits the index is empty, and rows then match only by
    // their address text.
    const std::string strIndex = MacToOidSuffix(strDigits);
    int nUserRows = 0;
    const int nRows = list.GetItemCount();
    for (int nRow = 0; nRow < nRows; ++nRow) {
        // Rows are counted as they go, but the limit is checked only after every row has passed
        // the duplicate test, so a duplicate message takes precedence over the full-table one.
        std::string strRowText = list.GetItemText(nRow, nColumn);
        if (!isDefaultRow(strRowText))
            ++nUserRows;
        // With the dashes stripped, "00-11-22-33-44-55" compares equal to the digits
        // "001122334455" regardless of letter case.
        strRowText.erase(std::remove(strRowText.begin(), strRowText.end(), '-'), strRowText.end());
        // rowIndexes may be shorter than the list, and rows beyond it are compared by text alone.
        const bool bSameIndex = !strIndex.empty() && static_cast<size_t>(nRow) < rowIndexes.size() &&
                                rowIndexes[static_cast<size_t>(nRow)] == strIndex;
        if (SameText(strRowText, strDigits) || bSameIndex) {
            AfxMessageBox("The OUI is already exist!");
            return false;
        }
    }
    if (nUserRows >= kMaxUserRows) {
        AfxMessageBox("OUI Table is full,Maximum user defined OUI is 5.");
        return false;
    }
    return true;
}

void CSurveillanceOui::ShowRows(CListCtrl& list, const Rows& rows)
{
    list.DeleteAllItems();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int nRow = static_cast<int>(i);
        list.InsertItem(nRow, std::to_string(nRow + 1));
        for (std::size_t c = 0; c < rows[i].size(); ++c)
            list.SetItemText(nRow, static_cast<int>(c) + 1, rows[i][c]);
    }
}

bool CSurveillanceOui::AddRow(CCommonSNMP& session, const std::string& strSuffix, const std::string& strDescriptionUtf8,
                              const std::string* pType, bool bOuiMask, CWriteReport& report)
{
    if (strSuffix.empty())
        return false;
    session.Open(SnmpPduSet);
    // If this create request fails, nothing has been made, so there is nothing to remove.
    session.AddValue(Column(kRowStatusColumn) + strSuffix, SnmpValueInteger, "4");
    // A row that was not created here is not ours to fill (it may be one the
    // switch holds already).
    if (!report.Send(session, "the new OUI entry")) {
        report.SetProgress("Nothing was written.");
        return false;
    }
    // Gives the switch time to create the row before its settings are written.
    Sleep(kPauseMs);

    session.Open(SnmpPduSet);
    session.AddValueLen(Column(2) + strSuffix, SnmpValueOctetString, strDescriptionUtf8.data(),
                        static_cast<int>(strDescriptionUtf8.size()));
    if (pType != nullptr)
        session.AddValue(Column(4) + strSuffix, SnmpValueInteger, *pType);
    if (bOuiMask)
        session.AddValueLen(Column(3) + strSuffix, SnmpValueOctetString, kOuiMask, static_cast<int>(sizeof kOuiMask));
    if (report.Send(session, "the settings of the new OUI entry"))
        return true;
    // Without its settings the row is only half made: take it away again.
    report.TakeAwayHalfMade("The entry", "without its settings",
                            [&](CWriteReport& removal) { return DeleteRow(session, strSuffix, removal); });
    return false;
}

bool CSurveillanceOui::DeleteListedRow(CCommonSNMP& session, const std::string& strAddressShown,
                                       const std::string& strIndex, bool bDefault, CWriteReport& report)
{
    // The default check comes first, so a default row is refused even when its address was not
    // read.
    if (bDefault) {
        AfxMessageBox("The default Surveillance OUI can not be deleted.");
        return false;
    }
    // The address is what the user chooses the entry by.
    return DeleteRow(session, strAddressShown.empty() ? std::string() : strIndex, report);
}

bool CSurveillanceOui::DeleteRow(CCommonSNMP& session, const std::string& strSuffix, CWriteReport& report)
{
    if (strSuffix.empty()) {
        AfxMessageBox("The address of this OUI entry could not be read. Please refresh.");
        return false;
    }
    session.Open(SnmpPduSet);
    // 6 destroys the row of this index.
    session.AddValue(Column(kRowStatusColumn) + strSuffix, SnmpValueInteger, "6");
    return report.Send(session, "the deletion of the OUI entry");
}
