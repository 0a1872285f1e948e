/*
 * Builds and shows the user-facing messages about reads from the switch. Fail shows at most one
 * exclamation box per action, guarded by m_bSaid, which only Begin clears. The refusal and SNMPv1
 * notices are static and show a box on every call. Each text capitalises the given noun phrase and
 * appends a fixed sentence.
 */
#include "common/CReadReport.h"

#include "platform/ui/MessageBox.h"

namespace {
// Only an ASCII lower-case first letter changes: "the VLAN list" becomes "The VLAN list"; empty
// text comes back empty.
std::string Capitalised(std::string strText)
{
    if (!strText.empty() && strText[0] >= 'a' && strText[0] <= 'z')
        strText[0] = static_cast<char>(strText[0] - 'a' + 'A');
    return strText;
}
} // namespace

void CReadReport::Fail(const std::string& strWhat, bool bKeptLast)
{
    // Later failures of the same action return here without a box until Begin clears the flag.
    if (m_bSaid)
        return;
    m_bSaid = true;
    AfxMessageBox(Text(strWhat, bKeptLast), MB_OK | MB_ICONEXCLAMATION);
}

std::string CReadReport::Text(const std::string& strWhat, bool bKeptLast)
{
    if (bKeptLast)
        return Capitalised(strWhat) + " could not be read again from the switch; the last complete read is shown.";
    return Capitalised(strWhat) + " could not be read from the switch.";
}

void CReadReport::RefuseUnread(const std::string& strWhat, const std::string& strRemedy)
{
    AfxMessageBox(UnreadText(strWhat, strRemedy), MB_OK);
}

std::string CReadReport::UnreadText(const std::string& strWhat, const std::string& strRemedy)
{
    return Capitalised(strWhat) + " could not be read from the switch. " + strRemedy;
}

bool CReadReport::Require(bool bRead, const std::string& strWhat, const std::string& strRemedy)
{
    if (!bRead)
        RefuseUnread(strWhat, strRemedy);
    return bRead;
}

void CReadReport::SayNotOverV3(const std::string& strWhat)
{
    AfxMessageBox(NotOverV3Text(strWhat), MB_OK | MB_ICONINFORMATION);
}

std::string CReadReport::NotOverV3Text(const std::string& strWhat)
{
    return Capitalised(strWhat) + " is read over SNMPv1 only; this switch is managed over SNMPv3, so it was not read.";
}
