/*
 * Reads the loopback detection states that spanning tree is checked against, each with one
 * synchronous GET on m_cSnmpGetSet, and parses the whole numbers the spanning-tree dialogs take
 * from texts. ReadState accepts only 1 or 2 and otherwise keeps the last good value. CheckLbdPorts
 * reads the global state first, then each port in order, stopping at the first failed read or
 * enabled port.
 */
#include "features/layer2/CSTPLogic.h"

#include "features/layer2/Layer2Writes.h"
#include "platform/snmp/KorvelMib.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

const std::string kLbdGlobalState = KorvelOid("10.76.19.1.17.1.0");

} // namespace

// One GET of a state: "1" or "2" only; anything else, a refusal or no answer
// leaves the state as it was and reads as false.
bool CSTPLogic::ReadState(const std::string& strOid, std::string& strState)
{
    std::unique_ptr<CSnmp> pResponse;
    // A refused or unanswered read returns false before strState is touched, so the member keeps
    // its last good value.
    if (layer2::GetScalar(m_cSnmpGetSet, strOid, pResponse) != layer2::ReadResult::Answered)
        return false;
    const std::string strValue = CModuleBase::EnumText(pResponse.get(), 0, {1, 2});
    if (strValue.empty())
        return false;
    strState = strValue;
    return true;
}

const std::string CSTPLogic::kLbdPortState = KorvelOid("10.76.19.1.17.5.1.2");

CSTPLogic::CSTPLogic() = default;

CSTPLogic::~CSTPLogic() = default;

bool CSTPLogic::ReadLbdGlobalState()
{
    return ReadState(kLbdGlobalState, m_strLbdGlobalState);
}

bool CSTPLogic::ReadLbdPortState(int nPort)
{
    return ReadState(kLbdPortState + "." + std::to_string(nPort), m_strLbdPortState);
}

CSTPLogic::LbdCheck CSTPLogic::CheckLbdPorts(int nFirst, int nLast, int& nPort)
{
    nPort = 0;
    // A global state that cannot be read gives Unread with nPort still 0, which UnreadText turns
    // into the message without a port.
    if (!ReadLbdGlobalState())
        return LbdCheck::Unread;
    if (m_strLbdGlobalState == "2")
        return LbdCheck::Free;
    // One GET a port; the first that fails ends the check, so a silent
    // switch costs one time-out.
    for (nPort = nFirst; nPort <= nLast; ++nPort) {
        if (!ReadLbdPortState(nPort))
            return LbdCheck::Unread;
        if (m_strLbdPortState == "1")
            return LbdCheck::Conflict;
    }
    // Reset so that Free never names a port.
    nPort = 0;
    return LbdCheck::Free;
}

std::string CSTPLogic::UnreadText(int nPort)
{
    if (nPort == 0)
        return "The loopback detection state could not be read from the switch; nothing was written.";
    return "The loopback detection state of port " + std::to_string(nPort) +
           " could not be read from the switch; nothing was written.";
}

bool CSTPLogic::IsWholeNumber(const std::string& strText)
{
    const char* pszText = strText.c_str();
    char* pszEnd = nullptr;
    errno = 0;
    const long long nValue = std::strtoll(pszText, &pszEnd, 10);
    // strtoll skips leading blanks. A text it consumes nothing of ("" or "abc") fails, as does a
    // value beyond 32 bits such as 3000000000.
    if (pszEnd == pszText || errno == ERANGE || nValue < INT32_MIN || nValue > INT32_MAX)
        return false;
    while (*pszEnd == ' ' || *pszEnd == '\t')
        ++pszEnd;
    return *pszEnd == '\0';
}

long long CSTPLogic::WholeNumber(const std::string& strText)
{
    // " 16 " gives 16, while "16x" gives 0, the same as "0".
    return IsWholeNumber(strText) ? std::strtoll(strText.c_str(), nullptr, 10) : 0;
}
