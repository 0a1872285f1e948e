// Numbers the walks (or reads) of one list, so that only the latest one's end
// counts.
//
// A walk that is stopped for a new one may still be ending: its call-back may
// have passed its checks before the stop, and its end message may be served
// inside a wait of the UI thread, even inside the Open that stops it. So the
// owner numbers its walks. Start() comes before the Open that stops the walk
// before (an end served inside that Open is then already an earlier walk's);
// the number is recorded for the call-backs after the Open, under the lock of
// what the walk fills, so that only the new walk's call-backs carry it; the
// call-back hands it on with its end; the owner counts an end only when
// IsLatest(number):
//
//     const unsigned n = m_walks.Start();    // earlier walks' ends stop counting
//     m_session.Open(SnmpPduGetNext);        // stops the walk before
//     { lock; m_building.clear(); m_nBuilding = n; }
//     ...start...
//     // call-back, at the end, under the lock: if (!session.IsCurrent(id)) drop;
//     //   publish; nWalk = m_nBuilding;  then SendMessage(owner, WM_END, nWalk, ...)
//     // owner: if (!m_walks.IsLatest(wParam)) return 0;  // an earlier walk's end
//
// Start and IsLatest may run on any thread.
#pragma once

#include <atomic>

class CWalkSerial
{
public:
    // A new walk: its number (never 0). Every earlier walk's end stops counting.
    unsigned Start() { return ++m_nLatest; }
    // True when `nWalk` is the number of the walk started last.
    bool IsLatest(unsigned nWalk) const { return nWalk != 0 && nWalk == m_nLatest.load(); }
    // The number of the walk started last (0 before the first).
    unsigned Latest() const { return m_nLatest.load(); }

private:
    std::atomic<unsigned> m_nLatest{0};
};
