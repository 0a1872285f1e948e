/*
 * Implements the simulated switch on top of a MibStore. It covers reads with optional get hooks, a
 * SET split into check, apply, commit, undo and forget phases, test-control objects stored beside
 * the data under the control root, one-shot timers and a request log. Every SET phase that needs a
 * plan rebuilds it through the const BuildPlan, so check and apply judge a request the same way.
 * ApplySet snapshots the whole object map per request key before writing; UndoSet restores that
 * snapshot, while CommitSet and ForgetSet drop it. CommitSet is where the silence controls take
 * effect and where set hooks run, once the store already holds the new values.
 */
#include "tools/korvel-sim/Simulator.h"

#include "tools/korvel-sim/SimControlMib.h"

#include <algorithm>

namespace {

// ParseOid's result is not checked, so this is meant for fixed OID constants.
Oid MustOid(const char* text)
{
    Oid oid;
    ParseOid(text, oid);
    return oid;
}

const Oid& ControlRoot()
{
    // Parsed once, on first use, and shared by every later call.
    static const Oid oid = MustOid(kSimControlRoot);
    return oid;
}

// RowStatus values.
constexpr int kActive = 1;
constexpr int kNotInService = 2;
constexpr int kCreateAndGo = 4;
constexpr int kCreateAndWait = 5;
constexpr int kDestroy = 6;

// Only plain INTEGER counts here, so another numeric type given as a RowStatus value is refused
// with wrongType.
bool IsIntegerType(int type)
{
    return type == MibInteger;
}

} // namespace

// m_silentUntil starts equal to the start time, so the switch is not silent at first. The control
// defaults are written after the store is moved in, so they replace any control values the data
// files carried.
Simulator::Simulator(MibStore store) : m_store(std::move(store)), m_start(Clock::now()), m_silentUntil(m_start)
{
    SetControlDefaults();
}

Simulator::~Simulator()
{
    if (m_log)
        std::fclose(m_log);
}

// An OID value of 0.0 marks the refusal and empty-reply controls as not armed; CheckSet resets to
// it and EmptyRepliesArmed compares against it.
void Simulator::SetControlDefaults()
{
    m_store.objects[MustOid(kSimReplyDelay)] = MibValue::Integer(0);
    m_store.objects[MustOid(kSimSilence)] = MibValue::Integer(0);
    MibValue none;
    none.type = MibObjectId;
    none.oid = {0, 0};
    m_store.objects[MustOid(kSimRefuseSetOid)] = none;
    m_store.objects[MustOid(kSimRefuseSetStatus)] = MibValue::Integer(SimGenErr);
    m_store.objects[MustOid(kSimTransferSteps)] = MibValue::Text("4:2000,3:6000,1");
    m_store.objects[MustOid(kSimRebootMs)] = MibValue::Integer(8000);
    m_store.objects[MustOid(kSimSaveMs)] = MibValue::Integer(1500);
    m_store.objects[MustOid(kSimFirmwareStatus)] = MibValue::Integer(0);
    m_store.objects[MustOid(kSimConfigStatus)] = MibValue::Integer(0);
    m_store.objects[MustOid(kSimEntryRecreate)] = MibValue::Integer(0);
    m_store.objects[MustOid(kSimCounterStep)] = MibValue::Integer(0);
    m_store.objects[MustOid(kSimEmptyReplyOid)] = none;
    m_store.objects[MustOid(kSimSilenceAfter)] = MibValue::Text("0:0");
}

// Hooks are kept in registration order, and every hook whose prefix matches runs, not only the
// first.
void Simulator::OnGet(const std::string& prefix, GetHook hook)
{
    m_getHooks.emplace_back(MustOid(prefix.c_str()), std::move(hook));
}

void Simulator::OnSet(const std::string& prefix, SetHook hook)
{
    m_setHooks.emplace_back(MustOid(prefix.c_str()), std::move(hook));
}

// Unlike the hooks, only the first registered rule whose prefix matches decides a binding (see
// BuildPlan).
void Simulator::OnSetRule(const std::string& prefix, SetRule rule)
{
    m_setRules.emplace_back(MustOid(prefix.c_str()), std::move(rule));
}

void Simulator::OnCheck(const std::string& prefix, CheckHook hook)
{
    m_checkHooks.emplace_back(MustOid(prefix.c_str()), std::move(hook));
}

void Simulator::After(int ms, std::function<void(Simulator&)> action)
{
    // Timers are ordered by due time in a multimap, so two actions due at the same moment both
    // run.
    m_timers.emplace(Clock::now() + std::chrono::milliseconds(ms), std::move(action));
}

void Simulator::Restart()
{
    m_start = Clock::now();
}

void Simulator::SilenceFor(int ms)
{
    // Never shortens a silence already in force: the later end time wins.
    m_silentUntil = std::max(m_silentUntil, Clock::now() + std::chrono::milliseconds(ms));
}

void Simulator::CountAnswered(const std::vector<SimBinding>& bindings)
{
    // A request that touches any control object never counts, so a test can arm or re-arm the
    // silence without using up its count.
    const bool control = std::any_of(bindings.begin(), bindings.end(),
                                     [](const SimBinding& b) { return OidStartsWith(b.first, ControlRoot()); });
    if (control || m_silenceAfterRequests <= 0)
        return;
    // With a prefix set, only requests whose first binding lies below it count, and a request with
    // no bindings never counts.
    if (!m_silenceAfterUnder.empty() &&
        (bindings.empty() || !OidStartsWith(bindings.front().first, m_silenceAfterUnder)))
        return;
    // The request that brings the count to zero starts the silence; requests after it fall inside
    // the silence.
    if (--m_silenceAfterRequests == 0)
        SilenceFor(m_silenceAfterMs);
}

void Simulator::RunGetHooks(const Oid& oid)
{
    for (auto& [prefix, hook] : m_getHooks)
        if (OidStartsWith(oid, prefix))
            hook(*this, oid);
}

int Simulator::Get(const Oid& oid, MibValue& out)
{
    // Hooks run before the lookup, so a value they write is the one returned.
    RunGetHooks(oid);
    auto it = m_store.objects.find(oid);
    if (it != m_store.objects.end()) {
        out = it->second;
        return 0;
    }
    // An instance of a known object (something lives below its parent) is
    // noSuchInstance, anything else noSuchObject.
    Oid parent(oid.begin(), oid.end() - 1);
    // lower_bound(parent) finds the first stored OID at or after parent. If that OID starts with
    // parent, some object lives below it. For example, with 1.3.6.1.2.1.1.5.0 stored, a GET of
    // 1.3.6.1.2.1.1.5.1 has parent 1.3.6.1.2.1.1.5, which matches, so the answer is
    // noSuchInstance. An empty parent, from a one-arc OID, gives noSuchObject.
    auto next = m_store.objects.lower_bound(parent);
    if (next != m_store.objects.end() && OidStartsWith(next->first, parent) && !parent.empty())
        return SimNoSuchInstance;
    return SimNoSuchObject;
}

bool Simulator::GetNext(const Oid& from, bool inclusive, const Oid& subtree, Oid& found, MibValue& out)
{
    // With inclusive the object at from itself qualifies; otherwise the search starts strictly
    // after it.
    auto it = inclusive ? m_store.objects.lower_bound(from) : m_store.objects.upper_bound(from);
    // A start point before the subtree (from 1.2 for subtree 1.3) jumps to the subtree's first
    // object.
    if (it != m_store.objects.end() && it->first < subtree)
        it = m_store.objects.lower_bound(subtree);
    if (it == m_store.objects.end() || !OidStartsWith(it->first, subtree))
        return false;
    found = it->first;
    // A get hook may remove the found object. If it is gone, the search continues after it
    // recursively until an object survives or the subtree ends.
    RunGetHooks(found);
    auto now = m_store.objects.find(found);
    if (now == m_store.objects.end())
        return GetNext(found, false, subtree, found, out);
    out = now->second;
    return true;
}

bool Simulator::RowExists(const Oid& entry, const Oid& index) const
{
    // A row exists when some stored OID is exactly entry.column.index: one arc after entry, then
    // the whole index. Entry 1.3.6.1.2.1.2.2.1 with index 5 matches 1.3.6.1.2.1.2.2.1.2.5 but not
    // 1.3.6.1.2.1.2.2.1.2.5.1.
    for (auto it = m_store.objects.lower_bound(entry); it != m_store.objects.end() && OidStartsWith(it->first, entry);
         ++it) {
        const Oid& oid = it->first;
        if (oid.size() == entry.size() + 1 + index.size() &&
            std::equal(index.begin(), index.end(), oid.begin() + static_cast<long>(entry.size()) + 1))
            return true;
    }
    return false;
}

// Reads only the store and passes rules a const Simulator, so CheckSet and ApplySet get the same
// plan for the same bindings. errorIndex is left at the failing binding, or at 0 on success.
int Simulator::BuildPlan(const std::vector<SimBinding>& bindings, int version, SimSetPlan& plan,
                         size_t& errorIndex) const
{
    const bool v1 = version == V1;
    // Rows this request creates, so that other columns of the same row may
    // be set in it.
    std::vector<std::pair<Oid, Oid>> created;
    // First pass: collect the (entry, index) rows the request creates with createAndGo or
    // createAndWait on a RowStatus instance not yet stored. This lets another column of such a row
    // be accepted whatever order the bindings come in.
    for (const auto& [oid, value] : bindings) {
        const Oid* column = m_store.RowStatusColumnOf(oid);
        if (column && !m_store.objects.count(oid) && value.type == MibInteger &&
            (value.number == kCreateAndGo || value.number == kCreateAndWait))
            created.emplace_back(Oid(column->begin(), column->end() - 1), Oid(oid.begin() + column->size(), oid.end()));
    }
    auto isCreated = [&](const Oid& entry, const Oid& index) {
        return std::find(created.begin(), created.end(), std::make_pair(entry, index)) != created.end();
    };

    std::vector<SimBinding> rowSets;
    for (size_t i = 0; i < bindings.size(); ++i) {
        const auto& [oid, value] = bindings[i];
        errorIndex = i;

        // A control object must already exist (all are seeded at construction), keep its stored
        // type and, when an integer, not be negative.
        if (OidStartsWith(oid, ControlRoot())) {
            auto it = m_store.objects.find(oid);
            if (it == m_store.objects.end())
                return v1 ? SimNoSuchName : SimNoCreation;
            if (it->second.type != value.type)
                return SimWrongType;
            if (value.type == MibInteger && value.number < 0)
                return SimWrongValue;
            plan.sets.push_back(bindings[i]);
            continue;
        }

        // The first matching rule takes the binding entirely, and the store's own checks below are
        // skipped for it.
        const auto rule = std::find_if(m_setRules.begin(), m_setRules.end(),
                                       [&](const auto& r) { return OidStartsWith(oid, r.first); });
        if (rule != m_setRules.end()) {
            if (const int status = rule->second(*this, oid, value, version, plan))
                return status;
            continue;
        }

        auto existing = m_store.objects.find(oid);
        const Oid* statusColumn = m_store.RowStatusColumnOf(oid);
        if (statusColumn) {
            if (m_store.IsReadOnly(oid))
                return v1 ? SimReadOnly : SimNotWritable;
            if (!IsIntegerType(value.type))
                return SimWrongType;
            Oid entry(statusColumn->begin(), statusColumn->end() - 1);
            Oid index(oid.begin() + static_cast<long>(statusColumn->size()), oid.end());
            const bool exists = RowExists(entry, index);
            // createAndGo and createAndWait need a missing row. They expand to every template
            // column of the entry (templates exactly one arc below entry) plus the status, stored
            // as active (1) or notInService (2). active and notInService need an existing row.
            // destroy is queued without an existence check.
            switch (value.number) {
            case kCreateAndGo:
            case kCreateAndWait:
                if (exists)
                    return SimInconsistentValue;
                for (const auto& [templ, templValue] : m_store.templates)
                    if (templ.size() == entry.size() + 1 && OidStartsWith(templ, entry)) {
                        Oid instance = templ;
                        instance.insert(instance.end(), index.begin(), index.end());
                        rowSets.emplace_back(instance, templValue);
                    }
                rowSets.emplace_back(oid, MibValue::Integer(value.number == kCreateAndGo ? kActive : kNotInService));
                break;
            case kActive:
            case kNotInService:
                if (!exists)
                    return SimInconsistentValue;
                plan.sets.push_back(bindings[i]);
                break;
            case kDestroy:
                plan.destroys.emplace_back(entry, index);
                break;
            default:
                return SimWrongValue;
            }
            continue;
        }

        // An existing object keeps its type: writing a Gauge32 to an INTEGER object is wrongType.
        if (existing != m_store.objects.end()) {
            if (m_store.IsReadOnly(oid))
                return v1 ? SimReadOnly : SimNotWritable;
            if (existing->second.type != value.type)
                return SimWrongType;
            plan.sets.push_back(bindings[i]);
            continue;
        }

        // A column of a table with row templates, in a row that exists or
        // that this request creates.
        const auto* templ = m_store.TemplateColumnOf(oid);
        // A column with a template can be written only in a row already stored or created by this
        // same request. Otherwise the binding falls through to the errors below.
        if (templ && !m_store.IsReadOnly(oid)) {
            Oid entry(templ->first.begin(), templ->first.end() - 1);
            Oid index(oid.begin() + static_cast<long>(templ->first.size()), oid.end());
            if (RowExists(entry, index) || isCreated(entry, index)) {
                if (templ->second.type != value.type)
                    return SimWrongType;
                plan.sets.push_back(bindings[i]);
                continue;
            }
        }
        // SNMPv1 reports readOnly or noSuchName; v2c and v3 report notWritable or noCreation.
        if (m_store.IsReadOnly(oid))
            return v1 ? SimReadOnly : SimNotWritable;
        return v1 ? SimNoSuchName : SimNoCreation;
    }
    // New rows first, so that the request's own values replace the template's.
    plan.sets.insert(plan.sets.begin(), rowSets.begin(), rowSets.end());
    // Resets the index the loop left, so a success reports binding 0.
    errorIndex = 0;
    return SimNoError;
}

int Simulator::CheckSet(const std::vector<SimBinding>& bindings, int version, size_t& errorIndex)
{
    errorIndex = 0;
    // An armed refusal is used up by the first request that carries its object.
    auto refuse = m_store.objects.find(MustOid(kSimRefuseSetOid));
    // The refusal matches by exact OID. A stored status of 0 is answered as genErr, so an armed
    // refusal always fails the request.
    for (size_t i = 0; i < bindings.size(); ++i) {
        if (refuse->second.oid == bindings[i].first) {
            refuse->second.oid = {0, 0};
            errorIndex = i;
            int status = static_cast<int>(m_store.objects[MustOid(kSimRefuseSetStatus)].number);
            return status ? status : SimGenErr;
        }
    }
    SimSetPlan plan;
    if (int status = BuildPlan(bindings, version, plan, errorIndex); status != SimNoError)
        return status;
    // Check hooks run only once the whole plan is valid. Each binding is checked against every
    // matching hook in registration order, and the first non-zero status fails the request at that
    // binding's index.
    for (size_t i = 0; i < bindings.size(); ++i) {
        for (auto& [prefix, hook] : m_checkHooks) {
            if (!OidStartsWith(bindings[i].first, prefix))
                continue;
            if (int status = hook(*this, bindings[i].first, bindings[i].second); status != SimNoError) {
                errorIndex = i;
                return status;
            }
        }
    }
    return SimNoError;
}

void Simulator::ApplySet(const void* key, const std::vector<SimBinding>& bindings, int version)
{
    SimSetPlan plan;
    size_t errorIndex = 0;
    // The plan is rebuilt here rather than carried over from CheckSet; a plan error writes
    // nothing.
    if (BuildPlan(bindings, version, plan, errorIndex) != SimNoError)
        return;
    // The snapshot is taken only once per key, so a repeated call keeps the state from before the
    // first.
    if (!m_undo.count(key))
        m_undo[key] = m_store.objects;
    for (const auto& [oid, value] : plan.sets)
        m_store.objects[oid] = value;
    // Destroy erases every stored object of the row, using the same entry.column.index match as
    // RowExists.
    for (const auto& [entry, index] : plan.destroys) {
        for (auto it = m_store.objects.lower_bound(entry);
             it != m_store.objects.end() && OidStartsWith(it->first, entry);) {
            const Oid& oid = it->first;
            if (oid.size() == entry.size() + 1 + index.size() &&
                std::equal(index.begin(), index.end(), oid.begin() + static_cast<long>(entry.size()) + 1))
                it = m_store.objects.erase(it);
            else
                ++it;
        }
    }
}

void Simulator::CommitSet(const void* key, const std::vector<SimBinding>& bindings)
{
    // The change is now final, so its snapshot is dropped before the controls and hooks run.
    m_undo.erase(key);
    for (const auto& [oid, value] : bindings) {
        // A positive silence value starts a silence of that many milliseconds; 0 does nothing.
        if (oid == MustOid(kSimSilence) && value.number > 0)
            SilenceFor(static_cast<int>(value.number));
        if (oid == MustOid(kSimSilenceAfter)) {
            // Parses REQUESTS:MS[:OID]. For example, "3:5000:1.3.6.1.2.1.2" arms 5000 ms of
            // silence after 3 counted requests whose first binding lies under 1.3.6.1.2.1.2. Both
            // numbers must be positive, and any further text must be ':' followed by an OID that
            // parses; otherwise the silence is disarmed, as the default "0:0" does.
            int requests = 0, ms = 0, used = 0;
            Oid under;
            bool armed =
                std::sscanf(value.bytes.c_str(), "%d:%d%n", &requests, &ms, &used) == 2 && requests > 0 && ms > 0;
            const std::string rest = armed ? value.bytes.substr(static_cast<size_t>(used)) : std::string();
            if (!rest.empty())
                armed = rest[0] == ':' && ParseOid(rest.substr(1).c_str(), under);
            m_silenceAfterRequests = armed ? requests : 0;
            m_silenceAfterMs = armed ? ms : 0;
            m_silenceAfterUnder = armed ? under : Oid{};
        }
        // Set hooks run per binding, after the control handling, and see the value already in the
        // store.
        for (auto& [prefix, hook] : m_setHooks)
            if (OidStartsWith(oid, prefix))
                hook(*this, oid, value);
    }
}

void Simulator::UndoSet(const void* key)
{
    auto it = m_undo.find(key);
    if (it != m_undo.end()) {
        // The whole map is restored, which undoes the plan's sets and destroys together. Without a
        // snapshot for key, nothing changes.
        m_store.objects = std::move(it->second);
        m_undo.erase(it);
    }
}

void Simulator::ForgetSet(const void* key)
{
    m_undo.erase(key);
}

int Simulator::ReplyDelayMs() const
{
    // Read from the store on every call, so a SET of the control applies from the next pass of the
    // agent loop.
    auto it = m_store.objects.find(MustOid(kSimReplyDelay));
    return it == m_store.objects.end() ? 0 : static_cast<int>(it->second.number);
}

bool Simulator::AnswersEmpty(const std::vector<Oid>& names) const
{
    auto it = m_store.objects.find(MustOid(kSimEmptyReplyOid));
    // True when any requested name equals the OID held by the empty-reply control.
    return it != m_store.objects.end() && std::find(names.begin(), names.end(), it->second.oid) != names.end();
}

bool Simulator::EmptyRepliesArmed() const
{
    auto it = m_store.objects.find(MustOid(kSimEmptyReplyOid));
    return it != m_store.objects.end() && it->second.oid != Oid{0, 0};
}

bool Simulator::IsSilent(Clock::time_point now) const
{
    return now < m_silentUntil;
}

std::optional<Simulator::Clock::time_point> Simulator::NextTimer() const
{
    if (m_timers.empty())
        return std::nullopt;
    // The earliest due time, which the agent loop uses to shorten its wait.
    return m_timers.begin()->first;
}

void Simulator::RunDueTimers(Clock::time_point now)
{
    while (!m_timers.empty() && m_timers.begin()->first <= now) {
        // The action is moved out and erased before it runs, so it can call After. A new timer
        // that is already due then runs in the same pass.
        auto action = std::move(m_timers.begin()->second);
        m_timers.erase(m_timers.begin());
        action(*this);
    }
}

bool Simulator::OpenLog(const std::string& path, bool bUnanswered)
{
    m_logUnanswered = bUnanswered;
    // Truncates any existing file; on failure it returns false and logging stays off.
    m_log = std::fopen(path.c_str(), "w");
    return m_log != nullptr;
}

void Simulator::LogRequest(const std::string& kind, int version, const std::string& securityName,
                           const std::vector<SimBinding>& bindings)
{
    if (!m_log)
        return;
    // Version 0 is shown as v1, 1 as v2c and any other value as v3.
    std::string line = kind + "\t" + (version == V1 ? "v1" : version == V2c ? "v2c" : "v3") + "\t" + securityName;
    for (const auto& [oid, value] : bindings)
        line += "\t" + OidToText(oid) + "|" + SnmprecValueText(value);
    line += "\n";
    std::fputs(line.c_str(), m_log);
    // Flushed after every line so the log can be read while the simulator runs.
    std::fflush(m_log);
}
