// The live values of a counter view: one asynchronous sender per slot, all
// asked at once, each reply placed in its own slot on the user-interface
// thread. A slot has at most one request out: asked again while it waits, it
// only remembers what it wants, and asks for that when the reply (or the
// time-out) of its request comes. So a slow switch never gets a pile of
// requests, and every slot's reply is taken. A slot shows only a reply to
// what it wants now: a reply to an earlier wish (another group, another
// counter, another index) is dropped, and so is one to a slot forgotten
// since.
// Replies reach the window through a LegacyReplyToken, so nothing the
// library still runs reaches a closed view (Stop).
//
// Each slot shows its value in a static of the window (the first slot's id
// plus the slot). A slot asked for another object than it shows is emptied
// at once, so no value stands under a label it was not read for; a reply
// that failed, was refused or holds no counter empties it too, and counts as
// a failed read. A read the
// user started (opening, Refresh, another counter, group or index) that
// fails is said once per action through the view's CReadReport; the
// view's own re-reads (its timer) are not said.
#pragma once

#include "common/CReadReport.h"
#include "legacy/LegacyReplyToken.h"
#include "platform/snmp/CSnmp4w.h"

#include <memory>
#include <string>
#include <vector>

class LegacyCounterSlots
{
public:
    explicit LegacyCounterSlots(int count);
    ~LegacyCounterSlots();
    LegacyCounterSlots(const LegacyCounterSlots&) = delete;
    LegacyCounterSlots& operator=(const LegacyCounterSlots&) = delete;

    // What the counters read are called in the read failure message.
    static constexpr const char* kWhat = "the RMON 1 counters";

    // The window that `message` announces replies to, and the id of the
    // first slot's value static.
    void Start(HWND window, UINT message, int firstValueId);
    // One SNMPv1 GET of `oid` for the slot, now, or when the slot's request
    // that is out ends; what CSnmp4w::sendAsync returned (SnmpStatusOk when
    // the request waits for the one out). bUser: the user's action asks it,
    // and a failure of it is said through `report`.
    int Ask(int slot, const std::string& oid, const std::string& host, const std::string& community, bool bUser,
            CReadReport& report);
    // Whatever the slot asked is no longer wanted.
    void Forget(int slot);
    // Whether the slot has a request out.
    bool Waiting(int slot) const;
    // The message's handler: each reply that is the latest of its slot
    // shows its counter (a whole number), or empties the slot when it failed,
    // was refused or holds none; a failed read the user asked for is said.
    void TakeReplies(CReadReport& report);
    // No reply reaches the window any more; the senders stop.
    void Stop();

private:
    static int OnCounterReply(CSnmp* response, int requestId, void* userData, int status);
    int Send(std::size_t slot);

    struct Slot
    {
        int awaited = 0;    // the id of the request out; 0: none
        std::string asked;  // the OID of that request
        std::string wanted; // the OID the slot shows; empty: forgotten
        std::string host;
        std::string community;
        bool user = false; // the user's action waits for what the slot wants
    };
    void ShowValue(std::size_t slot, const std::string& text) const;

    HWND m_hWnd = nullptr;
    int m_nFirstValueId = 0;
    std::shared_ptr<LegacyReplyToken> m_token;
    std::vector<std::unique_ptr<CSnmp4w>> m_senders;
    std::vector<Slot> m_slots;
};
