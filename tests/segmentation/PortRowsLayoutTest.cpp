// Where the port rows go for a label width measured in the dialog's font: a
// label never narrower than its number needs, one line of up to 28 ports
// while it holds them, two lines when it does not, and no label over another.
#include "common/PortRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace segmentation_test {

TEST(PortRowsLayout, LabelsKeepTheWidthTheirNumbersNeedAndTakeASecondLineForIt)
{
    struct Case
    {
        int ports;
        int width; // from port 1's left edge to the right bound
        int label; // what the numbers need
        int perLine;
        bool inBound; // the lines end inside the right bound
    };
    const Case cases[] = {
        {28, 540, 17, 28, true},  // 28 * 17 + 27 * 2 = 530: one line holds them
        {28, 540, 18, 14, true},  // 558 would not: two lines of 14
        {27, 540, 20, 14, true},  // the odd port on the first line
        {52, 540, 18, 26, true},  // 26 * 18 + 25 * 2 = 518
        {52, 540, 21, 26, false}, // 596: the labels keep their width past the bound
        {8, 540, 12, 8, true},    // never narrower than a box (13)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ports << " ports, labels of " << c.label);
        PortRowsPlace place;
        place.ptFirst = CPoint(100, 50);
        place.nRight = place.ptFirst.x + c.width;
        place.nBox = 13;
        const PortRowsGeometry g = PortRowsLayout(c.ports, place, c.label);
        EXPECT_EQ(g.nPerLine, c.perLine);
        EXPECT_EQ(g.nLabel, std::max(c.label, place.nBox));
        int right = 0;
        for (int i = 0; i < c.ports; ++i) {
            const CRect label = g.LabelRect(place, i);
            const CRect box = g.BoxRect(place, i);
            EXPECT_EQ(label.bottom, box.top) << i;
            EXPECT_LE(std::abs(label.CenterPoint().x - box.CenterPoint().x), 1) << i;
            if (i + 1 < c.ports && (i + 1) % c.perLine != 0) {
                EXPECT_GE(g.LabelRect(place, i + 1).left, label.right + 2) << i;
            }
            right = std::max(right, label.right);
        }
        EXPECT_EQ(right <= place.nRight, c.inBound) << right;
        // The second line lies under the first's boxes.
        if (c.perLine < c.ports) {
            EXPECT_GT(g.LabelRect(place, c.perLine).top, g.BoxRect(place, 0).bottom);
        }
    }
}

} // namespace segmentation_test
