#include "legacy/LegacyCounterSlots.h"

#include "common/CModuleBase.h"
#include "platform/snmp/CSnmpV1.h"
#include "platform/ui/CWnd.h"

#include <algorithm>

LegacyCounterSlots::LegacyCounterSlots(int count) : m_slots(static_cast<std::size_t>(count))
{
    for (int i = 0; i < count; ++i)
        m_senders.push_back(std::make_unique<CSnmp4w>());
}

LegacyCounterSlots::~LegacyCounterSlots()
{
    Stop();
}

void LegacyCounterSlots::Start(HWND window, UINT message, int firstValueId)
{
    m_hWnd = window;
    m_nFirstValueId = firstValueId;
    m_token = LegacyReplyToken::Create(window, message);
}

void LegacyCounterSlots::ShowValue(std::size_t slot, const std::string& text) const
{
    if (CWnd* window = CWnd::FromHandle(m_hWnd); window != nullptr)
        window->SetDlgItemText(m_nFirstValueId + static_cast<int>(slot), text);
}

int LegacyCounterSlots::Ask(int slot, const std::string& oid, const std::string& host, const std::string& community,
                            bool bUser, CReadReport& report)
{
    const auto at = static_cast<std::size_t>(slot);
    if (!m_token || m_token->Revoked() || at >= m_senders.size() || !m_senders[at])
        return SnmpStatusFailed;
    Slot& s = m_slots[at];
    // Another counter, row or group: what the slot showed is not its value.
    if (s.wanted != oid)
        ShowValue(at, "");
    s.wanted = oid;
    s.host = host;
    s.community = community;
    s.user = s.user || bUser;
    if (s.awaited != 0)
        return SnmpStatusOk; // asked when the request out ends
    const int result = Send(at);
    // A request that could not be sent brings no value: none is shown.
    if (result != SnmpStatusOk)
        ShowValue(at, "");
    if (result != SnmpStatusOk && s.user) {
        s.user = false;
        report.Fail(kWhat);
    }
    return result;
}

int LegacyCounterSlots::Send(std::size_t at)
{
    Slot& s = m_slots[at];
    CSnmpV1 request(SnmpPduGet);
    request.setCommunity(s.community.c_str());
    request.addValue(s.wanted.c_str(), SnmpValueNull);
    m_senders[at]->setRequest(&request);
    const int result =
        m_senders[at]->sendAsync(s.host.c_str(), &LegacyCounterSlots::OnCounterReply, m_token->Key(), nullptr, 0);
    s.awaited = result == SnmpStatusOk ? m_senders[at]->getRequestID() : 0;
    s.asked = s.awaited != 0 ? s.wanted : std::string();
    return result;
}

void LegacyCounterSlots::Forget(int slot)
{
    if (static_cast<std::size_t>(slot) < m_slots.size()) {
        m_slots[static_cast<std::size_t>(slot)].wanted.clear();
        m_slots[static_cast<std::size_t>(slot)].user = false;
    }
}

bool LegacyCounterSlots::Waiting(int slot) const
{
    return static_cast<std::size_t>(slot) < m_slots.size() && m_slots[static_cast<std::size_t>(slot)].awaited != 0;
}

int LegacyCounterSlots::OnCounterReply(CSnmp* response, int requestId, void* userData, int status)
{
    return LegacyReplyToken::OnReply(response, requestId, userData, status);
}

void LegacyCounterSlots::TakeReplies(CReadReport& report)
{
    if (!m_token)
        return;
    bool bUserFailed = false;
    for (LegacyReplyToken::Reply& reply : m_token->Take()) {
        if (m_token->Revoked())
            break;
        if (reply.requestId == 0)
            continue;
        const auto it =
            std::find_if(m_slots.begin(), m_slots.end(), [&](const Slot& s) { return s.awaited == reply.requestId; });
        if (it == m_slots.end())
            continue; // stale: no slot waits for it
        const auto at = static_cast<std::size_t>(it - m_slots.begin());
        it->awaited = 0;
        const bool current = !it->wanted.empty() && it->asked == it->wanted;
        if (current) {
            int errorStatus = 0;
            int errorIndex = 0;
            const bool answered = reply.status == SnmpStatusOk && reply.response &&
                                  reply.response->getVarBindCount() >= 1 &&
                                  reply.response->getError(&errorStatus, &errorIndex) == 0 && errorStatus == 0;
            // A counter is a whole number; anything else (another type, an
            // exception in place of the value) is no value of it: a failed
            // read like no answer.
            const std::string value = answered ? CModuleBase::IntegerText(reply.response.get(), 0) : std::string();
            ShowValue(at, value);
            bUserFailed = bUserFailed || (value.empty() && it->user);
            it->user = false;
        }
        // What the slot wants now, when it changed while its request was out.
        if (!current && !it->wanted.empty())
            Send(at);
    }
    // Said once the replies are placed: the message box waits for the user.
    if (bUserFailed)
        report.Fail(kWhat);
}

void LegacyCounterSlots::Stop()
{
    if (m_token)
        m_token->Revoke();
    // Each sender waits for its call-backs that are running to leave, serving
    // carried calls; a Stop served there finds none left to destroy.
    auto senders = std::move(m_senders);
    m_senders.clear();
    senders.clear();
    for (Slot& s : m_slots)
        s.awaited = 0;
}
