#include "common/PortRows.h"

#include "common/ClxDialog.h"
#include "common/Globals.h"
#include "platform/ui/CClientDC.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kMaxOneLine = 28; // as CBtnEXT lays its controls out
// Pixels between a port number and its label's edge, on either side: the
// sunken frame and a pixel clear of it.
constexpr int kLabelMargin = 3;
// Pixels left free between neighbouring labels.
constexpr int kLabelSpace = 2;

void CreateLabels(ClxDialog& dialog, int nPorts, const PortRowsPlace& place, const PortRowsGeometry& geometry,
                  UINT nLabelFirstId, std::unique_ptr<CBtnEXT>& pLabels)
{
    // The second line of labels goes a box and the gap under the first line
    // of boxes (CBtnEXT adds 2 pixels to the row gap).
    pLabels = std::make_unique<CBtnEXT>(nPorts, geometry.nLabel, place.nBox + place.nGap - 2);
    pLabels->SetParentDlg(&dialog);
    pLabels->SetPerRow(geometry.nPerLine);
    pLabels->SetSpacing(geometry.nPitch - geometry.nLabel);
    const CPoint pt = place.ptFirst;
    pLabels->Create(CBtnEXT::LABEL_STYLE, nLabelFirstId, CRect(pt.x, pt.y, pt.x, pt.y), 1);
}

} // namespace

CRect ClientRectOf(CWnd& dialog, int nId)
{
    CRect rc;
    if (CWnd* pItem = dialog.GetDlgItem(nId)) {
        pItem->GetWindowRect(&rc);
        dialog.ScreenToClient(&rc);
    }
    return rc;
}

CRect PortRowsGeometry::LabelRect(const PortRowsPlace& place, int i) const
{
    const int nLine = nPerLine > 0 && i >= nPerLine ? 1 : 0;
    const int nColumn = i - nLine * nPerLine;
    const int x = place.ptFirst.x + nColumn * nPitch;
    const int y = place.ptFirst.y + nLine * (nLabel + place.nBox + place.nGap);
    return CRect(x, y, x + nLabel, y + nLabel);
}

CRect PortRowsGeometry::BoxRect(const PortRowsPlace& place, int i) const
{
    const CRect rcLabel = LabelRect(place, i);
    const int x = rcLabel.left + (nLabel - place.nBox) / 2;
    return CRect(x, rcLabel.bottom, x + place.nBox, rcLabel.bottom + place.nBox);
}

PortRowsGeometry PortRowsLayout(int nPorts, const PortRowsPlace& place, int nMinLabel)
{
    PortRowsGeometry geometry;
    const int nCount = std::max(nPorts, 0);
    const int nWidth = place.nRight - place.ptFirst.x;
    // A label is as wide as its number needs, whatever room the line has.
    geometry.nLabel = std::max(place.nBox, nMinLabel);
    const auto holds = [&](int n) { return n * geometry.nLabel + (n - 1) * kLabelSpace <= nWidth; };
    // One line while it holds the labels (up to 28 ports); else two, the
    // first holding half the ports (the odd one up to 28 ports; beyond, the
    // second holds it, as CBtnEXT splits them).
    if (nCount <= kMaxOneLine)
        geometry.nPerLine = holds(nCount) ? nCount : (nCount + 1) / 2;
    else
        geometry.nPerLine = nCount / 2;
    const int n = geometry.nPerLine;
    // Spread over the width; a line that cannot hold its labels even so
    // runs past the right bound, its labels side by side.
    geometry.nPitch =
        n > 1 ? geometry.nLabel + std::max(kLabelSpace, (nWidth - n * geometry.nLabel) / (n - 1)) : geometry.nLabel;
    return geometry;
}

int PortLabelMinimum(CDialog& dialog, int nPorts)
{
    CClientDC dc(&dialog);
    dc.SelectObject(dialog.GetFont());
    int nWidest = 0;
    for (int nPort = 1; nPort <= nPorts; ++nPort)
        nWidest = std::max(nWidest, static_cast<int>(dc.GetTextExtent(std::to_string(nPort)).cx));
    return nWidest + 2 * kLabelMargin;
}

int PortLabelMinimum(CDialog& dialog)
{
    return PortLabelMinimum(dialog, g_nPortCount);
}

void CreatePortRows(ClxDialog& dialog, int nPorts, const PortRowsPlace& place, UINT nLabelFirstId, UINT nBoxStyle,
                    UINT nBoxFirstId, std::unique_ptr<CBtnEXT>& pLabels, std::unique_ptr<CBtnEXT>& pBoxes)
{
    const PortRowsGeometry geometry = PortRowsLayout(nPorts, place, PortLabelMinimum(dialog, nPorts));
    CreateLabels(dialog, nPorts, place, geometry, nLabelFirstId, pLabels);
    // The second line of boxes goes a label under the second line of labels.
    pBoxes = std::make_unique<CBtnEXT>(nPorts, place.nBox, geometry.nLabel + place.nGap - 2);
    pBoxes->SetParentDlg(&dialog);
    pBoxes->SetPerRow(geometry.nPerLine);
    pBoxes->SetSpacing(geometry.nPitch - place.nBox);
    const CRect rcBox = geometry.BoxRect(place, 0);
    pBoxes->Create(nBoxStyle, nBoxFirstId, CRect(rcBox.left, rcBox.top, rcBox.left, rcBox.top), 1);
}

void CreatePortLabels(ClxDialog& dialog, int nPorts, const PortRowsPlace& place, UINT nLabelFirstId,
                      std::unique_ptr<CBtnEXT>& pLabels)
{
    CreateLabels(dialog, nPorts, place, PortRowsLayout(nPorts, place, PortLabelMinimum(dialog, nPorts)), nLabelFirstId,
                 pLabels);
}
