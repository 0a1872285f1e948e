// What the RMON tests share: the 28-port test switch with its RMON data
// (tests/support/data/rmon.snmprec), the RMON objects, and what the switch
// was sent.
#pragma once

#include "support/FeatureDialogTest.h"

#include "common/CReportCtrl.h"
#include "platform/system/UiThreadWait.h"

#include <QAbstractButton>
#include <QLoggingCategory>
#include <QTreeView>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rmontest {

inline const std::string kRmon = "1.3.6.1.4.1.32473.10.76.19.1.47";
inline const std::string kState = kRmon + ".1.0";
inline const std::string kEthernetEntry = kRmon + ".2.1.1";
inline const std::string kHistoryEntry = kRmon + ".3.1.1";
inline const std::string kAlarmEntry = kRmon + ".4.1.1";
inline const std::string kEventEntry = kRmon + ".5.1.1";
inline const std::string kIfIndex = "1.3.6.1.2.1.2.2.1.1";

inline std::string Cell(const std::string& entry, int column, int index)
{
    return entry + "." + std::to_string(column) + "." + std::to_string(index);
}

inline std::string Fixture(const std::string& name)
{
    return std::string(KORVEL_SOURCE_DIR) + "/tests/rmon/fixtures/" + name;
}

// The shown push button lying over the cell, or null.
inline QAbstractButton* ButtonOver(CReportCtrl& list, int row, int column)
{
    CRect cell;
    list.GetSubItemRect(row, column, LVIR_LABEL, cell);
    const QRect want(cell.left, cell.top, cell.Width(), cell.Height());
    auto* tree = static_cast<QTreeView*>(list.GetWidget());
    for (QObject* child : tree->children()) {
        auto* button = qobject_cast<QAbstractButton*>(child);
        if (button != nullptr && button->isVisible() && button->geometry() == want)
            return button;
    }
    return nullptr;
}

// Clicks the Delete button of a row; false when there is none.
inline bool ClickDelete(CWnd& d, int listId, int row, int column)
{
    QAbstractButton* button = ButtonOver(Item<CReportCtrl>(d, listId), row, column);
    if (button == nullptr)
        return false;
    Click(button, QPoint(button->width() / 2, button->height() / 2));
    return true;
}

// Sets the texts of edits, by control id.
inline void Type(CWnd& d, const std::vector<std::pair<int, std::string>>& texts)
{
    for (const auto& [id, text] : texts)
        d.GetDlgItem(id)->SetWindowText(text);
}

// Holds the first call-back that writes a given trace line, on its worker
// thread, until released: meanwhile the UI thread starts the next walk, as
// when a call-back already past its checks is still running when the user
// presses Refresh again.
class TraceHold
{
public:
    explicit TraceHold(std::string line) : m_line(std::move(line))
    {
        s_hold = this;
        m_previous = qInstallMessageHandler(&TraceHold::Handle);
        QLoggingCategory::setFilterRules("korvel.trace.debug=true");
    }
    ~TraceHold()
    {
        Release();
        if (m_releaser.joinable())
            m_releaser.join();
        QLoggingCategory::setFilterRules("korvel.trace.debug=false");
        qInstallMessageHandler(m_previous);
        s_hold = nullptr;
    }
    TraceHold(const TraceHold&) = delete;
    TraceHold& operator=(const TraceHold&) = delete;

    bool WaitHeld(int ms)
    {
        std::unique_lock lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_bHeld; });
    }
    void Release()
    {
        std::lock_guard lock(m_lock);
        m_bReleased = true;
        m_changed.notify_all();
    }
    // Releases the call-back ms from now, while the UI thread is inside the
    // next walk's start (whose stop of this walk waits for it).
    void ReleaseAfter(int ms)
    {
        m_releaser = std::thread([this, ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            Release();
        });
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        TraceHold* self = s_hold.load();
        if (self == nullptr || context.category == nullptr || std::strcmp(context.category, "korvel.trace") != 0) {
            if (self != nullptr && self->m_previous != nullptr)
                self->m_previous(type, context, text);
            return;
        }
        if (ui_wait::IsUiThread() || text.toStdString() != self->m_line)
            return;
        std::unique_lock lock(self->m_lock);
        if (self->m_bHeld)
            return;
        self->m_bHeld = true;
        self->m_changed.notify_all();
        self->m_changed.wait_for(lock, std::chrono::seconds(20), [self] { return self->m_bReleased; });
    }

    static inline std::atomic<TraceHold*> s_hold{nullptr};
    const std::string m_line;
    QtMessageHandler m_previous = nullptr;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_bHeld = false;
    bool m_bReleased = false;
    std::thread m_releaser;
};

class RmonTest : public FeatureDialogTest
{
public:
    void StartRmonSwitch(std::vector<std::string> more = {}, std::vector<std::string> args = {})
    {
        std::vector<std::string> files{KorvelSimulator::BaseData(), KorvelSimulator::TestData("rmon.snmprec")};
        files.insert(files.end(), more.begin(), more.end());
        StartSwitch(files, 28, std::move(args));
    }
    // The SETs the switch received, each as one OID|TYPE|VALUE text (the
    // RMON writes carry one binding each), after the first `skip` ones.
    std::vector<std::string> SetLines(std::size_t skip = 0) const
    {
        std::vector<std::string> lines;
        for (const auto& request : Requests("SET"))
            for (const std::string& binding : request)
                lines.push_back(binding);
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(skip, lines.size())));
        return lines;
    }
    std::size_t WalkStarts(const std::string& firstColumn) const
    {
        std::size_t n = 0;
        for (const auto& request : Requests("GETNEXT"))
            if (!request.empty() && request[0] == firstColumn + "|5|")
                ++n;
        return n;
    }
};

} // namespace rmontest
