/*
 * Sends a legacy SET in one of three ways: as the session's walk step, as a synchronous SNMPv1
 * request, or as one table step over a prepared SNMPv3 request. Each way first checks
 * report.Failed(), so a sequence sends nothing after its first failure. Each then hands the status
 * and the reply to report.Check, which judges the outcome. The file also checks decimal text and
 * words the SNMPv3 security-level refusal.
 */
#include "legacy/LegacyWrite.h"

#include "common/CCommonSNMP.h"
#include "platform/snmp/CSnmpTable.h"
#include "platform/snmp/CSnmpV1.h"
#include "platform/ui/MessageBox.h"

#include <memory>

namespace legacy_write {

namespace {
constexpr int kWrongValueStatus = 10; // wrongValue: the request could not carry the value
} // namespace

bool SendStep(CWriteReport& report, CCommonSNMP& session, const std::string& strWhat, int nTimeout)
{
    if (report.Failed())
        return false;
    // The reply belongs to this call and is freed when it returns.
    std::unique_ptr<CSnmp> pResponse;
    const int nStatus = session.getNext(pResponse, nTimeout);
    return report.Check(nStatus, pResponse.get(), strWhat);
}

bool IsDecimalNumber(const std::string& strText, unsigned long long nMax)
{
    // Empty text would make std::stoull throw. At most 19 digits, at most 9999999999999999999,
    // always fit an unsigned long long, so stoull cannot overflow here.
    if (strText.empty() || strText.size() > 19)
        return false;
    for (char c : strText)
        if (c < '0' || c > '9')
            return false;
    return std::stoull(strText) <= nMax;
}

std::string V3LevelRefusedText(const std::string& strWhat)
{
    return "Could not write " + strWhat +
           ": the SNMPv3 security level set for this switch asks for more than its authentication and privacy "
           "protocols give, so nothing was sent.";
}

void SayV3LevelRefused(const std::string& strWhat)
{
    AfxMessageBox(V3LevelRefusedText(strWhat), MB_OK | MB_ICONEXCLAMATION);
}

bool AddValues(CSnmp& request, const std::vector<LegacyValue>& values)
{
    for (const LegacyValue& v : values) {
        // An octet string goes in with its explicit length, so bytes after a zero byte are kept.
        // Other types go in as text.
        const int result = v.type == SnmpValueOctetString ? request.addValue(v.oid.c_str(), v.type, v.value.data(),
                                                                             static_cast<int>(v.value.size()))
                                                          : request.addValue(v.oid.c_str(), v.type, v.value.c_str());
        // Stops at the first value the library refuses, leaving the request part-filled, so the
        // caller must not send it.
        if (result != 0)
            return false;
    }
    return true;
}

bool SendV1(CWriteReport& report, const std::string& strHost, const std::string& strCommunity,
            const std::vector<LegacyValue>& values, const std::string& strWhat)
{
    if (report.Failed())
        return false;
    CSnmpV1 request(SnmpPduSet);
    request.setCommunity(strCommunity.c_str());
    // An empty list also counts as refused, so a SET with no bindings is never sent.
    if (values.empty() || !AddValues(request, values)) {
        report.Refused(strWhat, kWrongValueStatus);
        return false;
    }
    CSnmp* pReply = nullptr;
    const int nStatus = request.send(strHost.c_str(), pReply, 0);
    // The reply is owned at once, so it is freed whatever Check decides, including when send left
    // it null.
    std::unique_ptr<CSnmp> owned(pReply);
    return report.Check(nStatus, owned.get(), strWhat);
}

bool SendTableStep(CWriteReport& report, CSnmp& request, const std::string& strHost, unsigned long nTimeout,
                   const std::string& strWhat)
{
    if (report.Failed())
        return false;
    // The table wraps the caller's request, and its one getNext step sends the SET that request
    // holds.
    CSnmpTable table(&request);
    CSnmp* pReply = nullptr;
    const int nStatus = table.getNext(strHost.c_str(), pReply, nTimeout);
    std::unique_ptr<CSnmp> owned(pReply);
    return report.Check(nStatus, owned.get(), strWhat);
}

} // namespace legacy_write
