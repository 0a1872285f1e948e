/*
 * Lists every way the module opens a dialog and drives each one in turn so a caller can inspect it
 * while it is up. Commands yields command IDs, ModalDialogs yields closures that construct and run
 * a dialog, and FrameDialogs yields factories for legacy frames. VisitEach feeds all three through
 * one routine: a zero-delay timer queued before the opener runs fires inside the dialog's modal
 * loop, finds the dialog, waits for its reads through AwaitReads or AwaitFrameReads, hands it to
 * the visitor and cancels it. A shared pending flag stops a late timer once the opener has
 * returned, and the main window is destroyed before the frames run.
 */
#include "tools/korvel-shots/DialogOpeners.h"

#include "features/layer2/CIGMPMulticastEntryTable.h"
#include "features/layer2/CIGMPSnoopingVLANSetting.h"
#include "legacy/C8021Config.h"
#include "legacy/C8021Diagnosis.h"
#include "legacy/C8021Status.h"
#include "legacy/CAccessInfo.h"
#include "legacy/CArpTable.h"
#include "legacy/CCLIControlDlg.h"
#include "legacy/CCameraVlanPortSetting.h"
#include "legacy/CCommunityInfo.h"
#include "legacy/CDHCPBOOTPRelayGlobalDlg.h"
#include "legacy/CDHCPBOOTPRelayInterfaceDlg.h"
#include "legacy/CDHCPInfoDlg.h"
#include "legacy/CDHCPLocalRelayDlg.h"
#include "legacy/CDHCPServerConfig.h"
#include "legacy/CDeviceInfo.h"
#include "legacy/CEngineInfo.h"
#include "legacy/CGroupInfo.h"
#include "legacy/CHisSyslogInfoDlg.h"
#include "legacy/CIGMPRouterPortsSettings.h"
#include "legacy/CMibTreeInfo.h"
#include "legacy/CMultiFilterModePerPortConfig.h"
#include "legacy/CResourceInfo.h"
#include "legacy/CRmonControlDlg.h"
#include "legacy/CRouterMap.h"
#include "legacy/CSpanTree.h"
#include "legacy/CSpanTreeBridgeParam.h"
#include "legacy/CStatisticRmon1.h"
#include "legacy/CStatisticRmonCnt.h"
#include "legacy/CStatisticRmonInf.h"
#include "legacy/CSwPackageInfoDlg.h"
#include "legacy/CSyslogAppInfoDlg.h"
#include "legacy/CSyslogCfgDlg.h"
#include "legacy/CSyslogInfoDlg.h"
#include "legacy/CTelnetCfgDlg.h"
#include "legacy/CTrunkInfoDlg.h"
#include "legacy/CUserInfo.h"
#include "legacy/CVlanInfoDlg.h"
#include "legacy/CWebConfigDlg.h"
#include "legacy/SetupDlg.h"
#include "resources/main.h"
#include "tests/ui/UiTestSupport.h"

#include "common/CCommonSNMP.h"
#include "platform/snmp/SnmpMessage.h"
#include "platform/system/UiThreadWait.h"
#include "platform/ui/UiThreadCalls.h"
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace dialog_openers {

namespace {

// The commands of the menus and of the command table lie in this range; the
// About box has its own.
constexpr UINT kFirstCommand = 32768;
// Inclusive bound: Commands yields 32768 through 32899, which is 132 IDs, before the About box's.
constexpr UINT kLastCommand = 32899;

// Constructs the dialog in its default state and blocks in DoModal until it ends; the dialog is
// destroyed on return.
template <class Dialog> void RunModal()
{
    Dialog dialog;
    dialog.DoModal();
}

// The statistics table (not shown) that the counter views read for: the
// sample models' four statistics rows.
CStatisticRmon1* RmonRowsOwner()
{
    // One function-local static, shared by both counter views and alive across visits because the
    // views are given its address; the index list and its count are reassigned on every call and
    // must stay in step (four entries, count 4).
    static CStatisticRmon1 owner;
    owner.m_strIndexList = {"1", "2", "3", "4"};
    owner.m_nIndexCount = 4;
    return &owner;
}

// The window whose widget, or whose frame, is widget on the screen.
CWnd* WindowOnScreen(QWidget* widget)
{
    // No active modal widget arrives here as null and finds nothing.
    if (widget == nullptr)
        return nullptr;
    // The widget is itself a registered window.
    if (WindowRecord* rec = WindowRegistry::FromWidget(widget))
        return CWnd::FromHandle(rec->hwnd);
    // Otherwise the widget may be a frame wrapping the window: only a direct child whose record
    // names this widget as its outer widget counts, so a registered control inside the dialog is
    // not taken for it.
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (WindowRecord* rec = WindowRegistry::FromWidget(child); rec != nullptr && rec->Outer() == widget)
            return CWnd::FromHandle(rec->hwnd);
    }
    return nullptr;
}

} // namespace

std::vector<UINT> Commands()
{
    std::vector<UINT> commands;
    for (UINT id = kFirstCommand; id <= kLastCommand; ++id)
        commands.push_back(id);
    // Appended after the range, so the About box comes last among the commands.
    commands.push_back(ID_APP_ABOUT);
    return commands;
}

std::vector<std::function<void()>> ModalDialogs()
{
    return {
        // From the IGMP snooping dialog's buttons.
        [] {
            CIGMPSnoopingVLANSetting dialog;
            // Set before DoModal so the dialog starts from this state rather than its default.
            dialog.m_strIgmpState = "1";
            dialog.DoModal();
        },
        RunModal<CIGMPMulticastEntryTable>,
        // The legacy dialogs on SNMP sessions of their own.
        RunModal<CDHCPBOOTPRelayGlobalDlg>,
        RunModal<CDHCPBOOTPRelayInterfaceDlg>,
        RunModal<CDHCPLocalRelayDlg>,
        RunModal<CDHCPServerConfig>,
        RunModal<SetupDlg>,
        // The legacy configuration dialogs.
        RunModal<CSpanTreeBridgeParam>,
        RunModal<CSpanTree>,
        RunModal<C8021Config>,
        [] {
            CCameraVlanPortSetting dialog;
            dialog.m_strVlanId = "100"; // an auto surveillance VLAN that is on
            dialog.m_strVlanState = "1";
            dialog.DoModal();
        },
        RunModal<CMultiFilterModePerPortConfig>,
        RunModal<CIGMPRouterPortsSettings>,
    };
}

std::vector<std::function<std::unique_ptr<CLegacyFrame>()>> FrameDialogs()
{
    return {
        [] { return std::make_unique<CEngineInfo>(); },
        [] { return std::make_unique<CCommunityInfo>(); },
        [] { return std::make_unique<CGroupInfo>(); },
        [] { return std::make_unique<CAccessInfo>(); },
        [] { return std::make_unique<CMibTreeInfo>(); },
        [] { return std::make_unique<CUserInfo>(); },
        [] { return std::make_unique<C8021Status>(); },
        [] { return std::make_unique<C8021Diagnosis>(); },
        [] { return std::make_unique<CRouterMap>(); },
        [] { return std::make_unique<CSyslogInfoDlg>(); },
        [] { return std::make_unique<CHisSyslogInfoDlg>(); },
        [] { return std::make_unique<CSwPackageInfoDlg>(); },
        [] { return std::make_unique<CSyslogAppInfoDlg>(); },
        [] { return std::make_unique<CStatisticRmon1>(); },
        [] { return std::make_unique<CTrunkInfoDlg>(); },
        [] { return std::make_unique<CVlanInfoDlg>(); },
        [] { return std::make_unique<CRmonControlDlg>(); },
        [] {
            // Both counter views get the static owner from RmonRowsOwner and so read the same four
            // index rows; this one is given a group count of 1.
            auto view = std::make_unique<CStatisticRmonCnt>(RmonRowsOwner());
            view->m_nGroupCount = 1;
            return view;
        },
        [] {
            auto view = std::make_unique<CStatisticRmonInf>(RmonRowsOwner());
            // Every entry of the index selection is set to 1 before the view runs.
            view->m_nIndexSel.fill(1);
            return view;
        },
        [] { return std::make_unique<CSyslogCfgDlg>(); },
        [] { return std::make_unique<CTelnetCfgDlg>(); },
        [] { return std::make_unique<CCLIControlDlg>(); },
        [] { return std::make_unique<CDHCPInfoDlg>(); },
        [] { return std::make_unique<CArpTable>(); },
        [] { return std::make_unique<CDeviceInfo>(); },
        [] { return std::make_unique<CResourceInfo>(); },
        [] { return std::make_unique<CWebConfigDlg>(); },
    };
}

CDialog* RunningDialog(const CWnd& main, int timeoutMs)
{
    // Stays null when no modal widget maps to a window before the timeout.
    CWnd* top = nullptr;
    PumpUntil(
        [&] {
            top = WindowOnScreen(QApplication::activeModalWidget());
            // Main itself being the modal window does not count, so the wait goes on until a
            // dialog over it appears.
            return top != nullptr && top != &main;
        },
        timeoutMs);
    // A timeout (null) and main both give null; a window that is not a CDialog also gives null
    // through dynamic_cast.
    return top != &main ? dynamic_cast<CDialog*>(top) : nullptr;
}

void AwaitReads(int timeoutMs, int settleMs)
{
    // The feature dialogs' sessions, and the requests of the dialogs that
    // send through the SNMP classes directly.
    PumpUntil([] { return CCommonSNMP::WaitForWorkers(0) && SnmpExchangesRunning() == 0; }, timeoutMs);
    // A predicate that never holds makes PumpUntil serve for the whole settleMs, so the widgets
    // can repaint with the last replies; VisitEach passes 0 here after a dialog ends, adding no
    // wait.
    PumpUntil([] { return false; }, settleMs);
}

bool AwaitFrameReads(CLegacyFrame& frame, int upMs, int readsMs, int settleMs)
{
    // Each pass of PumpUntil first delivers calls posted to the UI thread and then asks
    // WaitServingUi for ready with zero wait, so a viewer that reads when shown gets its posted
    // messages served while the check runs.
    const auto serve = [](const std::function<bool()>& ready, int ms) {
        PumpUntil(
            [&] {
                UiThreadCalls::DeliverPosted();
                return ui_wait::WaitServingUi(ready, 0);
            },
            ms);
    };
    // First phase: up to upMs for the frame's window handle to become valid.
    serve([&] { return IsWindow(frame.GetSafeHwnd()) != FALSE; }, upMs);
    // Checked again because PumpUntil's result is not used; a frame that never came up gets no
    // look.
    if (!IsWindow(frame.GetSafeHwnd()))
        return false;
    // Then settle so the frame can start its walk, wait up to readsMs for the walk to finish, and
    // settle again so its last replies show.
    serve([] { return false; }, settleMs);
    serve([&] { return !frame.WalkRunning(); }, readsMs);
    serve([] { return false; }, settleMs);
    return true;
}

namespace {

// Looks at the dialog the opener runs over main, from inside its run, while
// *pending (the opener has not returned). A look that finds no dialog yet
// (inside a wait of the dialog's start, before it shows) looks again later.
void LookAtRunning(CWnd& main, const Visitor& visitor, const Opener& opener, const std::shared_ptr<bool>& pending)
{
    // Waits up to upMs for a modal dialog other than main.
    CDialog* dialog = RunningDialog(main, visitor.upMs);
    if (dialog == nullptr) {
        // The opener may still be waiting before it shows the dialog; a new timer looks again
        // after upMs, copying pending so the flag outlives this call, and stops retrying once the
        // opener has returned.
        QTimer::singleShot(visitor.upMs, [&main, &visitor, opener, pending] {
            if (*pending)
                LookAtRunning(main, visitor, opener, pending);
        });
        return;
    }
    AwaitReads(visitor.readsMs, visitor.settleMs);
    if (visitor.look)
        visitor.look(opener, *dialog);
    // The look may already have closed the dialog; only a window still alive gets EndDialog with
    // IDCANCEL, which lets the opener's DoModal return.
    if (IsWindow(dialog->GetSafeHwnd()))
        dialog->EndDialog(IDCANCEL);
}

} // namespace

void VisitEach(CWnd& main, const Visitor& visitor)
{
    // Runs one opener; `look` looks at its dialog from inside its run.
    const auto visit = [&](const Opener& opener, const std::function<void()>& open,
                           const std::function<void(const std::shared_ptr<bool>&)>& look) {
        // An unset take lets every opener run.
        if (visitor.take && !visitor.take(opener))
            return;
        if (visitor.started)
            visitor.started(opener);
        // Heap flag shared by the queued timer and this call: the timer can fire after visit
        // returns, when a stack variable would already be gone.
        auto pending = std::make_shared<bool>(true);
        // Queued before open() blocks, so the zero-delay timer fires from inside the dialog's
        // modal loop; an opener that returns without a loop leaves the flag false and the timer
        // then does nothing.
        QTimer::singleShot(0, [look, pending] {
            if (*pending)
                look(pending);
        });
        // Blocks until the dialog ends, whether by the look's cancel or on its own.
        open();
        *pending = false;
        // Reads still running after the dialog ended end before the next.
        AwaitReads(visitor.readsMs, 0);
        if (visitor.ended)
            visitor.ended(opener);
    };
    // MAKEWPARAM puts the command ID in the low word and BN_CLICKED in the high word, the form of
    // a button click.
    for (UINT id : Commands()) {
        const Opener opener{"command " + std::to_string(id), id};
        visit(
            opener, [&main, id] { main.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); },
            [&main, &visitor, opener](const std::shared_ptr<bool>& pending) {
                LookAtRunning(main, visitor, opener, pending);
            });
    }
    // Openers that build the dialog themselves share one name and command 0, so the caller tells
    // them apart only by order.
    for (const auto& open : ModalDialogs()) {
        const Opener opener{"a dialog opened directly", 0};
        visit(opener, open, [&main, &visitor, opener](const std::shared_ptr<bool>& pending) {
            LookAtRunning(main, visitor, opener, pending);
        });
    }
    // The frames run with no main window, so main is destroyed after the last modal dialog; the
    // caller's main window is gone once VisitEach returns.
    main.DestroyWindow();
    for (const auto& make : FrameDialogs()) {
        const Opener opener{"a legacy viewer", 0};
        // Held outside both lambdas, so the frame lives until the next iteration, after its
        // DoModal and the look are done.
        std::unique_ptr<CLegacyFrame> frame = make();
        visit(
            opener, [&frame] { frame->DoModal(); },
            [&frame, &visitor, opener](const std::shared_ptr<bool>&) {
                if (!AwaitFrameReads(*frame, visitor.upMs, visitor.readsMs, visitor.settleMs))
                    return;
                if (visitor.look)
                    visitor.look(opener, *frame);
                if (IsWindow(frame->GetSafeHwnd()))
                    frame->EndDialog(IDCANCEL);
            });
    }
}

} // namespace dialog_openers
